// TExtract: the Select Folder dialog, which asks where and how to extract.
#pragma once

#include "dialogs/FixedDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvil {

class DriveComboBox;
class FolderListBox;

class TExtract : public TFixedDialog {
  Q_OBJECT

 public:
  explicit TExtract(QWidget* parent = nullptr);

  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QLineEdit* ComboBox1;  // the destination folder's path, which may be typed in
  QCheckBox* CheckBox1;  // "Expand Folders"
  QCheckBox* CheckBox2;  // "Overwrite Existing Files"
  QGroupBox* RadioGroup3;
  // "All Files in Archive", "Selected Files Only": one group, so Tab enters at the chosen one
  QRadioButton* RadioGroup3Items[2];
  FolderListBox* DirectoryListBox1;
  DriveComboBox* DriveComboBox1;
  QCheckBox* CheckBox3;  // "Convert LFNs", always disabled
  QLabel* Label2;
  QLabel* Label1;

  // The chosen item of RadioGroup3 (0 or 1).
  int RadioGroup3Index() const;
  void SetRadioGroup3Index(int index);

  // The folder a text of ComboBox1 names: a relative name is taken against the folder list's
  // current folder.
  QString TypedFolder() const;

 public slots:
  void FormShow();
  void FormActivate();
  void DirectoryListBox1Change(const QString& directory);
  void OKButClick();
  void CancelButClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tarvil
