// Start-up, layout, the state tables, opening by command line, dialog and drop, New and
// Delete ZIP, and the listing.
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"
#include "tests/support/engine/Files.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

// Drives the main window through the fixture and checks what the user would see. A test writes
// archives into the fixture's dir, shows the window or opens an archive, then fires a button, menu
// action, drop or mouse click and compares captions, grid cells, command states and files on disk.
// Answers for file dialogs and questions are queued on desk before the step that consumes them,
// and messages collect in desk.notices, so a test clears that list when it wants only the next
// step's messages. AddGroup, ArchiveGroup and InstallGroup give the state of three command groups
// as "1" or "0". A TearDown and SetUp pair inside a test restarts the window while the files in
// dir stay.
const QString kOnlyZipOrExe = "ERROR - Tarvil only reads ZIP or self-extracting EXE files.";

TEST_F(MainformTest, StartsWithNoArchiveAndTheCommandTableAsGiven) {
  Show();
  EXPECT_EQ(form->windowTitle(), "Tarvil Archive Manager");
  EXPECT_EQ(form->centralWidget()->width(), 600);
  // The 283 pixels are shared: the status bar takes 19 of them, which leaves 264 for the central
  // widget.
  EXPECT_EQ(form->centralWidget()->height() + form->StatusBar1->height(), 283);
  EXPECT_EQ(form->ZipFName->text(), "None");
  EXPECT_EQ(form->FilesLabel->text(), "0");
  // RowCount includes the header row, so a listing without entries has one row. That row counts as
  // fixed only once entries follow it, hence 0 fixed rows here.
  EXPECT_EQ(form->StringGrid1->RowCount(), 1);
  EXPECT_EQ(form->StringGrid1->FixedRows(), 0);
  EXPECT_EQ(form->StringGrid1->ColCount(), 4);
  EXPECT_EQ(form->StringGrid1->Cell(0, 0), "File Name (Click on column header to sort)");
  EXPECT_EQ(form->StringGrid1->Cell(3, 0), "Date/Time");
  EXPECT_EQ(AddGroup(), "0");
  EXPECT_EQ(ArchiveGroup(), "0");
  EXPECT_EQ(InstallGroup(), "0");
  EXPECT_EQ(form->Panel1->height(), 46);
  EXPECT_EQ(form->Panel2->height(), 36);
  EXPECT_EQ(form->StatusBar1->height(), 19);
  EXPECT_EQ(desk.notices.size(), 0u);

  // One expected toolbar button. Top 4 and height 38 are the same for the whole bar, so the loop
  // holds them and the table does not.
  struct Button {
    QToolButton* b;
    int left, width;
    const char* caption;
    const char* hint;
    bool enabled;
  };
  // The lefts encode the grouping: New ends at 44 + 36 = 80, where Open begins, while Erase ends
  // at 116 + 40 = 156 and Extr. begins at 164, a gap of 8 between groups. A changed width
  // therefore shifts the buttons after it.
  const Button buttons[] = {
      {form->ExitBtn, 4, 36, "Exit", "Close Tarvil", true},
      {form->NewBtn, 44, 36, "New", "Create new ZIP", true},
      {form->OpenBtn, 80, 36, "Open", "Open existing ZIP", true},
      {form->DelZipBtn, 116, 40, "Erase", "Delete selected ZIP", false},
      {form->ExtractBtn, 164, 36, "Extr.", "Extract file(s) from ZIP", false},
      {form->AddToBtn, 200, 36, "Add", "Add file(s) to ZIP", false},
      {form->DelFromBtn, 236, 36, "Del.", "Delete file(s) from ZIP", false},
      {form->OpenViewBtn, 280, 36, "View", "Open/View selected file", false},
      {form->InstallBtn, 316, 40, "Install", "Run installation from within ZIP", false},
      {form->HelpBtn, 360, 36, "Help", "Tarvil Help", true},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.caption);
    EXPECT_EQ(b.b->geometry(), QRect(b.left, 4, b.width, 38));
    EXPECT_EQ(b.b->text(), b.caption);
    EXPECT_EQ(b.b->toolTip(), b.hint);
    EXPECT_EQ(b.b->isEnabled(), b.enabled);
    EXPECT_EQ(b.b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  }

  // One expected menu action. An empty key means the action must have no shortcut, since the loop
  // compares it with shortcut() as well.
  struct Item {
    QAction* a;
    const char* caption;
    QKeySequence key;
    bool enabled;
  };
  // The rows from CreateNewZip1 on repeat commands listed above them, with captions free of '&'
  // and without shortcuts. Their enabled states must agree with those of the first set: creating
  // is possible without an archive, the rest is not.
  const Item items[] = {
      {form->New1, "&New ZIP...", QKeySequence("Ctrl+N"), true},
      {form->OpenZIP1, "&Open ZIP...", QKeySequence("Ctrl+O"), true},
      {form->DeleteZIP1, "&Delete ZIP...", QKeySequence("Ctrl+Del"), false},
      {form->Exit1, "E&xit", QKeySequence("Alt+F4"), true},
      {form->ExtractfromZIP1, "E&xtract from ZIP...", {}, false},
      {form->AddtoZIP1, "A&dd to ZIP...", {}, false},
      {form->DeletefromZIP1, "Delete &from ZIP...", {}, false},
      {form->OpenView1, "Open/&View", {}, false},
      {form->Install1, "&Install...", {}, false},
      {form->Index1, "Index...", {}, true},
      {form->About1, "About...", {}, true},
      {form->CreateNewZip1, "Create New ZIP...", {}, true},
      {form->DeleteZIP2, "Delete ZIP...", {}, false},
      {form->ExtractfromZIP2, "Extract from ZIP...", {}, false},
      {form->AddtoZIP2, "Add to ZIP...", {}, false},
      {form->DeletefromZIP2, "Delete from ZIP...", {}, false},
      {form->OpenView2, "Open/View", {}, false},
      {form->Install2, "Install...", {}, false},
  };
  for (const Item& i : items) {
    SCOPED_TRACE(i.caption);
    EXPECT_EQ(i.a->text(), i.caption);
    EXPECT_EQ(i.a->shortcut(), i.key);
    EXPECT_EQ(i.a->isEnabled(), i.enabled);
  }
  QStringList menus;
  for (QAction* a : form->menuBar()->actions()) menus << a->text();
  // View holds the window's additions (Folders, Reread); the specified menus keep their order.
  EXPECT_EQ(menus, QStringList({"&File", "&Actions", "&View", "&Help"}));
}

