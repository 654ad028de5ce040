/*
 * Turns the engines' events into CallbackRecords and passes them to the caller's callback. The
 * public reports go through Send, which refills the one record_ and remembers an answer of 1 in
 * stopped_, so that later reports return true whatever the callback then answers.
 */
#include "engine/common/Reporter.h"

#include "engine/common/Printable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tarvil::engine {

Reporter::Reporter(void* caller, EngineCallbackFn callback, bool verbose)
    : caller_(caller), callback_(callback), verbose_(verbose) {}

// Builds a record of its own on the stack, since it has no Reporter to work with; a long cause is
// cut to fit MessageText.
void ReportFailure(void* caller, EngineCallbackFn callback, const char* cause) noexcept {
  if (callback == nullptr) return;
  CallbackRecord record{};
  record.Caller = caller;
  record.ActionCode = TARVIL_ACTION_MESSAGE;
  record.ErrorCode = 1;
  std::snprintf(record.MessageText, sizeof record.MessageText, "The operation failed: %s", cause);
  callback(&record);
}

MessageTag About(int32_t kind, const std::string& lead) {
  return {kind, static_cast<int32_t>(Printable(lead).size())};
}

bool Reporter::Send(int32_t action, int32_t code, int32_t size, const std::string& text,
                    MessageTag tag) {
  // Without a callback nobody can ask to stop, so stopped_ stays false.
  if (callback_ == nullptr) return stopped_;
  std::memset(&record_, 0, offsetof(CallbackRecord, MessageText));
  record_.Caller = caller_;
  record_.MessageKind = tag.kind;
  record_.SubjectAt = tag.subject_at;
  record_.ActionCode = action;
  record_.ErrorCode = code;
  record_.FileSize = size;
  size_t n = std::min(text.size(), sizeof record_.MessageText - 1);
  std::memcpy(record_.MessageText, text.data(), n);
  record_.MessageText[n] = '\0';
  // An empty subject ends up as -1 too, since its offset then equals n.
  if (record_.SubjectAt >= static_cast<int32_t>(n)) record_.SubjectAt = -1;  // cut off
  if (callback_(&record_) == 1) stopped_ = true;
  return stopped_;
}

bool Reporter::FileStarted(const std::string& name, uint64_t size) {
  pending_ = 0;
  int32_t clamped = size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
  return Send(TARVIL_ACTION_FILE_STARTED, 0, clamped, name);
}

bool Reporter::Advance(uint64_t bytes) {
  // What does not fill a step waits for the next call: 70000 bytes send two reports and leave
  // 4464, which the next FileStarted drops.
  pending_ += bytes;
  while (pending_ >= TARVIL_PROGRESS_STEP) {
    pending_ -= TARVIL_PROGRESS_STEP;
    if (Send(TARVIL_ACTION_FILE_ADVANCED, 0, 0, std::string())) return true;
  }
  return stopped_;
}

bool Reporter::BatchFinished() {
  return Send(TARVIL_ACTION_BATCH_FINISHED, 0, 0, std::string());
}

bool Reporter::Error(int code, const std::string& text, MessageTag tag) {
  // Code 0 marks information, so an error with a code of 0 or below goes out as 1.
  return Send(TARVIL_ACTION_MESSAGE, code > 0 ? code : 1, 0, Printable(text), tag);
}

bool Reporter::AskPassword(const std::string& name, bool retry) {
  return Send(TARVIL_ACTION_PASSWORD, retry ? 1 : 0, 0, name);
}

bool Reporter::Info(const std::string& text, MessageTag tag) {
  if (!verbose_) return stopped_;
  return Send(TARVIL_ACTION_MESSAGE, 0, 0, Printable(text), tag);
}

}  // namespace tarvil::engine
