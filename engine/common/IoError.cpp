/*
 * Maps errno values to the program's error codes and builds the message text that goes with them.
 */
#include "engine/common/IoError.h"

#include <cerrno>
#include <cstring>

namespace tarvil::engine {

int IoErrorCode(int err) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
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
    // Other errors keep their number, so EPIPE (32 on Linux) stays 32; zero or a negative value
    // gives 1, never 0.
    default:
      return err > 0 ? err : 1;
  }
}

std::string IoErrorMessage(const std::string& what, int err) {
  return what + ": " + std::strerror(err);
}

}  // namespace tarvil::engine
