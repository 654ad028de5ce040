// AddFiles, DeleteFiles and ExtractFiles against the scripted engine.
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/Archiver.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "tests/archive/ScriptedEngine.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil {
namespace {

using test::EngineScript;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Notices : public Notifier {
 public:
  void ShowNotice(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class Operations : public ::testing::Test {
 protected:
  Operations() : cwd(rtl::GetCurrentDir()) {
    // Current() gives access to one shared pointer; the scripted engine functions find this test's
    // script through it, so it must be set before an operation runs.
    EngineScript::Current() = &script;
    a.ZipEngine = &test::ScriptedZipEngine;
    a.UnzipEngine = &test::ScriptedUnzipEngine;
    a.SetNotifier(&notices);
    a.OnDirUpdate = [this](TArchiver*) { ++updates; };
    test::WriteFile(archive, test::BuildZip({{.name = "one", .data = "1"}}));
  }
  // Runs before the members go: the pointer must not outlive script, and extractions may have left
  // the current folder inside dir.
  ~Operations() override {
    EngineScript::Current() = nullptr;
    rtl::SetCurrentDir(cwd);
  }
  // Runs an operation; the notices it showed.
  std::vector<std::string> Run(void (TArchiver::*op)()) {
    notices.shown.clear();
    (a.*op)();
    return notices.shown;
  }

  std::string cwd;
  TempDir dir;
  std::string archive = dir / "a.zip";
  EngineScript script;
  Notices notices;
  // Declared after notices, to which it holds a pointer, so it is destroyed first.
  TArchiver a;
  // Counts rereads of the directory. Tests set it to 0 after naming the archive, so that what they
  // check comes from the operation alone.
  int updates = 0;
};

// The same text whatever was thrown: the failures below differ in kind, and each must end in this
// one notice.
const std::string kFatal = "Fatal DLL Error: abort exception";

struct RefusedCase {
  const char* what;
  void (TArchiver::*op)();
  std::vector<std::string> specs;
  // Index into the paths array of the test, so both must keep the same order: Empty 0 is "",
  // Existing 1 the archive, Missing 2 and Folder 3.
  enum { Empty, Existing, Missing, Folder } archive;
  std::vector<std::string> notices;
};

// With neither specs nor archive only the complaint about specs appears, which fixes the order of
// the checks: specs first, then the archive. A delete needs a file that exists; a folder or a
// missing path gets the same notice as no name.
TEST_F(Operations, PreconditionsInOrderAndRefusalsChangeNothing) {
  const std::vector<std::string> kSpecs = {"x", "y"};
  const RefusedCase cases[] = {
      {"add, no specs", &TArchiver::AddFiles, {}, RefusedCase::Empty, {"Error - no files to zip"}},
      {"add, no archive",
       &TArchiver::AddFiles,
       kSpecs,
       RefusedCase::Empty,
       {"Error - no zip file specified"}},
      {"delete, no specs",
       &TArchiver::DeleteFiles,
       {},
       RefusedCase::Empty,
       {"Error - no files selected for deletion"}},
      {"delete, no specs, archive there",
       &TArchiver::DeleteFiles,
       {},
       RefusedCase::Existing,
       {"Error - no files selected for deletion"}},
      {"delete, no archive",
       &TArchiver::DeleteFiles,
       kSpecs,
       RefusedCase::Empty,
       {"Error - no zip file specified"}},
      {"delete, missing archive",
       &TArchiver::DeleteFiles,
       kSpecs,
       RefusedCase::Missing,
       {"Error - no zip file specified"}},
      {"delete, a folder",
       &TArchiver::DeleteFiles,
       kSpecs,
       RefusedCase::Folder,
       {"Error - no zip file specified"}},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string paths[] = {"", archive, dir / "missing.zip", dir.path()};
    a.SetZipFilename(paths[c.archive]);
    a.FSpecArgs = c.specs;
    EXPECT_EQ(Run(c.op), c.notices);
    // A refused operation leaves the list for another try; one that reaches the engine empties it.
    EXPECT_EQ(a.FSpecArgs, c.specs);
    EXPECT_TRUE(script.calls.empty());
    EXPECT_FALSE(a.Busy());
    EXPECT_EQ(a.SuccessCount(), 0);
  }
}

TEST_F(Operations, AddHandsOverEachTextWholeAndRereadsWhenFilesWereAdded) {
  a.SetZipFilename(archive);
  updates = 0;
  // Longer than 255 characters, so a text cut to a short buffer would be noticed. The list below
  // also repeats a path: duplicates go over as they are, making 3 specs.
  const std::string longSpec = dir / std::string(300, 'L');
  a.FSpecArgs = {"/src/a.txt", longSpec, "/src/a.txt"};
  // A cancel left from before must not stop this operation; the flag has to be down by the time
  // the engine runs.
  a.CancelRequested = true;
  script.result = 3;
  script.during = [&] {
    EXPECT_TRUE(a.Busy());
    EXPECT_FALSE(a.ExtractBusy());
    EXPECT_FALSE(a.CancelRequested);
  };
  EXPECT_THAT(Run(&TArchiver::AddFiles), IsEmpty());
  ASSERT_EQ(script.calls.size(), 1u);
  const test::ScriptedCall& call = script.calls[0];
  ASSERT_TRUE(call.zip);
  EXPECT_EQ(call.archive, archive);
  EXPECT_THAT(call.specs, ElementsAre("/src/a.txt", longSpec, "/src/a.txt"));
  EXPECT_EQ(call.zip->FileSpecCount, 3);
  EXPECT_EQ(call.zip->Caller, &a);
  EXPECT_EQ(call.zip->DeleteMode, 0);
  EXPECT_EQ(a.SuccessCount(), 3);
  EXPECT_THAT(a.FSpecArgs, IsEmpty());
  EXPECT_FALSE(a.Busy());
  EXPECT_EQ(updates, 1);
}

TEST_F(Operations, ResultsOfZeroOrBelowCauseNoReread) {
  a.SetZipFilename(archive);
  for (int32_t result : {0, -1}) {
    updates = 0;
    script.result = result;
    for (auto op : {&TArchiver::AddFiles, &TArchiver::DeleteFiles}) {
      a.FSpecArgs = {"one"};
      EXPECT_THAT(Run(op), IsEmpty());
      // The engine's result is kept as it came, -1 included, and only a count above 0 brings a
      // reread.
      EXPECT_EQ(a.SuccessCount(), result);
    }
    EXPECT_EQ(updates, 0);
  }
}

// Adds and deletes fill the same kind of record, so what a delete writes must not leak into the
// next add. DeleteMode, Reserved80 and NoDirNames go from 0, 1, 1 to 1, 0, 0 and back; RecurseDirs
// stays 1 even during the delete.
TEST_F(Operations, DeleteOverridesThreeFieldsAndTheNextAddUndoesThem) {
  a.SetZipFilename(archive);
  a.AddOptions = {AddRecurseDirs};
  script.result = 1;
  a.FSpecArgs = {"/src"};
  a.AddFiles();
  a.FSpecArgs = {"one"};
  a.DeleteFiles();
  a.FSpecArgs = {"/src"};
  a.AddFiles();
  ASSERT_EQ(script.calls.size(), 3u);
  struct Fields {
    int32_t deleteMode, reserved80, noDirNames, recurse;
    bool operator==(const Fields&) const = default;
  };
  auto fields = [&](int i) {
    const ZipParams& z = *script.calls[i].zip;
    return Fields{z.DeleteMode, z.Reserved80, z.NoDirNames, z.RecurseDirs};
  };
  EXPECT_EQ(fields(0), (Fields{0, 1, 1, 1}));
  EXPECT_EQ(fields(1), (Fields{1, 0, 0, 1}));
  EXPECT_EQ(fields(2), (Fields{0, 1, 1, 1}));
  EXPECT_THAT(script.calls[1].specs, ElementsAre("one"));
}

TEST_F(Operations, FieldsTheComponentNeverWritesKeepWhatTheEngineLeft) {
  a.SetZipFilename(archive);
  script.during = [&] {
    auto& z = const_cast<ZipParams&>(a.GetZipParams());
    z.Reserved24 = 24;
    z.Reserved112[0] = 112;
    auto& u = const_cast<UnzipParams&>(a.GetUnzipParams());
    u.Reserved20 = 20;
  };
  for (int i = 0; i < 2; ++i) {
    a.FSpecArgs = {"x"};
    a.AddFiles();
    a.ExtractFiles();
  }
  // Calls run add, extract, add, extract, so index 2 is the second add and 3 the second
  // extraction, each after the first round's writes.
  EXPECT_EQ(script.calls[2].zip->Reserved24, 24);
  EXPECT_EQ(script.calls[2].zip->Reserved112[0], 112);
  EXPECT_EQ(script.calls[3].unzip->Reserved20, 20);
}

// The first add sets a baseline of 5. The failing runs are scripted to return 7, so a count of 7
// would mean that a failed call had been counted.
TEST_F(Operations, AnEngineErrorIsOneNoticeAndTheEarlierCountStays) {
  a.SetZipFilename(archive);
  script.result = 5;
  a.FSpecArgs = {"x"};
  a.AddFiles();
  ASSERT_EQ(a.SuccessCount(), 5);

  struct Failure {
    const char* what;
    std::function<void()> arrange;
  };
  int notAnArchiver = 0;
  const Failure failures[] = {
      {"the engine throws", [&] { script.throws = true; }},
      {"a handler throws",
       [&] {
         a.OnMessage = [](TArchiver*, int32_t, const std::string&) { throw rtl::EInOutError(5); };
         script.reports = {{.action = 4, .text = "hi"}};
       }},
      {"a foreign Caller", [&] { script.reports = {{.action = 1, .caller = &notAnArchiver}}; }},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    // Reset before arrange, which adds the one thing that fails; the handler is cleared as well
    // because the second case sets it.
    script = {};
    script.result = 7;
    a.OnMessage = nullptr;
    f.arrange();
    for (auto op : {&TArchiver::AddFiles, &TArchiver::DeleteFiles, &TArchiver::ExtractFiles}) {
      updates = 0;
      a.FSpecArgs = {"x"};
      EXPECT_THAT(Run(op), ElementsAre(kFatal));
      EXPECT_EQ(a.SuccessCount(), 5);
      EXPECT_THAT(a.FSpecArgs, IsEmpty());
      EXPECT_FALSE(a.Busy());
      EXPECT_FALSE(a.ExtractBusy());
      // The earlier count is above 0, so an add or a delete still rereads.
      EXPECT_EQ(updates, op == &TArchiver::ExtractFiles ? 0 : 1);
    }
    for (const auto& call : script.calls)
      for (int32_t answer : call.answers) EXPECT_EQ(answer, 1);
  }
}

TEST_F(Operations, ExtractTakesAnEmptyListAsEveryEntryAndMovesIntoTheBaseFolder) {
  a.SetZipFilename(archive);
  updates = 0;
  const std::string dest = dir / "dest";
  rtl::CreateDir(dest);
  a.ExtrBaseDir = dest;
  script.result = 4;
  script.during = [&] {
    // Adds and deletes use Busy, extractions ExtractBusy; the current folder has already moved
    // when the engine is called and stays moved afterwards.
    EXPECT_TRUE(a.ExtractBusy());
    EXPECT_FALSE(a.Busy());
    EXPECT_EQ(rtl::GetCurrentDir(), dest);
  };
  EXPECT_THAT(Run(&TArchiver::ExtractFiles), IsEmpty());
  ASSERT_EQ(script.calls.size(), 1u);
  EXPECT_EQ(script.calls[0].unzip->FileSpecCount, 0);
  EXPECT_THAT(script.calls[0].specs, IsEmpty());
  EXPECT_EQ(script.calls[0].archive, archive);
  EXPECT_EQ(rtl::GetCurrentDir(), dest);
  EXPECT_EQ(a.SuccessCount(), 4);
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(a.ExtractBusy());

  // A base folder that is not there leaves the current folder as it was.
  a.ExtrBaseDir = dir / "nowhere";
  script.during = nullptr;
  a.ExtractFiles();
  EXPECT_EQ(rtl::GetCurrentDir(), dest);
}

TEST_F(Operations, ExtractNeedsNoArchiveName) {
  script.result = 0;
  EXPECT_THAT(Run(&TArchiver::ExtractFiles), IsEmpty());
  ASSERT_EQ(script.calls.size(), 1u);
  // Unlike an add or a delete, an extraction is not refused for lack of a name: the engine is
  // called with an empty one.
  EXPECT_EQ(script.calls[0].archive, "");
}

TEST_F(Operations, EachOperationRefusesToBeEnteredAgainDuringItsCall) {
  a.SetZipFilename(archive);
  script.result = 1;
  std::vector<std::string> nested;
  script.during = [&] {
    // True only if an inner operation got through; returning here stops it recursing, and the
    // check for one call then fails.
    if (script.calls.size() > 1) return;
    a.FSpecArgs = {"inner1", "inner2"};
    // Busy is shared by adds and deletes, so under either one both are tried; an extraction has
    // its own flag.
    if (a.Busy()) {
      a.AddFiles();
      a.DeleteFiles();
    } else {
      a.ExtractFiles();
    }
    // Copied here because the outer operation empties the list when it ends. Refused inner calls
    // must leave it alone.
    nested = a.FSpecArgs;
  };
  for (auto op : {&TArchiver::AddFiles, &TArchiver::DeleteFiles, &TArchiver::ExtractFiles}) {
    script.calls.clear();
    nested.clear();
    a.FSpecArgs = {"outer"};
    EXPECT_THAT(Run(op), IsEmpty());
    EXPECT_EQ(script.calls.size(), 1u);
    EXPECT_THAT(nested, ElementsAre("inner1", "inner2"));
    EXPECT_THAT(script.calls[0].specs, ElementsAre("outer"));
    EXPECT_THAT(a.FSpecArgs, IsEmpty());
  }
}

// Adding and extracting are guarded by separate flags. The inner extraction runs the hook too,
// with two calls recorded by then, and the size check ends it there.
TEST_F(Operations, AnExtractionMayRunInsideAnAdd) {
  a.SetZipFilename(archive);
  script.result = 1;
  script.during = [&] {
    if (script.calls.size() > 1) return;
    a.ExtractFiles();
  };
  a.FSpecArgs = {"x"};
  a.AddFiles();
  ASSERT_EQ(script.calls.size(), 2u);
  EXPECT_TRUE(script.calls[0].zip);
  EXPECT_TRUE(script.calls[1].unzip);
  EXPECT_THAT(notices.shown, IsEmpty());
}

// The records hold 4097 specifications: a longer list goes over in several calls.
TEST_F(Operations, TenThousandNamesGoOverInCallsOf4097) {
  a.SetZipFilename(archive);
  std::vector<std::string> names;
  // Every name is distinct, so a lost, repeated or reordered one shows in the comparison with the
  // joined specs: 4097 + 4097 + 1806 = 10000.
  for (int i = 0; i < 10000; ++i) names.push_back("dir/entry" + std::to_string(i));
  for (auto op : {&TArchiver::ExtractFiles, &TArchiver::DeleteFiles}) {
    script.calls.clear();
    updates = 0;
    script.result = 1000;
    a.FSpecArgs = names;
    EXPECT_THAT(Run(op), IsEmpty());
    ASSERT_EQ(script.calls.size(), 3u);
    std::vector<std::string> handed;
    for (const auto& call : script.calls) {
      handed.insert(handed.end(), call.specs.begin(), call.specs.end());
      EXPECT_EQ(call.archive, archive);
    }
    EXPECT_EQ(script.calls[0].specs.size(), 4097u);
    EXPECT_EQ(script.calls[1].specs.size(), 4097u);
    EXPECT_EQ(script.calls[2].specs.size(), 1806u);
    EXPECT_EQ(handed, names);
    // Counts add up over the calls, 3 x 1000, while a delete rereads the directory once at the end
    // and not after each call.
    EXPECT_EQ(a.SuccessCount(), 3000);
    EXPECT_EQ(updates, op == &TArchiver::DeleteFiles ? 1 : 0);
    EXPECT_THAT(a.FSpecArgs, IsEmpty());
  }
}

TEST_F(Operations, ACancelOrAnErrorEndsASplitList) {
  a.SetZipFilename(archive);
  std::vector<std::string> messages;
  a.OnMessage = [&](TArchiver*, int32_t code, const std::string& text) {
    messages.push_back(std::to_string(code) + " " + text);
  };
  std::vector<std::string> names(9000, "n");
  script.result = 10;
  // Set from inside the call, because a cancel requested earlier is cleared when the operation
  // starts. 9000 names would need three calls, 4097 + 4097 + 806; the cancel is seen before the
  // second.
  script.during = [&] { a.CancelRequested = true; };
  a.FSpecArgs = names;
  a.DeleteFiles();
  EXPECT_EQ(script.calls.size(), 1u);
  EXPECT_EQ(a.SuccessCount(), 10);
  // The first call committed its part before the cancel ended the list: the user is told.
  EXPECT_THAT(messages, ElementsAre("1 Stopped after 4097 of 9000 names: the archive holds what "
                                    "the first 4097 gave, and none of the rest"));

  // The calls that returned count; the one that failed does not.
  script = {};
  messages.clear();
  script.result = 20;
  // The call is recorded before the hook runs, so the size is 2 during the second call and that
  // one throws. The count stays at the first call's 20.
  script.during = [&] { script.throws = script.calls.size() == 2; };
  a.FSpecArgs = names;
  EXPECT_THAT(Run(&TArchiver::AddFiles), ElementsAre(kFatal));
  EXPECT_EQ(script.calls.size(), 2u);
  EXPECT_EQ(a.SuccessCount(), 20);
  EXPECT_THAT(messages, ElementsAre("1 Stopped after 4097 of 9000 paths: the archive holds what "
                                    "the first 4097 gave, and none of the rest"));

  // A list stopped in its first call is one change that did not happen: nothing to tell.
  script = {};
  messages.clear();
  script.during = [&] { script.throws = true; };
  a.FSpecArgs = names;
  EXPECT_THAT(Run(&TArchiver::AddFiles), ElementsAre(kFatal));
  EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Operations, ARelativeArchivePathIsMadeAbsoluteWhenItIsAssigned) {
  rtl::SetCurrentDir(dir.path());
  a.SetZipFilename("a.zip");
  EXPECT_EQ(a.ZipFilename(), archive);
  // An extraction moves the current folder; the archive is still the one that was named.
  const std::string dest = dir / "dest";
  rtl::CreateDir(dest);
  a.ExtrBaseDir = dest;
  script.result = 1;
  a.ExtractFiles();
  a.FSpecArgs = {"one"};
  // If the name had been kept relative, it would now mean dest/a.zip.
  a.DeleteFiles();
  ASSERT_EQ(script.calls.size(), 2u);
  EXPECT_EQ(script.calls[1].archive, archive);
}

TEST_F(Operations, AFailedRereadReachesTheCallerWithTheFlagsCleared) {
  a.SetZipFilename(archive);
  script.result = 1;
  // The archive is overwritten during the call, so the add itself succeeds with 1 and the reread
  // after it meets the broken bytes. That error is not turned into a notice but passes to the
  // caller.
  script.during = [&] { test::WriteFile(archive, "broken"); };
  a.FSpecArgs = {"x"};
  try {
    a.AddFiles();
    ADD_FAILURE() << "no error";
  } catch (const rtl::EStreamError& e) {
    EXPECT_EQ(std::string(e.what()), "Error 1 reading Zip File");
  }
  EXPECT_FALSE(a.Busy());
  EXPECT_THAT(a.FSpecArgs, IsEmpty());
}

TEST_F(Operations, ProgressAndMessagesReachTheHandlersDuringTheCall) {
  a.SetZipFilename(archive);
  std::vector<std::string> seen;
  a.OnProgress = [&](TArchiver*, ProgressType t, const std::string& name, int32_t size) {
    seen.push_back(std::to_string(t) + ":" + name + ":" + std::to_string(size));
    if (t == FileAdvanced) a.CancelRequested = true;
  };
  a.OnMessage = [&](TArchiver*, int32_t code, const std::string& text) {
    seen.push_back("msg" + std::to_string(code) + ":" + text);
  };
  // Actions 1, 2 and 3 arrive as progress types 0, 1 and 2, and action 4 as a message without its
  // trailing line break. The handler cancels on the second report, so the answers change from 0 to
  // 1 there and stay 1, yet later reports still reach the handlers. Progress without a text shows
  // a single space as the name.
  script.reports = {{.action = 1, .fileSize = 70000, .text = "f"},
                    {.action = 2},
                    {.action = 4, .errorCode = 2, .text = "skipped\n"},
                    {.action = 3}};
  a.FSpecArgs = {"f"};
  a.AddFiles();
  EXPECT_THAT(seen, ElementsAre("0:f:70000", "1: :0", "msg2:skipped", "2: :0"));
  EXPECT_THAT(script.calls[0].answers, ElementsAre(0, 1, 1, 1));
  EXPECT_THAT(notices.shown, IsEmpty());
}

}  // namespace
}  // namespace tarvil
