#include "dialogs/msgunit.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "toolkit/Desktop.h"

namespace tarvil {

TMsgform::TMsgform(QWidget* parent) : TFixedDialog(parent, 393, 102) {
  setWindowTitle(tr("Progress Information"));

  // The log lies below the client area: it is kept, never seen, and takes no focus, so that
  // Tab cannot move into a control nobody can see.
  Memo1 = new QPlainTextEdit(this);
  Memo1->setGeometry(8, 120, 153, 97);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setFocusPolicy(Qt::NoFocus);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(8, 47, 377, 10);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  CancelBut = new QPushButton(tr("Cancel"), this);
  CancelBut->setGeometry(282, 74, 104, 24);
  SetCancelButton(CancelBut);

  FileProgress = new QLabel(tr("File progress"), this);
  FileProgress->setGeometry(8, 5, 59, 13);
  FileBeingZipped = new QLabel(tr("File being manipulated"), this);
  FileBeingZipped->setGeometry(8, 24, 377, 15);

  Bevel1 = new QFrame(this);
  Bevel1->setGeometry(7, 46, 379, 12);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->lower();

  connect(CancelBut, &QPushButton::clicked, this,
          [this] { Guarded([this] { CancelButClick(); }); });
}

void TMsgform::StepIt() {
  int next = ProgressBar1->value() + Step;
  ProgressBar1->setValue(qMin(next, ProgressBar1->maximum()));
}

void TMsgform::CancelButClick() {
  // An engine call that runs is asked to stop, an extraction as much as an add or delete; the
  // dialog stays until the command that showed it hides it.
  if ((IsBusy && IsBusy()) || (IsExtractBusy && IsExtractBusy())) {
    if (RequestCancel) RequestCancel();
    return;
  }
  hide();
}

}  // namespace tarvil
