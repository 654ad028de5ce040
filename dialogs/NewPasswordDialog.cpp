/*
 * Gates OK on two masked fields that must hold the same text. An edit of either field runs
 * FieldsChanged, which sets the state of OK and of the mismatch line. TakePassword reads only the
 * first field, as OK needs both to agree, and then empties both.
 */
#include "dialogs/NewPasswordDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvil {

NewPasswordDialog::NewPasswordDialog(QWidget* parent) : TFixedDialog(parent, 300, 118) {
  setObjectName("NewPasswordForm");
  setWindowTitle(tr("Encrypt Files"));

  PasswordLabel = new QLabel(tr("&Password:"), this);
  PasswordLabel->setGeometry(8, 12, 100, 16);
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setGeometry(112, 10, 180, 21);
  PasswordLabel->setBuddy(PasswordEdit);

  ConfirmLabel = new QLabel(tr("&Confirm password:"), this);
  ConfirmLabel->setGeometry(8, 42, 100, 16);
  ConfirmEdit = new QLineEdit(this);
  ConfirmEdit->setGeometry(112, 40, 180, 21);
  ConfirmLabel->setBuddy(ConfirmEdit);

  // Connected before MismatchLabel and OKBut exist, so no text may be set until both are made:
  // FieldsChanged uses them.
  for (QLineEdit* edit : {PasswordEdit, ConfirmEdit}) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(edit, &QLineEdit::textChanged, this, [this] { FieldsChanged(); });
  }

  MismatchLabel = new QLabel(tr("The passwords do not match."), this);
  MismatchLabel->setGeometry(8, 66, 284, 16);
  MismatchLabel->hide();

  OKBut = new QPushButton(tr("OK"), this);
  OKBut->setGeometry(132, 88, 76, 24);
  OKBut->setDefault(true);
  CancelBut = new QPushButton(tr("Cancel"), this);
  CancelBut->setGeometry(216, 88, 76, 24);
  SetCancelButton(CancelBut);
  connect(OKBut, &QPushButton::clicked, this, [this] {
    if (OKBut->isEnabled()) accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, &QDialog::reject);
  FieldsChanged();
}

NewPasswordDialog::~NewPasswordDialog() {
  // The child widgets are still alive here; the base destructor deletes them later.
  PasswordEdit->clear();
  ConfirmEdit->clear();
}

void NewPasswordDialog::FieldsChanged() {
  const QString a = PasswordEdit->text();
  const QString b = ConfirmEdit->text();
  // With "ab" in the first field, an empty second one brings no complaint, "a" shows the mismatch,
  // and "ab" enables OK.
  OKBut->setEnabled(!a.isEmpty() && a == b);
  MismatchLabel->setVisible(!b.isEmpty() && a != b);
}

QByteArray NewPasswordDialog::TakePassword() {
  // Copied before the clearing, so a second call returns no bytes.
  QByteArray bytes = PasswordEdit->text().toUtf8();
  PasswordEdit->clear();
  ConfirmEdit->clear();
  return bytes;
}

}  // namespace tarvil
