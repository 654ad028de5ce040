// TestFiles and the operation's password against the scripted engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "archive/Archiver.h"
#include "rtl/FileSystem.h"
#include "tests/archive/ScriptedEngine.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil {
namespace {

using test::EngineScript;
using test::TempDir;
using ::testing::ElementsAre;

class PasswordOps : public ::testing::Test {
 protected:
  PasswordOps() : cwd(rtl::GetCurrentDir()) {
    EngineScript::Current() = &script;
    a.ZipEngine = &test::ScriptedZipEngine;
    a.UnzipEngine = &test::ScriptedUnzipEngine;
    test::WriteFile(archive, test::BuildZip({{.name = "one", .data = "1"}}));
    a.SetZipFilename(archive);
  }
  ~PasswordOps() override {
    EngineScript::Current() = nullptr;
    rtl::SetCurrentDir(cwd);
  }
  std::string cwd;
  TempDir dir;
  std::string archive = dir / "a.zip";
  EngineScript script;
  TArchiver a;
};

TEST_F(PasswordOps, TestFilesSetsTheTestFlagAndStaysInTheCurrentFolder) {
  a.ExtrBaseDir = dir.path();
  a.FSpecArgs = {"one"};
  script.result = 1;
  // TestFiles does not move into ExtrBaseDir: the folder is set above, and still the current
  // folder stays where it was.
  a.TestFiles();
  ASSERT_EQ(script.calls.size(), 1u);
  EXPECT_EQ(script.calls[0].unzip->TestOnly, 1);
  EXPECT_THAT(script.calls[0].specs, ElementsAre("one"));
  EXPECT_EQ(rtl::GetCurrentDir(), cwd);
  EXPECT_EQ(a.SuccessCount(), 1);
  EXPECT_TRUE(a.FSpecArgs.empty());
  a.ExtractFiles();
  // The flag from TestFiles must not carry over into the extraction that follows.
  EXPECT_EQ(script.calls[1].unzip->TestOnly, 0);
}

TEST_F(PasswordOps, ThePasswordServesOneOperationAndIsWipedAfterIt) {
  a.Password = "s3cret";
  a.ExtractFiles();
  ASSERT_EQ(script.calls.size(), 1u);
  EXPECT_EQ(script.calls[0].password, "s3cret");
  EXPECT_TRUE(a.Password.empty());
  // The record holds a pointer, so it has to go back to null when the password is wiped; otherwise
  // it would point at text that is gone.
  EXPECT_EQ(a.GetUnzipParams().Password, nullptr);
  a.TestFiles();
  // No password was set again, so the second operation runs without one; the scripted engine
  // writes a null pointer down as "<null>".
  EXPECT_EQ(script.calls[1].password, "<null>");
  a.Password = "for the add";
  a.FSpecArgs = {archive};
  a.AddFiles();
  EXPECT_EQ(script.calls[2].zipPassword, "for the add");
  EXPECT_EQ(a.GetZipParams().Password, nullptr);
}

TEST_F(PasswordOps, APasswordRequestAsksTheHandlerAndAnswersThroughTheRecord) {
  struct Asked {
    std::string name;
    bool retry;
  };
  std::vector<Asked> asked;
  // One answer for each request, taken in order: a password, then a refusal. A third request would
  // index past the end.
  std::vector<std::optional<std::string>> answers = {"first", std::nullopt};
  a.OnPassword = [&](TArchiver*, const std::string& name, bool retry, std::string& password) {
    asked.push_back({name, retry});
    const std::optional<std::string> answer = answers[asked.size() - 1];
    if (answer) password = *answer;
    return answer.has_value();
  };
  // The second value, 0 and then 1, reaches the handler as retry false and then true.
  script.reports = {{TARVIL_ACTION_PASSWORD, 0, 0, "locked.txt"},
                    {TARVIL_ACTION_PASSWORD, 1, 0, "locked.txt"}};
  a.ExtractFiles();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].name, "locked.txt");
  EXPECT_FALSE(asked[0].retry);
  EXPECT_TRUE(asked[1].retry);
  // The engine reads the record after each answer: the password given, then none.
  EXPECT_THAT(script.calls[0].passwordsAfterAsks, ElementsAre("first", "<null>"));
  // Declining is answered with 0 like a password given, so it does not count as a cancel.
  EXPECT_THAT(script.calls[0].answers, ElementsAre(0, 0));
  EXPECT_TRUE(a.Password.empty());

  // Without a handler the request is declined, and the engine goes on.
  a.OnPassword = nullptr;
  // The two requests are still in the script, so this extraction meets them again; it is recorded
  // as calls[1].
  a.ExtractFiles();
  EXPECT_THAT(script.calls[1].passwordsAfterAsks, ElementsAre("<null>", "<null>"));
  EXPECT_THAT(script.calls[1].answers, ElementsAre(0, 0));
}

}  // namespace
}  // namespace tarvil
