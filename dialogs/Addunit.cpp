#include "dialogs/Addunit.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/DialogResults.h"

namespace tarvil {

TAddForm::TAddForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Add Files");
  OKBut = new QPushButton("OK", this);
  CancelBut = new QPushButton("Cancel", this);
  DirNameCB = new QCheckBox("Save Relative Path Information", this);
  RecurseCB = new QCheckBox("Save Full Path Information", this);
  ForceDOSCB = new QCheckBox("Force 8:3 (DOS) format filenames", this);
  ForceDOSCB->setEnabled(false);
  SelectedList = new QListWidget(this);
  connect(OKBut, &QPushButton::clicked, this, [this] {
    DialogCancelled = false;
    accept();
  });
  connect(CancelBut, &QPushButton::clicked, this, [this] {
    DialogCancelled = true;
    reject();
  });
}

QStringList TAddForm::SelectedLines() const {
  QStringList lines;
  for (int i = 0; i < SelectedList->count(); ++i) lines << SelectedList->item(i)->text();
  return lines;
}

void TAddForm::ClearSelectedList() { SelectedList->clear(); }

}  // namespace tarvil