// The chosen name has no extension, so "fresh" becomes "fresh.zip". A new archive can be added to,
// but it has nothing to extract or delete yet, which is why the two groups differ.
TEST_F(MainformTest, NewMenuItemNamesANewArchive) {
  Show();
  desk.fileDialogAnswers.push_back(Q(dir / "fresh"));
  form->New1->trigger();
  ASSERT_EQ(desk.fileDialogSettings.size(), 1u);
  EXPECT_EQ(desk.fileDialogSettings[0].title, "Create New ZIP File");
  EXPECT_EQ(form->ZipFName->text(), Q(dir / "fresh.zip"));
  EXPECT_EQ(AddGroup(), "1");
  EXPECT_EQ(ArchiveGroup(), "0");
}

// One file given on the command line. The name is relative to the fixture's dir and may lead
// through a folder.
struct CommandLineCase {
  const char* name;
  std::string content;  // "" for an archive of two entries
  bool opens;           // ends in the archive-open state with the listing filled
  QString message;      // else shows this message and changes nothing
};

// Whatever its name, a file whose content is a ZIP archive opens, from the command line as
// from a drop; any other gets the message, saying what the file is when that is known.
TEST_F(MainformTest, CommandLineArgumentOpensByContent) {
  // Extensions and contents are crossed on purpose: a ZIP named .TXT or without any extension must
  // open, and plain text must not. The last content starts with the gzip signature 1F 8B, which is
  // what gets the extra sentence in its message.
  const CommandLineCase cases[] = {
      {"backup.zip", "", true, ""},
      {"SFX.EXE", "", true, ""},
      {"app.jar", "", true, ""},
      {"notes.TXT", "", true, ""},
      {"folder.d/archive", "", true, ""},
      {"notes.txt", "plain text, no archive", false, kOnlyZipOrExe},
      {"logs.tar.gz", "\x1F\x8B\x08 and the rest", false,
       kOnlyZipOrExe + " This file is a gzip-compressed file."},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a window that starts with its own command line. The framework has already
    // run SetUp once and will run TearDown at the end, so this order keeps the calls paired.
    TearDown();
    SetUp();
    desk.notices.clear();
    ::mkdir((dir / "folder.d").c_str(), 0755);
    // A valid archive of two entries is written first; a case with content of its own then
    // overwrites it, and an empty content leaves the archive in place.
    QString path = Zip(c.name, {{"a.txt", "hello"}, {"b.txt", "world"}});
    if (!c.content.empty()) WriteFile(dir / c.name, c.content);
    // The second argument names no existing file. The empty notices and the caption below show
    // that only the first argument counts.
    Show({path, "ignored.zip"});
    if (c.opens) {
      EXPECT_TRUE(desk.notices.empty());
      EXPECT_EQ(form->ZipFName->text(), path);
      EXPECT_EQ(form->FilesLabel->text(), "2");
      // Two entries and the header row.
      EXPECT_EQ(form->StringGrid1->RowCount(), 3);
      EXPECT_EQ(ArchiveGroup(), "1");
    } else {
      EXPECT_EQ(desk.notices, std::vector<QString>{c.message});
      EXPECT_EQ(form->ZipFName->text(), "None");
      EXPECT_EQ(AddGroup(), "0");
    }
  }
}

