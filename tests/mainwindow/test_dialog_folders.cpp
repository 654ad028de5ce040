// Where the Open and New dialogs start: the folder of the archive last opened or created, or
// the home folder, and never the temporary folder that Open/View leaves current.
#include <unistd.h>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "dialogs/extrunit.h"
#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"
#include "toolkit/FolderListBox.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

class DialogFoldersTest : public MainformTest {
 protected:
  void SetUp() override {
    MainformTest::SetUp();
    oldHome_ = qgetenv("HOME");
    home = dir / "home";
    ::mkdir(home.c_str(), 0755);
    qputenv("HOME", home.c_str());
  }
  void TearDown() override {
    qputenv("HOME", oldHome_);
    MainformTest::TearDown();
  }
  // The folder the next Open (or New) dialog is given; the dialog is cancelled.
  QString NextStart(QToolButton* button) {
    desk.fileDialogAnswers.push_back(std::nullopt);
    button->click();
    return desk.fileDialogSettings.back().initialFolder;
  }
  std::string home;

 private:
  QByteArray oldHome_;
};

TEST_F(DialogFoldersTest, StartWhereAnArchiveWasLastOpenedOrCreatedNeverInTheTemporaryFolder) {
  ::mkdir((dir / "arch").c_str(), 0755);
  ::mkdir((dir / "made").c_str(), 0755);
  Show();
  EXPECT_EQ(NextStart(form->OpenBtn), Q(home));
  EXPECT_EQ(NextStart(form->NewBtn), Q(home));

  // Opened through the dialog, then an entry viewed: the current folder is now TempDir.
  const QString archive = Zip("arch/a.zip", {{"a.txt", "a"}, {"b.txt", "b"}});
  desk.fileDialogAnswers.push_back(archive);
  form->OpenBtn->click();
  ASSERT_EQ(form->ZipFName->text(), archive);
  form->StringGrid1->SetSelection(1, 1);
  form->OpenViewBtn->click();
  ASSERT_TRUE(rtl::FileExists(tarvil::TempDir + "a.txt"));
  ASSERT_EQ(QDir::currentPath() + "/", Q(tarvil::TempDir));
  EXPECT_EQ(NextStart(form->NewBtn), Q(dir / "arch"));

  // An archive opened from inside the temporary folder does not move the start there.
  const QString inTemp =
      Zip(tarvil::TempDir.substr(dir.path().size() + 1) + "inner.zip", {{"c.txt", "c"}});
  form->WMDropFiles({inTemp});
  ASSERT_EQ(form->ZipFName->text(), inTemp);
  EXPECT_EQ(NextStart(form->OpenBtn), Q(dir / "arch"));

  // A new archive named elsewhere: both dialogs start beside it.
  desk.fileDialogAnswers.push_back(Q(dir / "made/new"));
  form->NewBtn->click();
  ASSERT_EQ(form->ZipFName->text(), Q(dir / "made/new.zip"));
  EXPECT_EQ(NextStart(form->OpenBtn), Q(dir / "made"));

  // A folder that has gone since: the home folder again.
  ::rmdir((dir / "made").c_str());
  EXPECT_EQ(NextStart(form->NewBtn), Q(home));
}

// Select Folder (Extract) starts in the archive's own folder, then where the user chose last,
// never in the process's current folder.
TEST_F(DialogFoldersTest, SelectFolderStartsBesideTheArchiveThenWhereChosenLast) {
  const std::string place = dir / "archives";
  ::mkdir(place.c_str(), 0755);
  const std::string path = place + "/a.zip";
  WriteFile(path, BuildZip({{"a.txt", "a"}}));
  Show({Q(path)});
  QStringList starts;
  const std::string chosen = dir / "chosen";
  ::mkdir(chosen.c_str(), 0755);
  desk.onModal = [&](QDialog* d) {
    auto* ex = qobject_cast<TExtract*>(d);
    ASSERT_NE(ex, nullptr);
    starts << ex->DirectoryListBox1->Directory();
    ex->ComboBox1->setText(Q(chosen));
    ex->OKBtn->click();
  };
  form->ExtractBtn->click();
  form->ExtractBtn->click();
  EXPECT_EQ(starts, (QStringList{Q(place), Q(chosen)}));
}

}  // namespace
}  // namespace tarvil::test
