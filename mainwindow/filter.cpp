// The listing's filter: Find (Ctrl+F) shows a one-line field below the listing, and the
// listing then shows only the entries whose names match what is typed there. Every command
// that reads the listing sees the rows shown; the strip's count says how many of the
// archive's entries they are.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>

#include "mainwindow/mainunit.h"
#include "toolkit/Desktop.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

void TMainform::createFilter() {
  FilterEdit = new QLineEdit(centralWidget());
  FilterEdit->setObjectName("FilterEdit");
  FilterEdit->setPlaceholderText(tr("Part of a name, or a pattern such as *.txt (Esc closes)"));
  FilterEdit->setClearButtonEnabled(true);
  FilterEdit->hide();
  FilterEdit->installEventFilter(this);
  // Below the listing, above the status bar.
  centralWidget()->layout()->addWidget(FilterEdit);
  connect(FilterEdit, &QLineEdit::textChanged, this,
          [this](const QString& text) { Guarded([&] { FilterChanged(text); }); });

  Find1 = new QAction(tr("Fi&nd..."), this);
  Find1->setObjectName("Find1");
  Find1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  Actions1->addSeparator();
  Actions1->addAction(Find1);
  Bind(Find1, &TMainform::FindClick);
}

void TMainform::FindClick() {
  FilterEdit->show();
  FilterEdit->setFocus(Qt::ShortcutFocusReason);
  FilterEdit->selectAll();
}

void TMainform::FilterChanged(const QString& text) {
  if (text.isEmpty()) {
    CloseFilter();
    return;
  }
  StringGrid1->SetNameFilter(text);
  ShowEntryCount();
}

void TMainform::CloseFilter() {
  const bool wasOpen = FilterEdit->isVisible() || StringGrid1->Filtered();
  if (!wasOpen) return;
  const bool hadFocus = FilterEdit->hasFocus();
  FilterEdit->hide();
  {
    const QSignalBlocker quiet(FilterEdit);
    FilterEdit->clear();
  }
  StringGrid1->SetNameFilter(QString());
  ShowEntryCount();
  if (hadFocus) StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TMainform::ShowEntryCount() {
  const int total = Archiver1.EntryCount();
  if (StringGrid1->Filtered())
    FilesLabel->setText(tr("%1 of %2").arg(StringGrid1->RowCount() - 1).arg(total));
  else
    FilesLabel->setText(QString::number(total));
  FilesLabel->adjustSize();
  SizeHeaders();
}

void TMainform::PlaceFilteredCount() {
  // "N of M" is wider than the count: it ends where the count would, and the archive's
  // name gives way to it.
  FilesLabel->move(Label1->x() - 6 - FilesLabel->width(), FilesLabel->y());
  ZipFName->resize(std::max(0, std::min(ZipFName->width(), FilesLabel->x() - 8 - ZipFName->x())),
                   ZipFName->height());
}

bool TMainform::FilterKey(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      Guarded([this] { CloseFilter(); });
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      StringGrid1->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // Moving through the rows shown without leaving the field.
      QCoreApplication::sendEvent(StringGrid1, event);
      return true;
    default:
      return false;
  }
}

}  // namespace tarvil
