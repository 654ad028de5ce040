#include "mainwindow/FileDrops.h"

#include <QFileInfo>
#include <QLabel>

#include "archive/FileKind.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"

namespace tarvil {

FileDrops::FileDrops(TMainform& form) : QObject(&form), form_(form) {}

bool FileDrops::IsArchive(const QString& path) const {
  const std::string ext = UpperExt(path);
  if (ext == ".EXE" || ext == ".ZIP") return true;
  const FileContent content = IdentifyFile(PathBytes(path));
  // A file of another known format is the window's to name (or to open) as well.
  return content.kind == FileKind::kZip || content.kind == FileKind::kSplitZip ||
         (content.kind == FileKind::kOther && !content.what.empty());
}

bool FileDrops::Take(const QStringList& paths) {
  // Archives only (one opens, several are refused) and names of nothing stay the window's.
  bool archivesOnly = true;
  for (const QString& path : paths) {
    if (!QFileInfo::exists(path)) return false;
    archivesOnly = archivesOnly && IsArchive(path);
  }
  if (archivesOnly) return false;
  // The archive in the caption: one on disk, or a new one not written yet.
  const std::string archive = form_.Archiver1.ZipFilename();
  const bool open = !archive.empty() && form_.ZipFName->text() == PathText(archive) &&
                    !rtl::DirectoryExists(archive);
  const AddOpts options{AddDirNames, AddRecurseDirs};
  if (open) {
    const QString name = QFileInfo(PathText(archive)).fileName();
    if (TheDesktop().Confirm(tr("Add %1 items to %2?").arg(paths.size()).arg(name),
                             Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
      return true;
    form_.AddSources(paths, options);
    return true;
  }
  if (TheDesktop().Confirm(
          tr("No archive is open. Create a new one with these %1 items?").arg(paths.size()),
          Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
    return true;
  // Named as a file manager's Compress would: the first item's name and .zip, beside it.
  const QFileInfo first(paths.first());
  Desktop::OpenFileSettings s;
  s.title = TMainform::tr("Create New ZIP File");
  s.filter = TMainform::tr("ZIP Files (*.ZIP)") + "|*.zip";
  s.initialFolder = first.absolutePath();
  s.initialName = first.absolutePath() + "/" + first.fileName() + ".zip";
  s.folderMustExist = true;
  s.fileMustExist = false;
  const std::optional<QString> chosen = TheDesktop().OpenFileDialog(&form_, s);
  if (!chosen || !form_.StartNewArchive(*chosen)) return true;
  form_.AddSources(paths, options);
  return true;
}

}  // namespace tarvil
