// Deleting entries: archives from several writers (with a prefix, a comment, Zip64 records
// and offsets) lose their first, middle, last or every entry; what stays must read back
// byte for byte in the walk and in the outside readers, with the prefix and comment kept.
// Layouts the copy does not take (data descriptors, a directory out of file order) still
// delete correctly.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineRecords.h"
#include "tests/engine_zip/Files.h"
#include "tests/engine_zip/ZipWalk.h"

namespace fs = std::filesystem;
using tarvil::test::Names;
using tarvil::test::Quote;
using tarvil::test::Read;
using tarvil::test::Sh;
using tarvil::test::TempLeftovers;
using tarvil::test::WalkLocalHeaders;
using tarvil::test::Write;

namespace {

struct Seen {
  int action, code;
  std::string text;
};

struct Log {
  std::vector<Seen> seen;
  int stop_at = -1;
};

int32_t Note(CallbackRecord* r) {
  auto* log = static_cast<Log*>(r->Caller);
  log->seen.push_back({r->ActionCode, r->ErrorCode, r->MessageText});
  return static_cast<int>(log->seen.size()) - 1 == log->stop_at ? 1 : 0;
}

// A delete call as the component makes it.
int32_t Delete(const std::string& archive, const std::vector<std::string>& names, Log& log,
               bool verbose = false) {
  auto p = std::make_unique<ZipParams>();
  std::memset(p.get(), 0, sizeof(ZipParams));
  p->Caller = &log;
  p->Version = 110;
  p->Callback = &Note;
  p->VerboseFlag = verbose;
  p->Reserved44 = 1;
  p->Reserved56 = 1;
  p->Level = 9;
  p->DeleteMode = 1;
  p->Reserved128 = 7;
  std::vector<std::string> texts = names;
  std::string name = archive;
  p->ArchiveName = name.data();
  for (auto& t : texts) p->FileSpecs[p->FileSpecCount++] = t.data();
  return ZipEngExec(p.get());
}

int32_t Delete(const std::string& archive, const std::vector<std::string>& names) {
  Log log;
  return Delete(archive, names, log);
}

// Writes an archive entry by entry: entry i is "dir/e<i>.txt", stored when i is even and
// deflated when odd. Options: the length of a prefix, a comment, offsets held in Zip64
// extras, Zip64 end records, and a directory in reverse file order.
constexpr const char* kCraft = R"(
import struct, sys, zlib
out, prefix_len, comment = sys.argv[1], int(sys.argv[2]), sys.argv[3].encode()
z64off, z64end, reverse = (int(a) for a in sys.argv[4:7])
body = bytearray(bytes((i * 7 + 3) & 0xff for i in range(prefix_len)))
records = []
for i in range(5):
    name = ("dir/e%d.txt" % i).encode()
    data = ("entry %d " % i).encode() * (300 * (i + 1))
    crc = zlib.crc32(data)
    if i % 2:
        c = zlib.compressobj(6, zlib.DEFLATED, -15)
        comp, method = c.compress(data) + c.flush(), 8
    else:
        comp, method = data, 0
    off = len(body)
    dtime, ddate = (10 << 11) | (i << 5), ((44 + i) << 9) | (3 << 5) | (i + 1)
    body += struct.pack("<IHHHHHIIIHH", 0x04034b50, 20, 0, method, dtime, ddate, crc,
                        len(comp), len(data), len(name), 0) + name + comp
    extra = struct.pack("<HHQ", 1, 8, off) if z64off else b""
    records.append(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 0x0300 | 45, 45 if z64off else 20,
                               0, method, dtime, ddate, crc, len(comp), len(data), len(name),
                               len(extra), 0, 0, 0, 0o100644 << 16,
                               0xFFFFFFFF if z64off else off) + name + extra)
if reverse:
    records.reverse()
