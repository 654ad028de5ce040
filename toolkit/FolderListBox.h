// FolderListBox: a folder list in the old style. It shows the path from the root down to its
// current folder, each level indented under its parent, followed by the current folder's
// sub-folders. A double-click (or Enter) on an item opens it. The list keeps a folder of its
// own and never moves the process's current folder. Folders whose names begin with "." are
// hidden, as hidden files are on this platform.
#pragma once

#include <QListWidget>
#include <QString>

namespace tarvil {

class FileListBox;

class FolderListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit FolderListBox(QWidget* parent = nullptr);

  // The current (opened) folder: an absolute, cleaned path without a trailing "/" ("/" for
  // the root), in the form of toolkit/FileNames.h (every folder is listed, whatever the
  // bytes of its name; the list shows undecodable ones as U+FFFD).
  QString Directory() const { return directory_; }

  // Opens a folder: a relative path is taken against the current folder. False (and nothing
  // changes) when it does not name a folder.
  bool SetDirectory(const QString& path);

  // Reads the current folder again; when it has gone, moves up to the nearest folder that is
  // still there.
  void Reread();

  // The absolute path an item stands for.
  static QString ItemPath(const QListWidgetItem* item);

  // The file list that follows this list's current folder.
  void SetFileList(FileListBox* files);

 signals:
  // After every change of the current folder.
  void DirectoryChanged(const QString& directory);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void OpenItem(QListWidgetItem* item);

  QString directory_;
  FileListBox* files_ = nullptr;
};

}  // namespace tarvil
