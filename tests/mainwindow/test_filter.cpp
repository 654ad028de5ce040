// The listing's filter in the window: Find and Ctrl+F show the field, typing filters the
// rows, the strip counts them, Escape or an empty field closes it, and the commands act on
// the rows shown.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "dialogs/msgunit.h"
#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

class FilterTest : public MainformTest {
 protected:
  QString Archive() {
    return Zip("mixed.zip", {{"notes.txt", "n"},
                             {"img/Photo.JPG", "jpeg"},
                             {"readme.TXT", "r"},
                             {"img/logo.png", "png"},
                             {"src/main.c", "int"}});
  }
  void Type(const QString& text) {
    for (QChar c : text) QTest::keyClick(form->FilterEdit, c.toLatin1());
  }
};

using Names = std::vector<std::string>;

TEST_F(FilterTest, FindShowsTheFieldTypingFiltersAndEscapeCloses) {
  Show({Archive()});
  EXPECT_FALSE(form->FilterEdit->isVisible());
  const int listingHeight = form->StringGrid1->height();
  const QSize windowSize = form->size();

  form->Find1->trigger();
  EXPECT_TRUE(form->FilterEdit->isVisible());
  EXPECT_TRUE(form->FilterEdit->hasFocus());
  QApplication::processEvents();
  EXPECT_LT(form->FilterEdit->geometry().top(), form->StatusBar1->geometry().top());
  EXPECT_GE(form->FilterEdit->mapTo(form, QPoint()).y(),
            form->StringGrid1->mapTo(form, QPoint(0, form->StringGrid1->height())).y());
  EXPECT_EQ(form->size(), windowSize);  // the listing gives up the room

  Type("txt");
  EXPECT_EQ(Column(0), (Names{"notes.txt", "readme.TXT"}));
  EXPECT_EQ(form->FilesLabel->text(), "2 of 5");
  // The count ends where it stood and the archive's name makes way for it.
  EXPECT_LT(form->FilesLabel->geometry().right(), form->Label1->x());
  EXPECT_LE(form->ZipFName->geometry().right(), form->FilesLabel->x());

  form->FilterEdit->setText("*.jp?");
  EXPECT_EQ(Column(0), (Names{"img/Photo.JPG"}));
  EXPECT_EQ(form->FilesLabel->text(), "1 of 5");

  QTest::keyClick(form->FilterEdit, Qt::Key_Escape);
  EXPECT_FALSE(form->FilterEdit->isVisible());
  EXPECT_TRUE(form->FilterEdit->text().isEmpty());
  EXPECT_EQ(Column(0).size(), 5u);
  EXPECT_EQ(form->FilesLabel->text(), "5");
  QApplication::processEvents();
  EXPECT_EQ(form->StringGrid1->height(), listingHeight);
  EXPECT_EQ(form->FilesLabel->x(), form->StringGrid1->ClientWidth() - 80);

  // Ctrl+F from the listing; emptying the field closes it too.
  form->activateWindow();
  form->StringGrid1->setFocus();
  QTest::keyClick(form->StringGrid1, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(form->FilterEdit->isVisible());
  Type("img");
  EXPECT_EQ(Column(0).size(), 2u);
  QTest::keyClick(form->FilterEdit, Qt::Key_Backspace);
  QTest::keyClick(form->FilterEdit, Qt::Key_Backspace);
  EXPECT_TRUE(form->FilterEdit->isVisible());
  QTest::keyClick(form->FilterEdit, Qt::Key_Backspace);
  EXPECT_FALSE(form->FilterEdit->isVisible());
  EXPECT_EQ(form->FilesLabel->text(), "5");
  EXPECT_TRUE(desk.notices.empty());
}

TEST_F(FilterTest, NothingShownLeavesNoRowToActOn) {
  Show({Archive()});
  form->FindClick();
  form->FilterEdit->setText("zzz");
  EXPECT_EQ(form->FilesLabel->text(), "0 of 5");
  form->DeleteButClick();
  form->StringGrid1DblClick();
  EXPECT_EQ(desk.notices, (std::vector<QString>{"ERROR - no files to delete.",
                                                "ERROR - no files to open or view."}));
}

TEST_F(FilterTest, ExtractingAllIgnoresTheFilterEvenWhenItShowsNothing) {
  Show({Archive()});
  form->FindClick();
  form->FilterEdit->setText("zzz");
  const std::string out = dir / "all";
  ::mkdir(out.c_str(), 0755);
  AnswerExtract(Q(out), 0, true);
  form->ExtractBtn->click();
  EXPECT_EQ(desk.notices, std::vector<QString>{"5 files have been extracted"});
  EXPECT_TRUE(rtl::FileExists(out + "/src/main.c"));
}

TEST_F(FilterTest, SortExtractAndDeleteWorkOnTheRowsShown) {
  const QString path = Archive();
  Show({path});
  form->FindClick();
  form->FilterEdit->setText("i");  // img/Photo.JPG, img/logo.png, src/main.c
  EXPECT_EQ(Column(0), (Names{"img/Photo.JPG", "img/logo.png", "src/main.c"}));
  form->StringGrid1->SortColumn(1, true);  // by compressed size, largest first
  EXPECT_EQ(Column(0), (Names{"img/Photo.JPG", "img/logo.png", "src/main.c"}));
  form->StringGrid1->SortColumn(0, true);
  EXPECT_EQ(Column(0), (Names{"src/main.c", "img/Photo.JPG", "img/logo.png"}));

  // Rows 2 and 3 shown are img/Photo.JPG and img/logo.png.
  form->StringGrid1->SetSelection(2, 3);
  const std::string out = dir / "out";
  ::mkdir(out.c_str(), 0755);
  AnswerExtract(Q(out), 1, true);
  form->ExtractButClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"2 files have been extracted"});
  EXPECT_EQ(ReadFile(out + "/img/Photo.JPG"), "jpeg");
  EXPECT_EQ(ReadFile(out + "/img/logo.png"), "png");
  EXPECT_FALSE(rtl::FileExists(out + "/src/main.c"));

  desk.notices.clear();
  desk.answers.push_back(Desktop::Answer::Yes);
  form->DeleteButClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"2 files were Deleted"});
  // The reread listing keeps the filter; the count is of the archive as it is now.
  EXPECT_TRUE(form->FilterEdit->isVisible());
  EXPECT_EQ(Column(0), (Names{"src/main.c"}));
  EXPECT_EQ(form->FilesLabel->text(), "1 of 3");

  form->CloseFilter();
  EXPECT_EQ(Column(0), (Names{"notes.txt", "readme.TXT", "src/main.c"}));
}

TEST_F(FilterTest, AnotherArchiveClosesTheFilter) {
  Show({Archive()});
  form->FindClick();
  form->FilterEdit->setText("txt");
  form->OpenArchive(Zip("other.zip", {{"a.png", "a"}, {"b.txt", "b"}}));
  EXPECT_FALSE(form->FilterEdit->isVisible());
  EXPECT_EQ(Column(0), (Names{"a.png", "b.txt"}));
  EXPECT_EQ(form->FilesLabel->text(), "2");
}

}  // namespace
}  // namespace tarvil::test
