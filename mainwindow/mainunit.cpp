/*
 * Builds the main window and turns user input into archive commands. The constructor makes the
 * widgets, menus and helper objects, ties the archiver's callbacks to the form, and then sets the
 * starting state. Toolbar, menu and listing commands go through RunCommand, which drops them while
 * the engine works. OpenArchive hands a path to Archiver1, and a new directory comes back through
 * OnDirUpdate, which refills the listing and emits ArchiveListed for the helpers. Buttons and menu
 * items are switched on and off to match whether an archive is open and whether it may be changed.
 */
#include "mainwindow/mainunit.h"

#include "mainwindow/DecryptedCopies.h"
#include "mainwindow/EntryEdits.h"
#include "mainwindow/ExtractHereCommands.h"
#include "mainwindow/FileDrops.h"
#include "mainwindow/FolderView.h"
#include "mainwindow/OpenWith.h"
#include "mainwindow/ReadOnlyMark.h"
#include "mainwindow/SaveAsZip.h"

#include <QFileInfo>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "archive/FileKind.h"
#include "archive/SplitArchive.h"
#include "rtl/FileSystem.h"
#include "toolkit/Desktop.h"
#include "toolkit/FileNames.h"
#include "toolkit/TSortGrid.h"

namespace tarvil {

// Filled by FormCreate, so it is empty until the window has been constructed.
std::string TempDir;
// Cleared when the window is first shown and again after each successful open, so a request never
// carries over from one archive to the next.
bool InstallRequested = false;

std::string PathBytes(const QString& path) {
  // Paths from the dialogs keep bytes that are not UTF-8 (toolkit/FileNames.h).
  return FileNameBytes(path).toStdString();
}

// The length is passed along with the pointer, so the text does not depend on a terminating zero.
// Decoding uses Qt's file-name rules rather than plain UTF-8.
QString PathText(const std::string& bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Upper case lets OpenArchive compare with ".EXE" and ".ZIP" whatever case the file name uses.
std::string UpperExt(const QString& path) {
  return rtl::UpperCase(rtl::ExtractFileExt(PathBytes(path)));
}

// The archive component's own notices are shown like every other notice; the refusal of a
// change to an archive of another format in the window's language.
class TMainform::DesktopNotifier : public Notifier {
 public:
  void ShowNotice(const std::string& text) override {
    TheDesktop().Notice(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  // The second argument is left unnamed because the message is made from the format alone.
  void ShowReadOnlyRefusal(const std::string& format, const std::string&) override {
    TheDesktop().Notice(ReadOnlyMark::Refusal(format));
  }
};

namespace {

// One toolbar button. The pointer to member says which field of the form receives the button; left
// and width are pixels inside Panel1. Caption and hint are untranslated source texts that
// createToolbar passes to tr().
struct ToolButtonDef {
  QToolButton* TMainform::*member;
  int left;
  int width;
  const char* caption;
  const char* hint;
  const char* themeIcon;
  const char* ownIcon;
  bool enabled;
};

// QT_TRANSLATE_NOOP only marks the texts for the translation files; its context must stay equal to
// the class name, or tr() will not find them. Places are absolute: New at 44 with width 36 ends at
// 80, where Open begins, while the gap from 156 to 164 sets Extr. apart from Erase. Changing a
// width means moving the buttons to its right. The buttons that start disabled are those that need
// an open archive.
const ToolButtonDef kToolButtons[] = {
    {&TMainform::ExitBtn, 4, 36, QT_TRANSLATE_NOOP("tarvil::TMainform", "Exit"),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Close Tarvil"), "application-exit", ":/icons/exit.svg",
     true},
    {&TMainform::NewBtn, 44, 36, QT_TRANSLATE_NOOP("tarvil::TMainform", "New"),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Create new ZIP"), "document-new", ":/icons/new.svg",
     true},
    {&TMainform::OpenBtn, 80, 36, QT_TRANSLATE_NOOP("tarvil::TMainform", "Open"),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Open existing ZIP"), "document-open",
     ":/icons/open.svg", true},
    {&TMainform::DelZipBtn, 116, 40, QT_TRANSLATE_NOOP("tarvil::TMainform", "Erase"),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Delete selected ZIP"), "edit-delete",
     ":/icons/erase.svg", false},
    {&TMainform::ExtractBtn, 164, 36, QT_TRANSLATE_NOOP("tarvil::TMainform", "Extr."),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Extract file(s) from ZIP"), "archive-extract",
     ":/icons/extract.svg", false},
    {&TMainform::AddToBtn, 200, 36, QT_TRANSLATE_NOOP("tarvil::TMainform", "Add"),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Add file(s) to ZIP"), "list-add", ":/icons/add.svg",
     false},
    {&TMainform::DelFromBtn, 236, 36, QT_TRANSLATE_NOOP("tarvil::TMainform", "Del."),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Delete file(s) from ZIP"), "list-remove",
     ":/icons/delete.svg", false},
    {&TMainform::OpenViewBtn, 280, 36, QT_TRANSLATE_NOOP("tarvil::TMainform", "View"),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Open/View selected file"), "document-preview",
     ":/icons/view.svg", false},
    {&TMainform::InstallBtn, 316, 40, QT_TRANSLATE_NOOP("tarvil::TMainform", "Install"),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Run installation from within ZIP"),
     "system-software-install", ":/icons/install.svg", false},
    {&TMainform::HelpBtn, 360, 36, QT_TRANSLATE_NOOP("tarvil::TMainform", "Help"),
     QT_TRANSLATE_NOOP("tarvil::TMainform", "Tarvil Help"), "help-contents", ":/icons/help.svg",
     true},
};

// The menu owns the action it returns. An empty shortcut leaves the action without one.
QAction* MenuItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut, bool enabled) {
  QAction* a = menu->addAction(caption);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  a->setEnabled(enabled);
  return a;
}

}  // namespace

// The order matters: the listing and the filter field join the central layout that createToolbar
// makes, in the order they are to appear. createFilter also appends to Actions1, and
// createAdditions inserts beside actions that createActions made. FormCreate comes last because it
// sizes the window and its headers, which needs the grid and the strip's labels.
TMainform::TMainform(QWidget* parent) : QMainWindow(parent), notifier_(new DesktopNotifier) {
  setObjectName("Mainform");
  // The program's name, the same in every language.
  setWindowTitle(QStringLiteral("Tarvil Archive Manager"));
  createToolbar();
  createStrip();
  createListing();
  createStatusBar();
  createActions();
  createMenus();
  createFilter();
  createRecent();
  createEncodingMenu();
  createAdditions();
  connectArchiver();
  FormCreate();
}

// The archiver is a member and outlives this body, so it must let go of the notifier before the
// notifier is deleted.
TMainform::~TMainform() {
  decrypted::RemoveAll();
  Archiver1.SetNotifier(nullptr);
  delete notifier_;
}

// Also makes the central widget and its vertical layout, which the strip, the listing and the
// filter field join later. Margins and spacing are zero so that these parts touch each other and
// the window's edges.
void TMainform::createToolbar() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(central);

  Panel1 = new QFrame(central);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::NoFrame);
  // The buttons are 38 high and start at 4, which leaves 4 pixels below them.
  Panel1->setFixedHeight(46);
  layout->addWidget(Panel1);

  QFont buttonFont = font();
  buttonFont.setPixelSize(10);
  for (const ToolButtonDef& d : kToolButtons) {
    auto* b = new QToolButton(Panel1);
    b->setObjectName(QString::fromLatin1(d.caption));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFont(buttonFont);
    b->setText(tr(d.caption));
    b->setToolTip(tr(d.hint));
    // The desktop theme's icon is preferred; the built-in one is used where the theme has none.
    b->setIcon(
        QIcon::fromTheme(QString::fromLatin1(d.themeIcon), QIcon(QString::fromLatin1(d.ownIcon))));
    b->setIconSize(QSize(16, 16));
    b->setGeometry(d.left, 4, d.width, 38);
    b->setEnabled(d.enabled);
    // Speed buttons: a click runs them, the keyboard never lands on them.
    b->setFocusPolicy(Qt::NoFocus);
    // Stores the button in the field named by the table row. Until this has run for a row, that
    // field must not be used, which is why the Bind calls come after the loop.
    this->*(d.member) = b;
  }
  // The loop named each button after its caption, such as "Extr."; these names replace that and
  // match the fields.
  ExitBtn->setObjectName("ExitBtn");
  NewBtn->setObjectName("NewBtn");
  OpenBtn->setObjectName("OpenBtn");
  DelZipBtn->setObjectName("DelZipBtn");
  ExtractBtn->setObjectName("ExtractBtn");
  AddToBtn->setObjectName("AddToBtn");
  DelFromBtn->setObjectName("DelFromBtn");
  OpenViewBtn->setObjectName("OpenViewBtn");
  InstallBtn->setObjectName("InstallBtn");
  HelpBtn->setObjectName("HelpBtn");

  Bind(ExitBtn, &TMainform::CloseButClick);
  Bind(NewBtn, &TMainform::NewZipButClick);
  Bind(OpenBtn, &TMainform::ZipOpenButClick);
  Bind(DelZipBtn, &TMainform::DeleteZipButClick);
  Bind(ExtractBtn, &TMainform::ExtractButClick);
  Bind(AddToBtn, &TMainform::AddButClick);
  Bind(DelFromBtn, &TMainform::DeleteButClick);
  Bind(OpenViewBtn, &TMainform::StringGrid1DblClick);
  Bind(InstallBtn, &TMainform::InstallBtnClick);
  Bind(HelpBtn, &TMainform::Index1Click);
}

void TMainform::createStrip() {
  Panel2 = new QFrame(centralWidget());
  Panel2->setObjectName("Panel2");
  Panel2->setFrameShape(QFrame::NoFrame);
  Panel2->setFixedHeight(36);
  Panel2->setAutoFillBackground(true);
  Panel2->installEventFilter(this);  // keeps Image2 stretched over the strip
  centralWidget()->layout()->addWidget(Panel2);

  Image2 = new QLabel(Panel2);
  Image2->setObjectName("Image2");
  Image2->setScaledContents(true);
  Image2->setPixmap(QIcon(":/images/strip.svg").pixmap(QSize(100, 20)));
  // A starting size only: the event filter fits the picture to the strip at each resize.
  Image2->setGeometry(0, 0, 600, 36);

  Image1 = new QLabel(Panel2);
  Image1->setObjectName("Image1");
  Image1->setGeometry(8, 2, 32, 32);

  QFont stripFont("Arial");
  stripFont.setPixelSize(16);
  stripFont.setBold(true);
  // Creates one strip label at a fixed left edge, sized to its text. The translucent background
  // lets the picture behind show through.
  auto label = [&](const char* name, const QString& text, int left) {
    auto* l = new QLabel(text, Panel2);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(stripFont);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->move(left, 8);
    l->adjustSize();
    return l;
  };
  Label2 = label("Label2", tr("ZIP File:"), 48);
  ZipFName = label("ZipFName", tr("None"), 120);
  FilesLabel = label("FilesLabel", QStringLiteral("0"), 528);
  Label1 = label("Label1", tr("files"), 554);
  // The archive's path can be long; it is cut off at the label's width, never shortened.
  ZipFName->setTextFormat(Qt::PlainText);
  // 528 + 26 = 554, so the count ends exactly where Label1 starts. SizeHeaders moves both once the
  // window has its size.
  FilesLabel->resize(26, FilesLabel->height());
  ShowStripColours();
}

void TMainform::ShowStripColours() {
  // On a light palette the strip is its picture with black labels, as specified; under a
  // dark theme that picture would be a bright bar in a dark window, so the strip takes the
  // theme's own colours instead.
  const QPalette window = palette();
  // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
  const bool dark = window.color(QPalette::Window).lightness() < 128;
  Image2->setVisible(!dark);
  QPalette strip = window;
  // Panel2 fills its own background from the Window role, so this colour is what shows when the
  // picture is hidden.
  strip.setColor(QPalette::Window,
                 dark ? window.color(QPalette::Window).lighter(140) : window.color(QPalette::Dark));
  Panel2->setPalette(strip);
  // Each label starts from the window's palette and changes only its text colour, so running this
  // again after a palette change leaves nothing behind from the earlier one.
  for (QLabel* l : {Label2, ZipFName, FilesLabel, Label1}) {
    QPalette p = window;
    p.setColor(QPalette::WindowText, dark ? window.color(QPalette::WindowText) : QColor(Qt::black));
    l->setPalette(p);
  }
}

void TMainform::createListing() {
  StringGrid1 = new TSortGrid(centralWidget());
  StringGrid1->setObjectName("StringGrid1");
  centralWidget()->layout()->addWidget(StringGrid1);
  // The listing takes its final width only once the window is laid out, which may come
  // after the window's own resize; the headers follow the listing's width as well.
  StringGrid1->installEventFilter(this);
  // Connected directly, not through RunCommand: it only chooses whether a context menu is
  // available, and that has to stay right during an engine call too.
  connect(StringGrid1, &TSortGrid::MouseUp, this, &TMainform::StringGrid1MouseUp);
  // A double click is a command like the View button, so it is dropped while the engine is busy.
  connect(StringGrid1, &TSortGrid::DblClick, this,
          [this] { RunCommand(&TMainform::StringGrid1DblClick); });
  connect(StringGrid1, &TSortGrid::DragRows, this,
          [this] { RunCommand(&TMainform::StringGrid1DragRows); });
}

void TMainform::createStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setFixedHeight(19);
  StatusBar1->setSizeGripEnabled(false);
  StatusPanel0 = new QLabel(QStringLiteral("   "), StatusBar1);
  StatusPanel0->setFixedWidth(50);
  StatusPanel0->setFrameStyle(QFrame::Panel | QFrame::Raised);
  StatusBar1->addWidget(StatusPanel0);
  setStatusBar(StatusBar1);
}