TEST_F(MainformTest, ARelativeCommandLinePathIsTheArchiveWhereverTheCurrentFolderGoes) {
  const QString path = Zip("rel.zip", {{"a.txt", "hello"}});
  const std::string before = rtl::GetCurrentDir();
  // The relative name is resolved against the process's current folder, so the folder has to
  // change before Show.
  rtl::SetCurrentDir(dir.path());
  Show({"rel.zip"});
  // The caption, which the commands read the path back from, names the file absolutely: an
  // extraction that moves the current folder does not send them to another rel.zip.
  EXPECT_EQ(form->ZipFName->text(), path);
  // The current folder belongs to the whole process, and leaving it changed would reach into later
  // tests. The checks before this line are EXPECTs, which do not leave the test early, so the
  // restore is reached even when one fails.
  rtl::SetCurrentDir(before);
  EXPECT_EQ(form->FilesLabel->text(), "1");
}

// A path that does not exist but ends in .ZIP, here in capitals, is taken as the archive's name.
// Unlike a name chosen through New, it switches the archive commands on as well, with only the
// header row in the listing.
TEST_F(MainformTest, CommandLineMissingZipIsNamedWithoutMessage) {
  const QString path = Q(dir / "missing.ZIP");
  Show({path});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(form->ZipFName->text(), path);
  EXPECT_EQ(AddGroup(), "1");
  EXPECT_EQ(ArchiveGroup(), "1");
  EXPECT_EQ(form->StringGrid1->RowCount(), 1);
  EXPECT_EQ(form->FilesLabel->text(), "0");
}

