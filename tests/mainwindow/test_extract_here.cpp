// Actions > Extract Here and Extract to NAME/ in the window: the file manager's rule, with the
// window's closing count.
#include <QAction>
#include <QMenu>
#include <filesystem>

#include "mainwindow/ExtractHere.h"
#include "tests/mainwindow/Fixture.h"

namespace tarvil::test {
namespace {

namespace fs = std::filesystem;

QAction* Item(TMainform* form, const char* name) {
  return form->findChild<QAction*>(name);
}

TEST_F(MainformTest, ExtractHereAndExtractToNamedFolder) {
  Show();
  QAction* here = Item(form, "ExtractHere1");
  QAction* folder = Item(form, "ExtractToFolder1");
  ASSERT_NE(here, nullptr);
  ASSERT_NE(folder, nullptr);
  EXPECT_TRUE(form->Actions1->actions().contains(here));
  EXPECT_FALSE(here->isEnabled());  // with the specified Extract

  const QString zip = Zip("site.zip", {{"site/", ""}, {"site/index.html", "<p>"}});
  form->OpenArchive(zip);
  EXPECT_TRUE(here->isEnabled());
  EXPECT_EQ(folder->text(), "Extr&act to site/");

  here->trigger();  // one top-level folder: beside the archive
  EXPECT_TRUE(fs::exists(dir / "site/index.html"));
  EXPECT_EQ(desk.notices, std::vector<QString>{"1 files have been extracted"});

  desk.notices.clear();
  desk.answers = {Desktop::Answer::No};  // site/ exists: into a new folder
  folder->trigger();
  EXPECT_EQ(desk.questions.size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "site (2)/site/index.html"));
}

// The folder an archive's entries get is named as the archive is without what says its
// format, a compressed tar's two parts and their short forms included.
TEST(FolderNamedAfter, DropsTheWholeFormatSuffix) {
  const struct {
    const char* archive;
    const char* folder;
  } cases[] = {
      {"photos.zip", "photos"},
      {"photos.2024.zip", "photos.2024"},
      {"setup.exe", "setup"},
      {"x.tar", "x"},
      {"x.tar.gz", "x"},
      {"x.tgz", "x"},
      {"x.tar.xz", "x"},
      {"x.txz", "x"},
      {"x.tar.zst", "x"},
      {"x.tar.bz2", "x"},
      {"x.tbz2", "x"},
      {"x.tar.lz", "x"},
      {"x.tar.Z", "x"},
      {"Backup.TAR.GZ", "Backup"},
      {"release-1.2.tar.xz", "release-1.2"},
      {"x.7z", "x"},
      {"x.rar", "x"},
      {"x.zip.001", "x"},
      {"x.7z.002", "x"},
      {"data.bin", "data"},
      {"noextension", "noextension"},
      {".zip", ".zip"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FolderNamedAfter(QString("/a/b/") + c.archive), QString("/a/b/") + c.folder)
        << c.archive;
}

}  // namespace
}  // namespace tarvil::test