cd = b"".join(records)
cd_off, n = len(body), len(records)
body += cd
if z64end:
    z_at = len(body)
    body += struct.pack("<IQHHIIQQQQ", 0x06064b50, 44, 0x0300 | 45, 45, 0, 0, n, n, len(cd), cd_off)
    body += struct.pack("<IIQI", 0x07064b50, 0, z_at, 1)
body += struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, n, n, len(cd),
                    0xFFFFFFFF if z64end else cd_off, len(comment)) + comment
open(out, "wb").write(body)
)";

// Every entry's bytes as Python's zipfile reads them, and the archive's comment, one per
// line in hex, for comparing before and after.
constexpr const char* kContents = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
with open(sys.argv[2], "w") as out:
    print(z.comment.hex(), file=out)
    for i in z.infolist():
        print(i.filename, i.compress_type, i.CRC, i.compress_size, z.read(i).hex(), file=out)
)";

struct Fixture {
  const char* what;
  std::string maker;    // shell command run in the folder; writes in.zip
  uint64_t prefix = 0;  // bytes before the first local header
  std::string comment;  // the archive's comment
};

class ZipEngineDelete : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/zipdel-test-XXXXXX";
    dir_ = mkdtemp(templ);
    Write(dir_ + "/craft.py", kCraft);
    Write(dir_ + "/contents.py", kContents);
    for (int i = 0; i < 5; ++i) {
      std::string text;
      for (int k = 0; k < 200 * (i + 1); ++k)
        text += "file " + std::to_string(i) + " line " + std::to_string(k) + "\n";
      Write(dir_ + "/src/dir/e" + std::to_string(i) + ".txt", text);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string P(const std::string& rel) const { return dir_ + "/" + rel; }

  // Entry lines (name, method, CRC, size and bytes) keyed by name, and the comment line.
  std::vector<std::string> Contents(const std::string& archive) {
    std::string out = P("contents.txt");
    EXPECT_EQ(Sh("python3 " + Quote(P("contents.py")) + " " + Quote(archive) + " " + Quote(out)),
              0);
    std::vector<std::string> lines;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  void ExpectReadable(const std::string& archive, uint64_t prefix) {
    auto walk = WalkLocalHeaders(archive, prefix);
    EXPECT_TRUE(walk.complete) << archive << ": " << walk.problem;
    EXPECT_EQ(Sh("python3 -m zipfile -t " + Quote(archive)), 0) << "python zipfile rejects it";
    EXPECT_EQ(Sh("7zz t " + Quote(archive)), 0) << "7zz rejects it";
  }

  std::string dir_;
};

TEST_F(ZipEngineDelete, FirstMiddleLastAndAllFromArchivesOfSeveralWriters) {
  const std::string stub = "#!/bin/sh\necho stub\nexit 0\n" + std::string(200, '#');
  Write(P("stub"), stub);
  const std::string craft = "python3 craft.py in.zip ";
  const std::vector<Fixture> fixtures = {
      {"python_with_comment",
       "python3 -c \"import zipfile,os; z=zipfile.ZipFile('in.zip','w',zipfile.ZIP_DEFLATED); "
       "[z.write('src/dir/e%d.txt' % i, 'dir/e%d.txt' % i) for i in range(5)]; z.comment=b'a "
       "note'; z.close()\"",
       0, "a note"},
      {"python_appended_to_a_stub",
       "cp stub in.zip && python3 -c \"import zipfile; z=zipfile.ZipFile('in.zip','a'); "
       "[z.write('src/dir/e%d.txt' % i, 'dir/e%d.txt' % i, zipfile.ZIP_DEFLATED if i % 2 else "
       "zipfile.ZIP_STORED) "
       "for i in range(5)]; z.close()\"",
       stub.size(), ""},
      {"sevenzip",
       "cd src && 7zz a -tzip -mx5 ../in.zip dir/e0.txt dir/e1.txt dir/e2.txt dir/e3.txt "
       "dir/e4.txt",
       0, ""},
      {"zip64_offsets_and_end_records_with_prefix_and_comment", craft + "77 'kept comment' 1 1 0",
       77, "kept comment"},
      {"zip64_end_records_only", craft + "0 '' 0 1 0", 0, ""},
      {"plain_crafted", craft + "5 x 0 0 0", 5, "x"},
  };
  struct Case {
    const char* what;
    std::vector<int> gone;
  };
  const std::vector<Case> cases = {{"first", {0}},
                                   {"middle", {2}},
                                   {"last", {4}},
                                   {"first_and_last", {0, 4}},
                                   {"all", {0, 1, 2, 3, 4}}};
  for (const Fixture& f : fixtures) {
    fs::remove(P("in.zip"));
    ASSERT_EQ(Sh("cd " + Quote(dir_) + " && " + f.maker), 0) << f.what;
    const std::string original = Read(P("in.zip"));
    ASSERT_EQ(Names(P("in.zip"), f.prefix).size(), 5u) << f.what;
    const std::vector<std::string> before = Contents(P("in.zip"));
    ASSERT_EQ(before.size(), 6u) << f.what;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.what) + ", delete " + c.what);
      std::string archive = P("d.zip");
      Write(archive, original);
      std::vector<std::string> names;
      for (int i : c.gone) names.push_back("dir/e" + std::to_string(i) + ".txt");
      ASSERT_EQ(Delete(archive, names), static_cast<int32_t>(c.gone.size()));
      EXPECT_TRUE(TempLeftovers(dir_).empty());
      const std::string after = Read(archive);
      EXPECT_EQ(after.substr(0, f.prefix), original.substr(0, f.prefix)) << "the prefix is kept";
      if (c.gone.size() == 5) {
        EXPECT_EQ(after.size(), f.prefix + 22) << "prefix and an end record only";
        EXPECT_EQ(after.substr(f.prefix, 4), std::string("PK\5\6", 4));
        EXPECT_EQ(Sh("python3 -m zipfile -l " + Quote(archive)), 0);
        continue;
      }
      ExpectReadable(archive, f.prefix);
      std::vector<std::string> expected_names, expected = {before[0]};
      for (int i = 0; i < 5; ++i) {
        if (std::count(c.gone.begin(), c.gone.end(), i)) continue;
        expected_names.push_back("dir/e" + std::to_string(i) + ".txt");
        expected.push_back(before[1 + i]);
      }
      EXPECT_EQ(Names(archive, f.prefix), expected_names);
      // Same comment, and each kept entry with its method, CRC, stored size and bytes.
      EXPECT_EQ(Contents(archive), expected);
      fs::remove_all(P("x"));
      ASSERT_EQ(Sh("7zz x -o" + Quote(P("x")) + " " + Quote(archive)), 0);
      for (const std::string& n : expected_names) {
        if (f.maker.rfind("python3 craft.py", 0) != 0) {
          EXPECT_TRUE(Read(P("x/") + n) == Read(P("src/") + n)) << n;
        }
      }
    }
  }
}

