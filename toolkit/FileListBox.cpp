#include "toolkit/FileListBox.h"

#include <QDir>
#include <QStyle>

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
  // QDir::Files takes regular files and links to them; QDir::Hidden is left out, so names
  // beginning with "." are not listed. System files have no meaning here.
  QDir dir(directory_);
  const QStringList names = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) {
    if (name.startsWith('.')) continue;
    new QListWidgetItem(icon, name, this);
  }
}

QString FileListBox::FileName(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->text() : QString();
}

bool FileListBox::IsSelected(int index) const {
  const QListWidgetItem* it = item(index);
  return it && it->isSelected();
}

void FileListBox::SetSelected(int index, bool selected) {
  if (QListWidgetItem* it = item(index)) it->setSelected(selected);
}

}  // namespace tarvil
