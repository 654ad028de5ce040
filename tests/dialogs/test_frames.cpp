// What every dialog shares: its frame, its size and its order of keyboard focus.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "dialogs/Addunit.h"
#include "dialogs/about.h"
#include "dialogs/extrunit.h"
#include "dialogs/msgunit.h"
#include "tests/dialogs/DialogTestUtil.h"
#include "toolkit/DriveComboBox.h"
#include "toolkit/FileListBox.h"
#include "toolkit/FolderListBox.h"

namespace tarvil::test {
namespace {

TEST(DialogFrames, FixedSizeCaptionAndNoCloseBox) {
  struct Case {
    std::unique_ptr<QDialog> dialog;
    QString caption;
    QSize client;
  };
  // The sizes are those of the client area. Minimum and maximum are both checked against them,
  // since that is what keeps the user from resizing the window.
  Case cases[] = {
      {std::make_unique<TAddForm>(), "Add Files", {497, 432}},
      {std::make_unique<TExtract>(), "Select Folder:", {417, 288}},
      {std::make_unique<TMsgform>(), "Progress Information", {393, 102}},
      {std::make_unique<TAboutBox>(), "About Tarvil...", {264, 211}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    c.dialog->show();
    EXPECT_EQ(c.dialog->windowTitle(), c.caption);
    EXPECT_EQ(c.dialog->size(), c.client);
    EXPECT_EQ(c.dialog->minimumSize(), c.client);
    EXPECT_EQ(c.dialog->maximumSize(), c.client);
    Qt::WindowFlags flags = c.dialog->windowFlags();
    // With this flag Qt leaves out the default title bar buttons, so the hints missing below
    // really mean that there is no button.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint));
  }
}

// Presses Tab from the first control and records where the focus goes.
std::vector<QWidget*> TabWalk(QDialog* dialog, QWidget* first, size_t steps) {
  dialog->show();
  // Key presses go to the focus widget, so the window is activated before the focus is placed and
  // the walk begins.
  dialog->activateWindow();
  first->setFocus(Qt::TabFocusReason);
  // The starting control counts as the first step, so a walk of n steps presses Tab n - 1 times.
  std::vector<QWidget*> seen{Focused(dialog)};
  for (size_t i = 1; i < steps; ++i) {
    Press(dialog, Qt::Key_Tab);
    seen.push_back(Focused(dialog));
  }
  return seen;
}

TEST(DialogFrames, TabOrderAsListedSkippingTheCollectedList) {
  TAddForm add;
  // The first control is repeated at the end: 14 entries take 13 Tabs, and the last one proves
  // that the order closes into a circle. SelectedList is absent because Tab must pass it by.
  std::vector<QWidget*> expected = {
      add.OKBut,        add.CancelBut,         add.DirNameCB,      add.RecurseCB, add.SelectAllBut,
      add.AddFileBut,   add.AddDirBut,         add.SortBut,        add.RemoveBut, add.ClearListBtn,
      add.FileListBox1, add.DirectoryListBox1, add.DriveComboBox1, add.OKBut};
  EXPECT_EQ(TabWalk(&add, add.OKBut, expected.size()), expected);

  TExtract ext;
  // The radio group is a single Tab stop, so only its checked button appears here.
  expected = {ext.OKBtn,     ext.CancelBtn,           ext.ComboBox1,         ext.CheckBox1,
              ext.CheckBox2, ext.RadioGroup3Items[0], ext.DirectoryListBox1, ext.DriveComboBox1,
              ext.OKBtn};
  EXPECT_EQ(TabWalk(&ext, ext.OKBtn, expected.size()), expected);

  TMsgform msg;
  // Cancel is the only control that takes the focus, so Tab comes back to it.
  EXPECT_EQ(TabWalk(&msg, msg.CancelBut, 2), (std::vector<QWidget*>{msg.CancelBut, msg.CancelBut}));
}

TEST(DialogFrames, EnterPressesOkFromAnyControlButAnotherButton) {
  TAddForm add;
  add.show();
  // A check box does not use Enter itself, so the key goes on to the default button.
  add.DirNameCB->setFocus();
  Press(&add, Qt::Key_Return);
  EXPECT_EQ(add.result(), QDialog::Accepted);
  EXPECT_FALSE(add.isVisible());
}

}  // namespace
}  // namespace tarvil::test

namespace tarvil::test {
namespace {

TEST(DialogFrames, ArrowKeysMoveWithinTheRadioGroupAndTabFollowsTheChoice) {
  TExtract ext;
  ext.show();
  ext.RadioGroup3Items[0]->setFocus();
  // Down moves the focus and the choice together, from item 0 to item 1.
  Press(&ext, Qt::Key_Down);
  EXPECT_EQ(ext.RadioGroup3Index(), 1);
  EXPECT_EQ(Focused(&ext), ext.RadioGroup3Items[1]);
  // CheckBox2 comes just before the group in the Tab order. Tab must now enter at the checked item
  // 1, not at the group's first button.
  ext.CheckBox2->setFocus();
  Press(&ext, Qt::Key_Tab);
  EXPECT_EQ(Focused(&ext), ext.RadioGroup3Items[1]);
}

}  // namespace
}  // namespace tarvil::test
