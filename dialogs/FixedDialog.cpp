/*
 * Gives the dialogs their fixed size and font, shrinks captions on the first showing, centres the
 * window on every showing and turns Escape into a click on the cancel button.
 */
#include "dialogs/FixedDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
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
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

namespace {

// Wrapped labels are judged by height with 2 pixels to spare, push buttons by the caption without
// its & plus 12 pixels. Controls that are neither labels nor buttons count as fitting, so FitText
// leaves them.
bool Fits(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) {
    if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height() + 2;
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
  }
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QString caption = button->text();
    caption.remove('&');
    return button->fontMetrics().horizontalAdvance(caption) + 12 <= button->width();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    return button->sizeHint().width() <= button->width();
  return true;
}

}  // namespace

int FitText(QWidget* control) {
  QFont font = control->font();
  int size = font.pixelSize() > 0 ? font.pixelSize() : 11;
  // A caption that first fits at 9 goes 11, 10, 9 and stops; at 8 the loop ends whether it fits or
  // not.
  while (size > 8 && !Fits(control)) {
    font.setPixelSize(--size);
    control->setFont(font);
  }
  return size;
}

void TFixedDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (cancelButton_ && cancelButton_->isEnabled() && cancelButton_->isVisible())
      cancelButton_->click();
    // Accepted even when nothing was clicked, which keeps QDialog's own Escape handling from
    // rejecting the dialog.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFixedDialog::showEvent(QShowEvent* event) {
  if (!fitted_) {
    fitted_ = true;
    for (QWidget* control : findChildren<QWidget*>())
      if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control))
        FitText(control);
  }
  if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    // A 497 by 432 dialog is moved 248 left and 216 up from the centre.
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QDialog::showEvent(event);
}

}  // namespace tarvil
