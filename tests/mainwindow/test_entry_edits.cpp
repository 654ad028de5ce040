// Rename, New Folder, Comment, Properties and the listing's keys in the window, through the
// scripted desktop: the dialogs are answered by setting their widgets, and what the archive
// holds afterwards is read back from the file.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "archive/ArchiveDetails.h"
#include "mainwindow/CommentDialog.h"
#include "mainwindow/NameDialog.h"
#include "mainwindow/PropertiesDialog.h"
#include "rtl/FileSystem.h"
#include "tests/archive/ScriptedEngine.h"
#include "tests/mainwindow/Fixture.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/ZipWalk.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

using Names = std::vector<std::string>;

// Runs the listing's edit commands as a user would, by menu action or by key, and checks the
// outcome in the grid, in what the scripted desktop recorded and in the archive on disk. A typical
// test writes e.zip with Archive(), opens it with Show(), picks a row with Select() and then
// triggers the command. The dialog comes up inside that trigger, so its answer has to be in
// desk.onModal beforehand, put there by AnswerName() or by a lambda of the test.
class EntryEditsTest : public MainformTest {
 protected:
  // The four entries differ on purpose: a folder with its own entry, a stored file, a deflated
  // file whose folder docs/sub/ has no entry, and one with flag bit 0, the zip mark for
  // encryption. The path is the same at each call, so a second call in a test writes the archive
  // afresh.
  QString Archive(const ZipOptions& options = {}) {
    const std::string path = dir / "e.zip";
    WriteFile(path, BuildZip({{.name = "docs/", .data = "", .unixMode = 040755},
                              {.name = "docs/a.txt", .data = "alpha"},
                              {.name = "docs/sub/b.txt", .data = "beta", .deflate = true},
                              {.name = "z.txt", .data = "zulu", .flags = 1}},
                             options));
    return Q(path);
  }
  // Row 0 is the header, so the search starts at 1. A name that is not listed leaves the selection
  // as it was.
  void Select(const std::string& name) {
    for (int r = 1; r < form->StringGrid1->RowCount(); ++r)
      if (form->StringGrid1->Cell(0, r).toStdString() == name)
        form->StringGrid1->SetSelection(r, r);
  }
  // Finds the action by its Qt object name. An unknown name gives null, and the callers trigger
  // the result unchecked.
  QAction* Action(const char* name) { return form->findChild<QAction*>(name); }
  // Answers the next name dialog with this text (OK), or cancels it.
  void AnswerName(const QString& text, bool ok = true) {
    // Captured by value, because the dialog appears only after AnswerName() has returned and its
    // arguments are gone.
    desk.onModal = [=, this](QDialog* d) {
      auto* dialog = qobject_cast<NameDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      // Read before the text is replaced: this is the name the dialog offered by itself.
      asked_ = dialog->NameEdit->text();
      dialog->NameEdit->setText(text);
      ok ? dialog->accept() : dialog->reject();
    };
  }
  QString asked_;
};

TEST_F(EntryEditsTest, F2RenamesTheSelectedEntryAndAFolderMovesWhatIsBelowIt) {
  const QString zip = Archive();
  Show({zip});
  // Qt delivers window shortcuts only in the active window, so it is activated before a key is
  // sent.
  form->activateWindow();
  Select("z.txt");
  AnswerName("last.txt");
  QTest::keyClick(form->StringGrid1, Qt::Key_F2);
  EXPECT_EQ(asked_, "z.txt");
  EXPECT_EQ(Column(0), (Names{"docs/", "docs/a.txt", "docs/sub/b.txt", "last.txt"}));

  Select("docs/");
  // The new name has one level more than the old. Only the leading docs/ is exchanged, so
  // docs/sub/b.txt becomes papers/2024/sub/b.txt, and z.txt's successor last.txt stays as it is.
  AnswerName("papers/2024/");
  Action("Rename1")->trigger();
  EXPECT_EQ(Column(0),
            (Names{"papers/2024/", "papers/2024/a.txt", "papers/2024/sub/b.txt", "last.txt"}));
  EXPECT_TRUE(desk.notices.empty());
  // Qualified, since the plain word Names means the vector alias above in this scope. The function
  // reads the names from the file, which shows that the grid and the archive agree.
  EXPECT_EQ(tarvil::test::Names(PathBytes(zip)),
            (std::vector<std::string>{"papers/2024/", "papers/2024/a.txt", "papers/2024/sub/b.txt",
                                      "last.txt"}));
}

