#include "dialogs/msgunit.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace tarvil {

TMsgform::TMsgform(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Progress Information");
  Memo1 = new QPlainTextEdit(this);
  ProgressBar1 = new QProgressBar(this);
  CancelBut = new QPushButton("Cancel", this);
  FileProgress = new QLabel("File progress", this);
  FileBeingZipped = new QLabel("File being manipulated", this);
  Bevel1 = new QFrame(this);
  connect(CancelBut, &QPushButton::clicked, this, &TMsgform::CancelButClick);
}

void TMsgform::CancelButClick() {
  if (IsBusy && IsBusy()) {
    if (RequestCancel) RequestCancel();
    return;
  }
  hide();
}

}  // namespace tarvil
