// A region of a file whose length comes from the archive itself (a central directory): it
// is read only as far as its parser gets, in steps, so a claimed length decides how far
// reading may go, never how much memory is taken before the bytes are seen to be real.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/format/Records.h"

namespace tarvil::engine {

class RegionBytes {
 public:
  // The region [at, at + length) of fd; the caller has checked it lies within the file.
  RegionBytes(int fd, uint64_t at, uint64_t length) : fd_(fd), at_(at), length_(length) {}

  // Makes the region's first n bytes available. False when n is past the region's end or
  // they cannot be read (errno set). data() may move on every call that returns true.
  bool Ensure(uint64_t n);
  const unsigned char* data() const { return bytes_.data(); }
  uint64_t length() const { return length_; }
  std::vector<unsigned char>& bytes() { return bytes_; }

 private:
  int fd_;
  uint64_t at_;
  uint64_t length_;
  std::vector<unsigned char> bytes_;
};

// The central directory record at pos of the region, read as far as it reaches. False when
// the region ends inside it or its bytes are not one. Its pointers hold until the region's
// next Ensure.
bool ReadCentralAt(RegionBytes& region, uint64_t pos, format::CentralRecord* out);

}  // namespace tarvil::engine
