/*
 * Turns cell texts into values that sort and decides which kind suits a whole column. A CellParser
 * takes its formats from one locale when built, and its readers answer with an empty optional for
 * a text they can't read. DetectKind relies on that to try the kinds in turn, while Compare orders
 * two cells under a kind already chosen.
 */
#include "toolkit/SortKinds.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

#include "toolkit/TSortGrid.h"

namespace tarvil::sortgrid {

namespace {

// A locale whose short date carries a two-digit year reads it back as 19yy; the listing's
// dates (DOS dates, 1980 onwards) would then sort 2005 before 1985. Two-digit years are
// taken in the window 1980..2079 instead.
constexpr int kTwoDigitYearWindowStart = 1980;

// Only the last two digits of the year count: 05 gives 1905, below 1980, so 2005; 85 stays 1985;
// 79 becomes 2079.
QDate FixCentury(const QDate& d) {
  int y = d.year() % 100;
  int year = kTwoDigitYearWindowStart - kTwoDigitYearWindowStart % 100 + y;
  if (year < kTwoDigitYearWindowStart) year += 100;
  return QDate(year, d.month(), d.day());
}

}  // namespace

QString CellDateFormat(const QLocale& locale) {
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  if (format.contains(QLatin1String("MMM"))) return QStringLiteral("yyyy-MM-dd");
  return format;
}

QString CellTimeFormat(const QLocale& locale) {
  // The separator goes along with the seconds, so "H:mm:ss" becomes "H:mm" with no colon left
  // hanging.
  static const QRegularExpression seconds(QStringLiteral("[:.]s{1,2}(\\.z{1,3})?"));
  return locale.timeFormat(QLocale::ShortFormat).remove(seconds).trimmed();
}

CellParser::CellParser() : CellParser(QLocale()) {}

CellParser::CellParser(const QLocale& locale) : locale_(locale) {
  locale_.setNumberOptions(locale_.numberOptions() | QLocale::RejectGroupSeparator);
  dateFormat_ = CellDateFormat(locale_);
  // "yyyy" contains "yy" too, hence the second test.
  twoDigitYear_ =
      dateFormat_.contains(QLatin1String("yy")) && !dateFormat_.contains(QLatin1String("yyyy"));
  // Time takes the first format that fits, so the locale's own come before the fixed ones.
  timeFormats_ = {CellTimeFormat(locale_), locale_.timeFormat(QLocale::ShortFormat),
                  locale_.timeFormat(QLocale::LongFormat), QStringLiteral("H:mm:ss"),
                  QStringLiteral("H:mm")};
  timeFormats_.removeDuplicates();
}

std::optional<double> CellParser::Number(const QString& text) const {
  // Sizes are plain digits: read them without the locale's general number parser.
  if (text.size() > 0 && text.size() <= 15) {
    // Fifteen digits stay below 2^53, so the sum can't overflow and the double holds it exactly.
    qint64 v = 0;
    bool digits = true;
    for (QChar c : text) {
      if (c < u'0' || c > u'9') {
        digits = false;
        break;
      }
      v = v * 10 + (c.unicode() - u'0');
    }
    if (digits) return double(v);
  }
  bool ok = false;
  double v = locale_.toDouble(text, &ok);
  // Infinities and NaN would make no order; names like "nan" are texts.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<QDate> CellParser::Date(const QString& text) const {
  if (text.isEmpty()) return std::nullopt;
  QDate d = locale_.toDate(text, dateFormat_);
  if (!d.isValid()) return std::nullopt;
  if (twoDigitYear_) d = FixCentury(d);
  return d;
}

std::optional<int> CellParser::Time(const QString& text) const {
  QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (const QString& f : timeFormats_) {
    QTime v = locale_.toTime(t, f);
    if (v.isValid()) return v.msecsSinceStartOfDay();
  }
  return std::nullopt;
}

std::optional<qint64> CellParser::DateTime(const QString& text) {
  // Keyed by the untrimmed text. Failures are stored as well, so a repeated unreadable text isn't
  // parsed again.
  auto cached = dateTimeCache_.constFind(text);
  if (cached != dateTimeCache_.constEnd()) return *cached;

  std::optional<qint64> result;
  const QString t = text.trimmed();
  // Days times 86400000 plus the milliseconds of the day: a date alone counts as its midnight.
  auto value = [](const QDate& d, int msecs) { return d.toJulianDay() * qint64(86400000) + msecs; };
  if (auto d = Date(t)) {
    result = value(*d, 0);
  } else {
    // The date ends at one of the blanks; the locale's date may hold blanks itself.
    for (qsizetype i = 1; i < t.size() && !result; ++i) {
      // Only the first blank of a run is a split point. "2005-03-01 14:30" splits at 10, and Time
      // trims the blank left before "14:30".
      if (!t.at(i).isSpace() || t.at(i - 1).isSpace()) continue;
      auto date = Date(t.left(i));
      if (!date) continue;
      if (auto time = Time(t.mid(i))) result = value(*date, *time);
    }
  }
  dateTimeCache_.insert(text, result);
  return result;
}

QString UpperAZ(const QString& text) {
  QString out = text;
  QChar* p = out.data();
  for (qsizetype i = 0, n = out.size(); i < n; ++i) {
    char16_t c = p[i].unicode();
    if (c >= u'a' && c <= u'z') p[i] = QChar(char16_t(c - (u'a' - u'A')));
  }
  return out;
}

// One unreadable cell rules a kind out for the column; no cells at all give Numeric. SortColumn
// tries the kinds in this same order, so the two must stay in step.
Kind DetectKind(const std::vector<QString>& cells) {
  CellParser parser;
  auto all = [&](auto&& converts) {
    for (const QString& c : cells)
      if (!converts(c)) return false;
    return true;
  };
  if (all([&](const QString& c) { return parser.Number(c).has_value(); })) return Kind::Numeric;
  if (all([&](const QString& c) { return parser.DateTime(c).has_value(); })) return Kind::DateTime;
  if (all([&](const QString& c) { return parser.Time(c).has_value(); })) return Kind::Time;
  return Kind::Text;
}

namespace {
// A value missing on either side counts as equal.
template <typename T>
int Order(const std::optional<T>& a, const std::optional<T>& b) {
  if (!a || !b) return 0;
  return *a < *b ? -1 : (*b < *a ? 1 : 0);
}
}  // namespace

int Compare(Kind kind, const QString& a, const QString& b, bool caseSensitive) {
  // Built anew on each call, so the date-time cache doesn't carry over between comparisons.
  CellParser parser;
  switch (kind) {
    case Kind::Numeric:
      return Order(parser.Number(a), parser.Number(b));
    case Kind::DateTime:
      return Order(parser.DateTime(a), parser.DateTime(b));
    case Kind::Time:
      return Order(parser.Time(a), parser.Time(b));
    case Kind::Text:
      break;
  }
  // Compares by UTF-16 code unit: with case sensitivity "B" (0x42) comes before "a" (0x61),
  // without it after.
  int c = caseSensitive ? QString::compare(a, b, Qt::CaseSensitive)
                        : QString::compare(UpperAZ(a), UpperAZ(b), Qt::CaseSensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace tarvil::sortgrid
