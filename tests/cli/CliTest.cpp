// tarvil-cli end to end: exit statuses, the list format, and the engines behind it.
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/TempDir.h"

namespace {

using tarvil::test::BuildZip;
using tarvil::test::ReadFile;
using tarvil::test::ShellQuote;
using tarvil::test::TempDir;
using tarvil::test::WriteFile;

// Runs the built tarvil-cli as a child process and checks what its caller sees: exit status,
// standard output and standard error. RunCli builds one shell command, sends both streams to files
// in the test's temporary folder and copies them into a Result, so a later run may overwrite the
// files. The Cli fixture ties this to a folder of its own per test, and CliPassword adds source
// files and calls to 7zz. Archives come from BuildZip, the zip tool or earlier commands of the
// same test. The steps inside a test build on each other, so their order matters.
struct Result {
  // Holds the exit status, or -1 when the shell itself did not end normally. A program killed by a
  // signal usually shows here as 128 plus the signal number, because the shell reports it that
  // way.
  int status;
  std::string out;
  std::string err;
};

// Runs tarvil-cli in cwd (`dir` by default), stderr not a terminal; `input`, when given, is
// standard input (else /dev/null).
Result RunCli(const TempDir& dir, const std::vector<std::string>& args, const std::string& cwd,
              const std::optional<std::string>& input = std::nullopt) {
  // The && matters: if the folder cannot be entered, the program does not run somewhere else, and
  // the shell's own failure becomes the status.
  std::string cmd =
      "cd " + ShellQuote(cwd.empty() ? dir.path() : cwd) + " && " + ShellQuote(TARVIL_CLI);
  // Each argument is quoted by itself, so that a pattern such as *.txt, an empty password or a
  // comment with a newline reaches the program as one literal argument and is not expanded or
  // split by the shell.
  for (const std::string& a : args) cmd += " " + ShellQuote(a);
  // An empty string still counts as given input and makes an empty file; only nullopt leads to
  // /dev/null.
  if (input) WriteFile(dir / ".in", *input);
  cmd += " <" + ShellQuote(input ? dir / ".in" : "/dev/null");
  // The captured streams go to the test folder even when cwd names another one, so the folder a
  // command works in does not gain these files unless it is the test folder.
  cmd += " >" + ShellQuote(dir / ".out") + " 2>" + ShellQuote(dir / ".err");
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / ".out"), ReadFile(dir / ".err")};
}

class Cli : public ::testing::Test {
 protected:
  // An empty cwd means the test folder, so relative names in args and files written with dir /
  // name meet in the same place.
  Result Run(const std::vector<std::string>& args, const std::string& cwd = "") {
    return RunCli(dir, args, cwd);
  }

  // googletest builds a new fixture object for each test, so no files pass from one test to
  // another, while the runs within a test share this folder.
  TempDir dir;
};

