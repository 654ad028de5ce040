// A small dialog that asks for one name: Rename (the entry's or folder's new name or path)
// and New Folder. The name is read back after the dialog has closed with OK.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace tarvil {

class NameDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NameDialog(QWidget* parent = nullptr);

  // Sets the caption, the line above the field and the text it starts with (selected up to
  // its extension, as file managers do, so that typing replaces the name and keeps ".txt").
  void Ask(const QString& caption, const QString& prompt, const QString& name);
  QString Name() const;

  QLabel* Prompt = nullptr;
  QLineEdit* NameEdit = nullptr;
};

}  // namespace tarvil
