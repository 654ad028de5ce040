// tarvil --extract-here, --extract-to and --compress: no window, the progress dialog, a
// question only where something would be overwritten, one closing notice only when something
// went wrong or was left out, and the exit status.
#include <filesystem>

#include "mainwindow/FileManagerActions.h"
#include "tests/mainwindow/Fixture.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil::test {
namespace {

namespace fs = std::filesystem;

using Mode = FileManagerActions::Mode;

// Runs the file manager commands on real archives in the test's folder, without showing the main
// window first. Each test queues the desktop's answers, calls Run() and then checks three things:
// the files on disk, the questions and notices recorded, and the exit status. The desktop is
// shared by all runs of a test, so its records add up unless the test clears them, while Run()
// takes a new FileManagerActions each time.
class FileManagerActionsTest : public MainformTest {
 protected:
  int Run(Mode mode, const QStringList& files) {
    FileManagerActions actions;
    return actions.Run(mode, files);
  }
  bool Has(const std::string& relative) const { return fs::exists(dir / relative); }
};

TEST_F(FileManagerActionsTest, ExtractHereFollowsTheArchivesShape) {
  struct Case {
    const char* label;
    std::vector<ZipEntry> entries;
    std::vector<std::string> expected;  // below the test folder
  };
  // The first three shapes extract right beside the archive, since they leave one item at the top.
  // The last has two, so they go into a folder named after the archive.
  const Case cases[] = {
      {"one top folder",
       {{"proj/", ""}, {"proj/a.txt", "a"}, {"proj/src/b.c", "b"}},
       {"proj/a.txt", "proj/src/b.c"}},
      {"one top folder without its own entry",
       {{"proj/a.txt", "a"}, {"proj/b.txt", "b"}},
       {"proj/a.txt", "proj/b.txt"}},
      {"a single file", {{"notes.txt", "n"}}, {"notes.txt"}},
      {"several items", {{"a.txt", "a"}, {"b/c.txt", "c"}}, {"many/a.txt", "many/b/c.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // rfind() with position 0 tests for a prefix. Only the last case expects many/, and so it
    // needs an archive called many.zip.
    const std::string name =
        c.expected.size() > 1 && c.expected[0].rfind("many/", 0) == 0 ? "many.zip" : "archive.zip";
    const QString zip = Zip(name, c.entries);
    EXPECT_EQ(Run(Mode::ExtractHere, {zip}), 0);
    for (const std::string& f : c.expected) EXPECT_TRUE(Has(f)) << f;
    EXPECT_TRUE(desk.notices.empty());
    EXPECT_TRUE(desk.questions.empty());
    // Removes the top-level item: proj/a.txt gives proj, and notes.txt, where find() returns npos,
    // gives the whole name. The second case extracts to proj/ again and would meet a question if
    // it were still there.
    for (const std::string& f : c.expected) fs::remove_all(dir / f.substr(0, f.find('/')));
    fs::remove(zip.toStdString());
  }
}

TEST_F(FileManagerActionsTest, AnExistingFolderIsAskedAboutFirst) {
  // Two files at the top, so the target is the folder photos, which the test has made already.
  const QString zip = Zip("photos.zip", {{"a.jpg", "1"}, {"b.jpg", "2"}});
  fs::create_directory(dir / "photos");
  WriteFile(dir / "photos/a.jpg", "mine");

  desk.answers = {Desktop::Answer::No};  // into a new folder beside it
  EXPECT_EQ(Run(Mode::ExtractHere, {zip}), 0);
  ASSERT_EQ(desk.questions.size(), 1u);
  EXPECT_TRUE(desk.questions[0].contains("photos (2)"));
  EXPECT_TRUE(Has("photos (2)/a.jpg") && Has("photos (2)/b.jpg"));
  EXPECT_EQ(ReadFile(dir / "photos/a.jpg"), "mine");

  desk.answers = {Desktop::Answer::Yes};  // into it: what is there is kept, and told
  // Status 0 although a.jpg was left out: a skipped file is told in the notice but is no failure.
  EXPECT_EQ(Run(Mode::ExtractHere, {zip}), 0);
  EXPECT_EQ(ReadFile(dir / "photos/a.jpg"), "mine");
  EXPECT_TRUE(Has("photos/b.jpg"));
  ASSERT_EQ(desk.notices.size(), 1u);
  EXPECT_TRUE(desk.notices[0].contains("1 files were skipped")) << desk.notices[0].toStdString();

  desk.answers = {Desktop::Answer::Cancel};  // not at all
  desk.notices.clear();
  // Removed so that the check below speaks of this run and not of the first.
  fs::remove_all(dir / "photos (2)");
  EXPECT_EQ(Run(Mode::ExtractHere, {zip}), 0);
  EXPECT_FALSE(Has("photos (2)"));
  EXPECT_TRUE(desk.notices.empty());
}

TEST_F(FileManagerActionsTest, FailuresAreOneNoticeAndStatusOne) {
  const QString good = Zip("good.zip", {{"g.txt", "g"}});
  const std::string bad = dir / "bad.zip";
  WriteFile(bad, "not an archive at all");
  // The good archive stands between the two failing ones, so this also shows that a failure does
  // not stop the rest. Both failures end up in the same notice.
  EXPECT_EQ(Run(Mode::ExtractHere, {Q(bad), good, Q(dir / "missing.zip")}), 1);
  EXPECT_TRUE(Has("g.txt"));
  ASSERT_EQ(desk.notices.size(), 1u);
  EXPECT_TRUE(desk.notices[0].contains("bad.zip")) << desk.notices[0].toStdString();
  EXPECT_TRUE(desk.notices[0].contains("missing.zip")) << desk.notices[0].toStdString();
}

TEST_F(FileManagerActionsTest, ExtractToAsksForTheFolder) {
  const QString zip = Zip("a.zip", {{"x/y.txt", "y"}, {"z.txt", "z"}});
  fs::create_directory(dir / "dest");
  desk.fileDialogAnswers = {Q(dir / "dest")};
  EXPECT_EQ(Run(Mode::ExtractTo, {zip}), 0);
  ASSERT_EQ(desk.fileDialogSettings.size(), 1u);
  EXPECT_TRUE(desk.fileDialogSettings[0].chooseFolder);
  EXPECT_EQ(desk.fileDialogSettings[0].initialFolder, Q(dir.path()));
  // The entries go straight into the chosen folder with their own paths; no folder named after
  // a.zip comes between.
  EXPECT_TRUE(Has("dest/x/y.txt") && Has("dest/z.txt"));

  desk.fileDialogAnswers = {std::nullopt};  // cancelled: nothing, and nothing failed
  EXPECT_EQ(Run(Mode::ExtractTo, {zip}), 0);
  EXPECT_TRUE(desk.notices.empty());
}

TEST_F(FileManagerActionsTest, CompressKeepsFolderNamesAndSubfolders) {
  fs::create_directories(dir / "proj/src");
  WriteFile(dir / "proj/src/main.c", "int main;");
  WriteFile(dir / "readme.txt", "read me");
  // The name offered: the first file's name and .zip, beside it.
  desk.fileDialogAnswers = {Q(dir / "bundle")};
  // The answer "bundle" has no extension, and the archive is looked for below as bundle.zip.
  EXPECT_EQ(Run(Mode::Compress, {Q(dir / "proj"), Q(dir / "readme.txt")}), 0);
  ASSERT_EQ(desk.fileDialogSettings.size(), 1u);
  // Taken from the first of the two items, here a folder.
  EXPECT_EQ(desk.fileDialogSettings[0].initialName, Q(dir / "proj.zip"));
  EXPECT_TRUE(desk.fileDialogSettings[0].saveAs);
  EXPECT_TRUE(desk.notices.empty());

  // A separate archiver reads the names back from the file on disk.
  TArchiver check;
  check.SetZipFilename(dir / "bundle.zip");
  std::vector<std::string> names;
  for (const ZipDirEntry& e : check.DirEntries()) names.push_back(e.FileName);
  // Sorted, so the test does not depend on the order in which the files were added.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"proj/", "proj/src/", "proj/src/main.c", "readme.txt"}));

  // An archive that exists is added to only when the user says so.
  desk.fileDialogAnswers = {Q(dir / "bundle.zip")};
  desk.answers = {Desktop::Answer::No};
  EXPECT_EQ(Run(Mode::Compress, {Q(dir / "readme.txt")}), 0);
  // One question in the whole test, so the first run, which made a new archive, asked nothing.
  // Declining is no failure either: the status is 0.
  EXPECT_EQ(desk.questions.size(), 1u);
}

}  // namespace
}  // namespace tarvil::test
