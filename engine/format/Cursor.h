// Little-endian fields of the ZIP records: a reading cursor that fails closed, and the
// writers of single fields.
//
// A Cursor reads from a buffer it does not own. A read past the end takes nothing, returns
// zero and leaves the cursor failed for good: every read after it fails too, so a parser
// may read a whole record and look at ok() once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvil::engine::format {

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

class Cursor {
 public:
  Cursor(const unsigned char* data, size_t size) : data_(data), size_(size) {}

  uint16_t U16() { return Has(2) ? Le16(Advance(2)) : 0; }
  uint32_t U32() { return Has(4) ? Le32(Advance(4)) : 0; }
  uint64_t U64() { return Has(8) ? Le64(Advance(8)) : 0; }
  // The next n bytes, or null (and failed) when fewer are left.
  const unsigned char* Take(size_t n) { return Has(n) ? Advance(n) : nullptr; }
  void Skip(size_t n) { Take(n); }

  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  size_t left() const { return ok_ ? size_ - pos_ : 0; }

 private:
  bool Has(size_t n) {
    if (ok_ && n <= size_ - pos_) return true;
    ok_ = false;
    return false;
  }
  const unsigned char* Advance(size_t n) {
    const unsigned char* p = data_ + pos_;
    pos_ += n;
    return p;
  }

  const unsigned char* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace tarvil::engine::format
