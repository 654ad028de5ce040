// Program start: the application object, its title and hint colour, the five windows in
// their fixed order, and the event loop, which ends when the main window has closed.
#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QToolTip>

#include "mainwindow/Forms.h"
#include "mainwindow/mainunit.h"
#include "toolkit/Fonts.h"
#include "toolkit/QtDesktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tarvil Archive Manager");
  tarvil::InstallFontSubstitutes();
  QApplication::setWindowIcon(QIcon(":/icons/tarvil.svg"));

  // Hints show on a white background.
  QPalette hints = QToolTip::palette();
  hints.setColor(QPalette::ToolTipBase, Qt::white);
  hints.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(hints);

  tarvil::QtDesktop desktop("Tarvil Archive Manager");
  tarvil::SetDesktop(&desktop);

  tarvil::CreateForms();
  tarvil::Mainform->show();
  const int rc = app.exec();
  tarvil::DestroyForms();
  tarvil::SetDesktop(nullptr);
  return rc;
}
