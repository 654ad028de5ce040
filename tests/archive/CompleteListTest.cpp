// Archives whose local headers the walk cannot take it through: the entry list comes from the
// central directory when that holds up, and is what Python's zipfile lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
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
using test::LocalRecord;
using test::Names;
using test::TempDir;
using test::WriteFile;
using test::ZipEntry;
using ::testing::ElementsAreArray;
using namespace std::string_literals;

// An entry written by a streaming writer: sizes and CRC 0 in the local header, the real ones
// in a data descriptor after the data and in the central directory.
struct Streamed {
  ZipEntry local, central;
};
Streamed StreamedEntry(const std::string& name, const std::string& data) {
  ZipEntry central{.name = name, .data = data, .flags = 8};
  ZipEntry local = central;
  local.crc = 0;
  local.compSize = 0;
  local.size = 0;
  local.after = test::DataDescriptor(test::Crc32(data), static_cast<uint32_t>(data.size()),
                                     static_cast<uint32_t>(data.size()));
  return {local, central};
}

// prefix, the local records, the central directory of the central versions, the end record.
std::string Assemble(const std::vector<Streamed>& entries, const std::string& prefix = "") {
  std::vector<ZipEntry> local, central;
  for (const Streamed& e : entries) {
    local.push_back(e.local);
    central.push_back(e.central);
  }
  return test::BuildZipWithDirectory(local, central, {.prefix = prefix});
}

Streamed Plain(const std::string& name, const std::string& data, const std::string& after = "") {
  ZipEntry e{.name = name, .data = data, .after = after};
  return {e, e};
}

class DirectoryReader : public test::ReaderTest {};

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> names;
  std::string error;  // "" for a complete list
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class FromTheDirectory : public DirectoryReader, public ::testing::WithParamInterface<Case> {};

TEST_P(FromTheDirectory, ListsWhatTheDirectoryHoldsOrKeepsTheWalk) {
  EXPECT_EQ(Open(GetParam().bytes), GetParam().error);
  EXPECT_THAT(Names(archiver), ElementsAreArray(GetParam().names));
  EXPECT_EQ(updates, GetParam().error.empty() ? 1 : 0);
}

// Data of 7 bytes and a 16-byte descriptor put the next header 3 bytes off the walk's grid.
const Streamed kS1 = StreamedEntry("one.txt", "1234567");
const Streamed kS2 = StreamedEntry("two.txt", "abcdefg");
const Streamed kS3 = StreamedEntry("three.txt", "ABCDEFG");

std::string WithDirectoryOffsetsWrong() {
  Streamed second = kS2;
  second.central.headerOffset = 3;
  return Assemble({kS1, second});
}

std::string WithDirectorySizeWrong() {
  Streamed big = Plain("big", "0123456789");
  big.central.compSize = 5;
  return Assemble({big, kS1});
}

std::string WithDirectoryCut() {
  std::string bytes = Assemble({kS1, kS2});
  return bytes.substr(0, bytes.size() - 22 - 20) + bytes.substr(bytes.size() - 22);
}

std::string WithDirectoryOfOverlaps() {
  Streamed second = kS2;
  second.central.headerOffset = 0;  // both entries at 0
  return Assemble({kS1, second});
}

