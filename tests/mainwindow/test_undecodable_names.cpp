// Files and folders whose names are not valid UTF-8, through the window's dialogs to the
// engines and back, byte for byte.
#include <sys/stat.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "dialogs/Addunit.h"
#include "dialogs/extrunit.h"
#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"
#include "toolkit/FileListBox.h"
#include "toolkit/FileNames.h"
#include "toolkit/FolderListBox.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

TEST_F(MainformTest, UndecodableNamesGoFromTheDialogsToTheEnginesAsTheirBytes) {
  const std::string src = dir / "src";
  WriteFile(src + "/\xFF\xFE.txt", "odd");
  WriteFile(src + "/plain.txt", "plain");
  const QString archive = Q(dir / "names.zip");
  Show();
  desk.fileDialogAnswers.push_back(archive);
  form->NewBtn->click();

  ASSERT_TRUE(AddForm->DirectoryListBox1->SetDirectory(Q(src)));
  desk.onModal = [](QDialog*) {
    AddForm->SelectAllBut->click();
    AddForm->AddFileBut->click();
    AddForm->OKBut->click();
  };
  form->AddToBtn->click();
  ASSERT_EQ(desk.notices, std::vector<QString>{"2 files have been added"});
  std::vector<std::string> stored;
  for (const ZipDirEntry& e : form->Archiver1.DirEntries()) stored.push_back(e.FileName);
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, (std::vector<std::string>{"plain.txt", "\xFF\xFE.txt"}));

  // Into a folder of an undecodable name, opened in the Select Folder dialog.
  const std::string out = dir / "out\xE9";
  ::mkdir(out.c_str(), 0755);
  desk.notices.clear();
  desk.onModal = [&](QDialog*) {
    ASSERT_TRUE(Extract->DirectoryListBox1->SetDirectory(FileNameText(QByteArray(out.c_str()))));
    EXPECT_EQ(Extract->ComboBox1->text(), Q(dir / "out") + QChar(QChar::ReplacementCharacter));
    Extract->OKBtn->click();
  };
  form->ExtractBtn->click();
  EXPECT_EQ(desk.notices, std::vector<QString>{"2 files have been extracted"});
  // The folder's bytes decide where the files go; the odd entry is written under the name
  // the listing decoded for it.
  EXPECT_EQ(ReadFile(out + "/plain.txt"), "plain");
  const QStringList written =
      FolderEntries(FileNameText(QByteArray(out.c_str())), EntryKind::Files);
  ASSERT_EQ(written.size(), 2);
  const QString odd = written[0] == "plain.txt" ? written[1] : written[0];
  EXPECT_EQ(ReadFile(out + "/" + FileNameBytes(odd).toStdString()), "odd");
}

}  // namespace
}  // namespace tarvil::test
