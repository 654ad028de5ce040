// A file to be added, as the walk found it, and the checks that what is read later is still
// that file: the same file, of that size and time, from its opening to its last byte.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>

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

// Opens the file for reading, with its state in *st: a regular file, still as it was found.
// Returns the descriptor; otherwise -1, with *err set (an errno) when it cannot be opened or
// is not a regular file, or *changed when it is no longer the file found.
int OpenAsFound(const SourceFile& f, struct stat* st, int* err, bool* changed);

// After the last byte has been read: the size and time it had when it was opened. Otherwise
// false, with *err or *changed set.
bool StillAsOpened(int fd, const struct stat& at_open, int* err, bool* changed);

}  // namespace tarvil::engine::zip
