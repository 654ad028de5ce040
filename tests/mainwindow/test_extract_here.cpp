// Actions > Extract Here and Extract to NAME/ in the window: the file manager's rule, with the
// window's closing count.
#include <QAction>
#include <QMenu>
#include <filesystem>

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

}  // namespace
}  // namespace tarvil::test
