#include "engine/codec/Deflate64.h"

#include <algorithm>
#include <cstring>

namespace tarvil::engine::codec {

namespace {

constexpr size_t kHistory = 65536;   // the farthest a Deflate64 distance reaches
constexpr size_t kChunk = 1u << 20;  // new bytes made per turn before they are handed out
constexpr size_t kInput = 64u << 10;
constexpr unsigned kFastBits = 11;
constexpr unsigned kMaxBits = 15;

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint32_t kDistBase[32] = {1,    2,    3,    4,     5,     7,     9,     13,
                                    17,   25,   33,   49,    65,    97,    129,   193,
                                    257,  385,  513,  769,   1025,  1537,  2049,  3073,
                                    4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr uint8_t kDistExtra[32] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                    7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
constexpr uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

}  // namespace

// A canonical Huffman code: a table for codes up to kFastBits long, and the counts per length
// for the longer ones, decoded a bit at a time.
struct Inflater::Huffman {
  uint16_t count[kMaxBits + 1];
  uint16_t symbol[320];
  uint16_t fast[1u << kFastBits];  // symbol << 4 | length; 0 when the code is longer
  int symbols = 0;

  // False for an over-subscribed code, or an incomplete one other than a single code of
  // length 1 (or none at all), which is what zlib accepts too.
  bool Build(const uint8_t* lengths, int n) {
    std::memset(count, 0, sizeof count);
    for (int i = 0; i < n; ++i) ++count[lengths[i]];
    count[0] = 0;
    int left = 1;
    unsigned max_length = 0;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
      left <<= 1;
      left -= count[len];
      if (left < 0) return false;
      if (count[len] != 0) max_length = len;
    }
    if (left > 0 && max_length > 1) return false;
    uint16_t offsets[kMaxBits + 2];
    offsets[1] = 0;
    for (unsigned len = 1; len <= kMaxBits; ++len)
      offsets[len + 1] = static_cast<uint16_t>(offsets[len] + count[len]);
    for (int i = 0; i < n; ++i) {
      if (lengths[i] != 0) symbol[offsets[lengths[i]]++] = static_cast<uint16_t>(i);
    }
    symbols = n;
    std::memset(fast, 0, sizeof fast);
    // Codes in order of length then symbol are consecutive numbers: the canonical rule.
    unsigned code = 0, index = 0;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
      for (unsigned k = 0; k < count[len]; ++k, ++code, ++index) {
        if (len > kFastBits) continue;
        unsigned reversed = 0;
        for (unsigned b = 0; b < len; ++b) reversed |= ((code >> b) & 1u) << (len - 1 - b);
        const uint16_t entry = static_cast<uint16_t>(symbol[index] << 4 | len);
        for (unsigned fill = reversed; fill < (1u << kFastBits); fill += 1u << len)
          fast[fill] = entry;
      }
      code <<= 1;
    }
    return true;
  }
};

Inflater::Inflater(ByteSource& in, bool deflate64)
    : in_(in),
      deflate64_(deflate64),
      input_(kInput),
      window_(kHistory + kChunk),
      lit_(new Huffman),
      dist_(new Huffman) {}

Inflater::~Inflater() = default;

bool Inflater::Damaged() {
  Fail(Status::kDamaged);
  return false;
}

bool Inflater::Truncated() {
  // The input may have ended because it could not be read: that failure stands.
  if (!Failed(Failure())) Fail(Status::kTruncated);
  return false;
}

bool Inflater::Fill(unsigned bits) {
  while (bit_count_ < bits) {
    if (in_pos_ == in_len_) {
      if (in_end_) return false;
      size_t r = 0;
      if (IoStatus io = in_.Read(input_.data(), input_.size(), &r); !io) {
        Fail(Status::kReadError, io);
        in_end_ = true;
        return false;
      }
      if (r == 0) {
        in_end_ = true;
        return false;
      }
      in_pos_ = 0;
      in_len_ = r;
    }
    // Whole bytes while there is room in the buffer and bytes in the input.
    while (bit_count_ <= 56 && in_pos_ < in_len_) {
      bits_ |= static_cast<uint64_t>(input_[in_pos_++]) << bit_count_;
      bit_count_ += 8;
    }
  }
  return true;
}

