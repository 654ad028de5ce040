// The entry commands end to end with the real engines: add, extract, delete, view, the
// installer, help, closing; and the progress and message handlers.
#include <sys/stat.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "dialogs/Addunit.h"
#include "dialogs/DialogResults.h"
#include "dialogs/extrunit.h"
#include "dialogs/msgunit.h"
#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

class CommandsTest : public MainformTest {
 protected:
  // The entries are stored out of order, so row 1 is c.txt as the archive opens and a.txt once the
  // listing is sorted by name.
  QString Archive3() {
    return Zip("three.zip",
               {{"c.txt", "ccc"}, {"docs/readme.txt", "read me"}, {"a.txt", "a"}, {"b.txt", "bb"}});
  }
};

TEST_F(CommandsTest, ProgressBarMaxima) {
  Show();
  // The maximum is the size divided by 32768, rounded down, but at least 2. So 98303 gives 2 and
  // 98304 gives 3, while INT32_MAX gives 65535 by the division alone.
  const struct {
    int32_t size;
    int max;
  } cases[] = {
      {0, 2},
      {65535, 2},
      {65536, 2},
      {3 * 32768, 3},
      {3 * 32768 - 1, 2},
      {100 * 32768, 100},
      {INT32_MAX, 65535},
  };
  QProgressBar* bar = Msgform->ProgressBar1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // The handler is called directly, without an engine, so sizes up to the largest int32_t can be
    // tried without such files.
    form->Archiver1Progress(FileStarted, "f.bin", c.size);
    EXPECT_EQ(Msgform->FileBeingZipped->text(), "f.bin");
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), c.max);
    EXPECT_EQ(bar->value(), 1);
  }
  form->Archiver1Progress(FileStarted, "g.bin", 3 * 32768);
  // From 1, two advances reach the maximum of 3 and the other eight must leave it there.
  for (int i = 0; i < 10; ++i) form->Archiver1Progress(FileAdvanced, "", 0);
  EXPECT_EQ(bar->value(), 3);  // stops at the maximum, never wraps
  // The end of a batch clears the name and puts the bar back to 1 within a range of 1 to 10.
  form->Archiver1Progress(BatchFinished, "", 0);
  EXPECT_EQ(Msgform->FileBeingZipped->text(), "");
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 10);
  EXPECT_EQ(bar->value(), 1);
  // The handler has to let events through while it reports progress; the tests of Cancel below
  // rely on that to get their click in.
  EXPECT_GE(desk.processEventsCalls, 10);
}

TEST_F(CommandsTest, MessageHandlerShowsOnlyErrors) {
  Show();
  Msgform->Memo1->clear();
  // All three texts go to the memo, but zero and negative codes stay there. Only the positive code
  // also raises a notice.
  form->Archiver1Message(0, "info");
  form->Archiver1Message(-1, "negative");
  form->Archiver1Message(3, "bad");
  EXPECT_EQ(Msgform->Memo1->toPlainText(), "info\nnegative\nbad");
  EXPECT_EQ(desk.notices, std::vector<QString>{"Error Message from Zip Engine: bad"});
}

TEST_F(CommandsTest, AddPreconditions) {
  Show();
  form->AddButClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - you must open a zip file first."});
  // The one log entry is the notice. A dialog would have added an entry of its own.
  EXPECT_TRUE(desk.log.size() == 1);  // no dialog

  desk.notices.clear();
  // Dialog answers are queued before the click, because the click runs the whole command, file
  // dialog included, before it returns.
  desk.fileDialogAnswers.push_back(Q(dir / "new.zip"));
  form->NewBtn->click();
  desk.onModal = [](QDialog* d) { qobject_cast<TAddForm*>(d)->CancelBut->click(); };
  // Put into the list by hand, to show that cancelling the dialog does not empty it. A completed
  // add does empty it, as the next test checks.
  AddForm->SelectedList->addItem("/kept/line");
  form->AddToBtn->click();
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(AddForm->SelectedList->count(), 1);  // kept for the next opening

  // Answers OK with an empty list, which is refused after the dialog and not before it.
  AnswerAddFiles({}, false);
  form->AddToBtn->click();
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - no files selected."});
}

