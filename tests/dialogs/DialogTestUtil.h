// Helpers of the dialog tests: key presses sent to the widget that has the focus.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tarvil::test {

// The widget of window w that has (or will have, once w is active) the keyboard focus.
inline QWidget* Focused(QWidget* w) {
  QWidget* f = w->focusWidget();
  return f ? f : w;
}

inline void Press(QWidget* window, Qt::Key key) {
  QTest::keyClick(Focused(window), key);
}

}  // namespace tarvil::test