INSTANTIATE_TEST_SUITE_P(
    Archives, FromTheDirectory,
    ::testing::Values(
        Case{"StreamedEntries", Assemble({kS1, kS2, kS3}), {"one.txt", "two.txt", "three.txt"}},
        Case{"StreamedAfterAPlainEntry",
             Assemble({Plain("p", "abc"), kS1, Plain("q", "x")}),
             {"p", "one.txt", "q"}},
        // Two bytes between entries move the rest off the grid; the walk ends at the end record
        // with one entry of three.
        Case{"BytesBetweenEntries",
             Assemble({Plain("a", "1234", "\0\0"s), Plain("b", "5678"), Plain("c", "9")}),
             {"a", "b", "c"}},
        Case{"PrefixOffTheGridEndRecordOnIt",
             BuildZip({{.name = "a", .data = "x"}}, {.prefix = "MZ\x90\0\0"s}),
             {"a"}},
        Case{"PrefixOffTheGridNothingOnIt",
             BuildZip({{.name = "a", .data = "xyz"}}, {.prefix = "MZ\x90\0\0"s}),
             {"a"}},
        // cat sfx a.zip: the offsets count from the archive's start, not the file's.
        Case{"PrefixWithOffsetsNotMoved",
             BuildZip({{.name = "a", .data = "xyz"}, {.name = "b", .data = "12"}},
                      {.prefix = "#!/bin/sh\nexit\n"s, .offsetsFrom = 15}),
             {"a", "b"}},
        // A stored archive holds headers the walk steps on inside its data; the directory knows
        // them as data.
        Case{"AnArchiveStoredInsideAStreamedEntry",
             [] {
               const std::string inner = BuildZip({{.name = "inner", .data = "in"}});
               return Assemble({StreamedEntry("x.zip", inner), Plain("after", "z")});
             }(),
             {"x.zip", "after"}},
        // A directory that lists more than the walk meets is the list an extraction acts on
        // (refusing the records that do not hold up): the walk would hide one of them.
        Case{"DirectoryOffsetPointsAtNothing", WithDirectoryOffsetsWrong(), {"one.txt", "two.txt"}},
        Case{"DirectoryEntriesOverlap", WithDirectoryOfOverlaps(), {"one.txt", "two.txt"}},
        // The directory cannot be used: the walk's own result stands (here it reaches the end
        // record on its grid and lists what it found).
        Case{"DirectoryDisagreesOnASize", WithDirectorySizeWrong(), {"big", "one.txt"}},
        Case{"DirectoryCutShort", WithDirectoryCut(), {"one.txt"}},
        // A directory that does not list an entry the walk found is not this archive's.
        Case{"DirectoryMissesAWalkedEntry",
             LocalRecord(kS1.local) + kS1.local.after + LocalRecord({.name = "next", .data = "x"}) +
                 EndRecord(0, 0, 0),
             {"one.txt"},
             "Error 1 reading Zip File"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DirectoryReader, EntriesFromTheDirectoryCarryItsFields) {
  Streamed s = StreamedEntry("dir/s.bin", "payload!");
  s.central.versionNeeded = 45;
  s.central.method = 8;
  s.central.dosDateTime = 0x5A2B7C3D;
  s.local.localExtra = "\x55\x54\x01\x00\x01"s;
  ASSERT_EQ(Open(Assemble({s})), "");
  ASSERT_EQ(archiver.EntryCount(), 1);
  const ZipDirEntry& e = archiver.DirEntry(0);
  EXPECT_EQ(e.VersionNeeded, 45);
  EXPECT_EQ(e.GeneralFlags, 8);
  EXPECT_EQ(e.CompressionMethod, 8);
  EXPECT_EQ(e.DateTime, 0x5A2B7C3Du);
  EXPECT_EQ(e.CRC32, test::Crc32("payload!"));
  EXPECT_EQ(e.CompressedSize, 8u);
  EXPECT_EQ(e.UncompressedSize, 8u);
  EXPECT_EQ(e.FileNameLength, 9);
  EXPECT_EQ(e.ExtraFieldLength, 5);
  EXPECT_EQ(e.FileName, "dir/s.bin");
}

// ---------------------------------------------------------------------------------------
// Other writers' archives, listed as Python's zipfile lists them.

std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

// name bytes in hex, compressed size, size, DOS date-time: one line per entry.
const char kPythonList[] =
    "import sys, zipfile\n"
    "with zipfile.ZipFile(sys.argv[1]) as z:\n"
    "    for i in z.infolist():\n"
    "        raw = i.filename.encode('utf-8' if i.flag_bits & 0x800 else 'cp437')\n"
    "        y, mo, d, h, mi, s = i.date_time\n"
    "        dos = (y - 1980) << 25 | mo << 21 | d << 16 | h << 11 | mi << 5 | s // 2\n"
    "        print(raw.hex(), i.compress_size, i.file_size, '%08x' % dos)\n";

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string OurListing(const TArchiver& a) {
  std::ostringstream out;
  char dos[16];
  for (const ZipDirEntry& e : a.DirEntries()) {
    std::snprintf(dos, sizeof dos, "%08x", e.DateTime);
    out << Hex(e.FileName) << ' ' << e.CompressedSize << ' ' << e.UncompressedSize << ' ' << dos
        << '\n';
  }
  return out.str();
}

class Writers : public DirectoryReader {
 protected:
  void SetUp() override {
    // 31 files in folders, some that compress and some that do not.
    std::string script = "set -e; cd '" + dir.path() + "'; mkdir -p src/docs src/lib/deep; ";
    for (int i = 0; i < 31; ++i) {
      const char* folder = i % 3 == 0 ? "src" : i % 3 == 1 ? "src/docs" : "src/lib/deep";
      script +=
          "seq 1 " + std::to_string(i * 97) + " > " + folder + "/f" + std::to_string(i) + ".txt; ";
    }
    script += "head -c 5000 /dev/urandom > src/lib/noise.bin";
    ASSERT_EQ(std::system(script.c_str()), 0);
    WriteFile(dir / "list.py", kPythonList);
  }
  void ExpectListedAsPythonDoes(size_t atLeast) {
    ASSERT_EQ(Open(test::ReadFile(path)), "");
    EXPECT_EQ(updates, 1);
    EXPECT_GE(archiver.DirEntries().size(), atLeast);
    EXPECT_EQ(OurListing(archiver), Capture("python3 '" + (dir / "list.py") + "' '" + path + "'"));
  }
};

TEST_F(Writers, BsdtarsStreamedArchive) {
  ASSERT_EQ(std::system(("cd '" + dir.path() + "/src' && bsdtar --format zip -cf '" + path +
                         "' . 2>/dev/null")
                            .c_str()),
            0);
  ExpectListedAsPythonDoes(32);
}

TEST_F(Writers, PythonWritingToAPipe) {
  WriteFile(dir / "pipe.py",
            "import os, sys, zipfile\n"
            "os.chdir(sys.argv[1])\n"
            "with zipfile.ZipFile(sys.stdout.buffer, 'w', zipfile.ZIP_DEFLATED) as z:\n"
            "    for top, dirs, files in sorted(os.walk('.')):\n"
            "        for f in sorted(files): z.write(os.path.join(top, f)[2:])\n");
  ASSERT_EQ(std::system(("python3 '" + (dir / "pipe.py") + "' '" + (dir / "src") + "' | cat > '" +
                         path + "'")
                            .c_str()),
            0);
  ExpectListedAsPythonDoes(32);
}

// A program with an archive appended by cat, its first header off the 4-byte grid.
TEST_F(Writers, AnArchiveAppendedToAProgramOffTheGrid) {
  const std::string zip = dir / "plain.zip";
  ASSERT_EQ(std::system(("cd '" + dir.path() + "/src' && zip -qr '" + zip + "' .").c_str()), 0);
  WriteFile(path, std::string(4099, '\x7f') + test::ReadFile(zip));
  ExpectListedAsPythonDoes(31);
}

}  // namespace
}  // namespace tarvil