TEST_F(CommandsTest, AddToANewArchive) {
  Show();
  const std::string src = dir / "src";
  WriteFile(src + "/one.txt", "1");
  WriteFile(src + "/two.txt", "22");
  // Given without an extension; the archive that results is made.zip, as the memo's first line
  // shows.
  desk.fileDialogAnswers.push_back(Q(dir / "made"));
  form->NewBtn->click();
  AnswerAddFiles({Q(src + "/one.txt"), Q(src + "/two.txt")}, false);
  form->AddtoZIP1->trigger();
  EXPECT_EQ(desk.notices, std::vector<QString>{"2 files have been added"});
  // AnswerAddFiles always ticks the recursion box, so this option is on. The folder names were
  // declined, so the listing shows bare names although the files came from src.
  EXPECT_TRUE(form->Archiver1.AddOptions.Has(AddRecurseDirs));
  EXPECT_FALSE(form->Archiver1.AddOptions.Has(AddDirNames));
  EXPECT_FALSE(form->Archiver1.AddOptions.Has(AddForceDOS));
  EXPECT_EQ(AddForm->SelectedList->count(), 0);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"one.txt", "two.txt"}));
  EXPECT_EQ(form->FilesLabel->text(), "2");
  EXPECT_EQ(ArchiveGroup(), "1");
  EXPECT_FALSE(Msgform->isVisible());
  // An add disables Cancel while it runs, so this checks that it is enabled again for the next
  // command.
  EXPECT_TRUE(Msgform->CancelBut->isEnabled());
  EXPECT_TRUE(Msgform->Memo1->toPlainText().startsWith("Beginning Add to " + Q(dir / "made.zip")));
}

TEST_F(CommandsTest, ExtractAllAndSelectedRowsOfASortedListing) {
  const QString path = Archive3();
  Show({path});
  form->StringGrid1->SortColumn(0, false);  // a.txt b.txt c.txt docs/readme.txt
  // Rows 1 and 2 are now a.txt and b.txt, although these are the third and fourth entries in the
  // archive. The extraction must therefore go by the rows as sorted and not by archive positions.
  form->StringGrid1->SetSelection(1, 2);

  const std::string some = dir / "some";
  ::mkdir(some.c_str(), 0755);
  AnswerExtract(Q(some), 1, false);
  form->ExtractBtn->click();
  EXPECT_EQ(desk.notices, std::vector<QString>{"2 files have been extracted"});
  EXPECT_EQ(ReadFile(some + "/a.txt"), "a");
  EXPECT_EQ(ReadFile(some + "/b.txt"), "bb");
  // In archive order c.txt comes first, so it would appear here if row numbers were taken for
  // entry positions.
  EXPECT_FALSE(rtl::FileExists(some + "/c.txt"));
  EXPECT_FALSE(Msgform->isVisible());

  desk.notices.clear();
  const std::string all = dir / "all";
  ::mkdir(all.c_str(), 0755);
  // Choice 0 asks for the whole archive although two rows were selected earlier, and expanding the
  // names brings back the docs folder.
  AnswerExtract(Q(all), 0, true);
  form->ExtractfromZIP2->trigger();
  EXPECT_EQ(desk.notices, std::vector<QString>{"4 files have been extracted"});
  EXPECT_EQ(ReadFile(all + "/docs/readme.txt"), "read me");
}

TEST_F(CommandsTest, ExtractPreconditions) {
  Show();
  form->ExtractButClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - file not found (None)."});

  desk.notices.clear();
  form->OpenArchive(Zip("empty.zip", {}));
  AnswerExtract(Q(dir.path()), 0, false);
  form->ExtractButClick();
  // This complaint comes after the dialog was accepted. The same command cancelled, below, ends
  // without any notice.
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - no files to extract."});

  desk.notices.clear();
  desk.onModal = [](QDialog* d) { qobject_cast<TExtract*>(d)->CancelBtn->click(); };
  form->ExtractButClick();
  EXPECT_TRUE(desk.notices.empty());
}

TEST_F(CommandsTest, DeleteSelectedEntries) {
  const QString path = Archive3();
  Show({path});
  form->StringGrid1->SetSelection(1, 2);  // c.txt, docs/readme.txt

  // The first round answers No, and the four entries must remain. The second finds the same two
  // rows still selected and deletes them.
  desk.answers.push_back(Desktop::Answer::No);
  form->DelFromBtn->click();
  EXPECT_EQ(desk.questions, std::vector<QString>{"Delete selected files from: " + path + "?"});
  EXPECT_EQ(form->FilesLabel->text(), "4");

  desk.answers.push_back(Desktop::Answer::Yes);
  form->DeletefromZIP1->trigger();
  EXPECT_EQ(desk.notices, std::vector<QString>{"2 files were Deleted"});
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(form->FilesLabel->text(), "2");
  EXPECT_FALSE(Msgform->isVisible());

  desk.notices.clear();
  form->OpenArchive(Zip("empty.zip", {}));
  // No answer is queued: an empty archive is reported without the user being asked to confirm
  // anything.
  form->DeleteButClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - no files to delete."});
}

