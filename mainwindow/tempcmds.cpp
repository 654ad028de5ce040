// The commands that work through the temporary folder or hand a file to another program:
// Open/View, installer detection and Install, Help, the clean-up at closing, About.
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <cerrno>
#include <cstdlib>

#include "dialogs/about.h"
#include "mainwindow/DecryptedCopies.h"
#include "mainwindow/Forms.h"
#include "mainwindow/mainunit.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

// Walks the name one "/"-separated part at a time and rejects it when a part is exactly "..".
// "a/../b" yields "a", then "..", and is refused; "a..b" is a single part and passes. Empty and
// absolute names are refused before the walk, so an accepted name can be appended to TempDir.
bool UnsafeStoredName(const std::string& name) {
  if (name.empty() || name[0] == '/') return true;
  size_t start = 0;
  // The bound is inclusive because a name ending in "/" leaves start equal to the size; comparing
  // an empty part there is valid and ends the loop on the next round.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// Makes TempDir and whatever levels above it are missing (a new account may have no cache
// folder yet); each level made is its user's alone.
void EnsureTempDir() {
  // Each pass makes the path up to one slash, so the last level is made only because TempDir ends
  // in "/". The search starts at 1 to skip the root: "/a/b/" tries "/a", then "/a/b".
  if (rtl::DirectoryExists(TempDir)) return;
  for (size_t slash = TempDir.find('/', 1); slash != std::string::npos;
       slash = TempDir.find('/', slash + 1)) {
    const std::string level = TempDir.substr(0, slash);
    if (rtl::DirectoryExists(level)) continue;
    // EEXIST is tolerated because another process may make the level between the test and this
    // call. If a plain file holds the name, the next level or the final check raises the error
    // instead. ENOENT is turned into ENOTDIR so that the user reads "Invalid filename" rather than
    // "File not found".
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
      rtl::RaiseInOutError(errno == ENOENT ? ENOTDIR : errno);
  }
  if (!rtl::DirectoryExists(TempDir)) rtl::RaiseInOutError(ENOTDIR);
}

namespace {

// Deletes everything inside folder (which ends with "/"), files first, then the emptied
// folders bottom-up. Symbolic links are deleted as links, never followed.
void ClearFolderContents(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> files;
  std::vector<std::string> folders;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + name;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      folders.push_back(path + "/");
    else
      files.push_back(path);
  }
  closedir(dir);
  for (const std::string& path : files)
    if (!rtl::DeleteFile(path))
      TheDesktop().Notice(TMainform::tr("Unable to delete : %1").arg(PathText(path)));
  for (const std::string& sub : folders) {
    ClearFolderContents(sub);
    if (rmdir(sub.c_str()) != 0)
      TheDesktop().Notice(TMainform::tr("Unable to delete directory : %1").arg(PathText(sub)));
  }
}

}  // namespace

// Builds the path only; EnsureTempDir makes the folders. With HOME at /home/u and no usable cache
// variable it gives /home/u/.cache/tarvil/temp/. The final "/" matters, since callers append names
// directly and EnsureTempDir counts levels by slashes.
std::string UserTempDir() {
  // A relative XDG_CACHE_HOME is invalid and ignored, as the base-directory rules say.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base;
  if (cache != nullptr && cache[0] == '/') {
    base = cache;
  } else {
    const char* home = std::getenv("HOME");
    // Without HOME the account's own entry supplies the home folder, and the root stands in when
    // there is no such entry.
    if (home == nullptr || home[0] == '\0') {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw != nullptr ? pw->pw_dir : "/";
    }
    base = std::string(home) + "/.cache";
  }
  return rtl::IncludeTrailingSlash(base) + "tarvil/temp/";
}

void TMainform::StringGrid1DblClick() {
  ViewSelected([](const QString& path) {
    if (TheDesktop().OpenWithAssociatedProgram(path)) return true;
    const QString editor = TheDesktop().TextEditor();
    return !editor.isEmpty() && TheDesktop().StartProgram(editor, {path});
  });
}

