// Browsing by folder: View > Folders shows the tree, the path and "..", the listing holds
// only the folder shown (its folders first, also those that exist only in names), the keys
// and a double click walk it, the choice is remembered, and the commands act on what is
// shown: a folder row stands for everything below it.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>

#include "mainwindow/FolderView.h"
#include "mainwindow/NameDialog.h"
#include "mainwindow/UserSettings.h"
#include "tests/mainwindow/Fixture.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/ZipWalk.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

using Names = std::vector<std::string>;

class FolderViewTest : public MainformTest {
 protected:
  // The windows made again, as at the next start, with Folders on.
  void StartWithFolders() {
    settings::SetFolderView(true);
    DestroyForms();
    CreateForms();
    form = Mainform;
  }
  QString Archive() {
    return Zip("f.zip", {{.name = "docs/", .data = "", .unixMode = 040755},
                         {.name = "docs/a.txt", .data = "alpha"},
                         {.name = "docs/sub/b.txt", .data = "beta"},
                         {.name = "only/in/names.txt", .data = "n"},
                         {.name = "top.txt", .data = "t"}});
  }
  FolderView* View() { return form->findChild<FolderView*>(); }
  void Select(const std::string& shown) {
    for (int r = 1; r < form->StringGrid1->RowCount(); ++r)
      if (form->StringGrid1->Cell(0, r).toStdString() == shown)
        form->StringGrid1->SetSelection(r, r);
  }
  std::vector<std::string> TreeTop() {
    std::vector<std::string> names;
    QTreeWidgetItem* top = View()->Tree->topLevelItem(0);
    for (int i = 0; i < top->childCount(); ++i)
      names.push_back(top->child(i)->text(0).toStdString());
    return names;
  }
};

TEST_F(FolderViewTest, FoldersShowsTheTopAndTheKeysWalkTheTree) {
  Show({Archive()});
  ASSERT_NE(View(), nullptr);
  EXPECT_FALSE(View()->On());
  EXPECT_EQ(Column(0).size(), 5u);  // the flat listing by default
  View()->Folders->trigger();
  EXPECT_TRUE(settings::FolderView());
  EXPECT_FALSE(View()->Tree->isHidden());
  EXPECT_EQ(Column(0), (Names{"docs/", "only/", "top.txt"}));
  EXPECT_EQ(TreeTop(), (Names{"docs", "only"}));
  EXPECT_FALSE(View()->UpButton->isEnabled());

  form->activateWindow();
  Select("docs/");
  QTest::keyClick(form->StringGrid1, Qt::Key_Return);
  EXPECT_EQ(View()->Shown(), "docs/");
  EXPECT_EQ(View()->PathLabel->text(), "/docs/");
  EXPECT_EQ(Column(0), (Names{"sub/", "a.txt"}));
  EXPECT_TRUE(desk.opened.empty());  // Enter on a folder opens it, it does not view it

  Select("sub/");
  QTest::mouseDClick(
      form->StringGrid1->viewport(), Qt::LeftButton, {},
      form->StringGrid1->visualRect(form->StringGrid1->model()->index(1, 0)).center());
  EXPECT_EQ(View()->Shown(), "docs/sub/");
  EXPECT_EQ(Column(0), (Names{"b.txt"}));

  QTest::keyClick(form->StringGrid1, Qt::Key_Backspace);
  EXPECT_EQ(View()->Shown(), "docs/");
  View()->UpButton->click();
  EXPECT_EQ(View()->Shown(), "");
  EXPECT_TRUE(View()->Open("only/in"));
  EXPECT_EQ(Column(0), (Names{"names.txt"}));
  EXPECT_EQ(View()->Tree->currentItem()->text(0), "in");

  View()->Folders->trigger();
  EXPECT_FALSE(settings::FolderView());
  EXPECT_TRUE(View()->Tree->isHidden());
  EXPECT_EQ(Column(0).size(), 5u);
}

TEST_F(FolderViewTest, TheChoiceIsRememberedAndTheFolderKeptAcrossARead) {
  StartWithFolders();
  const QString zip = Archive();
  Show({zip});
  ASSERT_TRUE(View()->On());
  EXPECT_EQ(Column(0), (Names{"docs/", "only/", "top.txt"}));
  ASSERT_TRUE(View()->Open("docs/sub/"));
  // Another entry in the folder, written behind the window's back, then F5.
  WriteFile(PathBytes(zip), BuildZip({{.name = "docs/sub/b.txt", .data = "beta"},
                                      {.name = "docs/sub/c.txt", .data = "gamma"}}));
  form->activateWindow();
  QTest::keyClick(form->StringGrid1, Qt::Key_F5);
  EXPECT_EQ(View()->Shown(), "docs/sub/");
  EXPECT_EQ(Column(0), (Names{"b.txt", "c.txt"}));
}

