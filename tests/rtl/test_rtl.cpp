/*
 * Checks the run-time helpers without any window: DOS dates, error codes and their texts, file and
 * folder queries, and name functions. Date cases are packed from readable fields by a local helper
 * and go through both the decoder that returns a flag and the one that throws, which must agree.
 * The error tests build on each other, since the texts CreateDir throws are those of the code
 * table. Tests that need files make them in a temporary folder of their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rtl/DosDateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "tests/support/engine/TempDir.h"

using namespace tarvil::rtl;
using tarvil::test::TempDir;

namespace {

// Seconds are given in units of two, as stored, so 29 means 58. Nothing is checked, and the bad
// values used below still fit their fields (month 13 in 4 bits, hour 24 in 5, minute 60 in 6), so
// they reach the decoder without spilling into a neighbour.
uint32_t Dos(int y, int mo, int d, int h, int mi, int s2) {
  return (static_cast<uint32_t>(y - 1980) << 25) | (static_cast<uint32_t>(mo) << 21) |
         (static_cast<uint32_t>(d) << 16) | (static_cast<uint32_t>(h) << 11) |
         (static_cast<uint32_t>(mi) << 5) | static_cast<uint32_t>(s2);
}

struct DosCase {
  uint32_t value;
  bool valid;
};

class DosDecode : public ::testing::TestWithParam<DosCase> {};

TEST_P(DosDecode, ValidityRules) {
  DateTimeParts p;
  EXPECT_EQ(TryDecodeDosDateTime(GetParam().value, p), GetParam().valid) << GetParam().value;
  if (!GetParam().valid) {
    EXPECT_THROW(DecodeDosDateTime(GetParam().value), EConvertError);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DosDecode,
    ::testing::Values(DosCase{Dos(2024, 2, 29, 23, 59, 29), true},  // leap day, 23:59:58
                      DosCase{Dos(2023, 2, 29, 0, 0, 0), false},    // no leap year
                      DosCase{Dos(2000, 2, 29, 0, 0, 0), true},     // 400-year leap
                      DosCase{Dos(2100, 2, 29, 0, 0, 0), false},    // century, not leap
                      DosCase{0, false},                            // month 0, day 0
                      DosCase{Dos(1990, 13, 1, 0, 0, 0), false},
                      DosCase{Dos(1990, 4, 31, 0, 0, 0), false},
                      DosCase{Dos(1990, 4, 30, 24, 0, 0), false},
                      DosCase{Dos(1990, 4, 30, 0, 60, 0), false},
                      DosCase{Dos(1990, 4, 30, 0, 0, 30), false},  // 60 seconds
                      DosCase{Dos(1980, 1, 1, 0, 0, 0), true}));

// The stored 10 decodes to 20 seconds and is halved again on encoding. An odd second has no stored
// form, so only even ones can survive the round trip.
TEST(DosDateTime, DecodesFieldsAndRoundTrips) {
  DateTimeParts p = DecodeDosDateTime(Dos(2021, 7, 14, 13, 45, 10));
  EXPECT_EQ(p.year, 2021);
  EXPECT_EQ(p.month, 7);
  EXPECT_EQ(p.day, 14);
  EXPECT_EQ(p.hour, 13);
  EXPECT_EQ(p.minute, 45);
  EXPECT_EQ(p.second, 20);
  EXPECT_EQ(EncodeDosDateTime(p), Dos(2021, 7, 14, 13, 45, 10));
}

TEST(InOutError, TextsAndErrnoMapping) {
  EXPECT_EQ(InOutErrorText(2), "File not found");
  EXPECT_EQ(InOutErrorText(3), "Invalid filename");
  EXPECT_EQ(InOutErrorText(4), "Too many open files");
  EXPECT_EQ(InOutErrorText(5), "File access denied");
  EXPECT_EQ(InOutErrorText(100), "Read beyond end of file");
  EXPECT_EQ(InOutErrorText(101), "Disk full");
  EXPECT_EQ(InOutErrorText(106), "Invalid numeric input");
  // A code without a text of its own falls back to its number.
  EXPECT_EQ(InOutErrorText(77), "I/O error 77");
  EXPECT_EQ(InOutCodeFromErrno(ENOENT), 2);
  EXPECT_EQ(InOutCodeFromErrno(ENOTDIR), 3);
  EXPECT_EQ(InOutCodeFromErrno(EMFILE), 4);
  EXPECT_EQ(InOutCodeFromErrno(EACCES), 5);
  EXPECT_EQ(InOutCodeFromErrno(EROFS), 5);
  EXPECT_EQ(InOutCodeFromErrno(EEXIST), 5);
  EXPECT_EQ(InOutCodeFromErrno(ENOSPC), 101);
  EXPECT_EQ(InOutCodeFromErrno(EIO), EIO);
}

TEST(FileSystem, ExistsMeansRegularFileOrLinkToOne) {
  TempDir dir;
  tarvil::test::WriteFile(dir / "a.zip", "x");
  ::mkdir((dir / "folder.zip").c_str(), 0755);
  ASSERT_EQ(::symlink((dir / "a.zip").c_str(), (dir / "link.zip").c_str()), 0);
  // These are ASSERTs because a link that was never made would also count as not existing, and the
  // dangling case would pass without testing anything.
  ASSERT_EQ(::symlink((dir / "gone").c_str(), (dir / "dangling").c_str()), 0);
  EXPECT_TRUE(FileExists(dir / "a.zip"));
  EXPECT_TRUE(FileExists(dir / "link.zip"));
  EXPECT_FALSE(FileExists(dir / "folder.zip"));
  EXPECT_FALSE(FileExists(dir / "dangling"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(DirectoryExists(dir / "folder.zip"));
  EXPECT_FALSE(DirectoryExists(dir / "a.zip"));
}

TEST(FileSystem, CreateDirReportsTheRuntimeTexts) {
  TempDir dir;
  EXPECT_NO_THROW(CreateDir(dir / "one"));
  try {
    // mkdir reports a missing parent as ENOENT, which the mapping above turns into 2, "File not
    // found". CreateDir is held to the text of code 3 here, so it cannot rely on that mapping
    // alone.
    CreateDir(dir / "missing/two");
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Invalid filename");
  }
  try {
    // An existing folder gives EEXIST, which maps to 5 and so to the text for denied access.
    CreateDir(dir / "one");
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "File access denied");
  }
  EXPECT_THROW(CreateDir(""), EInOutError);
}

// The dot is part of the result, and a dot before the last slash does not count. The case
// functions change ASCII letters only, so bytes such as E4 pass through and names that are not
// valid UTF-8 stay intact.
TEST(FileSystem, ExtensionIsAfterTheLastDotOfTheLastComponent) {
  EXPECT_EQ(ExtractFileExt("/a/backup.zip"), ".zip");
  EXPECT_EQ(ExtractFileExt("/a.zip/backup"), "");
  EXPECT_EQ(ExtractFileExt("/a/b:c.EXE"), ".EXE");
  EXPECT_EQ(ExtractFileExt("noext"), "");
  EXPECT_EQ(UpperCase("abc\xe4z."), "ABC\xe4Z.");
  EXPECT_EQ(LowerCase("ABC\xc4Z"), "abc\xc4z");
}

TEST(FileSystem, ExeDirEndsWithSlash) {
  std::string d = ExeDir();
  // back() on an empty string is undefined, so the test has to stop here if there is no path.
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d.back(), '/');
  EXPECT_TRUE(DirectoryExists(d));
}

}  // namespace
