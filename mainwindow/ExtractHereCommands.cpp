/*
 * Adds two extraction actions to the form and runs both through Extract. That method checks the
 * archive, gets a target from the naming rules, settles it with the user, makes the folder where
 * needed and hands over to the form's ExtractInto. The actions start disabled and take over the
 * enabled state of ExtractfromZIP1 each time that action reports a change.
 */
#include "mainwindow/ExtractHereCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

#include "mainwindow/ExtractHere.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"

namespace tarvil {

ExtractHereCommands::ExtractHereCommands(TMainform& form) : QObject(&form), form_(form) {
  ExtractHere = new QAction(tr("Extract &Here"), &form);
  ExtractHere->setObjectName("ExtractHere1");
  ExtractToFolder = new QAction(tr("Extr&act to Folder"), &form);
  ExtractToFolder->setObjectName("ExtractToFolder1");
  for (QAction* a : {ExtractHere, ExtractToFolder}) a->setEnabled(false);
  // Wraps a member function for connect. A trigger that arrives while an engine call is running is
  // dropped, and the command itself runs inside Guarded.
  auto run = [this](void (ExtractHereCommands::*command)()) {
    return [this, command] {
      if (!form_.EngineRunning()) Guarded([&] { (this->*command)(); });
    };
  };
  connect(ExtractHere, &QAction::triggered, this, run(&ExtractHereCommands::ExtractHereClick));
  connect(ExtractToFolder, &QAction::triggered, this,
          run(&ExtractHereCommands::ExtractToFolderClick));
  // They go with the specified Extract.
  connect(form.ExtractfromZIP1, &QAction::changed, this, [this] {
    for (QAction* a : {ExtractHere, ExtractToFolder})
      a->setEnabled(form_.ExtractfromZIP1->isEnabled());
  });
}

void ExtractHereCommands::ArchiveListed() {
  const QString archive = PathText(form_.Archiver1.ZipFilename());
  QString name = QFileInfo(FolderNamedAfter(archive)).fileName();
  // A single "&" in an action's text marks the next letter as its shortcut, so a folder "R&D" is
  // written "R&&D" to show as it is.
  name.replace('&', QStringLiteral("&&"));
  ExtractToFolder->setText(archive.isEmpty() ? tr("Extr&act to Folder")
                                             : tr("Extr&act to %1/").arg(name));
}

void ExtractHereCommands::ExtractHereClick() {
  Extract(false);
}

void ExtractHereCommands::ExtractToFolderClick() {
  Extract(true);
}

void ExtractHereCommands::Extract(bool toFolder) {
  const QString archive = PathText(form_.Archiver1.ZipFilename());
  if (!rtl::FileExists(form_.Archiver1.ZipFilename())) {
    TheDesktop().Notice(TMainform::tr("ERROR - file not found (%1).").arg(archive));
    return;
  }
  if (form_.Archiver1.EntryCount() == 0) {
    TheDesktop().Notice(TMainform::tr("ERROR - no files to extract."));
    return;
  }
  const HereTarget rule = toFolder ? ExtractToFolderTarget(archive)
                                   : ExtractHereTarget(archive, form_.Archiver1.DirEntries());
  const std::optional<HereTarget> target = SettleExisting(rule, archive);
  if (!target) return;
  // newFolder stays true when the user agrees to extract into a folder that is already there, so
  // the disk is asked again and CreateDir runs only for a missing one.
  if (target->newFolder && !rtl::DirectoryExists(PathBytes(target->baseDir)))
    rtl::CreateDir(PathBytes(target->baseDir));  // an I/O error reaches the error report
  form_.ExtractInto(target->baseDir, false, true, false);
}

}  // namespace tarvil
