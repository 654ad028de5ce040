// The runtime library's error classes. Every error the program raises for the user
// derives from Exception, whose message is what the general error report shows.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvil::rtl {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A malformed or unreadable stream; the entry-list reader raises its five texts as this.
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

// A file that could not be opened: "Cannot open file <path>".
class EFOpenError : public EStreamError {
 public:
  explicit EFOpenError(const std::string& path);
};

// The same failure when what stood in the way is another process holding the file locked
// (another Tarvil changing the archive): its text is EFOpenError's, the type tells a caller
// that may say more.
class EArchiveInUse : public EFOpenError {
 public:
  using EFOpenError::EFOpenError;
};

// An object that is not of the class it was taken for.
class EInvalidCast : public Exception {
 public:
  EInvalidCast() : Exception("Invalid class typecast") {}
};

// A text that does not convert (a date, a time, a number).
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An input/output failure with the system's error code mapped to the runtime's codes.
class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode() const { return code_; }

 private:
  int code_;
};

// "File not found", "Invalid filename", ... for the runtime's codes; "I/O error %d" otherwise.
std::string InOutErrorText(int code);

// Maps an errno value to the runtime's I/O error code (2, 3, 4, 5, 101, or errno itself).
int InOutCodeFromErrno(int err);

// Raises EInOutError for errno value err.
[[noreturn]] void RaiseInOutError(int err);

}  // namespace tarvil::rtl
