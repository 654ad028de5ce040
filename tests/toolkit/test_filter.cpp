// The listing's filter: which names a filter text accepts, and the grid while a filter is
// on (rows shown, sorting among them, the cursor, bytes behind the names, clearing).
#include <gtest/gtest.h>

#include <QTest>

#include "tests/support/ScriptedDesktop.h"
#include "toolkit/NameFilter.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {
namespace {

TEST(NameFilter, TextIsASubstringIgnoringCaseAndALeadingWildcardAPattern) {
  const struct {
    const char* filter;
    const char* name;
    bool matches;
  } cases[] = {
      {"read", "docs/ReadMe.txt", true},
      {"DOCS/R", "docs/readme.txt", true},
      {"me.t", "docs/readme.txt", true},
      {"readme.txt ", "docs/readme.txt", false},
      {"*", "", true},                         // an empty name only matches a pattern
      {"*.txt", "docs/readme.TXT", true},      // "*" crosses folders
      {"*.txt", "docs/readme.txt.gz", false},  // a pattern is over the whole name
      {"*docs*", "a/docs/b.c", true},
      {"?.c", "a.c", true},
      {"?.c", "ab.c", false},
      {"*[ab].c", "x/b.c", true},
      {"*[!ab].c", "x/b.c", false},
      {"*[!ab].c", "x/c.c", true},
      {"*[", "a[", true},                  // an unclosed "[" stands for itself
      {"*(1).txt", "copy (1).txt", true},  // regex characters are literal
      {"*.+", "a.+", true},
      {"a*b", "xa*bx", true},  // "*" later on is plain text: no leading wildcard
      {"a*b", "axxb", false},
      {"ÄR", "bär.txt", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " / " + c.name);
    EXPECT_EQ(NameFilter(QString::fromUtf8(c.filter)).Matches(QString::fromUtf8(c.name)),
              c.matches);
  }
  EXPECT_TRUE(NameFilter("read").Narrows(NameFilter("ea")));
  EXPECT_TRUE(NameFilter("READ").Narrows(NameFilter("ea")));
  EXPECT_FALSE(NameFilter("rea").Narrows(NameFilter("read")));
  EXPECT_FALSE(NameFilter("*.txt").Narrows(NameFilter("*")));
}

class FilterGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.resize(640, 300);
    grid.show();
    grid.SetRowCount(1);
    grid.SetColCount(4);
    grid.SetCell(0, 0, "File Name");
    grid.SetCell(1, 0, "Compr Size");
    grid.BeginUpdate();
    const struct {
      const char* name;
      const char* size;
    } rows[] = {{"b.txt", "30"}, {"docs/a.TXT", "10"}, {"c.png", "5"},
                {"e.txt", "20"}, {"d.png", "40"},      {"f.txt", "30"}};
    for (const auto& r : rows) grid.AppendRow({}, r.name, r.size, r.size, "");
    // A name whose bytes are not its text's UTF-8.
    grid.AppendRow(QByteArray("\xff.txt"), QString::fromUtf8("\xef\xbf\xbd.txt"), "1", "1", "");
    grid.SetFixedRows(1);
    grid.EndUpdate();
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (int r = 1; r < grid.RowCount(); ++r) out.push_back(grid.Cell(0, r).toStdString());
    return out;
  }

  test::ScriptedDesktop desktop;
  TSortGrid grid;
};

using Names = std::vector<std::string>;

TEST_F(FilterGridTest, RowsShownAndTheirBytes) {
  grid.SetNameFilter(".txt");
  EXPECT_TRUE(grid.Filtered());
  EXPECT_EQ(Shown(), (Names{"b.txt", "docs/a.TXT", "e.txt", "f.txt", "\xef\xbf\xbd.txt"}));
  EXPECT_EQ(grid.RowCount(), 6);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.Cell(1, 2), "10");  // whole rows: the other cells come along
  EXPECT_EQ(grid.CellBytes(5), QByteArray("\xff.txt"));

  grid.SetNameFilter("png");
  EXPECT_EQ(Shown(), (Names{"c.png", "d.png"}));

  // Nothing matches: the header stays fixed, no entry row, nothing selected.
  grid.SetNameFilter("zzz");
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.Cell(0, 0), "File Name");

  grid.SetNameFilter(QString());
  EXPECT_FALSE(grid.Filtered());
  EXPECT_EQ(grid.RowCount(), 8);
  EXPECT_EQ(Shown()[0], "b.txt");
}

TEST_F(FilterGridTest, SortingMovesOnlyTheRowsShown) {
  grid.SetNameFilter("*.txt");
  grid.SortColumn(1, false);
  EXPECT_EQ(Shown(), (Names{"\xef\xbf\xbd.txt", "docs/a.TXT", "e.txt", "b.txt", "f.txt"}));
  EXPECT_EQ(grid.CellBytes(1), QByteArray("\xff.txt"));
  grid.SortColumn(0, true);
  EXPECT_EQ(Shown(), (Names{"\xef\xbf\xbd.txt", "f.txt", "e.txt", "docs/a.TXT", "b.txt"}));
  // The hidden rows kept their places; the shown ones took each other's.
  grid.SetNameFilter(QString());
  EXPECT_EQ(Shown(),
            (Names{"\xef\xbf\xbd.txt", "f.txt", "c.png", "e.txt", "d.png", "docs/a.TXT", "b.txt"}));
}

TEST_F(FilterGridTest, TheCursorStaysOnItsRowWhileItShows) {
  grid.SetSelection(4, 4);  // e.txt
  grid.SetNameFilter("t");
  EXPECT_EQ(grid.Cell(0, grid.CursorRow()), "e.txt");
  EXPECT_EQ(grid.SelectionTop(), grid.SelectionBottom());
  grid.SetNameFilter("png");  // e.txt goes: the first row shown takes the cursor
  EXPECT_EQ(grid.CursorRow(), 1);
  EXPECT_EQ(grid.Cell(0, grid.SelectionTop()), "c.png");
  grid.SetSelection(2, 2);
  grid.SetNameFilter(QString());
  EXPECT_EQ(grid.Cell(0, grid.CursorRow()), "d.png");
}

TEST_F(FilterGridTest, ARefillKeepsTheFilter) {
  grid.SetNameFilter("png");
  grid.BeginUpdate();
  grid.SetFixedRows(0);
  grid.SetRowCount(1);
  grid.AppendRow({}, "x.png", "1", "1", "");
  grid.AppendRow({}, "y.txt", "1", "1", "");
  grid.SetFixedRows(1);
  grid.EndUpdate();
  EXPECT_EQ(Shown(), (Names{"x.png"}));
  grid.AppendRow({}, "z.png", "1", "1", "");  // outside a bulk change too
  grid.AppendRow({}, "z.txt", "1", "1", "");
  EXPECT_EQ(Shown(), (Names{"x.png", "z.png"}));
  grid.SetRowCount(1);  // emptied as New does
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.FixedRows(), 0);
  grid.SetNameFilter(QString());
  EXPECT_EQ(grid.RowCount(), 1);
}

}  // namespace
}  // namespace tarvil
