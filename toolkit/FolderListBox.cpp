/*
 * Shows a folder's ancestors and sub-folders as one flat list, with the depth kept in each item
 * and drawn by a delegate. Moves go through SetDirectory, which checks the target, stores it,
 * refills the list, updates the linked file list and then signals. Reread handles a folder that
 * has disappeared by climbing to one that exists.
 */
#include "toolkit/FolderListBox.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include "toolkit/FileListBox.h"
#include "toolkit/FileNames.h"

namespace tarvil {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndent = 10;

// Draws each item shifted right by its depth in the tree.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem shifted(option);
    shifted.rect.setLeft(shifted.rect.left() + kIndent * index.data(kLevelRole).toInt());
    QStyledItemDelegate::paint(painter, shifted, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The width grows by the same shift that paint applies, so deep items are not cut short.
    size.rwidth() += kIndent * index.data(kLevelRole).toInt();
    return size;
  }
};

QString Absolute(const QString& base, const QString& path) {
  if (path.startsWith('/')) return QDir::cleanPath(path);
  // cleanPath resolves "..": base "/usr/lib" with "../bin" gives "/usr/bin".
  return QDir::cleanPath(base + "/" + path);
}

// Paths are carried in the form of toolkit/FileNames.h and tested as bytes.
bool IsFolder(const QString& path) {
  struct stat st {};
  return stat(FileNameBytes(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QString CurrentFolder() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return QDir::currentPath();
  return FileNameText(QByteArray(buffer));
}

}  // namespace

FolderListBox::FolderListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new IndentDelegate(this));
  connect(this, &QListWidget::itemDoubleClicked, this, &FolderListBox::OpenItem);
  // No slot can be connected yet, so whoever links to this list later has to read Directory() for
  // the starting folder.
  SetDirectory(CurrentFolder());
}

QString FolderListBox::ItemPath(const QListWidgetItem* item) {
  return item ? item->data(kPathRole).toString() : QString();
}

bool FolderListBox::SetDirectory(const QString& path) {
  QString target = Absolute(directory_.isEmpty() ? CurrentFolder() : directory_, path);
  if (!IsFolder(target)) return false;
  // Opening the same folder again still refills both lists but sends no signal.
  bool changed = target != directory_;
  directory_ = target;
  Fill();
  if (files_) files_->SetDirectory(directory_);
  // Sent last, so that slots find the new folder and both lists already in place.
  if (changed) emit DirectoryChanged(directory_);
  return true;
}

void FolderListBox::Reread() {
  QString dir = directory_;
  while (!IsFolder(dir) && dir != "/") dir = QDir::cleanPath(dir + "/..");
  if (dir != directory_) {
    // SetDirectory refills, updates the file list and signals the move, so nothing is left to do
    // here.
    SetDirectory(dir);
    return;
  }
  Fill();
  if (files_) files_->Update();
}

void FolderListBox::SetFileList(FileListBox* files) {
  files_ = files;
  if (files_) files_->SetDirectory(directory_);
}

void FolderListBox::Fill() {
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

  // The path from the root down to the current folder.
  QStringList parts = directory_.split('/', Qt::SkipEmptyParts);
  QString path = "/";
  auto* root = new QListWidgetItem(open, "/", this);
  root->setData(kPathRole, path);
  root->setData(kLevelRole, 0);
  QListWidgetItem* current = root;
  for (int i = 0; i < parts.size(); ++i) {
    path = (path == "/" ? "/" : path + "/") + parts[i];
    auto* item = new QListWidgetItem(open, ShownFileName(parts[i]), this);
    item->setData(kPathRole, path);
    item->setData(kLevelRole, i + 1);
    current = item;
  }

  // Then the current folder's own sub-folders, closed.
  for (const QString& name : FolderEntries(directory_, EntryKind::Folders)) {
    auto* item = new QListWidgetItem(closed, ShownFileName(name), this);
    // The root already ends in "/", so a second one would give "//usr", which never equals the
    // cleaned directory_.
    item->setData(kPathRole, directory_ == "/" ? "/" + name : directory_ + "/" + name);
    item->setData(kLevelRole, parts.size() + 1);
  }

  // The opened folder is the highlighted one, as after any move.
  setCurrentItem(current);
  current->setSelected(true);
  scrollToItem(current);
}

// A successful move clears the list and deletes the item, so the path is copied out first and the
// item must not be used afterwards.
void FolderListBox::OpenItem(QListWidgetItem* item) {
  if (!item) return;
  // A folder that has gone since the list was filled: show what is there now.
  if (!SetDirectory(ItemPath(item))) Reread();
}

void FolderListBox::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier && currentItem() &&
      ItemPath(currentItem()) != directory_) {
    // Enter opens the highlighted folder; on the opened folder itself it goes to the dialog.
    OpenItem(currentItem());
    // Accepting the key keeps it from travelling on to the dialog, where Enter could press the
    // default button.
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace tarvil
