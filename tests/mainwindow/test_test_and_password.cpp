// The Test command and the password prompt, with the real engines on archives that 7-Zip makes.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dialogs/EntryPasswordDialog.h"
#include "dialogs/extrunit.h"
#include "dialogs/msgunit.h"
#include "mainwindow/DecryptedCopies.h"
#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"
#include "toolkit/TSortGrid.h"

namespace tarvil::test {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class TestAndPasswordTest : public MainformTest {
 protected:
  // a.txt, b.txt and c.txt, each a few KiB of text, made by 7-Zip with the switches given.
  QString SevenZip(const std::string& name, const std::string& switches) {
    const std::string src = dir / "src";
    ::mkdir(src.c_str(), 0755);
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) {
      std::ofstream f(src + "/" + n, std::ios::binary);
      for (int i = 0; i < 500; ++i) f << n << " line " << i << "\n";
    }
    const std::string archive = dir / name;
    const std::string cmd = "cd '" + src + "' && 7zz a -tzip -bso0 -bsp0 " + switches + " '" +
                            archive + "' a.txt b.txt c.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return Q(archive);
  }

  // Answers each password prompt with the next of `answers` (nullptr: Cancel) and records
  // the prompts' texts; any other dialog is the Select Folder dialog, answered with `folder`.
  void AnswerPrompts(std::vector<const char*> answers, const QString& folder = {}) {
    desk.onModal = [this, answers, folder](QDialog* d) mutable {
      if (auto* p = dynamic_cast<EntryPasswordDialog*>(d)) {
        prompts.push_back(p->PromptLabel->text());
        EXPECT_EQ(p->PasswordEdit->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(p->PasswordEdit->text().isEmpty()) << "a password left in the field";
        const char* answer = answers.empty() ? nullptr : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        if (answer == nullptr) return p->CancelBtn->click();
        p->PasswordEdit->setText(answer);
        return p->OKBtn->click();
      }
      auto* ex = qobject_cast<TExtract*>(d);
      ASSERT_NE(ex, nullptr);
      ex->ComboBox1->setText(folder);
      ex->SetRadioGroup3Index(0);
      ex->CheckBox2->setChecked(true);
      ex->OKBtn->click();
    };
  }

  std::vector<QString> prompts;
};

TEST_F(TestAndPasswordTest, TestIsEnabledWithAnArchiveAndEndsInOneNotice) {
  Show();
  EXPECT_FALSE(form->Test1->isEnabled());
  EXPECT_FALSE(form->Test2->isEnabled());
  const QString path = SevenZip("t.zip", "-mm=Deflate64");
  form->OpenArchive(path);
  EXPECT_TRUE(form->Test1->isEnabled());
  EXPECT_TRUE(form->Test2->isEnabled());
  form->Test1->trigger();
  EXPECT_EQ(desk.notices, std::vector<QString>{"All 3 entries are intact."});
  EXPECT_FALSE(Msgform->isVisible());

  // One byte flipped in b.txt's data: the one notice names it and why; nothing is written.
  std::string bytes = Slurp(path.toStdString());
  const size_t local = bytes.find("b.txt");  // its local header's name; the data follows
  ASSERT_NE(local, std::string::npos);
  bytes[local + 5 + 100] ^= 0x04;
  std::ofstream(path.toStdString(), std::ios::binary | std::ios::trunc) << bytes;
  desk.notices.clear();
  form->Test2->trigger();
  ASSERT_EQ(desk.notices.size(), 1u);
  EXPECT_TRUE(desk.notices[0].startsWith("1 of 3 entries failed the test:\nFailed b.txt: "))
      << desk.notices[0].toStdString();
  EXPECT_FALSE(rtl::FileExists(dir / "b.txt"));
}

TEST_F(TestAndPasswordTest, AskedOnceAndOnceMoreAfterAWrongPasswordForThatOperationOnly) {
  const QString path = SevenZip("e.zip", "-mem=AES256 -pOpen4me");
  Show({path});
  const std::string out = dir / "out";
  ::mkdir(out.c_str(), 0755);
  AnswerPrompts({"guess", "Open4me"}, Q(out));
  form->ExtractBtn->click();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_TRUE(prompts[0].startsWith("\"a.txt\" is encrypted.")) << prompts[0].toStdString();
  EXPECT_TRUE(prompts[1].startsWith("The password is wrong.")) << prompts[1].toStdString();
  EXPECT_EQ(desk.notices, std::vector<QString>{"3 files have been extracted"});
  EXPECT_EQ(Slurp(out + "/c.txt"), Slurp(dir / "src/c.txt"));
  // The password reaches no message and is not kept for the next operation.
  EXPECT_FALSE(Msgform->Memo1->toPlainText().contains("Open4me"));
  EXPECT_TRUE(form->Archiver1.Password.empty());

  prompts.clear();
  desk.notices.clear();
  AnswerPrompts({"Open4me"});
  form->Test1->trigger();
  EXPECT_EQ(prompts.size(), 1u);
  EXPECT_EQ(desk.notices, std::vector<QString>{"All 3 entries are intact."});
}

TEST_F(TestAndPasswordTest, CancelSkipsTheEncryptedEntriesWithOneMessage) {
  const QString path = SevenZip("e.zip", "-mem=ZipCrypto -pOpen4me");
  Show({path});
  const std::string out = dir / "out";
  ::mkdir(out.c_str(), 0755);
  AnswerPrompts({nullptr}, Q(out));
  form->ExtractBtn->click();
  EXPECT_EQ(prompts.size(), 1u);
  EXPECT_EQ(desk.notices,
            std::vector<QString>{"0 files have been extracted\n3 encrypted files were skipped: no "
                                 "password was given"});
  EXPECT_FALSE(rtl::FileExists(out + "/a.txt"));

  // Two wrong passwords: each entry is refused as such, nothing is left, and the closing
  // notice counts them rather than a box for each.
  prompts.clear();
  desk.notices.clear();
  AnswerPrompts({"nope", "nor this"}, Q(out));
  form->ExtractBtn->click();
  EXPECT_EQ(prompts.size(), 2u);
  ASSERT_FALSE(desk.notices.empty());
  // A wrong password gets past PKWARE's check byte once in 256 tries (7-Zip's header bytes
  // are new every run); the data's own check then refuses the entry, with its own reason, in
  // a box of its own.
  if (desk.notices.size() == 1)
    EXPECT_EQ(desk.notices[0],
              "0 files have been extracted\n3 encrypted files were skipped: the password is wrong");
  else
    std::fprintf(stderr, "the check byte passed a wrong password: %s\n",
                 desk.notices[0].toStdString().c_str());
  EXPECT_TRUE(desk.notices.back().startsWith("0 files have been extracted"));
  EXPECT_FALSE(rtl::FileExists(out + "/a.txt"));
}

// Test and View without the password: the encrypted entries are said to be untested, not
// failed, and nothing is opened for an entry that was not extracted.
TEST_F(TestAndPasswordTest, WithoutThePasswordNothingIsTestedOrOpened) {
  const QString path = SevenZip("e.zip", "-mem=AES256 -pOpen4me");
  Show({path});
  AnswerPrompts({nullptr});
  form->Test1->trigger();
  EXPECT_EQ(desk.notices,
            std::vector<QString>{"0 of 3 entries are intact.\n3 encrypted entries were not tested: "
                                 "no password was given"});

  desk.notices.clear();
  AnswerPrompts({"wrong", "wrong again"});
  form->StringGrid1->SetSelection(1, 1);
  form->OpenViewBtn->click();
  EXPECT_TRUE(desk.opened.empty());
  EXPECT_TRUE(desk.started.empty());
}

// A decrypted copy that View opened does not outlive the program: removed when it ends,
// when it ends on a signal, and at the next start when a crash left it.
TEST_F(TestAndPasswordTest, DecryptedCopiesAreRemoved) {
  const QString path = SevenZip("e.zip", "-mem=AES256 -pOpen4me");
  Show({path});
  AnswerPrompts({"Open4me"});
  form->StringGrid1->SetSelection(1, 1);
  form->OpenViewBtn->click();
  ASSERT_EQ(desk.opened.size(), 1u);
  const std::string copy = desk.opened[0].toStdString();
  EXPECT_TRUE(rtl::FileExists(copy));
  decrypted::RemoveAll();  // what the window's end does
  EXPECT_FALSE(rtl::FileExists(copy));

  // Ended by SIGTERM: the handler removes it before the process goes.
  WriteFile(copy, "secret");
  const pid_t child = ::fork();
  if (child == 0) {
    decrypted::Add(copy);
    ::raise(SIGTERM);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(rtl::FileExists(copy));

  // Killed outright: the list it left names the copy for the next start, and only paths in
  // the temporary folder are taken from it.
  WriteFile(copy, "secret");
  const std::string outside = dir / "mine.txt";
  WriteFile(outside, "not a copy");
  WriteFile(tarvil::TempDir + ".decrypted-copies",
            copy + "\n" + outside + "\n" + tarvil::TempDir + "../x\n");
  decrypted::RemoveStale();
  EXPECT_FALSE(rtl::FileExists(copy));
  EXPECT_TRUE(rtl::FileExists(outside));
}

}  // namespace
}  // namespace tarvil::test
