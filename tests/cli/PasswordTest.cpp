// tarvil-cli test, --password and --password-file on archives that 7-Zip makes.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/engine/TempDir.h"

namespace {

using tarvil::test::ReadFile;
using tarvil::test::TempDir;
using tarvil::test::WriteFile;

struct Result {
  // The shell's exit code, or -1 when the shell did not exit normally, which no expected status
  // equals.
  int status;
  std::string err;
};

class CliPasswords : public ::testing::Test {
 protected:
  // Pastes args into a shell line unescaped, so callers quote blanks themselves and can use names
  // relative to the test's folder. Standard input is empty, so nothing can wait for typing there.
  // Each run overwrites .err.
  Result Run(const std::string& args) {
    const std::string cmd = "cd '" + dir.path() + "' && '" + TARVIL_CLI + "' " + args +
                            " </dev/null >'" + dir / ".out" + "' 2>'" + dir / ".err" + "'";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / ".err")};
  }
  // one.txt and two.txt, encrypted (or not) by 7-Zip with the switches given.
  std::string Make(const std::string& switches) {
    WriteFile(dir / "one.txt", std::string(5000, 'a') + "one\n");
    WriteFile(dir / "two.txt", "two\n");
    // The plain files go once the archive is made, leaving e.zip as the only source of their
    // contents.
    const std::string cmd = "cd '" + dir.path() + "' && 7zz a -tzip -bso0 -bsp0 " + switches +
                            " e.zip one.txt two.txt && rm one.txt two.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return "e.zip";
  }
  TempDir dir;
};

TEST_F(CliPasswords, RightPasswordFromTheLineOrAFileExtractsAndTests) {
  Make("-mem=AES256 -p'pass word'");
  // The archive's password has no line end, so this passes only if the file's final newline is
  // dropped.
  WriteFile(dir / "pw", "pass word\n");
  for (const char* option :
       {"--password 'pass word'", "--password-file pw", "--password-file=pw"}) {
    SCOPED_TRACE(option);
    // Without this, two.txt from the previous option could satisfy the check below.
    std::filesystem::remove_all(dir / "out");
    Result r = Run(std::string("extract ") + option + " e.zip out");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "out/two.txt"), "two\n");
    r = Run(std::string("test ") + option + " e.zip");
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

TEST_F(CliPasswords, AWrongOrMissingPasswordIsRefusedWithNothingLeft) {
  Make("-mem=AES256 -psecret");
  struct Case {
    std::string args;
    const char* says;
  } cases[] = {
      {"extract --password Zq81xv e.zip out", "Skipped one.txt: the password is wrong"},
      {"extract e.zip out", "Skipped one.txt: it is encrypted and no password was given"},
      {"test --password Zq81xv e.zip", "Failed one.txt: the password is wrong"},
      {"extract --stdout --password Zq81xv e.zip two.txt",
       "Skipped two.txt: the password is wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Zq81xv"), std::string::npos)
        << "the password appears in a message: " << r.err;
    // Either no folder or an empty one will do; a partly written file will not.
    EXPECT_TRUE(!std::filesystem::exists(dir / "out") || std::filesystem::is_empty(dir / "out"));
  }
}

TEST_F(CliPasswords, TestNamesEachFailedEntryOnItsOwnLine) {
  Make("-mm=Copy");
  std::string bytes = ReadFile(dir / "e.zip");
  // Copy stores the contents verbatim, so this lands inside the run of 5000 letters and turns one
  // 'a' (0x61) into 0x60. Sizes and headers stay intact, leaving only the checksum wrong.
  bytes[bytes.find("aaaa") + 10] ^= 1;
  // The newline in the search keeps it from matching the name two.txt in a header.
  bytes[bytes.find("two\n")] ^= 1;
  WriteFile(dir / "e.zip", bytes);
  Result r = Run("test e.zip");
  EXPECT_EQ(r.status, 1);
  // Comparing the whole text also proves that the first failure does not stop the run.
  EXPECT_EQ(r.err, "Failed one.txt: CRC error\nFailed two.txt: CRC error\n");
  r = Run("test --quiet e.zip two.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Failed two.txt: CRC error\n");
  // An unmatched entry name gives 1, like a failed entry; the unusable command lines below give 2.
  EXPECT_EQ(Run("test e.zip nosuch").status, 1);
  EXPECT_EQ(Run("test").status, 2);
  EXPECT_EQ(Run("test --password a --password-file b e.zip").status, 2);
  EXPECT_EQ(Run("test --password-file missing e.zip").status, 2);
}

}  // namespace