// After a rename the renamed row is the one selected, and in view, wherever it stands.
TEST_F(EntryEditsTest, TheRenamedEntryStaysSelectedAndInView) {
  std::vector<ZipEntry> entries;
  // f1000.txt to f1199.txt, enough rows that the list has to scroll before the later ones can be
  // seen.
  for (int i = 0; i < 200; ++i)
    entries.push_back({.name = "f" + std::to_string(1000 + i) + ".txt"});
  entries.push_back({.name = "docs/", .data = "", .unixMode = 040755});
  entries.push_back({.name = "docs/a.txt", .data = "alpha"});
  const std::string path = dir / "many.zip";
  WriteFile(path, BuildZip(entries));
  Show({Q(path)});
  TSortGrid* grid = form->StringGrid1;
  const struct {
    const char* before;
    const char* after;
    const char* selected;
  } cases[] = {
      {"f1199.txt", "last.txt", "last.txt"},
      {"f1100.txt", "middle.txt", "middle.txt"},
      {"docs/", "papers/", "papers/"},
  };
  // The cases share one archive, so each rename works on what the one before it left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // Back at the top each time, so a row far down is in view afterwards only if something
    // scrolled to it.
    grid->scrollToTop();
    Select(c.before);
    AnswerName(c.after);
    Action("Rename1")->trigger();
    // The streamed text is evaluated only when the assertion fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(desk.notices.empty()) << desk.notices.front().toStdString();
    // One row exactly, also for docs/, where the rename changes two entries.
    EXPECT_EQ(grid->SelectionTop(), grid->SelectionBottom());
    EXPECT_EQ(grid->Cell(0, grid->SelectionTop()).toStdString(), c.selected);
    const QRect shown = grid->visualRect(grid->currentIndex());
    // Both rectangles are in viewport coordinates. The cell must lie wholly inside, so a row cut
    // off at the edge fails.
    EXPECT_TRUE(grid->viewport()->rect().contains(shown)) << "row not in view";
  }
}

TEST_F(EntryEditsTest, ARefusedOrCancelledRenameLeavesTheArchive) {
  const QString zip = Archive();
  Show({zip});
  // The whole file is kept for comparison, so even a rewrite with equal entries but other bytes
  // would show.
  const std::string before = ReadFile(PathBytes(zip));
  struct Case {
    QString name;
    bool ok;
    QString notice;  // a part of the one notice; empty: none
  } cases[] = {
      {"docs/a.txt", true, "already in the archive"},
      {"", true, "the name is empty"},
      {"/etc/z.txt", true, "absolute"},
      {"../z.txt", true, "\"..\""},
      {"other.txt", false, ""},
      {"z.txt", true, ""},
  };
  // Four names are refused with a notice. The last two pass without one: a cancelled dialog, and
  // OK with the name unchanged, which must not rewrite the file.
  for (const Case& c : cases) {
    desk.notices.clear();
    Select("z.txt");
    AnswerName(c.name, c.ok);
    Action("Rename1")->trigger();
    // The empty case needs its own branch, because contains() is true of any text when asked for
    // an empty string.
    if (c.notice.isEmpty()) {
      EXPECT_TRUE(desk.notices.empty()) << c.name.toStdString();
    } else {
      ASSERT_EQ(desk.notices.size(), 1u) << c.name.toStdString();
      EXPECT_TRUE(desk.notices[0].contains(c.notice)) << desk.notices[0].toStdString();
    }
    EXPECT_EQ(ReadFile(PathBytes(zip)), before) << c.name.toStdString();
  }
}

TEST_F(EntryEditsTest, NewFolderAddsAFolderEntry) {
  const QString zip = Archive();
  Show({zip});
  AnswerName("empty");
  Action("NewFolder1")->trigger();
  // The name was typed without a slash; the entry gets one and goes last in the list.
  EXPECT_EQ(Column(0).back(), "empty/");
  // With the slash added this is docs/, which the archive has already.
  AnswerName("docs");
  Action("NewFolder1")->trigger();
  ASSERT_EQ(desk.notices.size(), 1u);
  EXPECT_TRUE(desk.notices[0].contains("already in the archive"));
}