TEST_F(CommandsTest, ViewExtractsIntoTempDirAndOpens) {
  const QString path = Archive3();
  Show({path});
  // Two rows are too many to view. The command must stop before it extracts, so the temporary
  // folder does not even exist afterwards.
  form->StringGrid1->SetSelection(1, 2);
  form->OpenViewBtn->click();
  EXPECT_EQ(desk.notices,
            std::vector<QString>{"ERROR - only one file at a time can be opened or viewed."});
  EXPECT_FALSE(rtl::DirectoryExists(tarvil::TempDir));

  desk.notices.clear();
  form->StringGrid1->SetSelection(2, 2);
  form->OpenView1->trigger();
  EXPECT_TRUE(desk.notices.empty());
  // The entry keeps its folder below the temporary one, so the path handed to the desktop contains
  // docs/ as well.
  EXPECT_EQ(ReadFile(tarvil::TempDir + "docs/readme.txt"), "read me");
  EXPECT_EQ(desk.opened, std::vector<QString>{Q(tarvil::TempDir + "docs/readme.txt")});

  // No associated program: the text editor, with the path as one argument.
  desk.associatedProgramStarts = false;
  form->StringGrid1->SetSelection(1, 1);
  form->StringGrid1DblClick();
  ASSERT_EQ(desk.started.size(), 1u);
  EXPECT_EQ(desk.started[0], QStringList({"mousepad", Q(tarvil::TempDir + "c.txt")}));

  // Now the text editor does not start either. Only when both ways have failed does the user get a
  // notice.
  desk.programStarts = [](const QString&, const QStringList&) { return false; };
  form->StringGrid1DblClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - unable to open or view file."});
}

TEST_F(CommandsTest, ViewPreconditionsAndUnsafeNames) {
  Show();
  form->StringGrid1DblClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR: file not found None."});

  desk.notices.clear();
  form->OpenArchive(Zip("empty.zip", {}));
  form->StringGrid1DblClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - no files to open or view."});

  // Names that would leave the temporary folder: one climbs out at once, one is absolute, and in
  // the third "a/.." cancels itself out so that the second ".." climbs out. None may reach a
  // program.
  for (const char* name : {"../escape.txt", "/etc/passwd", "a/../../up.txt"}) {
    SCOPED_TRACE(name);
    desk.notices.clear();
    form->OpenArchive(Zip("unsafe.zip", {{name, "x"}}));
    form->StringGrid1->SetSelection(1, 1);
    form->StringGrid1DblClick();
    // These lists are not cleared between rounds, so they also show that no earlier name was
    // opened or started.
    EXPECT_TRUE(desk.opened.empty());
    EXPECT_TRUE(desk.started.empty());
    EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - unable to open or view file."});
  }
}

