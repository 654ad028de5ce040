// Add Encrypted: the Add Files dialog, then the password asked twice; the archive that
// results is WinZip AES-256 that 7-Zip reads with that password only.
#include <sys/wait.h>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/Addunit.h"
#include "dialogs/NewPasswordDialog.h"
#include "rtl/FileSystem.h"
#include "tests/mainwindow/Fixture.h"

namespace tarvil::test {
namespace {

class EncryptedTest : public MainformTest {
 protected:
  // The Add Files dialog takes these files; the password dialog gets the two texts and
  // then OK (when it can be pressed) or Cancel.
  void Answer(const QStringList& files, const QString& first, const QString& second,
              bool ok = true) {
    desk.onModal = [=, this](QDialog* d) {
      if (auto* add = qobject_cast<TAddForm*>(d)) {
        add->SelectedList->clear();
        for (const QString& f : files) add->SelectedList->addItem(f);
        add->DirNameCB->setChecked(false);
        add->OKBut->click();
        return;
      }
      auto* ask = qobject_cast<NewPasswordDialog*>(d);
      ASSERT_NE(ask, nullptr);
      EXPECT_EQ(ask->PasswordEdit->echoMode(), QLineEdit::Password);
      EXPECT_EQ(ask->ConfirmEdit->echoMode(), QLineEdit::Password);
      ask->PasswordEdit->setText(first);
      ask->ConfirmEdit->setText(second);
      okEnabled = ask->OKBut->isEnabled();
      mismatchShown = !ask->MismatchLabel->isHidden();
      (ok ? ask->OKBut : ask->CancelBut)->click();
    };
  }
  int SevenZip(const std::string& args) {
    const int raw = std::system(("7zz " + args + " </dev/null >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  bool okEnabled = false;
  bool mismatchShown = false;
};

TEST_F(EncryptedTest, AddsFilesThatSevenZipOpensWithThePasswordOnly) {
  WriteFile(dir / "a.txt", "alpha");
  WriteFile(dir / "b.txt", std::string(100000, 'b'));
  desk.fileDialogAnswers.push_back(Q(dir / "secret.zip"));
  Show();
  form->NewZipButClick();
  EXPECT_TRUE(form->AddEncrypted1->isEnabled());
  EXPECT_TRUE(form->AddEncrypted2->isEnabled());

  Answer({Q(dir / "a.txt"), Q(dir / "b.txt")}, "Geheim 42", "Geheim 42");
  form->AddEncrypted1->trigger();
  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(desk.notices, std::vector<QString>{"2 files have been added"});
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_TRUE(form->Archiver1.Password.empty());

  const std::string zip = dir / "secret.zip", out = dir / "out";
  EXPECT_EQ(SevenZip("x -p'Geheim 42' -o" + ShellQuote(out) + " " + ShellQuote(zip)), 0);
  EXPECT_EQ(ReadFile(out + "/a.txt"), "alpha");
  EXPECT_EQ(ReadFile(out + "/b.txt"), std::string(100000, 'b'));
  EXPECT_NE(SevenZip("t -pgeheim " + ShellQuote(zip)), 0);

  // The plain Add that follows asks no password and encrypts nothing.
  WriteFile(dir / "c.txt", "plain");
  AnswerAddFiles({Q(dir / "c.txt")}, false);
  desk.notices.clear();
  form->AddButClick();
  EXPECT_EQ(desk.notices, std::vector<QString>{"1 files have been added"});
  EXPECT_EQ(SevenZip("t -p " + ShellQuote(zip) + " c.txt"), 0);
}

TEST_F(EncryptedTest, PasswordsThatDifferOrCancelAddNothing) {
  WriteFile(dir / "a.txt", "alpha");
  desk.fileDialogAnswers.push_back(Q(dir / "secret.zip"));
  Show();
  form->NewZipButClick();

  const struct {
    const char* first;
    const char* second;
    bool ok;
    bool okEnabled, mismatch;
  } cases[] = {
      {"one", "two", true, false, true},     // OK cannot be pressed
      {"", "", true, false, false},          // nor without a password
      {"same", "same", false, true, false},  // Cancel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.second);
    Answer({Q(dir / "a.txt")}, c.first, c.second, c.ok);
    form->AddEncryptedClick();
    EXPECT_EQ(okEnabled, c.okEnabled);
    EXPECT_EQ(mismatchShown, c.mismatch);
    EXPECT_TRUE(desk.notices.empty());
    EXPECT_FALSE(rtl::FileExists(dir / "secret.zip"));
    EXPECT_TRUE(form->Archiver1.Password.empty());
    // As after the Add Files dialog's Cancel: the list waits for the next time.
    EXPECT_EQ(AddForm->SelectedList->count(), 1);
  }
}

}  // namespace
}  // namespace tarvil::test
