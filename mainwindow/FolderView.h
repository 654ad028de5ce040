// Browsing the archive by folder (View > Folders, remembered): a folder tree beside the
// listing, the folder's path and ".." above it, and the listing restricted to the folder
// shown, its folders (also those that exist only as parts of names) first. The commands act
// on what is shown: a folder row selected stands for everything below it. Off, the listing
// is the specified flat one.
#pragma once

#include <QObject>
#include <string>
#include <unordered_map>
#include <vector>

#include "mainwindow/FolderIndex.h"

class QAction;
class QLabel;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace tarvil {

class TMainform;
class EntryEdits;

class FolderView : public QObject {
  Q_OBJECT

 public:
  FolderView(TMainform& form, EntryEdits& edits);

  QAction* Folders = nullptr;  // View > Folders
  QTreeWidget* Tree = nullptr;
  QWidget* PathBar = nullptr;
  QToolButton* UpButton = nullptr;
  QLabel* PathLabel = nullptr;

  bool On() const;
  // The decoded path of the folder shown ("" the top).
  std::string Shown() const;
  // Shows the folder of that decoded path; false when there is none.
  bool Open(const std::string& shown);
  void Up();

  // The archive has been listed anew: the index is rebuilt and the folder shown kept when
  // it is still there.
  void ArchiveListed();
  // The stored names the commands take for the selected rows' names.
  std::vector<std::string> Expand(const std::vector<std::string>& names) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Toggle(bool on);
  void ShowFolder(int id);
  void FillTree();
  void FitColumns();
  void AddChildren(QTreeWidgetItem* item, int id);
  // The folder the selected row stands for, or -1.
  int SelectedFolderRow() const;

  TMainform& form_;
  EntryEdits& edits_;
  const std::vector<ZipDirEntry>* entries_ = nullptr;  // what the index was built from
  FolderIndex index_;
  int current_ = 0;
  std::unordered_map<std::string, int> folderRows_;
  std::unordered_map<int, QTreeWidgetItem*> items_;
  bool filling_ = false;
};

}  // namespace tarvil
