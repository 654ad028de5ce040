// Names that climb out or lead through links, data that lies, entries that share their bytes:
// refused with an error, nothing written outside the destination, no partial file left.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "UnzipFixture.h"
#include "tests/support/engine/ArchiveBytes.h"

namespace unzip_test {
namespace {

// The label becomes part of the generated test's name, so it may hold only letters, digits and
// underscores. The name may contain @ROOT@, which the test body fills in.
struct NameCase {
  const char* label;
  std::string name;
};
// GoogleTest finds this by argument type; without it a failing parameter would be printed as raw
// bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.label;
}

class HostileName : public UnzipTest, public ::testing::WithParamInterface<NameCase> {};

// Pairs one bad name with a good one, so that a refusal which stopped the whole batch would fail
// as surely as a bad name let through.
TEST_P(HostileName, IsRefusedAndTheRestExtracts) {
  std::string name = GetParam().name;
  // Parameters are built before any fixture exists, so the absolute path can only be filled in
  // here. It points into the test's own root, where a file written by mistake would show up in the
  // tree check.
  if (name.find("@ROOT@") != std::string::npos) name.replace(name.find("@ROOT@"), 6, root());
  std::string archive = Archive(
      "h.zip", BuildZip({{.name = name, .data = "evil"}, {.name = "good.txt", .data = "good"}}));
  // Dropping the folders must not rescue a bad name: "sub/../../evil.txt" could be cut down to a
  // harmless "evil.txt", yet it is still refused. The second round meets good.txt from the first,
  // hence overWrite.
  for (bool dirNames : {true, false}) {
    SCOPED_TRACE(dirNames ? "with folders" : "flat");
    RunResult run = Extract(archive, {.dirNames = dirNames, .overWrite = true});
    // A result of 1 goes with a batch that had errors but ran on. Further down, 2 goes with
    // everything extracted and 0 with an archive that could not be used at all.
    EXPECT_EQ(run.result, 1);
    ASSERT_EQ(run.Errors().size(), 1u);
    // Only good.txt is reported as started, so the refusal comes before any work on the entry.
    EXPECT_EQ(run.Of(TARVIL_ACTION_FILE_STARTED).size(), 1u);
    // The whole root is listed, not just the destination, because "../evil.txt" would land beside
    // h.zip.
    EXPECT_EQ(Tree(root()), (std::vector<std::string>{"h.zip", "out/", "out/good.txt"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Names, HostileName,
                         ::testing::Values(NameCase{"DotDot", "../evil.txt"},
                                           NameCase{"DotDotInside", "sub/../../evil.txt"},
                                           NameCase{"DotDotLast", "sub/.."},
                                           NameCase{"Absolute", "@ROOT@/evil.txt"},
                                           NameCase{"Backslash", "..\\evil.txt"},
                                           NameCase{"DriveLetter", "C:/evil.txt"},
                                           NameCase{"DriveRelative", "c:evil.txt"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(UnzipTest, SymlinkEntryIsNotCreatedNorFollowedByALaterEntry) {
  ASSERT_EQ(Sh("mkdir '" + root() + "/outside'"), 0);
  // Mode 0120777 marks an entry as a symbolic link whose data is the target. One target is
  // absolute and one relative, and each link is followed by an entry that would pass through it.
  std::string archive =
      Archive("l.zip", BuildZip({{.name = "link", .data = root() + "/outside", .unixMode = 0120777},
                                 {.name = "link/evil.txt", .data = "evil"},
                                 {.name = "rel", .data = "../outside", .unixMode = 0120777},
                                 {.name = "rel/evil.txt", .data = "evil"},
                                 {.name = "good.txt", .data = "good"}}));
  RunResult run = Extract(archive);
  EXPECT_EQ(run.result, 1);
  // Two links and the two files beneath them. The files are refused as well, rather than put into
  // a new ordinary folder with the link's name.
  EXPECT_EQ(run.Errors().size(), 4u);
  EXPECT_EQ(Tree(root()), (std::vector<std::string>{"l.zip", "out/", "out/good.txt", "outside/"}));
}

TEST_F(UnzipTest, SymlinksAlreadyOnDiskAreNotWrittenThrough) {
  ASSERT_EQ(Sh("mkdir '" + root() + "/outside'"), 0);
  // A relative target is resolved from the folder that holds the link, so from inside the
  // destination this leads to root()/outside.
  ASSERT_EQ(symlink("../outside", (out() + "/sub").c_str()), 0);
  // The target does not exist, so writing through the link would create it, and the listing of
  // outside below would show it.
  ASSERT_EQ(symlink("../outside/target.txt", (out() + "/a.txt").c_str()), 0);
  std::string archive =
      Archive("d.zip", BuildZip({{.name = "sub/evil.txt", .data = "evil"},
                                 {.name = "a.txt", .data = "replaces the link"}}));
  RunResult run = Extract(archive, {.dirNames = true, .overWrite = true});
  // The folder link is refused; the link named like a file is replaced, its target untouched.
  EXPECT_EQ(run.result, 1);
  EXPECT_TRUE(run.HasErrorMentioning("symbolic link"));
  EXPECT_EQ(Tree(root() + "/outside"), std::vector<std::string>{});
  char buf[64];
  // readlink fails on anything but a link, which shows that a.txt is now a file of its own.
  // Reading the content alone would not tell, since that follows links.
  EXPECT_EQ(readlink((out() + "/a.txt").c_str(), buf, sizeof buf), -1);
  EXPECT_EQ(ReadFile(out() + "/a.txt"), "replaces the link");
}

// The message is a fragment that must occur in the text of the single error the entry causes.
struct DamageCase {
  const char* label;
  ZipEntry bad;
  const char* message;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.label;
}

class Damaged : public UnzipTest, public ::testing::WithParamInterface<DamageCase> {};

// The bad entry comes first, so after.txt can only appear if the batch goes on. It must also be
// the only file left, which covers entries that fail after part of their output was written.
TEST_P(Damaged, EntryLeavesNoFileAndTheBatchGoesOn) {
  const std::string big(100000, 'b');
  std::string archive =
      Archive("bad.zip", BuildZip({GetParam().bad, {.name = "after.txt", .data = "fine"}}));
  RunResult run = Extract(archive);
  EXPECT_EQ(run.result, 1);
  ASSERT_EQ(run.Errors().size(), 1u);
  EXPECT_NE(run.Errors()[0].text.find(GetParam().message), std::string::npos)
      << run.Errors()[0].text;
  EXPECT_EQ(Tree(out()), std::vector<std::string>{"after.txt"});
}

// Varied but repeatable text of about 98,000 bytes, starting "0,7919,5831,". As 10007 is prime,
// the numbers repeat only after 10007 steps.
const std::string kData = [] {
  std::string s;
  for (int i = 0; i < 20000; ++i) s += std::to_string(i * 7919 % 10007) + ",";
  return s;
}();

// Each case makes one header value or the data disagree with the rest, and the expected word ties
// the error to that cause. With a size of 1000, for example, the roughly 98,000 bytes of output
// must be called longer, not reported as a checksum mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, Damaged,
    ::testing::Values(
        DamageCase{"StoredCrcMismatch", {.name = "x", .data = kData, .crc = 0x12345678}, "CRC"},
        DamageCase{
            "DeflatedCrcMismatch", {.name = "x", .data = kData, .deflate = true, .crc = 1}, "CRC"},
        DamageCase{
            "StoredLongerThanDeclared", {.name = "x", .data = kData, .size = 1000}, "longer"},
        DamageCase{"DeflatedLongerThanDeclared",
                   {.name = "x", .data = kData, .deflate = true, .size = 1000},
                   "longer"},
        DamageCase{
            "StoredShorterThanDeclared", {.name = "x", .data = kData, .compSize = 5000}, "shorter"},
        DamageCase{"DeflatedShorterThanDeclared",
                   {.name = "x", .data = kData, .deflate = true, .size = kData.size() + 10},
                   "shorter"},
        DamageCase{"DeflateStreamCut",
                   {.name = "x", .data = kData, .deflate = true, .truncateData = true},
                   "damaged"},
        DamageCase{"DataPastTheArchive",
                   {.name = "x", .data = "abc", .compSize = 1u << 30},
                   "past the end"},
        DamageCase{"Encrypted", {.name = "x", .data = "abc", .flags = 1}, "encrypted"},
        DamageCase{"UnknownMethod", {.name = "x", .data = "abc", .method = 77}, "not supported"}),
    [](const auto& info) { return std::string(info.param.label); });

// Entries too large to inflate in one buffer stream through zlib; the same checks hold there.
TEST_F(UnzipTest, LargeDeflatedEntriesAreCheckedWhileStreaming) {
  std::string data;
  // The loop stops at the first size above 64 MiB, at most one kData further, so 65 MiB is enough
  // to avoid reallocation.
  data.reserve(65u << 20);
  while (data.size() <= (64u << 20)) data += kData;
  // Compressed once and shared by the cases, since repeating it for each of them would be slow.
  const std::string deflated = RawDeflate(data, 1);
  const uint32_t crc = Crc32(data);
  // The entry's bytes are the deflate stream itself, declared as deflated.
  auto entry = [&](uint32_t declaredCrc, uint64_t declaredSize, size_t keep) {
    // The checksum and size describe the inflated data, while BuildZip is handed only the
    // compressed stream, so both are given explicitly. The deflate field stays unset because the
    // bytes are already compressed.
    return ZipEntry{.name = "big.bin",
                    .data = deflated.substr(0, keep),
                    .method = 8,
                    .crc = declaredCrc,
                    .size = declaredSize};
  };
  // One flipped checksum bit, or a size off by 1000 bytes either way, must be enough to fail. A
  // cut stream is reported as "too early" here, where the smaller entry above gives "damaged".
  struct Case {
    const char* label;
    ZipEntry big;
    const char* message;  // nullptr: extracts
  } cases[] = {
      {"whole", entry(crc, data.size(), deflated.size()), nullptr},
      {"CRC mismatch", entry(crc ^ 1, data.size(), deflated.size()), "CRC"},
      {"longer than declared", entry(crc, data.size() - 1000, deflated.size()), "longer"},
      {"shorter than declared", entry(crc, data.size() + 1000, deflated.size()), "shorter"},
      {"stream cut", entry(crc, data.size(), deflated.size() / 2), "too early"},
      // Every byte set: a block of the reserved type 3 right at the start.
      {"damaged",
       ZipEntry{.name = "big.bin",
                .data = std::string(deflated.size(), '\xff'),
                .method = 8,
                .crc = crc,
                .size = data.size()},
       "damaged"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Removes what the "whole" case extracted, so that a big.bin found later can only come from
    // the current case. A missing file is fine, so the result is ignored.
    std::remove((out() + "/big.bin").c_str());
    std::string archive =
        Archive("big.zip", BuildZip({c.big, {.name = "after.txt", .data = "fine"}}));
    RunResult run = Extract(archive, {.overWrite = true});
    if (c.message == nullptr) {
      EXPECT_EQ(run.result, 2);
      // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings of over 64 MiB on a
      // mismatch.
      EXPECT_TRUE(ReadFile(out() + "/big.bin") == data);
    } else {
      EXPECT_EQ(run.result, 1);
      ASSERT_EQ(run.Errors().size(), 1u);
      EXPECT_NE(run.Errors()[0].text.find(c.message), std::string::npos) << run.Errors()[0].text;
      EXPECT_EQ(Tree(out()), std::vector<std::string>{"after.txt"});
    }
  }
}

// The non-recursive zip bomb: many central records over one stretch of data.
TEST_F(UnzipTest, OverlappingEntriesAreRefused) {
  std::string data(50000, 'k');
  std::string archive = Archive(
      "bomb.zip", BuildZip({{.name = "kernel", .data = data, .deflate = true},
                            {.name = "copy1", .data = data, .deflate = true, .sameDataAs = 0},
                            {.name = "copy2", .data = data, .deflate = true, .sameDataAs = 0},
                            {.name = "separate.txt", .data = "ok"}}));
  RunResult run = Extract(archive);
  EXPECT_EQ(run.result, 1);
  // The first entry is refused along with its two copies, although it comes before them. Sharing
  // must therefore be known before any of the three is extracted.
  EXPECT_EQ(run.Errors().size(), 3u);
  EXPECT_TRUE(run.HasErrorMentioning("overlaps"));
  EXPECT_EQ(Tree(out()), std::vector<std::string>{"separate.txt"});
}

TEST_F(UnzipTest, UnreadableArchivesGiveOneErrorAndNothing) {
  std::string good = BuildZip({{.name = "a.txt", .data = kData, .deflate = true}});
  // Code 2 goes with a path that opens no file, and code 1 with a file that opens but is no usable
  // archive. The truncated case loses 30 bytes: an end record without a comment takes 22, so 8
  // bytes of the directory go too.
  struct Case {
    const char* label;
    std::string path;
    int code;
  } cases[] = {{"missing", root() + "/nothing.zip", 2},
               {"not an archive", Archive("text.zip", "just some text, no archive at all"), 1},
               {"truncated", Archive("cut.zip", good.substr(0, good.size() - 30)), 1},
               {"empty name", "", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RunResult run = Extract(c.path);
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.Errors().size(), 1u);
    EXPECT_EQ(run.Errors()[0].code, c.code);
    // Even a batch that never got going closes with its finish report, so a caller can rely on
    // that as the last one.
    EXPECT_EQ(run.reports.back().action, TARVIL_ACTION_BATCH_FINISHED);
    EXPECT_EQ(Tree(out()), std::vector<std::string>{});
  }
}

// Cut or scrambled archives: whatever is refused, nothing lands outside the destination and no
// temporary file stays behind.
TEST_F(UnzipTest, CutAndScrambledArchivesLeaveOnlyWholeFiles) {
  std::string good = BuildZip({{.name = "a/one.txt", .data = kData, .deflate = true},
                               {.name = "a/", .unixMode = 040755},
                               {.name = "two.txt", .data = kData.substr(0, 30000)},
                               {.name = "three.txt", .data = kData, .deflate = true}});
  std::vector<std::string> variants;
  // Fifteen cuts, from one sixteenth of the archive to fifteen sixteenths, each losing the end
  // record.
  for (int k = 1; k < 16; ++k) variants.push_back(good.substr(0, good.size() * k / 16));
  // A fixed seed gives the same variants on every run, so the number in a failure's trace is
  // enough to reproduce it.
  uint32_t x = 2024;
  for (int i = 0; i < 200; ++i) {
    std::string v = good;
    // One to four changes per variant, depending on i.
    for (int flips = 0; flips < 1 + i % 4; ++flips) {
      x = x * 1103515245u + 12345u;
      // The mask lies between 1 and 255 and is never 0, so each step really changes a byte. The
      // first draw, x = 131874305, has a top byte of 7 and so a mask of 8. The position comes from
      // the bits above the lowest eight, which repeat soonest in this kind of generator.
      v[(x >> 8) % v.size()] ^= static_cast<char>(1 + (x >> 24) % 255);
    }
    variants.push_back(v);
  }
  for (size_t i = 0; i < variants.size(); ++i) {
    SCOPED_TRACE("variant " + std::to_string(i));
    // Leftovers would be blamed on the next variant. The second pattern catches hidden files
    // without matching "." or "..", and -f keeps quiet when a pattern matches nothing.
    Sh("rm -rf '" + out() + "'/* '" + out() + "'/.[!.]*");
    std::string archive = Archive("v.zip", variants[i]);
    RunResult run = Extract(archive, {.overWrite = true});
    // How many errors a variant causes is left open, but the batch must finish exactly once.
    EXPECT_EQ(run.Of(TARVIL_ACTION_BATCH_FINISHED).size(), 1u);
    std::vector<std::string> outside = Tree(root());
    for (const std::string& path : outside) {
      // rfind with position 0 tests for a prefix, so this accepts the destination folder itself
      // and whatever is below it.
      EXPECT_TRUE(path == "v.zip" || path.rfind("out/", 0) == 0) << path;
      EXPECT_EQ(path.find(".part"), std::string::npos) << path;
    }
    // What did land is what the archive's undamaged entries hold.
    for (const char* name : {"a/one.txt", "three.txt"}) {
      // Damage may have cost the entry, so a missing file is accepted, but one that exists must be
      // complete.
      if (Exists(out() + "/" + name)) {
        EXPECT_TRUE(ReadFile(out() + "/" + name) == kData) << name;
      }
    }
  }
}

TEST_F(UnzipTest, LockedArchiveIsNotRead) {
  std::string archive = Archive("locked.zip", BuildZip({{.name = "a.txt", .data = "a"}}));
  int fd = open(archive.c_str(), O_RDONLY);
  // flock belongs to the open file description, so this lock also conflicts with a separate open
  // of the archive in the same process. An fcntl record lock would not.
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  RunResult run = Extract(archive);
  // Closing the only descriptor releases the lock, so it has to stay open until Extract has
  // returned.
  close(fd);
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.HasErrorMentioning("in use"));
  EXPECT_FALSE(Exists(out() + "/a.txt"));
}

}  // namespace
}  // namespace unzip_test
