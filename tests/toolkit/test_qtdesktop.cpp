// The real Desktop's boxes, checked as built (no modal loop), and its outside-world calls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <thread>

#include "tests/support/engine/TempDir.h"
#include "toolkit/QtDesktop.h"

namespace tarvil {
namespace {

// Button texts in the order the box lays them out on screen.
QStringList ButtonTextsOnScreen(QMessageBox& box) {
  // Buttons get their final places only once the box is shown and its pending events are handled,
  // so the positions compared below would mean nothing before this.
  box.show();
  QApplication::processEvents();
  QList<QAbstractButton*> buttons = box.buttons();
  // The list from buttons() need not follow the layout; sorting by the global x of each left edge
  // gives the order a user reads.
  std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
    return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
  });
  QStringList texts;
  for (QAbstractButton* b : buttons) texts << b->text();
  box.hide();
  return texts;
}

TEST(QtDesktop, NoticeAndErrorBoxes) {
  auto notice = MakeNoticeBox("Tarvil Archive Manager", "ERROR - no file");
  EXPECT_EQ(notice->windowTitle(), "Tarvil Archive Manager");
  EXPECT_EQ(notice->icon(), QMessageBox::NoIcon);
  EXPECT_EQ(notice->text(), "ERROR - no file");
  EXPECT_EQ(ButtonTextsOnScreen(*notice), QStringList{"OK"});

  auto error = MakeErrorBox("Tarvil Archive Manager", "File not found");
  EXPECT_EQ(error->icon(), QMessageBox::Critical);
  // The error box adds the full stop itself, while the notice above keeps its text as given.
  EXPECT_EQ(error->text(), "File not found.");
  EXPECT_EQ(ButtonTextsOnScreen(*error), QStringList{"OK"});
  EXPECT_EQ(error->parentWidget(), nullptr);  // centred on the screen

  // A short notice stays wider than its title, so that the title is not cut.
  auto shortNotice = MakeNoticeBox("Tarvil Archive Manager", "OK?");
  shortNotice->show();
  QApplication::processEvents();
  EXPECT_GT(shortNotice->width(),
            QFontMetrics(QApplication::font()).horizontalAdvance("Tarvil Archive Manager") + 100);
  shortNotice->hide();
}

// Runs the same three ways of answering on both button sets. A box is finished by its first
// answer, so each way gets a freshly made one, and ConfirmAnswer reads the result from the box
// afterwards.
TEST(QtDesktop, ConfirmBoxButtonsDefaultAndEscape) {
  struct Case {
    Desktop::Buttons buttons;
    QStringList texts;
    Desktop::Answer onEscape;
  };
  const Case cases[] = {
      {Desktop::Buttons::YesNoCancel, {"&Yes", "&No", "Cancel"}, Desktop::Answer::Cancel},
      {Desktop::Buttons::YesNo, {"&Yes", "&No"}, Desktop::Answer::No},
  };
  for (const Case& c : cases) {
    auto box = MakeConfirmBox("Delete?", c.buttons);
    EXPECT_EQ(box->windowTitle(), "Confirm");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(ButtonTextsOnScreen(*box), c.texts);
    EXPECT_EQ(box->defaultButton()->text(), "&Yes");

    box->show();
    // Escape has to land on Cancel where the box has that button and on No where it does not,
    // hence the expected answer kept in each case.
    QTest::keyClick(box.get(), Qt::Key_Escape);
    EXPECT_EQ(ConfirmAnswer(*box), c.onEscape) << c.texts.size();

    auto again = MakeConfirmBox("Delete?", c.buttons);
    again->show();
    // Return goes to the default button, so this checks that the default really answers and not
    // only that it carries the right text.
    QTest::keyClick(again.get(), Qt::Key_Return);
    EXPECT_EQ(ConfirmAnswer(*again), Desktop::Answer::Yes);

    auto byNo = MakeConfirmBox("Delete?", c.buttons);
    byNo->show();
    for (QAbstractButton* b : byNo->buttons())
      if (b->text() == "&No") b->click();
    EXPECT_EQ(ConfirmAnswer(*byNo), Desktop::Answer::No);
  }
}

// Descriptions and patterns alternate between bars, and the pairs end up joined by two semicolons.
// The second case expects the pattern list after the bar to replace the one in the description:
// (*.png) becomes (*.png *.jpg). The first expects (*.ZIP) to keep its capitals although the
// pattern is *.zip.
TEST(QtDesktop, FileFilterInQtForm) {
  const std::pair<QString, QString> cases[] = {
      {"ZIP Files (*.ZIP)|*.zip", "ZIP Files (*.ZIP)"},
      {"Images (*.png)|*.png;*.jpg", "Images (*.png *.jpg)"},
      {"Archives|*.zip;*.exe|All files|*", "Archives (*.zip *.exe);;All files (*)"},
      {"", ""},
  };
  for (const auto& [vcl, qt] : cases) EXPECT_EQ(QtFileFilter(vcl), qt) << vcl.toStdString();
}

