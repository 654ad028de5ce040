// Archives of other formats that try to write outside the destination, as a table over the
// formats: each hostile entry is refused with its reason, the safe one beside it comes out,
// and nothing appears outside the destination. make_hostile.py writes the tar; bsdtar copies
// it into the other formats as it is (-P keeps the names whole).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "rtl/FileSystem.h"
#include "tests/foreign/ForeignKit.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil {
namespace {

using test::RecordingArchiver;
using test::ShellQuote;
using test::TempDir;
using test::Tree;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct HostileCase {
  const char* name;
  std::vector<std::string> reasons;  // an error mentions each
};
void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

const HostileCase kCases[] = {
    {"dotdot", {"Skipped ../x: its name holds a \"..\" component", "Skipped sub/../../y"}},
    {"absolute", {"abs: its name is an absolute path"}},
    // bsdtar's cpio and 7z writers keep such a link as an entry of no type.
    {"hardlink", {"Skipped h: it is ", "Skipped h2: it is "}},
    {"symlink",
     {"Skipped d: symbolic links are not extracted",
      "Skipped d/evil: it would pass through the symbolic link d/"}},
    {"device",
     {"Skipped null: it is not a regular file", "Skipped fifo: it is not a regular file"}},
};

// The archive's file name and how it is made from the tar (empty: the tar itself).
struct Container {
  const char* file;
  const char* from_tar;
};
void PrintTo(const Container& c, std::ostream* os) {
  *os << c.file;
}
const Container kContainers[] = {
    {"h.tar", ""},
    {"h.tar.gz", ""},
    {"h.cpio", "bsdtar -P --format=newc -cf {out} @{tar}"},
    {"h.7z", "bsdtar -P --format=7zip -cf {out} @{tar}"},
};

class Hostile : public ::testing::TestWithParam<std::tuple<HostileCase, Container>> {};

TEST_P(Hostile, NothingIsWrittenOutsideTheDestination) {
  const auto& [c, container] = GetParam();
  TempDir dir;
  const std::string outside = dir / "outside";
  const std::string tar =
      dir / (std::string(container.file).ends_with(".gz") ? "h.tar.gz" : "h.tar");
  ASSERT_EQ(test::Sh("mkdir " + ShellQuote(outside) + " && python3 " +
                     ShellQuote(std::string(TARVIL_SOURCE_DIR) + "/tests/foreign/make_hostile.py") +
                     " " + c.name + " " + ShellQuote(tar) + " " + ShellQuote(outside)),
            0);
  const std::string archive = dir / container.file;
  if (*container.from_tar != '\0') {
    std::string command = container.from_tar;
    command.replace(command.find("{out}"), 5, ShellQuote(archive));
    command.replace(command.find("{tar}"), 5, ShellQuote(tar));
    ASSERT_EQ(test::Sh(command), 0) << command;
  }
  const std::string cwd = rtl::GetCurrentDir();
  RecordingArchiver r;
  r.a.SetZipFilename(archive);
  ASSERT_FALSE(r.a.ForeignFormat().empty());
  const std::string out = dir / "dest/inner";
  test::Sh("mkdir -p " + ShellQuote(out));
  r.a.ExtrBaseDir = out;
  r.a.ExtrOptions = {ExtrDirNames};
  r.a.ExtractFiles();
  rtl::SetCurrentDir(cwd);

  EXPECT_THAT(Tree(out), ElementsAre("ok.txt"));
  EXPECT_THAT(Tree(outside), IsEmpty());
  EXPECT_THAT(Tree(dir / "dest"), ElementsAre("inner/", "inner/ok.txt"));
  for (const std::string& reason : c.reasons) EXPECT_TRUE(r.HasError(reason)) << reason;
  EXPECT_EQ(r.a.SuccessCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, Hostile,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::ValuesIn(kContainers)),
                         [](const auto& info) {
                           std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                              std::get<1>(info.param).file;
                           for (char& ch : name)
                             if (ch == '.') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace tarvil