TEST_F(Cli, ListPrintsEachEntryThenTheCompleteLine) {
  // The second entry claims a size of 1234 for two stored bytes. Listing has to accept that, since
  // it reports what the headers say; it also makes the two size columns tell apart which is which.
  WriteFile(dir / "a.zip",
            BuildZip({{.name = "a.txt", .data = "hello", .dosDateTime = 0x5A2B7C3D},
                      {.name = "dir/b", .data = "xy", .dosDateTime = 0x00210000, .size = 1234}}));
  const Result r = Run({"list", "a.zip"});
  EXPECT_EQ(r.status, 0);
  // The columns are name, stored bytes, full size and the DOS date and time as eight hex digits,
  // so dir/b gives 2 then 1234, and 0x00210000 keeps its leading zeros. The last line counts the
  // entries and marks the listing as whole.
  EXPECT_EQ(r.out, "a.txt\t5\t5\t5a2b7c3d\ndir/b\t2\t1234\t00210000\n# complete 2\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(Cli, ListAfterAReadErrorShowsTheEntriesBeforeItAndExits2) {
  // Two whole local records are followed by a lone "PK", with no central directory. What breaks
  // off is the header after the entry "cut", not that entry, so both are still listed.
  WriteFile(dir / "bad.zip", tarvil::test::LocalRecord({.name = "first", .data = "1"}) +
                                 tarvil::test::LocalRecord({.name = "cut", .data = "2"}) + "PK");
  const Result r = Run({"list", dir / "bad.zip"});
  EXPECT_EQ(r.status, 2);
  // No "# complete" line follows. A script that reads only standard output can tell from this that
  // the listing stopped early.
  EXPECT_EQ(r.out, "first\t1\t1\t50b16000\ncut\t1\t1\t50b16000\n");
  EXPECT_EQ(r.err, "Error 3 reading Zip file\n");
}

TEST_F(Cli, ListOfANameWithNoFileIsAnError) {
  const Result r = Run({"list", "new.zip"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "No such file: new.zip\n");
}

// The program looks for its libraries beside itself and in the system's places only: a file
// named like one of them in the folder it runs in is never loaded (here it would not even
// load, being no library).
TEST_F(Cli, AFileNamedLikeALibraryInTheCurrentFolderIsNotLoaded) {
  for (const char* name : {"libuchardet.so.0", "libzip.so.4", "libcrypto.so.3", "libc.so.6",
                           "libzipeng.so", "libunzeng.so"})
    WriteFile(dir / name, "not a library");
  // --version needs no archive, so a failure here points at start-up, when the dynamic loader
  // looks for the linked libraries. Had it picked one of these text files, the program would not
  // have started.
  const Result r = Run({"--version"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, ::testing::StartsWith("tarvil-cli "));
}

// Any name, decided by content: a .jar lists as the ZIP it is; a gzip file is named for what
// it is; a split archive reads whole from its first part and is never changed.
TEST_F(Cli, ArchivesAreKnownByTheirContent) {
  // The default date of BuildZip's entries shows up in the listing as 50b16000, which is
  // 2020-05-17 12:00:00 in DOS form.
  WriteFile(dir / "app.jar", BuildZip({{.name = "META-INF/MANIFEST.MF", .data = "M"}}));
  Result r = Run({"list", "app.jar"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "META-INF/MANIFEST.MF\t1\t1\t50b16000\n# complete 1\n");

  // 1F 8B is the gzip signature and 08 its deflate method. The space after \x08 also ends the hex
  // escape, which would otherwise swallow any hex digits that follow.
  WriteFile(dir / "logs.gz", "\x1F\x8B\x08 the rest of a gzip stream");
  r = Run({"list", "logs.gz"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "Tarvil only reads ZIP or self-extracting EXE files: logs.gz is a gzip-compressed "
            "file\n");

  // Random bytes do not shrink, so 100000 of them need two parts of at most 65536 bytes: s.z01
  // holds the first and s.zip the remainder with the directory.
  ASSERT_EQ(
      tarvil::test::Sh("cd " + ShellQuote(dir.path()) +
                       " && head -c 100000 /dev/urandom > r.bin && zip -q -s 64k s.zip r.bin"),
      0);
  r = Run({"test", "s.z01"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "1 entries intact\n");
  // The directory's details and the comment come from the whole set too.
  r = Run({"list", "--long", "s.z01"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Deflate    Normal"), std::string::npos) << r.out;
  EXPECT_EQ(Run({"comment", "s.z01"}).status, 0);
  // A refused change gives status 1, for a command that was understood but not carried out; status
  // 2 is for bad usage and archives that cannot be read.
  r = Run({"delete", "s.z01", "r.bin"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("split archive"), std::string::npos) << r.err;
  // With the first part moved away, the set is opened through its last part, and the message must
  // name the part that is gone, not the file given.
  ASSERT_EQ(::rename((dir / "s.z01").c_str(), (dir / "moved").c_str()), 0);
  r = Run({"list", "s.zip"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "part s.z01 is missing\n");
}

TEST_F(Cli, BadUsageExits2) {
  // The rows cover a missing command, an unknown one, too few or too many names, an option of
  // another command, an option without its value or with a bad one, and options that exclude each
  // other. In the last row --level stands before the command, where an option belonging to one
  // command is not accepted.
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
      {"extract", "--stdout", "a.zip"},
      {"list", "--long", "-0", "a.zip"},
      {"list", "--quiet", "--verbose", "a.zip"},
      {"--bogus"},
      {"--level", "3", "add", "a.zip", "f"},
  };
  // No a.zip exists in the folder. A line that slipped past the argument check would complain
  // about the file instead of printing the usage, and the test would notice.
  for (const auto& args : cases) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, ::testing::HasSubstr("usage:"));
  }
}

TEST_F(Cli, ANoticeOfTheComponentExits1) {
  // Deleting from a file that does not exist ends with 1, while listing one ends with 2: here the
  // message comes from the archive component as a notice, not from the program's own check of the
  // name.
  const Result r = Run({"delete", "missing.zip", "x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error - no zip file specified\n");
}

// Through the real engines, with relative paths given from another folder.
TEST_F(Cli, AddListExtractDeleteRoundTrip) {
  WriteFile(dir / "work/src/a.txt", "alpha\n");
  // A long run of one byte takes the compressing path at level 6, and 100000 bytes are enough to
  // show a truncated extraction.
  WriteFile(dir / "work/src/sub/b.bin", std::string(100000, 'b'));
  const std::string work = dir / "work";

  Result r = Run({"add", "--dirnames", "--recurse", "--level", "6", "t.zip", "src"}, work);
  ASSERT_EQ(r.status, 0) << r.err;
  r = Run({"list", "t.zip"}, work);
  ASSERT_EQ(r.status, 0);
  EXPECT_THAT(r.out, ::testing::HasSubstr("src/a.txt\t"));
  EXPECT_THAT(r.out, ::testing::HasSubstr("src/sub/b.bin\t"));
  // Two files give a count of 4 because the folders src and src/sub are stored as entries too.
  // Deleting src/a.txt later brings the count to 3.
  EXPECT_THAT(r.out, ::testing::EndsWith("# complete 4\n"));

  // Neither out nor out/deeper exists yet, so the extraction has to create the whole chain,
  // relative to the folder it runs in.
  r = Run({"extract", "--dirnames", "t.zip", "out/deeper"}, work);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(work + "/out/deeper/src/a.txt"), "alpha\n");
  EXPECT_EQ(ReadFile(work + "/out/deeper/src/sub/b.bin"), std::string(100000, 'b'));

  // Without --overwrite an existing file is kept, as asked: not an error, but said.
  WriteFile(work + "/out/deeper/src/a.txt", "kept\n");
  r = Run({"extract", "--dirnames", "t.zip", "out/deeper", "src/a.txt"}, work);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, ::testing::StartsWith("0 files have been extracted; 1 file was skipped"));
  r = Run({"extract", "--verbose", "--dirnames", "t.zip", "out/deeper", "src/a.txt"}, work);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, ::testing::HasSubstr("Skipped src/a.txt: a file of that name exists"));
  EXPECT_EQ(ReadFile(work + "/out/deeper/src/a.txt"), "kept\n");
  // With --overwrite the same command succeeds over the file that the two runs before it kept.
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
  // The archive must exist first. Otherwise the two failures below could come from a missing
  // archive and not from the missing source or entry.
  ASSERT_EQ(Run({"add", "t.zip", "f.txt"}).status, 0);
  EXPECT_EQ(Run({"add", "t.zip", "no-such-file"}).status, 1);
  EXPECT_EQ(Run({"delete", "t.zip", "not-an-entry"}).status, 1);
  const Result r = Run({"list", "t.zip"});
  // Six characters are the name and its tab. The entry must still be listed after both failed
  // changes.
  EXPECT_EQ(r.out.substr(0, 6), "f.txt\t");
}

// What an extraction skips without an error is summed up on standard error (one line, the
// names themselves with --verbose, nothing with --quiet); the status stays 0.
TEST_F(Cli, AnExtractionThatSkipsSaysSo) {
  // Without --dirnames, a/same.txt and b/same.txt both become out/same.txt, so the second one
  // meets the file that the first one just made.
  WriteFile(dir / "a.zip", BuildZip({{.name = "a/same.txt", .data = "first"},
                                     {.name = "b/same.txt", .data = "second"},
                                     {.name = "c.txt", .data = "new"}}));
  // From an empty folder, same.txt and c.txt are written and one entry is skipped: 2 and 1. With
  // c.txt already there, only same.txt is written: 1 and 2. With --dirnames the paths differ,
  // nothing is skipped and nothing is said.
  const struct {
    std::vector<std::string> args;
    bool existing;  // out/c.txt is there first
    std::string err;
  } cases[] = {
      {{"extract", "a.zip", "out"},
       false,
       "2 files have been extracted; 1 file was skipped: a file of that name exists "
       "(--overwrite replaces such files)\n"},
      {{"extract", "a.zip", "out"},
       true,
       "1 file has been extracted; 2 files were skipped: a file of that name exists "
       "(--overwrite replaces such files)\n"},
      {{"extract", "--quiet", "a.zip", "out"}, true, ""},
      {{"extract", "--dirnames", "a.zip", "out"}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args) + (c.existing ? " over c.txt" : ""));
    // Files left by the row before would raise the number of skipped entries, so each row starts
    // without the out folder.
    std::filesystem::remove_all(dir / "out");
    if (c.existing) WriteFile(dir / "out/c.txt", "old");
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
  }
  // This run finds the folder left by the last row, which used --dirnames: out/c.txt exists but
  // out/same.txt does not. So c.txt and b/same.txt are skipped, which makes the 2 expected below.
  const Result r = Run({"extract", "--verbose", "a.zip", "out"});
  EXPECT_THAT(r.err, ::testing::HasSubstr("Skipped b/same.txt: a file of that name exists\n"));
  EXPECT_THAT(r.err, ::testing::HasSubstr("2 files were skipped"));
}

// An add says which sources it left out and why; one that adds nothing exits 1 and makes no
// archive.
TEST_F(Cli, AnAddThatLeavesSourcesOutSaysWhich) {
  std::filesystem::create_directories(dir / "proj/src");
  std::filesystem::create_directories(dir / "proj/doc");
  std::filesystem::create_directories(dir / "other");
  // A link's target is taken relative to the folder that holds the link, so this one needs
  // "../other" where tolink, one level up, needs "other".
  std::filesystem::create_directory_symlink("../other", dir / "proj/link");
  std::filesystem::create_directory_symlink("other", dir / "tolink");
  // proj holds no plain file yet: src and doc are counted as the 2 folders, and the link gets a
  // line of its own. As nothing is left to store, the status is 1 and no empty archive appears.
  Result r = Run({"add", "a.zip", "proj"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "proj is a folder: 2 folders in it were left out (use --recurse)\n"
            "proj: 1 symbolic link to a folder left out (links to folders are not followed)\n"
            "Nothing was added to a.zip\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.zip"));
  r = Run({"add", "a.zip", "tolink"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "tolink is a symbolic link to a folder: not followed\nNothing was added to a.zip\n");

  // One plain file is enough to turn the same command into a success; the notes about what was
  // left out remain.
  WriteFile(dir / "proj/top.txt", "top");
  r = Run({"add", "a.zip", "proj"});
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.err, ::testing::HasSubstr("proj is a folder: 2 folders in it were left out"));
  r = Run({"add", "--quiet", "a.zip", "proj"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Nothing newer to add is not nothing to add.
  r = Run({"add", "--update", "a.zip", "proj/top.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  // With --recurse the folders are taken, so their note disappears. The link is still not followed
  // and still reported.
  r = Run({"add", "--recurse", "a.zip", "proj"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "proj: 1 symbolic link to a folder left out (links to folders are not followed)\n");
  // The archive among what a folder holds is left out of itself, and that is said too.
  ASSERT_EQ(Run({"add", "proj/in.zip", "proj/top.txt"}).status, 0);
  // Here the archive lies inside the folder being added. Only the start of the text is compared,
  // because the notes about folders and the link follow it.
  r = Run({"add", "proj/in.zip", "proj"});
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.err, ::testing::StartsWith("The archive itself was left out\n"));
}

// An entry whose WinZip AES field cannot be taken is refused by name; the archive's other
// entries are still extracted and tested.
TEST_F(Cli, AnEntryWithABadAesFieldIsRefusedAloneByName) {
  // Builds the WinZip AES extra field in little-endian order: id 0x9901, size, version, two vendor
  // letters, key strength and the real method, here 0 for stored.
  auto aes = [](uint16_t size, uint16_t version, const char* vendor, uint8_t strength) {
    std::string f = {'\x01',
                     '\x99',
                     static_cast<char>(size & 0xff),
                     static_cast<char>(size >> 8),
                     static_cast<char>(version & 0xff),
                     static_cast<char>(version >> 8),
                     vendor[0],
                     vendor[1],
                     static_cast<char>(strength),
                     '\x00',
                     '\x00'};
    // The size does not count the four bytes of id and size. Size 7 gives 11 bytes and leaves the
    // field as it is; size 9 gives 13, which adds two zero bytes at the end.
    f.resize(4 + size, '\0');
    return f;
  };
  // Each row spoils one property of a valid field: strengths run from 1 to 3, versions are 1 and
  // 2, and the vendor is "AE". An empty reason accepts whatever text follows "Skipped odd.bin: ",
  // so that row checks only that the entry is refused by name.
  const struct {
    const char* what;
    std::string field;
    const char* why;
  } cases[] = {
      {"strength 7", aes(7, 1, "AE", 7), "its AES key strength (7) is unknown"},
      {"strength 0", aes(7, 2, "AE", 0), "its AES key strength (0) is unknown"},
      {"version 3", aes(7, 3, "AE", 3), "its AES version (3) is unknown"},
      {"another vendor", aes(7, 1, "XY", 3), "its compression method (AES) is not supported"},
      {"a longer field", aes(9, 1, "AE", 3), ""},
      {"no field", "", "its compression method (AES) is not supported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Method 99 marks AES and flag bit 0 marks encryption. The same field goes into the local and
    // the central header, so the result does not depend on which one is read. The odd entry stands
    // in the middle, to show that work goes on after it.
    WriteFile(dir / "a.zip", BuildZip({{.name = "first.txt", .data = "first"},
                                       {.name = "odd.bin",
                                        .data = std::string(40, 'x'),
                                        .flags = 1,
                                        .method = 99,
                                        .localExtra = c.field,
                                        .centralExtra = c.field},
                                       {.name = "last.txt", .data = "last"}}));
    std::filesystem::remove_all(dir / "out");
    Result r = Run({"extract", "a.zip", "out"});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, ::testing::HasSubstr(std::string("Skipped odd.bin: ") + c.why));
    EXPECT_EQ(ReadFile(dir / "out/first.txt"), "first");
    EXPECT_EQ(ReadFile(dir / "out/last.txt"), "last");
    // A refused entry must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "out/odd.bin"));
    r = Run({"test", "a.zip"});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, ::testing::StartsWith("Failed odd.bin: "));
    // The sound entries must not be named among the failures.
    EXPECT_THAT(r.err, ::testing::Not(::testing::HasSubstr("first.txt")));
  }
}

// The command-line conventions, one row per command line, each run in a fresh folder that
// holds f.txt, names.txt, names0.txt and a.zip (four stored entries, one of whose names is
// itself a pattern).
struct Row {
  std::vector<std::string> args;
  int status;
  // Without a value the output is not compared, as for help texts whose wording may change.
  std::optional<std::string> out;           // exact standard output, when given
  std::string errHas;                       // a text standard error must hold ("" = must be empty)
  std::vector<std::string> madeFiles = {};  // files the line must have made in the folder
  std::vector<std::string> notMade = {};    // names that must not exist afterwards
  // An empty string here means empty standard input, which the row reading its names from "-" uses
  // to reach "no name to delete".
  std::optional<std::string> input = std::nullopt;
};

TEST(CliConventions, TableOfCommandLines) {
  const std::string usage = "usage:";
  // Patterns run over the whole name, slash included: *.txt also takes d/c.txt, but ?.txt takes
  // only a.txt and b.txt. [*].txt finds its entry by exact match; as a pattern it would mean a
  // file called "*.txt". Output follows the arguments, then archive order, so "?.txt" with "a.txt"
  // gives alpha, beta, alpha. The text with NULs needs its length, 6 + 6 + 8 + 8 = 28, or it would
  // end at the first one.
  const std::vector<Row> rows = {
      // Options anywhere before "--", which ends them; "-" names only after it.
      {{"add", "x.zip", "f.txt", "--level", "0"}, 0, "", "", {"x.zip"}},
      {{"add", "-r", "x.zip", "f.txt"}, 2, "", "unknown option -r for add", {}, {"-r", "x.zip"}},
      {{"add", "x.zip", "f.txt", "-r"}, 2, "", "unknown option -r", {}, {"-r", "x.zip"}},
      {{"add", "x.zip", "--", "-f.txt"}, 0, "", "", {"x.zip"}},
      {{"add", "x.zip", "-f.txt"}, 2, "", "unknown option -f.txt", {}, {"x.zip"}},
      {{"add", "--", "-x.zip", "f.txt"}, 0, "", "", {"-x.zip"}},
      {{"extract", "a.zip", "-out"}, 2, "", "unknown option -out", {}, {"-out"}},
      {{"extract", "a.zip", "--", "-out", "a.txt"}, 0, "", "", {"-out/a.txt"}},
      {{"add", "-", "f.txt"}, 2, "", "unknown option -", {}, {"-"}},
      {{"list", "a.zip", "--bogus"}, 2, "", usage},
      {{"list", "--level", "1", "a.zip"}, 2, "", "unknown option --level for list"},
      {{"add", "--level=7", "x.zip", "f.txt"}, 0, "", "", {"x.zip"}},
      {{"add", "--level=", "x.zip", "f.txt"}, 2, "", "a number is needed", {}, {"x.zip"}},
      {{"list", "--long=yes", "a.zip"}, 2, "", "--long takes no value"},
      {{"list", "--", "--long"}, 2, "", "No such file: --long\n"},
      {{"list", "missing.zip"}, 2, "", "No such file: missing.zip\n"},
      // --version, --help, a command's --help: standard output, status 0.
      {{"--version"}, 0, "tarvil-cli " TARVIL_VERSION "\n", ""},
      {{"list", "--version"}, 0, "tarvil-cli " TARVIL_VERSION "\n", ""},
      {{"delete", "--help"}, 0, std::nullopt, ""},
      {{"-h"}, 0, std::nullopt, ""},
      // --quiet keeps errors only; --verbose is accepted by every command.
      {{"--quiet", "delete", "a.zip", "nothing"}, 1, "", "nothing"},
      {{"delete", "--quiet", "a.zip", "nothing"}, 1, "", "nothing"},
      {{"list", "--verbose", "a.zip"}, 0, std::nullopt, ""},
      {{"add", "--verbose", "x.zip", "f.txt"}, 0, "", "f.txt", {"x.zip"}},
      {{"extract", "a.zip", "out", "--verbose"}, 0, "", "Extracted a.txt", {"out/a.txt"}},
      {{"extract", "a.zip", "out"}, 0, "", "", {"out/a.txt"}},
      // Names: exact match first, then patterns over the whole stored name.
      {{"extract", "--stdout", "a.zip", "a.txt"}, 0, "alpha", ""},
      {{"extract", "--stdout", "a.zip", "*.txt"}, 0, "alphabetadeepstar", ""},
      {{"extract", "--stdout", "a.zip", "d*"}, 0, "deep", ""},
      {{"extract", "--stdout", "a.zip", "[*].txt"}, 0, "star", ""},
      {{"extract", "--stdout", "a.zip", "?.txt", "a.txt"}, 0, "alphabetaalpha", ""},
      {{"extract", "--stdout", "a.zip", "z*"}, 1, "", "No entry matches z*"},
      {{"extract", "--stdout", "a.zip", "z*", "a.txt"}, 1, "alpha", "No entry matches z*"},
      {{"extract", "a.zip", "out", "z*"}, 1, "", "No entry matches z*", {}, {"out/a.txt"}},
      {{"extract", "a.zip", "out", "?.txt"}, 0, "", "", {"out/a.txt", "out/b.txt"}, {"out/c.txt"}},
      {{"extract", "--names-from", "names.txt", "a.zip", "out"},
       0,
       "",
       "",
       {"out/a.txt", "out/c.txt"},
       {"out/b.txt"}},
      {{"extract", "--stdout", "-0", "--names-from", "names0.txt", "a.zip"}, 0, "betadeep", ""},
      {{"extract", "--stdout", "--names-from", "-", "a.zip"},
       0,
       "deepalpha",
       "",
       {},
       {},
       "d/c.txt\na.txt\n"},
      {{"extract", "--names-from", "absent", "a.zip", "out"}, 2, "", "Cannot read absent"},
      {{"delete", "a.zip", "--names-from", "-"}, 2, "", "no name to delete", {}, {}, ""},
      {{"delete", "a.zip", "*.txt"}, 0, "", ""},
      // list: the default lines, names ended by NUL, and the readable form.
      {{"list", "-0", "a.zip"}, 0, std::string("a.txt\0b.txt\0d/c.txt\0[*].txt\0", 28), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    // A new folder per row keeps files such as x.zip, made by one row, from upsetting another row
    // that requires them to be absent.
    TempDir dir;
    WriteFile(dir / "f.txt", "f");
    // This name looks like an option, so it can be added only after "--".
    WriteFile(dir / "-f.txt", "-f");
    // Holds a line ended by CR LF, an empty line and a last line with no end. It must yield just
    // a.txt and d/c.txt.
    WriteFile(dir / "names.txt", "a.txt\r\n\nd/c.txt");
    // The length is 6 + 8 = 14, with the NUL after each name counted; without it the string would
    // stop after b.txt.
    WriteFile(dir / "names0.txt", std::string("b.txt\0d/c.txt\0", 14));
    WriteFile(dir / "a.zip", BuildZip({{.name = "a.txt", .data = "alpha"},
                                       {.name = "b.txt", .data = "beta"},
                                       {.name = "d/c.txt", .data = "deep"},
                                       {.name = "[*].txt", .data = "star"}}));
    const Result r = RunCli(dir, row.args, "", row.input);
    EXPECT_EQ(r.status, row.status) << r.err;
    if (row.out) {
      EXPECT_EQ(r.out, *row.out);
    }
    // An empty expectation is a strict one: standard error must hold nothing, even when the status
    // is 0.
    if (row.errHas.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_THAT(r.err, ::testing::HasSubstr(row.errHas));
    }
    for (const std::string& f : row.madeFiles) EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
    for (const std::string& f : row.notMade) EXPECT_FALSE(std::filesystem::exists(dir / f)) << f;
  }
}

TEST_F(Cli, LongListingShowsDatesSizesRatioMethodAndATotal) {
  // The two bytes of b.bin are no real deflate stream and no real ciphertext. The listing works
  // from the headers alone, so the entry serves to fill the Method, Level and Encrypted columns.
  WriteFile(dir / "a.zip",
            BuildZip({{.name = "a.txt", .data = "alpha", .dosDateTime = 0x5A2B7C3D},
                      {.name = "b.bin", .data = "xy", .flags = 1, .method = 8, .size = 8}}));
  const Result r = Run({"list", "--long", "a.zip"});
  EXPECT_EQ(r.status, 0);
  // 0x5A2B splits into 45, 1 and 11, giving 1980 + 45 = 2025-01-11; 0x7C3D splits into 15, 33 and
  // 29, and seconds count in twos, so 58. The ratio is the share saved: 2 of 8 bytes gives 75%,
  // and in total 6 saved of 13 gives 46%.
  EXPECT_EQ(r.out,
            "Date       Time              Size    Compressed  Ratio  Method     Level       "
            "Encrypted  Comment  Name\n"
            "2025-01-11 15:33:58             5             5     0%  Stored     -           "
            "no         no       a.txt\n"
            "2020-05-17 12:00:00             8             2    75%  Deflate    Normal      "
            "ZipCrypto  no       b.bin\n"
            "                               13             7    46%  2 entries\n");
}

TEST_F(Cli, RenameMkdirAndCommentEditTheArchive) {
  WriteFile(dir / "a.zip", BuildZip({{.name = "d/x.txt", .data = "1"},
                                     {.name = "d/e/y.txt", .data = "2"},
                                     {.name = "z.txt", .data = "3"}}));
  // The steps run in order on one archive and depend on each other. Renaming "d/" to "docs" moves
  // both entries below it, so later steps use docs/ names. docs/e is refused as a target because
  // docs/e/y.txt already makes it a folder.
  struct Step {
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of standard error
  } steps[] = {
      {{"rename", "a.zip", "d/", "docs"}, 0, ""},
      {{"rename", "a.zip", "z.txt", "docs/z.txt"}, 0, ""},
      {{"mkdir", "a.zip", "empty"}, 0, ""},
      {{"comment", "--set", "first line\nsecond", "a.zip"}, 0, ""},
      {{"rename", "a.zip", "docs/x.txt", "docs/e"}, 1, "already in the archive"},
      {{"rename", "a.zip", "docs/x.txt", "../x.txt"}, 1, "\"..\""},
      {{"rename", "a.zip", "nothing", "b"}, 1, "Not in the archive: nothing"},
      {{"mkdir", "a.zip", "docs/e/"}, 1, "already in the archive"},
      {{"rename", "a.zip", "docs"}, 2, "rename takes"},
      {{"comment", "--set", "a", "--from", "f", "a.zip"}, 2, "do not go together"},
  };
  for (const Step& s : steps) {
    const Result r = Run(s.args);
    EXPECT_EQ(r.status, s.status) << s.args[0] << " " << s.args[2] << ": " << r.err;
    // An empty expected text is found in any string, so successful steps do not check what
    // standard error says.
    EXPECT_NE(r.err.find(s.err), std::string::npos) << r.err;
  }
  // Shows the three changes that succeeded and no trace of the refused ones. The mkdir name gained
  // its closing slash. The length is 11 + 13 + 11 + 7 = 42, NULs included.
  EXPECT_EQ(Run({"list", "-0", "a.zip"}).out,
            std::string("docs/x.txt\0docs/e/y.txt\0docs/z.txt\0empty/\0", 42));
  // The comment is printed as stored, with no newline added at its end.
  EXPECT_EQ(Run({"comment", "a.zip"}).out, "first line\nsecond");
  WriteFile(dir / "c.txt", "from a file\n");
  EXPECT_EQ(Run({"comment", "--from", "c.txt", "a.zip"}).status, 0);
  EXPECT_EQ(Run({"comment", "a.zip"}).out, "from a file\n");
  EXPECT_NE(Run({"list", "--long", "a.zip"}).out.find("The archive has a comment"),
            std::string::npos);
  // Setting an empty text is how a comment is removed; it is not treated as a missing value.
  EXPECT_EQ(Run({"comment", "--set", "", "a.zip"}).status, 0);
  EXPECT_EQ(Run({"comment", "a.zip"}).out, "");
  // After several rewrites, another program must still find the archive sound.
  EXPECT_EQ(tarvil::test::Sh("7zz t " + ShellQuote(dir / "a.zip") + " >/dev/null"), 0);
}

TEST_F(Cli, DeleteByPatternKeepsWhatItDoesNotMatch) {
  WriteFile(dir / "a.zip", BuildZip({{.name = "a.txt", .data = "1"},
                                     {.name = "d/c.txt", .data = "2"},
                                     {.name = "b.txt", .data = "3"}}));
  // The ? stands for a single character and the pattern must cover the whole name, so d/c.txt does
  // not match. The kept entry has a deleted one on either side in the file.
  ASSERT_EQ(Run({"delete", "a.zip", "?.txt"}).status, 0);
  EXPECT_EQ(Run({"list", "-0", "a.zip"}).out, std::string("d/c.txt\0", 8));
}

// The usage that --help prints is made from the option table; the manual page and the README
// are written by hand. Every option of every command must be in both.
TEST_F(Cli, EveryOptionIsInTheManualAndTheReadme) {
  const std::string manual = ReadFile(TARVIL_SOURCE_DIR "/docs/man/tarvil-cli.1.scd.in");
  const std::string readme = ReadFile(TARVIL_SOURCE_DIR "/README.md");
  const Result overview = Run({"--help"});
  ASSERT_EQ(overview.status, 0);
  std::vector<std::string> commands;
  // Collects the command names from the overview: the searched text is 14 characters long, so the
  // name starts right after it and runs to the next space. Lines where an option follows the
  // program name are passed over.
  for (size_t at = 0; (at = overview.out.find("\n  tarvil-cli ", at)) != std::string::npos;) {
    at += 14;
    const std::string command = overview.out.substr(at, overview.out.find(' ', at) - at);
    if (command[0] != '-') commands.push_back(command);
  }
  // If the layout of the help changed and nothing were found, the loop below would check nothing
  // and pass, so an empty list stops the test.
  ASSERT_FALSE(commands.empty()) << overview.out;
  for (const std::string& command : commands) {
    // The asterisks are the manual source's bold marks; they also keep a name from matching inside
    // a longer word. The README has no such marks to rely on.
    EXPECT_NE(manual.find("*tarvil-cli " + command + "*"), std::string::npos) << command;
    EXPECT_NE(readme.find("tarvil-cli " + command), std::string::npos) << command;
    const Result help = Run({command, "--help"});
    ASSERT_EQ(help.status, 0) << command;
    for (size_t at = 0; (at = help.out.find("\n  -", at)) != std::string::npos;) {
      // Moves past the newline and two spaces but stays on the dash, so that the option is cut out
      // with its dashes and ends at the next space or newline.
      at += 3;
      const std::string option = help.out.substr(at, help.out.find_first_of(" \n", at) - at);
      EXPECT_NE(manual.find("*" + option + "*"), std::string::npos)
          << command << " " << option << " is not in docs/man/tarvil-cli.1.scd.in";
      EXPECT_NE(readme.find(option), std::string::npos)
          << command << " " << option << " is not in the README's grammar";
    }
  }
}

}  // namespace

namespace {

// Russian names as a DOS archiver stored them, in CP866.
std::string RussianArchive() {
  // The high byte of madeBy is 0, which stands for a DOS host. The second name separates its
  // folder with a backslash, stored as byte 5C, and is expected to be listed and extracted as a
  // path with a slash.
  return BuildZip({{.name = "\x8f\xe0\xa8\xa2\xa5\xe2.txt", .data = "1", .madeBy = 0x0014},
                   {.name = "\x84\xae\xaa\xe3\xac\xa5\xad\xe2\xeb\\\x8e\xe2\xe7\xf1\xe2.doc",
                    .data = "22",
                    .madeBy = 0x0014},
                   {.name = "\xe4\xae\xe2\xae.jpg", .data = "333", .madeBy = 0x0014}});
}

// Takes the last column of a long listing and joins the names with "|", so one comparison covers
// their text, number and order. A final line without a newline is not read.
std::string NamesOfLongListing(const std::string& out) {
  std::string names;
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = out.substr(start, end - start);
    const size_t at = line.rfind("  ");
    // Skips the heading, which starts at 0, and the total, known by "entr" in "entries" or
    // "entry". The name follows the last pair of spaces, so test names must not hold two spaces in
    // a row or "entr".
    if (start > 0 && line.find("entr") == std::string::npos && at != std::string::npos)
      names += line.substr(at + 2) + "|";
  }
  return names;
}

TEST_F(Cli, EncodingDecidesHowLegacyNamesAreListedWrittenAndMatched) {
  WriteFile(dir / "ru.zip", RussianArchive());
  // Detected; the plain listing keeps the stored bytes.
  Result r = Run({"list", "--long", "ru.zip"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(NamesOfLongListing(r.out), "Привет.txt|Документы/Отчёт.doc|фото.jpg|");
  r = Run({"list", "ru.zip"});
  // Scripts get the name byte for byte, here still in CP866, whatever encoding was detected for
  // display.
  EXPECT_NE(r.out.find("\x8f\xe0\xa8\xa2\xa5\xe2.txt\t1\t1\t"), std::string::npos);
  // Chosen by the user.
  r = Run({"list", "--long", "--encoding", "cp437", "ru.zip"});
  // The same bytes read as CP437 give other letters. This shows that the option overrides
  // detection and does not merely confirm it.
  EXPECT_EQ(NamesOfLongListing(r.out), "Åα¿óÑΓ.txt|ä«¬π¼Ñ¡Γδ/ÄΓτ±Γ.doc|Σ«Γ«.jpg|");

  // extract and delete take the decoded name or the stored bytes.
  r = Run({"extract", "--dirnames", "--encoding", "CP866", "ru.zip", "out", "Документы/Отчёт.doc",
           "\xe4\xae\xe2\xae.jpg"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(dir / "out/Документы/Отчёт.doc"), "22");
  EXPECT_EQ(ReadFile(dir / "out/фото.jpg"), "333");
  EXPECT_FALSE(std::filesystem::exists(dir / "out/Привет.txt"));
  // No encoding is given, so the decoded name can match only through detection.
  r = Run({"delete", "ru.zip", "Привет.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  r = Run({"list", "--long", "ru.zip"});
  EXPECT_EQ(NamesOfLongListing(r.out), "Документы/Отчёт.doc|фото.jpg|");

  // A real encoding that is not on offer is a usage error with status 2, even for the plain
  // listing, which would not decode the names.
  r = Run({"list", "--encoding", "iso-8859-5", "ru.zip"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown encoding"), std::string::npos);
}

}  // namespace

namespace {

// Encrypted adds: WinZip AES-256 that 7-Zip reads back with the password and refuses
// without it, a new salt for every file, the password kept for that add only.
class CliPassword : public Cli {
 protected:
  void SetUp() override {
    // An empty file is the edge case for encryption: there is no content to encrypt, yet it must
    // survive the round trip.
    WriteFile(dir / "src/empty.txt", "");
    WriteFile(dir / "src/small.txt", "hello, world\n");
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "line " + std::to_string(i) + "\n";  // 2.5 MB
    WriteFile(dir / "src/text.txt", text);
    // Incompressible: one whole block, and one large enough to be read in chunks.
    std::string noise(9u << 20, '\0');
    uint32_t x = 12345;
    // A linear congruential generator with a fixed seed gives the same bytes on each run. Unsigned
    // arithmetic wraps by definition, and the top byte is taken because the low bits of such a
    // generator repeat quickly.
    for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    WriteFile(dir / "src/noise.bin", noise.substr(0, 300000));
    WriteFile(dir / "src/big.bin", noise);
  }
  // The arguments are shell text, so callers quote paths and passwords themselves and give full
  // paths, since no folder is entered. Input comes from /dev/null, so a password prompt meets the
  // end of input instead of hanging the test.
  int SevenZip(const std::string& args) {
    const std::string cmd = "7zz " + args + " </dev/null >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // The 16 bytes of salt that begin an entry's data, by the local header at `offset`.
  static std::string SaltAt(const std::string& zip, size_t offset) {
    // The cast to uint8_t comes first because char may be signed: a byte of 0x80 or more would
    // otherwise turn into a huge size_t.
    const auto le16 = [&](size_t at) {
      return size_t(uint8_t(zip[at])) | size_t(uint8_t(zip[at + 1])) << 8;
    };
    // A local header has 30 fixed bytes, with the name length at 26 and the extra length at 28. A
    // name of 9 bytes and an extra field of 11 put the salt at offset + 50.
    return zip.substr(offset + 30 + le16(offset + 26) + le16(offset + 28), 16);
  }
  const std::vector<std::string> files = {"empty.txt", "small.txt", "text.txt", "noise.bin",
                                          "big.bin"};
};

TEST_F(CliPassword, SevenZipExtractsOurAes256WithThePasswordAndRefusesAWrongOne) {
  // A new archive (written as the files are packed) and an existing one (through libzip).
  WriteFile(dir / "old.zip", BuildZip({{.name = "kept.txt", .data = "kept"}}));
  for (const std::string archive : {"new.zip", "old.zip"}) {
    SCOPED_TRACE(archive);
    // The password holds letters outside ASCII and a space, so a change of encoding or a split at
    // the space would show up as a refusal by 7-Zip.
    std::vector<std::string> args = {"add", "--password", "pässwörd 1"};
    args.push_back(archive);
    for (const std::string& f : files) args.push_back("src/" + f);
    const Result add = Run(args);
    ASSERT_EQ(add.status, 0) << add.err;

    const std::string zip = dir / archive;
    const std::string out = dir / (archive + ".out");
    EXPECT_EQ(SevenZip("x -p'pässwörd 1' -o" + ShellQuote(out) + " " + ShellQuote(zip)), 0);
    // Compares with == inside EXPECT_TRUE, so that a difference prints the file's name and not
    // megabytes of content. The archive holds bare names because --dirnames was not given.
    for (const std::string& f : files)
      EXPECT_TRUE(ReadFile(out + "/" + f) == ReadFile(dir / ("src/" + f))) << f;

    const std::string wrong = dir / (archive + ".wrong");
    // Only encrypted entries are named. In old.zip, kept.txt is plain and would extract under any
    // password.
    EXPECT_NE(SevenZip("x -pwrong -o" + ShellQuote(wrong) + " " + ShellQuote(zip) +
                       " small.txt text.txt"),
              0);
    EXPECT_NE(SevenZip("t -p " + ShellQuote(zip) + " small.txt"), 0);  // no password at all

    // Every file is AES-256 with its real method beside it; our own reader walks it whole.
    const std::string listing = dir / (archive + ".slt");
    std::system(("7zz l -slt " + ShellQuote(zip) + " >" + ShellQuote(listing)).c_str());
    const std::string slt = ReadFile(listing);
    // 9437184 is 9 times 1048576, the full size of big.bin. An encrypted entry must report the
    // size of its content, not of its ciphertext.
    EXPECT_NE(slt.find("Path = big.bin\nFolder = -\nSize = 9437184\n"), std::string::npos);
    // Both must occur: AES hides the real method behind its own, and the set of files holds noise
    // that is not worth compressing as well as text that is.
    for (const char* method : {"Method = AES-256 Store", "Method = AES-256 Deflate"})
      EXPECT_NE(slt.find(method), std::string::npos) << method;
    const Result list = Run({"list", archive});
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("# complete"), std::string::npos);

    // Our own extraction and test read what we wrote, and refuse a wrong password.
    const std::string ours = archive + ".ours";
    const Result extract = Run({"extract", "--password", "pässwörd 1", archive, ours});
    EXPECT_EQ(extract.status, 0) << extract.err;
    for (const std::string& f : files)
      EXPECT_TRUE(ReadFile(dir / (ours + "/" + f)) == ReadFile(dir / ("src/" + f))) << f;
    EXPECT_EQ(Run({"test", "--password", "pässwörd 1", archive}).status, 0);
    const std::string refused = archive + ".refused";
    EXPECT_EQ(Run({"extract", "--password", "wrong", archive, refused, "small.txt"}).status, 1);
    // A wrong password must not leave a file behind, neither garbage nor an empty one.
    EXPECT_FALSE(std::filesystem::exists(dir / (refused + "/small.txt")));
  }
  const std::string kept = dir / "kept.out";
  // No password is passed, so this works only if adding encrypted files left the older entry
  // plain.
  EXPECT_EQ(SevenZip("x -o" + ShellQuote(kept) + " " + ShellQuote(dir / "old.zip") + " kept.txt"),
            0);
  EXPECT_EQ(ReadFile(kept + "/kept.txt"), "kept");
}

TEST_F(CliPassword, EveryFileGetsASaltOfItsOwn) {
  // Same content and same password leave the salt as the thing that can differ. WinZip AES derives
  // its key from password and salt and starts its counter at the same value for each file, so a
  // repeated salt would repeat the key stream.
  WriteFile(dir / "src/twin.txt", ReadFile(dir / "src/small.txt"));
  ASSERT_EQ(Run({"add", "--password", "pw", "a.zip", "src/small.txt", "src/twin.txt"}).status, 0);
  ASSERT_EQ(Run({"add", "--password", "pw", "b.zip", "src/small.txt"}).status, 0);
  const std::string a = ReadFile(dir / "a.zip"), b = ReadFile(dir / "b.zip");
  // The search starts at 4 to pass the signature of the first local header and find that of the
  // second.
  const size_t second = a.find("PK\x03\x04", 4);
  // Stops here if there is no second header, because SaltAt would read far outside the string with
  // npos as its offset.
  ASSERT_NE(second, std::string::npos);
  const std::string salts[] = {SaltAt(a, 0), SaltAt(a, second), SaltAt(b, 0)};
  EXPECT_NE(salts[0], salts[1]);
  EXPECT_NE(salts[0], salts[2]);
  EXPECT_NE(salts[1], salts[2]);
  EXPECT_NE(a.substr(0, second), b.substr(0, second));  // the same file, other bytes
}

TEST_F(CliPassword, PasswordFileAndUsage) {
  // Only the first line is the password, without its CR LF. The two checks below prove it: the
  // bare text opens the archive, and the text with the CR does not.
  WriteFile(dir / "pw.txt", "from a file\r\nsecond line\n");
  ASSERT_EQ(Run({"add", "--password-file", "pw.txt", "f.zip", "src/small.txt"}).status, 0);
  EXPECT_EQ(SevenZip("t -p'from a file' " + ShellQuote(dir / "f.zip")), 0);
  EXPECT_NE(SevenZip("t -p'from a file\r' " + ShellQuote(dir / "f.zip")), 0);
  // The next add without a password adds a plain file.
  ASSERT_EQ(Run({"add", "f.zip", "src/text.txt"}).status, 0);
  // The new entry opens with an empty password, so the one used for the earlier add was not
  // carried over to this archive.
  EXPECT_EQ(SevenZip("t -p " + ShellQuote(dir / "f.zip") + " text.txt"), 0);

  // The file exists but its first line is empty, which must be refused just like an empty
  // --password and not lead to an unencrypted archive.
  WriteFile(dir / "empty-pw.txt", "\n");
  const struct {
    std::vector<std::string> args;
  } bad[] = {
      {{"add", "--password", "a", "--password-file", "pw.txt", "g.zip", "src/small.txt"}},
      {{"add", "--password", "", "g.zip", "src/small.txt"}},
      {{"add", "--password-file", "empty-pw.txt", "g.zip", "src/small.txt"}},
      {{"add", "--password-file", "missing.txt", "g.zip", "src/small.txt"}},
  };
  for (const auto& c : bad) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[2];
    // The refusal has to come before any writing, so that no archive is left that the user might
    // take for an encrypted one.
    EXPECT_FALSE(std::filesystem::exists(dir / "g.zip"));
  }
}

}  // namespace