int Inflater::DecodeSymbol(const Huffman& h) {
  Fill(kMaxBits);  // near the end fewer may be left; the code may still fit in them
  const uint16_t entry = h.fast[bits_ & ((1u << kFastBits) - 1)];
  if (entry != 0 && (entry & 15u) <= bit_count_) {
    bits_ >>= entry & 15u;
    bit_count_ -= entry & 15u;
    return entry >> 4;
  }
  int code = 0, first = 0, index = 0;
  for (unsigned len = 1; len <= kMaxBits; ++len) {
    if (len > bit_count_) return -2;  // the input ended inside the code
    code |= static_cast<int>((bits_ >> (len - 1)) & 1u);
    const int count = h.count[len];
    if (code - count < first) {
      bits_ >>= len;
      bit_count_ -= len;
      return h.symbol[index + (code - first)];
    }
    index += count;
    first += count;
    first <<= 1;
    code <<= 1;
  }
  return -1;
}

bool Inflater::BlockHeader() {
  if (!Fill(3)) return Truncated();
  last_block_ = (bits_ & 1u) != 0;
  const unsigned type = (bits_ >> 1) & 3u;
  bits_ >>= 3;
  bit_count_ -= 3;
  if (type == 0) {
    const unsigned skip = bit_count_ % 8;
    bits_ >>= skip;
    bit_count_ -= skip;
    if (!Fill(32)) return Truncated();
    const uint32_t length = bits_ & 0xffffu, check = (bits_ >> 16) & 0xffffu;
    bits_ >>= 32;
    bit_count_ -= 32;
    if ((length ^ 0xffffu) != check) return Damaged();
    stored_left_ = length;
    stage_ = Stage::kStored;
    return true;
  }
  if (type == 1) {
    uint8_t lengths[288 + 32];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 112);
    std::memset(lengths + 256, 7, 24);
    std::memset(lengths + 280, 8, 8);
    std::memset(lengths + 288, 5, 32);
    lit_->Build(lengths, 288);
    dist_->Build(lengths + 288, 32);
    stage_ = Stage::kCodes;
    return true;
  }
  if (type == 3) return Damaged();
  if (!ReadDynamicTables()) return false;
  stage_ = Stage::kCodes;
  return true;
}

bool Inflater::ReadDynamicTables() {
  if (!Fill(14)) return Truncated();
  const int nlen = static_cast<int>(bits_ & 31u) + 257;
  const int ndist = static_cast<int>((bits_ >> 5) & 31u) + 1;
  const int ncode = static_cast<int>((bits_ >> 10) & 15u) + 4;
  bits_ >>= 14;
  bit_count_ -= 14;
  if (nlen > (deflate64_ ? 288 : 286) || ndist > (deflate64_ ? 32 : 30)) return Damaged();
  uint8_t code_lengths[19] = {};
  for (int i = 0; i < ncode; ++i) {
    if (!Fill(3)) return Truncated();
    code_lengths[kCodeLengthOrder[i]] = bits_ & 7u;
    bits_ >>= 3;
    bit_count_ -= 3;
  }
  Huffman lencode;
  if (!lencode.Build(code_lengths, 19)) return Damaged();
  uint8_t lengths[288 + 32] = {};
  int at = 0;
  while (at < nlen + ndist) {
    int sym = DecodeSymbol(lencode);
    if (sym == -2) return Truncated();
    if (sym < 0) return Damaged();
    if (sym < 16) {
      lengths[at++] = static_cast<uint8_t>(sym);
      continue;
    }
    uint8_t value = 0;
    int repeat;
    if (sym == 16) {
      if (at == 0) return Damaged();
      value = lengths[at - 1];
      if (!Fill(2)) return Truncated();
      repeat = 3 + static_cast<int>(bits_ & 3u);
      bits_ >>= 2;
      bit_count_ -= 2;
    } else if (sym == 17) {
      if (!Fill(3)) return Truncated();
      repeat = 3 + static_cast<int>(bits_ & 7u);
      bits_ >>= 3;
      bit_count_ -= 3;
    } else {
      if (!Fill(7)) return Truncated();
      repeat = 11 + static_cast<int>(bits_ & 127u);
      bits_ >>= 7;
      bit_count_ -= 7;
    }
    if (at + repeat > nlen + ndist) return Damaged();
    while (repeat-- > 0) lengths[at++] = value;
  }
  if (lengths[256] == 0) return Damaged();  // a block that cannot end
  if (!lit_->Build(lengths, nlen) || !dist_->Build(lengths + nlen, ndist)) return Damaged();
  return true;
}

