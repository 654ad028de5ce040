/*
 * Keeps a drive choice and a folder list in step in both directions. The list's DirectoryChanged
 * signal leads to FollowList, which records the folder under its drive and shows that drive; a
 * user's choice goes through ChooseDrive, which moves the list.
 */
#include "toolkit/DriveComboBox.h"

#include <QStorageInfo>

#include "toolkit/FolderListBox.h"

namespace tarvil {

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
  addItems(MountRoots());
  // Only a choice the user makes moves the list; following the list does not.
  connect(this, &QComboBox::activated, this, [this](int index) { ChooseDrive(itemText(index)); });
}

QStringList DriveComboBox::MountRoots() {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    QString root = volume.rootPath();
    // "/" is left out here because it is put in front after sorting; a root mounted twice is kept
    // once.
    if (!root.isEmpty() && root != "/" && !roots.contains(root)) roots << root;
  }
  roots.sort();
  roots.prepend("/");
  return roots;
}

QString DriveComboBox::DriveOf(const QString& path, const QStringList& roots) {
  QString best = "/";
  for (const QString& root : roots) {
    if (root == "/") continue;
    // The added "/" keeps "/mnt/usb2" from matching the root "/mnt/usb".
    if ((path == root || path.startsWith(root + "/")) && root.size() > best.size()) best = root;
  }
  return best;
}

void DriveComboBox::SetDirList(FolderListBox* list) {
  list_ = list;
  if (!list_) return;
  connect(list_, &FolderListBox::DirectoryChanged, this, &DriveComboBox::FollowList);
  FollowList(list_->Directory());
}

void DriveComboBox::FollowList(const QString& directory) {
  QStringList roots;
  for (int i = 0; i < count(); ++i) roots << itemText(i);
  QString drive = DriveOf(directory, roots);
  lastFolder_[drive] = directory;
  setCurrentIndex(findText(drive));
}

void DriveComboBox::ChooseDrive(const QString& root) {
  if (!list_) return;
  // The remembered folder may have gone (or the drive itself): then what still exists.
  if (!list_->SetDirectory(lastFolder_.value(root, root))) list_->SetDirectory(root);
  // SetDirectory signals only a changed folder, so this call resets the shown drive when the list
  // stayed where it was.
  FollowList(list_->Directory());
}

}  // namespace tarvil
