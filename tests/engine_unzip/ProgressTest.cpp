// Reports, cancel, and a destination that cannot take the files.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "UnzipFixture.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/Process.h"

namespace unzip_test {
namespace {

std::string Pattern(size_t n, char seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 31 % 251);
  return s;
}

std::vector<ZipEntry> ThreeFiles() {
  return {{.name = "one.bin", .data = Pattern(100000, 1), .deflate = true},
          {.name = "two.bin", .data = Pattern(70000, 2)},
          {.name = "three.bin", .data = Pattern(40000, 3), .deflate = true}};
}

TEST_F(UnzipTest, ReportsEachFileItsStepsAndTheEnd) {
  RunResult run = Extract(Archive("p.zip", BuildZip(ThreeFiles())));
  EXPECT_EQ(run.result, 3);
  std::vector<std::pair<int, int>> seen;  // (action, size) in order
  for (const Report& r : run.reports) seen.emplace_back(r.action, r.action == 1 ? r.size : 0);
  std::vector<std::pair<int, int>> expected = {{1, 100000}, {2, 0}, {2, 0},     {2, 0}, {1, 70000},
                                               {2, 0},      {2, 0}, {1, 40000}, {2, 0}, {3, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(run.Of(TARVIL_ACTION_FILE_STARTED)[1].text, "two.bin");
}

TEST_F(UnzipTest, InformationOnlyWhenVerbose) {
  std::string archive = Archive("v.zip", BuildZip({{.name = "a.txt", .data = "a"}}));
  RunResult quiet = Extract(archive);
  EXPECT_TRUE(quiet.Of(TARVIL_ACTION_MESSAGE).empty());
  RunResult verbose = Extract(archive, {.overWrite = true, .verbose = true});
  ASSERT_FALSE(verbose.Of(TARVIL_ACTION_MESSAGE).empty());
  EXPECT_EQ(verbose.Of(TARVIL_ACTION_MESSAGE)[0].code, 0);

  // Stopping at the message that follows a finished file keeps and counts that file.
  std::remove((out() + "/a.txt").c_str());
  RunResult stopped = Extract(archive, {.verbose = true}, {}, 2);
  EXPECT_EQ(stopped.reports[1].action, TARVIL_ACTION_MESSAGE);
  EXPECT_EQ(stopped.result, 1);
  EXPECT_EQ(ReadFile(out() + "/a.txt"), "a");
}

// Stopping at a report: the files finished before it stay, the one in progress goes, and the
// engine reports nothing more.
TEST_F(UnzipTest, StopKeepsFinishedFilesOnly) {
  std::string archive = Archive("c.zip", BuildZip(ThreeFiles()));
  struct Case {
    const char* label;
    int stopAt;  // 1-based report; the full run makes 10 (see above)
    int result;
    std::vector<std::string> tree;
  } cases[] = {{"first", 1, 0, {}},
               {"middle of the second file", 6, 1, {"one.bin"}},
               {"last step of the second file", 7, 1, {"one.bin"}},
               {"last", 10, 3, {"one.bin", "three.bin", "two.bin"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Sh("rm -rf '" + out() + "'/* '" + out() + "'/.[!.]*");
    RunResult run = Extract(archive, {}, {}, c.stopAt);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(static_cast<int>(run.reports.size()), c.stopAt);
    EXPECT_FALSE(run.reported_after_stop);
    EXPECT_EQ(Tree(out()), c.tree);
  }
}

// Runs an extraction in a child process (limits and identities stay there) and returns
// (result, codes of its error messages, tree of out() afterwards is checked by the caller).
struct ChildRun {
  int result = -1;
  std::vector<int> errorCodes;
};

template <typename Prepare>
ChildRun ExtractInChild(const std::string& archive, Prepare prepare) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    prepare();
    RunResult run = Extract(archive);
    std::string line = std::to_string(run.result);
    for (const Report& r : run.Errors()) {
      line += ' ';
      line += std::to_string(r.code);
    }
    line += '\n';
    ssize_t ignored = write(fds[1], line.data(), line.size());
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ChildRun child;
  std::istringstream in(text);
  in >> child.result;
  int code;
  while (in >> code) child.errorCodes.push_back(code);
  return child;
}

TEST_F(UnzipTest, DiskFullRemovesThePartialFileAndStops) {
  std::string archive = Archive("full.zip", BuildZip(ThreeFiles()));
  ChildRun child = ExtractInChild(archive, [] { tarvil::test::LimitFileSize(50000); });
  EXPECT_EQ(child.result, 0);
  EXPECT_EQ(child.errorCodes, std::vector<int>{101});
  EXPECT_EQ(Tree(out()), std::vector<std::string>{});
}

TEST_F(UnzipTest, ReadOnlyDestinationStopsWithOneError) {
  std::string archive = Archive("ro.zip", BuildZip(ThreeFiles()));
  chmod(archive.c_str(), 0644);
  chmod(out().c_str(), 0555);
  ChildRun child = ExtractInChild(archive, [] {
    // As root the mode alone would not stop the writes: become an ordinary user first.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
  });
  EXPECT_EQ(child.result, 0);
  EXPECT_EQ(child.errorCodes, std::vector<int>{5});
  EXPECT_EQ(Tree(out()), std::vector<std::string>{});
}

}  // namespace
}  // namespace unzip_test
