// errno values as the engines report them in action-4 messages: the code the program's
// I/O error table knows (missing file 2, missing path 3, too many open files 4, access
// denied 5, disk full 101, otherwise errno itself), and a readable text. This is the one
// map of errno to those codes: the runtime layer's EInOutError takes its code from it too
// (header only, so that the runtime layer links nothing of the engines).
#pragma once

#include <cerrno>
#include <string>

namespace tarvil::engine {

constexpr int IoErrorCode(int err) {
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
    default:
      return err > 0 ? err : 1;  // a failure without errno is still an error
  }
}

// "<what>: <system's description of err>"
std::string IoErrorMessage(const std::string& what, int err);

}  // namespace tarvil::engine
