/*
 * Turns system errors into the program's exceptions: an errno value is reduced to a runtime code,
 * and the code selects the message the exception carries.
 */
#include "rtl/Exceptions.h"

#include <cerrno>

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
      return "I/O error " + std::to_string(code);
  }
}

// Many errno values share one code, so the original cannot be recovered from the exception: EROFS
// and EBUSY both become 5, "File access denied". Unlisted values pass through unchanged.
int InOutCodeFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case ENOTEMPTY:
      return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    default:
      return err;
  }
}

// Takes the value as an argument, so callers can save errno before other calls overwrite it.
void RaiseInOutError(int err) {
  throw EInOutError(InOutCodeFromErrno(err));
}

}  // namespace tarvil::rtl
