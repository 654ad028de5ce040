// The zip engine called as the archive component calls it: a filled ZipParams and a
// recording callback. Archives are checked with a local-header walk and with Python's
// zipfile, 7-Zip and bsdtar as outside oracles.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineRecords.h"
#include "tests/engine_zip/ZipCall.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/CallbackRecorder.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/Process.h"
#include "tests/support/engine/TempDir.h"
#include "tests/support/engine/ZipWalk.h"

namespace fs = std::filesystem;
using tarvil::test::Call;
using tarvil::test::Exec;
using tarvil::test::ExpectReadable;
using tarvil::test::InChild;
using tarvil::test::LimitFileSize;
using tarvil::test::Names;
using tarvil::test::ReadFile;
using tarvil::test::Sh;
using tarvil::test::ShellQuote;
using tarvil::test::TempLeftovers;
using tarvil::test::WalkLocalHeaders;
using tarvil::test::WriteFile;

namespace {

using Recorder = tarvil::test::CallbackRecorder;
using tarvil::test::Report;

// Each generator call supplies one byte, so the result hardly compresses, and a fixed seed gives
// the same bytes on every run. Tests that need stored entries rely on this.
std::string Random(size_t n, unsigned seed = 1) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (auto& ch : s) ch = static_cast<char>(gen());
  return s;
}

// Numbered lines compress well and depend on n alone. The last line is cut to reach the exact
// size, and a shorter text is the beginning of a longer one.
std::string Text(size_t n) {
  std::string s;
  for (int i = 0; s.size() < n; ++i) s += "line " + std::to_string(i) + " of some text\n";
  s.resize(n);
  return s;
}

class ZipEngine : public ::testing::Test {
 protected:
  // The tree has four files and, counting proj itself, four folders, so a recursive add with
  // folder names gives 8 entries. The link is not among them. Tests below depend on these counts,
  // so a file added here changes their results.
  void SetUp() override {
    WriteFile(dir_ + "/proj/a.txt", Text(100000));
    WriteFile(dir_ + "/proj/Long Name.markdown", "# title\n");
    WriteFile(dir_ + "/proj/src/b.c", "int main() { return 0; }\n");
    WriteFile(dir_ + "/proj/src/deep/c.h", "#pragma once\n");
    fs::create_directories(dir_ + "/proj/empty");
    // The target is relative to proj, so the link leads to a real folder. A walk that followed it
    // would find b.c and deep/c.h a second time.
    symlink("src", (dir_ + "/proj/link-to-src").c_str());
  }
  std::string P(const std::string& rel) const { return dir_ + "/" + rel; }

  tarvil::test::TempDir tmp_;
  // dir_ is initialised from tmp_ and must stay declared after it, since members are initialised
  // in the order of their declaration.
  const std::string dir_ = tmp_.path();
};

// ---- which files are stored under which names

struct NamingCase {
  const char* what;
  std::vector<std::string> specs;
  // The cases fill these by position: folder names, recursion, DOS names. Changing the order here
  // would silently change what each case means.
  bool dir_names, recurse, force_dos;
  std::set<std::string> expected;
};

class Naming : public ZipEngine, public ::testing::WithParamInterface<NamingCase> {};

// Runs one add and compares the stored names with the case in three ways. The set finds missing or
// unexpected names but would hide a duplicate, so the number of names is compared as well. The
// engine's result must equal the same count, folder entries included.
TEST_P(Naming, StoresTheExpectedNames) {
  const NamingCase& c = GetParam();
  Call call;
  call.archive = P("out.zip");
  for (auto& s : c.specs) call.specs.push_back(P(s));
  call.dir_names = c.dir_names;
  call.recurse = c.recurse;
  call.force_dos = c.force_dos;
  int32_t n = Exec(call);
  auto names = Names(call.archive);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.expected);
  EXPECT_EQ(n, static_cast<int32_t>(c.expected.size()));
  EXPECT_EQ(names.size(), c.expected.size()) << "no name twice";
  // With no expected names the archive must not exist at all; an empty zip would be wrong here.
  if (c.expected.empty())
    EXPECT_FALSE(fs::exists(call.archive)) << "nothing added, nothing created";
  else
    ExpectReadable(call.archive);
}

