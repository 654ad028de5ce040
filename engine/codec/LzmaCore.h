// The LZMA symbol decoder shared by LZMA entries (method 14) and the LZMA2 chunks of xz
// entries (method 95): it turns range-coded symbols into bytes of a window the caller owns.
//
// It runs without bounds checks inside a symbol, so its callers keep kInputMargin readable
// bytes after every input position they let it start a symbol at (zeros past the real end,
// which they then check was not passed), and kOutputSlack writable bytes after the output
// limit (a match is copied in 16-byte pieces and may write up to 15 bytes past its end).
// liblzma decodes the same streams and stays the reference in the tests; this decoder exists
// because its literals run without branches on the coded bits, which liblzma's do not, and
// that is a third of the time on data that compresses poorly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvil::engine::codec {

class LzmaCore {
 public:
  // The most bytes one symbol reads (a match with every optional part, one byte a bit and
  // some to spare), and what may be written past the output limit.
  static constexpr size_t kInputMargin = 64;
  static constexpr size_t kOutputSlack = 32;
  // The range coder's first bytes: a zero and the first code word.
  static constexpr size_t kRangeInit = 5;

  struct Properties {
    unsigned lc = 3, lp = 0, pb = 2;
  };
  // The properties byte (lc + 9 * (lp + 5 * pb)); false when it is out of range.
  static bool ParseProperties(uint8_t byte, Properties* props);

  // New properties: probabilities and state start afresh (LZMA2: a state reset with new
  // properties; LZMA: the start). `dictionary` bounds every distance.
  void Reset(const Properties& props, uint32_t dictionary);
  // The probabilities and state start afresh, the properties stay (LZMA2: a state reset).
  void ResetState();
  // The dictionary the properties came with.
  uint32_t Dictionary() const { return dictionary_; }
  // A range coder starts on the kRangeInit bytes at `in`; false when they cannot begin one.
  bool StartRange(const uint8_t* in);
  // Whether the range coder ended where a coder that wrote everything ends.
  bool RangeFinished() const { return code_ == 0; }
  // Bytes of a match cut short at an output limit, still to copy.
  uint32_t Pending() const { return pending_; }

  // The window decoded into: a ring of `capacity` bytes (a multiple of 16 and kRingSpare more
  // than the dictionary), of which the history is all when `full` (it has wrapped), else
  // what is before the position.
  struct Ring {
    uint8_t* data;
    size_t capacity;
    bool full;
  };
  static constexpr size_t kRingSpare = 64;

  enum class Step { kMore, kEndMarker, kDamaged };
  // Decodes symbols into ring.data[*pos...] until *pos reaches `limit` (at most the ring's
  // capacity), or a symbol would start at or past `in_limit`, or the end marker or a fault is
  // met.
  Step Decode(const uint8_t** in, const uint8_t* in_limit, const Ring& ring, size_t* pos,
              size_t limit);

 private:
  struct Lengths {
    uint16_t choice, choice2;
    uint16_t low[16 << 3], mid[16 << 3], high[256];
  };
  struct Probabilities {
    uint16_t is_match[12 << 4], is_rep0_long[12 << 4];
    uint16_t is_rep[12], is_rep_g0[12], is_rep_g1[12], is_rep_g2[12];
    uint16_t dist_slot[4 << 6];
    uint16_t dist_special[1 + 114];
    uint16_t align[16];
    Lengths match_len, rep_len;
  };

  Probabilities p_;
  std::vector<uint16_t> literals_;
  unsigned lc_ = 3, lp_mask_ = 0, pb_mask_ = 3;
  uint32_t dictionary_ = 0;
  uint32_t range_ = 0, code_ = 0;
  unsigned state_ = 0;
  uint32_t rep0_ = 0, rep1_ = 0, rep2_ = 0, rep3_ = 0;
  uint32_t pending_ = 0;
};

}  // namespace tarvil::engine::codec
