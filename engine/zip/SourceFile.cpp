/*
 * Opens a file to be added and checks that it is still the one found earlier; the state taken at
 * the opening is what StillAsOpened compares with after the last read.
 */
#include "engine/zip/SourceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/zip/Messages.h"

namespace tarvil::engine::zip {

Outcome OpenAsFound(const SourceFile& f, struct stat* st, UniqueFd* fd) {
  // O_NONBLOCK keeps the opening of a FIFO from waiting for a writer; the S_ISREG test then
  // refuses it.
  UniqueFd opened(open(f.path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!opened.Valid()) return SourceFailure(f.path, errno, false);
  if (fstat(opened.Get(), st) != 0) return SourceFailure(f.path, errno, false);
  if (!S_ISREG(st->st_mode))
    return SourceFailure(f.path, S_ISDIR(st->st_mode) ? EISDIR : EINVAL, false);
  if (!IsAsFound(*st, f)) return SourceFailure(f.path, 0, true);
  *fd = std::move(opened);
  return {};
}

Outcome StillAsOpened(const SourceFile& f, int fd, const struct stat& at_open) {
  struct stat st;
  if (fstat(fd, &st) != 0) return SourceFailure(f.path, errno, false);
  if (st.st_size != at_open.st_size || !SameTime(st.st_mtim, at_open.st_mtim))
    return SourceFailure(f.path, 0, true);
  return {};
}

}  // namespace tarvil::engine::zip
