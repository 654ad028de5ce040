// Archives of other formats in the window, through the scripted desktop: opened by content
// whatever their name, listed and extracted, read-only (the commands that would change them
// disabled, the status strip saying why), and saved as a ZIP.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include "mainwindow/SaveAsZip.h"
#include "tests/mainwindow/Fixture.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/ZipWalk.h"

namespace tarvil::test {
namespace {

class ForeignWindowTest : public MainformTest {
 protected:
  // A tar.gz of two files, under a name that does not say what it is.
  QString Tarball() {
    WriteFile(dir / "src/a.txt", "alpha");
    WriteFile(dir / "src/sub/b.txt", "beta");
    EXPECT_EQ(Sh("tar -czf " + ShellQuote(dir / "bundle.data") + " -C " + ShellQuote(dir / "src") +
                 " a.txt sub"),
              0);
    return Q(dir / "bundle.data");
  }
  QAction* Action(const char* name) { return form->findChild<QAction*>(name); }
  QLabel* Mark() { return form->findChild<QLabel*>("ReadOnlyMark"); }
};

TEST_F(ForeignWindowTest, ATarballOpensReadOnlyWithTheReasonInTheStatusStrip) {
  Show({Tarball()});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.txt", "sub/", "sub/b.txt"}));
  EXPECT_TRUE(Mark()->isVisibleTo(form));
  EXPECT_EQ(Mark()->text(), "read-only: a tar.gz archive");
  EXPECT_FALSE(form->AddToBtn->isEnabled());
  EXPECT_FALSE(form->DelFromBtn->isEnabled());
  EXPECT_FALSE(form->AddtoZIP1->isEnabled());
  EXPECT_FALSE(form->DeletefromZIP1->isEnabled());
  for (const char* edit : {"Rename1", "NewFolder1", "Comment1"})
    EXPECT_FALSE(Action(edit)->isEnabled()) << edit;
  EXPECT_TRUE(form->ExtractBtn->isEnabled());
  EXPECT_TRUE(Action("SaveAsZip1")->isEnabled());

  AnswerExtract(Q(dir / "out"), 0, true);
  form->ExtractBtn->click();
  EXPECT_EQ(ReadFile(dir / "out/sub/b.txt"), "beta");

  // A ZIP opened after it is writable again.
  form->OpenArchive(Zip("z.zip", {{.name = "z", .data = "1"}}));
  EXPECT_FALSE(Mark()->isVisibleTo(form));
  EXPECT_TRUE(form->AddToBtn->isEnabled());
  EXPECT_TRUE(Action("Rename1")->isEnabled());
}

TEST_F(ForeignWindowTest, SaveAsZipWritesTheEntriesAndShowsTheNewArchive) {
  Show({Tarball()});
  desk.fileDialogAnswers.push_back(Q(dir / "bundle"));
  desk.onModal = [](QDialog* d) {
    auto* dialog = qobject_cast<SaveAsZipDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    dialog->Level->setValue(9);
    dialog->Password->setText("pw");
    dialog->Confirmation->setText("pw");
    dialog->accept();
  };
  Action("SaveAsZip1")->trigger();
  EXPECT_TRUE(desk.notices.empty()) << desk.notices.front().toStdString();
  EXPECT_EQ(form->ZipFName->text(), Q(dir / "bundle.zip"));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.txt", "sub/", "sub/b.txt"}));
  EXPECT_FALSE(Mark()->isVisibleTo(form));
  EXPECT_EQ(Sh("7zz t -ppw " + ShellQuote(dir / "bundle.zip")), 0);
  EXPECT_NE(Sh("7zz t -pno " + ShellQuote(dir / "bundle.zip")), 0);
}

}  // namespace
}  // namespace tarvil::test
