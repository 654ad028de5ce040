// TSortGrid on the offscreen platform: the grid's rows and selection, and the click sorting
// rules, driven with real mouse events on the header and the cell area.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <array>

#include "tests/support/ScriptedDesktop.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {
namespace {

// Counts the sorts by their busy cursors.
class CountingDesktop : public test::ScriptedDesktop {
 public:
  int begins = 0;
  int maxDepth = 0;
  void BeginBusyCursor() override {
    // The base call goes first so that busyDepth is read with this call already counted.
    ScriptedDesktop::BeginBusyCursor();
    ++begins;
    maxDepth = std::max(maxDepth, busyDepth);
  }
};

using Entry = std::array<QString, 4>;

// Shows one grid and drives it with synthetic mouse and key events. Tests call Fill first, then
// click through the point helpers, and read the outcome from the grid's cells and from the
// desktop's cursor counts.
class SortGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.resize(640, 300);
    grid.show();
    grid.activateWindow();
    // Key events and selection depend on focus, so no test starts before the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
  }

  // Fills the grid as the listing does: header captions in row 0, then the entries.
  void Fill(const std::vector<Entry>& entries) {
    // The old fixed row is released before the grid shrinks to one row, so a second Fill within a
    // test starts from the same state as the first.
    grid.SetFixedRows(0);
    grid.SetRowCount(1);
    grid.SetColCount(4);
    const char* captions[] = {"File Name", "Compr Size", "Uncmpr Size", "Date/Time"};
    for (int c = 0; c < 4; ++c) grid.SetCell(c, 0, captions[c]);
    grid.BeginUpdate();
    for (const Entry& e : entries) {
      // The header becomes fixed only once an entry stands below it; with no entries the loop
      // never runs and FixedRows stays 0.
      grid.AppendRow(e[0].toUtf8(), e[0], e[1], e[2], e[3]);
      grid.SetFixedRows(1);
    }
    grid.EndUpdate();
    // Tests rely on this width: a border dragged by 30 must give 170, and a point at x 170 must
    // fall in column 1.
    for (int c = 0; c < 4; ++c) grid.SetColWidth(c, 140);
  }

  QHeaderView* header() { return grid.horizontalHeader(); }
  // 20 pixels into the section keeps clear of the border, where a press would start a resize
  // instead of a click.
  QPoint HeaderCell(int col) {
    return {header()->sectionViewportPosition(col) + 20, header()->height() / 2};
  }
  // Grid rows count the header but the view's rows do not: with one fixed row, grid row 2 is view
  // row 1. With none, the numbers are the same.
  QPoint RowPoint(int gridRow) {  // in viewport coordinates
    return {20, grid.rowViewportPosition(gridRow - grid.FixedRows()) + 5};
  }
  void ClickHeader(int col, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
    QTest::mouseClick(header()->viewport(), b, m, HeaderCell(col));
  }
  std::vector<QString> Column(int col) {
    std::vector<QString> out;
    for (int r = 1; r < grid.RowCount(); ++r) out.push_back(grid.Cell(col, r));
    return out;
  }

  // Declared before the grid, so it is built first and outlives the grid.
  CountingDesktop desktop;
  TSortGrid grid;
};

TEST_F(SortGridTest, SizesSortByValueLeftAscendingRightDescending) {
  struct Case {
    Qt::MouseButton button;
    std::vector<QString> names;
  };
  // The sizes tell values from text: by value 900, 1000, 20000 gives b, a, c, while as text
  // "1000", "20000", "900" would give a, c, b. The middle button sorts as the left one does.
  const Case cases[] = {
      {Qt::LeftButton, {"b", "a", "c"}},
      {Qt::MiddleButton, {"b", "a", "c"}},
      {Qt::RightButton, {"c", "a", "b"}},
  };
  for (const Case& c : cases) {
    Fill({{"a", "1000", "1", ""}, {"b", "900", "1", ""}, {"c", "20000", "1", ""}});
    ClickHeader(1, c.button);
    EXPECT_EQ(Column(0), c.names) << int(c.button);
    EXPECT_EQ(grid.Cell(1, 0), "Compr Size");  // the header stays
    EXPECT_EQ(desktop.busyDepth, 0);
  }
  // One level at most: a sort does not open a second busy cursor inside its own.
  EXPECT_EQ(desktop.maxDepth, 1);
}

