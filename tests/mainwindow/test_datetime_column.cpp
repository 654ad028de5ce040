// The Date/Time column holds its text whole at the window's first size in every locale the
// tests pin, the C locale included, and its cells still sort as date-times.
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include "tests/mainwindow/Fixture.h"
#include "toolkit/Fonts.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

TEST_F(MainformTest, DateTimeCellsFitTheirColumnInEveryPinnedLocale) {
  InstallFontSubstitutes();  // the faces the program itself asks for
  const QString path =
      Zip("dates.zip",
          {{.name = "late.txt", .data = "x", .dosDateTime = DosDateTime(2028, 12, 28, 23, 58, 58)},
           {.name = "early.txt", .data = "x", .dosDateTime = DosDateTime(2000, 1, 1, 0, 0, 0)},
           {.name = "noon.txt", .data = "x", .dosDateTime = DosDateTime(2028, 12, 28, 12, 0, 0)}});
  Show();
  TSortGrid* grid = form->StringGrid1;
  const QFontMetrics metrics(grid->font());
  const int margins =
      2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedKingdom),
                                QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    form->OpenArchive(path);
    ASSERT_EQ(grid->RowCount(), 4);
    for (int row = 1; row <= 3; ++row) {
      const QString cell = grid->Cell(3, row);
      EXPECT_LE(metrics.horizontalAdvance(cell) + margins, grid->ColWidth(3)) << cell.toStdString();
    }
    grid->SortColumn(3, false);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"early.txt", "noon.txt", "late.txt"}));
  }
}

}  // namespace
}  // namespace tarvil::test
