// Program start: the application object, its title and hint colour, the five windows in
// their fixed order, and the event loop, which ends when the main window has closed.
#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QToolTip>
#include <cstdio>
#include <cstring>

#include "mainwindow/FileManagerActions.h"
#include "mainwindow/Forms.h"
#include "mainwindow/mainunit.h"
#include "toolkit/Fonts.h"
#include "toolkit/QtDesktop.h"
#include "toolkit/Translations.h"

namespace {

const char kHelp[] =
    "usage: tarvil [ARCHIVE]\n"
    "       tarvil --extract-here | --extract-to | --compress FILE...\n"
    "Opens ARCHIVE (a ZIP archive, or a program with one appended) in the Tarvil Archive\n"
    "Manager window; without one the window starts empty. tarvil-cli does the same work\n"
    "from a shell.\n"
    "\n"
    "The file manager's actions show only their progress, and a notice when something\n"
    "went wrong; the exit status is 1 then:\n"
    "  --extract-here  extract each archive beside itself: into its own folder when it\n"
    "                  holds one top-level folder or a single file, else into a new\n"
    "                  folder named after the archive\n"
    "  --extract-to    ask for a folder and extract each archive into it\n"
    "  --compress      ask for an archive's name and add the files and folders to it\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n";

// --help and --version answer on standard output before anything needs a display.
bool AnswersFirst(int argc, char** argv, int& rc) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
    std::fputs(kHelp, stdout);
  else if (std::strcmp(argv[1], "--version") == 0)
    std::printf("tarvil %s\n", TARVIL_VERSION);
  else
    return false;
  rc = std::fflush(stdout) == 0 ? 0 : 1;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (int rc; AnswersFirst(argc, argv, rc)) return rc;
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tarvil Archive Manager");
  // The desktop entry's and the AppStream metadata's id: the desktop matches the window
  // and its startup notification to the entry by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tarvil.Tarvil"));
  tarvil::Translations translations;
  translations.Install(QLocale::system(), tarvil::Translations::DefaultFolder());
  tarvil::InstallFontSubstitutes();
  QApplication::setWindowIcon(QIcon(":/icons/tarvil.svg"));

  // Hints show on a white background.
  QPalette hints = QToolTip::palette();
  hints.setColor(QPalette::ToolTipBase, Qt::white);
  hints.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(hints);

  tarvil::QtDesktop desktop("Tarvil Archive Manager");
  tarvil::SetDesktop(&desktop);

  const QStringList args = QCoreApplication::arguments().mid(1);
  if (!args.isEmpty()) {
    if (const auto mode = tarvil::FileManagerActions::ModeOf(args.first())) {
      tarvil::TempDir = tarvil::UserTempDir();
      tarvil::FileManagerActions actions;
      const int status = actions.Run(*mode, args.mid(1));
      tarvil::SetDesktop(nullptr);
      return status;
    }
  }

  tarvil::CreateForms();
  tarvil::Mainform->show();
  const int rc = app.exec();
  tarvil::DestroyForms();
  tarvil::SetDesktop(nullptr);
  return rc;
}
