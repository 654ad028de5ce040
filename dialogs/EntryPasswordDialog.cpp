/*
 * Asks for the password of one encrypted entry. The caller runs Prepare before a showing to set
 * the prompt and empty the field, learns from the dialog's result whether OK or Cancel was chosen,
 * and collects the text with TakePassword.
 */
#include "dialogs/EntryPasswordDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvil {

EntryPasswordDialog::EntryPasswordDialog(QWidget* parent) : TFixedDialog(parent, 320, 118) {
  setWindowTitle(tr("Password"));
  setModal(true);

  PromptLabel = new QLabel(this);
  PromptLabel->setGeometry(8, 8, 304, 44);
  PromptLabel->setWordWrap(true);
  PromptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PromptLabel->setFont(DialogFont());
  PromptLabel->setTextFormat(Qt::PlainText);  // the name comes from the archive

  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setObjectName("PasswordEdit");
  PasswordEdit->setGeometry(8, 56, 304, 22);
  PasswordEdit->setEchoMode(QLineEdit::Password);
  // Not offered to input methods or kept in a completer: the text is a secret.
  PasswordEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
  PromptLabel->setBuddy(PasswordEdit);

  OKBtn = new QPushButton(tr("OK"), this);
  OKBtn->setGeometry(136, 88, 84, 24);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(tr("Cancel"), this);
  CancelBtn->setGeometry(228, 88, 84, 24);
  SetCancelButton(CancelBtn);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void EntryPasswordDialog::Prepare(const QString& entryName, bool retry) {
  QString name = entryName;
  // Keeps the end of a long path, where the file name stands: 61 characters become three dots plus
  // the last 57, so 60 in all, while a name of exactly 60 stays whole.
  if (name.size() > 60) name = "..." + name.right(57);
  QString prompt = retry ? tr("The password is wrong. ") : QString();
  prompt +=
      tr("\"%1\" is encrypted. Enter its password (Cancel skips the encrypted files):").arg(name);
  PromptLabel->setText(prompt);
  // Whatever was typed before a Cancel or a wrong try would otherwise still be in the field.
  PasswordEdit->clear();
  PasswordEdit->setFocus();
}

// Works once per entry typed: the field is emptied after the copy is made, so a second call
// returns an empty string.
QString EntryPasswordDialog::TakePassword() {
  QString text = PasswordEdit->text();
  PasswordEdit->clear();
  return text;
}

}  // namespace tarvil
