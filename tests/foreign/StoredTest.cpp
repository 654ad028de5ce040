// The RAR and LHA archives our own scripts write (no program on the machine writes these
// formats): other readers take them as they are, so the format table's rows for them test
// the program and not the scripts. And a stored entry whose checksum does not match, in
// these and in a ZIP converted through libarchive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/FileSystem.h"
#include "tests/foreign/ForeignKit.h"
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

std::vector<PackedFormat> ScriptedFormats() {
  std::vector<PackedFormat> scripted;
  for (const PackedFormat& f : test::PackedFormats())
    if (f.format == std::string("RAR") || f.format == std::string("LHA")) scripted.push_back(f);
  return scripted;
}

class ForeignByScript : public ::testing::TestWithParam<PackedFormat> {
 protected:
  TempDir dir;
};

TEST_P(ForeignByScript, OtherReadersCheckAndExtractTheSameFiles) {
  const PackedFormat& f = GetParam();
  test::MakeTree(dir / "src");
  ASSERT_EQ(test::Pack(f, dir / "src", dir / f.file), 0) << f.command;
  const std::string archive = ShellQuote(dir / f.file);
  EXPECT_EQ(Sh("lsar -t " + archive), 0) << "checksums";
  // LHA keeps no word of its names' encoding: unar is told.
  ASSERT_EQ(Sh("unar -q -e utf-8 -D -o " + ShellQuote(dir / "unar") + " " + archive), 0);
  EXPECT_EQ(Tree(dir / "unar"), Tree(dir / "src"));
  for (const std::string& name : Tree(dir / "src")) {
    if (name.back() != '/') {
      EXPECT_EQ(ReadFile(dir / ("unar/" + name)), ReadFile(dir / ("src/" + name))) << name;
    }
  }
  // 7-Zip as Debian builds it reads LHA but no RAR.
  if (std::string(f.format) == "LHA") {
    EXPECT_EQ(Sh("7zz t " + archive), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ForeignByScript, ::testing::ValuesIn(ScriptedFormats()),
                         [](const auto& info) {
                           std::string name = info.param.file + 2;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

class ForeignStored : public ::testing::Test {
 protected:
  ~ForeignStored() override { rtl::SetCurrentDir(cwd); }
  std::string cwd = rtl::GetCurrentDir();
  TempDir dir;
};

// A stored entry's bytes changed on the way: its checksum no longer matches. The test names
// it alone, the extraction writes the others, and a conversion makes no new archive, which
// would carry the damaged bytes under a fresh checksum that every later test believes.
TEST_F(ForeignStored, AnEntryThatFailsItsChecksumFailsAloneAndIsNeverWrittenOrConverted) {
  WriteFile(dir / "src/a.txt", "hello\n");
  WriteFile(dir / "src/b.txt", "after\n");
  const PackedFormat kDamaged[] = {
      {"l2.lha", "LHA", "python3 {kit}/make_lha.py 2 {src} {out}"},
      {"l0.lzh", "LHA", "python3 {kit}/make_lha.py 0 {src} {out}"},
      // Converted through libarchive, which tells the checksum with a warning as for LHA.
      {"s.zip", "", "cd {src} && zip -q -0 {out} a.txt b.txt"},
  };
  for (const PackedFormat& f : kDamaged) {
    SCOPED_TRACE(f.file);
    const std::string archive = dir / f.file;
    ASSERT_EQ(test::Pack(f, dir / "src", archive), 0);
    std::string bytes = ReadFile(archive);
    bytes[bytes.find("hello")] = 'j';
    WriteFile(archive, bytes);

    RecordingArchiver r;
    r.a.SetZipFilename(archive);
    EXPECT_EQ(r.a.ForeignFormat(), f.format);
    r.a.TestFiles();
    ASSERT_EQ(r.Errors().size(), 1u);
    EXPECT_THAT(r.Errors()[0].text, ::testing::StartsWith("Failed a.txt: "));
    EXPECT_EQ(r.a.SuccessCount(), 1);

    const std::string out = dir / (std::string(f.file) + ".out");
    Sh("mkdir " + ShellQuote(out));
    r.messages.clear();
    r.a.ExtrBaseDir = out;
    r.a.ExtractFiles();
    rtl::SetCurrentDir(cwd);
    EXPECT_EQ(r.Errors().size(), 1u);
    EXPECT_THAT(Tree(out), ElementsAre("b.txt"));
    EXPECT_THAT(test::TempLeftovers(out), IsEmpty());

    r.messages.clear();
    const std::string converted = dir / (std::string(f.file) + ".converted.zip");
    r.a.ConvertToZip(converted);
    EXPECT_TRUE(r.HasError("a.txt"));
    EXPECT_FALSE(test::Exists(converted));
  }
}

}  // namespace
}  // namespace tarvil
