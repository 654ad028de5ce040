// The grid's cell kinds and comparison on arbitrary texts. The sort hands Compare to a
// sorting algorithm, so it must be a consistent order on any two cells: a cell equals
// itself and swapping the operands flips the sign. (Cells that fail to convert compare equal
// to everything by design, so transitivity is not asked for.)
#include <QLocale>
#include <QString>
#include <vector>

#include "FuzzSupport.h"
#include "toolkit/TSortGrid.h"

using tarvil::sortgrid::Kind;

static int Sign(int v) {
  return (v > 0) - (v < 0);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // First byte: the locale and case flag; the rest: cells separated by newlines.
  static const QLocale kLocales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                                     QLocale(QLocale::German, QLocale::Germany),
                                     QLocale(QLocale::English, QLocale::UnitedKingdom),
                                     QLocale(QLocale::Japanese, QLocale::Japan)};
  QLocale::setDefault(kLocales[(data[0] >> 1) % 4]);
  bool caseSensitive = data[0] & 1;
  QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  std::vector<QString> cells;
  for (const QString& cell : text.split(QLatin1Char('\n'))) cells.push_back(cell);
  if (cells.size() > 64) cells.resize(64);

  Kind detected = tarvil::sortgrid::DetectKind(cells);
  for (Kind kind : {detected, Kind::Numeric, Kind::DateTime, Kind::Time, Kind::Text}) {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (tarvil::sortgrid::Compare(kind, cells[i], cells[i], caseSensitive) != 0)
        fuzzsupport::Fail("a cell does not equal itself");
      for (size_t j = i + 1; j < cells.size() && j < i + 8; ++j) {
        int ab = tarvil::sortgrid::Compare(kind, cells[i], cells[j], caseSensitive);
        int ba = tarvil::sortgrid::Compare(kind, cells[j], cells[i], caseSensitive);
        if (Sign(ab) != -Sign(ba)) fuzzsupport::Fail("Compare is not antisymmetric");
      }
    }
  }
  QLocale::setDefault(kLocales[0]);
  return 0;
}