bool Inflater::CopyStored() {
  // What is left in the bit buffer is whole bytes after the header.
  while (stored_left_ > 0 && pos_ < window_.size()) {
    if (bit_count_ >= 8) {
      window_[pos_++] = static_cast<unsigned char>(bits_);
      bits_ >>= 8;
      bit_count_ -= 8;
      --stored_left_;
      ++total_;
      continue;
    }
    if (in_pos_ == in_len_) {
      if (!Fill(8)) return Truncated();
      continue;
    }
    size_t take = std::min<size_t>({stored_left_, window_.size() - pos_, in_len_ - in_pos_});
    std::memcpy(&window_[pos_], &input_[in_pos_], take);
    pos_ += take;
    in_pos_ += take;
    stored_left_ -= static_cast<uint32_t>(take);
    total_ += take;
  }
  if (stored_left_ == 0) stage_ = last_block_ ? Stage::kDone : Stage::kHeader;
  return true;
}

// The fast loop's refill: whole bytes into the bit buffer from 8 read at once, so that it
// holds 56 bits or more; the bits above the count are the input's next ones, not zeros,
// until the loop ends and clears them.
inline void Inflater::Refill() {
  uint64_t word;
  std::memcpy(&word, &input_[in_pos_], 8);  // little-endian: the stream's byte order
  bits_ |= word << bit_count_;
  in_pos_ += (63 - bit_count_) >> 3;
  bit_count_ |= 56;
}

// The symbol of the code at the front of the bit buffer, which holds enough bits for it.
inline int Inflater::FastSymbol(const Huffman& h) {
  const uint16_t entry = h.fast[bits_ & ((1u << kFastBits) - 1)];
  if (entry != 0) {
    bits_ >>= entry & 15u;
    bit_count_ -= entry & 15u;
    return entry >> 4;
  }
  return DecodeSymbol(h);
}

// Codes while the input holds 8 bytes more than a symbol and its extra bits take and the
// window holds room for the longest ordinary match: no checks of either inside.
bool Inflater::DecodeFast() {
  unsigned char* const w = window_.data();
  const size_t end = window_.size();
  const uint32_t max_distance = deflate64_ ? 65536u : 32768u;
  while (in_len_ - in_pos_ >= 16 && end - pos_ >= 258 + 8) {
    Refill();
    int sym = FastSymbol(*lit_);
    if (sym < 256) {
      if (sym < 0) return Damaged();
      w[pos_++] = static_cast<unsigned char>(sym);
      ++total_;
      continue;
    }
    if (sym == 256) {
      stage_ = last_block_ ? Stage::kDone : Stage::kHeader;
      break;
    }
    sym -= 257;
    if (sym >= 29) return Damaged();
    uint32_t length = kLengthBase[sym];
    unsigned extra = kLengthExtra[sym];
    if (deflate64_ && sym == 28) length = 3, extra = 16;
    length += static_cast<uint32_t>(bits_ & ((1u << extra) - 1));
    bits_ >>= extra;
    bit_count_ -= extra;
    Refill();
    int dsym = FastSymbol(*dist_);
    if (dsym < 0 || dsym >= (deflate64_ ? 32 : 30)) return Damaged();
    extra = kDistExtra[dsym];
    const uint32_t distance = kDistBase[dsym] + static_cast<uint32_t>(bits_ & ((1u << extra) - 1));
    bits_ >>= extra;
    bit_count_ -= extra;
    if (distance > total_ || distance > max_distance) return Damaged();
    if (length + 8 > end - pos_) {  // a long Deflate64 match near the window's end
      match_left_ = length;
      match_distance_ = distance;
      break;
    }
    unsigned char* to = w + pos_;
    const unsigned char* from = to - distance;
    if (distance >= 8) {
      // Eight bytes at a time, up to 7 past the match (the window has the room).
      for (uint32_t i = 0; i < length; i += 8) std::memcpy(to + i, from + i, 8);
    } else if (distance == 1) {
      std::memset(to, *from, length);
    } else {
      for (uint32_t i = 0; i < length; ++i) to[i] = from[i];
    }
    pos_ += length;
    total_ += length;
  }
  bits_ &= (uint64_t{1} << bit_count_) - 1;
  return true;
}

