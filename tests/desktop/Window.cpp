#include "tests/desktop/Window.h"

#include <sys/stat.h>
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "mainwindow/Forms.h"

namespace tarvil::test {

void WindowTest::SetUp() {
  // What the window keeps between runs goes to this test's own folder.
  setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  // The temporary folder is the test's own, so parallel runs never share one.
  ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  CreateForms();
  form = Mainform;
  form->ExeFolder = dir / "exe/";
  ::mkdir(form->ExeFolder.c_str(), 0755);
  form->ParamStr.clear();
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
  WriteFile(path, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  return Q(path);
}

bool WindowTest::Logged(const QString& line) const {
  return std::find(desk.log.begin(), desk.log.end(), line) != desk.log.end();
}

}  // namespace tarvil::test
