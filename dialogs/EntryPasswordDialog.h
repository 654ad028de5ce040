// EntryPasswordDialog: asks for the password of an encrypted entry. The field is masked, and the
// text typed is handed out once (TakePassword) and not kept by the dialog.
#pragma once

#include "dialogs/FixedDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvil {

class EntryPasswordDialog : public TFixedDialog {
  Q_OBJECT

 public:
  explicit EntryPasswordDialog(QWidget* parent = nullptr);

  QLabel* PromptLabel;
  QLineEdit* PasswordEdit;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // Sets the prompt for the entry named (retry: the password given last was wrong) and
  // empties the field.
  void Prepare(const QString& entryName, bool retry);
  // The text typed; the field is emptied.
  QString TakePassword();
};

}  // namespace tarvil
