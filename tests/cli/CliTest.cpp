// tarvil-cli end to end: exit statuses, the list format, and the engines behind it.
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/ZipBytes.h"

namespace {

using tarvil::test::BuildArchive;
using tarvil::test::ReadFile;
using tarvil::test::TempDir;
using tarvil::test::WriteFile;

struct Result {
  int status;
  std::string out;
  std::string err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Cli : public ::testing::Test {
 protected:
  // Runs tarvil-cli in cwd (the test's folder by default), stderr not a terminal.
  Result Run(const std::vector<std::string>& args, const std::string& cwd = "") {
    std::string cmd = "cd " + Quote(cwd.empty() ? dir.path() : cwd) + " && " + Quote(TARVIL_CLI);
    for (const std::string& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(dir / ".out") + " 2>" + Quote(dir / ".err");
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / ".out"), ReadFile(dir / ".err")};
  }

  TempDir dir;
};

TEST_F(Cli, ListPrintsEachEntryThenTheCompleteLine) {
  WriteFile(
      dir / "a.zip",
      BuildArchive({{.name = "a.txt", .data = "hello", .dosDateTime = 0x5A2B7C3D},
                    {.name = "dir/b", .data = "xy", .dosDateTime = 0x00210000, .size = 1234}}));
  const Result r = Run({"list", "a.zip"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "a.txt\t5\t5\t5a2b7c3d\ndir/b\t2\t1234\t00210000\n# complete 2\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(Cli, ListAfterAReadErrorShowsTheEntriesBeforeItAndExits2) {
  WriteFile(dir / "bad.zip", tarvil::test::LocalRecord({.name = "first", .data = "1"}) +
                                 tarvil::test::LocalRecord({.name = "cut", .data = "2"}) + "PK");
  const Result r = Run({"list", dir / "bad.zip"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "first\t1\t1\t50b16000\ncut\t1\t1\t50b16000\n");
  EXPECT_EQ(r.err, "Error 3 reading Zip file\n");
}

TEST_F(Cli, ListOfANameWithNoFileIsEmpty) {
  const Result r = Run({"list", "new.zip"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

TEST_F(Cli, BadUsageExits2) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frob", "a.zip"},
      {"list"},
      {"list", "a.zip", "b.zip"},
      {"list", "--recurse", "a.zip"},
      {"add", "a.zip"},
      {"add", "--level", "x", "a.zip", "f"},
      {"add", "--level"},
      {"add", "--overwrite", "a.zip", "f"},
      {"delete", "a.zip"},
      {"extract", "a.zip"},
      {"extract", "--recurse", "a.zip", "out"},
  };
  for (const auto& args : cases) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, ::testing::HasSubstr("usage:"));
  }
}

TEST_F(Cli, ANoticeOfTheComponentExits1) {
  const Result r = Run({"delete", "missing.zip", "x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error - no zip file specified\n");
}

// Through the real engines, with relative paths given from another folder.
TEST_F(Cli, AddListExtractDeleteRoundTrip) {
  WriteFile(dir / "work/src/a.txt", "alpha\n");
  WriteFile(dir / "work/src/sub/b.bin", std::string(100000, 'b'));
  const std::string work = dir / "work";

  Result r = Run({"add", "--dirnames", "--recurse", "--level", "6", "t.zip", "src"}, work);
  ASSERT_EQ(r.status, 0) << r.err;
  r = Run({"list", "t.zip"}, work);
  ASSERT_EQ(r.status, 0);
  EXPECT_THAT(r.out, ::testing::HasSubstr("src/a.txt\t"));
  EXPECT_THAT(r.out, ::testing::HasSubstr("src/sub/b.bin\t"));
  EXPECT_THAT(r.out, ::testing::EndsWith("# complete 4\n"));

  r = Run({"extract", "--dirnames", "t.zip", "out/deeper"}, work);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(work + "/out/deeper/src/a.txt"), "alpha\n");
  EXPECT_EQ(ReadFile(work + "/out/deeper/src/sub/b.bin"), std::string(100000, 'b'));

  // Without --overwrite an existing file is skipped with an error message.
  r = Run({"extract", "--dirnames", "t.zip", "out/deeper", "src/a.txt"}, work);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err, "");
  r = Run({"extract", "--dirnames", "--overwrite", "t.zip", "out/deeper", "src/a.txt"}, work);
  EXPECT_EQ(r.status, 0) << r.err;

  r = Run({"delete", "t.zip", "src/a.txt"}, work);
  ASSERT_EQ(r.status, 0) << r.err;
  r = Run({"list", "t.zip"}, work);
  EXPECT_THAT(r.out, ::testing::Not(::testing::HasSubstr("src/a.txt\t")));
  EXPECT_THAT(r.out, ::testing::EndsWith("# complete 3\n"));
}

TEST_F(Cli, EngineErrorsExit1) {
  WriteFile(dir / "f.txt", "f");
  ASSERT_EQ(Run({"add", "t.zip", "f.txt"}).status, 0);
  EXPECT_EQ(Run({"add", "t.zip", "no-such-file"}).status, 1);
  EXPECT_EQ(Run({"delete", "t.zip", "not-an-entry"}).status, 1);
  const Result r = Run({"list", "t.zip"});
  EXPECT_EQ(r.out.substr(0, 6), "f.txt\t");
}

}  // namespace
