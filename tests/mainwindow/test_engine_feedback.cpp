// What the window tells while and after the engine works: files kept as asked are counted
// in the closing notice rather than a box each; the busy cursor while a call runs; a close
// of the Add Files dialog that adds nothing.
#include <sys/stat.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "dialogs/Addunit.h"
#include "dialogs/DialogResults.h"
#include "dialogs/extrunit.h"
#include "dialogs/msgunit.h"
#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"
#include "toolkit/FileListBox.h"
#include "toolkit/FolderListBox.h"

namespace tarvil::test {
namespace {

class EngineFeedbackTest : public MainformTest {
 protected:
  void AnswerExtract(const std::string& folder, bool overwrite) {
    desk.onModal = [this, folder, overwrite](QDialog* d) {
      auto* ex = qobject_cast<TExtract*>(d);
      ASSERT_NE(ex, nullptr);
      ex->ComboBox1->setText(Q(folder));
      ex->SetRadioGroup3Index(0);
      ex->CheckBox1->setChecked(true);
      ex->CheckBox2->setChecked(overwrite);
      ex->OKBtn->click();
    };
  }
  QString Archive() {
    return Zip("four.zip",
               {{"a.txt", "a"}, {"b.txt", "bb"}, {"docs/readme.txt", "read me"}, {"d", "file"}});
  }
};

TEST_F(EngineFeedbackTest, FilesKeptWithoutOverwriteAreCountedNotBoxedOneByOne) {
  Show({Archive()});
  const std::string out = dir / "out";
  ::mkdir(out.c_str(), 0755);
  AnswerExtract(out, false);
  form->ExtractBtn->click();
  ASSERT_EQ(desk.notices, std::vector<QString>{"4 files have been extracted"});

  // Everything there already: no box per file, one notice that says so.
  desk.notices.clear();
  WriteFile(out + "/a.txt", "mine");
  form->ExtractBtn->click();
  EXPECT_EQ(desk.notices,
            std::vector<QString>{"0 files have been extracted\n4 files were skipped: they exist "
                                 "already and \"Overwrite Existing Files\" is off"});
  EXPECT_EQ(ReadFile(out + "/a.txt"), "mine");
  EXPECT_TRUE(Msgform->Memo1->toPlainText().contains(
      "Skipped docs/readme.txt: a file of that name exists"));

  // A real error keeps its box, and is no skip the user asked for.
  desk.notices.clear();
  ::unlink((out + "/d").c_str());
  ::mkdir((out + "/d").c_str(), 0755);
  form->ExtractBtn->click();
  EXPECT_EQ(desk.notices, (std::vector<QString>{
                              "Error Message from Zip Engine: Skipped d: a folder of that name is "
                              "in the way",
                              "0 files have been extracted\n3 files were skipped: they exist "
                              "already and \"Overwrite Existing Files\" is off"}));

  // Overwrite on: nothing is skipped, and the notice is the plain count.
  desk.notices.clear();
  ::rmdir((out + "/d").c_str());
  AnswerExtract(out, true);
  form->ExtractBtn->click();
  EXPECT_EQ(desk.notices, std::vector<QString>{"4 files have been extracted"});
  EXPECT_EQ(ReadFile(out + "/a.txt"), "a");
}

TEST_F(EngineFeedbackTest, TheMainWindowShowsTheBusyCursorWhileTheEngineWorks) {
  Show({Archive()});
  const std::string out = dir / "out";
  ::mkdir(out.c_str(), 0755);
  std::vector<Qt::CursorShape> during;
  desk.onProcessEvents = [&] { during.push_back(form->cursor().shape()); };
  AnswerExtract(out, false);
  ASSERT_NE(form->cursor().shape(), Qt::WaitCursor);
  form->ExtractBtn->click();
  ASSERT_FALSE(during.empty());
  for (Qt::CursorShape shape : during) EXPECT_EQ(shape, Qt::WaitCursor);
  EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
  // The progress dialog keeps the ordinary cursor: its Cancel is there to be clicked.
  EXPECT_EQ(Msgform->cursor().shape(), Qt::ArrowCursor);
}

// Add, Select All, "Add File(s) to List", Cancel; Add again and the window system's close:
// nothing is added, no progress, no notice, and the list waits for the next showing.
TEST_F(EngineFeedbackTest, ClosingTheAddFilesDialogAddsNothing) {
  for (const char* name : {"src/one.txt", "src/two.txt", "src/three.txt"})
    WriteFile(dir / name, "x");
  const QString archive = Q(dir / "new.zip");
  Show();
  desk.fileDialogAnswers.push_back(archive);
  form->NewBtn->click();
  ASSERT_EQ(form->ZipFName->text(), archive);

  ASSERT_TRUE(AddForm->DirectoryListBox1->SetDirectory(Q(dir / "src")));
  desk.onModal = [](QDialog*) {
    AddForm->SelectAllBut->click();
    AddForm->AddFileBut->click();
    AddForm->CancelBut->click();
  };
  form->AddToBtn->click();
  ASSERT_EQ(AddForm->SelectedList->count(), 3);
  desk.onModal = [](QDialog* d) { d->close(); };
  form->AddToBtn->click();
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_FALSE(rtl::FileExists(archive.toStdString()));
  EXPECT_EQ(AddForm->SelectedList->count(), 3);
  EXPECT_EQ(form->ZipFName->text(), archive);
}

}  // namespace
}  // namespace tarvil::test
