// The parsing behind the grid's click sorting: each cell kind's value, read once per sort.
// The kind rules themselves (DetectKind, Compare) are declared in TSortGrid.h.
#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

namespace tarvil::sortgrid {

// Reads cells as the sort's kinds do, in one locale (QLocale() when constructed: the
// system's locale unless a test has pinned another with QLocale::setDefault).
class CellParser {
 public:
  CellParser();
  explicit CellParser(const QLocale& locale);

  // A floating-point number in the locale's format (no group separators; finite only).
  std::optional<double> Number(const QString& text) const;
  // The locale's short date, optionally followed by a time; milliseconds on one scale.
  std::optional<qint64> DateTime(const QString& text);
  // A time alone, in the locale's short or long format or as H:mm[:ss].
  std::optional<int> Time(const QString& text) const;

 private:
  std::optional<QDate> Date(const QString& text) const;

  QLocale locale_;
  QString dateFormat_;
  bool twoDigitYear_ = false;
  QStringList timeFormats_;
  QHash<QString, std::optional<qint64>> dateTimeCache_;  // listings repeat date-times a lot
};

// The formats of the listing's date-time cells, which the date-time kind reads back: the
// locale's short date, with the month as a number (yyyy-MM-dd) where that spells it as a word
// (the C locale's "d MMM yyyy"), and the locale's short time without seconds (DOS times step
// by two seconds). Both fit the listing's narrow Date/Time column.
QString CellDateFormat(const QLocale& locale);
QString CellTimeFormat(const QLocale& locale);

// Upper-cases the letters a to z only, as the text comparison wants.
QString UpperAZ(const QString& text);

}  // namespace tarvil::sortgrid