TEST_F(CommandsTest, InstallerDetection) {
  // The name is matched whatever its case and position in the archive, but only at the top level:
  // disk1/SETUP.EXE does not count.
  const struct {
    std::vector<ZipEntry> items;
    bool installer;
  } cases[] = {
      {{{"Setup.exe", "MZ"}}, true},
      {{{"disk1/SETUP.EXE", "MZ"}}, false},
      {{{"README.TXT", "r"}, {"SETUP.EXE", "MZ"}, {"LICENSE.TXT", "l"}}, true},
      {{{"SETUP.EXE", "MZ"}, {"INSTALL.EXE", "MZ"}}, true},
  };
  const QString question =
      "This archive contains an INSTALL.EXE or SETUP.EXE program.\rDo you want to extract the "
      "archive "
      "into a temporary folder and\rrun the installation?";
  Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items.front().name);
    // The scripted desktop collects questions across rounds, so the count below would otherwise
    // include those of earlier archives.
    desk.questions.clear();
    form->OpenArchive(Zip("inst.zip", c.items));
    EXPECT_EQ(InstallGroup(), c.installer ? "1" : "0");
    // An archive with both programs still asks just once.
    EXPECT_EQ(desk.questions.size(), c.installer ? 1u : 0u);
    if (c.installer) {
      EXPECT_EQ(desk.questions[0], question);
    }
  }
  EXPECT_FALSE(rtl::DirectoryExists(tarvil::TempDir));  // every question was answered No

  // Install after No: no question; INSTALL.EXE first, SETUP.EXE when it does not start.
  desk.questions.clear();
  // Decides whether a started program counts as running. The form still shows the last archive of
  // the table, which holds both installers, so INSTALL.EXE fails and SETUP.EXE must be tried next.
  desk.programStarts = [](const QString& program, const QStringList&) {
    return program.endsWith("SETUP.EXE");
  };
  form->InstallBtn->click();
  EXPECT_TRUE(desk.questions.empty());
  // Attempts are recorded whether or not they succeed, which makes the order of the two visible.
  ASSERT_EQ(desk.started.size(), 2u);
  EXPECT_EQ(desk.started[0], QStringList{Q(tarvil::TempDir + "INSTALL.EXE")});
  EXPECT_EQ(desk.started[1], QStringList{Q(tarvil::TempDir + "SETUP.EXE")});
  EXPECT_TRUE(rtl::FileExists(tarvil::TempDir + "INSTALL.EXE"));
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_FALSE(InstallRequested);

  desk.programStarts = [](const QString&, const QStringList&) { return false; };
  form->Install2->trigger();
  EXPECT_EQ(desk.notices, std::vector<QString>{"Unable to perform the installation"});
  // A failed installation leaves the commands enabled, so the user can try again.
  EXPECT_EQ(InstallGroup(), "1");

  // A mixed-case installer is started under its stored spelling.
  desk.started.clear();
  // Refuses an attempt under the name INSTALL.EXE and accepts any other. The second of the two
  // attempts must then carry the entry's own spelling, which matters where file names are
  // case-sensitive.
  desk.programStarts = [](const QString& program, const QStringList&) {
    return !program.endsWith("INSTALL.EXE");
  };
  // Queued before the archive is opened, since the question is asked while it opens.
  desk.answers.push_back(Desktop::Answer::Yes);
  form->OpenArchive(Zip("mixed.zip", {{"Setup.exe", "MZ"}}));
  ASSERT_EQ(desk.started.size(), 2u);
  EXPECT_EQ(desk.started[1], QStringList{Q(tarvil::TempDir + "Setup.exe")});
}

TEST_F(CommandsTest, TempDirIsTheUsersAndMadeWhenFirstNeeded) {
  EXPECT_EQ(tarvil::TempDir, dir / "cache/tarvil/temp/");
  const QString path = Archive3();
  Show({path});
  // Opening and listing an archive must leave no trace; the folder appears with the first view.
  EXPECT_FALSE(rtl::DirectoryExists(dir / "cache"));
  form->StringGrid1->SetSelection(1, 1);
  form->OpenViewBtn->click();
  EXPECT_TRUE(desk.errors.empty());
  for (const std::string level : {"cache", "cache/tarvil", "cache/tarvil/temp"}) {
    struct stat st;
    ASSERT_EQ(::stat((dir / level).c_str(), &st), 0) << level;
    // The mask drops the file type but keeps the set-id and sticky bits along with the
    // permissions, so each level must be exactly 0700, open to its owner alone.
    EXPECT_EQ(st.st_mode & 07777, 0700u) << level;
  }
}

