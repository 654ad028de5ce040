// FileListBox: the files of one folder, by name and sorted by name, with an icon beside each.
// Only regular files (or links to them) are listed; names beginning with "." are hidden.
// Several files can be selected.
#pragma once

#include <QListWidget>
#include <QString>

namespace tarvil {

class FileListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit FileListBox(QWidget* parent = nullptr);

  // The folder listed, in the form of toolkit/FileNames.h.
  QString Directory() const { return directory_; }
  // Lists the files of a folder (an empty list when it cannot be read).
  void SetDirectory(const QString& directory);
  // Reads the same folder again.
  void Update();

  int FileCount() const { return count(); }
  // A file's name in the form that gives its bytes back (toolkit/FileNames.h); the list
  // shows it with undecodable bytes as U+FFFD.
  QString FileName(int index) const;
  bool IsSelected(int index) const;
  void SetSelected(int index, bool selected);

 private:
  QString directory_;
};

}  // namespace tarvil