bool Inflater::DecodeCodes() {
  unsigned char* const w = window_.data();
  const size_t end = window_.size();
  for (;;) {
    if (match_left_ > 0) {
      size_t take = std::min<size_t>(match_left_, end - pos_);
      const unsigned char* from = w + pos_ - match_distance_;
      unsigned char* to = w + pos_;
      for (size_t i = 0; i < take; ++i) to[i] = from[i];  // overlaps when the distance is short
      pos_ += take;
      total_ += take;
      match_left_ -= static_cast<uint32_t>(take);
      if (match_left_ > 0) return true;  // the window is full
    }
    if (pos_ == end) return true;
    if (match_left_ == 0) {
      if (!DecodeFast()) return false;
      if (stage_ != Stage::kCodes) return true;
      if (match_left_ > 0) continue;
      if (pos_ == end) return true;
    }
    int sym = DecodeSymbol(*lit_);
    if (sym == -2) return Truncated();
    if (sym < 0) return Damaged();
    if (sym < 256) {
      w[pos_++] = static_cast<unsigned char>(sym);
      ++total_;
      continue;
    }
    if (sym == 256) {
      stage_ = last_block_ ? Stage::kDone : Stage::kHeader;
      return true;
    }
    sym -= 257;
    if (sym >= 29) return Damaged();
    uint32_t length = kLengthBase[sym];
    unsigned extra = kLengthExtra[sym];
    if (deflate64_ && sym == 28) length = 3, extra = 16;
    if (extra > 0) {
      if (!Fill(extra)) return Truncated();
      length += static_cast<uint32_t>(bits_ & ((1u << extra) - 1));
      bits_ >>= extra;
      bit_count_ -= extra;
    }
    int dsym = DecodeSymbol(*dist_);
    if (dsym == -2) return Truncated();
    if (dsym < 0 || dsym >= (deflate64_ ? 32 : 30)) return Damaged();
    uint32_t distance = kDistBase[dsym];
    extra = kDistExtra[dsym];
    if (extra > 0) {
      if (!Fill(extra)) return Truncated();
      distance += static_cast<uint32_t>(bits_ & ((1u << extra) - 1));
      bits_ >>= extra;
      bit_count_ -= extra;
    }
    if (distance > total_ || distance > (deflate64_ ? 65536u : 32768u)) return Damaged();
    match_left_ = length;
    match_distance_ = distance;
  }
}

Decoder::Status Inflater::Decode() {
  // Room for new bytes: keep the last kHistory bytes, drop what is older.
  if (pos_ == window_.size()) {
    std::memmove(window_.data(), window_.data() + pos_ - kHistory, kHistory);
    pos_ = delivered_ = kHistory;
  }
  while (pos_ < window_.size() && stage_ != Stage::kDone) {
    bool ok = true;
    switch (stage_) {
      case Stage::kHeader:
        ok = BlockHeader();
        break;
      case Stage::kStored:
        ok = CopyStored();
        break;
      case Stage::kCodes:
        ok = DecodeCodes();
        break;
      case Stage::kDone:
        break;
    }
    if (!ok) return Failure();
  }
  return Status::kData;
}

Decoder::Status Inflater::Read(unsigned char* out, size_t n, size_t* got) {
  *got = 0;
  if (Failed(Failure())) return Failure();
  while (*got < n) {
    if (delivered_ < pos_) {
      size_t take = std::min(n - *got, pos_ - delivered_);
      std::memcpy(out + *got, &window_[delivered_], take);
      delivered_ += take;
      *got += take;
      continue;
    }
    if (stage_ == Stage::kDone) break;
    // The bytes before a fault are not handed out: the entry is refused whole anyway.
    if (Status s = Decode(); Failed(s)) return s;
  }
  if (*got == 0 && stage_ == Stage::kDone) return Status::kEnd;
  return Status::kData;
}

}  // namespace tarvil::engine::codec
