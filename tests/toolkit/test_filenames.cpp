// File names as bytes in Qt text: every byte sequence comes back whole, and what is shown
// has U+FFFD where the bytes do not decode.
#include <gtest/gtest.h>

#include "toolkit/FileNames.h"

namespace tarvil {
namespace {

TEST(FileNames, BytesComeBackWholeAndUndecodableOnesShowAsReplacement) {
  const struct {
    const char* what;
    QByteArray bytes;
    QString shown;
  } cases[] = {
      {"ascii", "plain.txt", "plain.txt"},
      {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80.txt",
       QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80.txt")},
      {"two bytes that never decode", "\xFF\xFE.txt",
       QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD.txt")},
      {"latin-1", "caf\xE9", QString::fromUtf8("caf\xEF\xBF\xBD")},
      {"overlong slash",
       "a\xC0\xAF"
       "b",
       QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBD"
                         "b")},
      {"encoded surrogate", "\xED\xA0\x80",
       QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")},
      {"cut sequence", "x\xE2\x82", QString::fromUtf8("x\xEF\xBF\xBD\xEF\xBF\xBD")},
      {"valid beside invalid", "\xE2\x82\xAC\xFF", QString::fromUtf8("\xE2\x82\xAC\xEF\xBF\xBD")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString text = FileNameText(c.bytes);
    EXPECT_EQ(FileNameBytes(text), c.bytes);
    EXPECT_EQ(ShownFileName(text), c.shown);
  }
  // Two names that show alike stay two names.
  EXPECT_NE(FileNameText("\xFF"), FileNameText("\xFE"));
  // Text typed by a person is plain UTF-8.
  EXPECT_EQ(FileNameBytes(QString::fromUtf8("\xE2\x82\xAC/x")), QByteArray("\xE2\x82\xAC/x"));
}

}  // namespace
}  // namespace tarvil
