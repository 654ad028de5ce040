// Every shortcut and access key of the command table reaches its command when a person
// presses it on the window.
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "tests/desktop/Window.h"

namespace tarvil::test {
namespace {

struct Press {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

class KeysTest : public WindowTest {
 protected:
  void OpenArchive() {
    archive = EmptyZip("keys.zip");
    form->OpenArchive(archive);
    ASSERT_EQ(form->ZipFName->text(), archive);
  }
  // Presses the keys one after the other, each on whatever has the keyboard then (an open
  // menu, once a menu's access key has opened it).
  void Type(std::initializer_list<Press> presses) {
    for (const Press& p : presses) {
      QWidget* target = QApplication::activePopupWidget();
      if (target == nullptr) target = form;
      QTest::keyClick(target, p.key, p.modifiers);
      QApplication::processEvents();
    }
  }
  QString archive;
};

TEST_F(KeysTest, ShortcutsRunTheirCommands) {
  OpenArchive();
  struct Case {
    const char* what;
    Press press;
    QAction* TMainform::*action;
    QString logged;
  };
  const Case cases[] = {
      {"Ctrl+N",
       {Qt::Key_N, Qt::ControlModifier},
       &TMainform::New1,
       "open-dialog: Create New ZIP File"},
      {"Ctrl+O",
       {Qt::Key_O, Qt::ControlModifier},
       &TMainform::OpenZIP1,
       "open-dialog: Open Existing ZIP File"},
      {"Ctrl+Del",
       {Qt::Key_Delete, Qt::ControlModifier},
       &TMainform::DeleteZIP1,
       "confirm: Are you sure you want to delete: " + archive + "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desk.log.clear();
    QSignalSpy triggered(form->*c.action, &QAction::triggered);
    Type({c.press});
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_TRUE(Logged(c.logged)) << c.logged.toStdString();
  }
  EXPECT_EQ(form->ZipFName->text(), archive);  // every question was answered No
}

TEST_F(KeysTest, MenuAccessKeysReachEveryItemThatHasOne) {
  OpenArchive();
  struct Case {
    const char* what;
    Press menu, item;
    QAction* TMainform::*action;
  };
  const Case cases[] = {
      {"File, New ZIP",
       {Qt::Key_F, Qt::AltModifier},
       {Qt::Key_N, Qt::NoModifier},
       &TMainform::New1},
      {"File, Open ZIP",
       {Qt::Key_F, Qt::AltModifier},
       {Qt::Key_O, Qt::NoModifier},
       &TMainform::OpenZIP1},
      {"File, Delete ZIP",
       {Qt::Key_F, Qt::AltModifier},
       {Qt::Key_D, Qt::NoModifier},
       &TMainform::DeleteZIP1},
      {"Actions, Extract",
       {Qt::Key_A, Qt::AltModifier},
       {Qt::Key_X, Qt::NoModifier},
       &TMainform::ExtractfromZIP1},
      {"Actions, Add",
       {Qt::Key_A, Qt::AltModifier},
       {Qt::Key_D, Qt::NoModifier},
       &TMainform::AddtoZIP1},
      {"Actions, Delete from",
       {Qt::Key_A, Qt::AltModifier},
       {Qt::Key_F, Qt::NoModifier},
       &TMainform::DeletefromZIP1},
      {"Actions, Open/View",
       {Qt::Key_A, Qt::AltModifier},
       {Qt::Key_V, Qt::NoModifier},
       &TMainform::OpenView1},
      {"Actions, Install",
       {Qt::Key_A, Qt::AltModifier},
       {Qt::Key_I, Qt::NoModifier},
       &TMainform::Install1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // As an archive with an installer leaves them (the Open command disables them).
    form->InstallBtn->setEnabled(true);
    form->Install1->setEnabled(true);
    form->Install2->setEnabled(true);
    // A command's dialog took the activation; closing it gives it back, as here.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QSignalSpy triggered(form->*c.action, &QAction::triggered);
    Type({c.menu});
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the menu did not open";
    Type({c.item});
    EXPECT_EQ(triggered.count(), 1);
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
}

TEST_F(KeysTest, AltHOpensTheHelpMenu) {
  Type({{Qt::Key_H, Qt::AltModifier}});
  EXPECT_EQ(QApplication::activePopupWidget(), form->Help1);
}

// Alt+F4 and File, Exit both go through the close query: with a temporary folder it asks,
// and Cancel keeps the window open; without one the window closes at once.
TEST_F(KeysTest, ExitKeysPassTheCloseQuery) {
  const std::initializer_list<Press> ways[] = {
      {{Qt::Key_F4, Qt::AltModifier}},
      {{Qt::Key_F, Qt::AltModifier}, {Qt::Key_X, Qt::NoModifier}},
  };
  const QString question = "confirm: Clear the Tarvil temporary folder before closing?";
  for (const auto& way : ways) {
    std::filesystem::create_directories(tarvil::TempDir);
    desk.log.clear();
    desk.answers = {Desktop::Answer::Cancel};
    Type(way);
    EXPECT_TRUE(Logged(question));
    EXPECT_TRUE(form->isVisible());

    ::rmdir(tarvil::TempDir.c_str());
    desk.log.clear();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    Type(way);
    EXPECT_FALSE(Logged(question));
    EXPECT_FALSE(form->isVisible());
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }
}

}  // namespace
}  // namespace tarvil::test
