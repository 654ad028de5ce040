#include "engine/codec/StreamEnd.h"

#include <cstring>
#include <memory>

namespace tarvil::engine::codec {

namespace {

// The stream's bits, least significant first, as deflate packs them.
class BitReader {
 public:
  BitReader(const unsigned char* data, size_t n) : data_(data), n_(n) {}

  // The next k bits (k <= 24) without taking them; missing bits past the end read as 0.
  uint32_t Peek(unsigned k) {
    while (have_ < k && at_ < n_) {
      buf_ |= static_cast<uint64_t>(data_[at_++]) << have_;
      have_ += 8;
    }
    return static_cast<uint32_t>(buf_ & ((uint64_t{1} << k) - 1));
  }
  // Takes k bits; false when the stream does not hold them.
  bool Take(unsigned k) {
    Peek(k);
    if (have_ < k) return false;
    buf_ >>= k;
    have_ -= k;
    return true;
  }
  bool Get(unsigned k, uint32_t* v) {
    *v = Peek(k);
    return Take(k);
  }
  uint64_t Position() const { return static_cast<uint64_t>(at_) * 8 - have_; }
  // To the next byte boundary, then n whole bytes further.
  bool SkipBytes(uint64_t count) {
    Take(have_ % 8);
    while (count > 0 && have_ >= 8) {
      buf_ >>= 8;
      have_ -= 8;
      --count;
    }
    if (count > n_ - at_) return false;
    at_ += static_cast<size_t>(count);
    return true;
  }

 private:
  const unsigned char* data_;
  size_t n_;
  size_t at_ = 0;
  uint64_t buf_ = 0;
  unsigned have_ = 0;
};

constexpr unsigned kMaxBits = 15;

// A canonical Huffman code as a table indexed by the next max_ bits of the stream.
class Code {
 public:
  // False for lengths that over-subscribe the code. An incomplete code is accepted (deflate
  // allows one distance code of one bit); its unused patterns fail when they are met.
  bool Build(const uint8_t* lengths, unsigned count) {
    unsigned per_length[kMaxBits + 1] = {};
    for (unsigned i = 0; i < count; ++i) ++per_length[lengths[i]];
    per_length[0] = 0;
    max_ = 0;
    int left = 1;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
      left <<= 1;
      left -= static_cast<int>(per_length[len]);
      if (left < 0) return false;
      if (per_length[len] > 0) max_ = len;
    }
    unsigned next[kMaxBits + 2] = {};
    unsigned code = 0;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
      code = (code + per_length[len - 1]) << 1;
      next[len] = code;
    }
    std::memset(table_, 0, sizeof(uint16_t) << max_);
    for (unsigned sym = 0; sym < count; ++sym) {
      unsigned len = lengths[sym];
      if (len == 0) continue;
      unsigned c = next[len]++;
      unsigned reversed = 0;  // codes are sent from their most significant bit
      for (unsigned i = 0; i < len; ++i) reversed |= ((c >> i) & 1u) << (len - 1 - i);
      for (unsigned at = reversed; at < (1u << max_); at += 1u << len)
        table_[at] = static_cast<uint16_t>(sym << 4 | len);
    }
    return true;
  }

  bool Decode(BitReader& in, unsigned* sym) const {
    if (max_ == 0) return false;
    uint16_t entry = table_[in.Peek(max_)];
    if (entry == 0 || !in.Take(entry & 15u)) return false;
    *sym = entry >> 4;
    return true;
  }

 private:
  unsigned max_ = 0;
  uint16_t table_[1u << kMaxBits];
};

constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// One compressed block's symbols, up to its end-of-block code.
bool WalkSymbols(BitReader& in, const Code& literals, const Code& distances) {
  for (;;) {
    unsigned sym;
    if (!literals.Decode(in, &sym)) return false;
    if (sym < 256) continue;
    if (sym == 256) return true;
    if (sym > 285) return false;
    uint32_t extra;
    if (!in.Get(kLengthExtra[sym - 257], &extra)) return false;
    if (!distances.Decode(in, &sym) || sym > 29) return false;
    if (!in.Get(kDistanceExtra[sym], &extra)) return false;
  }
}

struct Codes {
  Code literals;
  Code distances;
  Code header;  // the code of a dynamic block's code lengths
};

