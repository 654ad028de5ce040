/*
 * Opens a source file and compares its state with what was recorded earlier, through the
 * descriptor, so that a path replaced meanwhile cannot mislead the checks.
 */
#include "engine/zip/SourceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tarvil::engine::zip {

int OpenAsFound(const SourceFile& f, struct stat* st, int* err, bool* changed) {
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the S_ISREG test then
  // refuses it.
  int fd = open(f.path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *err = errno;
    return -1;
  }
  if (fstat(fd, st) != 0) {
    *err = errno;
  } else if (!S_ISREG(st->st_mode)) {
    *err = S_ISDIR(st->st_mode) ? EISDIR : EINVAL;
  } else if (!IsAsFound(*st, f)) {
    *changed = true;
  } else {
    return fd;
  }
  close(fd);
  return -1;
}

bool StillAsOpened(int fd, const struct stat& at_open, int* err, bool* changed) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    *err = errno;
    return false;
  }
  if (st.st_size != at_open.st_size || !SameTime(st.st_mtim, at_open.st_mtim)) {
    *changed = true;
    return false;
  }
  return true;
}

}  // namespace tarvil::engine::zip