TEST_F(SortGridTest, EqualCellsKeepTheirOrderInBothDirections) {
  Fill({{"A", "5", "", ""}, {"B", "3", "", ""}, {"C", "5", "", ""}, {"D", "3", "", ""}});
  ClickHeader(1);
  // The 3s come first, B before D, then the 5s, A before C. The descending order below is not this
  // list reversed, which would be C, A, D, B: equal rows keep their places there too.
  EXPECT_EQ(Column(0), (std::vector<QString>{"B", "D", "A", "C"}));
  ClickHeader(1, Qt::RightButton);
  EXPECT_EQ(Column(0), (std::vector<QString>{"A", "C", "B", "D"}));
  // No toggling: the same click again gives the same order.
  ClickHeader(1, Qt::RightButton);
  EXPECT_EQ(Column(0), (std::vector<QString>{"A", "C", "B", "D"}));
}

TEST_F(SortGridTest, NamesIgnoreCaseAndWholeRowsMoveWithTheirBytes) {
  Fill({{"b.txt", "1", "2", ""},
        {"a.txt", "3", "4", ""},
        {"B.TXT", "5", "6", ""},
        {"A.txt", "7", "8", ""}});
  // The length is given so that exactly these six bytes are stored; they are not valid UTF-8, so
  // they could not be rebuilt from the cell's text.
  const QByteArray raw("\xff\xfe-raw", 6);
  grid.SetCellBytes(3, raw, grid.Cell(0, 3));  // B.TXT's bytes are not its text
  ClickHeader(0);
  // a.txt and A.txt compare equal and so stay in the order they were filled, as do b.txt and
  // B.TXT. The size columns below prove that whole rows moved.
  EXPECT_EQ(Column(0), (std::vector<QString>{"a.txt", "A.txt", "b.txt", "B.TXT"}));
  EXPECT_EQ(Column(1), (std::vector<QString>{"3", "7", "1", "5"}));
  EXPECT_EQ(Column(2), (std::vector<QString>{"4", "8", "2", "6"}));
  // B.TXT went from row 3 to row 4 and took its bytes along.
  EXPECT_EQ(grid.CellBytes(4), raw);
  EXPECT_EQ(grid.CellBytes(1), QByteArray("a.txt"));
}

TEST_F(SortGridTest, DateTimesSortByValue) {
  Fill({{"w", "", "", "12/31/99  11:59 PM"},
        {"x", "", "", "1/2/05  10:00 AM"},
        {"y", "", "", "1/2/05  9:00 AM"},
        {"z", "", "", "3/4/85  1:00 PM"}});
  ClickHeader(3);
  // The years 85 and 99 count as 1985 and 1999, and 05 as 2005. y and x differ only in the hour:
  // as text "10:00" would come before "9:00", by value 9 comes first.
  EXPECT_EQ(Column(0), (std::vector<QString>{"z", "w", "y", "x"}));
}

TEST_F(SortGridTest, AnEmptyDateCellMakesTheColumnText) {
  Fill({{"w", "", "", "3/4/85  1:00 PM"}, {"x", "", "", ""}, {"y", "", "", "1/2/05  9:00 AM"}});
  ClickHeader(3);
  // As text the order is "", "1/2/05", "3/4/85". By date w, from 1985, would come before y, from
  // 2005, so this result shows that one empty cell switches the whole column.
  EXPECT_EQ(Column(0), (std::vector<QString>{"x", "y", "w"}));
}

TEST_F(SortGridTest, FewerThanTwoEntryRowsOrNoFixedRowDoNothing) {
  Fill({{"only", "1", "1", ""}});
  EXPECT_EQ(grid.FixedRows(), 1);
  ClickHeader(1);
  // With a single entry the sort stops before it even takes the busy cursor.
  EXPECT_EQ(desktop.begins, 0);

  // No fixed row: row 0 is an ordinary row, selected by a click, and nothing sorts.
  grid.SetRowCount(1);
  EXPECT_EQ(grid.FixedRows(), 0);
  EXPECT_FALSE(header()->isVisible());
  // The rows come back without a fixed one, so the click below lands on row 0 as an ordinary row.
  // A sort would have swapped the 9 and the 1.
  grid.SetRowCount(3);
  grid.SetCell(1, 1, "9");
  grid.SetCell(1, 2, "1");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, RowPoint(0));
  EXPECT_EQ(grid.SelectionTop(), 0);
  EXPECT_EQ(grid.SelectionBottom(), 0);
  EXPECT_EQ(grid.Cell(1, 1), "9");
  EXPECT_EQ(desktop.begins, 0);
}