// The content is equally invalid in all three cases, so the extension alone picks the message,
// whatever its case. The trailing space in the first two messages is part of the text compared.
TEST_F(MainformTest, FailedOpenGivesTheExtensionsMessageAndNoArchive) {
  const struct {
    const char* name;
    QString message;
  } cases[] = {
      {"bad.zip", "ERROR - file is not a valid ZIP archive. "},
      {"bad.EXE", "ERROR - file is not a valid self-extracting EXE. "},
      {"bad.dat", kOnlyZipOrExe},
  };
  Show();
  const QString good = Zip("good.zip", {{"a.txt", "x"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every turn starts from an open archive, so the checks below prove that the failed open
    // closed it and did not merely find the window empty.
    form->OpenArchive(good);
    ASSERT_EQ(ArchiveGroup(), "1");
    desk.notices.clear();
    const std::string path = dir / c.name;
    WriteFile(path, std::string(200, 'Q') + "this is no archive at all");
    desk.fileDialogAnswers.push_back(Q(path));
    form->OpenZIP1->trigger();
    EXPECT_EQ(desk.notices, std::vector<QString>{c.message});
    EXPECT_EQ(form->ZipFName->text(), "None");
    EXPECT_EQ(AddGroup(), "0");
    EXPECT_EQ(ArchiveGroup(), "0");
  }
  ASSERT_FALSE(desk.fileDialogSettings.empty());
  const auto& s = desk.fileDialogSettings.back();
  EXPECT_EQ(s.title, "Open Existing ZIP File");
  EXPECT_EQ(s.filter, "ZIP Files (*.ZIP)|*.zip");
  EXPECT_TRUE(s.fileMustExist);
  EXPECT_TRUE(s.folderMustExist);
  // The third dialog is offered the second case's file, although that file was refused, and
  // opening good.zip in between without a dialog has not replaced it.
  EXPECT_EQ(s.initialName, Q(dir / "bad.EXE"));  // the name chosen last
}

// No file dialog answer is queued, which the fixture treats as a cancelled dialog. The install
// command goes off while the archive, its caption and its listing stay.
TEST_F(MainformTest, CancelledOpenOnlyDisablesInstall) {
  const QString path = Zip("inst.zip", {{"SETUP.EXE", "MZ"}});
  // The question comes while Show opens an archive holding SETUP.EXE, so the answer must be queued
  // before that.
  desk.answers.push_back(Desktop::Answer::No);  // no installation now
  Show({path});
  ASSERT_EQ(InstallGroup(), "1");
  form->OpenBtn->click();
  EXPECT_EQ(InstallGroup(), "0");
  EXPECT_EQ(ArchiveGroup(), "1");
  EXPECT_EQ(form->ZipFName->text(), path);
  EXPECT_EQ(form->StringGrid1->RowCount(), 2);
}

// A DOS date of 0 has month 0 and day 0, which is no calendar date, so the cell stays blank and
// the entry is still listed. The other entry shows that seconds are dropped, not rounded: 23:59:58
// becomes 23:59.
TEST_F(MainformTest, ZeroDateOpensWithAnEmptyDateCell) {
  const QString path =
      Zip("zero.zip",
          {{.name = "a.txt", .data = "x", .dosDateTime = DosDateTime(2024, 2, 29, 23, 59, 58)},
           {.name = "zero.txt", .data = "y", .dosDateTime = 0}});
  Show({path});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(form->FilesLabel->text(), "2");
  EXPECT_EQ(Column(3), (std::vector<std::string>{"29/02/2024  23:59", ""}));
}

TEST_F(MainformTest, ListingCells) {
  const QString path = Zip("cells.zip", {{.name = "docs/readme.txt",
                                          .data = std::string(900, 'r'),
                                          .dosDateTime = DosDateTime(2001, 12, 31, 9, 5, 0)},
                                         {.name = std::string("caf\xE9.txt"),
                                          .data = "",
                                          .unixMode = 0,  // made on Windows
                                          .dosDateTime = DosDateTime(1980, 1, 1, 0, 0, 0)}});
  Show({path});
  // The name shown decoded (its one legacy byte read as CP1252), the stored bytes kept.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"docs/readme.txt", "café.txt"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"900", "0"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"900", "0"}));
  // 1 January 1980 is the earliest date the DOS format can hold. It must be shown, unlike the raw
  // value 0, which gives an empty cell.
  EXPECT_EQ(Column(3), (std::vector<std::string>{"31/12/2001  09:05", "01/01/1980  00:00"}));
  // Grid rows count the header as row 0, so row 2 is the second entry. Its name is compared as raw
  // bytes, with E9 still a single byte.
  EXPECT_EQ(form->StringGrid1->CellBytes(2), QByteArray("caf\xE9.txt"));
  EXPECT_EQ(form->StringGrid1->FixedRows(), 1);
}

// An archive without entries still counts as open, so the archive commands are on, yet the header
// is not a fixed row because nothing follows it.
TEST_F(MainformTest, EmptyArchiveOpensWithHeaderOnly) {
  const QString path = Zip("empty.zip", {});
  Show({path});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(ArchiveGroup(), "1");
  EXPECT_EQ(form->StringGrid1->RowCount(), 1);
  EXPECT_EQ(form->StringGrid1->FixedRows(), 0);
  EXPECT_EQ(form->FilesLabel->text(), "0");
}

TEST_F(MainformTest, LayoutFollowsTheWidth) {
  Show();
  form->resize(700, form->height());
  // The layout reacts to resize events, so these must be delivered before anything is measured.
  QApplication::processEvents();
  TSortGrid* g = form->StringGrid1;
  // Read after the resize, and read afresh for the next width further down, because the expected
  // positions follow the grid's client width and not the window's.
  const int client = g->ClientWidth();
  EXPECT_EQ(g->GetScrollBars(), TSortGrid::ScrollBars::Vertical);
  EXPECT_EQ(g->ColWidth(0), 312);
  // The last column takes what the others leave: 480 is 312 for the first, 84 for the second and
  // the remaining 84 for the third.
  EXPECT_EQ(g->ColWidth(3), client - 480);
  EXPECT_EQ(form->ZipFName->width(), client - 200);
  EXPECT_EQ(form->FilesLabel->x(), client - 80);
  EXPECT_EQ(form->Label1->x(), client - 40);

  g->SetColWidth(1, 20);  // a dragged border is set back on the next resize
  form->resize(600, form->height());
  QApplication::processEvents();
  EXPECT_EQ(g->ColWidth(1), 84);
  EXPECT_EQ(g->GetScrollBars(), TSortGrid::ScrollBars::Vertical);
  EXPECT_EQ(g->ColWidth(3), g->ClientWidth() - 480);

  // One pixel below 600 the layout stops shrinking and a horizontal scroll bar appears. The last
  // column stays at 120, so that 480 + 120 = 600, and the labels stay at 600 - 80 = 520 and 600 -
  // 40 = 560. The name field keeps 410, which is not what the formula for wider windows would
  // give.
  form->resize(599, form->height());
  QApplication::processEvents();
  EXPECT_EQ(g->GetScrollBars(), TSortGrid::ScrollBars::Both);
  EXPECT_EQ(g->ColWidth(3), 120);
  EXPECT_EQ(form->ZipFName->width(), 410);
  EXPECT_EQ(form->FilesLabel->x(), 520);
  EXPECT_EQ(form->Label1->x(), 560);
}

// Drops arrive as Qt drop events of local file URLs (the fixture's DropFiles).
TEST_F(MainformTest, Drops) {
  const QString open = Zip("open.zip", {{"a.txt", "x"}});
  Show({open});
  const QString other = Zip("lower.zip", {{"b.txt", "y"}, {"c.txt", "z"}});

  // Both files are valid archives, and one is already open; the number of files alone causes the
  // refusal, and the open archive stays.
  DropFiles({other, open});
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - Tarvil can only open one file at a time."});
  EXPECT_EQ(form->ZipFName->text(), open);

  desk.notices.clear();
  // The name has 244 characters and its folder 200, each below the usual limit of 255 for one path
  // component, while the whole path is longer than 444.
  const std::string longName = std::string(240, 'n') + ".zip";  // taken whole, never cut
  const std::string longDir = dir / std::string(200, 'd');
  ::mkdir(longDir.c_str(), 0755);
  const std::string longPath = longDir + "/" + longName;
  WriteFile(longPath, BuildZip({{"long.txt", "l"}}));
  DropFiles({Q(longPath)});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(form->ZipFName->text(), Q(longPath));
  EXPECT_EQ(form->FilesLabel->text(), "1");

  DropFiles({other});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(form->ZipFName->text(), other);
  EXPECT_EQ(form->FilesLabel->text(), "2");

  // A folder named like an archive: no message, the name is taken, nothing is read.
  const std::string folder = dir / "folder.zip";
  ::mkdir(folder.c_str(), 0755);
  DropFiles({Q(folder)});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(form->ZipFName->text(), Q(folder));
  EXPECT_EQ(ArchiveGroup(), "1");
  // These are still the two entries of lower.zip, dropped before: the caption has moved to the
  // folder but the listing has not been refilled.
  EXPECT_EQ(form->FilesLabel->text(), "2");
  EXPECT_EQ(form->StringGrid1->RowCount(), 3);

  // No such file exists, and its extension is neither .zip nor .exe. The drop gives a message and
  // leaves the caption as it was.
  DropFiles({Q(dir / "x.txt")});
  EXPECT_EQ(desk.notices, std::vector<QString>{kOnlyZipOrExe});
  EXPECT_EQ(form->ZipFName->text(), Q(folder));

  desk.notices.clear();
  const QString jar = Zip("lib.jar", {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"}});
  DropFiles({jar});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(form->ZipFName->text(), jar);
  EXPECT_EQ(form->FilesLabel->text(), "1");
}

// The first part of a split archive, named on the command line, opens the whole set; adding
// to it is refused with a message, and a set missing a part says which.
TEST_F(MainformTest, SplitArchiveOpensFromItsFirstPart) {
  // Random bytes do not compress, so 150000 of them at 65536 per part need three parts: set.z01,
  // set.z02 and set.zip. Compressible data could fit in one part and leave nothing to test.
  ASSERT_EQ(Sh("cd " + ShellQuote(dir.path()) +
               " && head -c 150000 /dev/urandom > r.bin && zip -q -s 64k set.zip r.bin"),
            0);
  const QString first = Q(dir / "set.z01");
  Show({first});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(form->ZipFName->text(), first);
  EXPECT_EQ(form->FilesLabel->text(), "1");
  EXPECT_EQ(Column(0), std::vector<std::string>{"r.bin"});
  // It reads as one archive but is never changed: the status strip says so and the commands
  // that would change it are off.
  const QLabel* mark = form->findChild<QLabel*>("ReadOnlyMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isVisibleTo(form));
  EXPECT_EQ(mark->text(), "read-only: a split archive");
  EXPECT_FALSE(form->AddToBtn->isEnabled());
  EXPECT_FALSE(form->DelFromBtn->isEnabled());
  EXPECT_TRUE(form->ExtractBtn->isEnabled());

  // The buttons are disabled, so the archiver is called directly to show that it refuses the
  // change by itself and does not rely on the window's command states.
  form->Archiver1.FSpecArgs = {"r.bin"};
  form->Archiver1.DeleteFiles();
  ASSERT_EQ(desk.notices.size(), 1u);
  EXPECT_TRUE(desk.notices[0].contains("split archive")) << desk.notices[0].toStdString();

  desk.notices.clear();
  // Taking away the middle part makes the set incomplete while the dropped first part still
  // exists. This failed open leaves the window without an archive.
  ASSERT_EQ(::rename((dir / "set.z02").c_str(), (dir / "gone").c_str()), 0);
  DropFiles({first});
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - part set.z02 is missing."});
  EXPECT_EQ(form->ZipFName->text(), "None");
}

TEST_F(MainformTest, NewAppendsZipUnlessTheNameHoldsIt) {
  ::mkdir((dir / "f.zip").c_str(), 0755);
  // The search for ".zip" ignores case and covers the whole path: it is found in the middle of
  // "old.zip.bak" and, for "f.zip/plain", only in the folder's name. Only "backup" lacks it and is
  // lengthened.
  const struct {
    std::string chosen, named;
  } cases[] = {
      {dir / "backup", dir / "backup.zip"},
      {dir / "BACKUP.ZIP", dir / "BACKUP.ZIP"},
      {dir / "old.zip.bak", dir / "old.zip.bak"},
      {dir / "f.zip/plain", dir / "f.zip/plain"},
  };
  const QString open = Zip("open.zip", {{"a.txt", "x"}});
  Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Starting from an open archive with one entry shows that New empties the listing and turns
    // the archive commands off.
    form->OpenArchive(open);
    desk.fileDialogAnswers.push_back(Q(c.chosen));
    form->NewBtn->click();
    EXPECT_EQ(form->ZipFName->text(), Q(c.named));
    EXPECT_EQ(form->Archiver1.ZipFilename(), c.named);
    EXPECT_EQ(form->StringGrid1->RowCount(), 1);
    EXPECT_EQ(form->FilesLabel->text(), "0");
    EXPECT_EQ(AddGroup(), "1");
    EXPECT_EQ(ArchiveGroup(), "0");
    EXPECT_EQ(InstallGroup(), "0");
    // New only names the archive; no file is created at this point.
    EXPECT_FALSE(rtl::FileExists(c.named));
  }
  const auto& s = desk.fileDialogSettings.back();
  EXPECT_EQ(s.title, "Create New ZIP File");
  EXPECT_FALSE(s.fileMustExist);
  EXPECT_FALSE(s.folderMustExist);
  // The second dialog starts from the first case's name with the extension already added, even
  // though open.zip was opened in between.
  EXPECT_EQ(desk.fileDialogSettings[1].initialName, Q(dir / "backup.zip"));  // kept lengthened
  EXPECT_TRUE(desk.notices.empty());
}

// Three rounds on one existing file: the user declines, the user agrees but the deletion fails,
// the user agrees and it succeeds. Only the last may change the window.
TEST_F(MainformTest, NewOverAnExistingFile) {
  const QString open = Zip("open.zip", {{"a.txt", "x"}});
  Show({open});
  const std::string existing = dir / "existing.zip";
  WriteFile(existing, BuildZip({{"old.txt", "old"}}));
  const QString question = "Overwrite Existing File (" + Q(existing) + ")?";

  desk.fileDialogAnswers.push_back(Q(existing));
  desk.answers.push_back(Desktop::Answer::No);
  form->NewBtn->click();
  EXPECT_EQ(desk.questions, std::vector<QString>{question});
  EXPECT_TRUE(rtl::FileExists(existing));
  EXPECT_EQ(form->ZipFName->text(), open);
  EXPECT_EQ(ArchiveGroup(), "1");

  MakeUndeletable(existing);
  desk.fileDialogAnswers.push_back(Q(existing));
  desk.answers.push_back(Desktop::Answer::Yes);
  form->NewBtn->click();
  ASSERT_EQ(desk.notices.size(), 1u);
  // The text in the parentheses is not fixed here, so the start and the end of the message are
  // compared separately.
  EXPECT_TRUE(desk.notices[0].startsWith("ERROR - unable to delete " + Q(existing) + " ("));
  EXPECT_TRUE(desk.notices[0].endsWith(")."));
  EXPECT_TRUE(rtl::FileExists(existing));
  EXPECT_EQ(form->ZipFName->text(), open);
  EXPECT_EQ(ArchiveGroup(), "1");
  TearDown();  // lifts the protection
  SetUp();
  Show();

  // The new window has no archive open, and the path is still usable because dir outlives the
  // restart.
  WriteFile(existing, BuildZip({{"old.txt", "old"}}));
  desk.fileDialogAnswers.push_back(Q(existing));
  desk.answers.push_back(Desktop::Answer::Yes);
  form->NewBtn->click();
  // The old file is removed as soon as the name is accepted. The path is then free, and the
  // archive commands stay off.
  EXPECT_FALSE(rtl::FileExists(existing));
  EXPECT_EQ(form->ZipFName->text(), Q(existing));
  EXPECT_EQ(AddGroup(), "1");
  EXPECT_EQ(ArchiveGroup(), "0");
}

// Each round asks through another control: the toolbar button, the File menu's action, then
// DeleteZIP2. A refusal and a failed deletion must both leave the archive open.
TEST_F(MainformTest, DeleteZip) {
  const QString path = Zip("victim.zip", {{"a.txt", "x"}});
  Show({path});
  const QString question = "Are you sure you want to delete: " + path + "?";

  desk.answers.push_back(Desktop::Answer::No);
  form->DelZipBtn->click();
  EXPECT_EQ(desk.questions, std::vector<QString>{question});
  EXPECT_TRUE(rtl::FileExists(path.toStdString()));
  EXPECT_EQ(ArchiveGroup(), "1");

  MakeUndeletable(path.toStdString());
  desk.answers.push_back(Desktop::Answer::Yes);
  form->DeleteZIP1->trigger();
  ASSERT_EQ(desk.notices.size(), 1u);
  EXPECT_TRUE(desk.notices[0].startsWith("ERROR - unable to delete " + path + " ("));
  EXPECT_EQ(form->ZipFName->text(), path);
  EXPECT_EQ(ArchiveGroup(), "1");
  // The restart leaves victim.zip on disk, so the next Show opens the same file again without
  // rebuilding it.
  TearDown();
  SetUp();
  Show({path});

  desk.answers.push_back(Desktop::Answer::Yes);
  form->DeleteZIP2->trigger();
  EXPECT_FALSE(rtl::FileExists(path.toStdString()));
  EXPECT_EQ(form->ZipFName->text(), "None");
  EXPECT_EQ(form->FilesLabel->text(), "0");
  EXPECT_EQ(form->StringGrid1->RowCount(), 1);
  EXPECT_EQ(AddGroup(), "0");
  EXPECT_EQ(ArchiveGroup(), "0");

  // Removed behind the window's back: the file is missing and nothing changes.
  const QString gone = Zip("gone.zip", {{"a.txt", "x"}});
  // The file is deleted only after the window has opened it, so caption and listing describe an
  // archive that no longer exists. The command reports this and keeps both the name and the
  // command states.
  form->OpenArchive(gone);
  std::remove(gone.toLocal8Bit().constData());
  desk.notices.clear();
  form->DelZipBtn->click();
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - ZIP file not found (" + gone + ")."});
  EXPECT_EQ(form->ZipFName->text(), gone);
  EXPECT_EQ(ArchiveGroup(), "1");
}

// A press and release on a listing cell; the fixed row is the grid's header.
void ClickCell(TSortGrid* g, int col, int row, Qt::MouseButton button) {
  // Rows are counted as the grid counts them, header included. With one fixed row, row 2 is model
  // row 2 - 1 = 1; with none, row 0 is model row 0 and the click lands in the grid's body.
  QWidget* target;
  QPoint p;
  if (row < g->FixedRows()) {
    QHeaderView* h = g->horizontalHeader();
    target = h->viewport();
    // The middle of the section keeps clear of its borders, where a press would start resizing the
    // column.
    p = QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
  } else {
    // Item views take mouse events on their viewport, and visualRect is in viewport coordinates
    // too.
    target = g->viewport();
    p = g->visualRect(g->model()->index(row - g->FixedRows(), col)).center();
  }
  QTest::mousePress(target, button, Qt::NoModifier, p);
  QTest::mouseRelease(target, button, Qt::NoModifier, p);
}

TEST_F(MainformTest, HeaderClicksSortAndDetachTheContextMenu) {
  const QString path = Zip("sort.zip", {{"b-900.txt", std::string(900, 'x')},
                                        {"A-1000.txt", std::string(1000, 'x')},
                                        {"a-900.txt", std::string(900, 'y')}});
  Show({path});
  form->activateWindow();
  // A widget gets the keyboard focus only in an active window, so the focus check below would fail
  // without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  TSortGrid* g = form->StringGrid1;
  ClickCell(g, 0, 1, Qt::LeftButton);  // gives the listing the focus
  ASSERT_TRUE(g->Focused());
  EXPECT_EQ(form->PopupMenu, form->PopupMenu1);

  // A left click sorts ascending, by number: as text, "1000" would come before "900". The two
  // entries of 900 keep their stored order, b before a.
  ClickCell(g, 1, 0, Qt::LeftButton);
  EXPECT_EQ(Column(0),
            (std::vector<std::string>{"b-900.txt", "a-900.txt", "A-1000.txt"}));  // stable
  EXPECT_EQ(form->PopupMenu, nullptr);  // released over the fixed header row

  // The right button sorts descending, and the equal sizes still stand b before a, so the order is
  // not simply the ascending one reversed.
  ClickCell(g, 1, 0, Qt::RightButton);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"A-1000.txt", "b-900.txt", "a-900.txt"}));
  EXPECT_EQ(form->PopupMenu, nullptr);

  ClickCell(g, 0, 0, Qt::LeftButton);  // case-insensitive: "A-1000" and "a-900" by their digits
  EXPECT_EQ(Column(0), (std::vector<std::string>{"A-1000.txt", "a-900.txt", "b-900.txt"}));

  // A click on an entry's row attaches the context menu again.
  ClickCell(g, 0, 2, Qt::LeftButton);
  EXPECT_EQ(form->PopupMenu, form->PopupMenu1);

  // New1 no longer refills; a refill happens on every read (here: reopening).
  form->OpenArchive(path);
  // The stored order is back, so a chosen sort does not carry over to the next read.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"b-900.txt", "A-1000.txt", "a-900.txt"}));
}

// With one entry the header is still a fixed row, so a click on it detaches the context menu
// although there is nothing to sort.
TEST_F(MainformTest, HeaderClicksDoNothingWithFewerThanTwoEntries) {
  const QString one = Zip("one.zip", {{"z.txt", "1"}});
  Show({one});
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  TSortGrid* g = form->StringGrid1;
  ClickCell(g, 0, 1, Qt::LeftButton);
  ClickCell(g, 0, 0, Qt::RightButton);
  EXPECT_EQ(Column(0), std::vector<std::string>{"z.txt"});
  EXPECT_EQ(form->PopupMenu, nullptr);

  form->OpenArchive(Zip("empty.zip", {}));
  // With no fixed row, ClickCell sends this click to the grid's body, so the context menu is
  // attached again where a click on a real header would detach it.
  ClickCell(g, 0, 0, Qt::LeftButton);  // the header row is an ordinary row now
  EXPECT_EQ(g->FixedRows(), 0);
  EXPECT_EQ(form->PopupMenu, form->PopupMenu1);
}

}  // namespace
}  // namespace tarvil::test
