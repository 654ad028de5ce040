// An archive of another format than ZIP (tar, 7z, RAR, ISO, ...) or a split ZIP is
// read-only: while one is listed, the commands that would change it are disabled and the status
// strip says why
// ("read-only: a 7z archive"). TMainform makes this once; it follows every listing (the
// specified buttons and menu items keep themselves disabled for such an archive).
#pragma once

#include <QObject>
#include <vector>

class QAction;
class QLabel;

namespace tarvil {

class TMainform;

class ReadOnlyMark : public QObject {
  Q_OBJECT

 public:
  // changes: the actions beyond the specified ones that change an archive (Rename, New
  // Folder, Comment), disabled with the specified ones.
  ReadOnlyMark(TMainform& form, std::vector<QAction*> changes);

  QLabel* Mark = nullptr;  // in the status strip while a read-only archive is listed

  void ArchiveListed();

 private:
  TMainform& form_;
  std::vector<QAction*> changes_;
};

}  // namespace tarvil
