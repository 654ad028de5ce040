// TAboutBox: the About box.
#pragma once

#include "dialogs/FixedDialog.h"

class QLabel;
class QPushButton;

namespace tarvil {

// Its one button, Button1, is also its cancel button, so clicking it and pressing Escape end the
// dialog the same way.
class TAboutBox : public TFixedDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QPushButton* Button1;

 public slots:
  void FormCreate();
  void Button1Click();
};

}  // namespace tarvil
