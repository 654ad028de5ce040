/*
 * Refills a submenu each time it is about to open: the one selected row's name gives a MIME type,
 * the type gives the desktop's applications, and a chosen item hands its application id to the
 * form's ViewSelected through run_.
 */
#include "mainwindow/OpenWith.h"

#include <QAction>
#include <QMenu>
#include <QMimeDatabase>

#include "mainwindow/mainunit.h"
#include "toolkit/Desktop.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

OpenWith::OpenWith(TMainform& form, CommandRunner run)
    : QObject(&form), form_(form), run_(std::move(run)) {
  Menu = new QMenu(tr("Open &With"), &form);
  Menu->setObjectName("OpenWith1");
  connect(Menu, &QMenu::aboutToShow, this, [this] { Guarded([this] { Fill(); }); });
}

QString OpenWith::SelectedType() const {
  const TSortGrid& grid = *form_.StringGrid1;
  const int row = grid.SelectionTop();
  if (grid.FixedRows() == 0 || row < grid.FixedRows() || row != grid.SelectionBottom() ||
      row >= grid.RowCount())
    return QString();
  const QString name = grid.Cell(0, row);
  if (name.endsWith('/')) return QString();
  // Matches by extension alone, so no content is read: the entry is still packed inside the
  // archive.
  return QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
}

void OpenWith::Fill() {
  Menu->clear();
  const QString type = SelectedType();
  const QList<Desktop::Application> apps =
      type.isEmpty() ? QList<Desktop::Application>() : TheDesktop().ApplicationsFor(type);
  if (apps.isEmpty()) {
    Menu->addAction(tr("(no application for this type)"))->setEnabled(false);
    return;
  }
  for (const Desktop::Application& app : apps) {
    QAction* item = Menu->addAction(app.name);
    // Copied for the lambda, which runs after this function's list of applications is gone.
    const QString id = app.id;
    connect(item, &QAction::triggered, this, [this, id] {
      run_([this, id] {
        form_.ViewSelected(
            [id](const QString& path) { return TheDesktop().OpenWithApplication(id, path); });
      });
    });
  }
}

}  // namespace tarvil