// Builds the menus and binds their items. Names ending in 1 and 2 are the menu bar's item and its
// context-menu twin; both must be bound to the same command and be switched together in the state
// methods below. Items that need an archive start disabled. The context-menu items get no
// shortcuts.
void TMainform::createActions() {
  File1 = new QMenu(tr("&File"), this);
  New1 = MenuItem(File1, tr("&New ZIP..."), QKeySequence(Qt::CTRL | Qt::Key_N), true);
  OpenZIP1 = MenuItem(File1, tr("&Open ZIP..."), QKeySequence(Qt::CTRL | Qt::Key_O), true);
  File1->addSeparator();
  DeleteZIP1 =
      MenuItem(File1, tr("&Delete ZIP..."), QKeySequence(Qt::CTRL | Qt::Key_Delete), false);
  File1->addSeparator();
  Exit1 = MenuItem(File1, tr("E&xit"), QKeySequence(Qt::ALT | Qt::Key_F4), true);

  Actions1 = new QMenu(tr("&Actions"), this);
  ExtractfromZIP1 = MenuItem(Actions1, tr("E&xtract from ZIP..."), {}, false);
  AddtoZIP1 = MenuItem(Actions1, tr("A&dd to ZIP..."), {}, false);
  AddEncrypted1 = MenuItem(Actions1, tr("Add &Encrypted..."), {}, false);
  DeletefromZIP1 = MenuItem(Actions1, tr("Delete &from ZIP..."), {}, false);
  Actions1->addSeparator();
  OpenView1 = MenuItem(Actions1, tr("Open/&View"), {}, false);
  Actions1->addSeparator();
  Test1 = MenuItem(Actions1, tr("&Test"), {}, false);
  Actions1->addSeparator();
  Install1 = MenuItem(Actions1, tr("&Install..."), {}, false);

  Help1 = new QMenu(tr("&Help"), this);
  Index1 = MenuItem(Help1, tr("Index..."), {}, true);
  About1 = MenuItem(Help1, tr("About..."), {}, true);

  PopupMenu1 = new QMenu(this);
  CreateNewZip1 = MenuItem(PopupMenu1, tr("Create New ZIP..."), {}, true);
  PopupMenu1->addSeparator();
  DeleteZIP2 = MenuItem(PopupMenu1, tr("Delete ZIP..."), {}, false);
  PopupMenu1->addSeparator();
  ExtractfromZIP2 = MenuItem(PopupMenu1, tr("Extract from ZIP..."), {}, false);
  AddtoZIP2 = MenuItem(PopupMenu1, tr("Add to ZIP..."), {}, false);
  AddEncrypted2 = MenuItem(PopupMenu1, tr("Add Encrypted..."), {}, false);
  DeletefromZIP2 = MenuItem(PopupMenu1, tr("Delete from ZIP..."), {}, false);
  PopupMenu1->addSeparator();
  OpenView2 = MenuItem(PopupMenu1, tr("Open/View"), {}, false);
  Test2 = MenuItem(PopupMenu1, tr("Test"), {}, false);
  PopupMenu1->addSeparator();
  Install2 = MenuItem(PopupMenu1, tr("Install..."), {}, false);
  // PopupMenu is the menu a right click would open now; StringGrid1MouseUp sets it to null over
  // the fixed header row and back to PopupMenu1 elsewhere.
  PopupMenu = PopupMenu1;

  // New1 names a new archive like the toolbar's New; the listing refresh it was once bound
  // to created nothing.
  Bind(New1, &TMainform::NewZipButClick);
  Bind(OpenZIP1, &TMainform::ZipOpenButClick);
  Bind(DeleteZIP1, &TMainform::DeleteZipButClick);
  Bind(Exit1, &TMainform::CloseButClick);
  Bind(ExtractfromZIP1, &TMainform::ExtractButClick);
  Bind(AddtoZIP1, &TMainform::AddButClick);
  Bind(DeletefromZIP1, &TMainform::DeleteButClick);
  Bind(OpenView1, &TMainform::StringGrid1DblClick);
  Bind(Install1, &TMainform::InstallBtnClick);
  Bind(Index1, &TMainform::Index1Click);
  Bind(About1, &TMainform::About1Click);
  Bind(CreateNewZip1, &TMainform::NewZipButClick);
  Bind(DeleteZIP2, &TMainform::DeleteZipButClick);
  Bind(ExtractfromZIP2, &TMainform::ExtractButClick);
  Bind(AddtoZIP2, &TMainform::AddButClick);
  Bind(AddEncrypted1, &TMainform::AddEncryptedClick);
  Bind(AddEncrypted2, &TMainform::AddEncryptedClick);
  Bind(DeletefromZIP2, &TMainform::DeleteButClick);
  Bind(OpenView2, &TMainform::StringGrid1DblClick);
  Bind(Install2, &TMainform::InstallBtnClick);
  Bind(Test1, &TMainform::TestButClick);
  Bind(Test2, &TMainform::TestButClick);
}