TEST_F(SortGridTest, HeaderReleasesThatDoNotSort) {
  struct Case {
    const char* what;
    bool clickSorting;
    Qt::KeyboardModifiers modifiers;
  };
  const Case cases[] = {
      {"click sorting off", false, {}},
      {"Shift", true, Qt::ShiftModifier},
      {"Ctrl", true, Qt::ControlModifier},
      {"Alt", true, Qt::AltModifier},
  };
  for (const Case& c : cases) {
    Fill({{"a", "1000", "", ""}, {"b", "900", "", ""}});
    // Set again for each case, so the first case's false does not carry over and hide what the
    // modifiers do.
    grid.ClickSorting = c.clickSorting;
    ClickHeader(1, Qt::LeftButton, c.modifiers);
    // A sort by size would put b, with 900, before a. The cursor count after the loop also catches
    // a sort that happened to leave the order alone.
    EXPECT_EQ(Column(0), (std::vector<QString>{"a", "b"})) << c.what;
  }
  EXPECT_EQ(desktop.begins, 0);
}

TEST_F(SortGridTest, ColumnBorderDragResizesAndDoesNotSort) {
  Fill({{"a", "1000", "", ""}, {"b", "900", "", ""}});
  QSignalSpy ups(&grid, &TSortGrid::MouseUp);
  // One pixel left of column 1 is the last pixel of column 0, inside the zone where the header
  // takes hold of the border.
  const QPoint border(header()->sectionViewportPosition(1) - 1, header()->height() / 2);
  QTest::mousePress(header()->viewport(), Qt::LeftButton, {}, border);
  QTest::mouseMove(header()->viewport(), border + QPoint(30, 0));
  QTest::mouseRelease(header()->viewport(), Qt::LeftButton, {}, border + QPoint(30, 0));
  // 140 from Fill plus the 30 dragged.
  EXPECT_EQ(grid.ColWidth(0), 170);
  // A press on the border released without moving is still no click on the cell.
  QTest::mouseClick(header()->viewport(), Qt::LeftButton, {},
                    QPoint(header()->sectionViewportPosition(2) - 1, header()->height() / 2));
  EXPECT_EQ(Column(0), (std::vector<QString>{"a", "b"}));
  EXPECT_EQ(desktop.begins, 0);
  EXPECT_EQ(ups.count(), 2);  // the releases are still reported
}

TEST_F(SortGridTest, DragSelectionEndingOnTheHeaderDoesNotSort) {
  Fill({{"a", "1000", "", ""}, {"b", "900", "", ""}, {"c", "5", "", ""}});
  QSignalSpy ups(&grid, &TSortGrid::MouseUp);
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, RowPoint(2));
  // The release goes to the widget that got the press, so it reaches the viewport with y -5, which
  // lies over the header. Only where the press began keeps this from being a header click.
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(HeaderCell(1).x(), -5));
  EXPECT_EQ(Column(0), (std::vector<QString>{"a", "b", "c"}));
  ASSERT_EQ(ups.count(), 1);
  int col = 0, row = 0;
  // Arguments 2 and 3 of MouseUp are x and y, in the coordinates MouseToCell takes.
  grid.MouseToCell(ups[0][2].toInt(), ups[0][3].toInt(), col, row);
  EXPECT_EQ(row, 0);  // it was over the header
}

TEST_F(SortGridTest, MouseUpComesAfterTheSortWithGridCoordinates) {
  Fill({{"a", "1000", "", ""}, {"b", "900", "", ""}});
  QString firstAtSignal;
  // -2 is a value MouseToCell does not give in these tests, where a miss is -1, so an unset result
  // would show.
  int col = -2, row = -2;
  Qt::MouseButton button = Qt::NoButton;
  QObject::connect(&grid, &TSortGrid::MouseUp,
                   [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
                     // Read inside the handler on purpose: after the click the cell would hold "b"
                     // whether the signal came before or after the sort.
                     firstAtSignal = grid.Cell(0, 1);
                     button = b;
                     grid.MouseToCell(x, y, col, row);
                   });
  // Column 2 is empty in both rows, so this click leaves the order alone and a is still first for
  // the next one.
  ClickHeader(2, Qt::RightButton);
  EXPECT_EQ(button, Qt::RightButton);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 0);
  ClickHeader(1);
  EXPECT_EQ(firstAtSignal, "b");
  // x is 20 + 150 = 170, past the 140 of column 0 and therefore in column 1.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, RowPoint(2) + QPoint(150, 0));
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 2);
}