TEST_F(EntryEditsTest, TheCommentIsShownEditedAndMarkedInTheStrip) {
  const QString zip = Archive({.comment = "first\r\nsecond"});
  Show({zip});
  auto* mark = form->findChild<QLabel*>("CommentMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->isHidden());
  // Filled by reference from the lambda, which runs while trigger() is still on the stack. Both
  // are read before the edit changes the dialog.
  QString shown, note;
  desk.onModal = [&](QDialog* d) {
    auto* dialog = qobject_cast<CommentDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    shown = dialog->Comment();
    note = dialog->EncodingLabel->text();
    dialog->CommentEdit->setPlainText(QString::fromUtf8("Grüße\nzweite Zeile"));
    dialog->accept();
  };
  Action("Comment1")->trigger();
  EXPECT_EQ(shown, "first\nsecond");
  EXPECT_TRUE(note.contains("UTF-8")) << note.toStdString();
  // The line breaks the comment had stay its own.
  EXPECT_EQ(ReadArchiveDetails(PathBytes(zip)).Comment,
            "Gr\xC3\xBC\xC3\x9F"
            "e\r\nzweite Zeile");
  // isHidden() tells whether the label itself was hidden, whatever the state of the window around
  // it.
  EXPECT_FALSE(mark->isHidden());

  // An emptied text removes the comment, and the mark in the strip goes with it.
  desk.onModal = [](QDialog* d) {
    qobject_cast<CommentDialog*>(d)->CommentEdit->clear();
    d->accept();
  };
  Action("Comment1")->trigger();
  EXPECT_EQ(ReadArchiveDetails(PathBytes(zip)).Comment, "");
  EXPECT_TRUE(mark->isHidden());
}

// An edit whose reread fails (the engine said it changed the archive, and what it left does
// not read) is reported as any command's error is, and the window takes commands again.
TEST_F(EntryEditsTest, AnEditWhoseRereadFailsIsReportedAndTheWindowGoesOn) {
  const QString zip = Archive();
  Show({zip});
  struct Case {
    const char* action;
    std::function<void(QDialog*)> answer;
  } cases[] = {
      {"Rename1",
       [](QDialog* d) {
         qobject_cast<NameDialog*>(d)->NameEdit->setText("last.txt");
         d->accept();
       }},
      {"NewFolder1",
       [](QDialog* d) {
         qobject_cast<NameDialog*>(d)->NameEdit->setText("empty");
         d->accept();
       }},
      {"Comment1",
       [](QDialog* d) {
         qobject_cast<CommentDialog*>(d)->CommentEdit->setPlainText("new");
         d->accept();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Archive() rebuilds the same e.zip, which the round before left as 100 bytes of x.
    WriteFile(PathBytes(zip), ReadFile(PathBytes(Archive())));
    form->OpenArchive(zip);
    Select("z.txt");
    EngineScript script;
    // The engine reports one entry changed, while its during step overwrites the archive with
    // bytes that are no zip. The command therefore goes on to the reread, and that is where it
    // fails.
    script.result = 1;
    script.during = [&] { WriteFile(PathBytes(zip), std::string(100, 'x')); };
    // Installed only after the archive is open, so that opening and selecting are no part of the
    // script.
    EngineScript::Current() = &script;
    form->Archiver1.ZipEngine = &ScriptedZipEngine;
    desk.onModal = c.answer;
    desk.errors.clear();
    desk.notices.clear();
    Action(c.action)->trigger();
    // One call: the failed reread does not make the window run the edit again.
    EXPECT_EQ(script.calls.size(), 1u);
    EXPECT_EQ(desk.errors, std::vector<QString>{"Error 1 reading Zip File"});
    EXPECT_TRUE(desk.notices.empty());
    // The error path must clear the running state too, or the window would stay shut to further
    // commands.
    EXPECT_FALSE(form->EngineRunning());
    // The script lives only for this round of the loop, so the pointer to it is dropped and the
    // real engine put back before it goes.
    EngineScript::Current() = nullptr;
    form->Archiver1.ZipEngine = &ZipEngExec;
  }
}

TEST_F(EntryEditsTest, PropertiesShowTheEntryAndTheArchive) {
  const QString zip = Archive({.prefix = std::string(512, 'P'), .offsetsFrom = 0});
  Show({zip});
  struct Row {
    std::string entry;
    // Label and expected value; labels not listed here go unchecked. The 4 bytes are the text
    // "beta", the 4 entries those of Archive(), and the 512 bytes the prefix given above.
    std::vector<std::pair<QString, QString>> values;
  } rows[] = {
      {"docs/sub/b.txt",
       {{"Name", "docs/sub/b.txt"},
        {"Method", "Deflate, level Normal"},
        {"Size", "4 bytes"},
        {"Encryption", "None"},
        {"Unix mode", "-rw-r--r-- (0644)"},
        {"Made by", "Unix, version 4.5"},
        {"Program in front", "512 bytes (self-extracting)"},
        {"Entries", "4"},
        {"Zip64", "no"}}},
      {"z.txt", {{"Encryption", "ZipCrypto"}, {"CRC-32", "9EDB9447"}}},
  };
  for (const Row& row : rows) {
    Select(row.entry);
    std::vector<std::pair<QString, QString>> seen;
    desk.onModal = [&](QDialog* d) {
      auto* dialog = qobject_cast<PropertiesDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      // Copied out while the dialog exists; the comparison comes after it has closed.
      for (const auto& [label, value] : row.values) seen.push_back({label, dialog->Value(label)});
    };
    // Alt+Enter for the first, the menu item for the next.
    if (&row == &rows[0]) {
      form->activateWindow();
      QTest::keyClick(form->StringGrid1, Qt::Key_Return, Qt::AltModifier);
    } else {
      Action("Properties1")->trigger();
    }
    // If no dialog had opened, seen would be empty and the loop below would pass without checking
    // anything.
    ASSERT_EQ(seen.size(), row.values.size()) << row.entry;
    for (size_t i = 0; i < seen.size(); ++i)
      EXPECT_EQ(seen[i].second, row.values[i].second)
          << row.entry << " " << seen[i].first.toStdString();
  }
}

TEST_F(EntryEditsTest, DeleteEnterF5AndCtrlAOnTheListing) {
  const QString zip = Archive();
  Show({zip});
  form->activateWindow();
  form->StringGrid1->setFocus();
  QTest::keyClick(form->StringGrid1, Qt::Key_A, Qt::ControlModifier);
  // From 1 to 4: all entries, without the header row.
  EXPECT_EQ(form->StringGrid1->SelectionTop(), 1);
  EXPECT_EQ(form->StringGrid1->SelectionBottom(), 4);

  Select("docs/a.txt");
  // Queued before the key, since Delete asks its question at once.
  desk.answers.push_back(Desktop::Answer::Yes);
  QTest::keyClick(form->StringGrid1, Qt::Key_Delete);
  ASSERT_EQ(desk.questions.size(), 1u);
  EXPECT_EQ(Column(0), (Names{"docs/", "docs/sub/b.txt", "z.txt"}));

  Select("docs/sub/b.txt");
  // Viewing extracts into the test's temporary folder, which goes with the test.
  QTest::keyClick(form->StringGrid1, Qt::Key_Return);
  // Leaves the temporary folder, whatever the view made current, so that the process does not
  // stand in a folder about to be removed.
  rtl::SetCurrentDir("/");
  ASSERT_EQ(desk.opened.size(), 1u);
  EXPECT_TRUE(desk.opened[0].endsWith("b.txt"));

  // Changed behind the window's back: F5 lists it anew.
  WriteFile(PathBytes(zip), BuildZip({{.name = "other.txt", .data = "o"}}));
  // Until this key the grid still lists the two entries left after the delete.
  QTest::keyClick(form->StringGrid1, Qt::Key_F5);
  EXPECT_EQ(Column(0), (Names{"other.txt"}));
}

TEST_F(EntryEditsTest, OpenWithOffersTheTypesApplicationsAndHandsThemTheExtractedEntry) {
  const QString zip = Archive();
  Show({zip});
  desk.applications["text/plain"] = {{"org.example.Editor.desktop", "Example Editor"},
                                     {"org.example.Viewer.desktop", "Example Viewer"}};
  auto* menu = form->findChild<QMenu*>("OpenWith1");
  ASSERT_NE(menu, nullptr);
  Select("docs/a.txt");
  // The menu is filled when it is about to show; emitting the signal does that without opening it.
  emit menu->aboutToShow();
  QStringList names;
  for (QAction* a : menu->actions()) names << a->text();
  EXPECT_EQ(names, QStringList({"Example Editor", "Example Viewer"}));
  menu->actions()[1]->trigger();
  ASSERT_EQ(desk.openedWith.size(), 1u);
  // Recorded as the application's id, a space and the path. The extracted file keeps its folder
  // docs/ below TempDir.
  EXPECT_EQ(desk.openedWith[0],
            "org.example.Viewer.desktop " + PathText(::tarvil::TempDir) + "docs/a.txt");
  EXPECT_EQ(ReadFile(::tarvil::TempDir + "docs/a.txt"), "alpha");
  rtl::SetCurrentDir("/");

  // A type nothing opens, and a folder: one item that says so.
  for (const char* row : {"z.txt", "docs/"}) {
    // With no applications registered, z.txt has nothing to open it.
    desk.applications.clear();
    Select(row);
    emit menu->aboutToShow();
    // Exactly one item also shows that the two from the earlier filling were removed, and it
    // guards the index below.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_FALSE(menu->actions()[0]->isEnabled()) << row;
  }
}

}  // namespace
}  // namespace tarvil::test