TEST_F(FolderViewTest, ACommandOnAFolderRowTakesEverythingBelowIt) {
  StartWithFolders();
  const QString zip = Archive();
  Show({zip});
  // Extract: the folder that exists only in names, with everything in it.
  Select("only/");
  const std::string out = dir / "out";
  std::filesystem::create_directory(out);
  AnswerExtract(Q(out), 1, true);
  form->ExtractfromZIP1->trigger();
  EXPECT_TRUE(Exists(out + "/only/in/names.txt"));
  EXPECT_FALSE(Exists(out + "/top.txt"));

  // Drag-out of a folder row inside docs/: offered as docs/sub, everything in it extracted.
  ASSERT_TRUE(View()->Open("docs/"));
  Select("sub/");
  form->StringGrid1DragRows();
  ASSERT_EQ(desk.dragged.size(), 1u);
  ASSERT_EQ(desk.dragged[0].size(), 1);
  EXPECT_TRUE(desk.dragged[0][0].endsWith("/docs/sub")) << desk.dragged[0][0].toStdString();
  EXPECT_EQ(ReadFile(PathBytes(desk.dragged[0][0]) + "/b.txt"), "beta");
  ASSERT_TRUE(View()->Open(""));

  // Delete: docs/ and all below it.
  Select("docs/");
  desk.answers.push_back(Desktop::Answer::Yes);
  form->DeletefromZIP1->trigger();
  EXPECT_EQ(tarvil::test::Names(PathBytes(zip)), (Names{"only/in/names.txt", "top.txt"}));
  EXPECT_EQ(Column(0), (Names{"only/", "top.txt"}));

  // The filter narrows what the folder shows, not the archive.
  ASSERT_TRUE(View()->Open("only/in/"));
  form->Find1->trigger();
  form->FilterEdit->setText("nam");
  EXPECT_EQ(Column(0), (Names{"names.txt"}));
  form->FilterEdit->setText("top");
  EXPECT_EQ(Column(0), Names{});
  // Another folder with the filter still on: filtered as well.
  ASSERT_TRUE(View()->Open(""));
  EXPECT_EQ(Column(0), (Names{"top.txt"}));
}

TEST_F(FolderViewTest, RenameAndNewFolderWorkInTheFolderShown) {
  StartWithFolders();
  const QString zip = Archive();
  Show({zip});
  auto answer = [this](const QString& text) {
    desk.onModal = [=](QDialog* d) {
      auto* dialog = qobject_cast<NameDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      dialog->NameEdit->setText(text);
      dialog->accept();
    };
  };
  // A folder known only from names is renamed with everything below it.
  Select("only/");
  answer("named/");
  form->findChild<QAction*>("Rename1")->trigger();
  EXPECT_EQ(Column(0), (Names{"docs/", "named/", "top.txt"}));
  TSortGrid* grid = form->StringGrid1;
  EXPECT_EQ(grid->Cell(0, grid->SelectionTop()), "named/");  // the renamed row stays selected
  ASSERT_TRUE(View()->Open("docs/"));
  answer("fresh");
  form->findChild<QAction*>("NewFolder1")->trigger();
  EXPECT_EQ(View()->Shown(), "docs/");
  EXPECT_EQ(Column(0), (Names{"fresh/", "sub/", "a.txt"}));
  Select("a.txt");
  answer("docs/z.txt");
  form->findChild<QAction*>("Rename1")->trigger();
  EXPECT_EQ(grid->Cell(0, grid->SelectionTop()), "z.txt");
  EXPECT_TRUE(desk.notices.empty());
  const Names names = tarvil::test::Names(PathBytes(zip));
  EXPECT_NE(std::find(names.begin(), names.end(), "docs/fresh/"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "named/in/names.txt"), names.end());
}

TEST_F(FolderViewTest, AnErasedArchiveLeavesNoFoldersBehind) {
  StartWithFolders();
  const QString zip = Zip("c.zip", {{.name = "docs/a.txt", .data = "a"}});
  WriteFile(PathBytes(zip), BuildZip({{.name = "docs/a.txt", .data = "a"}}, {.comment = "c"}));
  Show({zip});
  ASSERT_TRUE(View()->Open("docs/"));
  auto* mark = form->findChild<QLabel*>("CommentMark");
  EXPECT_FALSE(mark->isHidden());
  desk.answers.push_back(Desktop::Answer::Yes);
  form->DeleteZIP1->trigger();
  EXPECT_FALSE(Exists(PathBytes(zip)));
  EXPECT_TRUE(TreeTop().empty());
  EXPECT_EQ(View()->PathLabel->text(), "/");
  EXPECT_EQ(Column(0), Names{});
  EXPECT_TRUE(mark->isHidden());
}

}  // namespace
}  // namespace tarvil::test