void TMainform::createMenus() {
  menuBar()->addMenu(File1);
  menuBar()->addMenu(Actions1);
  menuBar()->addMenu(Help1);
}

// Creates the helper objects and fits their actions into the menus already built. Each insertion
// is placed relative to an existing action, so the order of these calls decides the order on
// screen.
void TMainform::createAdditions() {
  // The same busy check and guard as RunCommand, for commands that are not methods of the form. It
  // captures only the form's pointer, so copies stay usable after this method returns.
  auto run = [this](const std::function<void()>& command) {
    if (EngineRunning()) return;
    Guarded(command);
  };
  drops_ = new FileDrops(*this);
  auto* here = new ExtractHereCommands(*this);
  connect(this, &TMainform::ArchiveListed, here, &ExtractHereCommands::ArchiveListed);
  const QList<QAction*> actions = Actions1->actions();
  // Finds the item that follows Extract and inserts both new actions before it, giving Extract,
  // ExtractHere, ExtractToFolder. Had Extract been the last item, the null pointer would make
  // insertAction append.
  const qsizetype extract = actions.indexOf(ExtractfromZIP1);
  QAction* after = extract + 1 < actions.size() ? actions[extract + 1] : nullptr;
  Actions1->insertAction(after, here->ExtractHere);
  Actions1->insertAction(after, here->ExtractToFolder);
  auto* edits = new EntryEdits(*this, run);
  connect(this, &TMainform::ArchiveListed, edits, &EntryEdits::ArchiveListed);
  // Comment and a separator go in before Exit; Save is later placed before Comment, so File reads
  // Save, Comment, separator, Exit at its end.
  File1->insertAction(Exit1, edits->Comment);
  File1->insertSeparator(Exit1);
  Actions1->insertAction(OpenView1, edits->Rename);
  Actions1->insertAction(OpenView1, edits->NewFolder);
  Actions1->insertAction(OpenView1, edits->Properties);
  Actions1->insertSeparator(OpenView1);
  auto* openWith = new OpenWith(*this, run);
  PopupMenu1->insertMenu(Test2, openWith->Menu);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(edits->Rename);
  PopupMenu1->addAction(edits->Properties);
  auto* folders = new FolderView(*this, *edits);
  connect(this, &TMainform::ArchiveListed, folders, &FolderView::ArchiveListed);
  // The expander keeps a plain pointer to the folder view, which must therefore live as long as
  // the expander can be called.
  SetSelectionExpander(
      [folders](const std::vector<std::string>& names) { return folders->Expand(names); });
  auto* saveAsZip = new SaveAsZip(*this, run);
  connect(this, &TMainform::ArchiveListed, saveAsZip, &SaveAsZip::ArchiveListed);
  File1->insertAction(edits->Comment, saveAsZip->Save);
  // Qt runs slots in the order they were connected, so this one hears ArchiveListed after
  // EntryEdits, whose actions it is given.
  auto* readOnly = new ReadOnlyMark(*this, {edits->Rename, edits->NewFolder, edits->Comment});
  connect(this, &TMainform::ArchiveListed, readOnly, &ReadOnlyMark::ArchiveListed);
  auto* view = new QMenu(tr("&View"), this);
  view->setObjectName("View1");
  view->addAction(folders->Folders);
  view->addSeparator();
  view->addAction(edits->Reread);
  view->addAction(edits->SelectAll);
  // Inserted before Help so that Help stays to the right of View.
  menuBar()->insertMenu(Help1->menuAction(), view);
}

