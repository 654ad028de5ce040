/*
 * Tests the progress window and the About box. TMsgform reaches the engine only through the
 * callbacks IsBusy, IsExtractBusy and RequestCancel, so lambdas can take the engine's place and
 * count the requests to stop. The About box is shown modally through ScriptedDesktop, with onModal
 * pressing the button or key that closes it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "dialogs/about.h"
#include "dialogs/msgunit.h"
#include "tests/dialogs/DialogTestUtil.h"
#include "tests/support/ScriptedDesktop.h"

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

TEST(MsgformTest, CancelAsksARunningEngineToStopAndOtherwiseHides) {
  struct Case {
    bool busy, extractBusy;
    bool requested, stillShown;
  };
  // With nothing running, Cancel hides the window and asks for nothing. If either flag is set, it
  // makes one request and the window stays, since the engine has yet to stop.
  const Case cases[] = {
      {false, false, false, false},
      {true, false, true, true},  // add or delete
      {false, true, true, true},  // an extraction stops as well
  };
  for (const Case& c : cases) {
    // The button and Escape must act alike, so each case runs once with each, on a fresh form.
    for (bool byEscape : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.busy << c.extractBusy << " escape " << byEscape);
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
  // Busy, so an Escape that got through would raise the count; a disabled Cancel has to block the
  // key as well as the click.
  form.IsBusy = [] { return true; };
  form.RequestCancel = [&] { ++requests; };
  form.show();
  form.CancelBut->setEnabled(false);
  Press(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(requests, 0);
}

TEST(MsgformTest, StepItStopsAtTheMaximum) {
  TMsgform form;
  form.ProgressBar1->setRange(0, 25);
  form.Step = 10;
  // From 20 a step of 10 would reach 30, so the bar is held at its maximum of 25, and a further
  // step leaves it there.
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

TEST(AboutBoxTest, OkEnterAndEscapeEachCloseItTheSameWay) {
  ScriptedDesktop desktop;
  TAboutBox box;
  // The label texts before the first showing; they are compared after each one, because opening
  // and closing the box must not change them.
  const QString before = box.Label2->text() + box.Label5->text() + box.Label7->text();
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    bool shownWhilePressed = false;
    desktop.onModal = [&](QDialog*) {
      shownWhilePressed = box.isVisible();
      box.setResult(QDialog::Accepted);  // so that the press must set it
      if (way == 0) box.Button1->click();
      if (way == 1) Press(&box, Qt::Key_Return);
      if (way == 2) Press(&box, Qt::Key_Escape);
      EXPECT_FALSE(box.isVisible());
    };
    // Even OK ends in Rejected, so the result does not tell which way the box was closed.
    EXPECT_EQ(desktop.ShowModal(&box), QDialog::Rejected);
    EXPECT_TRUE(shownWhilePressed);
    EXPECT_EQ(box.Label2->text() + box.Label5->text() + box.Label7->text(), before);
  }
}

}  // namespace
}  // namespace tarvil::test
