// TAboutBox: the About box.
#pragma once

#include <QDialog>

namespace tarvil {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace tarvil
