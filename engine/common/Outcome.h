// How a step of either engine ended: done, or the code (MessageCodes.h) and the text of the
// failure. Steps that call libzip or put a message together from several facts return one;
// the caller reports it, so a message is built once, from the value that came back, where
// the failure was seen. The text is the whole message, or for a step about one entry the
// reason its caller puts after the entry's name ("Skipped NAME: reason"). Plain I/O steps
// return an IoStatus, which Io() turns into the message of what could not be done.
#pragma once

#include <string>
#include <utility>

#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/Reporter.h"
#include "engine/common/Status.h"

namespace tarvil::engine {

class [[nodiscard]] Outcome {
 public:
  Outcome() = default;  // done
  // err: the system's error behind the failure, when there is one.
  Outcome(int code, std::string message, int err = 0)
      : failed_(true), code_(code), err_(err), message_(std::move(message)) {}
  // "<what>: <the system's text>", with the error's code.
  static Outcome Io(IoStatus status, const std::string& what) {
    return Outcome(IoErrorCode(status.err()), IoErrorMessage(what, status.err()), status.err());
  }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  int code() const { return code_; }
  // The errno the failure came from (a full disk, a read-only folder), 0 when none did.
  int err() const { return err_; }
  const std::string& message() const { return message_; }

  // Sends the error to the callback (nothing when done).
  void Report(Reporter& reporter) const {
    if (failed_) reporter.Error(code_, message_);
  }

 private:
  bool failed_ = false;
  int code_ = 0;
  int err_ = 0;
  std::string message_;
};

}  // namespace tarvil::engine
