// Little-endian fields of the ZIP records, and whole reads at an offset.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvil::engine::zip {

inline uint16_t Le16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t Le64(const unsigned char* p) {
  return static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}
inline void Put16(unsigned char* p, uint64_t v) {
  for (int i = 0; i < 2; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void Put32(unsigned char* p, uint64_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void Put64(unsigned char* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Reads exactly n bytes at offset; false with errno set otherwise (EIO at the end of the file).
inline bool PReadAll(int fd, void* buf, size_t n, uint64_t offset) {
  auto* p = static_cast<unsigned char*>(buf);
  while (n > 0) {
    ssize_t got = pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;
      return false;
    }
    p += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

// The end record in the file's tail (its last 22 + 65535 bytes at most): the last "PK\5\6"
// whose comment reaches exactly to the end. Its index in tail, or -1.
inline int64_t FindEndRecord(const std::vector<unsigned char>& tail) {
  for (int64_t i = static_cast<int64_t>(tail.size()) - 22; i >= 0; --i) {
    const unsigned char* p = &tail[static_cast<size_t>(i)];
    if (Le32(p) == 0x06054b50 && static_cast<uint64_t>(i) + 22 + Le16(p + 20) == tail.size())
      return i;
  }
  return -1;
}

}  // namespace tarvil::engine::zip
