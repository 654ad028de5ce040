// Editing an entry in place: after Open/View, a change to the extracted file is offered for
// the archive when the window is back; Yes updates the entry under its stored name, No and
// an archive changed meanwhile leave the archive as it was.
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>

#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

class EditInPlaceTest : public MainformTest {
 protected:
  QString Archive() {
    return Zip("docs.zip", {{"a.txt", "first"}, {"docs/readme.txt", "read me"}});
  }
  // Views the entry in the listing's row, as a double click does.
  void View(int row) {
    form->StringGrid1->SetSelection(row, row);
    form->StringGrid1DblClick();
    ASSERT_EQ(desk.opened.size(), 1u);
    desk.opened.clear();
  }
  // Names and contents through Python's zipfile, as one text.
  std::string Contents(const QString& zip) {
    const std::string out = dir / "contents.txt";
    const std::string cmd =
        "python3 -c 'import sys,zipfile\nfor i in zipfile.ZipFile(sys.argv[1]).infolist(): "
        "print(i.filename, zipfile.ZipFile(sys.argv[1]).read(i).decode())' " +
        ShellQuote(PathBytes(zip)) + " >" + ShellQuote(out);
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return ReadFile(out);
  }
  std::string Extracted(const std::string& name) { return tarvil::TempDir + name; }
};

TEST_F(EditInPlaceTest, AChangedFileGoesBackUnderItsStoredNameAfterYes) {
  const QString zip = Archive();
  Show({zip});
  for (int row : {2, 1}) View(row);  // docs/readme.txt, then a.txt
  form->CheckViewedFiles();
  EXPECT_TRUE(desk.questions.empty()) << "nothing has changed yet";

  WriteFile(Extracted("docs/readme.txt"), "read me, edited");
  desk.answers.push_back(Desktop::Answer::Yes);
  form->CheckViewedFiles();
  EXPECT_EQ(desk.questions, std::vector<QString>{
                                "The file docs/readme.txt was changed. Update it in the archive?"});
  EXPECT_EQ(Contents(zip), "a.txt first\ndocs/readme.txt read me, edited\n");  // no folder entry
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.txt", "docs/readme.txt"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"5", "15"}));  // the listing was read again

  // Once more for a top-level name; the file already taken is not offered again.
  desk.questions.clear();
  WriteFile(Extracted("a.txt"), "second");
  desk.answers.push_back(Desktop::Answer::Yes);
  form->CheckViewedFiles();
  EXPECT_EQ(desk.questions,
            std::vector<QString>{"The file a.txt was changed. Update it in the archive?"});
  EXPECT_EQ(Contents(zip), "a.txt second\ndocs/readme.txt read me, edited\n");
  EXPECT_TRUE(desk.notices.empty());
}

TEST_F(EditInPlaceTest, NoOrAnArchiveChangedMeanwhileLeaveTheArchiveAsItWas) {
  const QString zip = Archive();
  Show({zip});
  View(1);
  const std::string before = ReadFile(PathBytes(zip));

  WriteFile(Extracted("a.txt"), "edited");
  desk.answers.push_back(Desktop::Answer::No);
  form->CheckViewedFiles();
  EXPECT_EQ(desk.questions.size(), 1u);
  EXPECT_EQ(ReadFile(PathBytes(zip)), before);
  form->CheckViewedFiles();  // asked once for each change
  EXPECT_EQ(desk.questions.size(), 1u);

  // Another program rewrites the archive; the next change is not put into it.
  const std::string other = BuildZip({{"a.txt", "theirs"}, {"docs/readme.txt", "read me"}});
  WriteFile(PathBytes(zip), other);
  WriteFile(Extracted("a.txt"), "edited again");
  desk.answers.push_back(Desktop::Answer::Yes);
  form->CheckViewedFiles();
  EXPECT_EQ(desk.questions.size(), 2u);
  EXPECT_EQ(desk.notices, std::vector<QString>{"ERROR - the archive " + zip +
                                               " was changed since a.txt was opened; the file was "
                                               "not updated in it."});
  EXPECT_EQ(ReadFile(PathBytes(zip)), other);
}

TEST_F(EditInPlaceTest, ALegacyNameGoesBackUnderItsOwnBytes) {
  // CP437 bytes: the listing and the file on disk say "Grüße.txt".
  const QString zip = Zip("dos.zip", {{.name = "Gr\x81\xe1"
                                               "e.txt",
                                       .data = "alt",
                                       .unixMode = 0},
                                      {"b.txt", "b"}});
  Show({zip});
  View(1);
  ASSERT_TRUE(
      rtl::FileExists(Extracted("Gr\xc3\xbc\xc3\x9f"
                                "e.txt")));
  WriteFile(Extracted("Gr\xc3\xbc\xc3\x9f"
                      "e.txt"),
            "neu und l\xc3\xa4nger");
  desk.answers.push_back(Desktop::Answer::Yes);
  form->CheckViewedFiles();
  ASSERT_EQ(desk.questions.size(), 1u);
  EXPECT_EQ(form->Archiver1.EntryCount(), 2);
  EXPECT_EQ(form->Archiver1.DirEntry(0).FileName,
            "Gr\x81\xe1"
            "e.txt");
  EXPECT_EQ(form->Archiver1.DirEntry(0).UncompressedSize, 15u);
  EXPECT_TRUE(desk.notices.empty());
}

TEST_F(EditInPlaceTest, AnotherArchiveEndsTheWatch) {
  Show({Archive()});
  View(1);
  form->OpenArchive(Zip("other.zip", {{"x.txt", "x"}}));
  WriteFile(Extracted("a.txt"), "edited");
  form->CheckViewedFiles();
  EXPECT_TRUE(desk.questions.empty());
}

}  // namespace
}  // namespace tarvil::test