bool FixedCodes(Codes& codes) {
  uint8_t lengths[288];
  for (unsigned i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  uint8_t distances[30];
  std::memset(distances, 5, sizeof distances);
  return codes.literals.Build(lengths, 288) && codes.distances.Build(distances, 30);
}

bool DynamicCodes(BitReader& in, Codes& codes) {
  uint32_t hlit, hdist, hclen;
  if (!in.Get(5, &hlit) || !in.Get(5, &hdist) || !in.Get(4, &hclen)) return false;
  hlit += 257;
  hdist += 1;
  hclen += 4;
  if (hlit > 286 || hdist > 30) return false;
  static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                         11, 4,  12, 3, 13, 2, 14, 1, 15};
  uint8_t header_lengths[19] = {};
  for (unsigned i = 0; i < hclen; ++i) {
    uint32_t v;
    if (!in.Get(3, &v)) return false;
    header_lengths[kOrder[i]] = static_cast<uint8_t>(v);
  }
  Code& header = codes.header;
  if (!header.Build(header_lengths, 19)) return false;
  uint8_t lengths[286 + 30];
  const unsigned total = hlit + hdist;
  for (unsigned i = 0; i < total;) {
    unsigned sym;
    if (!header.Decode(in, &sym)) return false;
    if (sym < 16) {
      lengths[i++] = static_cast<uint8_t>(sym);
      continue;
    }
    uint32_t repeat;
    uint8_t value = 0;
    if (sym == 16) {
      if (i == 0 || !in.Get(2, &repeat)) return false;
      value = lengths[i - 1];
      repeat += 3;
    } else if (sym == 17) {
      if (!in.Get(3, &repeat)) return false;
      repeat += 3;
    } else {
      if (!in.Get(7, &repeat)) return false;
      repeat += 11;
    }
    if (i + repeat > total) return false;
    while (repeat-- > 0) lengths[i++] = value;
  }
  if (lengths[256] == 0) return false;  // no end-of-block code
  return codes.literals.Build(lengths, hlit) && codes.distances.Build(lengths + hlit, hdist);
}

}  // namespace

bool FindStreamEnds(const unsigned char* data, size_t n, StreamEnds* ends) {
  BitReader in(data, n);
  // Tables of 64 KiB each: on the heap, built afresh for every block.
  auto codes = std::make_unique<Codes>();
  for (;;) {
    const uint64_t header = in.Position();
    uint32_t final, type;
    if (!in.Get(1, &final) || !in.Get(2, &type)) return false;
    if (type == 0) {
      if (!in.SkipBytes(0)) return false;
      uint32_t len, nlen;
      if (!in.Get(16, &len) || !in.Get(16, &nlen) || (len ^ 0xFFFFu) != nlen) return false;
      if (!in.SkipBytes(len)) return false;
    } else if (type == 1 || type == 2) {
      if (!(type == 1 ? FixedCodes(*codes) : DynamicCodes(in, *codes))) return false;
      if (!WalkSymbols(in, codes->literals, codes->distances)) return false;
    } else {
      return false;
    }
    if (final != 0) {
      ends->last_block = header;
      ends->end = in.Position();
      return (ends->end + 7) / 8 == n;
    }
  }
}

size_t OpenStreamEnd(unsigned char* data, size_t n) {
  StreamEnds ends;
  if (n == 0 || !FindStreamEnds(data, n, &ends)) return 0;
  data[ends.last_block / 8] &= static_cast<unsigned char>(~(1u << (ends.last_block % 8)));
  // The padding after the end-of-block code is zero; an empty stored block (three zero
  // header bits, then to the byte boundary, then its length 0 and that length's complement)
  // follows there.
  const unsigned used = static_cast<unsigned>(ends.end % 8);
  size_t at = static_cast<size_t>(ends.end / 8);
  if (used > 0) {
    data[at] &= static_cast<unsigned char>((1u << used) - 1);
    ++at;
    if (used > 5) data[at++] = 0;  // the three header bits do not fit in this byte
  } else {
    data[at++] = 0;
  }
  data[at++] = 0x00;
  data[at++] = 0x00;
  data[at++] = 0xFF;
  data[at++] = 0xFF;
  return at;
}

}  // namespace tarvil::engine::codec
