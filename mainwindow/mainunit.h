// TMainform: the program's main window. It lists the open archive's entries and owns every
// command of the toolbar, the menu bar and the context menu. Commands are grouped by file:
// mainunit.cpp (construction, state, the open sequence), listing.cpp (the grid and its
// strip labels), archivecmds.cpp (open, new, erase, drops), entrycmds.cpp (add, extract,
// delete, the engine's progress and messages) and tempcmds.cpp (view, install, help,
// closing, about).
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "archive/Archiver.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolButton;

namespace tarvil {

class TSortGrid;
class FileDrops;
class EntryPasswordDialog;

// The user's own temporary folder, $XDG_CACHE_HOME/tarvil/temp/ (~/.cache/tarvil/temp/ by
// default), made with mode 0700 when first needed; set when the main window is created. The
// executable's folder is not the user's to write once the program is installed.
extern std::string TempDir;
std::string UserTempDir();
// True while an installation the user asked for is carried out (no question then).
extern bool InstallRequested;

class TMainform : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainform(QWidget* parent = nullptr);
  ~TMainform() override;

  TArchiver Archiver1;

  // Toolbar and strip.
  QFrame* Panel1 = nullptr;
  QToolButton* ExitBtn = nullptr;
  QToolButton* NewBtn = nullptr;
  QToolButton* OpenBtn = nullptr;
  QToolButton* DelZipBtn = nullptr;
  QToolButton* ExtractBtn = nullptr;
  QToolButton* AddToBtn = nullptr;
  QToolButton* DelFromBtn = nullptr;
  QToolButton* OpenViewBtn = nullptr;
  QToolButton* InstallBtn = nullptr;
  QToolButton* HelpBtn = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* Image2 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* ZipFName = nullptr;
  QLabel* FilesLabel = nullptr;
  QLabel* Label1 = nullptr;
  TSortGrid* StringGrid1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusPanel0 = nullptr;

  // Menu bar.
  QMenu* File1 = nullptr;
  QAction* New1 = nullptr;
  QAction* OpenZIP1 = nullptr;
  QAction* DeleteZIP1 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Actions1 = nullptr;
  QAction* ExtractfromZIP1 = nullptr;
  QAction* AddtoZIP1 = nullptr;
  QAction* DeletefromZIP1 = nullptr;
  QAction* OpenView1 = nullptr;
  QAction* Install1 = nullptr;
  QAction* Test1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* Index1 = nullptr;
  QAction* About1 = nullptr;
  // Add Encrypted: Add through the same dialog, then a password (WinZip AES-256); in the
  // Add group with the Add commands.
  QAction* AddEncrypted1 = nullptr;
  QAction* AddEncrypted2 = nullptr;
  // Find (Ctrl+F) in the Actions menu, and the filter field it shows below the listing.
  QAction* Find1 = nullptr;
  QLineEdit* FilterEdit = nullptr;
  // File > Recent: one item per archive opened lately, most recent first.
  QMenu* Recent1 = nullptr;
  // File > Name Encoding: Automatic, then one item per code page; the one in force is checked.
  QMenu* Encoding1 = nullptr;
  QAction* EncodingAuto1 = nullptr;
  std::string detectedPage_;  // what Automatic found in the archive open now

  // Context menu, and the one the window has right now (nullptr once the listing has
  // detached it after a release over its fixed header row).
  QMenu* PopupMenu1 = nullptr;
  QMenu* PopupMenu = nullptr;
  QAction* CreateNewZip1 = nullptr;
  QAction* DeleteZIP2 = nullptr;
  QAction* ExtractfromZIP2 = nullptr;
  QAction* AddtoZIP2 = nullptr;
  QAction* DeletefromZIP2 = nullptr;
  QAction* OpenView2 = nullptr;
  QAction* Install2 = nullptr;
  QAction* Test2 = nullptr;

  // Asks for an encrypted entry's password; made the first time one is needed.
  EntryPasswordDialog* PasswordForm = nullptr;

  // The open-file dialog's remembered name, shared by Open and New.
  QString OpenDialogFileName;
  // The folder of the archive last opened or created (empty: none yet this run).
  QString LastArchiveFolder;
  // The folder the Open and New dialogs start in: LastArchiveFolder while it exists and is
  // not the temporary folder, else the home folder.
  QString ArchiveDialogFolder() const;
  // Records an archive's folder as the dialogs' next start (a temporary one is not kept).
  void RememberArchiveFolder(const QString& archivePath);

