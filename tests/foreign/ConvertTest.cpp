// Save as ZIP / tarvil-cli convert: every format streamed into a new ZIP that 7-Zip tests
// clean and that extracts to the same bytes; what no extraction would write stays out; a
// source that fails leaves no archive. And tarvil-cli's commands on a foreign archive.
#include <sys/wait.h>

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

// The tests drive the archiver through RecordingArchiver, which gathers errors and notices: the
// source is opened with SetZipFilename, options are set, ConvertToZip writes the target, and a
// second archiver or 7-Zip reads the result. Unpack and ExpectSameFiles close the round trip from
// source tree to ZIP and back to a tree. The command-line tests start the program as a separate
// process and compare its status and output instead. The current directory belongs to the whole
// process, so the fixture remembers it at the start and puts it back.
class Convert : public ::testing::Test {
 protected:
  // This body runs before the members are destroyed, so the process is back in its old directory
  // before the temporary folder's object goes away.
  ~Convert() override { rtl::SetCurrentDir(cwd); }
  // The ZIP's entries extracted by our own engine (with the password when given).
  std::string Unpack(const std::string& zip, const std::string& into,
                     const std::string& password = "") {
    // A fresh archiver, so neither options nor recorded errors of the conversion carry over into
    // the check.
    RecordingArchiver r;
    r.a.SetZipFilename(zip);
    // An empty format means that the file was opened as a ZIP.
    EXPECT_EQ(r.a.ForeignFormat(), "");
    Sh("mkdir -p " + ShellQuote(into));
    r.a.ExtrBaseDir = into;
    r.a.ExtrOptions = {ExtrDirNames};
    r.a.Password = password;
    r.a.ExtractFiles();
    // Put back at once rather than at the test's end, so the steps that follow do not depend on
    // where the extraction left the process.
    rtl::SetCurrentDir(cwd);
    EXPECT_THAT(r.Errors(), IsEmpty());
    return into;
  }
  void ExpectSameFiles(const std::string& got, const std::string& want,
                       test::Holds holds = test::Holds::kTree) {
    // With kTree the source folder itself is the reference. For other values the format does not
    // give back the same tree, and a list made for that value is used.
    EXPECT_EQ(Tree(got), holds == test::Holds::kTree ? Tree(want) : test::ExtractedTree(holds));
    for (const test::KeptName& k : test::KeptNames(holds)) {
      // Names that end in a slash are folders and have no bytes to compare. The name in the
      // archive and the one in the source may differ, hence the two fields.
      if (k.source.back() != '/') {
        EXPECT_EQ(ReadFile(got + "/" + k.listed), ReadFile(want + "/" + k.source)) << k.listed;
      }
    }
  }

  // Declared before the temporary folder and read while the fixture is built, before a test body
  // can change the directory.
  std::string cwd = rtl::GetCurrentDir();
  TempDir dir;
};

class ConvertEach : public Convert, public ::testing::WithParamInterface<PackedFormat> {};