// Sets the archiver's options and callbacks. The callbacks drop the archiver pointer they receive,
// since the form has just one, and capture the form itself.
void TMainform::connectArchiver() {
  Archiver1.Verbose = false;
  Archiver1.Trace = false;
  Archiver1.AddCompLevel = 9;
  Archiver1.AddOptions.Clear();
  Archiver1.ExtrOptions.Clear();
  Archiver1.SetNotifier(notifier_);
  Archiver1.OnDirUpdate = [this](TArchiver*) { Archiver1DirUpdate(); };
  Archiver1.OnProgress = [this](TArchiver*, ProgressType type, const std::string& name,
                                int32_t size) { Archiver1Progress(type, name, size); };
  Archiver1.OnMessage = [this](TArchiver*, int32_t code, const std::string& message) {
    Archiver1Message(code, message);
  };
  // The password is returned through the reference, and the handler's result is passed on to the
  // archiver unchanged.
  Archiver1.OnPassword = [this](TArchiver*, const std::string& entry, bool retry,
                                std::string& password) {
    return Archiver1Password(entry, retry, password);
  };
}

// The lambda ignores the signal's checked argument and passes the command to RunCommand, so a menu
// item obeys the same busy check as a button.
void TMainform::Bind(QAction* action, void (TMainform::*command)()) {
  connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
}

