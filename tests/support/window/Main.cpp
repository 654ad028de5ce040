// The window's tests and the desktop's: gtest on a QApplication of the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tarvil Archive Manager");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
