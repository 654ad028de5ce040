// File > Recent: the archives opened last, their order and limit, one that has gone, and
// what the configuration folder holds afterwards.
#include <dirent.h>
#include <sys/stat.h>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSettings>

#include "dialogs/msgunit.h"
#include "mainwindow/Forms.h"
#include "mainwindow/UserSettings.h"
#include "tests/mainwindow/Fixture.h"

namespace tarvil::test {
namespace {

class RecentTest : public MainformTest {
 protected:
  QStringList MenuTexts() {
    QStringList texts;
    for (QAction* a : form->Recent1->actions()) texts << a->text();
    return texts;
  }
  QAction* Item(int i) { return form->Recent1->actions().at(i); }
};

TEST_F(RecentTest, MostRecentFirstEightAtMostAndKeptForTheNextRun) {
  Show();
  EXPECT_FALSE(form->Recent1->menuAction()->isEnabled());
  // Below Open in the File menu.
  const QList<QAction*> file = form->File1->actions();
  ASSERT_GE(file.size(), 3);
  EXPECT_EQ(file[1], form->OpenZIP1);
  EXPECT_EQ(file[2], form->Recent1->menuAction());
  EXPECT_EQ(form->Recent1->title(), "&Recent");

  QStringList paths;
  for (int i = 0; i < 10; ++i) {
    paths << Zip("a" + std::to_string(i) + ".zip", {{"x.txt", "x"}});
    form->OpenArchive(paths.last());
  }
  form->OpenArchive(paths[4]);  // again: moves to the top, not listed twice
  const QStringList expected = {paths[4], paths[9], paths[8], paths[7],
                                paths[6], paths[5], paths[3], paths[2]};
  EXPECT_EQ(form->RecentArchives(), expected);
  ASSERT_EQ(MenuTexts().size(), 8);
  EXPECT_EQ(MenuTexts()[0], "&1 " + paths[4]);
  EXPECT_EQ(MenuTexts()[7], "&8 " + paths[2]);
  EXPECT_TRUE(form->Recent1->menuAction()->isEnabled());

  // The next run's window lists them too, and opens one from the list.
  DestroyForms();
  CreateForms();
  form = Mainform;
  form->ExeFolder = dir / "exe/";
  Show();
  EXPECT_EQ(form->RecentArchives(), expected);
  // The Open and New dialogs start where the last run opened its archive.
  const std::string elsewhere = dir / "elsewhere";
  ::mkdir(elsewhere.c_str(), 0755);
  settings::SetArchiveFolder(Q(elsewhere));
  desk.fileDialogAnswers.push_back(std::nullopt);
  form->ZipOpenButClick();
  ASSERT_EQ(desk.fileDialogSettings.size(), 1u);
  EXPECT_EQ(desk.fileDialogSettings[0].initialFolder, Q(elsewhere));
  Item(3)->trigger();
  EXPECT_EQ(form->ZipFName->text(), paths[7]);
  EXPECT_EQ(form->FilesLabel->text(), "1");
  EXPECT_EQ(form->RecentArchives().first(), paths[7]);
  EXPECT_TRUE(desk.notices.empty());
}

TEST_F(RecentTest, AMissingArchiveLeavesTheListWithANotice) {
  Show();
  const QString gone = Zip("gone.zip", {{"g.txt", "g"}});
  const QString kept = Zip("kept.zip", {{"k1.txt", "1"}, {"k2.txt", "2"}});
  form->OpenArchive(gone);
  form->OpenArchive(kept);
  ASSERT_EQ(::unlink(PathBytes(gone).c_str()), 0);

  Item(1)->trigger();
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - file not found (" + gone + ")."});
  EXPECT_EQ(form->RecentArchives(), QStringList{kept});
  EXPECT_EQ(MenuTexts(), QStringList{"&1 " + kept});
  // The open archive stays open.
  EXPECT_EQ(form->ZipFName->text(), kept);
  EXPECT_EQ(form->FilesLabel->text(), "2");
  EXPECT_EQ(ArchiveGroup(), "1");
}

TEST_F(RecentTest, OnlyArchivesThatExistAreListedAndNothingElseIsStored) {
  // A name on the command line that is not yet a file; a new archive once it is written.
  const QString named = Q(dir / "later.zip");
  Show({named});
  EXPECT_TRUE(form->RecentArchives().isEmpty());
  WriteFile(dir / "file.txt", "f");
  AnswerAddFiles({Q(dir / "file.txt")}, false);
  form->AddButClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"1 files have been added"});
  EXPECT_EQ(form->RecentArchives(), QStringList{named});

  // The configuration folder holds the one file, and it holds the list alone.
  std::vector<std::string> files;
  DIR* d = ::opendir((dir / "config/tarvil").c_str());
  ASSERT_NE(d, nullptr);
  while (dirent* e = ::readdir(d))
    if (e->d_name[0] != '.') files.push_back(e->d_name);
  ::closedir(d);
  EXPECT_EQ(files, std::vector<std::string>{"tarvil.conf"});
  EXPECT_EQ(settings::SettingsFile(), Q(dir / "config/tarvil/tarvil.conf"));
  QSettings stored(settings::SettingsFile(), QSettings::IniFormat);
  EXPECT_EQ(stored.allKeys(), (QStringList{"Dialogs/ArchiveFolder", "Recent/Archives"}));
  EXPECT_EQ(stored.value("Dialogs/ArchiveFolder").toString(), Q(dir.path()));
}

}  // namespace
}  // namespace tarvil::test
