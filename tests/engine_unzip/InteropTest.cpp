// Archives written by other tools extract byte for byte, with their times and permission bits.
#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include "UnzipFixture.h"
#include "tests/support/engine/ArchiveBytes.h"

namespace unzip_test {
namespace {

// Archives written by independent tools, or built with a prefix or Zip64 records, must come out
// with the right bytes and the right count of extracted files. Each test makes its archive under
// root(), runs Extract, then compares the returned count, the reported errors and the files under
// out(). The parameterized test also compares permission bits, modification times and the whole
// tree, and it takes both its input and its expectations from SourceFiles(). Extractions within
// one test share out(), so a name left by an earlier run can affect a later one.
constexpr time_t kTime = 1589716830;  // 2020-05-17 12:00:30 UTC: even, so DOS times hold it exactly

struct SourceFile {
  std::string name;
  std::string data;
  mode_t mode;
};

// Called once to write the inputs and again to check the results, so it must return the same bytes
// each time; that is why the noise comes from a fixed seed.
std::vector<SourceFile> SourceFiles() {
  std::string text;
  for (int i = 0; i < 3000; ++i)
    text += "line " + std::to_string(i) + " of a text that compresses\n";
  std::string noise;
  uint32_t x = 12345;
  for (int i = 0; i < 200000; ++i) {
    // The unsigned product wraps modulo 2^32. Only the top byte is kept, because the low bits of
    // such a generator repeat after short periods and would compress.
    x = x * 1103515245u + 12345u;
    noise += static_cast<char>(x >> 24);
  }
  // 0600 and 0755 differ from the 0644 that a new file gets under the common umask 022, so they
  // show that modes are really restored.
  return {{"text.txt", text, 0644},
          {"bin.dat", noise, 0644},
          {"empty.txt", "", 0644},
          {"sub/private.txt", "secret\n", 0600},
          {"sub/deep/run.sh", "#!/bin/sh\necho hi\n", 0755}};
}

class MadeBy : public UnzipTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void MakeSources() {
    std::string src = root() + "/src";
    ASSERT_EQ(Sh("mkdir -p '" + src + "/sub/deep'"), 0);
    for (const SourceFile& f : SourceFiles()) {
      std::string path = src + "/" + f.name;
      WriteFile(path, f.data);
      // Set explicitly, so the process's umask has no say in the mode the tools record.
      chmod(path.c_str(), f.mode);
      struct timespec t[2] = {{kTime, 0}, {kTime, 0}};
      // Must follow WriteFile, since writing would move the modification time again.
      utimensat(AT_FDCWD, path.c_str(), t, 0);
    }
  }
};

// The output is opened before chdir, so a relative path would still mean the caller's directory.
// Slicing with [2:] drops the leading "./" from each joined path: "./sub/deep" is stored as
// "sub/deep". Folders get entries of their own.
const char* kPythonWrite =
    "import os, sys, zipfile\n"
    "out = sys.stdout.buffer if sys.argv[1] == '-' else open(sys.argv[1], 'wb')\n"
    "os.chdir(sys.argv[2])\n"
    "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n"
    "    for top, dirs, files in sorted(os.walk('.')):\n"
    "        for d in sorted(dirs): z.write(os.path.join(top, d)[2:])\n"
    "        for f in sorted(files): z.write(os.path.join(top, f)[2:])\n";

TEST_P(MadeBy, ExtractsByteIdenticalWithTimesAndModes) {
  MakeSources();
  WriteFile(root() + "/write.py", kPythonWrite);
  std::string tool = GetParam();
  std::string archive = root() + "/a.zip";
  std::string cd = "cd '" + root() + "/src' && ";
  const std::string names = " text.txt bin.dat empty.txt sub";
  // Stays -1 if no branch below matches the parameter, so an unknown tool name fails the
  // assertion.
  int rc = -1;
  if (tool == "python-seekable")
    rc = Sh("python3 '" + root() + "/write.py' '" + archive + "' '" + root() + "/src'");
  // Going through cat makes stdout a pipe; redirecting straight to the file would leave it
  // seekable and repeat the case above.
  if (tool == "python-pipe")
    rc = Sh("python3 '" + root() + "/write.py' - '" + root() + "/src' | cat > '" + archive + "'");
  if (tool == "bsdtar") rc = Sh(cd + "bsdtar --format zip -cf '" + archive + "'" + names);
  if (tool == "7zz") rc = Sh(cd + "7zz a -tzip -bso0 -bsp0 '" + archive + "'" + names);
  ASSERT_EQ(rc, 0) << tool << " could not make the archive";
  if (tool == "python-pipe") {
    // Written to a pipe, zipfile cannot seek back: every file entry carries a data descriptor.
    ASSERT_EQ(Sh("python3 -c \"import zipfile,sys; sys.exit(0 if all(i.flag_bits & 8 for i in "
                 "zipfile.ZipFile(sys.argv[1]).infolist() if not i.is_dir()) else 1)\" '" +
                 archive + "'"),
              0);
  }

  RunResult run = Extract(archive);
  // The five files; folder entries, such as those the Python script writes for sub and sub/deep,
  // are not counted.
  EXPECT_EQ(run.result, 5);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors()[0].text;
  for (const SourceFile& f : SourceFiles()) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(ReadFile(out() + "/" + f.name), f.data);
    struct stat st {};
    ASSERT_EQ(stat((out() + "/" + f.name).c_str(), &st), 0);
    // The mask removes the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, f.mode);
    EXPECT_EQ(st.st_mtim.tv_sec, kTime);
  }
  struct stat st {};
  ASSERT_EQ(stat((out() + "/sub/deep").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // Comparing the complete listing also catches stray files, such as a leftover temporary name.
  std::vector<std::string> expected = {"bin.dat",         "empty.txt",       "sub/",    "sub/deep/",
                                       "sub/deep/run.sh", "sub/private.txt", "text.txt"};
  EXPECT_EQ(Tree(out()), expected);
}

INSTANTIATE_TEST_SUITE_P(Tools, MadeBy,
                         ::testing::Values("python-seekable", "python-pipe", "bsdtar", "7zz"),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores here, so
                           // "python-pipe" becomes "python_pipe".
                           std::string n = info.param;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

// bzip2 and LZMA entries as Python's zipfile writes them (its LZMA with an end marker).
TEST_F(UnzipTest, BzipAndLzmaEntriesFromPythonExtract) {
  struct Case {
    const char* constant;
    int method;
  };
  for (Case c : {Case{"ZIP_BZIP2", ZIP_CM_BZIP2}, Case{"ZIP_LZMA", ZIP_CM_LZMA}}) {
    SCOPED_TRACE(c.constant);
    std::string archive = root() + "/" + c.constant + ".zip";
    std::string data(100000, 'q');
    // m.txt takes the method given to the ZipFile constructor, while plain.txt overrides it with
    // ZIP_STORED.
    ASSERT_EQ(
        Sh(std::string(
               "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w',zipfile.") +
           c.constant +
           "); z.writestr('m.txt', 'q'*100000); z.writestr('plain.txt', b'x', zipfile.ZIP_STORED); "
           "z.close()\" '" +
           archive + "'"),
        0);
    // Both passes use the same names, and without overWrite the files from the first would be
    // kept, making the second count too low.
    std::remove((out() + "/m.txt").c_str());
    std::remove((out() + "/plain.txt").c_str());
    RunResult run = Extract(archive);
    EXPECT_EQ(ReadFile(out() + "/plain.txt"), "x");
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(ReadFile(out() + "/m.txt"), data);
  }
}

// A program in front of the archive, with offsets counted from the start of the file.
TEST_F(UnzipTest, ArchiveWithProgramPrefixExtracts) {
  std::string archive = root() + "/sfx.exe";
  // zipfile starts at the file's current position, so the entry's recorded offset is 4002 (2 +
  // 4000), not 0.
  ASSERT_EQ(
      Sh("python3 -c \"import zipfile,sys; f=open(sys.argv[1],'wb'); f.write(b'MZ' + bytes(4000)); "
         "z=zipfile.ZipFile(f,'w',zipfile.ZIP_DEFLATED); z.writestr('inside.txt', 'from the "
         "sfx'*50); "
         "z.close(); f.close()\" '" +
         archive + "'"),
      0);
  RunResult run = Extract(archive);
  EXPECT_EQ(run.result, 1);
  std::string expected;
  for (int i = 0; i < 50; ++i) expected += "from the sfx";
  EXPECT_EQ(ReadFile(out() + "/inside.txt"), expected);

  // The 777 bytes are handed to BuildZip instead of being glued on afterwards, as the later test
  // does.
  std::string built =
      BuildZip({{.name = "own.txt", .data = "prefixed"}}, {.prefix = std::string(777, 'P')});
  run = Extract(Archive("built.exe", built));
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(ReadFile(out() + "/own.txt"), "prefixed");
}

TEST_F(UnzipTest, Zip64RecordsAreRead) {
  // 70000 bytes is far below the 4 GiB that would require Zip64; the records are present because
  // .zip64 asks for them.
  std::string data(70000, 'z');
  std::string archive =
      Archive("z64.zip", BuildZip({{.name = "big/one.txt", .data = data, .deflate = true},
                                   {.name = "two.txt", .data = "2"}},
                                  {.zip64 = true}));
  // Python has to read the built archive first, so a malformed one stops the test before the
  // extraction is judged.
  ASSERT_EQ(Sh("python3 -m zipfile -t '" + archive + "' >/dev/null"), 0);
  RunResult run = Extract(archive);
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(ReadFile(out() + "/big/one.txt"), data);
  EXPECT_EQ(ReadFile(out() + "/two.txt"), "2");
}

}  // namespace
}  // namespace unzip_test

namespace unzip_test {
namespace {

// `cat sfx a.zip > a.exe`: the offsets still count from the start of a.zip. Other tools extract
// such a file; so must we, every entry, also through libzip (bzip2) and with Zip64 records.
TEST_F(UnzipTest, ProgramPutInFrontWithoutMovingOffsetsExtracts) {
  std::string plain = root() + "/plain.zip";
  ASSERT_EQ(Sh("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); "
               "z.writestr('dir/a.txt', 'alpha'*300, zipfile.ZIP_DEFLATED); "
               "z.writestr('b.txt', 'beta', zipfile.ZIP_STORED); "
               "z.writestr('c.txt', 'gamma'*200, zipfile.ZIP_BZIP2); z.close()\" '" +
               plain + "'"),
            0);
  // The prefix is 3002 bytes, so an entry recorded at offset 0 really begins at 3002 in a.exe.
  WriteFile(root() + "/sfx.bin", "MZ" + std::string(3000, '\x90'));
  std::string exe = root() + "/a.exe";
  ASSERT_EQ(Sh("cat '" + root() + "/sfx.bin' '" + plain + "' > '" + exe + "'"), 0);
  RunResult run = Extract(exe);
  EXPECT_EQ(run.Errors().size(), 0u) << (run.Errors().empty() ? "" : run.Errors()[0].text);
  EXPECT_EQ(run.result, 3);
  std::string alpha, gamma;
  for (int i = 0; i < 300; ++i) alpha += "alpha";
  for (int i = 0; i < 200; ++i) gamma += "gamma";
  EXPECT_EQ(ReadFile(out() + "/dir/a.txt"), alpha);
  EXPECT_EQ(ReadFile(out() + "/b.txt"), "beta");
  EXPECT_EQ(ReadFile(out() + "/c.txt"), gamma);

  // Zip64 adds another offset that the prefix makes stale: the locator's pointer to the Zip64 end
  // record.
  std::string z64 = std::string(1234, 'P') +
                    BuildZip({{.name = "one.txt", .data = std::string(5000, 'o'), .deflate = true},
                              {.name = "two.txt", .data = "2"}},
                             {.zip64 = true});
  run = Extract(Archive("z64.exe", z64), {.overWrite = true});
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(ReadFile(out() + "/one.txt"), std::string(5000, 'o'));

  // Garbage where the central directory should be is still refused, shifted or not.
  std::string broken = "MZ" + std::string(100, 'x') + BuildZip({{.name = "x.txt", .data = "x"}});
  size_t end = broken.rfind("PK\x05\x06");
  ASSERT_NE(end, std::string::npos);
  // With a single entry, the last central header is also the first, where the directory starts.
  size_t cd = broken.rfind("PK\x01\x02");
  // Spoils the third signature byte and leaves the end record intact, so the archive's end can
  // still be found but its directory cannot be recognized.
  broken[cd + 2] = 'X';
  run = Extract(Archive("broken.exe", broken));
  EXPECT_EQ(run.result, 0);
  EXPECT_FALSE(run.Errors().empty());
}

}  // namespace
}  // namespace unzip_test
