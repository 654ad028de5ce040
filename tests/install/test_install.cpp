// scripts/install into a scratch prefix (with a blank in it, as home folders can have), then
// the installed launchers, desktop entry, icons, manuals and metadata are used the way a
// desktop and a shell use them; the uninstall, and the Debian package.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/engine/TempDir.h"

namespace fs = std::filesystem;

namespace tarvil::test {
namespace {

// Wraps the text in single quotes, inside which a POSIX shell expands nothing. An embedded quote
// closes the string, adds an escaped quote and opens it again, so a'b becomes 'a'\''b'. Each path
// put into a command below goes through here, because the scratch prefix holds a blank.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The status stays -1 when the command could not be started or did not end by a normal exit;
// otherwise it is the exit code from 0 to 255.
struct Result {
  int status = -1;
  std::string output;
};

// Runs the text through the shell and waits for it. The redirect is appended at the very end, so
// in a pipeline or a list it applies to the last command.
Result Shell(const std::string& command) {
  Result r;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  // Reads until end of file, so the output is whole before the exit status is asked for. Appending
  // by count keeps NUL bytes too.
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  // pclose returns a wait status, not an exit code: an exit with 1 arrives as 256 and has to be
  // unpacked. A death by signal, or a failing pclose, ends up as -1.
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// A folder with search permission passes too, so this says nothing about the kind of file; the
// install test checks for a regular file separately.
bool Executable(const std::string& path) {
  return ::access(path.c_str(), X_OK) == 0;
}
// Searches the PATH of the test process, which the commands started by Shell inherit. Cases that
// need an optional tool ask here first and skip when it is absent.
bool OnPath(const char* tool) {
  return !QStandardPaths::findExecutable(tool).isEmpty();
}

// One installation serves the whole suite, so cases must only read below prefix_. Cases that
// uninstall, stage or unpack do so in folders of their own beside it.
class InstallTest : public ::testing::Test {
 protected:
  // Installs once for all cases.
  static void SetUpTestSuite() {
    // Held by pointer so that it lives exactly as long as the suite and not until the statics of
    // the process are destroyed.
    scratch_ = new TempDir;
    prefix_ = *scratch_ / "home of u/.local";
    install_ = Install(prefix_);
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }
  // A fatal failure here skips the case's body, so a broken install shows the script's own output
  // instead of a row of missing files.
  void SetUp() override { ASSERT_EQ(install_.status, 0) << install_.output; }

  // Takes the script from the source tree fixed at compile time, already quoted, so callers append
  // further arguments after a blank.
  static std::string Script(const char* name) {
    return Quote(std::string(TARVIL_SOURCE_DIR) + "/scripts/" + name);
  }
  // The script takes the build folder first and the prefix second. Its result is returned
  // unchecked, since callers differ in how they judge it.
  static Result Install(const std::string& prefix) {
    return Shell(Script("install") + " " + Quote(TARVIL_BUILD_DIR) + " " + Quote(prefix));
  }
  static Result Uninstall(const std::string& prefix) {
    return Shell(Script("uninstall") + " " + Quote(prefix));
  }
  // The prefix has no slash at its end, so the relative path must not begin with one.
  static std::string At(const std::string& relative) { return prefix_ + "/" + relative; }
  // An empty archive (an end record only) under a name that needs care on a command line.
  static std::string Archive() {
    const std::string path = *scratch_ / "my archives/na\xc3\xafve backup.zip";
    // The record is 22 bytes long: four of signature, then 18 zeros for the disk numbers, entry
    // counts, directory size, offset and comment length. The explicit lengths matter because a C
    // string would end at the first zero.
    WriteFile(path, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    return path;
  }

  // Static because the framework makes a new fixture object for each case, while SetUpTestSuite
  // runs once and without any object.
  static TempDir* scratch_;
  static std::string prefix_;
  static Result install_;
};

TempDir* InstallTest::scratch_ = nullptr;
std::string InstallTest::prefix_;
Result InstallTest::install_;

TEST_F(InstallTest, PutsEachFileInItsPlace) {
  struct Case {
    const char* path;
    // False leaves the mode unchecked; it does not demand that the file is not executable.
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
      {"share/applications/org.tarvil.Tarvil.desktop", false},
      {"share/icons/hicolor/scalable/apps/tarvil.svg", false},
      {"share/metainfo/org.tarvil.Tarvil.metainfo.xml", false},
      {"share/man/man1/tarvil.1", false},
      {"share/man/man1/tarvil-cli.1", false},
      {"share/bash-completion/completions/tarvil-cli", false},
      {"lib/tarvil/install-manifest.txt", false},
      {"lib/tarvil/translations/tarvil_de.qm", false},
      {"lib/tarvil/translations/tarvil_zh_CN.qm", false},
      {"lib/tarvil/file-manager-setup", true},
      // KIO runs a service menu outside the system's folders only when it is executable.
      {"share/kio/servicemenus/org.tarvil.Tarvil.extract.desktop", true},
      {"share/kio/servicemenus/org.tarvil.Tarvil.compress.desktop", true},
      {"share/nemo/actions/tarvil-extract-here.nemo_action", false},
      {"share/nemo/actions/tarvil-compress.nemo_action", false},
      {"share/nautilus/scripts/Tarvil/Extract Here", true},
      {"share/nautilus/scripts/Tarvil/Compress to ZIP...", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Follows links, so a link to a file passes and a dangling one fails.
    EXPECT_TRUE(fs::is_regular_file(At(c.path)));
    if (c.executable) {
      EXPECT_TRUE(Executable(At(c.path)));
    }
  }
  // QImage gives a size of 0x0 for a file that is missing or cannot be decoded, so the one
  // comparison proves that the icon exists, can be read and fits its folder. For 48 the path is
  // share/icons/hicolor/48x48/apps/tarvil.png.
  for (int size : {16, 32, 48, 256}) {
    const std::string icon = "share/icons/hicolor/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps/tarvil.png";
    EXPECT_EQ(QImage(QString::fromStdString(At(icon))).size(), QSize(size, size)) << icon;
  }
}

// Files and folders under a root, one a line, folders ending with "/".
std::string Tree(const std::string& root) {
  std::vector<std::string> paths;
  // Cutting off the root leaves a leading slash, as in "/.local/share/", and makes listings
  // comparable between roots. The iterator does not descend into linked folders.
  for (auto& entry : fs::recursive_directory_iterator(root))
    paths.push_back(entry.path().string().substr(root.size()) + (entry.is_directory() ? "/" : ""));
  // The order of directory iteration is unspecified; without sorting, two listings of the same
  // tree could differ.
  std::sort(paths.begin(), paths.end());
  std::string out;
  for (const std::string& p : paths) out += p + "\n";
  return out;
}

// Uninstall removes what every install into its prefix wrote (a file an earlier version
// installed included) and the folders they made once empty; the user's files, the folders
// that hold them, and another prefix's installation stay.
TEST_F(InstallTest, UninstallRemovesWhatEveryInstallIntoThePrefixWrote) {
  const std::string home = *scratch_ / "other home";
  const std::string prefix = home + "/.local";
  const std::string other = *scratch_ / "opt/tarvil";
  // Makes a folder of the user's own before the listing is taken, so the comparison after the
  // uninstall also shows that neither it nor its file was touched.
  fs::create_directories(home + "/.config");
  WriteFile(home + "/.config/settings", "mine");
  const std::string before = Tree(home);

  ASSERT_EQ(Install(prefix).status, 0);
  WriteFile(prefix + "/lib/tarvil/libold.so", "from an earlier version");
  {
    // Opened for appending, so the lines recorded by the first install stay. The added line has
    // the form "file" followed by the absolute path, and stands for a file that the current build
    // no longer installs.
    std::FILE* f = std::fopen((prefix + "/lib/tarvil/install-manifest.txt").c_str(), "a");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "file %s/lib/tarvil/libold.so\n", prefix.c_str());
    // Closing flushes the line to disk; the next install must find it in the manifest.
    std::fclose(f);
  }
  ASSERT_EQ(Install(prefix).status, 0);  // again: the manifest keeps what the first one wrote
  ASSERT_EQ(Install(other).status, 0);
  // Written after the installs and recorded in no manifest. It keeps share/applications, and
  // therefore the folders above it, from becoming empty.
  WriteFile(prefix + "/share/applications/mine.desktop", "[Desktop Entry]\n");
  const std::string otherTree = Tree(other);

  const Result r = Uninstall(prefix);
  EXPECT_EQ(r.status, 0) << r.output;
  // The desktop's cache of the folder that is left is refreshed, not removed.
  const std::string cache =
      OnPath("update-desktop-database") ? "/.local/share/applications/mimeinfo.cache\n" : "";
  // The lines can simply be appended to the earlier listing because "/.config" sorts before
  // "/.local", and mimeinfo.cache before mine.desktop. An exact match shows both that nothing of
  // the program is left and that nothing else is lost.
  EXPECT_EQ(Tree(home), before + "/.local/\n/.local/share/\n/.local/share/applications/\n" + cache +
                            "/.local/share/applications/mine.desktop\n")
      << "left after uninstall";
  EXPECT_EQ(Tree(other), otherTree);
  EXPECT_NE(Uninstall(prefix).status, 0) << "nothing is recorded any more";

  fs::remove(prefix + "/share/applications/mine.desktop");
  EXPECT_EQ(Uninstall(other).status, 0);
  // The prefix was opt/tarvil, so this checks that the parent folder made on the way to it goes as
  // well.
  EXPECT_FALSE(fs::exists(*scratch_ / "opt"));
}

// With DESTDIR the files land below the stage, while the paths written into them must name the
// prefix as it will be on the final system.
TEST_F(InstallTest, StagedBelowDestdirWithTheRealPrefixInside) {
  const std::string stage = *scratch_ / "stage";
  // An assignment in front of a command holds for that command alone, so no other install in this
  // process sees it.
  const Result r = Shell("DESTDIR=" + Quote(stage) + " " + Script("install") + " " +
                         Quote(TARVIL_BUILD_DIR) + " /usr");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::is_regular_file(stage + "/usr/lib/tarvil/tarvil"));
  // A staged tree has neither the manifest nor the desktop cache, both of which a direct install
  // is expected to leave in its prefix.
  EXPECT_FALSE(fs::exists(stage + "/usr/lib/tarvil/install-manifest.txt"));
  EXPECT_FALSE(fs::exists(stage + "/usr/share/applications/mimeinfo.cache"));
  QFile entry(QString::fromStdString(stage + "/usr/share/applications/org.tarvil.Tarvil.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  // The leading newline ties the key to the start of a line. The stage folder must not show up in
  // the path.
  EXPECT_TRUE(entry.readAll().contains("\nExec=\"/usr/bin/tarvil\" %f\n"));
}

TEST_F(InstallTest, DesktopCacheOffersTarvilForZipArchives) {
  if (!OnPath("update-desktop-database"))
    GTEST_SKIP() << "update-desktop-database is not installed";
  QFile cache(QString::fromStdString(At("share/applications/mimeinfo.cache")));
  ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
  // The match requires Tarvil to come first in the list for this type, which holds in a fresh
  // prefix where it is the one desktop entry.
  EXPECT_TRUE(cache.readAll().contains("\napplication/zip=org.tarvil.Tarvil.desktop;"));
}

TEST_F(InstallTest, MetadataValidatesAndTheManualsRead) {
  // A plain condition instead of a skip, because skipping returns from the whole case and the
  // manuals would then go unchecked.
  if (OnPath("appstreamcli")) {
    const Result r = Shell("appstreamcli validate --no-net " +
                           Quote(At("share/metainfo/org.tarvil.Tarvil.metainfo.xml")));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Validation was successful"), std::string::npos) << r.output;
  }
  if (!OnPath("man")) GTEST_SKIP() << "man is not installed";
  for (const char* page : {"tarvil", "tarvil-cli"}) {
    // MANPATH limits the search to the installed pages, and the pipe to cat keeps a pager from
    // waiting for keys. The shell reports the status of cat, so it is the two text checks that
    // show the page was found and is of this version.
    const Result r =
        Shell("MANPATH=" + Quote(At("share/man")) + " MANWIDTH=80 man " + page + " | cat");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(std::string(page) + " - "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Tarvil " TARVIL_VERSION), std::string::npos) << r.output;
  }
}

// --help and --version answer without a display, and the version is the build's.
TEST_F(InstallTest, HelpAndVersionNeedNoDisplay) {
  // QT_QPA_PLATFORM is removed as well, since a setting such as offscreen would let a program pass
  // that opens its window system before it answers.
  const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
  struct Case {
    std::string program, args, expected;
  } cases[] = {
      {"bin/tarvil", "--version", "tarvil " TARVIL_VERSION "\n"},
      {"bin/tarvil-cli", "--version", "tarvil-cli " TARVIL_VERSION "\n"},
      {"bin/tarvil", "--help", "usage: tarvil [ARCHIVE]\n"},
      {"bin/tarvil-cli", "--help", "usage:\n  tarvil-cli list "},
  };
  for (const Case& c : cases) {
    const Result r = Shell(env + Quote(At(c.program)) + " " + c.args + " 2>/dev/null");
    EXPECT_EQ(r.status, 0) << c.program << " " << c.args;
    // Only the beginning is compared. The version lines include their newline and are therefore
    // matched to the end of the line, while the help texts may go on. Output shorter than expected
    // gives a plain mismatch.
    EXPECT_EQ(r.output.substr(0, c.expected.size()), c.expected) << c.program << " " << c.args;
  }
}

// The installed bash completion offers the installed program's commands and each command's
// own options.
TEST_F(InstallTest, CompletionOffersCommandsAndOptions) {
  if (!OnPath("bash")) GTEST_SKIP() << "bash is not installed";
  // Plays the part of bash on a Tab press: it loads the completion, fills COMP_WORDS, points
  // COMP_CWORD at the last word, calls the function and prints the replies joined by blanks. The
  // installed bin folder comes first on PATH, so the completion meets the installed program.
  const auto complete = [](const std::string& words) {
    const std::string script = "source " +
                               Quote(At("share/bash-completion/completions/tarvil-cli")) +
                               "; PATH=" + Quote(At("bin")) + ":$PATH; COMP_WORDS=(" + words +
                               "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tarvil_cli; "
                               "echo \"${COMPREPLY[*]}\"";
    // The script already contains quoted paths; quoting it as a whole hands it through the outer
    // shell to bash as one argument.
    return Shell("bash -c " + Quote(script)).output;
  };
  // The empty quoted word counts as a word, so there are two and COMP_CWORD is 1: the cursor
  // stands after the program name with nothing typed yet.
  const std::string commands = complete("tarvil-cli ''");
  for (const char* c : {"list", "add", "delete", "extract"})
    EXPECT_NE(commands.find(c), std::string::npos) << commands;
  const std::string options = complete("tarvil-cli extract --");
  for (const char* o : {"--stdout", "--names-from", "--overwrite", "--quiet"})
    EXPECT_NE(options.find(o), std::string::npos) << options;
  EXPECT_EQ(options.find("--recurse"), std::string::npos) << options;
  // One option alone begins with these letters, so the reply is exactly that word and the newline
  // of echo.
  EXPECT_EQ(complete("tarvil-cli add --le"), "--level\n");
}

// The package of this build: what it holds, what it depends on, that lintian finds no error
// in it, and that the programs in it run.
TEST_F(InstallTest, DebianPackage) {
  for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const Result made = Shell(Script("make-deb") + " --reuse " + Quote(TARVIL_BUILD_DIR));
  ASSERT_EQ(made.status, 0) << made.output;
  // The script's output has to end with the package's path and a newline. Searching back from the
  // character before that newline finds the last slash, so output ending in "/x/t.deb" yields
  // "/t.deb" plus the newline, which the next line cuts off.
  const std::string deb = made.output.substr(made.output.rfind('/', made.output.size() - 2));
  const std::string path = std::string(TARVIL_BUILD_DIR) + deb.substr(0, deb.size() - 1);
  ASSERT_TRUE(fs::is_regular_file(path)) << path;

  // The listing ends each line with the path. The blank before and the newline after the names
  // below keep "tarvil" from being satisfied by "tarvil-cli".
  const Result contents = Shell("dpkg-deb -c " + Quote(path));
  for (const char* file :
       {" ./usr/bin/tarvil\n", " ./usr/bin/tarvil-cli\n", " ./usr/lib/tarvil/tarvil\n",
        " ./usr/lib/tarvil/libzipeng.so\n", " ./usr/lib/tarvil/libunzeng.so\n",
        " ./usr/lib/tarvil/tarvil.txt\n", " ./usr/share/applications/org.tarvil.Tarvil.desktop\n",
        " ./usr/share/metainfo/org.tarvil.Tarvil.metainfo.xml\n",
        " ./usr/share/man/man1/tarvil-cli.1.gz\n", " ./usr/share/doc/tarvil/copyright\n",
        " ./usr/share/icons/hicolor/48x48/apps/tarvil.png\n",
        " ./usr/lib/tarvil/translations/tarvil_ja.qm\n",
        " ./usr/share/kio/servicemenus/org.tarvil.Tarvil.extract.desktop\n",
        " ./usr/share/nemo/actions/tarvil-extract-here.nemo_action\n",
        " ./usr/lib/tarvil/file-manager-setup\n"})
    EXPECT_NE(contents.output.find(file), std::string::npos) << file << contents.output;
  EXPECT_EQ(contents.output.find("install-manifest"), std::string::npos);

  // Names are looked for as substrings, so a version bound or a suffix behind the package name
  // does not matter.
  const Result depends = Shell("dpkg-deb -f " + Quote(path) + " Depends");
  for (const char* package : {"libqt6widgets6", "libzip4", "libdeflate0", "libqt6svg6"})
    EXPECT_NE(depends.output.find(package), std::string::npos) << depends.output;

  // Unpacks the files without installing the package, so no root rights are needed and the
  // system's package database is not touched.
  const std::string root = *scratch_ / "deb root";
  ASSERT_EQ(Shell("dpkg-deb -x " + Quote(path) + " " + Quote(root)).status, 0);
  const Result version = Shell(Quote(root + "/usr/bin/tarvil-cli") + " --version");
  EXPECT_EQ(version.output, "tarvil-cli " TARVIL_VERSION "\n");
  // What the file managers and the user run as programs stays executable in the package.
  for (const char* program :
       {"/usr/lib/tarvil/file-manager-setup", "/usr/share/nautilus/scripts/Tarvil/Extract Here",
        "/usr/share/nautilus/scripts/Tarvil/Compress to ZIP..."})
    EXPECT_TRUE(Executable(root + program)) << program;

  if (OnPath("lintian")) {
    const Result lint = Shell("lintian " + Quote(path));
    // Error lines begin with "E: ". This search finds them after a newline, and the next one
    // covers the very first line. Warnings do not fail the case.
    EXPECT_EQ(lint.output.find("\nE: "), std::string::npos) << lint.output;
    EXPECT_NE(lint.output.substr(0, 3), "E: ") << lint.output;
  }
  // The package was written into the build folder, not into the scratch folder, so it has to be
  // removed by name.
  fs::remove(path);
}

// Every file manager's action runs the installed launcher with its option and the files.
TEST_F(InstallTest, FileManagerActionsRunTheLauncher) {
  const std::string launcher = At("bin/tarvil");
  struct Case {
    const char* path;
    // The %s stands for the launcher's path and is filled in by text replacement, not by printf,
    // which would take the %F of the desktop entry for a conversion of its own.
    const char* line;
  };
  const Case cases[] = {
      {"share/applications/org.tarvil.Tarvil.desktop", "Exec=\"%s\" --extract-here %F\n"},
      {"share/kio/servicemenus/org.tarvil.Tarvil.extract.desktop", "Exec=\"%s\" --extract-to %F\n"},
      {"share/kio/servicemenus/org.tarvil.Tarvil.compress.desktop", "Exec=\"%s\" --compress %F\n"},
      {"share/nemo/actions/tarvil-extract-here.nemo_action", "Exec=\"%s\" --extract-here %F\n"},
      {"share/nautilus/scripts/Tarvil/Extract Here", "exec '%s' --extract-here \"$@\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    QFile file(QString::fromStdString(At(c.path)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = QByteArray(c.line).replace("%s", launcher.c_str());
    EXPECT_TRUE(file.readAll().contains(expected)) << expected.data();
  }
}

TEST_F(InstallTest, DesktopEntryOpensZipArchivesThroughTheLauncher) {
  QFile file(QString::fromStdString(At("share/applications/org.tarvil.Tarvil.desktop")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray entry = file.readAll();
  // This main command takes %f, a single file, whereas the file manager actions take %F, a list.
  EXPECT_TRUE(entry.contains("\nExec=\"" + QByteArray::fromStdString(At("bin/tarvil")) + "\" %f\n"))
      << entry.data();
  // Every ZIP-based type a user opens with an archive manager, and no office document's: a
  // desktop without an office suite would otherwise open its documents with Tarvil.
  const int mimeAt = entry.indexOf("\nMimeType=");
  ASSERT_GE(mimeAt, 0);
  // The searched text is ten bytes long with its newline, so the value starts at mimeAt + 10.
  // Looking for the end from mimeAt + 1 steps over the newline already matched. With mimeAt 100
  // and the next newline at 140, the value is the 30 bytes from 110.
  const QByteArray mime = entry.mid(mimeAt + 10, entry.indexOf('\n', mimeAt + 1) - mimeAt - 10);
  // The semicolon is part of each search, so "application/zip;" is not satisfied by a longer type
  // that merely begins the same way.
  for (const char* type : {"application/zip;", "application/x-zip-compressed;",
                           "application/java-archive;", "application/vnd.android.package-archive;",
                           "application/epub+zip;", "application/vnd.comicbook+zip;"})
    EXPECT_TRUE(mime.contains(type)) << type << " in " << mime.data();
  EXPECT_FALSE(mime.contains("opendocument")) << mime.data();
  EXPECT_FALSE(mime.contains("openxmlformats")) << mime.data();
  // A bare name without a path is looked up in the icon theme, where the icons under hicolor are
  // found.
  EXPECT_TRUE(entry.contains("\nIcon=tarvil\n"));
  if (!OnPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
  const Result r =
      Shell("desktop-file-validate " + Quote(At("share/applications/org.tarvil.Tarvil.desktop")));
  EXPECT_EQ(r.status, 0) << r.output;
  // Requiring empty output makes hints and warnings fail too, not only errors.
  EXPECT_EQ(r.output, "");
}

// The launcher finds the program through a link from elsewhere, as from a folder on PATH.
TEST_F(InstallTest, LauncherRunsTheProgramOfItsNameThroughALink) {
  const std::string links = *scratch_ / "links";
  fs::create_directories(links);
  fs::create_symlink(At("bin/tarvil-cli"), links + "/tarvil-cli");
  const std::string args = " list " + Quote(Archive());
  // The program run directly gives the reference. Comparing with it avoids fixing here what the
  // listing of an empty archive looks like or which status it returns.
  const Result direct = Shell(Quote(At("lib/tarvil/tarvil-cli")) + args);
  const Result launched = Shell(Quote(links + "/tarvil-cli") + args);
  // 127 is the shell's status for a command it cannot find, as when a launcher looks for the
  // program beside the link instead of beside the link's target.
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
  // With sh -c the arguments after the script become $0, $1 and $2: launcher, archive and working
  // folder. The XDG folders lie in the scratch folder, so the user's own settings play no part,
  // and the outer timeout bounds a hanging X server.
  const Result r =
      Shell("env -u QT_QPA_PLATFORM XDG_CONFIG_HOME=" + Quote(scratch_->path() + "/config") +
            " XDG_CACHE_HOME=" + Quote(scratch_->path() + "/cache") +
            " timeout 120 xvfb-run -a -s '-screen 0 1024x768x24' sh -c " + Quote(script) + " " +
            Quote(At("bin/tarvil")) + " " + Quote(Archive()) + " " + Quote(scratch_->path()));
  EXPECT_EQ(r.status, 0) << r.output;
  // xprop prints the property's type in brackets before the title. Starting the match at the
  // closing bracket accepts any type.
  EXPECT_NE(r.output.find(") = \"Tarvil Archive Manager\"\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("windows: 1\n"), std::string::npos) << "a notice came up: " << r.output;
  // The script ends with an echo, so its own status does not carry the program's; the printed line
  // does.
  EXPECT_NE(r.output.find("exit: 0\n"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tarvil::test
