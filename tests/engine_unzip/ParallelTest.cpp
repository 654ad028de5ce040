// Extraction on worker threads: whatever the number of workers, the same files, the same
// reports in the same order, and after a stop nothing of the files not yet reported.
#include <cstdlib>

#include "UnzipFixture.h"
#include "tests/support/engine/ArchiveBytes.h"

namespace unzip_test {
namespace {

std::string Bytes(size_t n, unsigned seed) {
  std::string s(n, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    // Half of each file repeats, so that deflate has something to do.
    s[i] = static_cast<char>(i % 512 < 256 ? 'a' + (i / 7) % 13 : static_cast<char>(x >> 24));
  }
  return s;
}

// Many files across folders, big ones among them (several progress steps each), and the cases
// where an entry depends on what an earlier one left: the same name twice, a file where a
// later entry wants a folder, a damaged entry between good ones.
std::vector<ZipEntry> Mixed() {
  std::vector<ZipEntry> entries;
  for (unsigned i = 0; i < 60; ++i) {
    std::string folder = "d" + std::to_string(i % 5) + "/s" + std::to_string(i % 3) + "/";
    size_t size = i % 10 == 0 ? 300000 + i * 1000 : 100 + i * 211;
    entries.push_back(
        {.name = folder + "f" + std::to_string(i), .data = Bytes(size, i), .deflate = i % 2 == 0});
  }
  entries.insert(entries.begin() + 7, {.name = "d1/s1/f1", .data = "a second d1/s1/f1"});
  entries.insert(entries.begin() + 20, {.name = "block", .data = "a file"});
  entries.insert(entries.begin() + 21, {.name = "block/inside", .data = "cannot be made"});
  entries.insert(entries.begin() + 30, {.name = "bad.bin", .data = Bytes(50000, 99), .crc = 1234});
  entries.push_back({.name = "d0/", .data = ""});
  return entries;
}

struct Outcome {
  int32_t result;
  std::vector<std::string> reports;
  std::vector<std::string> tree;  // with each file's bytes
};

class ParallelTest : public UnzipTest {
 protected:
  Outcome Run(const std::string& archive, unsigned threads, int stopAt,
              const Options& options = {}) {
    Sh("rm -rf '" + out() + "'/* '" + out() + "'/.[!.]*");
    setenv("TARVIL_THREADS", std::to_string(threads).c_str(), 1);
    RunResult run = Extract(archive, options, {}, stopAt);
    unsetenv("TARVIL_THREADS");
    EXPECT_FALSE(run.reported_after_stop);
    Outcome o{run.result, {}, {}};
    for (const Report& r : run.reports)
      o.reports.push_back(std::to_string(r.action) + " " + std::to_string(r.code) + " " +
                          std::to_string(r.size) + " " + r.text);
    for (const std::string& path : Tree(out())) {
      EXPECT_EQ(path.find(".tarvil-"), std::string::npos) << path;
      o.tree.push_back(path.back() == '/'
                           ? path
                           : path + " " + std::to_string(Crc32(ReadFile(out() + "/" + path))));
    }
    return o;
  }
};

TEST_F(ParallelTest, SameFilesAndReportsAtAnyThreadCount) {
  std::string archive = Archive("mixed.zip", BuildZip(Mixed()));
  Outcome one = Run(archive, 1, 0, {.verbose = true});
  ASSERT_GT(one.result, 50);
  EXPECT_EQ(ReadFile(out() + "/d1/s1/f1"), Bytes(100 + 1 * 211, 1));  // the first of the two stays
  EXPECT_EQ(ReadFile(out() + "/block"), "a file");
  EXPECT_FALSE(Exists(out() + "/bad.bin"));
  for (unsigned threads : {2u, 8u}) {
    SCOPED_TRACE(threads);
    Outcome many = Run(archive, threads, 0, {.verbose = true});
    EXPECT_EQ(many.result, one.result);
    EXPECT_EQ(many.reports, one.reports);
    EXPECT_EQ(many.tree, one.tree);
  }
}

// A stop anywhere leaves what a one-thread run leaves: the files reported finished, and no
// file, temporary file or folder made ahead for the ones after.
TEST_F(ParallelTest, StopLeavesOnlyReportedFilesAtAnyThreadCount) {
  std::string archive = Archive("mixed.zip", BuildZip(Mixed()));
  Outcome full = Run(archive, 1, 0);
  int total = static_cast<int>(full.reports.size());
  for (int stopAt : {1, 2, total / 4, total / 2, total / 2 + 1, total - 1}) {
    SCOPED_TRACE(stopAt);
    Outcome one = Run(archive, 1, stopAt);
    Outcome many = Run(archive, 8, stopAt);
    EXPECT_EQ(static_cast<int>(one.reports.size()), stopAt);
    EXPECT_EQ(many.result, one.result);
    EXPECT_EQ(many.reports, one.reports);
    EXPECT_EQ(many.tree, one.tree);
  }
}

// Big files are written by a thread of their own while they are decoded: the same checks hold.
TEST_F(ParallelTest, BigFileWrittenWhileDecoded) {
  std::string big = Bytes(17u << 20, 5);
  std::string archive = Archive(
      "big.zip",
      BuildZip({{.name = "big.bin", .data = big}, {.name = "lying.bin", .data = big, .crc = 7}}));
  Outcome run = Run(archive, 4, 0);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(ReadFile(out() + "/big.bin"), big);
  EXPECT_FALSE(Exists(out() + "/lying.bin"));
  EXPECT_EQ(run.reports.size(),
            2 * (1 + (17u << 20) / 32768) + 2);  // both files' steps, the error, the end
  Outcome stopped = Run(archive, 4, 100);
  EXPECT_EQ(stopped.result, 0);
  EXPECT_TRUE(stopped.tree.empty());
}

}  // namespace
}  // namespace unzip_test
