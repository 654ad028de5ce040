// TMsgform: the progress dialog shown while files are added or extracted.
#pragma once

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

  // Reaches the archive component through the main window: whether an add or delete engine
  // call runs, whether an extraction runs, and how to ask the engine to stop.
  std::function<bool()> IsBusy;
  std::function<bool()> IsExtractBusy;
  std::function<void()> RequestCancel;

  // The bar's step (16-bit, as its range and position are) and one step forward; the bar
  // stops at its maximum rather than starting over.
  quint16 Step = 10;
  void StepIt();

 public slots:
  void CancelButClick();
};

}  // namespace tarvil
