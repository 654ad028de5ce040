// What the LZMA and xz tests read streams with: a source that hands out its bytes a few at a
// time, and everything a decoder gives through ReadView in reads of a chosen size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/codec/Decoder.h"

namespace tarvil::engine::codec {

using Bytes = std::vector<unsigned char>;

class StepSource : public ByteSource {
 public:
  StepSource(const Bytes& bytes, size_t step) : bytes_(bytes), step_(step) {}
  IoStatus Read(unsigned char* out, size_t n, size_t* got) override {
    *got = std::min({n, step_, bytes_.size() - pos_});
    std::copy_n(bytes_.begin() + static_cast<long>(pos_), *got, out);
    pos_ += *got;
    return {};
  }

 private:
  const Bytes& bytes_;
  size_t pos_ = 0, step_;
};

struct Decoded {
  Status status;
  Bytes bytes;
};

// Reads of `chunk` bytes until a step other than kData, or more than `cap` bytes.
inline Decoded Decode(Decoder& d, size_t chunk, size_t cap = ~size_t{0}) {
  Decoded r;
  std::vector<unsigned char> buf(chunk);
  for (;;) {
    const unsigned char* data = nullptr;
    size_t got = 0;
    r.status = d.ReadView(buf.data(), chunk, &data, &got);
    r.bytes.insert(r.bytes.end(), data, data + got);
    if (r.status != Status::kData || r.bytes.size() > cap) return r;
  }
}

}  // namespace tarvil::engine::codec
