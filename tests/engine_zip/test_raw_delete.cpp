// Deleting entries: archives from several writers (with a prefix, a comment, Zip64 records
// and offsets) lose their first, middle, last or every entry; what stays must read back
// byte for byte in the walk and in the outside readers, with the prefix and comment kept.
// Layouts the copy does not take (data descriptors, a directory out of file order) still
// delete correctly.
#include <sys/stat.h>
#include <unistd.h>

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

#include "tests/engine_zip/ZipCall.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/CallbackRecorder.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/Process.h"
#include "tests/support/engine/TempDir.h"
#include "tests/support/engine/ZipWalk.h"

namespace fs = std::filesystem;
using tarvil::test::BuildZip;
using tarvil::test::Call;
using tarvil::test::Exec;
using tarvil::test::ExpectReadable;
using tarvil::test::InChild;
using tarvil::test::LimitFileSize;
using tarvil::test::Names;
using tarvil::test::ReadFile;
using tarvil::test::Report;
using tarvil::test::Sh;
using tarvil::test::ShellQuote;
using tarvil::test::TempLeftovers;
using tarvil::test::WalkLocalHeaders;
using tarvil::test::WriteFile;
using tarvil::test::ZipEntry;
using tarvil::test::ZipOptions;

namespace {

using Recorder = tarvil::test::CallbackRecorder;

// A delete call as the component makes it.
int32_t Delete(const std::string& archive, const std::vector<std::string>& names, Recorder& rec,
               bool verbose = false) {
  Call call;
  call.archive = archive;
  call.specs = names;
  call.del = true;
  call.verbose = verbose;
  return Exec(call, rec);
}

int32_t Delete(const std::string& archive, const std::vector<std::string>& names) {
  Recorder rec;
  return Delete(archive, names, rec);
}

// An archive written entry by entry: entry i is "dir/e<i>.txt", stored when i is even and
// deflated when odd, each with a date of its own; before it a prefix of prefixLength bytes.
// The options choose a comment, offsets held in Zip64 extras, Zip64 end records, and a
// directory in reverse file order.
std::string Crafted(size_t prefixLength, ZipOptions options) {
  for (size_t i = 0; i < prefixLength; ++i) options.prefix += static_cast<char>((i * 7 + 3) & 0xff);
  std::vector<ZipEntry> entries;
  for (int i = 0; i < 5; ++i) {
    std::string data;
    for (int k = 0; k < 300 * (i + 1); ++k) data += "entry " + std::to_string(i) + " ";
    entries.push_back({.name = "dir/e" + std::to_string(i) + ".txt",
                       .data = data,
                       .deflate = i % 2 == 1,
                       .dosDateTime = tarvil::test::DosDateTime(2024 + i, 3, i + 1, 10, i, 0)});
  }
  return BuildZip(entries, options);
}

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
  std::string bytes;    // without a maker: the archive itself
};

class ZipEngineDelete : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir_ + "/contents.py", kContents);
    for (int i = 0; i < 5; ++i) {
      std::string text;
      for (int k = 0; k < 200 * (i + 1); ++k)
        text += "file " + std::to_string(i) + " line " + std::to_string(k) + "\n";
      WriteFile(dir_ + "/src/dir/e" + std::to_string(i) + ".txt", text);
    }
  }
  std::string P(const std::string& rel) const { return dir_ + "/" + rel; }

  // Entry lines (name, method, CRC, size and bytes) keyed by name, and the comment line.
  std::vector<std::string> Contents(const std::string& archive) {
    std::string out = P("contents.txt");
    EXPECT_EQ(Sh("python3 " + ShellQuote(P("contents.py")) + " " + ShellQuote(archive) + " " +
                 ShellQuote(out)),
              0);
    std::vector<std::string> lines;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  tarvil::test::TempDir tmp_;
  const std::string dir_ = tmp_.path();
};

TEST_F(ZipEngineDelete, FirstMiddleLastAndAllFromArchivesOfSeveralWriters) {
  const std::string stub = "#!/bin/sh\necho stub\nexit 0\n" + std::string(200, '#');
  WriteFile(P("stub"), stub);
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
      {"zip64_offsets_and_end_records_with_prefix_and_comment", "", 77, "kept comment",
       Crafted(77, {.zip64Offsets = true, .zip64End = true, .comment = "kept comment"})},
      {"zip64_end_records_only", "", 0, "", Crafted(0, {.zip64End = true})},
      {"plain_crafted", "", 5, "x", Crafted(5, {.comment = "x"})},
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
    if (f.maker.empty())
      WriteFile(P("in.zip"), f.bytes);
    else
      ASSERT_EQ(Sh("cd " + ShellQuote(dir_) + " && " + f.maker), 0) << f.what;
    const std::string original = ReadFile(P("in.zip"));
    ASSERT_EQ(Names(P("in.zip"), f.prefix).size(), 5u) << f.what;
    const std::vector<std::string> before = Contents(P("in.zip"));
    ASSERT_EQ(before.size(), 6u) << f.what;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.what) + ", delete " + c.what);
      std::string archive = P("d.zip");
      WriteFile(archive, original);
      std::vector<std::string> names;
      for (int i : c.gone) names.push_back("dir/e" + std::to_string(i) + ".txt");
      ASSERT_EQ(Delete(archive, names), static_cast<int32_t>(c.gone.size()));
      EXPECT_TRUE(TempLeftovers(dir_).empty());
      const std::string after = ReadFile(archive);
      EXPECT_EQ(after.substr(0, f.prefix), original.substr(0, f.prefix)) << "the prefix is kept";
      if (c.gone.size() == 5) {
        EXPECT_EQ(after.size(), f.prefix + 22) << "prefix and an end record only";
        EXPECT_EQ(after.substr(f.prefix, 4), std::string("PK\5\6", 4));
        EXPECT_EQ(Sh("python3 -m zipfile -l " + ShellQuote(archive)), 0);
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
      ASSERT_EQ(Sh("7zz x -o" + ShellQuote(P("x")) + " " + ShellQuote(archive)), 0);
      for (const std::string& n : expected_names) {
        if (!f.maker.empty()) {
          EXPECT_TRUE(ReadFile(P("x/") + n) == ReadFile(P("src/") + n)) << n;
        }
      }
    }
  }
}

