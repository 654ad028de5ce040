// The keyboard at start: the focus is in the listing, the speed buttons never take it, and a
// key pressed at once (Space) runs no command.
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "tests/desktop/Window.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

using FocusTest = WindowTest;

TEST_F(FocusTest, StartsInTheListingAndNeverStopsOnASpeedButton) {
  EXPECT_EQ(QApplication::focusWidget(), form->StringGrid1);
  for (QToolButton* b : form->Panel1->findChildren<QToolButton*>())
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
  for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
    for (int i = 0; i < 12; ++i) {
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(focused, nullptr);
      QTest::keyClick(focused, Qt::Key_Tab, modifiers);
      EXPECT_EQ(qobject_cast<QToolButton*>(QApplication::focusWidget()), nullptr)
          << QApplication::focusWidget()->objectName().toStdString();
    }
  }
}

TEST_F(FocusTest, SpaceAtStartDoesNothing) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(desk.log.empty());
  EXPECT_EQ(form->ZipFName->text(), "None");
}

}  // namespace
}  // namespace tarvil::test
