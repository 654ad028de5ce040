// tarvil-cli test, --password and --password-file on archives that 7-Zip makes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/engine/ArchiveBytes.h"

#include "tests/support/engine/TempDir.h"

namespace {

using tarvil::test::ReadFile;
using tarvil::test::TempDir;
using tarvil::test::WriteFile;

// The status is -1 when the raw status is not a normal exit, so it can match none of the expected
// codes 0, 1 and 2.
struct Result {
  int status;
  std::string err;
};

class CliPasswords : public ::testing::Test {
 protected:
  // The shell parses args, so a caller quotes values with spaces itself. Running inside dir lets
  // tests use bare file names, and /dev/null as input means a read ends at once instead of
  // hanging. Each run overwrites .out and .err, so the returned text is from this run alone.
  Result Run(const std::string& args) {
    const std::string cmd = "cd '" + dir.path() + "' && '" + TARVIL_CLI + "' " + args +
                            " </dev/null >'" + dir / ".out" + "' 2>'" + dir / ".err" + "'";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / ".err")};
  }
  // one.txt and two.txt, encrypted (or not) by 7-Zip with the switches given.
  std::string Make(const std::string& switches) {
    // The long run of one letter gives TestNamesEachFailedEntryOnItsOwnLine a place in the data
    // that is easy to find.
    WriteFile(dir / "one.txt", std::string(5000, 'a') + "one\n");
    WriteFile(dir / "two.txt", "two\n");
    // 7-Zip's "a" updates an archive that already exists, so a test that calls this in a loop
    // removes e.zip between rounds. The sources are deleted afterwards, which leaves the archive
    // as the only place their text can come from.
    const std::string cmd = "cd '" + dir.path() + "' && 7zz a -tzip -bso0 -bsp0 " + switches +
                            " e.zip one.txt two.txt && rm one.txt two.txt";
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return "e.zip";
  }
  TempDir dir;
};

TEST_F(CliPasswords, RightPasswordFromTheLineOrAFileExtractsAndTests) {
  Make("-mem=AES256 -p'pass word'");
  // The newline ends the line and is not part of the password, which 7-Zip was given without it.
  WriteFile(dir / "pw", "pass word\n");
  for (const char* option :
       {"--password 'pass word'", "--password-file pw", "--password-file=pw"}) {
    SCOPED_TRACE(option);
    // Without this, the second and third options could pass on files that the first one extracted.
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
    // The wrong password is an unusual string, so finding it in the error text can only mean that
    // the command echoed it.
    EXPECT_EQ(r.err.find("Zq81xv"), std::string::npos)
        << "the password appears in a message: " << r.err;
    // The output folder may have been created before the refusal, so either no folder or an empty
    // one is accepted.
    EXPECT_TRUE(!std::filesystem::exists(dir / "out") || std::filesystem::is_empty(dir / "out"));
  }
}