  // The arguments after the program name; FormShow opens the first one.
  QStringList ParamStr;
  // The executable's folder (with its final "/"): where tarvil.txt lies, and where the
  // clean-up at closing moves the current folder before it removes TempDir.
  std::string ExeFolder;

  // The enable steps: the only code besides DetectInstallation that changes which
  // commands are enabled.
  void ClearEmptySettings();
  void RestoreButtonsAndMenus();
  void RestoreOtherButtonsAndMenus();
  void ClearInstallSettings();

  void OpenArchive(const QString& path);
  // The command line's file and a dropped one: a .ZIP or .EXE name goes to OpenArchive, any
  // other name when its content is a ZIP archive; the rest get the message that Tarvil only
  // reads ZIP files (saying what the file is when its format is known).
  void OpenIfArchive(const QString& path);
  void FillGrid();
  void SizeHeaders();
  void DetectInstallation();
  void WMDropFiles(const QStringList& paths);
  // Adds files and folders to the archive named in the caption, with the progress dialog and
  // the closing count, as Add does after its dialog.
  void AddSources(const QStringList& paths, AddOpts options);
  // Extracts every entry, or the selected rows, into folder, as Extract does after its
  // dialog, with the closing count.
  void ExtractInto(const QString& folder, bool selectedOnly, bool expand, bool overwrite);
  // A new archive of this name (".zip" added when missing), as New does after its dialog;
  // false when the user kept an existing file of that name or it could not be replaced.
  bool StartNewArchive(const QString& chosen);
  // The close query: false keeps the window open.
  bool FormCloseQuery();

  // True while an engine call runs; every command and drop is refused then.
  bool EngineRunning() const;

  // View's steps with another opener (Open With): the one selected entry extracted into
  // TempDir, handed to open, and watched for changes once it started.
  void ViewSelected(const std::function<bool(const QString& path)>& open);

 signals:
  // The archive's entries have been listed anew: after every read of the archive, and when
  // the listing was emptied for a new archive or an erased one.
  void ArchiveListed();

 public slots:
  void CloseButClick();
  void NewZipButClick();
  void ZipOpenButClick();
  void DeleteZipButClick();
  void AddButClick();
  void ExtractButClick();
  // Reads every entry and checks it, writing nothing; one notice tells the outcome.
  void TestButClick();
  void DeleteButClick();
  void StringGrid1DblClick();
  void InstallBtnClick();
  void Index1Click();
  void About1Click();
  void Archiver1DirUpdate();
  void AddEncryptedClick();
  // The selected rows dragged out: extracted into a folder of their own, then dragged.
  void StringGrid1DragRows();
  // Files that Open/View handed to their programs and that have changed since: each is
  // offered for an update of its entry. Runs when the window becomes active again.
  void CheckViewedFiles();
  // Stops watching them (another archive is open now).
  void ForgetViewedFiles();
  void FindClick();
  // Hides the filter field and shows every row again.
  void CloseFilter();
  // Opens an archive of the Recent list; one that is gone leaves the list.
  void OpenRecent(const QString& path);
  QStringList RecentArchives() const;
  // The code page of the archive's legacy names ("" detects it); relists the open archive.
  void ChooseNameEncoding(const std::string& page);
  void StringGrid1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

 public:
  void Archiver1Message(int32_t ErrCode, const std::string& Message);
  void Archiver1Progress(ProgressType ProgrType, const std::string& Filename, int32_t FileSize);
  // The archive component's password request: the prompt, for this operation only.
  bool Archiver1Password(const std::string& EntryName, bool Retry, std::string& Password);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createToolbar();
  void createStrip();
  // The strip's background and labels for the palette in force (light: the specified look).
  void ShowStripColours();
  void createListing();
  void createStatusBar();
  void createActions();
  void createMenus();
  void connectArchiver();
  void createFilter();
  void createRecent();
  void FillRecentMenu();
  void createEncodingMenu();
  // The window's additions beyond the specified commands (mainwindow/EntryEdits and the
  // like), made and put into the menus here, in one place.
  void createAdditions();
  // Checks the item in force and names the page Automatic found.
  void ShowNameEncoding();
  // Puts an archive that exists first in the Recent list.
  void RememberRecent(const QString& archivePath);
  void FormCreate();
  void FormShow();

  // Runs a command through the error guard, unless an engine call is running.
  void RunCommand(void (TMainform::*command)());
  void Bind(QAction* action, void (TMainform::*command)());
  void Bind(QToolButton* button, void (TMainform::*command)());

