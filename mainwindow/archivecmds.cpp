// The commands that change which archive the window works on: Open, New, Delete ZIP and
// files dropped on the window.
#include <QCoreApplication>
#include <QLabel>
#include <cerrno>

#include "archive/FileKind.h"
#include "mainwindow/FileDrops.h"
#include "mainwindow/mainunit.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

namespace {

// mustExist sets both checks at once: Open passes true, New passes false so that a name not yet on
// disk can be given.
Desktop::OpenFileSettings ZipDialogSettings(const QString& title, bool mustExist,
                                            const QString& name, const QString& folder) {
  Desktop::OpenFileSettings s;
  s.title = title;
  s.filter = TMainform::tr("ZIP Files (*.ZIP)") + "|*.zip";
  s.initialName = name;
  s.initialFolder = folder;
  s.folderMustExist = mustExist;
  s.fileMustExist = mustExist;
  return s;
}

// Deletes the file at path; on failure tells the user why and answers false.
bool DeleteOrReport(const QString& path) {
  if (rtl::DeleteFile(PathBytes(path))) return true;
  // Saved before anything else runs, because building the message may itself change errno.
  const int err = errno;
  TheDesktop().Notice(
      TMainform::tr("ERROR - unable to delete %1 (%2).")
          .arg(path, QString::fromStdString(rtl::InOutErrorText(rtl::InOutCodeFromErrno(err)))));
  return false;
}

}  // namespace

void TMainform::ZipOpenButClick() {
  // Done before the dialog, so the install settings are cleared even when the user then cancels.
  ClearInstallSettings();
  std::optional<QString> chosen = TheDesktop().OpenFileDialog(
      this, ZipDialogSettings(tr("Open Existing ZIP File"), true, OpenDialogFileName,
                              ArchiveDialogFolder()));
  if (!chosen) return;
  OpenDialogFileName = *chosen;
  OpenArchive(*chosen);
}

void TMainform::NewZipButClick() {
  std::optional<QString> chosen = TheDesktop().OpenFileDialog(
      this, ZipDialogSettings(tr("Create New ZIP File"), false, OpenDialogFileName,
                              ArchiveDialogFolder()));
  if (!chosen) return;
  StartNewArchive(*chosen);
}

// Makes chosen the current archive without creating a file. False means the user kept the existing
// file or it could not be deleted; the listing and Archiver1 are then as they were. Past those
// checks the window is emptied and the new name handed to Archiver1.
bool TMainform::StartNewArchive(const QString& chosen) {
  QString name = chosen;
  // The suffix goes on before the existence test, so the overwrite question and the deletion
  // concern the name that will be used: "photos" is checked as "photos.zip".
  if (!name.toLower().contains(".zip")) name += ".zip";
  OpenDialogFileName = name;
  if (rtl::FileExists(PathBytes(name))) {
    if (TheDesktop().Confirm(tr("Overwrite Existing File (%1)?").arg(name),
                             Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
      return false;
    // An old file left in place would take the new archive's first Add.
    if (!DeleteOrReport(name)) return false;
  }
  CloseFilter();
  ForgetViewedFiles();
  ZipFName->setText(name);
  RememberArchiveFolder(name);
  Archiver1.SetZipFilename(PathBytes(name));
  // One row is the heading alone; the other commands take a row count below 2 as an empty listing.
  StringGrid1->SetRowCount(1);
  FilesLabel->setText(QStringLiteral("0"));
  FilesLabel->adjustSize();
  ClearInstallSettings();
  ClearEmptySettings();
  RestoreButtonsAndMenus();
  emit ArchiveListed();
  return true;
}

void TMainform::DeleteZipButClick() {
  const QString path = ZipFName->text();
  if (!rtl::FileExists(PathBytes(path))) {
    TheDesktop().Notice(tr("ERROR - ZIP file not found (%1).").arg(path));
    return;
  }
  if (TheDesktop().Confirm(tr("Are you sure you want to delete: %1?").arg(path),
                           Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
    return;
  // The window is cleared only once the file is gone. After a failed deletion the listing, the
  // filter and the watched files stay as they were.
  if (!DeleteOrReport(path)) return;
  CloseFilter();
  ForgetViewedFiles();
  ZipFName->setText(tr("None"));
  FilesLabel->setText(QStringLiteral("0"));
  FilesLabel->adjustSize();
  StringGrid1->SetRowCount(1);
  ClearEmptySettings();
  ClearInstallSettings();
  emit ArchiveListed();
}

void TMainform::WMDropFiles(const QStringList& paths) {
  if (paths.isEmpty()) return;
  // Files and folders to put into an archive; a single archive dropped still opens.
  if (drops_ != nullptr && drops_->Take(paths)) return;
  if (paths.size() >= 2) {
    TheDesktop().Notice(tr("ERROR - Tarvil can only open one file at a time."));
    return;
  }
  InstallRequested = false;
  // Taken whole: a path cut to a buffer's length would name another file.
  OpenIfArchive(paths.first());
}

// An .EXE or .ZIP extension is enough to go to OpenArchive, without a look at the contents here.
// Any other name is judged by its contents: "photos.bin" opens if IdentifyFile finds a ZIP, a
// split ZIP or a foreign archive, and otherwise gets a notice saying what the file is.
void TMainform::OpenIfArchive(const QString& path) {
  const std::string ext = UpperExt(path);
  if (ext == ".EXE" || ext == ".ZIP") {
    OpenArchive(path);
    return;
  }
  const FileKind kind = IdentifyFile(PathBytes(path)).kind;
  if (kind == FileKind::kZip || kind == FileKind::kSplitZip || kind == FileKind::kForeign)
    OpenArchive(path);
  else
    TheDesktop().Notice(NotAZipMessage(path));
}

// Identifies the file again for its description. An empty description leaves the general sentence
// alone; otherwise its English text serves as the translation key in the "tarvil::FileKind"
// context.
QString NotAZipMessage(const QString& path) {
  const std::string what = IdentifyFile(PathBytes(path)).what;
  const QString only = TMainform::tr("ERROR - Tarvil only reads ZIP or self-extracting EXE files.");
  if (what.empty()) return only;
  return only + " " +
         TMainform::tr("This file is %1.")
             .arg(QCoreApplication::translate("tarvil::FileKind", what.c_str()));
}

}  // namespace tarvil
