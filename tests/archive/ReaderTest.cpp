// The entry-list reader on archives built byte by byte.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/Archiver.h"
#include "rtl/Exceptions.h"
#include "tests/archive/ReaderFixture.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil {
namespace {

using test::BuildZip;
using test::EndRecord;
using test::Le32;
using test::LocalHeader;
using test::LocalRecord;
using test::Names;
using test::TempDir;
using test::WriteFile;
using test::ZipEntry;
using ::testing::ElementsAreArray;
using namespace std::string_literals;

// Feeds handmade archive bytes to the component and checks the entry list, the error text and the
// number of OnDirUpdate calls. Tables of complete and failing archives each run through one
// parameterised body, and the later tests cover header fields, sparse files, rereading and
// locking. Many archives hold only local records and an end record of zeros, so their entries can
// come only from walking the local headers. Assigning the path starts the read, and the inherited
// counter adds up over a test, so tests that read more than once reset it or count on the sum.
class Reader : public test::ReaderTest {};

// One archive that must read without error. The expected names are in file order, since the match
// is ordered, and an empty list is a valid expectation.
struct CompleteCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> names;
};

// Cases print as their names, not as bytes.
void PrintTo(const CompleteCase& c, std::ostream* os) {
  *os << c.what;
}

class CompleteRead : public Reader, public ::testing::WithParamInterface<CompleteCase> {};

// An empty string from Open means no stream error was raised. The single update comes from
// assigning the path, so a second read or a second notification would fail here.
TEST_P(CompleteRead, ListsTheEntriesAndFiresOnDirUpdate) {
  EXPECT_EQ(Open(GetParam().bytes), "");
  EXPECT_THAT(Names(archiver), ElementsAreArray(GetParam().names));
  EXPECT_EQ(archiver.EntryCount(), static_cast<int32_t>(GetParam().names.size()));
  EXPECT_EQ(updates, 1);
}

std::string DataDescriptorArchive() {
  // Streamed entry: sizes 0 in the header, data then a 16-byte descriptor after it. The
  // walk passes over them in steps of 4 and finds the next header on its grid.
  ZipEntry streamed{.name = "s.txt", .data = "", .flags = 8};
  // The first header and its name take 30 + 5 = 35 bytes. Then 8 data bytes and the 16-byte
  // descriptor make 24, six steps of 4, so the next header starts at 59. Changing the data to a
  // length that is not a multiple of 4 would move that header off the grid.
  std::string bytes = LocalRecord(streamed) + "12345678" + test::DataDescriptor(0, 8, 8);
  bytes += LocalRecord({.name = "next", .data = "abcd"});
  return bytes + EndRecord(0, 0, 0);
}

// The explicit length 5 keeps the bytes after the NUL, which a plain literal would lose. The list
// is expected to show "ab", cut at the NUL, yet the record after it is still found, so the walk
// has to advance by the stored length of 5. An empty name still counts as an entry.
std::string NameWithNul() {
  return LocalRecord({.name = std::string("ab\0cd", 5), .data = "x"}) +
         LocalRecord({.name = "", .data = "y"}) + EndRecord(0, 0, 0);
}

// The prefix is 12 bytes long, a multiple of 4, so the first header lies on the search grid. The
// Zip64 case has 0xFFFFFFFF in both size fields and the real size, 3, in the extra field.
INSTANTIATE_TEST_SUITE_P(
    Archives, CompleteRead,
    ::testing::Values(
        CompleteCase{"EndRecordOnly", EndRecord(0, 0, 0), {}},
        CompleteCase{"TwoEntries",
                     BuildZip({{.name = "a.txt", .data = "hello"}, {.name = "d/b", .data = ""}}),
                     {"a.txt", "d/b"}},
        CompleteCase{"PrefixOnTheGrid",
                     BuildZip({{.name = "a", .data = "1"}}, {.prefix = "MZ\x90\0PROGRAM!"s}),
                     {"a"}},
        CompleteCase{"DataDescriptor", DataDescriptorArchive(), {"s.txt", "next"}},
        CompleteCase{"NulInNameAndEmptyName", NameWithNul(), {"ab", ""}},
        CompleteCase{"NameOver256Bytes",
                     BuildZip({{.name = std::string(300, 'n') + "/tail", .data = "z"}}),
                     {std::string(300, 'n') + "/tail"}},
        CompleteCase{"Zip64SizesFromTheLocalExtra",
                     LocalRecord({.name = "big",
                                  .data = "abc",
                                  .compSize = 0xFFFFFFFF,
                                  .size = 0xFFFFFFFF,
                                  .localExtra = test::Zip64Extra(3, 3)}) +
                         EndRecord(0, 0, 0),
                     {"big"}}),
    [](const auto& info) { return std::string(info.param.what); });

// One archive that must fail, with the exact message and the entries already listed when the error
// came.
struct FailCase {
  const char* what;
  std::string bytes;
  std::string error;
  std::vector<std::string> partial;
};

void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.what;
}

class FailedRead : public Reader, public ::testing::WithParamInterface<FailCase> {};

