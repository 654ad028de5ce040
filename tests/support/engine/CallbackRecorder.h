// The engine tests' callback: records every report an engine sends, in order, and can
// answer "stop" at a chosen one. Its address goes in the parameter record's Caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineRecords.h"

namespace tarvil::test {

struct Report {
  int action;
  int code;
  int size;
  std::string text;
};

struct CallbackRecorder {
  std::vector<Report> reports;
  int stop_at = -1;                              // answer 1 at this report (0-based)
  std::function<void(const Report&)> on_report;  // runs inside the callback
  bool reported_after_stop = false;              // a report came after the answer 1

  // The engine's callback; record->Caller is the recorder.
  static int32_t Callback(CallbackRecord* record);

  std::vector<Report> Errors() const;  // messages with a code above 0
  std::vector<Report> Of(int action) const;
  bool HasErrorMentioning(const std::string& text) const;
  bool HasErrorCode(int code) const;  // a message with this code
};

}  // namespace tarvil::test