// A convert that cannot open an encrypted entry converts nothing: no new archive, an old
// one untouched, one line naming the entry. --source-password only opens the source;
// --password opens it and encrypts the result.
TEST_F(CliPasswords, AConvertThatCannotOpenAnEntryLeavesNothing) {
  // These texts are compared with the whole error output, so a second line, for instance one about
  // two.txt, would fail the test.
  const std::string none =
      "Nothing converted: one.txt: it is encrypted and no password was given (give it with "
      "--password or --source-password)\n";
  const std::string wrong = "Nothing converted: one.txt: the password is wrong\n";
  struct Case {
    const char* encryption;
    std::string args;
    std::string says;
  } cases[] = {
      {"-mem=AES256", "convert e.zip new.zip", none},
      {"-mem=AES256", "convert e.zip old.zip", none},
      {"-mem=AES256", "convert --password Zq81xv e.zip new.zip", wrong},
      {"-mem=AES256", "convert --source-password Zq81xv e.zip old.zip", wrong},
      {"-mem=ZipCrypto", "convert e.zip old.zip", none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " " + c.encryption);
    Make(std::string(c.encryption) + " -psecret");
    // Written afresh for each case, so the comparison below shows what this one convert did to an
    // existing target.
    WriteFile(dir / "old.zip", "the old file");
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.says);
    EXPECT_FALSE(std::filesystem::exists(dir / "new.zip"));
    EXPECT_EQ(ReadFile(dir / "old.zip"), "the old file");
    // Otherwise the next Make would update this archive, and the ZipCrypto case would start from
    // the AES one.
    std::filesystem::remove(dir / "e.zip");
  }
  std::filesystem::remove(dir / "old.zip");

  Make("-mem=AES256 -psecret");
  // ASSERT, because the 7-Zip checks below read the archives that these three converts write.
  ASSERT_EQ(Run("convert --source-password secret e.zip plain.zip").status, 0);
  ASSERT_EQ(Run("convert --password secret e.zip locked.zip").status, 0);
  ASSERT_EQ(Run("convert --source-password secret --password other e.zip other.zip").status, 0);
  const std::string t = "cd '" + dir.path() + "' && 7zz t -bso0 -bse0 -bsp0 ";
  EXPECT_EQ(std::system((t + "-p plain.zip").c_str()), 0) << "not encrypted";
  // A failure here could also come from a damaged archive; the next check, which opens the same
  // file with its password, rules that out.
  EXPECT_NE(std::system((t + "-p locked.zip").c_str()), 0);
  EXPECT_EQ(std::system((t + "-psecret locked.zip").c_str()), 0);
  EXPECT_EQ(std::system((t + "-pother other.zip").c_str()), 0);
}

TEST_F(CliPasswords, TestNamesEachFailedEntryOnItsOwnLine) {
  // Copy stores the data uncompressed, so the text can be found and changed directly in the
  // archive bytes.
  Make("-mm=Copy");
  std::string bytes = ReadFile(dir / "e.zip");
  // Flipping one bit turns an 'a' into a '`' ten bytes into the run. No length changes, so the
  // archive still opens and only the CRC disagrees.
  bytes[bytes.find("aaaa") + 10] ^= 1;
  // The newline in the search text skips the entry name two.txt and lands on the data.
  bytes[bytes.find("two\n")] ^= 1;
  WriteFile(dir / "e.zip", bytes);
  Result r = Run("test e.zip");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Failed one.txt: CRC error\nFailed two.txt: CRC error\n");
  r = Run("test --quiet e.zip two.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Failed two.txt: CRC error\n");
  // A name that matches no entry gives 1, like a failed test, while the command lines below that
  // cannot be run as given return 2.
  EXPECT_EQ(Run("test e.zip nosuch").status, 1);
  EXPECT_EQ(Run("test").status, 2);
  EXPECT_EQ(Run("test --password a --password-file b e.zip").status, 2);
  EXPECT_EQ(Run("test --password-file missing e.zip").status, 2);
}

