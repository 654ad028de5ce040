/*
 * Works a TAddForm through its own widgets on a temporary folder. Files are selected in the file
 * list or a folder is opened in the folder list, the Add buttons put them on the collected list,
 * and the tests read that back through SelectedLines(). The fixture builds the folder and opens
 * the form on it before each test. Where a showing matters, desktop.onModal plays the user while
 * ShowModal runs. DialogCancelled is a global that the dialog also writes, so it has to be reset
 * before its value can prove anything.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/Addunit.h"
#include "dialogs/DialogResults.h"
#include "rtl/FileSystem.h"
#include "tests/dialogs/DialogTestUtil.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/support/engine/TempDir.h"
#include "toolkit/FileListBox.h"
#include "toolkit/FileNames.h"
#include "toolkit/FolderListBox.h"

namespace tarvil::test {
namespace {

class AddFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two names start with a dot to check that hidden files and folders are left out, which makes
    // sub the only visible sub-folder. Nothing else creates sub and .dotdir, so WriteFile has to
    // make them.
    for (const char* name : {"b.txt", "a.txt", "C.DAT", ".hidden", "sub/inner.txt", ".dotdir/x"})
      WriteFile(dir / name, "x");
    DialogCancelled = false;
    // Opening the folder also fills the file list, which the tests rely on without reading it
    // again.
    ASSERT_TRUE(form.DirectoryListBox1->SetDirectory(Dir()));
  }

  QString Dir() const { return QString::fromStdString(dir.path()); }
  // The comparison is exact, so a.txt and A.TXT are different rows here. An absent name gives -1.
  int FileIndex(const QString& name) const {
    for (int i = 0; i < form.FileListBox1->FileCount(); ++i)
      if (form.FileListBox1->FileName(i) == name) return i;
    return -1;
  }
  void SelectFile(const QString& name) {
    int i = FileIndex(name);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // with nothing newly selected.
    ASSERT_GE(i, 0) << name.toStdString();
    // This adds to the selection: two calls followed by one click on Add take both files.
    form.FileListBox1->SetSelected(i, true);
  }
  QStringList Files() const {
    QStringList names;
    for (int i = 0; i < form.FileListBox1->FileCount(); ++i)
      names << form.FileListBox1->FileName(i);
    return names;
  }
  int SelectedFileCount() const {
    int n = 0;
    // IsSelected counts as 0 or 1 in the sum.
    for (int i = 0; i < form.FileListBox1->FileCount(); ++i) n += form.FileListBox1->IsSelected(i);
    return n;
  }
  // Clicks once per name, so in an unsorted list the entries land in the order given here. One
  // click with several files selected takes them in the file list's order instead.
  void AddLines(const QStringList& names) {
    for (const QString& n : names) {
      SelectFile(n);
      form.AddFileBut->click();
    }
  }

  // Members are destroyed in reverse order, so the form goes before the desktop and the folder it
  // works on.
  TempDir dir;
  ScriptedDesktop desktop;
  TAddForm form;
};

TEST_F(AddFormTest, FileListShowsVisibleRegularFilesSortedByName) {
  // C.DAT comes last because the sort ignores case; by byte value the capital C would come before
  // a.
  EXPECT_EQ(Files(), (QStringList{"a.txt", "b.txt", "C.DAT"}));
  EXPECT_FALSE(form.FileListBox1->item(0)->icon().isNull());
}

TEST_F(AddFormTest, SameFileTwiceGivesOneEntryAndIsDeselectedEachTime) {
  // In the second round the entry is already there, so nothing is added, yet the file must still
  // lose its selection.
  for (int round = 0; round < 2; ++round) {
    SelectFile("a.txt");
    form.AddFileBut->click();
    EXPECT_EQ(SelectedFileCount(), 0);
  }
  EXPECT_EQ(form.SelectedLines(), QStringList{Dir() + "/a.txt"});
  EXPECT_TRUE(DialogCancelled);  // set by Add until OK clears it
}

TEST_F(AddFormTest, EntryDifferingOnlyInCaseIsNotAddedAgain) {
  WriteFile(dir / "A.TXT", "y");
  // A.TXT was written after SetUp opened the folder, so without rereading SelectFile would not
  // find it.
  form.DirectoryListBox1->Reread();
  AddLines({"a.txt", "A.TXT"});
  // The spelling that was added first is the one that stays.
  EXPECT_EQ(form.SelectedLines(), QStringList{Dir() + "/a.txt"});
}

TEST(AddFormAppendSlash, EnsuresOneTrailingSlash) {
  // An empty path stays empty, since adding a slash would turn it into the root. A colon gets no
  // special treatment: a:b becomes a:b/.
  const std::pair<QString, QString> cases[] = {
      {"", ""}, {"/", "/"}, {"/data", "/data/"}, {"/data/", "/data/"}, {"a:b", "a:b/"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(TAddForm::AppendSlash(in), out) << in.toStdString();
}

TEST_F(AddFormTest, RootFolderEntryHasNoDoubledSlash) {
  // The root already ends in a slash, so joining it to a name with another one would give //name.
  ASSERT_TRUE(form.DirectoryListBox1->SetDirectory("/"));
  form.AddDirBut->click();
  EXPECT_EQ(form.SelectedLines(), QStringList{"/"});
  if (form.FileListBox1->FileCount() > 0) {  // a file at the root, when the machine has one
    form.FileListBox1->SetSelected(0, true);
    form.AddFileBut->click();
    // The folder entry was added first and the list is unsorted, so the file is the last line.
    EXPECT_EQ(form.SelectedLines().last(), "/" + form.FileListBox1->FileName(0));
  }
}

TEST_F(AddFormTest, AddFolderTwiceGivesOneEntryEndingInSlash) {
  form.AddDirBut->click();
  form.AddDirBut->click();
  EXPECT_EQ(form.SelectedLines(), QStringList{Dir() + "/"});
}

TEST_F(AddFormTest, HighlightedButUnopenedSubFolderAddsTheOpenedFolder) {
  QListWidgetItem* sub = nullptr;
  // Rows are matched by their full path from ItemPath, not by the text they show.
  for (int i = 0; i < form.DirectoryListBox1->count(); ++i)
    if (FolderListBox::ItemPath(form.DirectoryListBox1->item(i)) == Dir() + "/sub")
      sub = form.DirectoryListBox1->item(i);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub, form.DirectoryListBox1->item(form.DirectoryListBox1->count() - 1))
      << "the only sub-folder shown: .dotdir is hidden";
  // Making the row current only highlights it; the list's Directory() is still the test folder,
  // and that is what Add takes.
  form.DirectoryListBox1->setCurrentItem(sub);
  ASSERT_TRUE(sub->isSelected());
  form.AddDirBut->click();
  EXPECT_EQ(form.SelectedLines(), QStringList{Dir() + "/"});

  // Opening it (double-click) is what moves the list, and the file list with it.
  emit form.DirectoryListBox1->itemDoubleClicked(sub);
  EXPECT_EQ(form.DirectoryListBox1->Directory(), Dir() + "/sub");
  EXPECT_EQ(Files(), QStringList{"inner.txt"});
  form.AddDirBut->click();
  EXPECT_EQ(form.SelectedLines(), (QStringList{Dir() + "/", Dir() + "/sub/"}));
}

TEST_F(AddFormTest, NothingHighlightedAddsNoFolder) {
  // The folder is still open, but Add Folder also wants a highlighted row and does nothing without
  // one.
  form.DirectoryListBox1->clearSelection();
  form.AddDirBut->click();
  EXPECT_TRUE(form.SelectedLines().isEmpty());
}

TEST_F(AddFormTest, SelectAllThenAddTakesEveryFileAndDeselectsThem) {
  form.SelectAllBut->click();
  EXPECT_EQ(SelectedFileCount(), 3);
  EXPECT_TRUE(form.SelectedLines().isEmpty());  // Select All adds nothing by itself
  form.AddFileBut->click();
  EXPECT_EQ(form.SelectedLines(),
            (QStringList{Dir() + "/a.txt", Dir() + "/b.txt", Dir() + "/C.DAT"}));
  EXPECT_EQ(SelectedFileCount(), 0);
  // The newest line on the collected list must not be left highlighted either, or a following
  // Remove would delete it.
  QListWidgetItem* last = form.SelectedList->item(form.SelectedList->count() - 1);
  EXPECT_FALSE(last->isSelected());
}

TEST_F(AddFormTest, SortIsForGoodAndLaterEntriesTakeTheirPlace) {
  AddLines({"C.DAT", "a.txt"});
  form.SortBut->click();
  EXPECT_EQ(form.SelectedLines(), (QStringList{Dir() + "/a.txt", Dir() + "/C.DAT"}));
  EXPECT_FALSE(form.SortBut->isEnabled());
  AddLines({"b.txt"});
  EXPECT_EQ(form.SelectedLines(),
            (QStringList{Dir() + "/a.txt", Dir() + "/b.txt", Dir() + "/C.DAT"}));

  // Neither emptying the list nor a new showing brings the unsorted state back: C.DAT and b.txt,
  // added in that order, still come out as b.txt, C.DAT.
  form.ClearListBtn->click();
  desktop.onModal = [](QDialog* d) { static_cast<TAddForm*>(d)->CancelBut->click(); };
  desktop.ShowModal(&form);
  EXPECT_FALSE(form.SortBut->isEnabled());
  AddLines({"C.DAT", "b.txt"});
  EXPECT_EQ(form.SelectedLines(), (QStringList{Dir() + "/b.txt", Dir() + "/C.DAT"}));
}

TEST_F(AddFormTest, RemoveDeletesOnlySelectedLinesAndClearDeletesAll) {
  AddLines({"a.txt", "b.txt", "C.DAT"});
  // Starts from no selection at all, where Remove must leave the three lines alone.
  form.SelectedList->clearSelection();
  form.RemoveBut->click();
  EXPECT_EQ(form.SelectedLines().size(), 3);

  // Rows 0 and 2 are not adjacent on purpose: once row 0 is gone, the old row 2 is row 1, so a
  // removal that walks forward by index would miss it or hit the wrong line.
  form.SelectedList->item(0)->setSelected(true);
  form.SelectedList->item(2)->setSelected(true);
  form.RemoveBut->click();
  EXPECT_EQ(form.SelectedLines(), QStringList{Dir() + "/b.txt"});

  form.ClearListBtn->click();
  EXPECT_TRUE(form.SelectedLines().isEmpty());
}

TEST_F(AddFormTest, CancelKeepsTheListAndSetsDialogCancelled) {
  // The first showing changes the list and a check box and then cancels; the second, on the same
  // form, must find both as they were left.
  desktop.onModal = [this](QDialog*) {
    AddLines({"a.txt"});
    form.DirNameCB->setChecked(true);
    form.CancelBut->click();
  };
  EXPECT_EQ(desktop.ShowModal(&form), QDialog::Rejected);
  EXPECT_TRUE(DialogCancelled);

  DialogCancelled = false;
  desktop.onModal = [this](QDialog*) {
    EXPECT_EQ(form.SelectedLines(), QStringList{Dir() + "/a.txt"});
    EXPECT_TRUE(form.DirNameCB->isChecked());
    EXPECT_EQ(form.DirectoryListBox1->Directory(), Dir());
    form.OKBut->click();
  };
  EXPECT_EQ(desktop.ShowModal(&form), QDialog::Accepted);
  EXPECT_FALSE(DialogCancelled);
}

// Closing by the window system (Alt+F4) is a Cancel, whether or not entries were added
// during the showing, and the list stays for the next showing.
TEST_F(AddFormTest, WindowCloseIsACancel) {
  // The order matters: the pass that adds a.txt comes first, and the second adds nothing but still
  // expects that entry, because the same form is shown again.
  for (bool addFirst : {true, false}) {
    SCOPED_TRACE(addFirst ? "entries added first" : "nothing added");
    // Cleared before each showing, so that finding it set afterwards shows that this showing set
    // it.
    DialogCancelled = false;
    desktop.onModal = [&](QDialog* d) {
      if (addFirst) AddLines({"a.txt"});
      d->close();
    };
    EXPECT_EQ(desktop.ShowModal(&form), QDialog::Rejected);
    EXPECT_TRUE(DialogCancelled);
    EXPECT_EQ(form.SelectedLines(), QStringList{Dir() + "/a.txt"});
  }
}

TEST_F(AddFormTest, BrowsingNeverMovesTheProcessFolder) {
  // The current folder belongs to the whole process, so a list that changed it would alter the
  // meaning of relative paths everywhere else.
  const std::string before = rtl::GetCurrentDir();
  ASSERT_TRUE(form.DirectoryListBox1->SetDirectory("sub"));  // relative to the list's folder
  EXPECT_EQ(form.DirectoryListBox1->Directory(), Dir() + "/sub");
  EXPECT_EQ(rtl::GetCurrentDir(), before);
  // A failed change returns false and leaves the list on the folder it had.
  EXPECT_FALSE(form.DirectoryListBox1->SetDirectory(Dir() + "/missing"));
  EXPECT_EQ(form.DirectoryListBox1->Directory(), Dir() + "/sub");
}

TEST_F(AddFormTest, VanishedFolderIsLeftForItsParentAtTheNextShowing) {
  ASSERT_TRUE(form.DirectoryListBox1->SetDirectory(Dir() + "/sub"));
  ::unlink((dir / "sub/inner.txt").c_str());
  // rmdir takes only an empty folder, which is why inner.txt is unlinked first. The list still
  // points at sub until the showing makes it look again.
  ASSERT_EQ(::rmdir((dir / "sub").c_str()), 0);
  desktop.ShowModal(&form);
  EXPECT_EQ(form.DirectoryListBox1->Directory(), Dir());
  EXPECT_EQ(Files(), (QStringList{"a.txt", "b.txt", "C.DAT"}));
}

// Names that are not valid UTF-8: listed (shown with U+FFFD), told apart, and added with
// their exact bytes, files and folders alike.
TEST_F(AddFormTest, NamesThatAreNotUtf8AreListedAndAddedAsTheirBytes) {
  // The bytes FF and FE never occur in UTF-8, and E9 opens a sequence that is not completed here.
  // Both file names therefore show as two replacement characters and .txt, and the shown text
  // cannot tell them apart.
  const std::string odd = dir / "\xFF\xFE.txt";
  const std::string other = dir / "\xFE\xFF.txt";
  const std::string folder = dir / "f\xE9";
  WriteFile(odd, "x");
  WriteFile(other, "x");
  WriteFile(folder + "/in.txt", "x");
  desktop.ShowModal(&form);  // reads the folder afresh
  QStringList shown;
  for (int i = 0; i < form.FileListBox1->FileCount(); ++i)
    shown << form.FileListBox1->item(i)->text();
  EXPECT_EQ(shown.count(QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD.txt")), 2);

  // FileNameText gives the string form that FileNameBytes turns back into the same bytes, so it
  // can pick one of the two files that look alike.
  SelectFile(FileNameText(QByteArray("\xFF\xFE.txt")));
  SelectFile(FileNameText(QByteArray("\xFE\xFF.txt")));
  form.AddFileBut->click();
  std::vector<QByteArray> entries;
  for (const QString& line : form.SelectedLines()) entries.push_back(FileNameBytes(line));
  // The FE name comes before the FF name, although the FF file was written and selected first: Add
  // follows the order of the file list.
  EXPECT_EQ(entries, (std::vector<QByteArray>{QByteArray(other.c_str()), QByteArray(odd.c_str())}));
  EXPECT_EQ(form.SelectedList->item(0)->text(),
            Dir() + "/" + QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD.txt"));

  // The folder: listed under its parent, opened, added.
  QListWidgetItem* item = nullptr;
  // Compared as bytes, because the row's text has already lost the E9.
  for (int i = 0; i < form.DirectoryListBox1->count(); ++i)
    if (FileNameBytes(FolderListBox::ItemPath(form.DirectoryListBox1->item(i))) == folder.c_str())
      item = form.DirectoryListBox1->item(i);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromUtf8("f\xEF\xBF\xBD"));
  ASSERT_TRUE(form.DirectoryListBox1->SetDirectory(FolderListBox::ItemPath(item)));
  EXPECT_EQ(Files(), QStringList{"in.txt"});
  form.AddDirBut->click();
  EXPECT_EQ(FileNameBytes(form.SelectedLines().back()), QByteArray((folder + "/").c_str()));
}

}  // namespace
}  // namespace tarvil::test