// An absolute XDG_CACHE_HOME is used, with or without a slash at its end. If it is unset, empty or
// relative, the folder falls back to .cache below HOME, as the last three rows show.
TEST(UserTempDirTest, FollowsTheCacheHome) {
  struct Case {
    const char* cache;  // nullptr: unset
    const char* home;
    std::string expected;
  } cases[] = {
      {"/x/cache", "/home/u", "/x/cache/tarvil/temp/"},
      {"/x/cache/", "/home/u", "/x/cache/tarvil/temp/"},
      {nullptr, "/home/u", "/home/u/.cache/tarvil/temp/"},
      {"", "/home/u", "/home/u/.cache/tarvil/temp/"},
      {"relative/cache", "/home/u", "/home/u/.cache/tarvil/temp/"},
  };
  // Copied into strings because the pointers from getenv may not survive setenv. The environment
  // belongs to the whole process, so later tests would see the changes. An unset cache variable
  // comes back as empty, which UserTempDir treats the same way.
  const std::string savedCache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const Case& c : cases) {
    // A null value cannot be passed to setenv, so the unset case needs its own call.
    if (c.cache)
      ::setenv("XDG_CACHE_HOME", c.cache, 1);
    else
      ::unsetenv("XDG_CACHE_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(tarvil::UserTempDir(), c.expected) << (c.cache ? c.cache : "(unset)");
  }
  ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
  ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(CommandsTest, TempDirThatCannotBeCreated) {
  const QString path = Archive3();
  Show({path});
  // A regular file stands where a folder is needed. Creating anything below it fails even for
  // root, which a folder without write permission would not ensure.
  WriteFile(dir / "a-file", "");
  tarvil::TempDir = dir / "a-file/tarvil/temp/";
  form->StringGrid1->SetSelection(1, 1);
  form->OpenViewBtn->click();
  // The failure arrives in errors and not among the notices, and the view ends there with nothing
  // opened.
  ASSERT_EQ(desk.errors.size(), 1u);
  EXPECT_EQ(desk.errors[0].toStdString(), "Invalid filename");
  EXPECT_TRUE(desk.opened.empty());
}

TEST_F(CommandsTest, Help) {
  Show();
  const QString question =
      "Full help is not yet available. Do you want to view the Tarvil information file?";
  form->HelpBtn->click();  // answered No
  EXPECT_EQ(desk.questions, std::vector<QString>{question});
  EXPECT_TRUE(desk.started.empty());

  // The user says Yes but the text file is not there yet, so the notice appears in place of the
  // editor.
  desk.answers.push_back(Desktop::Answer::Yes);
  form->Index1->trigger();
  EXPECT_EQ(desk.notices, std::vector<QString>{"Unable to find TARVIL.TXT."});

  WriteFile(form->ExeFolder + "tarvil.txt", "info");
  // The question comes up each time, so each trigger needs an answer of its own.
  desk.answers.push_back(Desktop::Answer::Yes);
  form->Index1->trigger();
  ASSERT_EQ(desk.started.size(), 1u);
  EXPECT_EQ(desk.started[0], QStringList({"mousepad", Q(form->ExeFolder + "tarvil.txt")}));
}

TEST_F(CommandsTest, ClosingAndTheTemporaryFolder) {
  Show();
  // There is no temporary folder yet, so closing goes ahead without a question.
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_TRUE(desk.questions.empty());

  WriteFile(tarvil::TempDir + "top.txt", "t");
  WriteFile(tarvil::TempDir + "docs/sub/deep.txt", "d");
  ::symlink(dir.path().c_str(), (tarvil::TempDir + "link").c_str());  // never followed
  WriteFile(dir / "outside.txt", "o");

  // Cancel keeps the window open. No closes it and leaves the files where they are.
  desk.answers.push_back(Desktop::Answer::Cancel);
  EXPECT_FALSE(form->FormCloseQuery());
  desk.answers.push_back(Desktop::Answer::No);
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_TRUE(rtl::FileExists(tarvil::TempDir + "top.txt"));
  EXPECT_EQ(desk.questions.back(), "Clear the Tarvil temporary folder before closing?");

  desk.answers.push_back(Desktop::Answer::Yes);
  EXPECT_TRUE(form->FormCloseQuery());
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_FALSE(rtl::DirectoryExists(tarvil::TempDir));
  // The link in the temporary folder points to the folder this file lies in. Clearing must remove
  // the link itself and leave its target's contents alone.
  EXPECT_TRUE(rtl::FileExists(dir / "outside.txt"));
  // Clearing moves the current folder back to the program's folder. GetCurrentDir ends without a
  // slash and ExeFolder with one.
  EXPECT_EQ(rtl::GetCurrentDir() + "/", form->ExeFolder);

  // A file that cannot be deleted: its notice, then the folder's.
  WriteFile(tarvil::TempDir + "stuck.txt", "s");
  WriteFile(tarvil::TempDir + "sub/free.txt", "f");
  // Has to follow both writes: without root rights this makes the temporary folder read-only, and
  // nothing new could be created in it.
  MakeUndeletable(tarvil::TempDir + "stuck.txt");
  desk.answers.push_back(Desktop::Answer::Yes);
  // Files that cannot be deleted do not keep the window from closing.
  EXPECT_TRUE(form->FormCloseQuery());
  // The folder gets its own notice because the file left in it keeps it from being removed.
  EXPECT_EQ(desk.notices,
            (std::vector<QString>{"Unable to delete : " + Q(tarvil::TempDir + "stuck.txt"),
                                  "Unable to delete directory : " + Q(tarvil::TempDir)}));
  EXPECT_FALSE(rtl::DirectoryExists(tarvil::TempDir + "sub"));
}

TEST_F(CommandsTest, CancelStopsAnExtractionAndCommandsWaitForTheEngine) {
  // Eight MiB make 256 steps of 32768 bytes on the progress bar's scale, enough for events to be
  // processed several times within this one entry.
  std::string big(8 << 20, 'z');
  const QString path = Zip("big.zip", {{"big.bin", big}, {"small.txt", "s"}});
  Show({path});
  const std::string out = dir / "out";
  ::mkdir(out.c_str(), 0755);
  int calls = 0;
  // Runs inside the command, while the engine is at work. Acting on the third call alone makes
  // each click happen once and in the middle of the extraction.
  desk.onProcessEvents = [&] {
    if (++calls != 3) return;
    // Commands and drops are refused while the engine works; Cancel is not.
    desk.answers.push_back(Desktop::Answer::Yes);
    // The Yes queued just before would confirm the deletion if the command got that far, so the
    // archive's survival shows that it was refused.
    form->DelZipBtn->click();
    form->OpenBtn->click();
    Msgform->CancelBut->click();
  };
  AnswerExtract(Q(out), 0, false);
  form->ExtractBtn->click();
  EXPECT_TRUE(desk.questions.empty());
  EXPECT_TRUE(desk.fileDialogSettings.empty());
  EXPECT_TRUE(rtl::FileExists(path.toStdString()));
  // The file in progress must not stay behind half written, and the entry after it must not be
  // started.
  EXPECT_FALSE(rtl::FileExists(out + "/big.bin"));
  EXPECT_FALSE(rtl::FileExists(out + "/small.txt"));
  ASSERT_FALSE(desk.notices.empty());
  EXPECT_EQ(desk.notices.back(), "0 files have been extracted");
  EXPECT_FALSE(Msgform->isVisible());
}

// A long test stops at the user's Cancel, clicked or by Escape, and says where it stopped;
// an add keeps Cancel disabled while it runs, so that neither stops it.
TEST_F(CommandsTest, CancelOrEscapeStopsATestButNotAnAdd) {
  const struct {
    const char* name;
    bool add;
    bool byEscape;
    const char* notice;
  } cases[] = {
      {"test, Cancel clicked", false, false, "The test stopped after 0 of 2 entries."},
      {"test, Escape", false, true, "The test stopped after 0 of 2 entries."},
      {"add, Escape", true, true, "1 files have been added"},
  };
  const std::string big(8 << 20, 'z');
  const std::string src = dir / "big.bin";
  WriteFile(src, big);
  const QString path = Zip("base.zip", {{"keep.bin", big}, {"small.txt", "s"}});
  // Kept to show that testing, even when interrupted, leaves each byte of the archive as it was.
  const std::string before = ReadFile(path.toStdString());
  Show({path});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desk.notices.clear();
    // Recorded inside the callback because the state of Cancel while the engine runs cannot be
    // seen from outside; by the time the trigger returns it is enabled again.
    bool enabledMidway = false;
    int calls = 0;
    desk.onProcessEvents = [&] {
      if (++calls != 3) return;
      enabledMidway = Msgform->CancelBut->isEnabled();
      if (c.byEscape)
        QTest::keyClick(Msgform, Qt::Key_Escape);
      else
        Msgform->CancelBut->click();
    };
    if (c.add) {
      AnswerAddFiles({Q(src)}, false);
      form->AddtoZIP1->trigger();
    } else {
      form->Test1->trigger();
    }
    // The callback refers to variables of this loop round by reference, so it must be gone before
    // they are.
    desk.onProcessEvents = nullptr;
    EXPECT_EQ(enabledMidway, !c.add);
    // The third pass of events falls within the first entry, which is 8 MiB long, so none of the
    // two is finished. The add ignores Escape and reports its file.
    EXPECT_EQ(desk.notices, std::vector<QString>{c.notice});
    if (!c.add) {
      // Compared inside EXPECT_TRUE so that a failure does not print megabytes of data.
      EXPECT_TRUE(ReadFile(path.toStdString()) == before) << "the archive changed";
    }
    EXPECT_FALSE(Msgform->isVisible());
    EXPECT_TRUE(Msgform->CancelBut->isEnabled());
  }
  // The add ran to its end: the new entry stands behind the two old ones, which are kept.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"keep.bin", "small.txt", "big.bin"}));
}

TEST_F(CommandsTest, AboutShowsTheAboutBox) {
  Show();
  form->About1->trigger();
  ASSERT_FALSE(desk.log.empty());
  // The box is logged as a modal dialog, so it went through the scripted desktop and did not wait
  // for a user.
  EXPECT_TRUE(desk.log.back().startsWith("modal: "));
}

}  // namespace
}  // namespace tarvil::test
