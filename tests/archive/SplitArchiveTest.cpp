// Split archives as zip -s and 7-Zip's volumes write them: read as one archive from whichever
// part is named, a missing part named, and never changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/Archiver.h"
#include "archive/FileKind.h"
#include "archive/SplitArchive.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/KeptCurrentFolder.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil {
namespace {

using test::ReadFile;
using test::Sh;
using test::ShellQuote;

class Notices : public Notifier {
 public:
  void ShowNotice(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class SplitArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Random bytes do not shrink: each entry spans parts of 64 KiB.
    ASSERT_EQ(Sh("cd " + ShellQuote(dir.path()) +
                 " && head -c 200000 /dev/urandom > r.bin && seq 1 30000 > s.txt"),
              0);
  }
  // Makes the set with the tool's command, run in the test folder.
  void Make(const std::string& command) {
    ASSERT_EQ(Sh("cd " + ShellQuote(dir.path()) + " && " + command), 0) << command;
  }
  std::vector<std::string> Names(TArchiver& a) {
    std::vector<std::string> names;
    for (const ZipDirEntry& e : a.DirEntries()) names.push_back(e.FileName);
    return names;
  }

  test::KeptCurrentFolder cwd;  // extractions move it
  test::TempDir dir;
};

TEST_F(SplitArchiveTest, EveryPartOpensTheWholeArchive) {
  Make("zip -q -s 64k zs.zip r.bin s.txt");
  Make("7zz a -tzip -v64k -bso0 -bsp0 sv.zip r.bin s.txt");
  const char* parts[] = {"zs.z01", "zs.z02", "zs.zip", "sv.zip.001", "sv.zip.002", "sv.zip.004"};
  for (const char* part : parts) {
    SCOPED_TRACE(part);
    const std::string path = dir / part;
    EXPECT_EQ(IdentifyFile(path).kind, FileKind::kSplitZip);
    TArchiver a;
    a.SetZipFilename(path);
    EXPECT_TRUE(a.IsSplitArchive());
    EXPECT_EQ(Names(a), (std::vector<std::string>{"r.bin", "s.txt"}));
    EXPECT_EQ(a.ZipFilename(), path);

    a.TestFiles();
    EXPECT_EQ(a.SuccessCount(), 2);
    const std::string out = dir / (std::string("out-") + part);
    ASSERT_EQ(Sh("mkdir " + ShellQuote(out)), 0);
    a.ExtrBaseDir = out;
    a.ExtractFiles();
    EXPECT_EQ(a.SuccessCount(), 2);
    EXPECT_EQ(ReadFile(out + "/r.bin"), ReadFile(dir / "r.bin"));
    EXPECT_EQ(ReadFile(out + "/s.txt"), ReadFile(dir / "s.txt"));
  }
}

TEST_F(SplitArchiveTest, AMissingPartIsNamed) {
  Make("zip -q -s 64k zs.zip r.bin s.txt && rm zs.z02");
  Make("zip -q -s 64k only.zip r.bin s.txt && rm only.zip");
  Make("7zz a -tzip -v64k -bso0 -bsp0 sv.zip r.bin s.txt && rm sv.zip.002");
  Make("7zz a -tzip -v64k -bso0 -bsp0 end.zip r.bin s.txt && rm $(ls end.zip.0* | tail -1)");
  const struct {
    const char* open;
    const char* message;
  } cases[] = {
      {"zs.zip", "part zs.z02 is missing"},         {"zs.z01", "part zs.z02 is missing"},
      {"only.z01", "part only.zip is missing"},     {"sv.zip.001", "part sv.zip.002 is missing"},
      {"sv.zip.003", "part sv.zip.002 is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    TArchiver a;
    try {
      a.SetZipFilename(dir / c.open);
      ADD_FAILURE() << "read without its part";
    } catch (const ESplitArchiveError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // The last volume gone: the archive ends in a part that is not there.
  TArchiver a;
  try {
    a.SetZipFilename(dir / "end.zip.001");
    ADD_FAILURE() << "read without its last part";
  } catch (const ESplitArchiveError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("part end.zip.00", 0), 0u) << e.what();
  }
}

TEST_F(SplitArchiveTest, AddingAndDeletingAreRefusedAndWriteNothing) {
  Make("zip -q -s 64k zs.zip r.bin s.txt");
  const std::string before = ReadFile(dir / "zs.zip") + ReadFile(dir / "zs.z01");
  Notices notices;
  TArchiver a;
  a.SetNotifier(&notices);
  a.SetZipFilename(dir / "zs.z01");
  a.FSpecArgs = {"s.txt"};
  a.DeleteFiles();
  a.FSpecArgs = {dir / "r.bin"};
  a.AddFiles();
  a.RenameEntry("s.txt", "t.txt");
  a.MakeFolder("new/");
  a.SetComment("a comment");
  ASSERT_EQ(notices.texts.size(), 5u);
  for (const std::string& text : notices.texts)
    EXPECT_NE(text.find("split archive"), std::string::npos) << text;
  EXPECT_EQ(ReadFile(dir / "zs.zip") + ReadFile(dir / "zs.z01"), before);
  EXPECT_EQ(Names(a), (std::vector<std::string>{"r.bin", "s.txt"}));
}

// Numbered files that hold no ZIP are no split archive of ours; a .zip in one piece is none.
TEST_F(SplitArchiveTest, OtherNumberedFilesAreNotParts) {
  test::WriteFile(dir / "movie.mkv.001", "not an archive");
  Make("zip -q whole.zip s.txt");
  EXPECT_FALSE(IsSplitArchivePart(dir / "movie.mkv.001"));
  EXPECT_FALSE(IsSplitArchivePart(dir / "whole.zip"));
  TArchiver a;
  a.SetZipFilename(dir / "whole.zip");
  EXPECT_FALSE(a.IsSplitArchive());
}

}  // namespace
}  // namespace tarvil