  void ShowPopupAt(const QPoint& globalPos);
  void AddThroughDialog(bool encrypted);
  void FilterChanged(const QString& text);
  // The strip's count: the entries, or "N of M" while a filter is on.
  void ShowEntryCount();
  void PlaceFilteredCount();
  // The strip's labels at their places for the window's width, moved apart where wider.
  void PlaceStripLabels(int nameWidth, int countLeft, int filesLeft);
  bool FilterKey(QKeyEvent* event);
  void WatchViewedFile(const std::string& name, const QString& shown, const std::string& path);
  void ViewedArchiveRead();
  void UpdateViewedFile(const std::string& name, const QString& shown, const std::string& path);
  class ViewedFiles;
  std::shared_ptr<ViewedFiles> viewed_;
  void ClearTempFolder();

  FileDrops* drops_ = nullptr;  // files dropped to be added (made in createAdditions)
  class DesktopNotifier;
  DesktopNotifier* notifier_;
  int engineCalls_ = 0;  // engine calls this window has running
  int keptFiles_ = 0;    // files an extraction left alone as asked (information "Skipped ...")
  // Encrypted files skipped because the prompt was cancelled, told once at the end of an
  // extraction or a test; -1 outside them (each such skip is its own notice then).
  int lockedFiles_ = -1;
  QString lastExtractFolder_;  // where Select Folder starts after the first extraction
  int wrongPasswords_ = 0;     // encrypted files skipped because the password was wrong
  bool passwordDeclined_ = false;
  // While a test runs: the entries that failed, for its one closing notice.
  QStringList* testFailures_ = nullptr;
  bool shown_ = false;
  bool waitingForRelease_ = false;  // a context menu asked for during a press
  QPoint pendingPopupPos_;

  friend class EngineCall;
};

// Marks an engine call that the window runs, so that commands are refused meanwhile; the
// window shows the busy cursor for as long, which tells why it takes no clicks.
class EngineCall {
 public:
  explicit EngineCall(TMainform& form);
  ~EngineCall();
  EngineCall(const EngineCall&) = delete;
  EngineCall& operator=(const EngineCall&) = delete;

 private:
  TMainform& form_;
};

// Where one of the window's engine calls differs from the rest.
struct EngineCallOptions {
  // Runs with the Verbose setting the window last made instead of verbose: Install, which
  // the window starts on its own as an archive opens.
  bool keepVerbose = false;
  // An error raised during the call goes on to the command's guard, whose report shows it,
  // instead of becoming the notice.
  bool raise = false;
};

// Runs one operation of the archive component as the window runs every engine call: verbose,
// without trace, as an EngineCall; an error raised during it is the notice `failure`
// (nothing when empty). False when one was raised.
bool RunEngineCall(TMainform& form, const std::function<void()>& operation,
                   const QString& failure = QString(), EngineCallOptions options = {});

// The stored names of the selected rows, top to bottom, as bytes, through the expander
// when one is set (the folder view's: a folder row stands for everything below it).
std::vector<std::string> SelectedNames(const TSortGrid& grid);
// Runs one of the window's commands as the window runs its own: refused while an engine call
// runs, errors reported by the guard. The additions get one from TMainform.
using CommandRunner = std::function<void(const std::function<void()>&)>;
using SelectionExpander = std::function<std::vector<std::string>(const std::vector<std::string>&)>;
void SetSelectionExpander(SelectionExpander expander);
// The folder the listing shows (decoded, with its final "/"; "" for the flat listing and the
// top): what is dragged out is offered from there down.
void SetShownFolder(const std::string& folder);
const std::string& ShownFolder();
// A stored name the engine refuses to write: absolute, or with a ".." component. A path
// made of TempDir and such a name would lie outside TempDir.
bool UnsafeStoredName(const std::string& name);
// Creates TempDir when it is missing (an I/O error when it cannot be).
void EnsureTempDir();

// Path conversions: paths on disk and stored names are bytes.
std::string PathBytes(const QString& path);
QString PathText(const std::string& bytes);
// A path's extension as the open commands test it: upper-cased a to z, "" when none.
std::string UpperExt(const QString& path);
// "ERROR - Tarvil only reads ZIP or self-extracting EXE files.", followed by what the file is
// when its content is of a known other format.
QString NotAZipMessage(const QString& path);

}  // namespace tarvil