// The real open-file dialog: it starts in the folder it is given with the last name in its
// box, shows the ZIP filter once, lists .zip files whatever their case and nothing else, and
// takes a name typed without a folder in the folder it shows.
TEST(QtDesktop, OpenFileDialogStartsInItsFolderAndFiltersZipFiles) {
  test::TempDir dir;
  const std::string start = dir / "start";
  test::WriteFile(start + "/a.zip", "x");
  test::WriteFile(start + "/B.ZIP", "x");
  test::WriteFile(start + "/c.txt", "x");
  QtDesktop desktop("T");
  Desktop::OpenFileSettings s;
  s.title = "Create New ZIP File";
  s.filter = "ZIP Files (*.ZIP)|*.zip";
  // The name lies in a different folder from initialFolder, so the checks can tell which of the
  // two the dialog starts in, and that only the last part, old.zip, reaches its box.
  s.initialName = QString::fromStdString(dir / "elsewhere/old.zip");
  s.initialFolder = QString::fromStdString(start);
  // The name typed below belongs to no file, so the dialog must be told to accept one that does
  // not exist.
  s.fileMustExist = false;
  s.folderMustExist = false;
  QString shownFolder, typed;
  QStringList filters, listed;
  // OpenFileDialog blocks until the dialog closes, so the inspection is queued beforehand and runs
  // inside the dialog's own event loop, where it is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->findChild<QListView*>("listView");
    ASSERT_NE(view, nullptr);
    // The folder's entries arrive in the background; both .zip files must be there before the rows
    // are read.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 5000));
    QTest::qWait(100);  // anything else the folder's listing would still bring
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
      listed << view->model()->index(r, 0, view->rootIndex()).data().toString();
    // This sort is case-sensitive, so B.ZIP comes before a.zip in the expected list.
    listed.sort();
    shownFolder = dialog->directory().absolutePath();
    filters = dialog->nameFilters();
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    typed = edit->text();
    edit->setText("typed");
    // QFileDialog makes accept protected, so it is called by name through the meta-object; this
    // also closes the dialog and lets the blocked call return.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const std::optional<QString> chosen = desktop.OpenFileDialog(nullptr, s);
  EXPECT_EQ(shownFolder, QString::fromStdString(start));
  EXPECT_EQ(typed, "old.zip");
  EXPECT_EQ(filters, QStringList{"ZIP Files (*.ZIP)"});
  EXPECT_EQ(listed, (QStringList{"B.ZIP", "a.zip"}));
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, QString::fromStdString(start + "/typed"));
}

TEST(QtDesktop, BusyCursorNestsAndComesBack) {
  QtDesktop desktop("T");
  desktop.BeginBusyCursor();
  desktop.BeginBusyCursor();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  desktop.EndBusyCursor();
  desktop.EndBusyCursor();
  desktop.EndBusyCursor();  // one too many does not take away someone else's cursor
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Replaces PATH for the whole process and puts the earlier value back at the end of the scope. The
// old value is saved in the initializer list, before the body overwrites it.
class PathScope {
 public:
  explicit PathScope(const QByteArray& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path); }
  ~PathScope() { qputenv("PATH", saved_); }

 private:
  QByteArray saved_;
};

// A newly written file has no execute permission, and without it the script could be neither found
// as a program nor started.
void MakeExecutable(const std::string& path, const std::string& script) {
  test::WriteFile(path, script);
  QFile(QString::fromStdString(path))
      .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Both editors are on PATH, and kate must win by its place in the fixed list. PATH holds nothing
// but the test's folder, so editors installed on the machine cannot change the outcome.
TEST(QtDesktop, TextEditorIsTheFirstOfTheListOnPath) {
  test::TempDir dir;
  MakeExecutable(dir / "xed", "#!/bin/sh\n");
  MakeExecutable(dir / "kate", "#!/bin/sh\n");
  QtDesktop desktop;
  {
    PathScope path(QByteArray::fromStdString(dir.path()));
    EXPECT_EQ(desktop.TextEditor(), QString::fromStdString(dir / "kate"));
  }
  test::TempDir empty;
  PathScope path(QByteArray::fromStdString(empty.path()));
  EXPECT_EQ(desktop.TextEditor(), "");
}

TEST(QtDesktop, StartProgramPassesThePathAsOneArgumentWithoutAShell) {
  test::TempDir dir;
  const std::string program = dir / "record";
  // The script writes its argument count and its first argument, a line each, to a file named args
  // beside itself.
  MakeExecutable(program, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args\"\n");
  QtDesktop desktop;
  // A shell would split this at the spaces, run touch after the semicolon and expand $(id); passed
  // directly, it stays one argument.
  const QString hostile = QString::fromStdString(dir / "a b; touch pwned $(id).txt");
  ASSERT_TRUE(desktop.StartProgram(QString::fromStdString(program), {hostile}));
  const std::string args = dir / "args";
  // StartProgram does not wait for the child, so the file is polled for, up to 200 times 25 ms, or
  // about 5 seconds.
  for (int i = 0; i < 200 && !QFileInfo::exists(QString::fromStdString(args)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  // The redirection creates args before printf fills it, so its existence alone does not mean the
  // text is there yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(test::ReadFile(args), "1\n" + hostile.toStdString() + "\n");
  EXPECT_FALSE(QFileInfo::exists("pwned"));
  EXPECT_FALSE(desktop.StartProgram(QString::fromStdString(dir / "missing"), {}));
}

}  // namespace
}  // namespace tarvil
