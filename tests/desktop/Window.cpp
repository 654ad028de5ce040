/*
 * Builds and shows the windows before each test and destroys them after it, and gives tests an
 * empty archive and a lookup in the scripted desktop's log.
 */
#include "tests/desktop/Window.h"

#include <sys/stat.h>
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "mainwindow/Forms.h"
#include "tests/support/window/WindowSetup.h"

namespace tarvil::test {

void WindowTest::SetUp() {
  form = MakeTestWindows(dir);
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
}

void WindowTest::TearDown() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  DestroyForms();
  QApplication::processEvents();
}

QString WindowTest::EmptyZip(const std::string& name) {
  const std::string path = dir / name;
  // The record is 4 + 18 = 22 bytes; its zeros mean no entries and no comment.
  WriteFile(path, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  return Q(path);
}

bool WindowTest::Logged(const QString& line) const {
  return std::find(desk.log.begin(), desk.log.end(), line) != desk.log.end();
}

}  // namespace tarvil::test
