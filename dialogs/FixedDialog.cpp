#include "dialogs/FixedDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace tarvil {

TFixedDialog::TFixedDialog(QWidget* parent, int clientWidth, int clientHeight)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setFixedSize(clientWidth, clientHeight);
  setFont(DialogFont());
  setSizeGripEnabled(false);
}

QFont DialogFont() {
  QFont font = QApplication::font();
  font.setPixelSize(11);
  return font;
}

void TFixedDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (cancelButton_ && cancelButton_->isEnabled() && cancelButton_->isVisible())
      cancelButton_->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFixedDialog::showEvent(QShowEvent* event) {
  if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QDialog::showEvent(event);
}

}  // namespace tarvil
