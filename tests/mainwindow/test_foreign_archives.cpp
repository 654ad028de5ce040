// Archives of other formats in the window, through the scripted desktop: opened by content
// whatever their name, listed and extracted, read-only (the commands that would change them
// disabled, the status strip saying why), and saved as a ZIP.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include "dialogs/EntryPasswordDialog.h"
#include "mainwindow/PropertiesDialog.h"
#include "mainwindow/SaveAsZip.h"
#include "tests/mainwindow/Fixture.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/ZipWalk.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

class ForeignWindowTest : public MainformTest {
 protected:
  // A tar.gz of two files, under a name that does not say what it is.
  QString Tarball() {
    WriteFile(dir / "src/a.txt", "alpha");
    WriteFile(dir / "src/sub/b.txt", "beta");
    EXPECT_EQ(Sh("tar -czf " + ShellQuote(dir / "bundle.data") + " -C " + ShellQuote(dir / "src") +
                 " a.txt sub"),
              0);
    return Q(dir / "bundle.data");
  }
  QAction* Action(const char* name) { return form->findChild<QAction*>(name); }
  QLabel* Mark() { return form->findChild<QLabel*>("ReadOnlyMark"); }
};

TEST_F(ForeignWindowTest, ATarballOpensReadOnlyWithTheReasonInTheStatusStrip) {
  Show({Tarball()});
  EXPECT_TRUE(desk.notices.empty());
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.txt", "sub/", "sub/b.txt"}));
  EXPECT_TRUE(Mark()->isVisibleTo(form));
  EXPECT_EQ(Mark()->text(), "read-only: a tar.gz archive");
  EXPECT_FALSE(form->AddToBtn->isEnabled());
  EXPECT_FALSE(form->DelFromBtn->isEnabled());
  EXPECT_FALSE(form->AddtoZIP1->isEnabled());
  EXPECT_FALSE(form->DeletefromZIP1->isEnabled());
  for (const char* edit : {"Rename1", "NewFolder1", "Comment1"})
    EXPECT_FALSE(Action(edit)->isEnabled()) << edit;
  EXPECT_TRUE(form->ExtractBtn->isEnabled());
  EXPECT_TRUE(Action("SaveAsZip1")->isEnabled());

  AnswerExtract(Q(dir / "out"), 0, true);
  form->ExtractBtn->click();
  EXPECT_EQ(ReadFile(dir / "out/sub/b.txt"), "beta");

  // A ZIP opened after it is writable again.
  form->OpenArchive(Zip("z.zip", {{.name = "z", .data = "1"}}));
  EXPECT_FALSE(Mark()->isVisibleTo(form));
  EXPECT_TRUE(form->AddToBtn->isEnabled());
  EXPECT_TRUE(Action("Rename1")->isEnabled());
}

TEST_F(ForeignWindowTest, SaveAsZipWritesTheEntriesAndShowsTheNewArchive) {
  Show({Tarball()});
  desk.fileDialogAnswers.push_back(Q(dir / "bundle"));
  desk.onModal = [](QDialog* d) {
    auto* dialog = qobject_cast<SaveAsZipDialog*>(d);
    ASSERT_NE(dialog, nullptr);
    dialog->Level->setValue(9);
    dialog->Password->setText("pw");
    dialog->Confirmation->setText("pw");
    dialog->accept();
  };
  Action("SaveAsZip1")->trigger();
  EXPECT_TRUE(desk.notices.empty()) << desk.notices.front().toStdString();
  EXPECT_EQ(form->ZipFName->text(), Q(dir / "bundle.zip"));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.txt", "sub/", "sub/b.txt"}));
  EXPECT_FALSE(Mark()->isVisibleTo(form));
  EXPECT_EQ(Sh("7zz t -ppw " + ShellQuote(dir / "bundle.zip")), 0);
  EXPECT_NE(Sh("7zz t -pno " + ShellQuote(dir / "bundle.zip")), 0);
}

