// TMsgform: the progress dialog shown while files are added or extracted.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "dialogs/FixedDialog.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QFrame;

namespace tarvil {

class TMsgform : public TFixedDialog {
  Q_OBJECT

 public:
  explicit TMsgform(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;  // the message log (below the client area, never seen)
  QProgressBar* ProgressBar1;
  QPushButton* CancelBut;
  QLabel* FileProgress;
  QLabel* FileBeingZipped;
  QFrame* Bevel1;
  // The whole operation (empty until an operation tells its size): files and bytes done of
  // the total under the bar, the speed and the time left beside Cancel.
  QLabel* OverallProgress;
  QLabel* OverallPace;

  // Reaches the archive component through the main window: whether an add or delete engine
  // call runs, whether an extraction runs, and how to ask the engine to stop.
  std::function<bool()> IsBusy;
  std::function<bool()> IsExtractBusy;
  std::function<void()> RequestCancel;

  // The bar's step (16-bit, as its range and position are) and one step forward; the bar
  // stops at its maximum rather than starting over.
  quint16 Step = 10;
  void StepIt();

  // The engine's progress. The bar follows the current file in steps of 32 KiB; an
  // operation whose size is known (BeginOperation) also shows its whole progress below.
  void BeginOperation(int files, qint64 bytes);
  void EndOperation();
  void FileStarted(const QString& name, qint64 size);
  void FileAdvanced();
  void BatchFinished();

 public slots:
  void CancelButClick();

 private:
  void ShowOverall();

  int files_ = 0;     // of the operation, 0: not known
  qint64 bytes_ = 0;  // of the operation
  int filesStarted_ = 0;
  qint64 bytesDone_ = 0;  // of the files finished
  qint64 current_ = 0;    // the current file's size
  qint64 currentDone_ = 0;
  QElapsedTimer clock_;
  qint64 shownAt_ = -1;  // when the line was last drawn (ms on clock_)
};

}  // namespace tarvil