void TMainform::Bind(QToolButton* button, void (TMainform::*command)()) {
  connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });
}

// Counts nested engine calls. Only the step from 0 to 1 sets the wait cursor, so a call made
// inside another leaves the cursor alone.
EngineCall::EngineCall(TMainform& form) : form_(form) {
  if (form_.engineCalls_++ == 0) form_.setCursor(Qt::WaitCursor);
}

// The cursor returns when the outermost call ends: with two nested calls the count goes 2, 1, 0,
// and only the last step resets it. Being a destructor, it also runs when an operation throws.
EngineCall::~EngineCall() {
  if (--form_.engineCalls_ == 0) form_.unsetCursor();
}

// Runs an engine operation and turns an exception into a notice and false. With options.raise the
// exception goes on to the caller and no notice is shown here; an empty failure text gives false
// in silence.
bool RunEngineCall(TMainform& form, const std::function<void()>& operation, const QString& failure,
                   EngineCallOptions options) {
  if (!options.keepVerbose) form.Archiver1.Verbose = true;
  form.Archiver1.Trace = false;
  try {
    // Declared inside the try block so that it is destroyed before the handler runs: the wait
    // cursor is gone and the count lowered by the time the notice appears.
    EngineCall call(form);
    operation();
  } catch (...) {
    if (options.raise) throw;
    if (!failure.isEmpty()) TheDesktop().Notice(failure);
    return false;
  }
  return true;
}

