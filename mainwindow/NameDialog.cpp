/*
 * Builds a one-field dialog that opens with the replaceable part of a name already selected; Ask
 * fills it before it is shown, and Name reads the field back.
 */
#include "mainwindow/NameDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "mainwindow/OkCancelButtons.h"

namespace tarvil {

NameDialog::NameDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("NameDialog");
  auto* layout = new QVBoxLayout(this);
  Prompt = new QLabel(this);
  NameEdit = new QLineEdit(this);
  NameEdit->setMinimumWidth(360);
  Prompt->setBuddy(NameEdit);
  QDialogButtonBox* buttons = OkCancelButtons(this);
  layout->addWidget(Prompt);
  layout->addWidget(NameEdit);
  layout->addWidget(buttons);
}

void NameDialog::Ask(const QString& caption, const QString& prompt, const QString& name) {
  setWindowTitle(caption);
  Prompt->setText(prompt);
  NameEdit->setText(name);
  // The search skips a folder's closing slash. "docs/a.txt" selects "a", "docs/sub/" selects
  // "sub", and ".profile" is selected whole because its dot is not past the start.
  const qsizetype slash = name.lastIndexOf('/', name.endsWith('/') ? name.size() - 2 : -1);
  const qsizetype dot = name.lastIndexOf('.');
  const qsizetype start = slash + 1;
  const qsizetype end = dot > start ? dot : (name.endsWith('/') ? name.size() - 1 : name.size());
  NameEdit->setSelection(static_cast<int>(start), static_cast<int>(end - start));
  NameEdit->setFocus();
}

QString NameDialog::Name() const {
  return NameEdit->text();
}

}  // namespace tarvil
