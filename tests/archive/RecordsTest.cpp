// The engine parameter records and the callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "archive/Archiver.h"

namespace tarvil {
namespace {

// Covers what the component hands to the engines and what it does when they call back. The option
// tests set public fields on a fresh TArchiver, call PrepareZipParams or PrepareUnzipParams and
// read the record through its getter; the fields are filled by that call, not by setting an
// option. The callback tests go the other way: a CallbackRecord with an action code goes to
// EngineCallback, which finds the component through Caller, raises OnProgress or OnMessage, and
// answers 0 to go on or 1 to stop.
TEST(Records, ZeroAtCreationAndFixedValuesOncePrepared) {
  TArchiver a;
  EXPECT_EQ(a.GetZipParams().Caller, nullptr);
  EXPECT_EQ(a.GetZipParams().Version, 0);
  EXPECT_EQ(a.GetUnzipParams().Reserved72, 0);
  EXPECT_EQ(a.AddCompLevel, 9);
  EXPECT_EQ(a.SuccessCount(), 0);

  a.PrepareZipParams();
  const ZipParams& z = a.GetZipParams();
  EXPECT_EQ(z.Caller, &a);
  EXPECT_EQ(z.Callback, &TArchiver::EngineCallback);
  const std::vector<std::pair<int32_t, int32_t>> zipFixed = {
      {z.Reserved0, 0},  {z.Version, 110},    {z.Reserved20, 0},  {z.Reserved28, 0},
      {z.Reserved32, 0}, {z.Reserved36, 0},   {z.Reserved40, 0},  {z.Reserved44, 1},
      {z.Reserved48, 0}, {z.Reserved56, 1},   {z.Reserved64, 0},  {z.Reserved68, 0},
      {z.Reserved80, 1}, {z.DeleteMode, 0},   {z.Reserved104, 0}, {z.Reserved128, 7},
      {z.Level, 9},      {z.FileSpecCount, 0}};
  // A failure prints the pair's place in the list, counted from 0: "zip field #9" is Reserved56.
  for (size_t i = 0; i < zipFixed.size(); ++i)
    EXPECT_EQ(zipFixed[i].first, zipFixed[i].second) << "zip field #" << i;

  a.PrepareUnzipParams();
  const UnzipParams& u = a.GetUnzipParams();
  EXPECT_EQ(u.Caller, &a);
  EXPECT_EQ(u.Callback, &TArchiver::EngineCallback);
  const std::vector<std::pair<int32_t, int32_t>> unzipFixed = {
      {u.Reserved0, 0},  {u.Version, 110},  {u.Reserved24, 0}, {u.Reserved28, 0},
      {u.Reserved32, 0}, {u.Reserved36, 0}, {u.Reserved40, 1}, {u.Reserved72, 7}};
  for (size_t i = 0; i < unzipFixed.size(); ++i)
    EXPECT_EQ(unzipFixed[i].first, unzipFixed[i].second) << "unzip field #" << i;
}

// (Trace, Verbose) -> (TraceFlag, VerboseFlag), the same in both records.
TEST(Records, TracingImpliesVerbose) {
  const std::tuple<bool, bool, int32_t, int32_t> cases[] = {
      {false, false, 0, 0}, {false, true, 0, 1}, {true, false, 1, 1}, {true, true, 1, 1}};
  // Trace alone gives 1 and 1, while Verbose alone leaves TraceFlag at 0. Each row has a new
  // component, so no flag is left over from the row before.
  for (const auto& [trace, verbose, traceFlag, verboseFlag] : cases) {
    TArchiver a;
    a.Trace = trace;
    a.Verbose = verbose;
    a.PrepareZipParams();
    a.PrepareUnzipParams();
    EXPECT_EQ(a.GetZipParams().TraceFlag, traceFlag);
    EXPECT_EQ(a.GetZipParams().VerboseFlag, verboseFlag);
    EXPECT_EQ(a.GetUnzipParams().TraceFlag, traceFlag);
    EXPECT_EQ(a.GetUnzipParams().VerboseFlag, verboseFlag);
  }
}

struct AddOptionCase {
  AddOpts options;
  // NoDirNames, RecurseDirs, ForceDOS, MoveFiles, Update, Freshen, ZipTime
  std::vector<int32_t> fields;
};

TEST(Records, AddOptionsReachTheirFields) {
  // NoDirNames is the inverse of AddDirNames, so the empty set gives 1 in the first place. Update
  // wins over Freshen: with both options set only the Update field is 1.
  const AddOptionCase cases[] = {
      {{}, {1, 0, 0, 0, 0, 0, 0}},
      {{AddDirNames}, {0, 0, 0, 0, 0, 0, 0}},
      {{AddRecurseDirs}, {1, 1, 0, 0, 0, 0, 0}},
      {{AddForceDOS}, {1, 0, 1, 0, 0, 0, 0}},
      {{AddMove}, {1, 0, 0, 1, 0, 0, 0}},
      {{AddUpdate}, {1, 0, 0, 0, 1, 0, 0}},
      {{AddFreshen}, {1, 0, 0, 0, 0, 1, 0}},
      {{AddFreshen, AddUpdate}, {1, 0, 0, 0, 1, 0, 0}},
      {{AddZipTime}, {1, 0, 0, 0, 0, 0, 1}},
      {{AddDirNames, AddRecurseDirs, AddMove, AddFreshen, AddZipTime, AddForceDOS},
       {0, 1, 1, 1, 0, 1, 1}},
  };
  for (const AddOptionCase& c : cases) {
    TArchiver a;
    a.AddOptions = c.options;
    a.PrepareZipParams();
    const ZipParams& z = a.GetZipParams();
    EXPECT_EQ((std::vector<int32_t>{z.NoDirNames, z.RecurseDirs, z.ForceDOS, z.MoveFiles, z.Update,
                                    z.Freshen, z.ZipTime}),
              c.fields)
        << "options bits " << int(c.options.Bits());
  }
}

TEST(Records, ExtractOptionsReachTheirFields) {
  // DirNames follows its option directly, unlike the inverted NoDirNames of the zip record. Update
  // wins over Freshen here too.
  const std::pair<ExtrOpts, std::vector<int32_t>> cases[] = {
      // DirNames, OverWrite, Update, Freshen
      {{}, {0, 0, 0, 0}},
      {{ExtrDirNames}, {1, 0, 0, 0}},
      {{ExtrOverWrite}, {0, 1, 0, 0}},
      {{ExtrUpdate}, {0, 0, 1, 0}},
      {{ExtrFreshen}, {0, 0, 0, 1}},
      {{ExtrFreshen, ExtrUpdate}, {0, 0, 1, 0}},
  };
  for (const auto& [options, fields] : cases) {
    TArchiver a;
    a.ExtrOptions = options;
    a.PrepareUnzipParams();
    const UnzipParams& u = a.GetUnzipParams();
    EXPECT_EQ((std::vector<int32_t>{u.DirNames, u.OverWrite, u.Update, u.Freshen}), fields)
        << "options bits " << int(options.Bits());
  }
}

TEST(Records, LevelIsPassedOnUnchecked) {
  // Values below 0 and above 9 must arrive as they are; preparing the record neither clamps nor
  // refuses them.
  for (int32_t level : {0, 5, 9, -3, 42, INT32_MIN}) {
    TArchiver a;
    a.AddCompLevel = level;
    a.PrepareZipParams();
    EXPECT_EQ(a.GetZipParams().Level, level);
  }
}

// ---------------------------------------------------------------------------------------
// The callback

struct Event {
  std::string kind;  // "progress" or "message"
  int32_t type;      // ProgressType or ErrCode
  std::string text;
  // Bind puts 0 here for messages, as OnMessage is given no size.
  int32_t size;
  bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* os) {
  *os << e.kind << "(" << e.type << ", \"" << e.text << "\", " << e.size << ")";
}

class Callback : public ::testing::Test {
 protected:
  // Not part of the set-up, so that tests can also run without handlers or with their own.
  void Bind() {
    a.OnProgress = [this](TArchiver* s, ProgressType t, const std::string& name, int32_t size) {
      EXPECT_EQ(s, &a);
      events.push_back({"progress", t, name, size});
    };
    a.OnMessage = [this](TArchiver* s, int32_t code, const std::string& text) {
      EXPECT_EQ(s, &a);
      events.push_back({"message", code, text, 0});
    };
  }
  // A null `caller` stands for the fixture's component, so a record with a null Caller cannot be
  // sent this way.
  int32_t Call(int32_t action, const std::string& text = "", int32_t code = 0, int32_t size = 0,
               void* caller = nullptr) {
    auto rec = std::make_unique<CallbackRecord>();
    rec->Caller = caller ? caller : &a;
    rec->ActionCode = action;
    rec->ErrorCode = code;
    rec->FileSize = size;
    // copy adds no NUL and stops one byte short of the buffer's end, so the terminator is the one
    // the fresh record already holds.
    text.copy(rec->MessageText, sizeof rec->MessageText - 1);
    return TArchiver::EngineCallback(rec.get());
  }

