#include "dialogs/msgunit.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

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

  // The counts have the width of the bar above Cancel; the speed and the time left are
  // shorter and stand beside it.
  OverallProgress = new QLabel(this);
  OverallProgress->setObjectName("OverallProgress");
  OverallProgress->setGeometry(8, 60, 377, 14);
  OverallPace = new QLabel(this);
  OverallPace->setObjectName("OverallPace");
  OverallPace->setGeometry(8, 79, 268, 14);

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

void TMsgform::BeginOperation(int files, qint64 bytes) {
  files_ = files;
  bytes_ = bytes;
  filesStarted_ = 0;
  bytesDone_ = 0;
  current_ = 0;
  currentDone_ = 0;
  clock_.start();
  shownAt_ = -1;
  OverallProgress->clear();
  OverallPace->clear();
}

void TMsgform::EndOperation() {
  files_ = 0;
  OverallProgress->clear();
  OverallPace->clear();
}

void TMsgform::FileStarted(const QString& name, qint64 size) {
  FileBeingZipped->setText(name);
  ProgressBar1->setRange(1, 10);
  Step = 1;
  ProgressBar1->setValue(ProgressBar1->minimum());
  const qint64 steps = size / 32768;
  ProgressBar1->setMaximum(steps > 1 ? static_cast<int>(std::min<qint64>(steps, 65535)) : 2);
  bytesDone_ += current_;
  current_ = std::max<qint64>(size, 0);
  currentDone_ = 0;
  ++filesStarted_;
  ShowOverall();
}

void TMsgform::FileAdvanced() {
  if (ProgressBar1->value() < ProgressBar1->maximum()) StepIt();
  currentDone_ = std::min(currentDone_ + 32768, current_);
  ShowOverall();
}

void TMsgform::BatchFinished() {
  FileBeingZipped->setText(QString());
  ProgressBar1->setRange(1, 10);
  Step = 1;
  ProgressBar1->setValue(1);
}

namespace {

// A line that a language makes longer than its label is cut short rather than wrapped.
void SetFitted(QLabel* label, const QString& text) {
  label->setText(
      label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width()));
}

}  // namespace

void TMsgform::ShowOverall() {
  if (files_ <= 0) return;
  const qint64 now = clock_.elapsed();
  // About four times a second: the line is read, not watched.
  if (shownAt_ >= 0 && now - shownAt_ < 250 && filesStarted_ < files_) return;
  shownAt_ = now;
  const qint64 done = std::min(bytesDone_ + currentDone_, std::max(bytes_, qint64(0)));
  const QLocale locale;
  const QString counts = tr("%1 of %2 files, %3 of %4")
                             .arg(std::min(std::max(filesStarted_ - 1, 0), files_))
                             .arg(files_)
                             .arg(locale.formattedDataSize(done), locale.formattedDataSize(bytes_));
  // Speed and time left once there is a second's worth to go by.
  QString pace;
  if (now >= 1000 && done > 0) {
    const qint64 perSecond = done * 1000 / now;
    const QString speed = locale.formattedDataSize(perSecond);
    if (perSecond > 0 && bytes_ > done) {
      const qint64 left = (bytes_ - done) / perSecond;
      pace =
          tr("%1/s, %2:%3 left").arg(speed).arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
    } else {
      pace = tr("%1/s").arg(speed);
    }
  }
  SetFitted(OverallProgress, counts);
  SetFitted(OverallPace, pace);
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
