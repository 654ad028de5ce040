// The sort's cell kinds and comparisons, in the pinned en_US locale (short date M/d/yy,
// short time h:mm AP) unless a case pins another.
#include <gtest/gtest.h>

#include <QLocale>

#include "toolkit/TSortGrid.h"

namespace tarvil::sortgrid {
namespace {

// Swaps the process-wide default locale for the life of a block. The destructor puts the old one
// back even when a test returns early, so later tests still run under the pinned locale.
class LocaleScope {
 public:
  // The initializer reads the default before the body replaces it; saving it in the body after the
  // call would keep the new locale.
  explicit LocaleScope(const QLocale& l) : saved_(QLocale()) { QLocale::setDefault(l); }
  ~LocaleScope() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

struct KindCase {
  const char* what;
  std::vector<QString> cells;
  Kind kind;
};

// One cell that does not fit is enough to make the column Text: "900" alone is numeric, but with
// "a.txt" beside it the answer is Text.
TEST(SortKinds, DetectKindFromEveryCell) {
  const KindCase cases[] = {
      {"sizes", {"900", "1000", "0"}, Kind::Numeric},
      {"decimals and exponents", {"1.5", "-2e3", " 7 "}, Kind::Numeric},
      {"group separators are not numbers", {"1,000", "2"}, Kind::Text},
      {"nan and inf are names", {"nan", "1"}, Kind::Text},
      {"inf alone", {"inf"}, Kind::Text},
      {"listing date-times", {"3/5/24  1:05 PM", "12/31/99  11:59 PM"}, Kind::DateTime},
      {"dates alone", {"3/5/24", "1/1/80"}, Kind::DateTime},
      {"a date and a bad month", {"3/5/24", "13/5/24"}, Kind::Text},
      {"times", {"1:05 PM", "13:05", "0:00:30"}, Kind::Time},
      {"one name among numbers", {"900", "a.txt"}, Kind::Text},
      {"an empty cell", {"", "1"}, Kind::Text},
      {"names", {"b/c.txt", "A.TXT"}, Kind::Text},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectKind(c.cells), c.kind) << c.what;
}

TEST(SortKinds, DetectKindFollowsTheDefaultLocale) {
  // German takes the comma as decimal point and dates as day.month.year, so "1,5" becomes a number
  // and the en_US date-time falls back to Text.
  LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(DetectKind({"1,5", "2"}), Kind::Numeric);
  EXPECT_EQ(DetectKind({"05.03.24  13:05", "31.12.99  23:59"}), Kind::DateTime);
  EXPECT_EQ(DetectKind({"3/5/24  1:05 PM"}), Kind::Text);
}

struct CompareCase {
  const char* what;
  Kind kind;
  QString a, b;
  bool caseSensitive;
  // Matched exactly, so Compare has to return -1, 0 or 1 and not just a value of the right sign.
  int expected;
};

TEST(SortKinds, CompareByKind) {
  // The rows ordered by value would come out the other way round as text: "900" sorts after "1000"
  // by characters but expects -1. The '_' row fixes the direction of folding: against 'a' (0x61)
  // it would be smaller, against 'A' it is larger.
  const CompareCase cases[] = {
      {"numbers by value", Kind::Numeric, "900", "1000", false, -1},
      {"equal values", Kind::Numeric, "5", "5.0", false, 0},
      {"a failed number counts as equal", Kind::Numeric, "x", "1", false, 0},
      {"date-times by value", Kind::DateTime, "3/4/85  1:00 PM", "1/2/05  9:00 AM", false, -1},
      {"two-digit years after 1999", Kind::DateTime, "1/2/05  10:00 AM", "12/31/99  11:59 PM",
       false, 1},
      {"time of day inside one date", Kind::DateTime, "1/2/05  9:00 AM", "1/2/05  10:00 AM", false,
       -1},
      {"a failed date counts as equal", Kind::DateTime, "", "1/2/05", false, 0},
      {"times by value", Kind::Time, "9:00 AM", "10:00 AM", false, -1},
      {"a before B ignoring case", Kind::Text, "a.txt", "B.txt", false, -1},
      {"case-only difference is equal", Kind::Text, "Readme", "README", false, 0},
      {"case counts when asked", Kind::Text, "B", "a", true, -1},
      {"prefix first", Kind::Text, "ab", "abc", false, -1},
      {"only a to z fold", Kind::Text, QString::fromUtf8("\xc3\xa9"), QString::fromUtf8("\xc3\x89"),
       false, 1},
      {"by character code", Kind::Text, "_", "a", false, 1},  // '_' 0x5F > 'A' 0x41
  };
  for (const auto& c : cases)
    EXPECT_EQ(Compare(c.kind, c.a, c.b, c.caseSensitive), c.expected) << c.what;
}

}  // namespace
}  // namespace tarvil::sortgrid
