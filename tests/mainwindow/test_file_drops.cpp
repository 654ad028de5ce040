// Files and folders dropped from a file manager go into the open archive after one question
// that names it and the count, or into a new archive when none is open.
#include <QLabel>
#include <filesystem>

#include "tests/mainwindow/Fixture.h"

namespace tarvil::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const QString& zip) {
  TArchiver a;
  a.SetZipFilename(zip.toStdString());
  std::vector<std::string> names;
  for (const ZipDirEntry& e : a.DirEntries()) names.push_back(e.FileName);
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(MainformTest, DroppedFilesAreAddedToTheOpenArchiveAfterOneQuestion) {
  const QString zip = Zip("photos.zip", {{"old.jpg", "o"}});
  fs::create_directories(dir / "trip/day1");
  WriteFile(dir / "trip/day1/a.jpg", "a");
  WriteFile(dir / "b.jpg", "b");
  Show({zip});

  DropFiles({Q(dir / "trip"), Q(dir / "b.jpg")});  // answered No
  ASSERT_EQ(desk.questions, std::vector<QString>{"Add 2 items to photos.zip?"});
  EXPECT_EQ(Names(zip), std::vector<std::string>{"old.jpg"});

  desk.answers = {Desktop::Answer::Yes};
  DropFiles({Q(dir / "trip"), Q(dir / "b.jpg")});
  EXPECT_EQ(Names(zip), (std::vector<std::string>{"b.jpg", "old.jpg", "trip/", "trip/day1/",
                                                  "trip/day1/a.jpg"}));
  EXPECT_EQ(form->FilesLabel->text(), "5");  // the listing is read again

  // A single archive dropped still opens, without a question.
  const QString other = Zip("other.zip", {{"x.txt", "x"}});
  desk.questions.clear();
  DropFiles({other});
  EXPECT_TRUE(desk.questions.empty());
  EXPECT_EQ(form->ZipFName->text(), other);
}

TEST_F(MainformTest, DroppedFilesWithNoArchiveOpenMakeANewOne) {
  WriteFile(dir / "notes.txt", "n");
  Show();
  desk.answers = {Desktop::Answer::Yes};
  desk.fileDialogAnswers = {Q(dir / "notes")};
  DropFiles({Q(dir / "notes.txt")});
  ASSERT_EQ(desk.fileDialogSettings.size(), 1u);
  EXPECT_EQ(desk.fileDialogSettings[0].initialName, Q(dir / "notes.txt.zip"));
  EXPECT_EQ(form->ZipFName->text(), Q(dir / "notes.zip"));
  EXPECT_EQ(Names(Q(dir / "notes.zip")), std::vector<std::string>{"notes.txt"});
}

}  // namespace
}  // namespace tarvil::test