// Layouts the raw copy leaves to the general path: data descriptors (bsdtar writes them)
// and a directory whose order is not the file's.
TEST_F(ZipEngineDelete, ArchivesWithDataDescriptorsOrAnUnorderedDirectoryStillDelete) {
  ASSERT_EQ(Sh("cd " + Quote(P("src")) +
               " && bsdtar --format zip -cf ../bsd.zip dir/e0.txt dir/e1.txt dir/e2.txt"),
            0);
  ASSERT_FALSE(WalkLocalHeaders(P("bsd.zip")).complete) << "bsdtar writes data descriptors";
  ASSERT_EQ(Delete(P("bsd.zip"), {"dir/e1.txt"}), 1);
  ExpectReadable(P("bsd.zip"), 0);
  EXPECT_EQ(Names(P("bsd.zip"), 0), (std::vector<std::string>{"dir/e0.txt", "dir/e2.txt"}));

  ASSERT_EQ(Sh("cd " + Quote(dir_) + " && python3 craft.py rev.zip 0 '' 0 0 1"), 0);
  ASSERT_EQ(Delete(P("rev.zip"), {"dir/e3.txt", "dir/e0.txt"}), 2);
  ExpectReadable(P("rev.zip"), 0);
  auto names = Names(P("rev.zip"), 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dir/e1.txt", "dir/e2.txt", "dir/e4.txt"}));
}

TEST_F(ZipEngineDelete, MoreThan65535EntriesKeepZip64EndRecords) {
  ASSERT_EQ(Sh("cd " + Quote(dir_) +
               " && python3 -c \"import zipfile; z=zipfile.ZipFile('many.zip','w'); "
               "[z.writestr('f%05d' % i, str(i)) for i in range(65600)]; z.close()\""),
            0);
  std::vector<std::string> gone = {"f00000", "f65599"};
  for (int i = 1; i < 99; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%05d", i * 600 + 5000);
    gone.push_back(name);
  }
  ASSERT_EQ(Delete(P("many.zip"), gone), 100);
  ExpectReadable(P("many.zip"), 0);
  auto names = Names(P("many.zip"), 0);
  ASSERT_EQ(names.size(), 65500u);
  EXPECT_EQ(names.front(), "f00001");
  EXPECT_EQ(names.back(), "f65598");
  EXPECT_EQ(std::count(names.begin(), names.end(), "f05600"), 0);
  EXPECT_EQ(Sh("test \"$(python3 -c \"import zipfile; print(len(zipfile.ZipFile('" + P("many.zip") +
               "').namelist()))\")\" = 65500"),
            0);
}

TEST_F(ZipEngineDelete, MissingNamesCancelAndAFullDiskLeaveTheArchiveAsItWas) {
  ASSERT_EQ(
      Sh("cd " + Quote(dir_) +
         " && head -c 3000000 /dev/urandom > src/big && python3 -c \"import zipfile; "
         "z=zipfile.ZipFile('a.zip','w'); z.writestr('small', 'x'*100); z.write('src/big', 'big'); "
         "z.writestr('tail', 'y'); z.close()\""),
      0);
  const std::string archive = P("a.zip"), before = Read(archive);

  Log missing;
  EXPECT_EQ(Delete(archive, {"not-there", "Small"}, missing), 0);
  EXPECT_EQ(Read(archive), before);
  ASSERT_GE(missing.seen.size(), 3u);
  EXPECT_EQ(missing.seen[0].code, 2);
  EXPECT_EQ(missing.seen[0].text, "Not in the archive: not-there");
  EXPECT_EQ(missing.seen.back().action, 3);

  Log cancel;
  cancel.stop_at = 0;  // the "Deleted:" message of the first name
  EXPECT_EQ(Delete(archive, {"small", "tail"}, cancel, true), 0);
  EXPECT_EQ(cancel.seen.size(), 1u) << "stops at once";
  EXPECT_EQ(Read(archive), before);

  Log at_end;
  at_end.stop_at = 0;  // the batch's end
  EXPECT_EQ(Delete(archive, {"small"}, at_end), 0);
  EXPECT_EQ(Read(archive), before);

  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim {
      1u << 20, 1u << 20
    };
    setrlimit(RLIMIT_FSIZE, &lim);
    Log log;
    int32_t n = Delete(archive, {"small"}, log);
    bool full = std::any_of(log.seen.begin(), log.seen.end(),
                            [](const Seen& s) { return s.action == 4 && s.code == 101; });
    _exit(n == 0 && full ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "no result 0 with a disk-full message";
  EXPECT_EQ(Read(archive), before);
  EXPECT_TRUE(TempLeftovers(dir_).empty());

  // A name given twice is deleted once and then not found.
  Log twice;
  EXPECT_EQ(Delete(archive, {"small", "small"}, twice), 1);
  EXPECT_EQ(Names(archive, 0), (std::vector<std::string>{"big", "tail"}));
  EXPECT_TRUE(
      std::any_of(twice.seen.begin(), twice.seen.end(), [](const Seen& s) { return s.code == 2; }));
  ExpectReadable(archive, 0);
}

}  // namespace
