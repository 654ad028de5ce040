// A file to be added, as the walk found it, and the checks that what is read later is still
// that file: the same file, of that size and time, from its opening to its last byte.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>

#include "engine/common/Outcome.h"
#include "engine/common/UniqueFd.h"

namespace tarvil::engine::zip {

struct SourceFile {
  const char* path = nullptr;
  dev_t dev = 0;
  ino_t ino = 0;
  uint64_t size = 0;
  struct timespec mtim = {};
};

inline bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether st describes the file as it was found.
inline bool IsAsFound(const struct stat& st, const SourceFile& f) {
  return st.st_dev == f.dev && st.st_ino == f.ino && static_cast<uint64_t>(st.st_size) == f.size &&
         SameTime(st.st_mtim, f.mtim);
}

// Opens the file for reading into *fd, with its state in *st: a regular file, still as it
// was found. A failure is the message of a file that could not be added (SourceFailure):
// it cannot be opened or is not a regular file (with the errno), or it is no longer the
// file found.
Outcome OpenAsFound(const SourceFile& f, struct stat* st, UniqueFd* fd);

// After the last byte has been read from fd: the size and time f had when it was opened.
Outcome StillAsOpened(const SourceFile& f, int fd, const struct stat& at_open);

}  // namespace tarvil::engine::zip