TEST_P(ConvertEach, TheZipTestsCleanAndHoldTheSameBytes) {
  const PackedFormat& f = GetParam();
  test::MakeTree(dir / "src");
  ASSERT_EQ(test::Pack(f, dir / "src", dir / f.file), 0);
  RecordingArchiver r;
  r.a.SetZipFilename(dir / f.file);
  r.a.AddCompLevel = 6;
  r.a.ConvertToZip(dir / "out.zip");
  EXPECT_THAT(r.Errors(), IsEmpty());
  EXPECT_THAT(r.notices, IsEmpty());
  // Counts what the format can hold, not what the source folder has.
  EXPECT_EQ(r.a.SuccessCount(), static_cast<int>(test::KeptNames(f.holds).size()));
  EXPECT_EQ(Sh("7zz t " + ShellQuote(dir / "out.zip")), 0);
  ExpectSameFiles(Unpack(dir / "out.zip", dir / "back"), dir / "src", f.holds);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConvertEach, ::testing::ValuesIn(test::PackedFormats()),
                         [](const auto& info) {
                           // Drops the first two characters of the file name and turns dots into
                           // underscores, because GoogleTest takes only letters, digits and
                           // underscores here. A file named a.tar.gz would give tar_gz.
                           std::string name = info.param.file + 2;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST_F(Convert, AZipIsRecompressedAndEncryptedInPlace) {
  test::MakeTree(dir / "src");
  // Stored without compression, so the archive is about as large as its files and the size check
  // below shows that the data really was compressed.
  ASSERT_EQ(Sh("cd " + ShellQuote(dir / "src") + " && zip -q -r -0 ../a.zip ."), 0);
  const size_t stored = ReadFile(dir / "a.zip").size();
  RecordingArchiver r;
  r.a.SetZipFilename(dir / "a.zip");
  r.a.AddCompLevel = 9;
  r.a.Password = "pass word";
  // Source and target are the same path, so the old archive must stay readable until the new one
  // is complete.
  r.a.ConvertToZip(dir / "a.zip");
  EXPECT_THAT(r.Errors(), IsEmpty());
  EXPECT_THAT(r.notices, IsEmpty());
  EXPECT_TRUE(r.a.Password.empty()) << "wiped after the operation";
  EXPECT_LT(ReadFile(dir / "a.zip").size(), stored / 2);
  EXPECT_EQ(Sh("7zz t '-ppass word' " + ShellQuote(dir / "a.zip")), 0);
  // Without encryption any password would pass the test above; a wrong one has to fail.
  EXPECT_NE(Sh("7zz t -pwrong " + ShellQuote(dir / "a.zip")), 0);
  EXPECT_THAT(test::TempLeftovers(dir.path()), IsEmpty());
  ExpectSameFiles(Unpack(dir / "a.zip", dir / "back", "pass word"), dir / "src");
}

TEST_F(Convert, WhatNoExtractionWritesStaysOutWithAMessage) {
  const std::string script = std::string(TARVIL_SOURCE_DIR) + "/tests/foreign/make_hostile.py";
  // The number is how many entries must be refused, each with one message. Only the first element
  // needs its type written out; the others take it from there.
  for (auto [c, refused] :
       {std::pair{"dotdot", 2u}, {"symlink", 1u}, {"hardlink", 2u}, {"device", 2u}}) {
    SCOPED_TRACE(c);
    const std::string tar = dir / (std::string(c) + ".tar");
    const std::string zip = dir / (std::string(c) + ".zip");
    ASSERT_EQ(Sh("python3 " + ShellQuote(script) + " " + c + " " + ShellQuote(tar) + " /tmp"), 0);
    RecordingArchiver r;
    r.a.SetZipFilename(tar);
    r.a.ConvertToZip(zip);
    EXPECT_EQ(r.Errors().size(), refused);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with these words.
    for (const auto& m : r.Errors()) EXPECT_EQ(m.text.rfind("Not converted: ", 0), 0u) << m.text;
    RecordingArchiver z;
    z.a.SetZipFilename(zip);
    // The link itself is kept, as ZIP keeps links; never an entry below it.
    const std::vector<std::string> kept = std::string(c) == "symlink"
                                              ? std::vector<std::string>{"ok.txt", "d"}
                                              : std::vector<std::string>{"ok.txt"};
    EXPECT_EQ(z.Names(), kept);
  }
}

TEST_F(Convert, ASourceThatFailsLeavesNoArchive) {
  std::string noise(1 << 20, '\0');
  uint32_t x = 3;
  // A generator with a fixed seed, so each run gets the same bytes. They hardly compress, which
  // keeps the position of the cut below predictable: a.bin takes about 1,048,576 bytes, so
  // 1,500,000 falls inside b.bin. The two files are equal, but gzip looks back only 32 KiB and
  // cannot make use of it.
  for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  WriteFile(dir / "src/a.bin", noise);
  WriteFile(dir / "src/b.bin", noise);
  ASSERT_EQ(Sh("tar -czf " + ShellQuote(dir / "d.tgz") + " -C " + ShellQuote(dir / "src") +
               " a.bin b.bin && head -c 1500000 " + ShellQuote(dir / "d.tgz") + " > " +
               ShellQuote(dir / "cut.tgz")),
            0);
  WriteFile(dir / "old.zip", "the old file");
  RecordingArchiver r;
  // Opening the cut archive may already throw. That is accepted here, as long as the format was
  // recognised, which the next check requires.
  try {
    r.a.SetZipFilename(dir / "cut.tgz");
  } catch (const std::exception&) {
  }
  ASSERT_EQ(r.a.ForeignFormat(), "tar.gz");
  r.a.ConvertToZip(dir / "new.zip");
  // The target exists this time: a failed conversion must leave the old file in place, not just
  // avoid making a new one.
  r.a.ConvertToZip(dir / "old.zip");
  EXPECT_TRUE(r.HasError("b.bin"));
  EXPECT_FALSE(test::Exists(dir / "new.zip"));
  EXPECT_EQ(ReadFile(dir / "old.zip"), "the old file");
  // Listing the whole folder also shows that no temporary file was left behind.
  EXPECT_THAT(Tree(dir.path()),
              ElementsAre("cut.tgz", "d.tgz", "old.zip", "src/", "src/a.bin", "src/b.bin"));
}

// tarvil-cli on a foreign archive: the ZIP commands' exit statuses and messages.
struct CliRun {
  int status;
  std::string out, err;
};

CliRun RunCli(const TempDir& dir, const std::string& args) {
  // Input comes from /dev/null, so a question from the program meets the end of input instead of
  // hanging the test. Both output files are overwritten by the next run.
  const int raw = std::system(("cd " + ShellQuote(dir.path()) + " && " + ShellQuote(TARVIL_CLI) +
                               " " + args + " >.out 2>.err </dev/null")
                                  .c_str());
  // A process ended by a signal has no exit status and gives -1, which matches none of the
  // expected values.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / ".out"), ReadFile(dir / ".err")};
}

TEST_F(Convert, TheCliTakesForeignArchivesWithTheZipStatuses) {
  WriteFile(dir / "src/x.txt", "x\n");
  ASSERT_EQ(Sh("cd " + ShellQuote(dir / "src") +
               " && ln -s x.txt link && tar -czf ../a.tgz x.txt "
               "link && printf 'not an archive' > ../plain"),
            0);
  // The expected output is only a beginning, so an empty string accepts anything, while the error
  // text must match in full unless it is null. The runs share one folder, and what they write
  // there is checked after the loop.
  const struct {
    const char* args;
    int status;
    const char* out;
    const char* err;
  } kRuns[] = {
      {"list a.tgz", 0, "x.txt\t2\t2\t", nullptr},
      {"test a.tgz", 0, "", "2 entries intact\n"},
      {"extract a.tgz out", 1, "", "Skipped link: symbolic links are not extracted\n"},
      {"extract a.tgz one x.txt", 0, "", ""},
      {"extract --stdout a.tgz x.txt", 0, "x\n", ""},
      {"add a.tgz src/x.txt", 1, "", nullptr},
      {"delete a.tgz x.txt", 1, "", nullptr},
      {"convert --level 0 a.tgz a.zip", 0, "", ""},
      {"convert a.tgz", 2, "", nullptr},
      {"convert plain p.zip", 2, "", nullptr},
      {"list plain", 2, "", nullptr},
  };
  for (const auto& run : kRuns) {
    SCOPED_TRACE(run.args);
    const CliRun r = RunCli(dir, run.args);
    EXPECT_EQ(r.status, run.status) << r.err;
    EXPECT_EQ(r.out.substr(0, std::string(run.out).size()), run.out);
    if (run.err != nullptr) {
      EXPECT_EQ(r.err, run.err);
    }
  }
  EXPECT_EQ(ReadFile(dir / "one/x.txt"), "x\n");
  EXPECT_EQ(Sh("7zz t " + ShellQuote(dir / "a.zip")), 0);
  EXPECT_FALSE(test::Exists(dir / "p.zip"));
}

// The readable listing of a foreign archive: the format as the method, "-" where it tells
// nothing (packed size, ratio, level, ZIP comment), in the lines and in the total.
TEST_F(Convert, TheLongListingShowsTheFormatAndNoZipValues) {
  // The 5000 bytes are the size the patterns below look for, both in the entry's line and in the
  // total.
  WriteFile(dir / "src/a.txt", std::string(5000, 'a'));
  ASSERT_EQ(Sh("cd " + ShellQuote(dir / "src") +
               " && tar -czf ../a.tgz a.txt && 7zz a -bso0 -bsp0 ../a.7z a.txt"),
            0);
  for (auto [archive, method] : {std::pair{"a.tgz", "tar.gz"}, {"a.7z", "7z"}}) {
    SCOPED_TRACE(archive);
    const CliRun r = RunCli(dir, std::string("list --long ") + archive);
    EXPECT_EQ(r.status, 0) << r.err;
    // The spaces are matched as one or more, so column widths may change. The dashes stand in the
    // order of the columns, with the format's name between them.
    EXPECT_THAT(r.out, ::testing::ContainsRegex(std::string(" +5000 +- +- +") + method +
                                                " +- +no +- +a\\.txt\n"));
    EXPECT_THAT(r.out, ::testing::ContainsRegex("\n +5000 +- +- +1 entry\n$"));
  }
}

}  // namespace
}  // namespace tarvil
