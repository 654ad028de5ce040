/*
 * Builds the texts of the file and I/O errors: an errno value goes through engine::IoErrorCode to
 * a runtime code, which EInOutError turns into its message and keeps for ErrorCode().
 */
#include "rtl/Exceptions.h"

#include "engine/common/IoError.h"

namespace tarvil::rtl {

EFOpenError::EFOpenError(const std::string& path) : EStreamError("Cannot open file " + path) {}

EInOutError::EInOutError(int code) : Exception(InOutErrorText(code)), code_(code) {}

std::string InOutErrorText(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 100:
      return "Read beyond end of file";
    case 101:
      return "Disk full";
    case 106:
      return "Invalid numeric input";
    default:
      // A code without a text of its own still shows its number: 13 gives "I/O error 13".
      return "I/O error " + std::to_string(code);
  }
}

int InOutCodeFromErrno(int err) {
  return engine::IoErrorCode(err);
}

void RaiseInOutError(int err) {
  throw EInOutError(InOutCodeFromErrno(err));
}

}  // namespace tarvil::rtl
