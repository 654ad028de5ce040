// Archives of other formats through TArchiver: listed, extracted and tested as a ZIP is, and
// refused for every change.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "tests/foreign/ForeignKit.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil {
namespace {

using test::PackedFormat;
using test::ReadFile;
using test::RecordingArchiver;
using test::Sh;
using test::ShellQuote;
using test::TempDir;
using test::Tree;
using test::WriteFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test leaves the current folder where it found it: an extraction moves it.
class Foreign : public ::testing::Test {
 protected:
  ~Foreign() override { rtl::SetCurrentDir(cwd); }
  std::string Extract(RecordingArchiver& r, const std::string& into, ExtrOpts options,
                      std::vector<std::string> names = {}) {
    Sh("mkdir -p " + ShellQuote(into));
    r.a.ExtrBaseDir = into;
    r.a.ExtrOptions = options;
    r.a.FSpecArgs = std::move(names);
    r.a.ExtractFiles();
    rtl::SetCurrentDir(cwd);
    return into;
  }
  // Every entry tests intact, and the ZIP converted from the archive tests clean with 7-Zip.
  void ExpectTestsCleanAndConverts(RecordingArchiver& r, int entries) {
    r.a.TestFiles();
    EXPECT_THAT(r.Errors(), IsEmpty());
    EXPECT_EQ(r.a.SuccessCount(), entries);
    r.a.ConvertToZip(dir / "t.zip");
    EXPECT_THAT(r.Errors(), IsEmpty());
    EXPECT_EQ(Sh("7zz t -bso0 " + ShellQuote(dir / "t.zip")), 0);
  }
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  std::string cwd = rtl::GetCurrentDir();
  TempDir dir;
};

class EachFormat : public Foreign, public ::testing::WithParamInterface<PackedFormat> {};

TEST_P(EachFormat, ListsExtractsAndTestsLikeAZip) {
  const PackedFormat& f = GetParam();
  test::MakeTree(dir / "src");
  ASSERT_EQ(test::Pack(f, dir / "src", dir / f.file), 0) << f.command;
  RecordingArchiver r;
  r.a.SetZipFilename(dir / f.file);
  EXPECT_EQ(r.a.ForeignFormat(), f.format);
  const std::vector<test::KeptName> kept = test::KeptNames(f.holds);
  std::vector<std::string> listed, files;
  for (const test::KeptName& k : kept) listed.push_back(k.listed);
  EXPECT_EQ(Sorted(r.Names()), listed);
  std::string binary;  // what sub/b.bin lists as
  for (const test::KeptName& k : kept)
    if (k.source == "sub/b.bin") binary = k.listed;
  for (const ZipDirEntry& e : r.a.DirEntries()) {
    if (e.DisplayName == binary) {
      EXPECT_EQ(e.UncompressedSize, 300000u);
    }
  }

  const std::string out = Extract(r, dir / "out", {ExtrDirNames});
  EXPECT_THAT(r.Errors(), IsEmpty());
  EXPECT_THAT(r.notices, IsEmpty());
  EXPECT_EQ(r.a.SuccessCount(), std::count_if(kept.begin(), kept.end(), [](const auto& k) {
              return k.source.back() != '/';
            }));
  EXPECT_EQ(Tree(out), test::ExtractedTree(f.holds));
  for (const test::KeptName& k : kept) {
    if (k.source.back() != '/') {
      EXPECT_EQ(ReadFile(out + "/" + k.listed), ReadFile(dir / ("src/" + k.source))) << k.listed;
    }
  }

  // The selected entry alone, without its folder.
  const std::string one = Extract(r, dir / "one", {}, {binary});
  EXPECT_THAT(Tree(one), ElementsAre("b.bin"));

  r.messages.clear();
  r.a.TestFiles();
  EXPECT_THAT(r.Errors(), IsEmpty());
  EXPECT_EQ(r.a.SuccessCount(), static_cast<int>(kept.size()));
}

INSTANTIATE_TEST_SUITE_P(Formats, EachFormat, ::testing::ValuesIn(test::PackedFormats()),
                         [](const auto& info) {
                           std::string name = info.param.file + 2;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// A Debian package is an ar archive: its members (the version, the control and the data
// tarballs) are what it lists, extracts as ar itself does, tests and converts.
TEST_F(Foreign, ADebianPackageListsItsMembers) {
  WriteFile(dir / "pkg/DEBIAN/control",
            "Package: tarvil-fixture\nVersion: 1\nArchitecture: all\n"
            "Maintainer: nobody <nobody@example.org>\nDescription: a test fixture\n");
  test::MakeTree(dir / "pkg/usr/share/tarvil-fixture");
  ASSERT_EQ(Sh("dpkg-deb --root-owner-group -Zxz --build " + ShellQuote(dir / "pkg") + " " +
               ShellQuote(dir / "t.deb") + " >/dev/null && mkdir " + ShellQuote(dir / "ar") +
               " && cd " + ShellQuote(dir / "ar") + " && ar x ../t.deb"),
            0);
  RecordingArchiver r;
  r.a.SetZipFilename(dir / "t.deb");
  EXPECT_EQ(r.a.ForeignFormat(), "ar");
  EXPECT_THAT(r.Names(), ElementsAre("debian-binary", "control.tar.xz", "data.tar.xz"));
  const std::string out = Extract(r, dir / "out", {ExtrDirNames});
  EXPECT_THAT(r.Errors(), IsEmpty());
  EXPECT_EQ(Tree(out), Tree(dir / "ar"));
  for (const std::string& name : Tree(dir / "ar"))
    EXPECT_EQ(ReadFile(out + "/" + name), ReadFile(dir / ("ar/" + name))) << name;
  ExpectTestsCleanAndConverts(r, 3);
}

// A WARC file (web archive records, written here by the test's own writer) lists each
// record under its URI's path. Records are kept small: libarchive's reader fails on a record
// of more than 64 KiB that another follows, as bsdtar does on the same file.
TEST_F(Foreign, AWarcFileListsItsRecords) {
  std::string binary(20000, '\0');
  uint32_t x = 7;
  for (char& c : binary) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  WriteFile(dir / "src/a.txt", "hello\n");
  WriteFile(dir / "src/sub/b.bin", binary);
  ASSERT_EQ(
      Sh("python3 " + ShellQuote(std::string(TARVIL_SOURCE_DIR) + "/tests/foreign/make_warc.py") +
         " " + ShellQuote(dir / "src") + " " + ShellQuote(dir / "t.warc")),
      0);
  RecordingArchiver r;
  r.a.SetZipFilename(dir / "t.warc");
  EXPECT_EQ(r.a.ForeignFormat(), "WARC");
  EXPECT_THAT(r.Names(), ElementsAre("a.txt", "sub/b.bin"));
  const std::string out = Extract(r, dir / "out", {ExtrDirNames});
  EXPECT_THAT(r.Errors(), IsEmpty());
  EXPECT_THAT(Tree(out), ElementsAre("a.txt", "sub/", "sub/b.bin"));
  EXPECT_EQ(ReadFile(out + "/sub/b.bin"), binary);
  ExpectTestsCleanAndConverts(r, 2);
}

TEST_F(Foreign, TheFormatIsDecidedByContentNotByName) {
  WriteFile(dir / "src/x.txt", "x");
  ASSERT_EQ(
      Sh("tar -czf " + ShellQuote(dir / "tar.zip") + " -C " + ShellQuote(dir / "src") + " x.txt"),
      0);
  WriteFile(dir / "zip.tar.gz", test::BuildZip({{.name = "z", .data = "1"}}));
  WriteFile(dir / "text.tar", "just some text, not an archive\n");
  RecordingArchiver r;
  r.a.SetZipFilename(dir / "tar.zip");
  EXPECT_EQ(r.a.ForeignFormat(), "tar.gz");
  EXPECT_EQ(r.a.ReadOnlyNote(), "read-only: a tar.gz archive");
  r.a.SetZipFilename(dir / "zip.tar.gz");
  EXPECT_EQ(r.a.ForeignFormat(), "");
  EXPECT_THAT(r.Names(), ElementsAre("z"));
  // Neither: the ZIP reader's own error stands.
  EXPECT_THROW(r.a.SetZipFilename(dir / "text.tar"), rtl::EStreamError);
  EXPECT_EQ(r.a.ForeignFormat(), "");
}

TEST_F(Foreign, ChangesAreRefusedAndTheArchiveStaysAsItWas) {
  WriteFile(dir / "src/x.txt", "x");
  ASSERT_EQ(Sh("cd " + ShellQuote(dir / "src") + " && 7zz a -bso0 -bsp0 ../a.7z x.txt"), 0);
  const std::string before = ReadFile(dir / "a.7z");
  RecordingArchiver r;
  r.a.SetZipFilename(dir / "a.7z");
  EXPECT_EQ(r.a.ReadOnlyNote(), "read-only: a 7z archive");
  r.a.FSpecArgs = {dir / "src/x.txt"};
  r.a.AddFiles();
  r.a.FSpecArgs = {"x.txt"};
  r.a.DeleteFiles();
  ASSERT_EQ(r.notices.size(), 2u);
  EXPECT_THAT(r.notices[0], ::testing::HasSubstr("a 7z archive is read-only"));
  EXPECT_EQ(ReadFile(dir / "a.7z"), before);
}

TEST_F(Foreign, ExistingFilesFollowTheOverwriteAndUpdateRules) {
  WriteFile(dir / "src/x.txt", "from the archive");
  ASSERT_EQ(Sh("touch -d 2020-01-01 " + ShellQuote(dir / "src/x.txt") + " && tar -cf " +
               ShellQuote(dir / "a.tar") + " -C " + ShellQuote(dir / "src") + " x.txt"),
            0);
  RecordingArchiver r;
  r.a.SetZipFilename(dir / "a.tar");
  WriteFile(dir / "out/x.txt", "mine, newer");
  Extract(r, dir / "out", {});
  EXPECT_EQ(ReadFile(dir / "out/x.txt"), "mine, newer");
  // Each file kept says so by its kind too, as a ZIP extraction's does: the window and
  // tarvil-cli count them from it.
  EXPECT_EQ(r.messages.back().text, "Skipped x.txt: a file of that name exists");
  EXPECT_EQ(r.messages.back().kind, MessageKind::KeptExisting);
  Extract(r, dir / "out", {ExtrUpdate});
  EXPECT_EQ(ReadFile(dir / "out/x.txt"), "mine, newer");
  EXPECT_EQ(r.messages.back().text, "Skipped x.txt: the file on disk is not older");
  EXPECT_EQ(r.messages.back().kind, MessageKind::NotOlder);
  Extract(r, dir / "out", {ExtrOverWrite});
  EXPECT_EQ(ReadFile(dir / "out/x.txt"), "from the archive");
  struct stat st, original;
  ASSERT_EQ(stat((dir / "out/x.txt").c_str(), &st), 0);
  ASSERT_EQ(stat((dir / "src/x.txt").c_str(), &original), 0);
  EXPECT_EQ(st.st_mtime, original.st_mtime);
  Extract(r, dir / "fresh", {ExtrFreshen});
  EXPECT_THAT(Tree(dir / "fresh"), IsEmpty());
  EXPECT_EQ(r.messages.back().text, "Skipped x.txt: no file to freshen");
  EXPECT_EQ(r.messages.back().kind, MessageKind::NoFileToFreshen);
  EXPECT_THAT(r.Errors(), IsEmpty());
}

TEST_F(Foreign, AHardLinkToAnEntryExtractedIsLinkedInsideTheDestination) {
  WriteFile(dir / "src/a", "shared data");
  ASSERT_EQ(Sh("cd " + ShellQuote(dir / "src") + " && ln a b && tar -cf ../l.tar a b"), 0);
  RecordingArchiver r;
  r.a.SetZipFilename(dir / "l.tar");
  Extract(r, dir / "out", {ExtrDirNames});
  EXPECT_THAT(r.Errors(), IsEmpty());
  EXPECT_EQ(ReadFile(dir / "out/b"), "shared data");
  struct stat a, b;
  ASSERT_EQ(stat((dir / "out/a").c_str(), &a), 0);
  ASSERT_EQ(stat((dir / "out/b").c_str(), &b), 0);
  EXPECT_EQ(a.st_ino, b.st_ino);
}

TEST_F(Foreign, ADamagedArchiveEndsInAMessageWithNothingHalfWritten) {
  WriteFile(dir / "src/first.txt", "complete");
  std::string noise(1 << 20, '\0');
  uint32_t x = 7;
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  WriteFile(dir / "src/big.bin", noise);
  ASSERT_EQ(Sh("tar -czf " + ShellQuote(dir / "d.tar.gz") + " -C " + ShellQuote(dir / "src") +
               " first.txt big.bin && head -c 600000 " + ShellQuote(dir / "d.tar.gz") + " > " +
               ShellQuote(dir / "cut.tar.gz")),
            0);
  RecordingArchiver r;
  EXPECT_THROW(r.a.SetZipFilename(dir / "cut.tar.gz"), rtl::EStreamError);
  EXPECT_EQ(r.a.ForeignFormat(), "tar.gz");
  Extract(r, dir / "out", {});
  EXPECT_THAT(Tree(dir / "out"), ElementsAre("first.txt"));
  EXPECT_TRUE(r.HasError("big.bin")) << (r.messages.empty() ? "" : r.messages.back().text);
  r.messages.clear();
  r.a.TestFiles();
  EXPECT_TRUE(r.HasError("Failed big.bin"));
  EXPECT_EQ(r.a.SuccessCount(), 1);
}

// A .tar.gz is inflated before libarchive reads the tar: every member of a gzip file read in
// turn, bytes after the last one ignored as gzip -d ignores them; a cut fails the listing; a
// wrong checksum after the tar's end marker fails the test, which reads on to it.
TEST_F(Foreign, GzipMembersTrailingBytesAndDamage) {
  WriteFile(dir / "src/a.txt", "first file");
  std::string noise(300000, '\0');
  uint32_t x = 11;
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  WriteFile(dir / "src/b.bin", noise);
  const std::string tar = ShellQuote(dir / "t.tar");
  ASSERT_EQ(Sh("tar -cf " + tar + " -C " + ShellQuote(dir / "src") + " a.txt b.bin"), 0);
  const struct {
    const char* name;
    const char* make;  // a shell command writing x.tgz from t.tar in the test's folder
    bool lists, tests;
  } cases[] = {
      {"two members", "(head -c 150000 t.tar | gzip; tail -c +150001 t.tar | gzip) > x.tgz", true,
       true},
      {"zeros after the member", "(gzip -c t.tar; head -c 1000 /dev/zero) > x.tgz", true, true},
      // The first member, padded by a long stored name, ends one byte before the first
      // mebibyte read: the second member's first byte is the read's last.
      {"a member starting at a read's last byte",
       "python3 -c \"import gzip, io\n"
       "def member(data, name):\n"
       "  out = io.BytesIO()\n"
       "  with gzip.GzipFile(filename=name, mode='wb', fileobj=out, mtime=0) as g: g.write(data)\n"
       "  return out.getvalue()\n"
       "tar = open('t.tar', 'rb').read()\n"
       "first = member(tar[:150000], 'x' * (1 + 1048575 - len(member(tar[:150000], 'x'))))\n"
       "assert len(first) == 1048575\n"
       "open('x.tgz', 'wb').write(first + member(tar[150000:], ''))\"",
       true, true},
      {"a wrong checksum",
       "gzip -c t.tar > x.tgz && n=$(stat -c %s x.tgz) && printf '\\377' | dd of=x.tgz bs=1 "
       "seek=$((n - 8)) conv=notrunc status=none",
       true, false},
      {"cut in the middle", "gzip -c t.tar | head -c 100000 > x.tgz", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Sh("cd " + ShellQuote(dir.path()) + " && " + c.make), 0);
    RecordingArchiver r;
    if (c.lists) {
      r.a.SetZipFilename(dir / "x.tgz");
      EXPECT_EQ(r.a.ForeignFormat(), "tar.gz");
      EXPECT_EQ(r.a.EntryCount(), 2);
      Extract(r, dir / "out", {});
      EXPECT_EQ(ReadFile(dir / "out/b.bin"), noise);
      Sh("rm -rf " + ShellQuote(dir / "out"));
      r.messages.clear();
      r.a.TestFiles();
      EXPECT_EQ(r.HasError("checksum is wrong"), !c.tests);
    } else {
      EXPECT_THROW(r.a.SetZipFilename(dir / "x.tgz"), rtl::EStreamError);
      EXPECT_EQ(r.a.ForeignFormat(), "tar.gz");
    }
  }
}

TEST_F(Foreign, EncryptedSevenZipIsRefusedByName) {
  WriteFile(dir / "src/secret.txt", "secret");
  ASSERT_EQ(Sh("cd " + ShellQuote(dir / "src") +
               " && 7zz a -bso0 -bsp0 -pword ../e.7z secret.txt && 7zz a -bso0 -bsp0 -pword "
               "-mhe=on ../h.7z secret.txt"),
            0);
  RecordingArchiver r;
  r.a.SetZipFilename(dir / "e.7z");
  EXPECT_THAT(r.Names(), ElementsAre("secret.txt"));
  r.a.Password = "word";
  r.a.TestFiles();
  EXPECT_THAT(r.Errors().at(0).text,
              "Failed secret.txt: encrypted archives of this format are not supported");
  // Its names are encrypted too: nothing lists.
  try {
    r.a.SetZipFilename(dir / "h.7z");
    ADD_FAILURE() << "listed";
  } catch (const rtl::EStreamError& e) {
    EXPECT_STREQ(e.what(),
                 "Error reading a 7z archive: encrypted archives of this format are not supported");
  }
}

}  // namespace
}  // namespace tarvil