// Layouts the raw copy leaves to the general path: data descriptors (bsdtar writes them)
// and a directory whose order is not the file's.
TEST_F(ZipEngineDelete, ArchivesWithDataDescriptorsOrAnUnorderedDirectoryStillDelete) {
  ASSERT_EQ(Sh("cd " + ShellQuote(P("src")) +
               " && bsdtar --format zip -cf ../bsd.zip dir/e0.txt dir/e1.txt dir/e2.txt"),
            0);
  ASSERT_FALSE(WalkLocalHeaders(P("bsd.zip")).complete) << "bsdtar writes data descriptors";
  ASSERT_EQ(Delete(P("bsd.zip"), {"dir/e1.txt"}), 1);
  ExpectReadable(P("bsd.zip"), 0);
  EXPECT_EQ(Names(P("bsd.zip"), 0), (std::vector<std::string>{"dir/e0.txt", "dir/e2.txt"}));
  // Every entry deleted on this path too: an end record is what stays.
  ASSERT_EQ(Sh("cd " + ShellQuote(P("src")) +
               " && bsdtar --format zip -cf ../all.zip dir/e0.txt dir/e1.txt"),
            0);
  ASSERT_EQ(Delete(P("all.zip"), {"dir/e0.txt", "dir/e1.txt"}), 2);
  const std::string left = ReadFile(P("all.zip"));
  EXPECT_EQ(left.size(), 22u) << "an end record only";
  EXPECT_EQ(left.substr(0, 4), std::string("PK\5\6", 4));
  EXPECT_TRUE(TempLeftovers(dir_).empty());

  WriteFile(P("rev.zip"), Crafted(0, {.reverseDirectory = true}));
  ASSERT_EQ(Delete(P("rev.zip"), {"dir/e3.txt", "dir/e0.txt"}), 2);
  ExpectReadable(P("rev.zip"), 0);
  auto names = Names(P("rev.zip"), 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dir/e1.txt", "dir/e2.txt", "dir/e4.txt"}));
}

TEST_F(ZipEngineDelete, MoreThan65535EntriesKeepZip64EndRecords) {
  ASSERT_EQ(Sh("cd " + ShellQuote(dir_) +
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
      Sh("cd " + ShellQuote(dir_) +
         " && head -c 3000000 /dev/urandom > src/big && python3 -c \"import zipfile; "
         "z=zipfile.ZipFile('a.zip','w'); z.writestr('small', 'x'*100); z.write('src/big', 'big'); "
         "z.writestr('tail', 'y'); z.close()\""),
      0);
  const std::string archive = P("a.zip"), before = ReadFile(archive);

  Recorder missing;
  EXPECT_EQ(Delete(archive, {"not-there", "Small"}, missing), 0);
  EXPECT_EQ(ReadFile(archive), before);
  ASSERT_GE(missing.reports.size(), 3u);
  EXPECT_EQ(missing.reports[0].code, 2);
  EXPECT_EQ(missing.reports[0].text, "Not in the archive: not-there");
  EXPECT_EQ(missing.reports.back().action, 3);

  Recorder cancel;
  cancel.stop_at = 0;  // the "Deleted:" message of the first name
  EXPECT_EQ(Delete(archive, {"small", "tail"}, cancel, true), 0);
  EXPECT_EQ(cancel.reports.size(), 1u) << "stops at once";
  EXPECT_EQ(ReadFile(archive), before);

  Recorder at_end;
  at_end.stop_at = 0;  // the batch's end
  EXPECT_EQ(Delete(archive, {"small"}, at_end), 0);
  EXPECT_EQ(ReadFile(archive), before);

  EXPECT_EQ(InChild([&] {
              LimitFileSize(1u << 20);
              Recorder log;
              int32_t n = Delete(archive, {"small"}, log);
              return n == 0 && log.HasErrorCode(101) ? 0 : 1;
            }),
            0)
      << "no result 0 with a disk-full message";
  EXPECT_EQ(ReadFile(archive), before);
  EXPECT_TRUE(TempLeftovers(dir_).empty());

  // A name given twice is deleted once and then not found.
  Recorder twice;
  EXPECT_EQ(Delete(archive, {"small", "small"}, twice), 1);
  EXPECT_EQ(Names(archive, 0), (std::vector<std::string>{"big", "tail"}));
  EXPECT_TRUE(std::any_of(twice.reports.begin(), twice.reports.end(),
                          [](const Report& s) { return s.code == 2; }));
  ExpectReadable(archive, 0);
}

}  // namespace