  TArchiver a;
  std::vector<Event> events;
};

TEST_F(Callback, ActionCodesRaiseTheirEvents) {
  Bind();
  EXPECT_EQ(Call(1, "dir/file.txt", 7, 123456), 0);
  EXPECT_EQ(Call(2, "ignored", 7, 99), 0);
  EXPECT_EQ(Call(3, "ignored", 7, 99), 0);
  EXPECT_EQ(Call(4, "disk full\r\n", 101, 99), 0);
  EXPECT_EQ(Call(4, "note", 0), 0);
  EXPECT_EQ(Call(5, "nothing", 1, 1), 0);
  EXPECT_EQ(Call(0), 0);
  // Seven calls give five events, as codes 5 and 0 raise none. Action 1 passes on its text and
  // size; 2 and 3 give a single space and 0 whatever the record holds; 4 loses its line break.
  EXPECT_THAT(events, ::testing::ElementsAre(Event{"progress", FileStarted, "dir/file.txt", 123456},
                                             Event{"progress", FileAdvanced, " ", 0},
                                             Event{"progress", BatchFinished, " ", 0},
                                             Event{"message", 101, "disk full", 0},
                                             Event{"message", 0, "note", 0}));
}

TEST_F(Callback, AnswersTheCancelStateWhateverTheActionAndWithoutHandlers) {
  for (bool cancel : {false, true}) {
    a.CancelRequested = cancel;
    // The answer follows the flag even for 5, which raises no event, so a cancel reaches the
    // engine at its next report of whatever kind.
    for (int32_t action : {1, 2, 3, 4, 5, -1}) EXPECT_EQ(Call(action, "x"), cancel ? 1 : 0);
  }
}

TEST_F(Callback, ACancelSetByTheHandlerIsAnsweredAtOnce) {
  a.OnProgress = [this](TArchiver*, ProgressType, const std::string&, int32_t) {
    a.CancelRequested = true;
  };
  // Getting 1 from this same call shows that the flag is read after the handler has run.
  EXPECT_EQ(Call(2), 1);
}

TEST_F(Callback, MessageLineBreakRemoval) {
  // The results follow one rule: look at the last two characters and cut at the first CR or LF
  // among them. "ab\nc" ends in "\nc" and becomes "ab"; "a\nbc" ends in "bc" and stays whole;
  // "\n\n\n" loses two of its three breaks.
  const std::pair<std::string, std::string> cases[] = {
      {"abc\r\n", "abc"}, {"abc\n", "abc"}, {"abc\r", "abc"},   {"\n", ""},     {"\r\n", ""},
      {"\n\r", ""},       {"ab\nc", "ab"},  {"ab\rc", "ab"},    {"abc", "abc"}, {"", ""},
      {"a\n\n", "a"},     {"\n\n\n", "\n"}, {"a\nbc", "a\nbc"}, {"x", "x"},     {"\nx", ""},
  };
  Bind();
  for (const auto& [in, out] : cases) {
    events.clear();
    Call(4, in, 3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, out) << "from \"" << in << "\"";
    EXPECT_EQ(RemoveLineBreak(in), out);
  }
}

TEST_F(Callback, AFullMessageBufferWithoutNulIsReadWithinIt) {
  Bind();
  auto rec = std::make_unique<CallbackRecord>();
  rec->Caller = &a;
  rec->ActionCode = 4;
  // Fills the last byte too, which Call leaves alone, so the reader has to stop at the buffer's
  // size and not at a NUL.
  std::memset(rec->MessageText, 'm', sizeof rec->MessageText);
  EXPECT_EQ(TArchiver::EngineCallback(rec.get()), 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, std::string(sizeof rec->MessageText, 'm'));
}

TEST_F(Callback, AForeignOrDeadCallerIsNeverUsedAndStopsTheEngine) {
  Bind();
  int notAnArchiver = 0;
  EXPECT_EQ(Call(1, "x", 0, 0, &notAnArchiver), 1);
  auto gone = std::make_unique<TArchiver>();
  // The address is kept as an integer because the pointer itself may not be used once its object
  // is gone; volatile keeps the compiler from reasoning about the value.
  volatile uintptr_t dead = reinterpret_cast<uintptr_t>(gone.get());
  gone.reset();
  EXPECT_EQ(Call(4, "x", 0, 0, reinterpret_cast<void*>(dead)), 1);
  EXPECT_EQ(TArchiver::EngineCallback(nullptr), 1);
  // `a` is alive and has handlers, so this also shows that no report was passed to it in place of
  // the stated caller.
  EXPECT_TRUE(events.empty());
}

TEST_F(Callback, AThrowingHandlerStopsTheEngineWithoutAnExceptionCrossing) {
  a.OnMessage = [](TArchiver*, int32_t, const std::string&) { throw std::logic_error("bad"); };
  int32_t answer = -1;
  EXPECT_NO_THROW(answer = Call(4, "hello"));
  // CancelRequested was not set, so the 1 comes from the exception alone.
  EXPECT_EQ(answer, 1);
}

}  // namespace
}  // namespace tarvil
