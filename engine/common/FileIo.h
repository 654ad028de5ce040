// Whole reads and writes and the copy loop both engines use. Each retries on EINTR and
// returns how it ended (and leaves the error in errno as well, for callers of the C library
// style).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/common/Status.h"

namespace tarvil::engine {

// Reads exactly n bytes at offset (EIO when the file ends first).
IoStatus PReadAll(int fd, void* buf, size_t n, uint64_t offset);
// PReadAll on fd as a reader of offsets, for the format module's readers of records.
inline auto PReader(int fd) {
  return [fd](void* buf, size_t n, uint64_t offset) { return PReadAll(fd, buf, n, offset); };
}
// The most one write call hands the kernel. Larger calls cost far more system time per byte
// on Linux 6.x with ext4: 1 GiB written into the page cache took 1.5 to 2.0 s of system time
// in 2 or 4 MiB calls and 0.4 to 0.5 s in 1 MiB, 512 KiB or 256 KiB ones (dd, and an
// extraction of one 1 GiB entry, whose writing thread went from 0.6-1.6 s to 0.2 s).
constexpr size_t kWriteCallLimit = 1u << 20;
// Writes all of buf at offset, in calls of at most kWriteCallLimit.
IoStatus PWriteAll(int fd, const void* buf, size_t n, uint64_t offset);
// Writes all of buf at the file position, in calls of at most kWriteCallLimit.
IoStatus WriteAll(int fd, const void* buf, size_t n);
// Reads from the file position until n bytes are in or the file ends; *got is the count.
IoStatus ReadFull(int fd, void* buf, size_t n, size_t* got);
// Copies len bytes at from in `in` to at in `out`, in the kernel on file systems where that
// shares or copies blocks below the page cache, else (or where the kernel cannot) through a
// buffer; the written range is handed to the disk as it goes (a hint only,
// so that a later fsync has little left to wait for). EIO when `in` ends first.
IoStatus CopyRange(int in, uint64_t from, int out, uint64_t at, uint64_t len);
// fsync of a folder by its path.
IoStatus SyncFolder(const std::string& folder);

// The process's umask, read without changing it (umask(2) would, for every thread).
mode_t ProcessUmask();

}  // namespace tarvil::engine
