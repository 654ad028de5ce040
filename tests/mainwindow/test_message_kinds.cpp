// The window's closing notice of an extraction counts what the engine says a message is (its
// kind), never what its words look like: a scripted unzip engine plays one message per case.
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "dialogs/extrunit.h"
#include "tests/archive/ScriptedEngine.h"
#include "tests/mainwindow/Fixture.h"

namespace tarvil::test {
namespace {

TEST_F(MainformTest, TheExtractionSummaryCountsMessagesByTheirKind) {
  const char* kExists = "Skipped a.txt: a file of that name exists";
  const char* kLocked = "Skipped s.txt: it is encrypted and no password was given";
  const QString kNone = "0 files have been extracted";
  const QString kKept =
      "0 files have been extracted\n1 files were skipped: they exist already and \"Overwrite "
      "Existing Files\" is off";
  const ScriptedReport kAsk{TARVIL_ACTION_PASSWORD, 0, 0, "s.txt"};
  struct Case {
    const char* what;
    std::vector<ScriptedReport> reports;
    std::vector<QString> notices;
  } cases[] = {
      {"kept as asked",
       {{TARVIL_ACTION_MESSAGE, 0, 0, kExists, nullptr, TARVIL_MESSAGE_KEPT_EXISTING}},
       {kKept}},
      {"the same words without the kind",
       {{TARVIL_ACTION_MESSAGE, 0, 0, kExists, nullptr, TARVIL_MESSAGE_OTHER}},
       {kNone}},
      {"a name taken while overwriting is an error",
       {{TARVIL_ACTION_MESSAGE, 5, 0, kExists, nullptr, TARVIL_MESSAGE_KEPT_EXISTING}},
       {QString("Error Message from Zip Engine: ") + kExists, kNone}},
      {"no password given, after the user declined",
       {kAsk, {TARVIL_ACTION_MESSAGE, 1, 0, kLocked, nullptr, TARVIL_MESSAGE_NO_PASSWORD}},
       {kNone + "\n1 encrypted files were skipped: no password was given"}},
      {"those words as another kind of skip",
       {kAsk, {TARVIL_ACTION_MESSAGE, 1, 0, kLocked, nullptr, TARVIL_MESSAGE_SKIPPED}},
       {QString("Error Message from Zip Engine: ") + kLocked, kNone}},
      {"a wrong password is counted in the closing notice, not a box of its own",
       {kAsk,
        {TARVIL_ACTION_MESSAGE, 1, 0, "Skipped s.txt: the password is wrong", nullptr,
         TARVIL_MESSAGE_WRONG_PASSWORD}},
       {QString(kNone) + "\n1 encrypted files were skipped: the password is wrong"}},
  };
  Show({Zip("two.zip", {{"a.txt", "a"}, {"s.txt", "s"}})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineScript script;
    script.reports = c.reports;
    EngineScript::Current() = &script;
    form->Archiver1.UnzipEngine = &ScriptedUnzipEngine;
    // The Select Folder dialog is answered; the password dialog is closed unanswered.
    desk.onModal = [&](QDialog* d) {
      if (auto* ex = qobject_cast<TExtract*>(d)) {
        ex->ComboBox1->setText(Q(dir.path()));
        ex->SetRadioGroup3Index(0);
        ex->OKBtn->click();
      }
    };
    desk.notices.clear();
    form->ExtractBtn->click();
    EXPECT_EQ(desk.notices, c.notices);
    EXPECT_EQ(script.calls.size(), 1u);
    EngineScript::Current() = nullptr;
  }
}

}  // namespace
}  // namespace tarvil::test
