#include "mainwindow/ReadOnlyMark.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>

#include "engine/foreign/ForeignArchive.h"
#include "mainwindow/mainunit.h"

namespace tarvil {

ReadOnlyMark::ReadOnlyMark(TMainform& form, std::vector<QAction*> changes)
    : QObject(&form), form_(form), changes_(std::move(changes)) {
  Mark = new QLabel(form.StatusBar1);
  Mark->setObjectName("ReadOnlyMark");
  Mark->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Mark->hide();
  form.StatusBar1->addPermanentWidget(Mark);
}

void ReadOnlyMark::ArchiveListed() {
  const bool readOnly = form_.Archiver1.IsReadOnly();
  Mark->setVisible(readOnly);
  if (!readOnly) {
    for (QAction* a : changes_) a->setEnabled(true);
    return;
  }
  const std::string& format = form_.Archiver1.ForeignFormat();
  if (format.empty()) {
    Mark->setText(tr("read-only: a split archive"));
  } else {
    // The format's phrase is the library's English ("a 7z archive"); its words are
    // translated where a translation knows them.
    const QString what =
        QCoreApplication::translate("tarvil::FileKind", engine::foreign::Describe(format).c_str());
    Mark->setText(tr("read-only: %1").arg(what));
  }
  for (QAction* a : changes_) a->setEnabled(false);
}

}  // namespace tarvil
