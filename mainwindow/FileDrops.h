// Files and folders dropped on the window from a file manager. A single archive still opens
// (the window's own rule); anything else goes into the open archive after one question that
// names it and the count, with folder names and subfolders, or, when no archive is open,
// into a new one the user names.
#pragma once

#include <QObject>
#include <QStringList>

namespace tarvil {

class TMainform;

class FileDrops : public QObject {
  Q_OBJECT

 public:
  explicit FileDrops(TMainform& form);

  // Takes a drop unless it is one archive to open (false: the window opens it).
  bool Take(const QStringList& paths);

 private:
  bool IsArchive(const QString& path) const;
  TMainform& form_;
};

}  // namespace tarvil
