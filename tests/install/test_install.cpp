// `cmake --install` into a scratch prefix (with a blank in it, as home folders can have),
// then the installed launchers, desktop entry and icons are used the way a desktop uses them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace tarvil::test {
namespace {

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Result {
  int status = -1;
  std::string output;
};

Result Shell(const std::string& command) {
  Result r;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

bool Executable(const std::string& path) {
  return ::access(path.c_str(), X_OK) == 0;
}
bool OnPath(const char* tool) {
  return !QStandardPaths::findExecutable(tool).isEmpty();
}

class InstallTest : public ::testing::Test {
 protected:
  // Installs once for all cases; the build folder's own manifest (a developer's make
  // install) is put back afterwards.
  static void SetUpTestSuite() {
    scratch_ = new TempDir;
    prefix_ = *scratch_ / "home of u/.local";
    manifest_ = std::string(TARVIL_BUILD_DIR) + "/install_manifest.txt";
    hadManifest_ = fs::exists(manifest_);
    if (hadManifest_) fs::copy_file(manifest_, *scratch_ / "manifest.saved");
    install_ = Shell("cmake --install " + Quote(TARVIL_BUILD_DIR) + " --prefix " + Quote(prefix_));
    if (fs::exists(manifest_)) fs::copy_file(manifest_, *scratch_ / "manifest.ours");
    if (hadManifest_)
      fs::copy_file(*scratch_ / "manifest.saved", manifest_, fs::copy_options::overwrite_existing);
    else
      fs::remove(manifest_);
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(install_.status, 0) << install_.output; }

  static std::string At(const std::string& relative) { return prefix_ + "/" + relative; }
  // An empty archive (an end record only) under a name that needs care on a command line.
  static std::string Archive() {
    const std::string path = *scratch_ / "my archives/na\xc3\xafve backup.zip";
    WriteFile(path, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    return path;
  }

  static TempDir* scratch_;
  static std::string prefix_, manifest_;
  static bool hadManifest_;
  static Result install_;
};

TempDir* InstallTest::scratch_ = nullptr;
std::string InstallTest::prefix_, InstallTest::manifest_;
bool InstallTest::hadManifest_ = false;
Result InstallTest::install_;

TEST_F(InstallTest, PutsEachFileInItsPlace) {
  struct Case {
    const char* path;
    bool executable;
  };
  const Case cases[] = {
      {"bin/tarvil", true},
      {"bin/tarvil-cli", true},
      {"lib/tarvil/tarvil", true},
      {"lib/tarvil/tarvil-cli", true},
      {"lib/tarvil/libzipeng.so", false},
      {"lib/tarvil/libunzeng.so", false},
      {"lib/tarvil/tarvil.txt", false},
      {"share/applications/tarvil.desktop", false},
      {"share/icons/hicolor/scalable/apps/tarvil.svg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_TRUE(fs::is_regular_file(At(c.path)));
    if (c.executable) EXPECT_TRUE(Executable(At(c.path)));
  }
  for (int size : {16, 32, 48, 256}) {
    const std::string icon = "share/icons/hicolor/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps/tarvil.png";
    EXPECT_EQ(QImage(QString::fromStdString(At(icon))).size(), QSize(size, size)) << icon;
  }
}

TEST_F(InstallTest, ManifestListsEveryInstalledFileAndUninstallRemovesThem) {
  const std::string ours = *scratch_ / "manifest.ours";
  ASSERT_TRUE(fs::exists(ours));
  // Something of the user's in the program's folder survives the uninstall.
  ::mkdir(At("lib/tarvil/temp").c_str(), 0755);
  size_t installed = 0;
  for (auto& entry : fs::recursive_directory_iterator(prefix_))
    if (!entry.is_directory()) ++installed;

  const Result r =
      Shell(Quote(std::string(TARVIL_SOURCE_DIR) + "/scripts/uninstall") + " " + Quote(ours));
  EXPECT_EQ(r.status, 0) << r.output;
  std::string left;
  for (auto& entry : fs::recursive_directory_iterator(prefix_))
    if (!entry.is_directory()) left += entry.path().string() + "\n";
  EXPECT_GT(installed, 0u);
  EXPECT_EQ(left, "") << "files left after uninstall";
  EXPECT_TRUE(fs::is_directory(At("lib/tarvil/temp")));

  // Put it back for the other cases.
  fs::remove(At("lib/tarvil/temp"));
  ASSERT_EQ(
      Shell("cmake --install " + Quote(TARVIL_BUILD_DIR) + " --prefix " + Quote(prefix_)).status,
      0);
  if (hadManifest_)
    fs::copy_file(*scratch_ / "manifest.saved", manifest_, fs::copy_options::overwrite_existing);
}

TEST_F(InstallTest, DesktopEntryOpensZipArchivesThroughTheLauncher) {
  QFile file(QString::fromStdString(At("share/applications/tarvil.desktop")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray entry = file.readAll();
  EXPECT_TRUE(entry.contains("\nExec=\"" + QByteArray::fromStdString(At("bin/tarvil")) + "\" %f\n"))
      << entry.data();
  EXPECT_TRUE(entry.contains("\nMimeType=application/zip;application/x-zip-compressed;\n"));
  EXPECT_TRUE(entry.contains("\nIcon=tarvil\n"));
  if (!OnPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
  const Result r = Shell("desktop-file-validate " + Quote(At("share/applications/tarvil.desktop")));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
}

// The launcher finds the program through a link from elsewhere, as from a folder on PATH.
TEST_F(InstallTest, LauncherRunsTheProgramOfItsNameThroughALink) {
  const std::string links = *scratch_ / "links";
  fs::create_directories(links);
  fs::create_symlink(At("bin/tarvil-cli"), links + "/tarvil-cli");
  const std::string args = " list " + Quote(Archive());
  const Result direct = Shell(Quote(At("lib/tarvil/tarvil-cli")) + args);
  const Result launched = Shell(Quote(links + "/tarvil-cli") + args);
  EXPECT_NE(launched.status, 127) << launched.output;
  EXPECT_EQ(launched.status, direct.status);
  EXPECT_EQ(launched.output, direct.output);
}

TEST_F(InstallTest, InstalledProgramShowsItsWindowOnTheArchive) {
  for (const char* tool : {"xvfb-run", "xdotool", "xprop"})
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  // Starts the launcher as Open With does (the archive as the one argument), waits for the
  // window, reads its title, checks that no notice came up beside it, and closes it with
  // Alt+F4 (no temporary folder yet, so the close query lets it go at once).
  const std::string script =
      "cd \"$2\"; \"$0\" \"$1\" & pid=$!\n"
      "win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tarvil Archive Manager$' | "
      "head -n 1)\n"
      "[ -n \"$win\" ] || { echo 'no window'; kill $pid; exit 1; }\n"
      "sleep 1\n"
      "echo \"windows: $(xdotool search --onlyvisible --name '^Tarvil Archive Manager$' | wc "
      "-l)\"\n"
      "xprop -id \"$win\" WM_NAME\n"
      "xdotool windowfocus --sync \"$win\"; xdotool key --clearmodifiers alt+F4\n"
      "for i in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done\n"
      "if kill -0 $pid 2>/dev/null; then echo 'still running'; kill $pid; exit 1; fi\n"
      "wait $pid; echo \"exit: $?\"\n";
  const Result r =
      Shell("env -u QT_QPA_PLATFORM XDG_CONFIG_HOME=" + Quote(scratch_->path() + "/config") +
            " timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' sh -c " +
            Quote(script) + " " + Quote(At("bin/tarvil")) + " " + Quote(Archive()) + " " +
            Quote(scratch_->path()));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find(") = \"Tarvil Archive Manager\"\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("windows: 1\n"), std::string::npos) << "a notice came up: " << r.output;
  EXPECT_NE(r.output.find("exit: 0\n"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tarvil::test
