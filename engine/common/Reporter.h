// The engines' side of the callback contract: builds CallbackRecords, calls the
// component's callback and remembers whether it asked to stop. Every report goes out on
// the thread that called the engine, in order.
#pragma once

#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "engine/EngineRecords.h"

namespace tarvil::engine {

// What a message is, for the caller (TARVIL_MESSAGE_* in EngineRecords.h), and where in its
// text the path or name it is about begins (-1: nowhere, or not at its end).
struct MessageTag {
  int32_t kind = TARVIL_MESSAGE_OTHER;
  int32_t subject_at = -1;
};
// A message "<lead><subject>" about one path or name: the subject starts after the lead as
// the caller receives it.
MessageTag About(int32_t kind, const std::string& lead);

class Reporter {
 public:
  Reporter(void* caller, EngineCallbackFn callback, bool verbose);

  // Each returns true when the engine must stop now (the callback answered 1, now or before).
  bool FileStarted(const std::string& name, uint64_t size);
  // Counts bytes of the current file and sends one action 2 for every full 32768 bytes.
  bool Advance(uint64_t bytes);
  bool BatchFinished();
  // An error message (code above 0) always goes out.
  bool Error(int code, const std::string& text, MessageTag tag = {});
  // Information (code 0): only with the verbose flag set.
  bool Info(const std::string& text, MessageTag tag = {});
  // Asks the caller for a password for the entry `name` (retry: the last one was wrong); the
  // caller answers through the call's Password field.
  bool AskPassword(const std::string& name, bool retry);

  bool Stopped() const { return stopped_; }
  bool Verbose() const { return verbose_; }

 private:
  bool Send(int32_t action, int32_t code, int32_t size, const std::string& text,
            MessageTag tag = {});

  void* caller_;
  EngineCallbackFn callback_;
  bool verbose_;
  bool stopped_ = false;
  uint64_t pending_ = 0;  // bytes of the current file not yet reported
  CallbackRecord record_{};
};

// The last word of an entry point that an exception ended: one error message with its cause,
// so that no call returns without telling the caller why.
void ReportFailure(void* caller, EngineCallbackFn callback, const char* cause) noexcept;

// Runs an entry point's body; nothing may cross the C boundary, and an exception becomes
// ReportFailure's message and the result 0.
template <typename Body>
int32_t GuardedEntry(void* caller, EngineCallbackFn callback, Body body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    ReportFailure(caller, callback, "out of memory");
  } catch (const std::exception& e) {
    ReportFailure(caller, callback, e.what());
  } catch (...) {
    ReportFailure(caller, callback, "unknown error");
  }
  return 0;
}

}  // namespace tarvil::engine