// Any one of the three is enough. The form's own count covers the whole of an EngineCall,
// including moments when the archiver itself reports nothing.
bool TMainform::EngineRunning() const {
  return engineCalls_ > 0 || Archiver1.Busy() || Archiver1.ExtractBusy();
}

// A command that arrives during an engine call is dropped, not kept for later.
void TMainform::RunCommand(void (TMainform::*command)()) {
  // The progress handler lets events through during an engine call; nothing may delete,
  // replace or reopen the archive under the running engine.
  if (EngineRunning()) return;
  Guarded([&] { (this->*command)(); });
}

// ---- Start-up ----

void TMainform::FormCreate() {
  QIcon appIcon(":/icons/tarvil.svg");
  Image1->setPixmap(appIcon.pixmap(QSize(32, 32)));
  setWindowIcon(appIcon);
  ExeFolder = rtl::ExeDir();
  TempDir = UserTempDir();
  decrypted::RemoveStale();  // those a run that did not end cleanly left behind
  // The first argument is the program itself; what remains are the paths given at start, of which
  // FormShow opens the first.
  ParamStr = QCoreApplication::arguments().mid(1);

  // Row 0 holds the headings. It is not fixed while the listing is empty, because there is no row
  // below it; FillGrid fixes it once there are entries. SetCell takes the column first, then the
  // row.
  StringGrid1->SetFixedRows(0);
  StringGrid1->SetRowCount(1);
  StringGrid1->SetColCount(4);
  StringGrid1->SetCell(0, 0, tr("File Name (Click on column header to sort)"));
  StringGrid1->SetCell(1, 0, tr("Compr Size"));
  StringGrid1->SetCell(2, 0, tr("Uncmpr Size"));
  StringGrid1->SetCell(3, 0, tr("Date/Time"));

  // Client area 600 x 283 below the menu bar, centred on the screen.
  resize(600, 283 + menuBar()->sizeHint().height());
  // With no primary screen the window keeps the place the platform gives it. Half the width and
  // height are taken from the centre of the available area, which leaves out panels and taskbars.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect avail = screen->availableGeometry();
    move(avail.center() - QPoint(width() / 2, height() / 2));
  }
  // Qt holds back the resize event of a window not yet shown, so the headers are fitted here
  // directly.
  SizeHeaders();
}

