// NewPasswordDialog: asks for the password of an encrypted add, twice, in masked fields. OK
// is only possible while both are filled in and the same; Escape or Cancel rejects. The
// dialog is made for one question and destroyed after it, and wipes what it was given.
#pragma once

#include <QByteArray>
#include <QString>

#include "dialogs/FixedDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvil {

class NewPasswordDialog : public TFixedDialog {
  Q_OBJECT

 public:
  explicit NewPasswordDialog(QWidget* parent = nullptr);
  ~NewPasswordDialog() override;

  QLabel* PasswordLabel;
  QLineEdit* PasswordEdit;
  QLabel* ConfirmLabel;
  QLineEdit* ConfirmEdit;
  QLabel* MismatchLabel;  // "The passwords do not match." while they differ
  QPushButton* OKBut;
  QPushButton* CancelBut;

  // The password as UTF-8 bytes (after OK); the fields are emptied as it is taken.
  QByteArray TakePassword();

 private:
  void FieldsChanged();
};

}  // namespace tarvil
