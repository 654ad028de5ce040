// Dragging entries out of the listing: a press on the selection and a move extract the
// selected entries into a folder of their own under TempDir and drag their URLs; a press
// elsewhere still drags a selection; Cancel or nothing to drag starts no drag.
#include <dirent.h>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "dialogs/msgunit.h"
#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

class DragOutTest : public MainformTest {
 protected:
  QPoint RowPoint(int gridRow) {
    TSortGrid* g = form->StringGrid1;
    return {30, g->rowViewportPosition(gridRow - g->FixedRows()) + 5};
  }
  // A left-button press on the row, then a move of 30 pixels with the button held.
  void PressAndMove(int gridRow) {
    QWidget* vp = form->StringGrid1->viewport();
    const QPoint at = RowPoint(gridRow);
    QTest::mousePress(vp, Qt::LeftButton, {}, at);
    QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 0), vp->mapToGlobal(at + QPoint(30, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at + QPoint(30, 0));
  }
  std::vector<std::string> DragFolders() {
    std::vector<std::string> found;
    if (DIR* d = ::opendir(tarvil::TempDir.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name).rfind("drag-", 0) == 0) found.push_back(e->d_name);
      ::closedir(d);
    }
    return found;
  }
};

TEST_F(DragOutTest, TwoSelectedRowsAreExtractedAndDraggedAsTheirUrls) {
  Show({Zip("three.zip", {{"c.txt", "ccc"}, {"docs/readme.txt", "read me"}, {"a.txt", "a"}})});
  form->StringGrid1->setFocus();
  form->StringGrid1->SetSelection(1, 2);  // c.txt, docs/readme.txt
  PressAndMove(2);

  ASSERT_EQ(desk.dragged.size(), 1u);
  const QStringList paths = desk.dragged[0];
  ASSERT_EQ(paths.size(), 2);
  const QString folder = Q(tarvil::TempDir) + Q(DragFolders().at(0));
  EXPECT_EQ(paths[0], folder + "/c.txt");
  EXPECT_EQ(paths[1], folder + "/docs");  // the folder, so that the target gets docs/readme.txt
  EXPECT_EQ(ReadFile(PathBytes(paths[0])), "ccc");
  EXPECT_EQ(ReadFile(PathBytes(paths[1]) + "/readme.txt"), "read me");
  EXPECT_FALSE(rtl::FileExists(PathBytes(folder) + "/a.txt"));
  // The drag changed neither the selection nor anything else.
  EXPECT_EQ(form->StringGrid1->SelectionTop(), 1);
  EXPECT_EQ(form->StringGrid1->SelectionBottom(), 2);
  EXPECT_TRUE(desk.notices.empty());

  // A press without a move is a click: the selection becomes that row.
  QTest::mouseClick(form->StringGrid1->viewport(), Qt::LeftButton, {}, RowPoint(2));
  EXPECT_EQ(form->StringGrid1->SelectionTop(), 2);
  EXPECT_EQ(form->StringGrid1->SelectionBottom(), 2);

  // The clean-up at closing takes the drag's folders with the rest.
  desk.answers.push_back(Desktop::Answer::Yes);
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_FALSE(rtl::DirectoryExists(tarvil::TempDir));
}

TEST_F(DragOutTest, APressOffTheSelectionStillSelectsByDragging) {
  Show({Zip("three.zip", {{"c.txt", "ccc"}, {"b.txt", "b"}, {"a.txt", "a"}})});
  form->StringGrid1->setFocus();
  form->StringGrid1->SetSelection(1, 1);
  QWidget* vp = form->StringGrid1->viewport();
  QTest::mousePress(vp, Qt::LeftButton, {}, RowPoint(2));
  QMouseEvent move(QEvent::MouseMove, RowPoint(3), vp->mapToGlobal(RowPoint(3)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, RowPoint(3));
  EXPECT_TRUE(desk.dragged.empty());
  EXPECT_EQ(form->StringGrid1->SelectionTop(), 2);
  EXPECT_EQ(form->StringGrid1->SelectionBottom(), 3);
}

TEST_F(DragOutTest, CancelOrNothingToDragStartsNoDrag) {
  Show({Zip("big.zip", {{"big.bin", std::string(8 << 20, 'z')}, {"small.txt", "s"}})});
  form->StringGrid1->SetSelection(1, 2);
  bool progressShown = false;
  desk.onProcessEvents = [&] {
    progressShown = progressShown || Msgform->isVisible();
    Msgform->CancelBut->click();
  };
  form->StringGrid1DragRows();
  EXPECT_TRUE(progressShown);
  EXPECT_FALSE(Msgform->isVisible());
  EXPECT_TRUE(desk.dragged.empty());
  EXPECT_TRUE(DragFolders().empty());  // what was extracted before Cancel went with it
  EXPECT_TRUE(desk.notices.empty());

  // An archive without entries: only the header row, which is no entry.
  desk.onProcessEvents = nullptr;
  form->OpenArchive(Zip("empty.zip", {}));
  form->StringGrid1->SetSelection(0, 0);
  form->StringGrid1DragRows();
  // No archive at all.
  form->DeleteZipButClick();
  form->StringGrid1DragRows();
  EXPECT_TRUE(desk.dragged.empty());
}

}  // namespace
}  // namespace tarvil::test