// Qt sends a show event each time the window appears, so shown_ limits the start-up work to the
// first. It is set before FormShow, so a second show event during that work cannot start it again.
void TMainform::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  Guarded([this] { FormShow(); });
}

void TMainform::FormShow() {
  InstallRequested = false;
  StringGrid1->setFocus(Qt::ActiveWindowFocusReason);
  setAcceptDrops(true);
  if (ParamStr.isEmpty()) return;
  OpenIfArchive(ParamStr.first());
}

void TMainform::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Guarded([this] { SizeHeaders(); });
}

// Goes through close(), so the button, the menu item and the window frame all meet the check in
// closeEvent.
void TMainform::CloseButClick() {
  close();
}

void TMainform::closeEvent(QCloseEvent* event) {
  // Starts as false, so the window stays open unless FormCloseQuery has run and agreed. During an
  // engine call it is not even asked.
  bool canClose = false;
  if (!EngineRunning()) Guarded([&] { canClose = FormCloseQuery(); });
  if (canClose)
    event->accept();
  else
    event->ignore();
}

// ---- State ----

void TMainform::ClearEmptySettings() {
  // The state after a failed open: everything that needs an archive is off. The casts give the
  // list a single element type. Install is handled apart, in ClearInstallSettings.
  for (QWidget* w : {static_cast<QWidget*>(AddToBtn), static_cast<QWidget*>(ExtractBtn),
                     static_cast<QWidget*>(DelFromBtn), static_cast<QWidget*>(OpenViewBtn),
                     static_cast<QWidget*>(DelZipBtn)})
    w->setEnabled(false);
  for (QAction* a :
       {AddtoZIP1, AddtoZIP2, AddEncrypted1, AddEncrypted2, ExtractfromZIP1, ExtractfromZIP2,
        DeletefromZIP1, DeletefromZIP2, OpenView1, OpenView2, DeleteZIP1, DeleteZIP2, Test1, Test2})
    a->setEnabled(false);
}

// An archive of another format, or a split one, is read-only: what would change it stays
// disabled.
void TMainform::RestoreButtonsAndMenus() {
  // The Add commands need only an archive that may be written. The value describes the archive
  // currently set, so this must run after SetZipFilename.
  const bool writable = !Archiver1.IsReadOnly();
  AddToBtn->setEnabled(writable);
  AddtoZIP1->setEnabled(writable);
  AddtoZIP2->setEnabled(writable);
  AddEncrypted1->setEnabled(writable);
  AddEncrypted2->setEnabled(writable);
}

void TMainform::RestoreOtherButtonsAndMenus() {
  // These read the archive or remove its file as a whole, so they are enabled for read-only
  // archives too; deleting entries, below, is not.
  for (QWidget* w : {static_cast<QWidget*>(ExtractBtn), static_cast<QWidget*>(OpenViewBtn),
                     static_cast<QWidget*>(DelZipBtn)})
    w->setEnabled(true);
  for (QAction* a : {ExtractfromZIP1, ExtractfromZIP2, OpenView1, OpenView2, DeleteZIP1, DeleteZIP2,
                     Test1, Test2})
    a->setEnabled(true);
  const bool writable = !Archiver1.IsReadOnly();
  DelFromBtn->setEnabled(writable);
  DeletefromZIP1->setEnabled(writable);
  DeletefromZIP2->setEnabled(writable);
}

void TMainform::ClearInstallSettings() {
  InstallBtn->setEnabled(false);
  Install1->setEnabled(false);
  Install2->setEnabled(false);
}

