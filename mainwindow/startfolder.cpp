// Where the Open and New dialogs start: the folder of the archive last opened or created, or
// the home folder. Never the temporary folder: an extraction leaves the current folder there,
// and an archive named in it would go with the clean-up at closing.
#include <QDir>
#include <QFileInfo>

#include "mainwindow/UserSettings.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"

namespace tarvil {

namespace {

// Whether folder is TempDir or lies below it (links resolved where the folders exist).
bool InTempFolder(const QString& folder) {
  const QString temp = QDir::cleanPath(PathText(TempDir));
  if (temp.isEmpty()) return false;
  auto below = [](const QString& path, const QString& top) {
    return path == top || path.startsWith(top + "/");
  };
  if (below(QDir::cleanPath(folder), temp)) return true;
  const QString realFolder = QFileInfo(folder).canonicalFilePath();
  const QString realTemp = QFileInfo(temp).canonicalFilePath();
  return !realFolder.isEmpty() && !realTemp.isEmpty() && below(realFolder, realTemp);
}

}  // namespace

QString TMainform::ArchiveDialogFolder() const {
  // Until this run has opened or created one, the folder kept from the runs before.
  const QString folder =
      LastArchiveFolder.isEmpty() ? settings::ArchiveFolder() : LastArchiveFolder;
  if (!folder.isEmpty() && rtl::DirectoryExists(PathBytes(folder)) && !InTempFolder(folder))
    return folder;
  return QDir::homePath();
}

void TMainform::RememberArchiveFolder(const QString& archivePath) {
  const QString folder = QFileInfo(archivePath).absolutePath();
  if (InTempFolder(folder)) return;
  LastArchiveFolder = folder;
  settings::SetArchiveFolder(folder);
}

}  // namespace tarvil
