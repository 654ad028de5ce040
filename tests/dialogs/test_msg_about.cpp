/*
 * Checks the progress window and the about box as widgets, with no archive engine behind them. The
 * progress window reaches its engine through callbacks, so the tests plug in lambdas that report a
 * busy state and count cancel requests, then press the button or Escape and look at what is shown.
 * Its layout is measured in each shipped language on figures of a large operation. The about box
 * is opened through a scripted desktop, whose onModal hook does the pressing while the box is up.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "dialogs/about.h"
#include "dialogs/msgunit.h"
#include "tests/dialogs/DialogTestUtil.h"
#include "tests/support/ScriptedDesktop.h"
#include "toolkit/Translations.h"

namespace tarvil::test {
namespace {

TEST(MsgformTest, FirstShowingBeforeAnyProgress) {
  TMsgform form;
  form.show();
  EXPECT_EQ(form.FileBeingZipped->text(), "File being manipulated");
  EXPECT_EQ(form.FileProgress->text(), "File progress");
  EXPECT_EQ(form.ProgressBar1->minimum(), 0);
  EXPECT_EQ(form.ProgressBar1->maximum(), 100);
  EXPECT_EQ(form.ProgressBar1->value(), 0);
  // The log is kept below the client area, out of sight.
  EXPECT_GE(form.Memo1->geometry().top(), form.height());
  EXPECT_EQ(form.Memo1->toPlainText(), "");
}

// The two busy flags decide together: with either one true a press calls RequestCancel once and
// leaves the window up, with both false it hides the window and requests nothing.
TEST(MsgformTest, CancelAsksARunningEngineToStopAndOtherwiseHides) {
  struct Case {
    bool busy, extractBusy;
    bool requested, stillShown;
  };
  const Case cases[] = {
      {false, false, false, false},
      {true, false, true, true},  // add or delete
      {false, true, true, true},  // an extraction stops as well
  };
  for (const Case& c : cases) {
    for (bool byEscape : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.busy << c.extractBusy << " escape " << byEscape);
      // A new form for each way, since the idle case leaves its form hidden.
      TMsgform form;
      int requests = 0;
      form.IsBusy = [&] { return c.busy; };
      form.IsExtractBusy = [&] { return c.extractBusy; };
      form.RequestCancel = [&] { ++requests; };
      form.show();
      if (byEscape)
        Press(&form, Qt::Key_Escape);
      else
        form.CancelBut->click();
      EXPECT_EQ(requests, c.requested ? 1 : 0);
      EXPECT_EQ(form.isVisible(), c.stillShown);
    }
  }
}

TEST(MsgformTest, EscapeDoesNothingWhileCancelIsDisabled) {
  TMsgform form;
  int requests = 0;
  form.IsBusy = [] { return true; };
  form.RequestCancel = [&] { ++requests; };
  form.show();
  // The engine still reports busy here, so an Escape that ignored the button's state would show up
  // as a request.
  form.CancelBut->setEnabled(false);
  Press(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(requests, 0);
}

// The whole operation's progress keeps to its two lines in every language: the counts
// under the bar, the speed and the time left beside Cancel, neither wrapped nor cut short
// at the figures of a large add.
TEST(MsgformTest, TheWholeProgressFitsItsLinesInEveryLanguage) {
  QStringList languages{"en"};
  languages += Translations::Shipped(Translations::DefaultFolder());
  // Without a shipped translation the loops below would measure English alone and still pass.
  ASSERT_GT(languages.size(), 1);
  std::vector<std::unique_ptr<TMsgform>> forms;
  for (qsizetype i = 0; i < languages.size(); ++i) {
    auto form = std::make_unique<TMsgform>();
    form->show();
    constexpr int kSmall = 12344;
    // 12345 files are announced, 12344 of 51200 bytes and one of 1 GiB, 1705754624 bytes in all;
    // the FileStarted calls below add up to the same totals.
    form->BeginOperation(kSmall + 1, qint64(kSmall) * 51200 + (qint64(1) << 30));
    for (int n = 0; n < kSmall; ++n) form->FileStarted("small.txt", 51200);
    form->FileStarted("big.bin", qint64(1) << 30);
    forms.push_back(std::move(form));
  }
  // All forms are started before this one wait, so its cost does not grow with the number of
  // languages.
  QTest::qSleep(1100);  // the speed shows once a second has gone by
  Translations translations;
  for (qsizetype i = 0; i < languages.size(); ++i) {
    SCOPED_TRACE(languages[i].toStdString());
    if (languages[i] == "en")
      translations.Remove();
    else
      ASSERT_TRUE(translations.Install(QLocale(languages[i]), Translations::DefaultFolder()));
    TMsgform& form = *forms[i];
    // The texts are read after this call, made with the language already installed; the form
    // itself was built before that.
    form.FileAdvanced();
    EXPECT_LE(form.OverallProgress->geometry().bottom(), form.CancelBut->y());
    EXPECT_LE(form.OverallPace->geometry().right(), form.CancelBut->x());
    for (const QLabel* label : {form.OverallProgress, form.OverallPace}) {
      const QString text = label->text();
      EXPECT_FALSE(text.isEmpty());
      EXPECT_FALSE(text.contains('\n') || label->wordWrap()) << text.toStdString();
      EXPECT_LE(label->fontMetrics().horizontalAdvance(text), label->contentsRect().width())
          << text.toStdString();
      EXPECT_LE(label->fontMetrics().height(), label->height());
      // A text shortened with an ellipsis would pass the width check above, so the character
      // itself is looked for.
      EXPECT_FALSE(text.contains(QChar(0x2026))) << "cut short: " << text.toStdString();
    }
  }
}

TEST(MsgformTest, StepItStopsAtTheMaximum) {
  TMsgform form;
  form.ProgressBar1->setRange(0, 25);
  form.Step = 10;
  // From 20 a full step would give 30, beyond the maximum of 25. QProgressBar ignores a value out
  // of its range, so an unclamped step would leave the bar at 20.
  for (int expected : {10, 20, 25, 25}) {
    form.StepIt();
    EXPECT_EQ(form.ProgressBar1->value(), expected);
  }
}

TEST(AboutBoxTest, TextsAreTheProgramsOwn) {
  TAboutBox box;
  EXPECT_EQ(box.Label1->text(), "Tarvil Archive Manager");
  EXPECT_EQ(box.Label3->text(), "Designed for Windows 3.1x with Win32s 1.3:");
  EXPECT_EQ(box.Label4->text(), "compatible with Win9x / Win2000 / WinME");
  EXPECT_EQ(box.Label6->text(), "ZIPENG and UNZENG are built on these open-source libraries:");
  for (const char* lib : {"libzip", "libdeflate", "zlib"})
    EXPECT_TRUE(box.Label7->text().contains(lib)) << lib;
  EXPECT_EQ(box.Button1->text(), "OK");
  EXPECT_TRUE(box.Button1->isDefault());
}

// The same box is shown three times, so this also covers reopening it after each way of closing.
TEST(AboutBoxTest, OkEnterAndEscapeEachCloseItTheSameWay) {
  ScriptedDesktop desktop;
  TAboutBox box;
  const QString before = box.Label2->text() + box.Label5->text() + box.Label7->text();
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    // Stays false if the hook never runs, which the check after ShowModal then reports.
    bool shownWhilePressed = false;
    desktop.onModal = [&](QDialog*) {
      shownWhilePressed = box.isVisible();
      box.setResult(QDialog::Accepted);  // so that the press must set it
      if (way == 0) box.Button1->click();
      if (way == 1) Press(&box, Qt::Key_Return);
      if (way == 2) Press(&box, Qt::Key_Escape);
      EXPECT_FALSE(box.isVisible());
    };
    // OK also ends in Rejected, the same result as Escape; the Accepted set in the hook would
    // remain if a press only hid the box.
    EXPECT_EQ(desktop.ShowModal(&box), QDialog::Rejected);
    EXPECT_TRUE(shownWhilePressed);
    EXPECT_EQ(box.Label2->text() + box.Label5->text() + box.Label7->text(), before);
  }
}

}  // namespace
}  // namespace tarvil::test
