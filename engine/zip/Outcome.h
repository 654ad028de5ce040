// How a step of an add or a delete ended: done, or the code and the message of the error
// that stopped it, as the callback is to get them. Steps that call libzip or put a message
// together from several facts return one; the caller reports it, so a message is built
// once, from the value that came back, where the failure was seen. Plain I/O steps return
// an IoStatus, which Io() turns into the message of what could not be done.
#pragma once

#include <cstring>
#include <string>
#include <utility>

#include "engine/common/IoError.h"
#include "engine/common/Reporter.h"
#include "engine/common/Status.h"

namespace tarvil::engine::zip {

class [[nodiscard]] Outcome {
 public:
  Outcome() = default;  // done
  Outcome(int code, std::string message)
      : failed_(true), code_(code), message_(std::move(message)) {}
  // "<what>: <the system's text>", with the error's code.
  static Outcome Io(IoStatus status, const std::string& what) {
    return Outcome(IoErrorCode(status.err()), IoErrorMessage(what, status.err()));
  }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  int code() const { return code_; }
  const std::string& message() const { return message_; }

  // Sends the error to the callback (nothing when done).
  void Report(Reporter& reporter) const {
    if (failed_) reporter.Error(code_, message_);
  }

 private:
  bool failed_ = false;
  int code_ = 0;
  std::string message_;
};

// The message of an archive that another process is writing.
inline std::string ArchiveInUse(const std::string& path) {
  return "The archive is in use by another process: " + path;
}

// A file being added that could not be read whole and unchanged: it changed, or reading it
// failed with err.
inline Outcome SourceFailure(const std::string& path, int err, bool changed) {
  if (changed) return Outcome(1, path + " changed while it was being added");
  return Outcome(IoErrorCode(err), path + " could not be read: " + std::strerror(err));
}

}  // namespace tarvil::engine::zip