void TMainform::ViewSelected(const std::function<bool(const QString& path)>& open) {
  const QString archive = ZipFName->text();
  if (!rtl::FileExists(PathBytes(archive))) {
    TheDesktop().Notice(tr("ERROR: file not found %1.").arg(archive));
    return;
  }
  if (StringGrid1->RowCount() < 2) {
    TheDesktop().Notice(tr("ERROR - no files to open or view."));
    return;
  }
  Archiver1.FSpecArgs.clear();
  const int top = std::max(StringGrid1->SelectionTop(), StringGrid1->FixedRows());
  const int bottom = std::min(StringGrid1->SelectionBottom(), StringGrid1->RowCount() - 1);
  for (int row = top; row <= bottom && row >= 0; ++row)
    Archiver1.FSpecArgs.push_back(StringGrid1->CellBytes(row).toStdString());
  if (Archiver1.FSpecArgs.empty()) {
    TheDesktop().Notice(tr("ERROR - no files selected."));
    return;
  }
  if (Archiver1.FSpecArgs.size() > 1) {
    Archiver1.FSpecArgs.clear();
    TheDesktop().Notice(tr("ERROR - only one file at a time can be opened or viewed."));
    return;
  }
  // The file on disk has the entry's decoded name, which the safety check is made on.
  const std::string stored = Archiver1.FSpecArgs.front();
  std::string name = stored;
  for (const ZipDirEntry& e : Archiver1.DirEntries()) {
    if (e.FileName == name) {
      name = e.DiskName();
      break;
    }
  }
  if (UnsafeStoredName(name)) {
    Archiver1.FSpecArgs.clear();
    TheDesktop().Notice(tr("ERROR - unable to open or view file."));
    return;
  }
  EnsureTempDir();
  Archiver1.ExtrBaseDir = TempDir;
  Archiver1.ExtrOptions = ExtrOpts{ExtrDirNames, ExtrOverWrite};
  RunEngineCall(
      *this,
      [&] {
        Archiver1.ExtractFiles();
        // Skipped (no password, a wrong one, damaged): its message has been shown, and a copy
        // left from before is not the entry as it is now.
        if (Archiver1.SuccessCount() == 0) return;
        for (const ZipDirEntry& e : Archiver1.DirEntries())
          if (e.FileName == stored && (e.GeneralFlags & 1) != 0) decrypted::Add(TempDir + name);
        const QString path = PathText(TempDir + name);
        const bool started = open(path);
        if (!started) TheDesktop().Notice(tr("ERROR - unable to open or view file."));
        // What the program does to the file may go back into the archive.
        if (started && rtl::FileExists(TempDir + name))
          WatchViewedFile(stored, StringGrid1->Cell(0, top), TempDir + name);
      },
      tr("ERROR - unable to extract or launch file."));
}

void TMainform::DetectInstallation() {
  if (Archiver1.EntryCount() == 0) return;
  // The installers' names as stored: on this platform file names are case-sensitive, so a
  // Setup.exe is started under its own spelling.
  std::string installName;
  std::string setupName;
  for (const ZipDirEntry& e : Archiver1.DirEntries()) {
    const std::string upper = rtl::UpperCase(e.FileName);
    if (upper == "INSTALL.EXE" && installName.empty()) installName = e.FileName;
    if (upper == "SETUP.EXE" && setupName.empty()) setupName = e.FileName;
  }
  if (installName.empty() && setupName.empty()) {
    InstallBtn->setEnabled(false);
    Install1->setEnabled(false);
    Install2->setEnabled(false);
    InstallRequested = false;
    return;
  }
  InstallBtn->setEnabled(true);
  Install1->setEnabled(true);
  Install2->setEnabled(true);
  if (!InstallRequested) {
    const QString question =
        tr("This archive contains an INSTALL.EXE or SETUP.EXE program.\r"
           "Do you want to extract the archive into a temporary folder and\r"
           "run the installation?");
    if (TheDesktop().Confirm(question, Desktop::Buttons::YesNo) != Desktop::Answer::Yes) {
      InstallRequested = false;
      return;
    }
  }
  EnsureTempDir();
  Archiver1.ExtrOptions = ExtrOpts{ExtrDirNames, ExtrOverWrite};
  Archiver1.ExtrBaseDir = TempDir;
  Archiver1.FSpecArgs.clear();
  const QString failed = tr("Unable to perform the installation");
  if (RunEngineCall(*this, [this] { Archiver1.ExtractFiles(); }, failed, {.keepVerbose = true})) {
    const QString install = PathText(TempDir + (installName.empty() ? "INSTALL.EXE" : installName));
    const QString setup = PathText(TempDir + (setupName.empty() ? "SETUP.EXE" : setupName));
    if (!TheDesktop().StartProgram(install, {}) && !TheDesktop().StartProgram(setup, {}))
      TheDesktop().Notice(failed);
  }
  InstallRequested = false;
}

void TMainform::InstallBtnClick() {
  InstallRequested = true;
  DetectInstallation();
}

void TMainform::Index1Click() {
  if (TheDesktop().Confirm(
          tr("Full help is not yet available. Do you want to view the Tarvil information file?"),
          Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
    return;
  const std::string path = ExeFolder + "tarvil.txt";
  if (rtl::FileExists(path)) {
    const QString editor = TheDesktop().TextEditor();
    if (!editor.isEmpty()) TheDesktop().StartProgram(editor, {PathText(path)});
  } else {
    TheDesktop().Notice(tr("Unable to find TARVIL.TXT."));
  }
}

bool TMainform::FormCloseQuery() {
  if (!rtl::DirectoryExists(TempDir)) return true;
  switch (TheDesktop().Confirm(tr("Clear the Tarvil temporary folder before closing?"),
                               Desktop::Buttons::YesNoCancel)) {
    case Desktop::Answer::Cancel:
      return false;
    case Desktop::Answer::No:
      return true;
    case Desktop::Answer::Yes:
      ClearTempFolder();
      return true;
  }
  return true;
}

void TMainform::ClearTempFolder() {
  // An extraction leaves the current folder inside TempDir.
  rtl::SetCurrentDir(ExeFolder);
  ClearFolderContents(TempDir);
  if (rmdir(TempDir.c_str()) != 0)
    TheDesktop().Notice(tr("Unable to delete directory : %1").arg(PathText(TempDir)));
}

void TMainform::About1Click() {
  TheDesktop().ShowModal(AboutBox);
}

}  // namespace tarvil