// Opens an archive and brings the caption, menus and listing into line with it. A failure is
// reported here and leaves the caption at "None" with the archive commands disabled.
void TMainform::OpenArchive(const QString& given) {
  // Absolute before anything can change the current folder (an extraction does): the
  // commands read the path back from the caption and must reach the same file.
  const QString path = given.isEmpty() ? given : QFileInfo(given).absoluteFilePath();
  // Closed before the new names arrive, so a pattern typed for the old archive does not hide
  // entries of the new one.
  CloseFilter();
  // A page chosen for one archive's names is not another's.
  if (PathBytes(path) != Archiver1.ZipFilename()) {
    // Reset before SetZipFilename below. Opening the same path again skips this and keeps the
    // chosen page.
    Archiver1.NameEncoding.clear();
    ShowNameEncoding();
  }
  ForgetViewedFiles();
  try {
    // Throws when the file cannot be taken as an archive, so the caption, the remembered folder
    // and the recent list change only after it has succeeded.
    Archiver1.SetZipFilename(PathBytes(path));
    ZipFName->setText(path);
    RememberArchiveFolder(path);
    RestoreButtonsAndMenus();
    RestoreOtherButtonsAndMenus();
    RememberRecent(path);
    InstallRequested = false;
    DetectInstallation();
  } catch (const ESplitArchiveError& e) {
    TheDesktop().Notice(tr("ERROR - %1.").arg(QString::fromStdString(e.Message())));
    ZipFName->setText("None");
    ClearEmptySettings();
  } catch (...) {
    // The message depends on the name first, then on the content. A broken setup.exe gets the
    // self-extracting text; a .zip, or any file whose content is recognised, gets the
    // invalid-archive text; the rest get NotAZipMessage.
    std::string ext = UpperExt(path);
    if (ext == ".EXE")
      TheDesktop().Notice(tr("ERROR - file is not a valid self-extracting EXE. "));
    else if (ext == ".ZIP" || IdentifyFile(PathBytes(path)).kind != FileKind::kOther)
      TheDesktop().Notice(tr("ERROR - file is not a valid ZIP archive. "));
    else
      TheDesktop().Notice(NotAZipMessage(path));
    ZipFName->setText(tr("None"));
    ClearEmptySettings();
  }
}

// ---- Context menu and drops ----

void TMainform::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // The listing decides on the button's release whether the window has a context menu, so
  // a menu asked for while the button is still down waits for the release.
  if (event->reason() == QContextMenuEvent::Mouse &&
      QGuiApplication::mouseButtons() != Qt::NoButton) {
    // The filter goes on the application because the release may be delivered to any widget. A
    // request from the keyboard does not wait and opens at once.
    waitingForRelease_ = true;
    pendingPopupPos_ = event->globalPos();
    qApp->installEventFilter(this);
    return;
  }
  ShowPopupAt(event->globalPos());
}

// Null means the last release fell on the fixed header row, where no menu is shown. popup()
// returns at once rather than waiting for a choice.
void TMainform::ShowPopupAt(const QPoint& globalPos) {
  if (PopupMenu != nullptr) PopupMenu->popup(globalPos);
}

// Serves the strip, the listing, the filter field and, while a menu is pending, the whole
// application. It returns true only for keys FilterKey has used, such as Esc or Down; letters go
// on to the field as usual.
bool TMainform::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Panel2 && event->type() == QEvent::Resize) Image2->setGeometry(Panel2->rect());
  // Only a change of width: the filter field showing or going changes the height alone.
  if (watched == StringGrid1 && event->type() == QEvent::Resize &&
      static_cast<QResizeEvent*>(event)->oldSize().width() != StringGrid1->width())
    Guarded([this] { SizeHeaders(); });
  if (watched == FilterEdit && event->type() == QEvent::KeyPress &&
      FilterKey(static_cast<QKeyEvent*>(event)))
    return true;
  if (waitingForRelease_ && event->type() == QEvent::MouseButtonRelease) {
    // One release can pass the application filter several times, once for each object it is sent
    // to. Clearing the flag and removing the filter first gives one menu per request.
    waitingForRelease_ = false;
    qApp->removeEventFilter(this);
    // Copied, because a new request could change the member before the timer fires.
    QPoint pos = pendingPopupPos_;
    // After the release has been handled in full, the listing's MouseUp included.
    QTimer::singleShot(0, this, [this, pos] { ShowPopupAt(pos); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainform::dragEnterEvent(QDragEnterEvent* event) {
  // Accepts any URLs while dragging; whether they are local files is settled only at the drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainform::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainform::dropEvent(QDropEvent* event) {
  QStringList paths;
  // Only local files are kept, so dropping a web link leaves the list empty and the drop is
  // refused.
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  // A drop does not pass through RunCommand, so it makes the busy check itself.
  if (paths.isEmpty() || EngineRunning()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  Guarded([&] { WMDropFiles(paths); });
}

}  // namespace tarvil
