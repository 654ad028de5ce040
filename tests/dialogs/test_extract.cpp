/*
 * Shows a TExtract through Show(), whose lambda acts as the user, and then checks the globals that
 * carry the dialog's answer, such as ExtractDir, ExtractAll and DialogCancelled. OK resolves the
 * text box against the folder list, makes the folder if needed and then fills the globals; a
 * refused folder leaves them as they were. The globals outlive the form, so the tests set those
 * whose old value matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/DialogResults.h"
#include "dialogs/extrunit.h"
#include "rtl/FileSystem.h"
#include "tests/dialogs/DialogTestUtil.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/engine/TempDir.h"
#include "toolkit/FolderListBox.h"

namespace tarvil::test {
namespace {

class ExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir / "shown/keep.txt", "x");
    WriteFile(dir / "other/keep.txt", "x");
    WriteFile(dir / "afile", "x");
    // A marker value: afterwards it tells an ExtractDir that was left alone from one that was
    // emptied or set.
    ExtractDir = "previous";
    DialogCancelled = false;
    ASSERT_TRUE(form.DirectoryListBox1->SetDirectory(Path("shown")));
  }

  QString Path(const std::string& name) const { return QString::fromStdString(dir / name); }

  // Shows the dialog as the Extract command does; `inside` runs while it is on screen.
  int Show(std::function<void()> inside) {
    // The callback is captured by value because onModal keeps it after this call has returned.
    desktop.onModal = [inside](QDialog*) { inside(); };
    return desktop.ShowModal(&form);
  }

  TempDir dir;
  ScriptedDesktop desktop;
  TExtract form;
};

TEST_F(ExtractTest, OkUntouchedTakesTheListedFolderAndTheDefaults) {
  EXPECT_EQ(Show([this] {
              EXPECT_TRUE(DialogCancelled);  // set on activation
              EXPECT_EQ(form.ComboBox1->text(), Path("shown"));
              form.OKBtn->click();
            }),
            QDialog::Accepted);
  EXPECT_FALSE(DialogCancelled);
  EXPECT_EQ(ExtractDir, Path("shown"));
  EXPECT_TRUE(ExtractAll);
  EXPECT_TRUE(ExpandDirs);
  EXPECT_FALSE(OverwriteFiles);
  EXPECT_FALSE(ConvertLongNames);
  EXPECT_FALSE(form.CheckBox3->isEnabled());
  EXPECT_TRUE(desktop.errors.empty());
}

TEST_F(ExtractTest, TypedFolderIsCreatedOrUsedAndBecomesTheDestination) {
  struct Case {
    const char* typed;     // as the user types it
    const char* expected;  // below the test folder
  };
  // The @ stands for the path of the test folder, which is known only at run time.
  const Case cases[] = {
      {"@/shown/new", "shown/new"},  // a new folder under an existing one
      {"fresh", "shown/fresh"},      // a relative name: against the list's folder
      {"../other", "other"},         // an existing other folder: used, not ignored
      {"@/other/", "other"},         // the same with a trailing slash
      {"@/shown/./made/", "shown/made"},
  };
  for (const Case& c : cases) {
    // The case before has moved the list to its own destination, and the relative names are
    // resolved against the list's folder.
    ASSERT_TRUE(form.DirectoryListBox1->SetDirectory(Path("shown")));
    QString typed = QString(c.typed).replace("@", QString::fromStdString(dir.path()));
    Show([&] {
      form.ComboBox1->setText(typed);
      form.OKBtn->click();
    });
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(desktop.errors.empty());
    EXPECT_TRUE(rtl::DirectoryExists(dir / c.expected));
    EXPECT_EQ(form.DirectoryListBox1->Directory(), Path(c.expected));
    EXPECT_EQ(form.ComboBox1->text(), Path(c.expected));
    EXPECT_EQ(ExtractDir, Path(c.expected));
    EXPECT_FALSE(DialogCancelled);
  }
}

TEST_F(ExtractTest, FolderThatCannotBeMadeIsReportedAndTheDialogStaysOpen) {
  struct Case {
    const char* typed;
    const char* error;
  };
  // Only the last level of a path is ever made. For @/shown/a/b the parent shown/a is missing, so
  // the whole name is refused.
  std::vector<Case> cases = {
      {"@/shown/a/b", "Invalid filename"},  // two levels: the parent is missing
      {"", "Invalid filename"},
      {"@/afile", "File access denied"},  // a file of that name
      {"@/afile/sub", "Invalid filename"},
  };
  // Permission bits do not stop root from writing, so the read-only case can fail as expected only
  // for an ordinary user.
  const bool root = ::geteuid() == 0;
  if (!root) {
    // Mode 0555 takes away write permission, so no new folder can be made inside other.
    ASSERT_EQ(::chmod((dir / "other").c_str(), 0555), 0);
    cases.push_back({"@/other/new", "File access denied"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    desktop.errors.clear();
    ExtractDir = "previous";
    QString typed = QString(c.typed).replace("@", QString::fromStdString(dir.path()));
    Show([&] {
      // Ticked so that OverwriteFiles staying false shows that a refused OK copies no options.
      form.CheckBox2->setChecked(true);
      form.ComboBox1->setText(typed);
      form.OKBtn->click();
      EXPECT_TRUE(form.isVisible());
      EXPECT_EQ(form.result(), QDialog::Rejected);
    });
    EXPECT_EQ(desktop.errors, std::vector<QString>{c.error});
    EXPECT_TRUE(DialogCancelled);
    EXPECT_EQ(ExtractDir, "previous");
    EXPECT_FALSE(OverwriteFiles);
    EXPECT_EQ(form.DirectoryListBox1->Directory(), Path("shown"));
  }
  // The missing parent must not have been created on the way to the refusal.
  EXPECT_FALSE(rtl::DirectoryExists(dir / "shown/a"));
}

TEST_F(ExtractTest, CancelEmptiesExtractDirAndKeepsTheRest) {
  // The box on the form is ticked by default, so ExpandDirs would turn true if Cancel copied the
  // options.
  ExpandDirs = false;
  EXPECT_EQ(Show([this] { form.CancelBtn->click(); }), QDialog::Rejected);
  EXPECT_TRUE(ExtractDir.isEmpty());
  EXPECT_TRUE(DialogCancelled);
  EXPECT_FALSE(ExpandDirs);
}

TEST_F(ExtractTest, WindowCloseKeepsExtractDirAndLeavesDialogCancelledSet) {
  // Unlike the Cancel button, closing the window leaves the old ExtractDir in place, so only
  // DialogCancelled tells a caller that there is no new answer.
  Show([this] { form.close(); });
  EXPECT_EQ(ExtractDir, "previous");
  EXPECT_TRUE(DialogCancelled);
}

TEST_F(ExtractTest, RadioGroupIsResetAtEachShowingButCheckBoxesAreKept) {
  // The first showing moves all three choices away from their defaults; the second shows which of
  // them survive on the same form.
  Show([this] {
    form.RadioGroup3Items[1]->click();
    form.CheckBox1->setChecked(false);
    form.CheckBox2->setChecked(true);
    form.OKBtn->click();
  });
  EXPECT_FALSE(ExtractAll);
  EXPECT_FALSE(ExpandDirs);
  EXPECT_TRUE(OverwriteFiles);

  Show([this] {
    EXPECT_EQ(form.RadioGroup3Index(), 0);
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_TRUE(form.CheckBox2->isChecked());
    form.OKBtn->click();
  });
  EXPECT_TRUE(ExtractAll);
}

TEST_F(ExtractTest, ShowingPutsTheListedFolderBackIntoTheTextBox) {
  Show([this] {
    form.ComboBox1->setText("left over");
    form.CancelBtn->click();
  });
  Show([this] {
    EXPECT_EQ(form.ComboBox1->text(), Path("shown"));
    // The text box follows the list while the dialog is open: going up from shown puts the test
    // folder's path into it.
    form.DirectoryListBox1->SetDirectory("..");
    EXPECT_EQ(form.ComboBox1->text(), QString::fromStdString(dir.path()));
    form.CancelBtn->click();
  });
}

TEST_F(ExtractTest, EnterInTheTextBoxIsOkAndEscapeIsCancel) {
  Show([this] {
    form.ComboBox1->setFocus();
    // A relative name, so Enter has to create byenter under shown, just as a click on OK would.
    form.ComboBox1->setText("byenter");
    Press(&form, Qt::Key_Return);
  });
  EXPECT_EQ(ExtractDir, Path("shown/byenter"));
  EXPECT_FALSE(DialogCancelled);

  Show([this] { Press(&form, Qt::Key_Escape); });
  EXPECT_TRUE(ExtractDir.isEmpty());
  EXPECT_TRUE(DialogCancelled);
}

}  // namespace
}  // namespace tarvil::test