// Some cases show rules that are easy to miss. A file given directly is stored without its folder
// even when folder names are on. With force_dos, "Long Name.markdown" loses its space, is
// upper-cased and is cut to eight and three characters: LONGNAME.MAR. A link to a folder, given by
// name, stores nothing. The first field becomes the test's name, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, Naming,
    ::testing::Values(
        NamingCase{"file_with_dirnames", {"proj/src/b.c"}, true, false, false, {"b.c"}},
        NamingCase{"folder_flat", {"proj"}, false, false, false, {"a.txt", "Long Name.markdown"}},
        NamingCase{"folder_dirnames",
                   {"proj/"},
                   true,
                   false,
                   false,
                   {"proj/", "proj/a.txt", "proj/Long Name.markdown"}},
        NamingCase{"recurse_dirnames_no_link_followed",
                   {"proj"},
                   true,
                   true,
                   false,
                   {"proj/", "proj/a.txt", "proj/Long Name.markdown", "proj/empty/", "proj/src/",
                    "proj/src/b.c", "proj/src/deep/", "proj/src/deep/c.h"}},
        NamingCase{"recurse_flat_no_folder_entries",
                   {"proj"},
                   false,
                   true,
                   false,
                   {"a.txt", "Long Name.markdown", "b.c", "c.h"}},
        NamingCase{"subfolder_relative_to_its_folder",
                   {"proj/src"},
                   true,
                   true,
                   false,
                   {"src/", "src/b.c", "src/deep/", "src/deep/c.h"}},
        NamingCase{"force_dos",
                   {"proj"},
                   true,
                   true,
                   true,
                   {"PROJ/", "PROJ/A.TXT", "PROJ/LONGNAME.MAR", "PROJ/EMPTY/", "PROJ/SRC/",
                    "PROJ/SRC/B.C", "PROJ/SRC/DEEP/", "PROJ/SRC/DEEP/C.H"}},
        NamingCase{"folder_given_twice",
                   {"proj", "proj/"},
                   false,
                   false,
                   false,
                   {"a.txt", "Long Name.markdown"}},
        NamingCase{"link_to_folder_named", {"proj/link-to-src"}, true, true, false, {}}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- levels and methods

TEST_F(ZipEngine, LevelChoosesMethodAndWhatDoesNotShrinkIsStored) {
  WriteFile(P("in/text.txt"), Text(200000));
  WriteFile(P("in/random.bin"), Random(200000));
  WriteFile(P("in/empty"), "");
  struct Case {
    int level;
    uint16_t text_method;
  } cases[] = {{0, 0}, {1, 8}, {9, 8}, {42, 8}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Call call;
    call.archive = P("l" + std::to_string(c.level) + ".zip");
    call.specs = {P("in")};
    // Without folder names the entries are the three plain file names, which the comparisons below
    // and the expected count of 3 rely on.
    call.dir_names = false;
    call.level = c.level;
    ASSERT_EQ(Exec(call), 3);
    for (auto& e : WalkLocalHeaders(call.archive).entries) {
      if (e.name == "text.txt") {
        EXPECT_EQ(e.method, c.text_method);
      }
      if (e.name == "random.bin") {
        EXPECT_EQ(e.method, 0) << "random data does not shrink";
        // The size must be exactly that of the source. Deflated noise would come out slightly
        // larger, so this also shows that no deflate framing was kept.
        EXPECT_EQ(e.comp_size, 200000u);
      }
      if (e.name == "empty") {
        EXPECT_EQ(e.comp_size, 0u);
      }
    }
    ExpectReadable(call.archive);
  }
}

// ---- the content, the permissions, the names' bytes survive other tools' extraction

TEST_F(ZipEngine, BsdtarExtractsByteIdenticalWithModesAndNames) {
  WriteFile(P("in/script.sh"), "#!/bin/sh\necho hi\n");
  // 0750 differs from the modes that new files usually get, so it can only come back if the
  // archive carried it.
  chmod(P("in/script.sh").c_str(), 0750);
  WriteFile(P("in/ünïcode.txt"), Text(5000));
  WriteFile(P("in/big.txt"), Text(40u << 20));       // above the whole-buffer limit: streamed
  WriteFile(P("in/big.bin"), Random(33u << 20, 7));  // streamed and stored
  // The bytes 0xff and 0xfe cannot occur in UTF-8, so this name has to be stored as raw bytes. The
  // dot after \xfe ends the escape; a hex digit there would become part of it.
  std::string raw_name = std::string("in/raw\xff\xfe.bin");
  WriteFile(P(raw_name), Random(1000, 3));
  Call call;
  call.archive = P("out.zip");
  call.specs = {P("in")};
  call.recurse = true;
  // Five files and the folder entry in/.
  ASSERT_EQ(Exec(call), 6);
  ExpectReadable(call.archive);
  for (auto& e : WalkLocalHeaders(call.archive).entries) {
    bool non_ascii = std::any_of(e.name.begin(), e.name.end(), [](char ch) { return ch & 0x80; });
    // Looking for 0xff is enough to tell the names apart here, because the raw name is the only
    // one in this archive that is not valid UTF-8.
    bool utf8 = e.name.find("\xff") == std::string::npos;
    // Flag 0x800 marks a name as UTF-8. It must be set for ünïcode.txt, and clear both for the
    // ASCII names and for the raw name, which would be misread if it claimed to be UTF-8.
    EXPECT_EQ((e.flags & 0x800) != 0, non_ascii && utf8) << e.name;
  }
  fs::create_directories(P("x"));
  // The -p option makes bsdtar restore the stored permissions in full, which the mode check at the
  // end needs.
  ASSERT_EQ(Sh("cd " + ShellQuote(P("x")) + " && bsdtar -xpf " + ShellQuote(call.archive)), 0);
  for (const char* f : {"script.sh", "ünïcode.txt", "big.txt", "big.bin", "raw\xff\xfe.bin"}) {
    EXPECT_EQ(ReadFile(P(std::string("x/in/") + f)), ReadFile(P(std::string("in/") + f))) << f;
  }
  struct stat st;
  ASSERT_EQ(stat(P("x/in/script.sh").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
}

// ---- replacing, Update, Freshen, MoveFiles, ZipTime

void SetTime(const std::string& path, time_t t) {
  // Access and modification time both get t, in whole seconds, so age comparisons do not depend on
  // when the test runs.
  struct utimbuf u {
    t, t
  };
  utime(path.c_str(), &u);
}

// Each case first adds two files, then swaps their ages and changes their contents, and adds again
// with a third file. The contents extracted afterwards show which version the archive kept.
TEST_F(ZipEngine, ReplaceUpdateAndFreshen) {
  const time_t old_time = 1500000000, new_time = 1600000000;
  struct Case {
    const char* what;
    bool update, freshen;
    // These say what is expected of old.txt, cur.txt and fresh.txt in turn. newer_kept_old is true
    // where cur.txt replaces its entry although the entry is newer: the check below then expects
    // "second cur".
    bool older_replaced, newer_kept_old, new_added;
  } cases[] = {
      {"plain add replaces every same name", false, false, true, true, true},
      {"update: newer or missing only", true, false, true, false, true},
      {"freshen: existing and older only", false, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(P("u"));
    WriteFile(P("u/old.txt"), "first old");
    WriteFile(P("u/cur.txt"), "first cur");
    SetTime(P("u/old.txt"), old_time);
    SetTime(P("u/cur.txt"), new_time);
    Call call;
    call.archive = P("u.zip");
    fs::remove(call.archive);
    call.specs = {P("u/old.txt"), P("u/cur.txt")};
    ASSERT_EQ(Exec(call), 2);
    // old.txt becomes newer than its entry; cur.txt becomes older than its entry.
    WriteFile(P("u/old.txt"), "second old");
    SetTime(P("u/old.txt"), new_time);
    WriteFile(P("u/cur.txt"), "second cur");
    SetTime(P("u/cur.txt"), old_time);
    WriteFile(P("u/fresh.txt"), "fresh");
    call.specs = {P("u/old.txt"), P("u/cur.txt"), P("u/fresh.txt")};
    call.update = c.update;
    call.freshen = c.freshen;
    int32_t n = Exec(call);
    // The flags add up to the number of files taken: 1 + 1 + 1 = 3 for a plain add, 1 + 0 + 1 = 2
    // for update and 1 + 0 + 0 = 1 for freshen.
    EXPECT_EQ(n, c.older_replaced + c.newer_kept_old + c.new_added);
    // The extraction folder must start empty. The first two cases put fresh.txt there, and a
    // leftover would make the freshen case fail.
    fs::remove_all(P("ux"));
    fs::create_directories(P("ux"));
    ASSERT_EQ(Sh("cd " + ShellQuote(P("ux")) + " && bsdtar -xf " + ShellQuote(call.archive)), 0);
    EXPECT_EQ(ReadFile(P("ux/old.txt")), c.older_replaced ? "second old" : "first old");
    EXPECT_EQ(ReadFile(P("ux/cur.txt")), c.newer_kept_old ? "second cur" : "first cur");
    EXPECT_EQ(fs::exists(P("ux/fresh.txt")), c.new_added);
    EXPECT_EQ(Names(call.archive).size(), c.new_added ? 3u : 2u) << "replaced, not added twice";
    ExpectReadable(call.archive);
  }
}

TEST_F(ZipEngine, MoveFilesDeletesSourcesOnlyAfterSuccess) {
  WriteFile(P("m/one"), "1");
  WriteFile(P("m/two"), "2");
  Call call;
  call.archive = P("m.zip");
  call.specs = {P("m/one"), P("m/two")};
  call.move = true;
  Recorder cancel;
  // Reports are counted from 0, so the add is refused at its second report, when work has begun
  // but no archive has been put in place.
  cancel.stop_at = 1;
  EXPECT_EQ(Exec(call, cancel), 0);
  EXPECT_TRUE(fs::exists(P("m/one")));
  EXPECT_FALSE(fs::exists(call.archive));
  // The same call without the refusal now succeeds, and only then may the sources disappear. The
  // check after the cancel and those below it belong together: either alone would pass with a
  // wrong order of deleting and writing.
  EXPECT_EQ(Exec(call), 2);
  EXPECT_FALSE(fs::exists(P("m/one")));
  EXPECT_FALSE(fs::exists(P("m/two")));
  EXPECT_EQ(Names(call.archive).size(), 2u);
}

TEST_F(ZipEngine, ZipTimeGivesTheArchiveItsNewestEntrysTime) {
  WriteFile(P("t/a"), "a");
  WriteFile(P("t/b"), "b");
  SetTime(P("t/a"), 1500000000);
  SetTime(P("t/b"), 1600000001);  // odd: DOS time keeps even seconds
  Call call;
  call.archive = P("t.zip");
  call.specs = {P("t/a"), P("t/b")};
  call.zip_time = true;
  ASSERT_EQ(Exec(call), 2);
  struct stat st;
  ASSERT_EQ(stat(call.archive.c_str(), &st), 0);
  // The newer entry decides, not the first one. DOS time counts in steps of two seconds, so
  // 1600000001 is stored as 1600000000, and the archive takes the stored time rather than the
  // source's.
  EXPECT_EQ(st.st_mtime, 1600000000);
}

TEST_F(ZipEngine, AFileFromBefore1980GetsTheEarliestDosTime) {
  WriteFile(P("old.txt"), "old");
  SetTime(P("old.txt"), 100000000);  // 1973
  Call call;
  call.archive = P("old.zip");
  call.specs = {P("old.txt")};
  ASSERT_EQ(Exec(call), 1);
  // 1980-01-01 00:00:00, the date in the date field (not a time of 00:01:02 on no date).
  EXPECT_EQ(Sh("python3 -c 'import sys, zipfile; "
               "sys.exit(zipfile.ZipFile(sys.argv[1]).infolist()[0].date_time != (1980, 1, 1, 0, "
               "0, 0))' " +
               ShellQuote(call.archive)),
            0);
}

// ---- the archive is replaced only when everything succeeded

TEST_F(ZipEngine, CancelAtFirstMiddleAndLastReportLeavesArchiveAsItWas) {
  WriteFile(P("c/f1"), Text(100000));
  WriteFile(P("c/f2"), Text(200000));
  Call call;
  call.archive = P("c.zip");
  call.specs = {P("proj/a.txt")};
  ASSERT_EQ(Exec(call), 1);
  const std::string before = ReadFile(call.archive);
  call.specs = {P("c/f1"), P("c/f2")};
  Recorder full;
  ASSERT_EQ(Exec(call, full), 2);
  const int total = static_cast<int>(full.reports.size());
  // More than three reports keep the first, middle and last stopping points apart. If the two
  // files report as in the progress test below, there are 1 + 3 + 1 + 6 + 1 = 12 reports, and the
  // stops are 0, 6 and 11.
  ASSERT_GT(total, 3);
  // The counting run has changed the archive, so the old bytes are put back before the cancelled
  // runs are compared with them.
  WriteFile(call.archive, before);

  Call del;
  del.archive = call.archive;
  del.del = true;
  del.specs = {"a.txt"};
  for (int stop : {0, total / 2, total - 1}) {
    SCOPED_TRACE("add stopped at report " + std::to_string(stop));
    Recorder rec;
    rec.stop_at = stop;
    EXPECT_EQ(Exec(call, rec), 0);
    // Report number `stop` is the last one allowed: one more would mean that the engine went on
    // calling back after it was told to stop.
    EXPECT_EQ(static_cast<int>(rec.reports.size()), stop + 1) << "stops at once";
    EXPECT_EQ(ReadFile(call.archive), before);
    // An unchanged archive is not enough; a half-written temporary file beside it would also be a
    // failure.
    EXPECT_TRUE(TempLeftovers(dir_).empty());
  }
  Recorder rec;
  rec.stop_at = 0;  // a delete reports only the batch's end
  EXPECT_EQ(Exec(del, rec), 0);
  EXPECT_EQ(ReadFile(call.archive), before);
  // A new archive stopped midway is never created.
  Call fresh = call;
  fresh.archive = P("never.zip");
  Recorder mid;
  // The sources are the same as in the counted run, so half of that total should again fall in the
  // middle of the work.
  mid.stop_at = total / 2;
  EXPECT_EQ(Exec(fresh, mid), 0);
  EXPECT_FALSE(fs::exists(fresh.archive));
  EXPECT_TRUE(TempLeftovers(dir_).empty());
}

TEST_F(ZipEngine, DiskFullLeavesArchiveAsItWas) {
  Call call;
  call.archive = P("d.zip");
  call.specs = {P("proj/a.txt")};
  ASSERT_EQ(Exec(call), 1);
  const std::string before = ReadFile(call.archive);
  // Three MiB of noise cannot shrink below the limit of 1 MiB set in the child, so writing the
  // archive has to fail.
  WriteFile(P("d/big.bin"), Random(3u << 20));
  // The file size limit belongs to a process, so it is set in a child and does not reach the other
  // tests. The child answers through its exit status: 0 when the add returned 0 and reported code
  // 101, otherwise 1. The parent then looks at what is left on disk.
  EXPECT_EQ(InChild([&] {
              LimitFileSize(1u << 20);
              Recorder rec;
              Call big = call;
              big.specs = {P("d/big.bin")};
              int32_t n = Exec(big, rec);
              return n == 0 && rec.HasErrorCode(101) ? 0 : 1;
            }),
            0)
      << "no result 0 with a disk-full message";
  EXPECT_EQ(ReadFile(call.archive), before);
  EXPECT_TRUE(TempLeftovers(dir_).empty());
}

// ---- sources that cannot be read

TEST_F(ZipEngine, MissingAndUnreadableSourcesAreReportedAndSkipped) {
  symlink("nowhere", P("dangling").c_str());
  // An ordinary open of a FIFO for reading waits for a writer, and none ever comes here. An engine
  // that opened it like a regular file would hang this test.
  mkfifo(P("fifo").c_str(), 0600);
  Call call;
  call.archive = P("s.zip");
  call.specs = {P("no-such-file"), P("dangling"), P("fifo"), P("proj/a.txt")};
  Recorder rec;
  EXPECT_EQ(Exec(call, rec), 1);
  int errors = 0;
  for (auto& r : rec.reports)
    if (r.action == 4 && r.code > 0) ++errors;
  // One error for each of the three bad paths. Action 4 with code 0 is an ordinary message, so
  // only positive codes are counted.
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(Names(call.archive), std::vector<std::string>{"a.txt"});
}

// The walk runs beside the packing, yet what it finds wrong is reported before any file,
// in the order the paths were given, and stopping at one of those messages leaves nothing.
TEST_F(ZipEngine, WalkMessagesComeBeforeTheFilesAndCanStopTheAdd) {
  for (int i = 0; i < 300; ++i) WriteFile(P("many/f" + std::to_string(i) + ".txt"), Text(3000));
  Call call;
  call.archive = P("w.zip");
  // The missing paths stand before, between and after the real ones, so an error found late in the
  // walk must still be reported ahead of the files.
  call.specs = {P("missing-1"), P("many"), P("missing-2"), P("proj/a.txt"), P("missing-3")};
  call.recurse = true;
  Recorder rec;
  EXPECT_EQ(Exec(call, rec), 302);  // the folder entry, its 300 files and a.txt
  std::vector<std::string> errors;
  // first_file starts past the last index, which stands for no file seen yet, and std::min then
  // keeps the earliest report with action 1.
  size_t first_file = rec.reports.size(), last_error = 0;
  for (size_t i = 0; i < rec.reports.size(); ++i) {
    const Report& r = rec.reports[i];
    if (r.action == 1) first_file = std::min(first_file, i);
    if (r.action == 4 && r.code > 0) {
      errors.push_back(r.text);
      last_error = i;
    }
  }
  ASSERT_EQ(errors.size(), 3u);
  for (int k = 0; k < 3; ++k)
    EXPECT_NE(errors[k].find("missing-" + std::to_string(k + 1)), std::string::npos) << errors[k];
  EXPECT_LT(last_error, first_file);

  Recorder stop;
  // Counting from 0, the refusal comes at the message for missing-2, while missing-3 has not been
  // reported. Exactly two reports may therefore arrive.
  stop.stop_at = 1;  // the second walk message
  Call again = call;
  again.archive = P("never.zip");
  EXPECT_EQ(Exec(again, stop), 0);
  EXPECT_EQ(stop.reports.size(), 2u);
  EXPECT_FALSE(fs::exists(again.archive));
  EXPECT_TRUE(TempLeftovers(dir_).empty());
}

// Sets the thread count for as long as the object lives, so each pass of a loop can have its own.
// Afterwards the variable is unset, whatever it held before.
struct ThreadsEnv {
  explicit ThreadsEnv(const char* n) { setenv("TARVIL_THREADS", n, 1); }
  ~ThreadsEnv() { unsetenv("TARVIL_THREADS"); }
};

// A source found when the add began is changed from inside the callback, at a report that
// comes at a known point of the reading: the first report of the large (chunked) file comes
// after its first chunk was read and before the file after it is opened; the batch's end
// comes before a stored large file is read again to be written.
struct ChangeCase {
  const char* what;
  int level;
  int at_action;      // the first report with this action makes the change
  bool blames_small;  // else the large file is named in the error
  std::function<void(const std::string& big, const std::string& small)> change;
  // The change comes after the file was read whole. Only an add to an existing archive,
  // which reads a large stored file again when it writes the archive, meets it; a new
  // archive already holds the file as it was read.
  bool after_read = false;
};

void Append(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// Each case runs with one and with eight threads, and both into an existing archive and into a new
// one. The rule is the same throughout: the add returns 0, names the changed file in an error and
// leaves no trace. The exception is a change after reading when the archive is new, since that
// archive already has the data.
TEST_F(ZipEngine, ASourceChangedAfterTheAddBeganFailsTheAddAndLeavesTheArchive) {
  // In the fields after the name, 6 or 0 is the level and 1 or 3 the action that triggers the
  // change. Action 1 announces a file, and big is given first, so its announcement is the trigger;
  // action 3 is the end of the batch.
  std::vector<ChangeCase> cases = {
      {"large_file_shrinks", 6, 1, false, [](auto& big, auto&) { truncate(big.c_str(), 2 << 20); }},
      {"large_file_grows", 6, 1, false, [](auto& big, auto&) { Append(big, "more"); }},
      {"large_stored_file_shrinks", 0, 1, false,
       [](auto& big, auto&) { truncate(big.c_str(), 3 << 20); }},
      {"second_vanishes", 6, 1, true, [](auto&, auto& small) { unlink(small.c_str()); }},
      {"second_becomes_a_folder", 6, 1, true,
       [](auto&, auto& small) { unlink(small.c_str()), mkdir(small.c_str(), 0755); }},
      {"second_shrinks", 6, 1, true, [](auto&, auto& small) { truncate(small.c_str(), 10); }},
      {"second_grows", 6, 1, true, [](auto&, auto& small) { Append(small, "more"); }},
      {"stored_file_rewritten_before_it_is_written", 0, 3, false,
       [](auto& big, auto&) {
         struct stat st;
         stat(big.c_str(), &st);
         int fd = open(big.c_str(), O_WRONLY);
         EXPECT_EQ(pwrite(fd, "XXXX", 4, 5 << 20), 4);
         close(fd);
         // Putting the old times back after the write leaves size and modification time as they
         // were, so neither can reveal the change. The four bytes at 5 MiB lie inside the 6 MiB
         // file, and the text contains no "XXXX", so the contents do differ.
         struct timespec times[2] = {st.st_atim, st.st_mtim};  // same size, same time
         utimensat(AT_FDCWD, big.c_str(), times, 0);
       },
       true},
      {"stored_file_cut_before_it_is_written", 0, 3, false,
       [](auto& big, auto&) { truncate(big.c_str(), 1 << 20); }, true},
  };
  // Root can read a file whatever its mode, so for root this case would make no change that the
  // engine could notice.
  if (geteuid() != 0)
    cases.push_back({"second_becomes_unreadable", 6, 1, true,
                     [](auto&, auto& small) { chmod(small.c_str(), 0); }});

  Call call;
  call.archive = P("c.zip");
  call.specs = {P("proj/a.txt")};
  ASSERT_EQ(Exec(call), 1);
  const std::string before = ReadFile(call.archive);
  const std::string big = P("src/big.log"), small = P("src/small.txt");
  for (const ChangeCase& c : cases) {
    for (const char* threads : {"1", "8"}) {
      for (bool fresh : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + " at " + threads + " threads" +
                     (fresh ? ", new archive" : ""));
        ThreadsEnv env(threads);
        // Earlier passes may have cut, deleted or locked the sources, or put a folder in place of
        // one, so both are built anew for each pass.
        fs::remove_all(P("src"));
        WriteFile(big, Text(6 << 20));
        WriteFile(small, Text(20000));
        Call add;
        add.archive = fresh ? P("new.zip") : call.archive;
        add.specs = {big, small};
        add.level = c.level;
        Recorder rec;
        // The change must happen once only, though later reports may have the same action. The
        // flag also proves that it happened: without that check a trigger that never came could go
        // unnoticed.
        bool changed = false;
        rec.on_report = [&](const Report& r) {
          if (!changed && r.action == c.at_action) {
            changed = true;
            c.change(big, small);
          }
        };
        // The new archive is expected to succeed here, so this branch makes its own checks and
        // skips the failure checks below.
        if (fresh && c.after_read) {
          // The copy has to be taken before the add, because the callback alters big while the add
          // is running.
          WriteFile(P("as-read"), ReadFile(big));
          EXPECT_EQ(Exec(add, rec), 2);
          EXPECT_TRUE(changed);
          ExpectReadable(add.archive);
          // Python exits with the result of the comparison: equal contents give False, which is
          // status 0, and different contents give status 1.
          EXPECT_EQ(
              Sh("python3 -c \"import sys, zipfile; sys.exit(zipfile.ZipFile('" + add.archive +
                 "').read('big.log') != open('" + P("as-read") + "', 'rb').read())\""),
              0)
              << "the new archive does not hold the file as it was read";
          // Later passes use the same name for a new archive and expect none to exist after a
          // failed add.
          fs::remove(add.archive);
          fs::remove_all(P("src"));
          continue;
        }
        EXPECT_EQ(Exec(add, rec), 0);
        EXPECT_TRUE(changed);
        if (fresh)
          EXPECT_FALSE(fs::exists(add.archive)) << "a new archive is not created";
        else
          EXPECT_TRUE(ReadFile(add.archive) == before) << "the archive changed";
        EXPECT_TRUE(TempLeftovers(dir_).empty());
        const std::string& blamed = c.blames_small ? small : big;
        EXPECT_TRUE(std::any_of(rec.reports.begin(), rec.reports.end(),
                                [&](const Report& r) {
                                  // The message must begin with the path. Finding the path
                                  // somewhere in the text would be a weaker test of which file is
                                  // blamed.
                                  return r.action == 4 && r.code > 0 && r.text.find(blamed) == 0;
                                }))
            << "no error naming " << blamed;
        fs::remove_all(P("src"));
      }
    }
  }
  // The same files, left alone, are added.
  WriteFile(big, Text(6 << 20));
  WriteFile(small, Text(20000));
  call.specs = {big, small};
  // This is the control for the cases above: the same files and the same archive work when nothing
  // changes, so those failures come from the changes.
  EXPECT_EQ(Exec(call), 2);
  ExpectReadable(call.archive);
}

// Unreadable when found: reported and skipped, the rest added. Run as nobody when root,
// for whom the mode would not bite.
TEST_F(ZipEngine, AFileUnreadableWhenFoundIsReportedAndSkipped) {
  WriteFile(P("r/locked"), "secret\n");
  WriteFile(P("r/open.txt"), "open\n");
  WriteFile(P("r/sub/locked-too"), "secret\n");
  chmod(P("r/locked").c_str(), 0);
  chmod(P("r/sub/locked-too").c_str(), 0);
  fs::create_directories(P("out"));
  // The child may run as another user, who has to get through this folder to the sources and must
  // be able to create the archive in out.
  chmod(dir_.c_str(), 0755);
  chmod(P("out").c_str(), 0777);
  EXPECT_EQ(InChild([&] {
              // Status 2 means that the child could not change its user, which keeps that apart
              // from a failed expectation, status 1.
              if (!tarvil::test::BecomeNobodyIfRoot()) return 2;
              Call call;
              call.archive = P("out/r.zip");
              // r/locked is met twice, given directly and again inside r. The errors are collected
              // in a set, so the test asks which paths were reported, not how often.
              call.specs = {P("r/locked"), P("r")};
              call.recurse = true;
              Recorder rec;
              int32_t n = Exec(call, rec);
              std::set<std::string> errors;
              for (auto& r : rec.reports)
                if (r.action == 4 && r.code == 5) errors.insert(r.text.substr(0, r.text.find(':')));
              std::set<std::string> expected = {P("r/locked"), P("r/sub/locked-too")};
              auto names = Names(call.archive);
              std::set<std::string> stored(names.begin(), names.end());
              // The three entries are r/, r/open.txt and r/sub/. The subfolder is kept although
              // its only file could not be read.
              return n == 3 && errors == expected &&
                             stored == std::set<std::string>{"r/", "r/open.txt", "r/sub/"}
                         ? 0
                         : 1;
            }),
            0);
}

TEST_F(ZipEngine, TheArchiveIsNeverAddedToItself) {
  Call call;
  call.archive = P("proj/self.zip");
  call.specs = {P("proj/a.txt")};
  ASSERT_EQ(Exec(call), 1);
  call.specs = {P("proj")};
  call.dir_names = false;
  // The folder now holds a.txt, the markdown file and self.zip. Two are counted: a.txt replaces
  // its entry, the markdown file is new, and the archive itself is passed over.
  EXPECT_EQ(Exec(call), 2);
  auto names = Names(call.archive);
  EXPECT_EQ(std::count(names.begin(), names.end(), "self.zip"), 0);
  ExpectReadable(call.archive);
}

TEST_F(ZipEngine, AnArchiveReachedThroughALinkIsChangedWhereItLives) {
  Call call;
  call.archive = P("real.zip");
  call.specs = {P("proj/a.txt")};
  ASSERT_EQ(Exec(call), 1);
  symlink("real.zip", P("link.zip").c_str());
  call.archive = P("link.zip");
  call.specs = {P("proj/src/b.c")};
  ASSERT_EQ(Exec(call), 1);
  struct stat st;
  // lstat looks at the link itself. Renaming a finished archive over link.zip would have left a
  // regular file there and real.zip without the new entry.
  ASSERT_EQ(lstat(P("link.zip").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Names(P("real.zip")), (std::vector<std::string>{"a.txt", "b.c"}));
}

// ---- progress reports

TEST_F(ZipEngine, ReportsEachFileItsStepsAndTheBatchEnd) {
  WriteFile(P("r/a"), std::string(100000, 'a'));  // 3 full steps
  WriteFile(P("r/b"), std::string(32768, 'b'));   // 1 step
  Call call;
  call.archive = P("r.zip");
  call.specs = {P("r/a"), P("r/b")};
  Recorder quiet;
  ASSERT_EQ(Exec(call, quiet), 2);
  std::vector<std::string> seen;
  for (auto& r : quiet.reports)
    seen.push_back(std::to_string(r.action) +
                   (r.action == 1 ? ":" + r.text + ":" + std::to_string(r.size) : ""));
  // Only full steps of 32768 bytes are reported. For 100000 bytes that is three, with the last
  // 1696 bytes passing without a report, and a file of exactly 32768 bytes has one. The 3 comes
  // once, after both files.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:a:100000", "2", "2", "2", "1:b:32768", "2", "3"}));
  Recorder verbose;
  call.verbose = true;
  ASSERT_EQ(Exec(call, verbose), 2);
  EXPECT_TRUE(std::any_of(verbose.reports.begin(), verbose.reports.end(),
                          [](const Report& r) { return r.action == 4 && r.code == 0; }));
}

// ---- a self-extracting prefix and deleting

TEST_F(ZipEngine, PrefixSurvivesAddAndDeleteAndLastDeleteLeavesEndRecord) {
  // The stub stands in front of the zip data and must come through each change byte for byte, so
  // its length is the offset at which the later checks begin.
  const std::string stub = "#!/bin/sh\necho self-extracting stub\nexit 0\n" + std::string(300, '#');
  WriteFile(P("sfx.bin"), stub);
  // Opened for appending, Python's zipfile puts a new archive behind a file that is not a zip,
  // which gives the test its prefix without using the engine.
  ASSERT_EQ(Sh("python3 -c \"import zipfile; z=zipfile.ZipFile('" + P("sfx.bin") +
               "','a'); z.writestr('one.txt','one'*50); z.close()\""),
            0);
  Call add;
  add.archive = P("sfx.bin");
  add.specs = {P("proj/a.txt")};
  ASSERT_EQ(Exec(add), 1);
  EXPECT_EQ(ReadFile(add.archive).substr(0, stub.size()), stub);
  ExpectReadable(add.archive, stub.size());
  EXPECT_EQ(Names(add.archive, stub.size()), (std::vector<std::string>{"one.txt", "a.txt"}));

  Call del;
  del.archive = add.archive;
  del.del = true;
  // Removing the first entry means that a.txt has to move forward, so its recorded offset must
  // change while the stub stays where it is.
  del.specs = {"one.txt"};
  ASSERT_EQ(Exec(del), 1);
  EXPECT_EQ(ReadFile(add.archive).substr(0, stub.size()), stub);
  ExpectReadable(add.archive, stub.size());

  Recorder missing;
  del.specs = {"not-there"};
  const std::string before = ReadFile(add.archive);
  // A name that matches nothing gives 0 and an error message, and the archive is not rewritten in
  // any way that its bytes would show.
  EXPECT_EQ(Exec(del, missing), 0);
  EXPECT_EQ(ReadFile(add.archive), before);
  ASSERT_FALSE(missing.reports.empty());
  EXPECT_GT(missing.reports[0].code, 0);

  del.specs = {"a.txt"};
  ASSERT_EQ(Exec(del), 1);
  std::string left = ReadFile(add.archive);
  // An end record without a comment is 22 bytes long, so nothing of the old entries or their
  // directory may remain.
  ASSERT_EQ(left.size(), stub.size() + 22) << "prefix and an end record only";
  EXPECT_EQ(left.substr(0, stub.size()), stub);
  // The length 4 is given so that exactly the four signature bytes are compared; \5 and \6 are
  // single bytes.
  EXPECT_EQ(left.substr(stub.size(), 4), std::string("PK\5\6", 4));
  EXPECT_EQ(Sh("python3 -m zipfile -l " + ShellQuote(add.archive)), 0);

  Call plain;
  plain.archive = P("plain.zip");
  plain.specs = {P("proj/a.txt")};
  ASSERT_EQ(Exec(plain), 1);
  // del still names a.txt, so the same request now empties an archive without a prefix. The file
  // stays, as a bare end record, and is not deleted.
  del.archive = plain.archive;
  ASSERT_EQ(Exec(del), 1);
  EXPECT_EQ(ReadFile(plain.archive).size(), 22u);
}

TEST_F(ZipEngine, DeleteMatchesStoredNamesByteForByte) {
  Call add;
  add.archive = P("n.zip");
  add.specs = {P("proj")};
  add.recurse = true;
  ASSERT_EQ(Exec(add), 8);
  Call del;
  del.archive = add.archive;
  del.del = true;
  // Three different outcomes in one request: a folder name removes its own entry and not what lies
  // below it, a name in the wrong case removes nothing, and an exact file name removes that file.
  del.specs = {"proj/src/", "PROJ/A.TXT", "proj/src/b.c"};
  Recorder rec;
  EXPECT_EQ(Exec(del, rec), 2) << "the folder entry alone and b.c; no case folding";
  auto names = Names(add.archive);
  EXPECT_EQ(std::count(names.begin(), names.end(), "proj/src/deep/c.h"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "proj/a.txt"), 1);
  // Of the 8 entries added, two are gone.
  EXPECT_EQ(names.size(), 6u);
  ExpectReadable(add.archive);
}

// ---- Zip64

// ---- packing on worker threads

// Large files are cut into chunks; this mix has whole-buffer files, a compressible chunked
// file, an incompressible one, and one whose middle is noise, so that stored chunks sit
// between deflated ones (at chunk sizes up to 4 MiB).
void WriteParallelMix(const std::string& folder) {
  // The sizes run from 1000 to 118000 bytes, so some files are smaller than one 32 KiB progress
  // step and others span several.
  for (int i = 0; i < 40; ++i)
    WriteFile(folder + "/small/" + std::to_string(i), Text(1000 + 3000 * i));
  WriteFile(folder + "/empty", "");
  WriteFile(folder + "/text.log", Text(6 << 20));
  WriteFile(folder + "/random.bin", Random(5 << 20, 7));
  WriteFile(folder + "/mixed.dat", Text(4 << 20) + Random(4 << 20, 3) + Text(3 << 20));
}

// Adds the same folder with one thread and with eight, and requires identical archives and
// identical reports in the same order. Work may finish in any order on the threads, but neither
// the layout of the archive nor the callbacks may show it.
TEST_F(ZipEngine, SameArchiveAndReportsAtAnyThreadCount) {
  WriteParallelMix(P("mix"));
  std::vector<std::string> archives;
  std::vector<std::vector<std::string>> reports;
  for (const char* threads : {"1", "8"}) {
    ThreadsEnv env(threads);
    Call call;
    call.archive = P(std::string("t") + threads + ".zip");
    call.specs = {P("mix")};
    call.recurse = true;
    call.verbose = true;
    Recorder rec;
    // 40 small files, 4 others and the two folder entries, mix/ and mix/small/.
    ASSERT_EQ(Exec(call, rec), 46);
    archives.push_back(ReadFile(call.archive));
    std::vector<std::string> seen;
    for (auto& r : rec.reports) seen.push_back(std::to_string(r.action) + ":" + r.text);
    reports.push_back(seen);
    ExpectReadable(call.archive);
  }
  EXPECT_TRUE(archives[0] == archives[1]) << "the archive's bytes depend on the thread count";
  EXPECT_EQ(reports[0], reports[1]);
  // One step per full 32 KiB of each file.
  long steps = (6 << 20) / 32768 + (5 << 20) / 32768 + (11 << 20) / 32768;
  // The division is made for each file separately, because a remainder does not carry over to the
  // next. With i = 10 the file has 31000 bytes and adds no step, with i = 11 it has 34000 and adds
  // one, and with i = 39 it has 118000 and adds three.
  for (int i = 0; i < 40; ++i) steps += (1000 + 3000 * i) / 32768;
  // Step reports carry no text, so each was recorded as "2:" exactly.
  EXPECT_EQ(std::count(reports[0].begin(), reports[0].end(), "2:"), steps);

  // What bsdtar extracts is what was added, chunk joins included.
  std::string out = P("out");
  fs::create_directories(out);
  ASSERT_EQ(Sh("cd " + ShellQuote(out) + " && bsdtar -xf " + ShellQuote(P("t8.zip"))), 0);
  for (const char* name : {"text.log", "random.bin", "mixed.dat", "small/39"})
    EXPECT_TRUE(ReadFile(out + "/mix/" + name) == ReadFile(P("mix/") + name)) << name;
  for (auto& e : WalkLocalHeaders(P("t8.zip")).entries) {
    if (e.name == "mix/random.bin") {
      EXPECT_EQ(e.method, 0) << "random data is stored";
    }
    if (e.name == "mix/mixed.dat" || e.name == "mix/text.log") {
      // The noise in the middle of mixed.dat does not turn the entry into a stored one, since
      // stored blocks can lie inside a deflate stream. The method belongs to the whole entry.
      EXPECT_EQ(e.method, 8) << e.name;
    }
  }
}

// Each level has encoder settings of its own (greedy, lazy, near-optimal parsing): each gives
// one archive whatever the thread count, and a higher level never a larger one.
TEST_F(ZipEngine, EveryLevelGivesOneArchiveAtAnyThreadCountAndNoneLargerThanTheLevelBelow) {
  WriteFile(P("lv/small.txt"), Text(70000));
  WriteFile(P("lv/big.log"), Text(1 << 20) + Random(3 << 20, 5) + Text(1 << 20));  // chunked
  // The largest possible value lets level 1 pass its comparison; from then on each level is
  // measured against the one before it.
  size_t below = SIZE_MAX;
  for (int level = 1; level <= 9; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::string bytes[2];
    // The first pass uses one thread and the second eight, each with its own archive name, so the
    // second add does not update the first archive.
    for (int k = 0; k < 2; ++k) {
      ThreadsEnv env(k == 0 ? "1" : "8");
      Call call;
      call.archive = P("lv" + std::to_string(level) + "-" + std::to_string(k) + ".zip");
      call.specs = {P("lv")};
      call.dir_names = false;
      call.level = level;
      ASSERT_EQ(Exec(call), 2);
      bytes[k] = ReadFile(call.archive);
    }
    EXPECT_TRUE(bytes[0] == bytes[1]) << "the archive's bytes depend on the thread count";
    // Equal sizes are allowed, since neighbouring levels may reach the same result on this data.
    EXPECT_LE(bytes[0].size(), below);
    below = bytes[0].size();
    ExpectReadable(P("lv" + std::to_string(level) + "-1.zip"));
  }
}

TEST_F(ZipEngine, CancelInsideALargeFileOnManyThreadsLeavesArchiveAsItWas) {
  ThreadsEnv env("8");
  WriteFile(P("big/text.log"), Text(12 << 20));
  WriteFile(P("big/after.txt"), Text(50000));
  Call call;
  call.archive = P("c.zip");
  call.specs = {P("proj/a.txt")};
  ASSERT_EQ(Exec(call), 1);
  const std::string before = ReadFile(call.archive);
  call.specs = {P("big/text.log"), P("big/after.txt")};
  // 12 MiB make 384 steps of 32 KiB. Report 0 announces the file, so the stops are at its first
  // step, near its middle and at its last step, before after.txt is announced.
  for (int stop : {1, 200, 384}) {
    SCOPED_TRACE("stopped at report " + std::to_string(stop));
    Recorder rec;
    rec.stop_at = stop;
    EXPECT_EQ(Exec(call, rec), 0);
    // Other threads may be packing later chunks at that moment, but none of that work may lead to
    // another report.
    EXPECT_EQ(static_cast<int>(rec.reports.size()), stop + 1) << "stops at once";
    EXPECT_EQ(ReadFile(call.archive), before);
    EXPECT_TRUE(TempLeftovers(dir_).empty());
  }
}

// Entries before the first change are kept byte for byte (copied in the kernel), except
// in an archive whose entries carry data descriptors: those get local headers with the
// real sizes, which the entry-list reader needs.
TEST_F(ZipEngine, AddingToAnArchiveKeepsEntriesAndRewritesDataDescriptors) {
  WriteFile(P("k/one.txt"), Text(300000));
  WriteFile(P("k/two.bin"), Random(70000));
  Call call;
  call.archive = P("k.zip");
  call.specs = {P("k/one.txt"), P("k/two.bin")};
  ASSERT_EQ(Exec(call), 2);
  const std::string before = ReadFile(call.archive);
  call.specs = {P("proj/a.txt")};
  ASSERT_EQ(Exec(call), 1);
  const std::string after = ReadFile(call.archive);
  ASSERT_EQ(WalkLocalHeaders(call.archive).entries.size(), 3u);
  // The old entries end where the old directory began (the end record's offset field).
  const size_t entries_end = tarvil::test::LeAt(before, before.size() - 22 + 16, 4);
  // The length compared comes from the old end record, found 22 bytes before the end of the file,
  // which holds because the archive has no comment. The old directory after that point is left
  // out, as it must give way to the new entry.
  EXPECT_TRUE(after.compare(0, entries_end, before, 0, entries_end) == 0);
  ExpectReadable(call.archive);

  WriteFile(P("d/a.txt"), Text(5000));
  ASSERT_EQ(Sh("cd " + ShellQuote(P("d")) + " && bsdtar --format zip -cf ../d.zip a.txt"), 0);
  // With data descriptors the sizes follow the data, so a walk over local headers cannot get from
  // one entry to the next. If bsdtar wrote plain headers, the rest of the test would prove
  // nothing, and so it stops here.
  ASSERT_FALSE(WalkLocalHeaders(P("d.zip")).complete) << "bsdtar writes data descriptors";
  call.archive = P("d.zip");
  call.specs = {P("proj/src/b.c")};
  ASSERT_EQ(Exec(call), 1);
  ExpectReadable(call.archive);
  EXPECT_EQ(Names(call.archive), (std::vector<std::string>{"a.txt", "b.c"}));
}

// A file of `size` bytes that takes no room: a hole, then "end".
bool WriteSparse(const std::string& path, uint64_t size) {
  int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
  if (fd < 0) return false;
  // Writing at size - 3 sets the file's length without filling what lies before it, so the size
  // must be at least 3. The hole reads as zeros.
  bool ok = pwrite(fd, "end", 3, static_cast<off_t>(size - 3)) == 3;
  // close comes first in the condition, so the descriptor is closed even when the write has
  // failed.
  return close(fd) == 0 && ok;
}

TEST_F(ZipEngine, Zip64ForLargeFilesIncludingExactly4GiBMinusOne) {
  // 0xFFFFFFFF would still fit a 32-bit size field, but in that field it means that the real size
  // is in the Zip64 record, so a file of exactly this size needs one too. The second size does not
  // fit at all: its low 32 bits would read 5.
  for (uint64_t size : {uint64_t{0xFFFFFFFFu}, (uint64_t{1} << 32) + 5}) {
    SCOPED_TRACE(size);
    std::string sparse = P("sparse");
    ASSERT_TRUE(WriteSparse(sparse, size));
    Call call;
    call.archive = P("z64.zip");
    // The archive of the first size has to go, or the second pass would replace an entry in it and
    // find a.txt already there.
    fs::remove(call.archive);
    call.specs = {sparse, P("proj/src/b.c")};
    // Nearly all of the file is zeros, so even the fastest level keeps the archive small while the
    // sizes recorded stay above the limit.
    call.level = 1;
    ASSERT_EQ(Exec(call), 2);
    ExpectReadable(call.archive);
    // Adding to it copies the big entry.
    call.specs = {P("proj/a.txt")};
    ASSERT_EQ(Exec(call), 1);
    ExpectReadable(call.archive);
    auto walk = WalkLocalHeaders(call.archive);
    ASSERT_EQ(walk.entries.size(), 3u);
    // The full 64-bit size must survive the second add, in which the entry is copied and its
    // source is not named.
    EXPECT_EQ(walk.entries[0].size, size);
    EXPECT_EQ(walk.entries[1].name, "b.c");
    fs::remove(sparse);
  }
}

// A stored file of more than 4 GiB puts the next entry's header beyond the 32-bit offsets.
TEST_F(ZipEngine, Zip64OffsetsForEntriesBeyond4GiB) {
  const uint64_t size = (uint64_t{1} << 32) + 5;
  std::string sparse = P("sparse");
  ASSERT_TRUE(WriteSparse(sparse, size));
  Call call;
  call.archive = P("far.zip");
  call.specs = {sparse, P("proj/src/b.c")};
  // Level 0 stores the file, so its data really takes up more than 4 GiB in the archive and pushes
  // the header of b.c past that point.
  call.level = 0;
  ASSERT_EQ(Exec(call), 2);
  fs::remove(sparse);
  ExpectReadable(call.archive);
  auto walk = WalkLocalHeaders(call.archive);
  ASSERT_EQ(walk.entries.size(), 2u);
  EXPECT_EQ(walk.entries[0].comp_size, size);
  EXPECT_EQ(walk.entries[1].name, "b.c");
  // Python finds b.c through the directory's offset, which the walk over local headers does not
  // test. An offset cut to 32 bits would point near the start of the archive, into the large
  // entry, and the read would fail.
  EXPECT_EQ(Sh("python3 -c \"import sys, zipfile; sys.exit(zipfile.ZipFile('" + call.archive +
               "').read('b.c') != open('" + P("proj/src/b.c") + "', 'rb').read())\""),
            0);
}

TEST_F(ZipEngine, Zip64ForMoreThan65535Entries) {
  // The end record counts entries in 16 bits. Cut to that width, 65600 would read as 64, so the
  // full number must come from the Zip64 record.
  const int count = 65600;
  std::string folder = P("many");
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    int fd = open((folder + "/" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0644);
    // A failed open ends the test at once; otherwise a missing file would show up later as a wrong
    // entry count.
    ASSERT_GE(fd, 0);
    close(fd);
  }
  Call call;
  call.archive = P("many.zip");
  call.specs = {folder};
  // No folder entry is stored, so the result is exactly the number of files.
  call.dir_names = false;
  ASSERT_EQ(Exec(call), count);
  ExpectReadable(call.archive);
  EXPECT_EQ(WalkLocalHeaders(call.archive).entries.size(), static_cast<size_t>(count));
}

}  // namespace