// A password line of any length is the whole password (bsdtar opens what was added with it);
// a line that cannot be the password is refused before anything is written.
TEST_F(CliPasswords, APasswordFileLineIsTakenWholeOrRefused) {
  // The distinct ending makes a password cut short differ from the full one, so bsdtar would fail
  // to open the entry.
  const std::string longPassword = std::string(5000, 'p') + "END";
  // Both the carriage return and the newline must be dropped, and the second line ignored, for
  // bsdtar's passphrase to match.
  WriteFile(dir / "long", longPassword + "\r\nsecond line\n");
  WriteFile(dir / "f.txt", "secret text\n");
  Result r = Run("add --password-file long e.zip f.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  // bsdtar as the oracle: 7-Zip takes no ZIP password over 99 characters, either way.
  EXPECT_EQ(std::system(("cd '" + dir.path() + "' && bsdtar -xOf e.zip --passphrase " +
                         longPassword + " f.txt >oracle.out 2>/dev/null")
                            .c_str()),
            0);
  EXPECT_EQ(ReadFile(dir / "oracle.out"), "secret text\n");
  r = Run("extract --password-file long e.zip out");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(dir / "out/f.txt"), "secret text\n");

  // The explicit length 6 keeps the NUL, where a plain literal would stop at "ab". The last line
  // is 1,048,577 bytes, one more than 1 MiB, with no newline.
  struct Case {
    std::string line;
    const char* says;
  } refused[] = {
      {std::string("ab\0cd\n", 6), "the password holds a NUL byte"},
      {"\nnext\n", "its first line is empty"},
      {std::string((1u << 20) + 1, 'x'), "longer than"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.says);
    WriteFile(dir / "bad", c.line);
    r = Run("add --password-file bad new.zip f.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "new.zip"));
  }
}

// Every --password value is blanked in the argument list that other processes read, not only
// the one that counts; read from here while the command waits for its names on a pipe.
TEST_F(CliPasswords, EveryPasswordValueIsBlankedInTheProcessList) {
  WriteFile(dir / "a.zip", tarvil::test::BuildZip({{.name = "a.txt", .data = "a\n"}}));
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  // The child must not keep a copy of the write end, or it would never see the end of its input
  // after the parent closes its own.
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string archive = dir / "a.zip", out = dir / "out";
  std::vector<std::string> args = {
      TARVIL_CLI,   "extract",     "--password",   "FirstSecret", "--password=SecondSecret",
      "--password", "ThirdSecret", "--names-from", "-",           archive,
      out};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, TARVIL_CLI, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  const std::string cmdline = "/proc/" + std::to_string(pid) + "/cmdline";
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The value that counts is blanked on every version; then the list is as it will stay.
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    seen = ReadFile(cmdline);
  } while (seen.find("ThirdSecret") != std::string::npos &&
           std::chrono::steady_clock::now() < deadline);
  // The loop watches only the third value, so this pause gives the others time to be blanked
  // before the final read.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  seen = ReadFile(cmdline);
  // Proves that the list was really read; an empty result would satisfy the checks for missing
  // secrets.
  EXPECT_NE(seen.find("--names-from"), std::string::npos) << seen;
  for (const char* secret : {"FirstSecret", "SecondSecret", "ThirdSecret"})
    EXPECT_EQ(seen.find(secret), std::string::npos) << secret << " in " << seen;
  // SecondSecret has 12 characters and 12 x's replace it, with the option name left readable.
  EXPECT_NE(seen.find("--password=xxxxxxxxxxxx"), std::string::npos) << seen;
  ASSERT_EQ(write(input[1], "a.txt\n", 6), 6);
  // Closing the last write end finishes the name list, so the command can extract and exit.
  close(input[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(dir / "out/a.txt"), "a\n");
}

// Renaming and commenting change the records around encrypted entries, never their data:
// ZipCrypto and AES entries still open with their password (here and in 7-Zip).
TEST_F(CliPasswords, EncryptedEntriesStillOpenAfterARenameAndAComment) {
  for (const char* method : {"-mem=AES256", "-mem=ZipCrypto"}) {
    SCOPED_TRACE(method);
    std::filesystem::remove(dir / "e.zip");
    Make(std::string(method) + " -p'pass word'");
    EXPECT_EQ(Run("rename e.zip one.txt kept/one.txt").status, 0);
    EXPECT_EQ(Run("comment --set 'still locked' e.zip").status, 0);
    Result r = Run("test --password 'pass word' e.zip");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string check = "cd '" + dir.path() + "' && 7zz t -bso0 -bsp0 -p'pass word' e.zip";
    EXPECT_EQ(std::system(check.c_str()), 0);
    std::filesystem::remove_all(dir / "out");
    // With --dirnames the renamed entry lands in its kept folder, as the path read below expects.
    r = Run("extract --dirnames --password 'pass word' e.zip out");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "out/kept/one.txt"), std::string(5000, 'a') + "one\n");
  }
}

}  // namespace
