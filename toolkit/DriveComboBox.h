// DriveComboBox: the drives of this platform, which are the roots of the mounted volumes with
// "/" first. Linked to a folder list, it shows the drive that holds the list's current folder
// and remembers, per drive, the last folder the list had there; choosing a drive moves the
// list to that folder (the drive's root the first time).
#pragma once

#include <QComboBox>
#include <QMap>
#include <QString>
#include <QStringList>

namespace tarvil {

class FolderListBox;

class DriveComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveComboBox(QWidget* parent = nullptr);

  // The mount roots, "/" first, then the others by name.
  static QStringList MountRoots();
  // The deepest of roots that holds path.
  static QString DriveOf(const QString& path, const QStringList& roots);

  void SetDirList(FolderListBox* list);
  QString Drive() const { return currentText(); }
  // Chooses a drive as the user does: the linked list moves to its remembered folder.
  void ChooseDrive(const QString& root);

 private:
  void FollowList(const QString& directory);

  FolderListBox* list_ = nullptr;
  QMap<QString, QString> lastFolder_;
};

}  // namespace tarvil