TEST_F(SortGridTest, DoubleClickOnTheHeaderSortsTwiceAndIsReported) {
  Fill({{"a", "1000", "", ""}, {"b", "900", "", ""}});
  QSignalSpy dbl(&grid, &TSortGrid::DblClick);
  // What the window system delivers: press, release, double click, release.
  QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, HeaderCell(1));
  QTest::mouseDClick(header()->viewport(), Qt::LeftButton, {}, HeaderCell(1));
  QTest::mouseRelease(header()->viewport(), Qt::LeftButton, {}, HeaderCell(1));
  // The second press arrives as a double click, yet its release sorts like any other. Both sorts
  // are ascending, so the order is the same as after one.
  EXPECT_EQ(desktop.begins, 2);
  EXPECT_EQ(dbl.count(), 1);
  EXPECT_EQ(Column(0), (std::vector<QString>{"b", "a"}));
  // A double click in the cell area is reported through the same signal.
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, RowPoint(1));
  EXPECT_EQ(dbl.count(), 2);
}

TEST_F(SortGridTest, TheCursorRowFollowsItsEntryAndIsScrolledIntoView) {
  std::vector<Entry> entries;
  // Names rise while sizes fall from 300 to 1, so after an ascending sort the entry of size s
  // stands in grid row s.
  for (int i = 0; i < 300; ++i)
    entries.push_back({QString("f%1").arg(i, 3, 10, QChar('0')), QString::number(300 - i), "", ""});
  Fill(entries);
  grid.SetSelection(3, 3);  // f002, size 298: last but two by size
  // Four rows are selected with the cursor on row 3. The sort would scatter them, so afterwards
  // only the cursor's row is selected, at its new place.
  grid.SetSelection(3, 6);
  EXPECT_EQ(grid.CursorRow(), 3);
  ClickHeader(1);
  EXPECT_EQ(grid.Cell(0, 298), "f002");
  EXPECT_EQ(grid.CursorRow(), 298);
  EXPECT_EQ(grid.SelectionTop(), 298);
  EXPECT_EQ(grid.SelectionBottom(), 298);
  // The model does not count the header, so grid row 298 is model row 297.
  QRect cell = grid.visualRect(grid.model()->index(298 - 1, 0));
  EXPECT_TRUE(grid.viewport()->rect().contains(cell)) << cell.y();
}

TEST_F(SortGridTest, SelectionIsOneContiguousRangeOfRows) {
  Fill({{"a", "", "", ""}, {"b", "", "", ""}, {"c", "", "", ""}, {"d", "", "", ""}});
  EXPECT_EQ(grid.CursorRow(), 1);  // a filled grid starts on its first entry
  EXPECT_EQ(grid.SelectionTop(), 1);
  EXPECT_EQ(grid.SelectionBottom(), 1);
  grid.SetSelection(2, 4);
  EXPECT_EQ(grid.SelectionTop(), 2);
  EXPECT_EQ(grid.SelectionBottom(), 4);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, RowPoint(3));
  // The first click sets the anchor at row 3 and this one moves the cursor to row 1. Shift with
  // Down then takes the cursor to row 2, leaving rows 2 to 3 selected.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, RowPoint(1));
  EXPECT_EQ(grid.SelectionTop(), 1);
  EXPECT_EQ(grid.SelectionBottom(), 3);
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);  // the anchor row 3 stays
  EXPECT_EQ(grid.SelectionTop(), 2);
  EXPECT_EQ(grid.SelectionBottom(), 3);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, RowPoint(1));
  // The number of selected rows must equal the span from top to bottom, so a Ctrl click may not
  // leave a gap, whichever range the grid settles on.
  EXPECT_EQ(grid.SelectionBottom() - grid.SelectionTop() + 1,
            int(grid.selectionModel()->selectedRows().size()));
}

TEST_F(SortGridTest, MouseToCellAndRowStructure) {
  Fill({{"a", "1", "", ""}, {"b", "2", "", ""}});
  int col = 0, row = 0;
  // MouseToCell expects coordinates of the grid widget itself, so points in the header or the
  // viewport are mapped first.
  QPoint h = header()->mapTo(&grid, HeaderCell(1));
  grid.MouseToCell(h.x(), h.y(), col, row);
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(1, 0));
  QPoint r = grid.viewport()->mapTo(&grid, RowPoint(2));
  grid.MouseToCell(r.x(), r.y(), col, row);
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(0, 2));
  // 65 pixels below the top of the last row, with rows 18 high, is past every row and gives -1,
  // -1.
  QPoint below = grid.viewport()->mapTo(&grid, RowPoint(2) + QPoint(0, 60));
  grid.MouseToCell(below.x(), below.y(), col, row);
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(-1, -1));
  grid.MouseToCell(-10, -10, col, row);
  EXPECT_EQ(std::make_pair(col, row), std::make_pair(-1, -1));

  EXPECT_EQ(grid.rowHeight(0), 18);
  EXPECT_EQ(grid.CellBytes(2), QByteArray("b"));
  // Setting the text of a name cell also replaces its bytes with the text's UTF-8.
  grid.SetCell(0, 2, QString::fromUtf8("\xc3\xa9"));
  EXPECT_EQ(grid.CellBytes(2), QByteArray("\xc3\xa9"));
  grid.SetRowCount(1);  // drops the fixed row; the header texts stay
  EXPECT_EQ(grid.FixedRows(), 0);
  EXPECT_EQ(grid.Cell(1, 0), "Compr Size");
  // A row that does not exist reads as empty text.
  EXPECT_EQ(grid.Cell(0, 1), "");
}

