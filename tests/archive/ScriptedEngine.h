// A stand-in for both engines: keeps a copy of every record it is handed (with the texts
// its pointers point to), plays back callback records, and returns a chosen count or
// throws.
#pragma once

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/EngineRecords.h"

namespace tarvil::test {

struct ScriptedReport {
  int32_t action = 0;
  int32_t errorCode = 0;
  int32_t fileSize = 0;
  std::string text;
  void* caller = nullptr;  // default: the record's Caller
  int32_t messageKind = TARVIL_MESSAGE_OTHER;
  int32_t subjectAt = -1;
};

struct ScriptedCall {
  std::unique_ptr<ZipParams> zip;      // set for zip engine calls
  std::unique_ptr<UnzipParams> unzip;  // set for unzip engine calls
  std::string archive;
  std::vector<std::string> specs;
  std::vector<int32_t> answers;                 // what the callback answered to each report
  std::string password;                         // the unzip record's Password when the call began
  std::string zipPassword;                      // the zip record's
  std::vector<std::string> passwordsAfterAsks;  // the Password after each password request
};

struct EngineScript {
  std::vector<ScriptedReport> reports;  // played back on every call
  int32_t result = 0;
  bool throws = false;
  std::function<void()> during;    // runs inside the call, after the reports
  std::deque<ScriptedCall> calls;  // a deque: a nested call must not move the running one

  static EngineScript*& Current() {
    static EngineScript* current = nullptr;
    return current;
  }

  template <typename Params>
  int32_t Play(Params* p, ScriptedCall& call) {
    call.archive = p->ArchiveName ? p->ArchiveName : "<null>";
    for (int32_t i = 0; i < p->FileSpecCount; ++i) call.specs.emplace_back(p->FileSpecs[i]);
    auto text = [](const char* s) { return std::string(s ? s : "<null>"); };
    if constexpr (std::is_same_v<Params, UnzipParams>) call.password = text(p->Password);
    if constexpr (std::is_same_v<Params, ZipParams>) call.zipPassword = text(p->Password);
    for (const ScriptedReport& r : reports) {
      auto rec = std::make_unique<CallbackRecord>();
      rec->Caller = r.caller ? r.caller : p->Caller;
      rec->ActionCode = r.action;
      rec->ErrorCode = r.errorCode;
      rec->FileSize = r.fileSize;
      rec->MessageKind = r.messageKind;
      rec->SubjectAt = r.subjectAt;
      std::strncpy(rec->MessageText, r.text.c_str(), sizeof rec->MessageText - 1);
      call.answers.push_back(p->Callback(rec.get()));
      if constexpr (std::is_same_v<Params, UnzipParams>) {
        if (r.action == TARVIL_ACTION_PASSWORD)
          call.passwordsAfterAsks.push_back(text(p->Password));
      }
    }
    if (during) during();
    if (throws) throw std::runtime_error("engine failed");
    return result;
  }
};

inline int32_t ScriptedZipEngine(ZipParams* p) {
  EngineScript& s = *EngineScript::Current();
  s.calls.emplace_back();
  s.calls.back().zip = std::make_unique<ZipParams>(*p);
  return s.Play(p, s.calls.back());
}

inline int32_t ScriptedUnzipEngine(UnzipParams* p) {
  EngineScript& s = *EngineScript::Current();
  s.calls.emplace_back();
  s.calls.back().unzip = std::make_unique<UnzipParams>(*p);
  return s.Play(p, s.calls.back());
}

}  // namespace tarvil::test
