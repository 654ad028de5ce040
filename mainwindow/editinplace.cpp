// Editing an entry in place: a file that Open/View handed to its program is watched, and
// when it has changed and the user comes back to the window, the window offers to put it
// back into the archive under its stored name (through the zip engine, so that a failure
// leaves the archive as it was). An archive that changed on disk in the meantime, by
// anything but this window, is not updated.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QTimer>
#include <filesystem>

#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"

namespace tarvil {

namespace {

// A file as it stood: the same file, the same length, the same time.
struct FileStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtim = {};

  static FileStamp Of(const std::string& path) {
    FileStamp s;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtim = st.st_mtim;
    return s;
  }
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
           mtim.tv_sec == o.mtim.tv_sec && mtim.tv_nsec == o.mtim.tv_nsec;
  }
};

}  // namespace

class TMainform::ViewedFiles {
 public:
  struct File {
    std::string path;     // the extracted file
    std::string name;     // its stored name
    QString shown;        // the name as the listing shows it
    FileStamp stamp;      // the file as extracted, or as last offered
    std::string archive;  // the archive it came from, as it was then
    FileStamp archiveStamp;
  };

  explicit ViewedFiles(QObject* owner) : watcher(owner) {
    // A program that saves by writing a new file under the old name ends the watch on it.
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, owner, [this](const QString& p) {
      if (QFileInfo::exists(p) && !watcher.files().contains(p)) watcher.addPath(p);
    });
  }

  QFileSystemWatcher watcher;
  std::vector<File> files;
  bool checking = false;
};

void TMainform::WatchViewedFile(const std::string& name, const QString& shown,
                                const std::string& path) {
  if (!viewed_) viewed_ = std::make_shared<ViewedFiles>(this);
  std::erase_if(viewed_->files, [&](const ViewedFiles::File& f) { return f.path == path; });
  const std::string archive = Archiver1.ZipFilename();
  viewed_->files.push_back(
      {path, name, shown, FileStamp::Of(path), archive, FileStamp::Of(archive)});
  viewed_->watcher.addPath(PathText(path));
}

void TMainform::ForgetViewedFiles() {
  if (!viewed_) return;
  const QStringList watched = viewed_->watcher.files();
  if (!watched.isEmpty()) viewed_->watcher.removePaths(watched);
  viewed_->files.clear();
}

void TMainform::ViewedArchiveRead() {
  // The window's own adds and deletes are no change by anyone else.
  if (!viewed_) return;
  const FileStamp now = FileStamp::Of(Archiver1.ZipFilename());
  for (ViewedFiles::File& f : viewed_->files)
    if (f.archive == Archiver1.ZipFilename()) f.archiveStamp = now;
}

void TMainform::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The desktop's theme changed: the strip follows it.
  if (event->type() == QEvent::PaletteChange && Panel2 != nullptr) ShowStripColours();
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !viewed_ ||
      viewed_->files.empty())
    return;
  // Once the activation is through, and never over a box of the window's own.
  QTimer::singleShot(0, this, [this] {
    if (!EngineRunning() && QApplication::activeModalWidget() == nullptr)
      Guarded([this] { CheckViewedFiles(); });
  });
}

void TMainform::CheckViewedFiles() {
  if (!viewed_ || viewed_->checking) return;
  viewed_->checking = true;
  struct Done {
    ViewedFiles* v;
    ~Done() { v->checking = false; }
  } done{viewed_.get()};
  for (size_t i = 0; i < viewed_->files.size(); ++i) {
    ViewedFiles::File& f = viewed_->files[i];
    const FileStamp now = FileStamp::Of(f.path);
    if (!now.exists || now == f.stamp) continue;  // unchanged, or gone while it is saved
    f.stamp = now;                                // asked once for each change
    const ViewedFiles::File file = f;
    if (TheDesktop().Confirm(
            tr("The file %1 was changed. Update it in the archive?").arg(file.shown),
            Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
      continue;
    if (!(FileStamp::Of(file.archive) == file.archiveStamp) ||
        file.archive != Archiver1.ZipFilename()) {
      TheDesktop().Notice(tr("ERROR - the archive %1 was changed since %2 was opened; the file "
                             "was not updated in it.")
                              .arg(PathText(file.archive), file.shown));
      continue;
    }
    UpdateViewedFile(file.name, file.shown, file.path);
  }
}

void TMainform::UpdateViewedFile(const std::string& name, const QString& shown,
                                 const std::string& path) {
  // The copy is made under the stored name's own bytes, so that the engine stores it under
  // them; such a path must stay inside its folder.
  if (UnsafeStoredName(name)) {
    TheDesktop().Notice(tr("ERROR - unable to update %1 in the archive.").arg(shown));
    return;
  }
  for (const ZipDirEntry& e : Archiver1.DirEntries())
    if (e.FileName == name && (e.GeneralFlags & 1) != 0) {
      // Stored again it would lose its encryption.
      TheDesktop().Notice(
          tr("ERROR - %1 is encrypted in the archive; it was not updated.").arg(shown));
      return;
    }
  // The engine names a file by its path below the folder given; a folder of its own holds
  // the file under its stored name's folders, and only that.
  EnsureTempDir();
  std::string stage = TempDir + "update-XXXXXX";
  if (mkdtemp(stage.data()) == nullptr) {
    TheDesktop().Notice(tr("ERROR - unable to update %1 in the archive.").arg(shown));
    return;
  }
  struct Stage {
    std::string path;
    ~Stage() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } staged{stage};
  std::vector<std::string> newFolders;  // folder entries the add makes that were not there
  std::string top;
  size_t slash = name.find('/');
  for (size_t at = slash; at != std::string::npos; at = name.find('/', at + 1)) {
    const std::string folder = name.substr(0, at + 1);
    if (::mkdir((stage + "/" + folder).c_str(), 0755) != 0 && errno != EEXIST) break;
    bool present = false;
    for (const ZipDirEntry& e : Archiver1.DirEntries()) present = present || e.FileName == folder;
    if (!present) newFolders.push_back(folder);
  }
  const std::string copy = stage + "/" + name;
  std::error_code ec;
  if (::link(path.c_str(), copy.c_str()) != 0) std::filesystem::copy_file(path, copy, ec);
  if (ec) {
    TheDesktop().Notice(tr("ERROR - unable to update %1 in the archive.").arg(shown));
    return;
  }
  top = stage + "/" + (slash == std::string::npos ? name : name.substr(0, slash));

  Archiver1Message(0, "Beginning Add to " + Archiver1.ZipFilename());
  Archiver1.AddOptions = AddOpts{AddDirNames, AddRecurseDirs};
  Archiver1.FSpecArgs = {top};
  RunEngineCall(
      *this,
      [&] {
        Archiver1.AddFiles();
        if (Archiver1.SuccessCount() > 0 && !newFolders.empty()) {
          Archiver1.FSpecArgs = newFolders;
          Archiver1.DeleteFiles();
        }
      },
      tr("ERROR - unable to update %1 in the archive.").arg(shown));
}

}  // namespace tarvil
