// TExtract: the Select Folder dialog, which asks where and how to extract.
#pragma once

#include <QDialog>

namespace tarvil {

class TExtract : public QDialog {
  Q_OBJECT

 public:
  explicit TExtract(QWidget* parent = nullptr);
};

}  // namespace tarvil
