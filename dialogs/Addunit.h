// TAddForm: the Add Files dialog, in which the user collects files and folders to add.
#pragma once

#include "dialogs/FixedDialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace tarvil {

class DriveComboBox;
class FileListBox;
class FolderListBox;

class TAddForm : public TFixedDialog {
  Q_OBJECT

 public:
  explicit TAddForm(QWidget* parent = nullptr);

  QPushButton* OKBut;
  QPushButton* CancelBut;
  QCheckBox* DirNameCB;   // "Save Relative Path Information"
  QCheckBox* RecurseCB;   // "Save Full Path Information"
  QCheckBox* ForceDOSCB;  // "Force 8:3 (DOS) format filenames", always disabled
  QListWidget* SelectedList;

  QPushButton* SelectAllBut;
  QPushButton* AddFileBut;
  QPushButton* AddDirBut;
  QPushButton* SortBut;
  QPushButton* RemoveBut;
  QPushButton* ClearListBtn;
  FileListBox* FileListBox1;
  FolderListBox* DirectoryListBox1;
  DriveComboBox* DriveComboBox1;
  QFrame* Bevel1;
  QLabel* Label1;

  // The collected entries in the list's order, and emptying the list (the Add command). An
  // entry is a path in the form of toolkit/FileNames.h: FileNameBytes gives its exact bytes.
  QStringList SelectedLines() const;
  void ClearSelectedList();

  // A path with a trailing "/" ensured; an empty path stays empty, "/" stays "/".
  static QString AppendSlash(const QString& path);

  // Whether SelectedList keeps its lines sorted (from the first Sort on, for the whole run).
  bool IsSorted() const { return sorted_; }

 public slots:
  void FormCreate();
  void OKButClick();
  void CancelButClick();
  void AddFileButClick();
  void AddDirButClick();
  void SelectAllButClick();
  void SortButClick();
  void RemoveButClick();
  void ClearListBtnClick();

  // Every way out but OK (Cancel, Escape, the window system's close) is a Cancel: the list
  // collected stays for the next showing and nothing is added.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Appends an entry unless a line equal to it without regard to case is there already; in
  // sorted mode the entry takes its sorted place.
  void AddEntry(const QString& entry);
  bool HasEntry(const QString& entry) const;
  // Brings the last line into view, leaving it unselected.
  void ShowLastLine();

  bool sorted_ = false;
};

}  // namespace tarvil