// What libarchive does not tell (an entry's packed size, its CRC, a method of its own) is
// shown as unknown or left out, never as a ZIP's values; nor the ZIP-only archive lines.
TEST_F(ForeignWindowTest, WhatTheFormatDoesNotTellIsShownAsUnknown) {
  WriteFile(dir / "src/a.txt", "alpha");
  WriteFile(dir / "src/sub/b.txt", std::string(5000, 'b'));
  const struct {
    const char* file;
    const char* pack;
    const char* format;
  } kFormats[] = {
      {"t.tar.gz", "tar -czf {out} a.txt sub", "tar.gz"},
      {"t.7z", "7zz a -bso0 -bsp0 {out} a.txt sub", "7z"},
  };
  for (const auto& f : kFormats) {
    SCOPED_TRACE(f.file);
    std::string command = f.pack;
    command.replace(command.find("{out}"), 5, ShellQuote(dir / f.file));
    ASSERT_EQ(Sh("cd " + ShellQuote(dir / "src") + " && " + command), 0);
    form->OpenArchive(Q(dir / f.file));
    ASSERT_EQ(form->Archiver1.ForeignFormat(), f.format);
    std::vector<std::string> names = Column(0);
    const auto b = std::find(names.begin(), names.end(), "sub/b.txt") - names.begin();
    ASSERT_LT(b, static_cast<long>(names.size()));
    EXPECT_EQ(Column(1), std::vector<std::string>(names.size(), ""));
    EXPECT_EQ(Column(2)[static_cast<size_t>(b)], "5000");
    // Rows of no known packed size sort as equal: the order stays.
    form->StringGrid1->SortColumn(1, false);
    EXPECT_EQ(Column(0), names);

    std::map<QString, QString> seen;
    desk.onModal = [&](QDialog* d) {
      auto* dialog = qobject_cast<PropertiesDialog*>(d);
      ASSERT_NE(dialog, nullptr);
      for (const char* label : {"Size", "Packed size", "Ratio", "Method", "CRC-32", "Encryption",
                                "Format", "Comment", "Zip64", "Program in front"})
        seen[label] = dialog->Value(label);
    };
    form->StringGrid1->SetSelection(static_cast<int>(b) + 1, static_cast<int>(b) + 1);
    form->findChild<QAction*>("Properties1")->trigger();
    const std::map<QString, QString> want = {
        {"Size", "5,000 bytes"}, {"Packed size", "unknown"},
        {"Ratio", "unknown"},    {"Method", f.format},
        {"CRC-32", ""},          {"Encryption", "none"},
        {"Format", f.format},    {"Comment", ""},
        {"Zip64", ""},           {"Program in front", ""},
    };
    EXPECT_EQ(seen, want);
  }
}

// Save as ZIP of a ZIP with encrypted entries asks for their password before it starts; a
// wrong one, or none, writes nothing. The password of the dialog is the new archive's own.
TEST_F(ForeignWindowTest, SaveAsZipAsksForTheSourcesPasswordAndAWrongOneWritesNothing) {
  WriteFile(dir / "src/a.txt", "alpha");
  ASSERT_EQ(Sh("cd " + ShellQuote(dir / "src") +
               " && 7zz a -tzip -bso0 -bsp0 -mem=AES256 -psecret ../locked.zip a.txt"),
            0);
  const struct {
    const char* typed;  // nullptr: the prompt is cancelled
    bool written;
    const char* notice;
  } kCases[] = {
      {"wrong", false, "Nothing converted: a.txt: the password is wrong"},
      {nullptr, false, nullptr},
      {"secret", true, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed != nullptr ? c.typed : "cancelled");
    form->OpenArchive(Q(dir / "locked.zip"));
    desk.notices.clear();
    desk.fileDialogAnswers.push_back(Q(dir / "open.zip"));
    bool asked = false;
    desk.onModal = [&](QDialog* d) {
      if (auto* save = qobject_cast<SaveAsZipDialog*>(d)) return save->accept();
      auto* prompt = qobject_cast<EntryPasswordDialog*>(d);
      ASSERT_NE(prompt, nullptr);
      asked = true;
      if (c.typed == nullptr) return prompt->reject();
      prompt->PasswordEdit->setText(c.typed);
      prompt->accept();
    };
    Action("SaveAsZip1")->trigger();
    EXPECT_TRUE(asked);
    EXPECT_EQ(test::Exists(dir / "open.zip"), c.written);
    if (c.notice != nullptr) {
      ASSERT_EQ(desk.notices.size(), 1u);
      EXPECT_TRUE(desk.notices[0].contains(c.notice)) << desk.notices[0].toStdString();
    } else {
      EXPECT_TRUE(desk.notices.empty()) << desk.notices.front().toStdString();
    }
  }
  EXPECT_EQ(form->ZipFName->text(), Q(dir / "open.zip"));
  EXPECT_EQ(Sh("7zz t -p " + ShellQuote(dir / "open.zip") + " >/dev/null"), 0)
      << "not encrypted: the dialog's password was empty";
}

}  // namespace
}  // namespace tarvil::test
