// TAddForm: the Add Files dialog, in which the user collects files and folders to add.
#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace tarvil {

class TAddForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAddForm(QWidget* parent = nullptr);

  QPushButton* OKBut;
  QPushButton* CancelBut;
  QCheckBox* DirNameCB;   // "Save Relative Path Information"
  QCheckBox* RecurseCB;   // "Save Full Path Information"
  QCheckBox* ForceDOSCB;  // "Force 8:3 (DOS) format filenames", always disabled
  QListWidget* SelectedList;

  // The collected entries in the list's order, and emptying the list (the Add command).
  QStringList SelectedLines() const;
  void ClearSelectedList();
};

}  // namespace tarvil
