// TMsgform: the progress dialog shown while files are added or extracted.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QFrame;

namespace tarvil {

class TMsgform : public QDialog {
  Q_OBJECT

 public:
  explicit TMsgform(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;         // the message log (below the client area, never seen)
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

 public slots:
  void CancelButClick();
};

}  // namespace tarvil
