// File > Name Encoding: the open archive relisted with the code page chosen, and extracted
// under the names listed.
#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <filesystem>

#include "tests/mainwindow/Fixture.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

QAction* EncodingItem(TMainform* form, const QString& page) {
  for (QAction* item : form->Encoding1->actions())
    if (item->isCheckable() && item->data().toString() == page) return item;
  return nullptr;
}

QString Checked(TMainform* form) {
  for (QAction* item : form->Encoding1->actions())
    if (item->isChecked()) return item->data().toString();
  return "none";
}

TEST_F(MainformTest, NameEncodingRelistsTheArchiveAndGuidesTheExtraction) {
  // Russian names as a DOS archiver wrote them, in CP866.
  const QString path =
      Zip("ru.zip", {{.name = "\x8f\xe0\xa8\xa2\xa5\xe2.txt", .data = "1", .unixMode = 0},
                     {.name = "\xe4\xae\xe2\xae.jpg", .data = "22", .unixMode = 0}});
  Show({path});
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Привет.txt", "фото.jpg"}));
  EXPECT_EQ(Checked(form), "");
  EXPECT_EQ(form->EncodingAuto1->text(), "&Automatic (CP866)");

  EncodingItem(form, "CP437")->trigger();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Åα¿óÑΓ.txt", "Σ«Γ«.jpg"}));
  EXPECT_EQ(Checked(form), "CP437");
  EXPECT_EQ(form->EncodingAuto1->text(), "&Automatic (CP866)");  // what detection found
  // The commands still act on the stored bytes.
  EXPECT_EQ(form->StringGrid1->CellBytes(1), QByteArray("\x8f\xe0\xa8\xa2\xa5\xe2.txt"));

  const std::string out = dir / "out";
  std::filesystem::create_directory(out);
  AnswerExtract(Q(out), 0, true);
  form->ExtractBtn->click();
  EXPECT_TRUE(std::filesystem::exists(out + "/Åα¿óÑΓ.txt"));

  form->EncodingAuto1->trigger();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Привет.txt", "фото.jpg"}));
  EXPECT_EQ(Checked(form), "");

  // Another archive starts from Automatic again.
  EncodingItem(form, "CP1251")->trigger();
  const QString other = Zip("de.zip", {{.name = "Gr\x81\xe1"
                                                "e.txt",
                                        .data = "x",
                                        .unixMode = 0}});
  desk.fileDialogAnswers.push_back(other);
  form->OpenBtn->click();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"Grüße.txt"}));
  EXPECT_EQ(Checked(form), "");
}

// A name made on Unix in bytes that are not UTF-8 (a Latin-1 system's "lé.txt"): shown and
// written as those bytes, as the file was named, until the user chooses a page for it.
TEST_F(MainformTest, UnixNamesThatAreNotUtf8KeepTheirBytesUnlessAPageIsChosen) {
  const QString path = Zip("unix.zip", {{"l\xe9.txt", "1"}, {"plain.txt", "2"}});
  Show({path});
  EXPECT_EQ(Column(0), (std::vector<std::string>{"l\xef\xbf\xbd.txt", "plain.txt"}));
  EXPECT_TRUE(form->EncodingAuto1->text().endsWith(", Unix names as stored)"))
      << form->EncodingAuto1->text().toStdString();
  const std::string out = dir / "out";
  std::filesystem::create_directory(out);
  AnswerExtract(Q(out), 0, true);
  form->ExtractBtn->click();
  EXPECT_EQ(ReadFile(out + "/l\xe9.txt"), "1");

  EncodingItem(form, "CP1252")->trigger();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"l\xc3\xa9.txt", "plain.txt"}));
}

}  // namespace
}  // namespace tarvil::test