TEST_F(SortGridTest, ScrollBarsAndClientWidth) {
  grid.SetScrollBars(TSortGrid::ScrollBars::Vertical);
  EXPECT_EQ(grid.GetScrollBars(), TSortGrid::ScrollBars::Vertical);
  EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(grid.ClientWidth(), grid.viewport()->width());
  // Adding 1 turns the comparison into "at most": the viewport must leave at least the vertical
  // bar's width free, even though this grid has no rows to scroll.
  EXPECT_LT(grid.ClientWidth(), 640 - grid.verticalScrollBar()->sizeHint().width() + 1);
  grid.SetScrollBars(TSortGrid::ScrollBars::Both);
  EXPECT_NE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  // Before its window first shows (where the columns are first fitted), a grid already
  // knows the width it will have.
  for (auto bars : {TSortGrid::ScrollBars::Vertical, TSortGrid::ScrollBars::Both}) {
    QWidget window;
    // The window is its parent and deletes it at the end of each round.
    auto* hidden = new TSortGrid(&window);
    hidden->setGeometry(0, 0, 600, 283);
    hidden->SetScrollBars(bars);
    // Taken before show, when the layout has not run yet, and compared with the real width after
    // it.
    const int before = hidden->ClientWidth();
    window.show();
    EXPECT_EQ(before, hidden->ClientWidth()) << int(bars);
  }
}

// Records the context menu requests that reach the grid's parent.
class MenuHost : public QWidget {
 public:
  // Not owned. The MouseUp handler writes to the same list, so one comparison checks the order of
  // both events. It must be set before a menu request can arrive.
  std::vector<QString>* log = nullptr;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override {
    log->push_back(e->reason() == QContextMenuEvent::Mouse ? "menu" : "key menu");
  }
};

TEST(SortGridMenu, AContextMenuAskedForByAPressComesAfterMouseUp) {
  test::ScriptedDesktop desktop;
  std::vector<QString> log;
  MenuHost host;
  host.log = &log;
  auto* grid = new TSortGrid(&host);
  grid->resize(300, 200);
  host.show();
  QObject::connect(grid, &TSortGrid::MouseUp, [&] { log.push_back("mouseup"); });
  QWidget* viewport = grid->viewport();
  const QPoint p(20, 5);

  QTest::mousePress(viewport, Qt::RightButton, {}, p);
  // Some platforms ask for the menu at the press and others at the release. Sending the event by
  // hand between the two gives the first order everywhere.
  QContextMenuEvent onPress(QContextMenuEvent::Mouse, p, viewport->mapToGlobal(p));
  QCoreApplication::sendEvent(viewport, &onPress);
  // The request is held back while the button is down, so the handler of MouseUp has run before a
  // menu opens.
  EXPECT_TRUE(log.empty());
  QTest::mouseRelease(viewport, Qt::RightButton, {}, p);
  EXPECT_EQ(log, (std::vector<QString>{"mouseup", "menu"}));

  log.clear();
  // A request from the keyboard has no release to wait for and goes to the parent at once.
  QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, p, viewport->mapToGlobal(p));
  QCoreApplication::sendEvent(viewport, &fromKey);
  EXPECT_EQ(log, (std::vector<QString>{"key menu"}));
}

TEST(Guard, EscapedErrorsBecomeTheGeneralErrorReport) {
  test::ScriptedDesktop desktop;
  bool after = false;
  // An exception derived from std::exception is reported with its own text, while the thrown 42
  // below carries none and becomes "Unknown error". Neither leaves Guarded, so the third call
  // still runs, and it adds no error.
  Guarded([] { throw std::runtime_error("File not found"); });
  Guarded([] { throw 42; });
  Guarded([&] { after = true; });
  EXPECT_TRUE(after);
  EXPECT_EQ(desktop.errors, (std::vector<QString>{"File not found", "Unknown error"}));
}

}  // namespace
}  // namespace tarvil
