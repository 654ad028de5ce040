// An archive of another format than ZIP (tar, 7z, RAR, ISO, ...) or a split ZIP is
// read-only: while one is listed, the commands that would change it are disabled and the status
// strip says why
// ("read-only: a 7z archive"). TMainform makes this once; it follows every listing (the
// specified buttons and menu items keep themselves disabled for such an archive).
#pragma once

#include <QObject>
#include <QString>
#include <string>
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

  // The mark's text and the notice a change is refused with, for an archive of this format
  // ("tar.gz", "7z", as TArchiver::ForeignFormat names it): the format's name as it is, the
  // words around it translated.
  static QString Note(const std::string& format);
  static QString Refusal(const std::string& format);

 private:
  TMainform& form_;
  std::vector<QAction*> changes_;
};

}  // namespace tarvil
