// DirNames, OverWrite, Update, Freshen and named entries.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "UnzipFixture.h"
#include "tests/support/engine/ArchiveBytes.h"

namespace unzip_test {
namespace {

// The archive's entries carry 2020-05-17 12:00:00 (UTC in these tests).
constexpr time_t kEntryTime = 1589716800;

enum class OnDisk { kNone, kOlder, kNewer };

struct OptionCase {
  const char* label;
  Options options;
  std::vector<std::string> specs;
  OnDisk existing;  // a.txt before the extraction
  int result;
  const char* aContent;  // nullptr: a.txt absent
  std::vector<std::string> tree;
  int errors;
};
void PrintTo(const OptionCase& c, std::ostream* os) {
  *os << c.label;
}

class OptionTable : public UnzipTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionTable, Extracts) {
  const OptionCase& c = GetParam();
  std::string archive =
      Archive("o.zip", BuildZip({{.name = "a.txt", .data = "new a"},
                                 {.name = "sub/", .data = "", .unixMode = 040755},
                                 {.name = "sub/b.txt", .data = "new b", .deflate = true}}));
  if (c.existing != OnDisk::kNone) {
    WriteFile(out() + "/a.txt", "old a");
    time_t t = c.existing == OnDisk::kOlder ? kEntryTime - 3600 : kEntryTime + 3600;
    struct timespec times[2] = {{t, 0}, {t, 0}};
    utimensat(AT_FDCWD, (out() + "/a.txt").c_str(), times, 0);
  }
  RunResult run = Extract(archive, c.options, c.specs);
  EXPECT_EQ(run.result, c.result);
  EXPECT_EQ(static_cast<int>(run.Errors().size()), c.errors);
  if (c.aContent == nullptr) {
    EXPECT_FALSE(Exists(out() + "/a.txt"));
  } else {
    EXPECT_EQ(ReadFile(out() + "/a.txt"), c.aContent);
  }
  EXPECT_EQ(Tree(out()), c.tree);
}

const Options kDirs{.dirNames = true};
const Options kFlat{.dirNames = false};
const Options kOverwrite{.dirNames = true, .overWrite = true};
const Options kUpdate{.dirNames = true, .update = true};
const Options kFreshen{.dirNames = true, .freshen = true};
const std::vector<std::string> kAll = {"a.txt", "sub/", "sub/b.txt"};

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionTable,
    ::testing::Values(
        OptionCase{"DirNamesKeepsFolders", kDirs, {}, OnDisk::kNone, 2, "new a", kAll, 0},
        OptionCase{"WithoutDirNamesFilesLandFlat",
                   kFlat,
                   {},
                   OnDisk::kNone,
                   2,
                   "new a",
                   {"a.txt", "b.txt"},
                   0},
        OptionCase{
            "ExistingFileKeptWithoutOverWrite", kDirs, {}, OnDisk::kOlder, 1, "old a", kAll, 0},
        OptionCase{"OverWriteReplaces", kOverwrite, {}, OnDisk::kNewer, 2, "new a", kAll, 0},
        OptionCase{"UpdateReplacesOlder", kUpdate, {}, OnDisk::kOlder, 2, "new a", kAll, 0},
        OptionCase{"UpdateKeepsNewer", kUpdate, {}, OnDisk::kNewer, 1, "old a", kAll, 0},
        OptionCase{"FreshenReplacesOlderOnly",
                   kFreshen,
                   {},
                   OnDisk::kOlder,
                   1,
                   "new a",
                   {"a.txt", "sub/"},
                   0},
        OptionCase{
            "FreshenKeepsNewer", kFreshen, {}, OnDisk::kNewer, 0, "old a", {"a.txt", "sub/"}, 0},
        OptionCase{"NamedEntryOnly",
                   kDirs,
                   {"sub/b.txt"},
                   OnDisk::kNone,
                   1,
                   nullptr,
                   {"sub/", "sub/b.txt"},
                   0},
        OptionCase{
            "NamesMatchByteForByte", kDirs, {"A.TXT", "b.txt"}, OnDisk::kNone, 0, nullptr, {}, 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UnzipTest, SetIdBitsAreDroppedAndFolderModesRestored) {
  std::string archive =
      Archive("m.zip", BuildZip({{.name = "ro/", .unixMode = 040555},
                                 {.name = "ro/tool", .data = "x", .unixMode = 0106755},
                                 {.name = "sticky", .data = "y", .unixMode = 0101777},
                                 {.name = "fat.txt", .data = "z", .unixMode = 0},
                                 {.name = "ro/readonly.txt", .data = "r", .unixMode = 0100444}}));
  RunResult run = Extract(archive);
  EXPECT_EQ(run.result, 4);
  EXPECT_EQ(ReadFile(out() + "/ro/readonly.txt"), "r");
  struct stat st {};
  ASSERT_EQ(stat((out() + "/ro/tool").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  ASSERT_EQ(stat((out() + "/sticky").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0777u);
  ASSERT_EQ(stat((out() + "/ro/readonly.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  ASSERT_EQ(stat((out() + "/ro").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0555u);
  EXPECT_EQ(st.st_mtim.tv_sec, kEntryTime);
  // No Unix attributes: the usual mode under the process's umask.
  mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(stat((out() + "/fat.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
}

// A folder with a default ACL gives new files its permissions rather than the umask's; the
// archive's modes are still restored as they are stored.
TEST_F(UnzipTest, ModesAreRestoredUnderADefaultAcl) {
  // user::rwx group::r-x other::--- in the kernel's xattr form (version 2, then tag, perm, id).
  struct __attribute__((packed)) AclEntry {
    uint16_t tag, perm;
    uint32_t id;
  };
  struct __attribute__((packed)) {
    uint32_t version = 2;
    AclEntry entries[3] = {{0x01, 7, ~0u}, {0x04, 5, ~0u}, {0x20, 0, ~0u}};
  } acl;
  if (setxattr(out().c_str(), "system.posix_acl_default", &acl, sizeof acl, 0) != 0)
    GTEST_SKIP() << "no default ACLs here: " << std::strerror(errno);
  std::string archive =
      Archive("acl.zip", BuildZip({{.name = "shared.txt", .data = "s", .unixMode = 0100644},
                                   {.name = "sub/tool", .data = "t", .unixMode = 0100755}}));
  RunResult run = Extract(archive);
  EXPECT_EQ(run.result, 2);
  for (auto [name, mode] :
       {std::pair<const char*, mode_t>{"shared.txt", 0644}, {"sub/tool", 0755}}) {
    struct stat st {};
    ASSERT_EQ(stat((out() + "/" + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode) << name;
  }
}

// The folders a walk leaves open are bounded, not one per component: a name a thousand
// folders deep extracts under a limit of 256 descriptors, and so does one beside it.
TEST_F(UnzipTest, ADeepNameNeedsFewDescriptors) {
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "d/";
  std::string archive =
      Archive("deep.zip", BuildZip({{.name = deep + "leaf.txt", .data = "at the bottom"},
                                    {.name = deep + "e/beside.txt", .data = "beside it"}}));
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
  struct rlimit low = before;
  low.rlim_cur = std::min<rlim_t>(before.rlim_cur, 256);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  RunResult run = Extract(archive);
  setrlimit(RLIMIT_NOFILE, &before);
  EXPECT_EQ(run.result, 2);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors()[0].text.substr(0, 200);
  EXPECT_EQ(ReadFile(out() + "/" + deep + "leaf.txt"), "at the bottom");
  EXPECT_EQ(ReadFile(out() + "/" + deep + "e/beside.txt"), "beside it");
}

// The engine runs inside the window's process for every extraction: whatever way one ends,
// it leaves no descriptor open (the destination, its folders, the archive, the files).
TEST_F(UnzipTest, AnExtractionLeavesNoDescriptorOpen) {
  auto open_descriptors = [] {
    auto listing = std::filesystem::directory_iterator("/proc/self/fd");
    return std::distance(begin(listing), end(listing));
  };
  std::string archive = Archive("d.zip", BuildZip({{.name = "a/b/c/one.txt", .data = "one"},
                                                   {.name = "a/b/two.txt", .data = "two"},
                                                   {.name = "a/d/", .unixMode = 040755},
                                                   {.name = "e/three.txt", .data = "three"}}));
  const int before = open_descriptors();
  EXPECT_EQ(Extract(archive).result, 3);
  EXPECT_EQ(open_descriptors(), before) << "after a whole extraction";
  Extract(archive, {.overWrite = true}, {}, 2);  // stopped at its second report
  EXPECT_EQ(open_descriptors(), before) << "after a stopped one";
}

// Replacing goes by a rename over the old file: another link to the old file keeps the old
// bytes, a stop during the new file's turn leaves the old file whole, and no temporary name is
// left either way. One worker and eight take different paths to the names.
TEST_F(UnzipTest, OverWriteNeverWritesIntoTheOldFile) {
  std::string archive = Archive("w.zip", BuildZip({{.name = "a.txt", .data = "new a"},
                                                   {.name = "twice.txt", .data = "first"},
                                                   {.name = "twice.txt", .data = "second"}}));
  struct Case {
    int stopAt;
    const char* a;
    std::vector<std::string> tree;
  } cases[] = {{0, "new a", {"a.txt", "twice.txt"}}, {1, "old a", {"a.txt"}}};
  for (const char* threads : {"1", "8"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(threads) + " threads, stop at " + std::to_string(c.stopAt));
      Sh("rm -rf '" + out() + "'/* '" + out() + "'/.[!.]* '" + root() + "/keep.txt'");
      WriteFile(out() + "/a.txt", "old a");
      ASSERT_EQ(link((out() + "/a.txt").c_str(), (root() + "/keep.txt").c_str()), 0);
      setenv("TARVIL_THREADS", threads, 1);
      RunResult run = Extract(archive, kOverwrite, {}, c.stopAt);
      unsetenv("TARVIL_THREADS");
      EXPECT_TRUE(run.Errors().empty());
      EXPECT_EQ(ReadFile(out() + "/a.txt"), c.a);
      EXPECT_EQ(ReadFile(root() + "/keep.txt"), "old a");
      if (c.stopAt == 0) {
        EXPECT_EQ(ReadFile(out() + "/twice.txt"), "second");
      }
      EXPECT_EQ(Tree(out()), c.tree);
    }
  }
}

// A folder the extraction made holds only what it put there, so its names are not looked at
// first; a name another program takes meanwhile is still treated as a name already there:
// replaced with OverWrite, kept without it.
TEST_F(UnzipTest, ANameTakenMeanwhileInANewFolderIsStillLookedAt) {
  std::string archive =
      Archive("n.zip", BuildZip({{.name = "new/a.txt", .data = "from the archive"}}));
  struct Case {
    bool overWrite;
    int32_t result;
    const char* content;
  } cases[] = {{false, 0, "theirs"}, {true, 1, "from the archive"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overWrite ? "OverWrite" : "no OverWrite");
    Sh("rm -rf '" + out() + "'/*");
    Options options{.dirNames = true, .overWrite = c.overWrite, .verbose = true};
    options.during = [&](const Report& r) {
      if (r.action == TARVIL_ACTION_FILE_STARTED) WriteFile(out() + "/new/a.txt", "theirs");
    };
    setenv("TARVIL_THREADS", "1", 1);
    RunResult run = Extract(archive, options);
    unsetenv("TARVIL_THREADS");
    EXPECT_EQ(run.result, c.result);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors()[0].text;
    EXPECT_EQ(ReadFile(out() + "/new/a.txt"), c.content);
    EXPECT_EQ(Tree(out()), (std::vector<std::string>{"new/", "new/a.txt"}));
  }
}

// Without OverWrite a file already there is kept, as asked: information (code 0, sent only
// when verbose), not an error per file. A second entry of a name kept the same way; a folder
// in the way of a file is still an error. The calling thread and the workers check names on
// different paths.
TEST_F(UnzipTest, FilesKeptWithoutOverWriteAreInformation) {
  std::string archive = Archive("k.zip", BuildZip({{.name = "a.txt", .data = "new a"},
                                                   {.name = "b.txt", .data = "new b"},
                                                   {.name = "twice.txt", .data = "first"},
                                                   {.name = "twice.txt", .data = "second"},
                                                   {.name = "dir", .data = "a file"}}));
  for (const char* threads : {"1", "8"}) {
    for (bool verbose : {false, true}) {
      SCOPED_TRACE(std::string(threads) + " threads" + (verbose ? ", verbose" : ""));
      Sh("rm -rf '" + out() + "'/*");
      WriteFile(out() + "/a.txt", "old a");
      WriteFile(out() + "/b.txt", "old b");
      ASSERT_EQ(mkdir((out() + "/dir").c_str(), 0755), 0);
      setenv("TARVIL_THREADS", threads, 1);
      RunResult run = Extract(archive, {.dirNames = true, .verbose = verbose});
      unsetenv("TARVIL_THREADS");
      EXPECT_EQ(run.result, 1);
      EXPECT_EQ(ReadFile(out() + "/a.txt"), "old a");
      EXPECT_EQ(ReadFile(out() + "/b.txt"), "old b");
      EXPECT_EQ(ReadFile(out() + "/twice.txt"), "first");
      ASSERT_EQ(run.Errors().size(), 1u);
      EXPECT_EQ(run.Errors()[0].text, "Skipped dir: a folder of that name is in the way");
      std::vector<std::string> kept;
      for (const Report& r : run.Of(4))
        if (r.code == 0 && r.text.find(": a file of that name exists") != std::string::npos)
          kept.push_back(r.text);
      const std::vector<std::string> expected = {"Skipped a.txt: a file of that name exists",
                                                 "Skipped b.txt: a file of that name exists",
                                                 "Skipped twice.txt: a file of that name exists"};
      EXPECT_EQ(kept, verbose ? expected : std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace unzip_test
