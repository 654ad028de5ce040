// TFixedDialog: what the program's dialogs share. A fixed client area, a title bar without
// system menu or close box, centred on the screen at each showing, and an Escape key that
// presses the dialog's cancel button (and does nothing while that button is disabled).
// Closing by the window system (Alt+F4) still rejects the dialog without pressing anything.
#pragma once

#include <QDialog>

class QPushButton;

namespace tarvil {

class TFixedDialog : public QDialog {
  Q_OBJECT

 public:
  TFixedDialog(QWidget* parent, int clientWidth, int clientHeight);

 protected:
  // The button Escape presses; none means Escape does nothing.
  void SetCancelButton(QPushButton* button) { cancelButton_ = button; }
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* cancelButton_ = nullptr;
  bool fitted_ = false;
};

// The font of the dialogs: the desktop's own face at the old 8-point size (11 pixels).
QFont DialogFont();

// The layouts keep the sizes of the old window definitions, which were made for a narrow
// bitmap face. A caption that does not fit its control in today's font is set a pixel or
// two smaller (never below 8 pixels) rather than cut off. Returns the pixel size used.
int FitText(QWidget* control);

}  // namespace tarvil
