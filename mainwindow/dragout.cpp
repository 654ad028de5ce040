// Dragging entries out of the listing onto a file manager or the desktop: the selected
// entries are extracted (with their folders, by the unzip engine and its rules) into a fresh
// folder under TempDir, and the drag carries the extracted files and top folders as local
// URLs for the target to copy. The folder stays until the clean-up at closing, since the
// target may still be copying after the drop.
#include <stdlib.h>
#include <sys/stat.h>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "dialogs/msgunit.h"
#include "mainwindow/Forms.h"
#include "mainwindow/mainunit.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

namespace {

// Entries this large in all are extracted with the progress dialog (and its Cancel).
constexpr uint64_t kProgressBytes = 4u << 20;

// What the drag carries for a name: its first component (a file, or the top folder that
// holds it), below the drag's folder.
std::string TopPath(const std::string& folder, const std::string& name) {
  const size_t slash = name.find('/');
  return folder + (slash == std::string::npos ? name : name.substr(0, slash));
}

}  // namespace

void TMainform::StringGrid1DragRows() {
  if (!rtl::FileExists(PathBytes(ZipFName->text())) || StringGrid1->RowCount() < 2) return;
  const std::vector<std::string> names = SelectedNames(*StringGrid1);
  if (names.empty()) return;
  // Where each lands: the entry's decoded name, which the engine writes.
  std::vector<std::string> onDisk;
  for (const std::string& name : names) {
    std::string disk = name;
    for (const ZipDirEntry& e : Archiver1.DirEntries())
      if (e.FileName == name) {
        disk = e.DiskName();
        break;
      }
    if (UnsafeStoredName(disk)) return;  // the engine would refuse it; nothing to carry
    onDisk.push_back(disk);
  }
  uint64_t bytes = 0;
  for (int row = StringGrid1->SelectionTop(); row <= StringGrid1->SelectionBottom(); ++row)
    bytes += StringGrid1->Cell(2, row).toULongLong();

  EnsureTempDir();
  std::string folder = TempDir + "drag-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    TheDesktop().Notice(tr("ERROR: unable to extract the selected file(s)."));
    return;
  }
  folder += "/";
  const bool showProgress = bytes >= kProgressBytes;
  if (showProgress) {
    Msgform->Memo1->clear();
    Msgform->CancelBut->setEnabled(true);
    Msgform->show();
  }
  Archiver1.FSpecArgs = names;
  Archiver1.ExtrBaseDir = folder;
  Archiver1.ExtrOptions = ExtrOpts{ExtrDirNames, ExtrOverWrite};
  const bool failed = !RunEngineCall(*this, [this] { Archiver1.ExtractFiles(); });
  if (showProgress) Msgform->hide();
  const bool cancelled = Archiver1.CancelRequested;

  // Every file asked for must be there; a folder entry stands for itself.
  bool complete = !failed && !cancelled;
  QStringList paths;
  for (const std::string& name : onDisk) {
    struct stat st;
    const std::string path = folder + name;
    const bool isFolder = !name.empty() && name.back() == '/';
    if (lstat(path.c_str(), &st) != 0 || (isFolder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)))
      complete = false;
    // From the folder shown down: a folder row dragged out of docs/ is offered as sub, not docs.
    const std::string& shown = ShownFolder();
    const bool inside =
        !shown.empty() && name.size() > shown.size() && name.compare(0, shown.size(), shown) == 0;
    const QString top = PathText(inside ? TopPath(folder + shown, name.substr(shown.size()))
                                        : TopPath(folder, name));
    if (!paths.contains(top)) paths << top;
  }
  if (!complete) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (failed) TheDesktop().Notice(tr("ERROR: unable to extract the selected file(s)."));
    return;
  }
  TheDesktop().DragFiles(StringGrid1, paths);
}

}  // namespace tarvil