// A failed read is not rolled back: the entries found so far stay, the path stays assigned, and
// OnDirUpdate does not fire. Code that relies on the event is therefore not told of the partial
// list.
TEST_P(FailedRead, RaisesTheStreamErrorAndKeepsThePartialList) {
  EXPECT_EQ(Open(GetParam().bytes), GetParam().error);
  EXPECT_THAT(Names(archiver), ElementsAreArray(GetParam().partial));
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(archiver.ZipFilename(), path);
}

// A sound record of 30 + 5 + 1 = 36 bytes, put in front of damaged data to show that earlier
// entries are kept.
const std::string kFirst = LocalRecord({.name = "first", .data = "1"});
// Expected when the walk ends without finding an end record. The capital F in "File" differs from
// the other two messages, and the comparison is exact.
const std::string kErr1 = "Error 1 reading Zip File";
// Expected when a header or its name is cut short. That entry is not listed.
const std::string kErr2 = "Error 2 reading Zip file";
// Expected when an entry's extra field or data does not fit before the last 22 bytes, the size of
// an end record. The name has been read by then, so the entry itself is in the partial list.
const std::string kErr3 = "Error 3 reading Zip file";

// The lengths sit right at the limits. A signature plus 25 bytes is 29, one short of a local
// header. The first record plus 21 bytes is 57, so the last 22 bytes start at 35 while the entry
// ends at 36. With 24 zeros after the records there is room for an end record but none is found,
// which gives error 1 instead.
INSTANTIATE_TEST_SUITE_P(
    Archives, FailedRead,
    ::testing::Values(
        FailCase{"ZeroLength", "", kErr1, {}},
        FailCase{"NoStructure", "This is plainly not a zip archive.\n", kErr1, {}},
        FailCase{"TruncatedAfterEntries",
                 kFirst + kFirst + std::string(24, '\0'),
                 kErr1,
                 {"first", "first"}},
        FailCase{
            "HeaderCutShort", kFirst + Le32(0x04034B50) + std::string(25, '\0'), kErr2, {"first"}},
        FailCase{"NameCutShort",
                 kFirst + LocalHeader({.name = "abc", .nameLength = 65535}) + std::string(40, 'x'),
                 kErr2,
                 {"first"}},
        FailCase{"DataIntoTheLast22Bytes", kFirst + std::string(21, '\0'), kErr3, {"first"}},
        FailCase{
            "ExtraIntoTheLast22Bytes",
            LocalRecord({.name = "e", .localExtra = std::string(40, 'x')}) + std::string(21, '\0'),
            kErr3,
            {"e"}},
        FailCase{
            "SizeOf2To31InASmallFile",
            kFirst + LocalRecord({.name = "huge", .compSize = 0x80000000u}) + EndRecord(0, 0, 0),
            kErr3,
            {"first", "huge"}},
        FailCase{"SizeFFFFFFFFWithoutZip64Extra",
                 LocalRecord({.name = "huge", .compSize = 0xFFFFFFFFu}) + EndRecord(0, 0, 0),
                 kErr3,
                 {"huge"}},
        FailCase{"Zip64RealSizeBeyondTheFile",
                 LocalRecord({.name = "huge",
                              .compSize = 0xFFFFFFFFu,
                              .size = 0xFFFFFFFFu,
                              .localExtra = test::Zip64Extra(1ull << 40, 1ull << 40)}) +
                     EndRecord(0, 0, 0),
                 kErr3,
                 {"huge"}},
        FailCase{"Zip64ExtraCutShort",
                 LocalHeader(
                     {.name = "z", .compSize = 0xFFFFFFFFu, .localExtra = test::Zip64Extra(1, 1)})
                     .substr(0, 40),
                 kErr3,
                 {"z"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Values are stored as given, without checking the data: the size 1234 and the CRC do not belong
// to the 7 bytes of "payload", and those bytes are not a deflate stream. The compressed size is
// not set, so it follows the data length.
TEST_F(Reader, ReadsTheNineHeaderFields) {
  ASSERT_EQ(Open(BuildZip({{.name = "dir/f.bin",
                            .data = "payload",
                            .versionNeeded = 45,
                            .flags = 0x0800,
                            .method = 8,
                            .dosDateTime = 0x5A2B7C3D,
                            .crc = 0xDEADBEEF,
                            .size = 1234,
                            .localExtra = "\x55\x54\x01\x00\x01"s}})),
            "");
  ASSERT_EQ(archiver.EntryCount(), 1);
  const ZipDirEntry& e = archiver.DirEntry(0);
  EXPECT_EQ(e.VersionNeeded, 45);
  EXPECT_EQ(e.GeneralFlags, 0x0800);
  EXPECT_EQ(e.CompressionMethod, 8);
  EXPECT_EQ(e.DateTime, 0x5A2B7C3Du);
  EXPECT_EQ(e.CRC32, 0xDEADBEEFu);
  EXPECT_EQ(e.CompressedSize, 7u);
  EXPECT_EQ(e.UncompressedSize, 1234u);
  EXPECT_EQ(e.FileNameLength, 9);
  EXPECT_EQ(e.ExtraFieldLength, 5);
  EXPECT_EQ(e.FileName, "dir/f.bin");
}

// Large sizes in a sparse file: the data is a hole, only the headers are written.
TEST_F(Reader, LargeSizesThatTheFileReallyHolds) {
  struct Case {
    uint32_t compField;
    std::string extra;
    uint64_t realSize;
  };
  // The sizes are 2^31, which would turn negative in a signed 32-bit integer, then 0xFFFFFFFF as a
  // real size, equal to the Zip64 marker itself, and 5 GiB, which does not fit in 32 bits.
  const Case cases[] = {
      {0x80000000u, "", 0x80000000u},
      {0xFFFFFFFFu, test::Zip64Extra(0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFu},
      {0xFFFFFFFFu, test::Zip64Extra(5ull << 30, 5ull << 30), 5ull << 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.realSize);
    ZipEntry big{
        .name = "big", .compSize = c.compField, .size = c.compField, .localExtra = c.extra};
    const std::string header = LocalHeader(big);
    const std::string tail = LocalRecord({.name = "after", .data = "!"}) + EndRecord(0, 0, 0);
    WriteFile(path, header);
    int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // The next header must start exactly where the declared data ends. In the first case that is
    // 30 + 3 + 2147483648 = 2147483681.
    const off_t at = static_cast<off_t>(header.size() + c.realSize);
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), at), static_cast<ssize_t>(tail.size()));
    ::close(fd);
    // The fixture's counter carries over from the previous case, so it is cleared to check for one
    // update per read.
    updates = 0;
    ASSERT_NO_THROW(archiver.SetZipFilename(path));
    EXPECT_THAT(Names(archiver), ElementsAreArray({"big", "after"}));
    EXPECT_EQ(archiver.DirEntry(0).CompressedSize, c.realSize);
    EXPECT_EQ(archiver.DirEntry(0).UncompressedSize, c.realSize);
    EXPECT_EQ(updates, 1);
  }
}

// Open, the repeated assignment and ReadDirectory make three reads, so assigning an unchanged path
// is not skipped. One entry at the end shows that the list is rebuilt, not appended to.
TEST_F(Reader, RereadingTheSamePathFiresOnDirUpdateAgain) {
  ASSERT_EQ(Open(BuildZip({{.name = "a", .data = "1"}})), "");
  archiver.SetZipFilename(path);
  archiver.ReadDirectory();
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(archiver.EntryCount(), 1);
}

// The list is filled first so that emptying it can be seen. Unlike a zero-length file, which
// raises error 1, these paths raise nothing.
TEST_F(Reader, AMissingPathOrAFolderEmptiesTheListSilently) {
  ASSERT_EQ(Open(BuildZip({{.name = "a", .data = "1"}})), "");
  ASSERT_EQ(archiver.EntryCount(), 1);
  for (const std::string& other : {dir / "missing.zip", dir.path()}) {
    updates = 0;
    archiver.SetZipFilename(other);
    EXPECT_EQ(archiver.EntryCount(), 0);
    EXPECT_TRUE(archiver.DirEntries().empty());
    EXPECT_EQ(updates, 0);
  }
  archiver.SetZipFilename("");
  EXPECT_EQ(archiver.EntryCount(), 0);
}

// An flock lock belongs to the open file description, so this second descriptor conflicts with the
// component's own open even within one process. The file is written directly because Open would
// also read it before the lock is taken.
TEST_F(Reader, AFileLockedElsewhereCannotBeOpened) {
  WriteFile(path, BuildZip({{.name = "a", .data = "1"}}));
  int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  try {
    archiver.SetZipFilename(path);
    ADD_FAILURE() << "no error";
  } catch (const rtl::EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    // The lock error is a subclass of the general open error, so callers can catch either, and the
    // message stays the general one.
    EXPECT_NE(dynamic_cast<const rtl::EArchiveInUse*>(&e), nullptr) << "not told as a lock";
  }
  ::close(fd);
  // Closing the descriptor released the lock. The path was kept through the failure, so a plain
  // reread succeeds without assigning it again.
  EXPECT_NO_THROW(archiver.ReadDirectory());
  EXPECT_EQ(archiver.EntryCount(), 1);
}

// Entries far apart: the walk seeks past data that lies beyond its buffer.
TEST_F(Reader, EntriesWithDataLargerThanTheBuffer) {
  std::vector<ZipEntry> entries;
  // Each entry is 7 bytes longer than the one before, so the headers start at offsets 0, 0, 3, 1
  // and 2 modulo 4. They can be reached only by adding up the sizes, not by stepping on a 4-byte
  // grid.
  for (int i = 0; i < 5; ++i)
    entries.push_back({.name = "e" + std::to_string(i), .data = std::string(100000 + i * 7, 'd')});
  ASSERT_EQ(Open(BuildZip(entries)), "");
  EXPECT_THAT(Names(archiver), ElementsAreArray({"e0", "e1", "e2", "e3", "e4"}));
  EXPECT_EQ(archiver.DirEntry(4).CompressedSize, 100028u);
}

}  // namespace
}  // namespace tarvil
