// Whole reads and writes and the copy loop both engines use. Each retries on EINTR and
// fails with errno set.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvil::engine {

// Reads exactly n bytes at offset; false otherwise (EIO when the file ends first).
bool PReadAll(int fd, void* buf, size_t n, uint64_t offset);
// Writes all of buf at offset.
bool PWriteAll(int fd, const void* buf, size_t n, uint64_t offset);
// Reads from the file position until n bytes are in or the file ends: the count, or -1.
ssize_t ReadFull(int fd, void* buf, size_t n);
// Copies len bytes at from in `in` to at in `out`, in the kernel where it can, through a
// buffer where it cannot; the written range is handed to the disk as it goes (a hint only,
// so that a later fsync has little left to wait for). EIO when `in` ends first.
bool CopyRange(int in, uint64_t from, int out, uint64_t at, uint64_t len);
// fsync of a folder by its path.
bool SyncFolder(const std::string& folder);

}  // namespace tarvil::engine
