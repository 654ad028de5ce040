/*
 * Fills a list widget from one folder, giving each item two names: the shown text, and under
 * UserRole the exact name that FileName returns. Update rebuilds all items, so indexes and
 * selection do not outlast it.
 */
#include "toolkit/FileListBox.h"

#include <QStyle>

#include "toolkit/FileNames.h"

namespace tarvil {

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void FileListBox::SetDirectory(const QString& directory) {
  directory_ = directory;
  Update();
}

void FileListBox::Update() {
  clear();
  if (directory_.isEmpty()) return;
  const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
  // Regular files and links to them; system files have no meaning here.
  const QStringList names = FolderEntries(directory_, EntryKind::Files);
  // ShownFileName cannot be reversed, so the name for file access must come from UserRole.
  for (const QString& name : names) {
    auto* item = new QListWidgetItem(icon, ShownFileName(name), this);
    item->setData(Qt::UserRole, name);
  }
}

QString FileListBox::FileName(int index) const {
  const QListWidgetItem* it = item(index);
  // item() gives null for an index out of range, which yields an empty name.
  return it ? it->data(Qt::UserRole).toString() : QString();
}

bool FileListBox::IsSelected(int index) const {
  const QListWidgetItem* it = item(index);
  return it && it->isSelected();
}

void FileListBox::SetSelected(int index, bool selected) {
  if (QListWidgetItem* it = item(index)) it->setSelected(selected);
}

}  // namespace tarvil
