#include "engine/codec/LzmaCore.h"

#include <algorithm>
#include <cstring>

namespace tarvil::engine::codec {

namespace {

constexpr uint32_t kTop = 1u << 24;
constexpr unsigned kProbabilityBits = 11;
constexpr uint32_t kProbabilityOne = 1u << kProbabilityBits;
constexpr unsigned kMoveBits = 5;
constexpr uint16_t kProbabilityHalf = 1024;
constexpr unsigned kLiteralCoderSize = 0x300;
constexpr uint32_t kEndMarker = 0xFFFFFFFFu;

// The range coder's registers, kept in locals of the decoding loop.
struct Range {
  uint32_t range;
  uint32_t code;
  const uint8_t* in;
};

[[gnu::always_inline]] inline void Normalize(Range& rc) {
  if (rc.range < kTop) {
    rc.range <<= 8;
    rc.code = (rc.code << 8) | *rc.in++;
  }
}

// One bit under probability *p, which learns from it.
[[gnu::always_inline]] inline unsigned Bit(Range& rc, uint16_t* p) {
  const uint32_t prob = *p;
  const uint32_t bound = (rc.range >> kProbabilityBits) * prob;
  unsigned bit;
  if (rc.code < bound) {
    rc.range = bound;
    *p = static_cast<uint16_t>(prob + ((kProbabilityOne - prob) >> kMoveBits));
    bit = 0;
  } else {
    rc.range -= bound;
    rc.code -= bound;
    *p = static_cast<uint16_t>(prob - (prob >> kMoveBits));
    bit = 1;
  }
  Normalize(rc);
  return bit;
}

// The same without a branch on the bit: all ones for 1, zero for 0. Literal bits are close
// to even odds on data that compresses poorly, where a branch on them is mispredicted half
// of the time.
[[gnu::always_inline]] inline uint32_t BitMask(Range& rc, uint16_t* p) {
  const uint32_t prob = *p;
  const uint32_t bound = (rc.range >> kProbabilityBits) * prob;
  const uint32_t mask = 0u - static_cast<uint32_t>(rc.code >= bound);
  rc.range = bound + ((rc.range - bound - bound) & mask);
  rc.code -= bound & mask;
  // prob + (2048 - prob) / 32 for a 0, prob - prob / 32 for a 1, as one arithmetic shift.
  const int32_t toward = static_cast<int32_t>(kProbabilityOne - (mask & (kProbabilityOne - 31)));
  *p = static_cast<uint16_t>(static_cast<int32_t>(prob) +
                             ((toward - static_cast<int32_t>(prob)) >> kMoveBits));
  const uint32_t more = 0u - static_cast<uint32_t>(rc.range < kTop);
  const unsigned shift = more & 8;
  rc.range <<= shift;
  rc.code = (rc.code << shift) | (*rc.in & more);
  rc.in += more & 1;
  return mask;
}

// A bit tree of `bits` levels, most significant bit first; the symbol without its top bit.
template <unsigned bits>
[[gnu::always_inline]] inline unsigned Tree(Range& rc, uint16_t* probs) {
  unsigned symbol = 1;
  for (unsigned i = 0; i < bits; ++i) symbol = (symbol << 1) | Bit(rc, probs + symbol);
  return symbol - (1u << bits);
}

// A bit tree read least significant bit first.
[[gnu::always_inline]] inline unsigned ReverseTree(Range& rc, uint16_t* probs, unsigned bits) {
  unsigned m = 1, symbol = 0;
  for (unsigned i = 0; i < bits; ++i) {
    const unsigned bit = Bit(rc, probs + m);
    m = (m << 1) | bit;
    symbol |= bit << i;
  }
  return symbol;
}

// A match length less the shortest (2): 0 to 271.
template <class Lengths>
[[gnu::always_inline]] inline unsigned Length(Range& rc, Lengths& l, unsigned pos_state) {
  if (Bit(rc, &l.choice) == 0) return Tree<3>(rc, l.low + (pos_state << 3));
  if (Bit(rc, &l.choice2) == 0) return 8 + Tree<3>(rc, l.mid + (pos_state << 3));
  return 16 + Tree<8>(rc, l.high);
}

// Copies len > 0 bytes in 16-byte pieces, which may write up to 15 bytes past the end (onto
// history older than any distance reaches) and read as far past the source's end. Right for
// a source at least 16 bytes behind or anywhere ahead: no piece reads what an earlier one
// wrote.
[[gnu::always_inline]] inline void CopyPieces(uint8_t* dst, const uint8_t* src, size_t len) {
  uint8_t* const end = dst + len;
  do {
    uint8_t piece[16];
    std::memcpy(piece, src, 16);
    std::memcpy(dst, piece, 16);
    dst += 16;
    src += 16;
  } while (dst < end);
}

// Copies a match of distance + 1 back, len > 0 bytes, to ring position pos.
[[gnu::always_inline]] inline void CopyMatch(const LzmaCore::Ring& ring, size_t pos,
                                             uint32_t distance, size_t len) {
  uint8_t* dst = ring.data + pos;
  if (distance < pos) {
    const uint8_t* src = dst - distance - 1;
    if (distance >= 15) {
      CopyPieces(dst, src, len);
    } else if (distance == 0) {
      std::memset(dst, *src, std::max<size_t>(len, 16));
    } else {
      for (size_t i = 0; i < len; ++i) dst[i] = src[i];
    }
    return;
  }
  // The source is at the ring's far end, ahead of the destination.
  size_t from = pos + ring.capacity - distance - 1;
  if (from + len <= ring.capacity) {
    CopyPieces(dst, ring.data + from, len);
    return;
  }
  for (size_t i = 0; i < len; ++i) {
    dst[i] = ring.data[from];
    if (++from == ring.capacity) from = 0;
  }
}

}  // namespace

bool LzmaCore::ParseProperties(uint8_t byte, Properties* props) {
  if (byte >= 9 * 5 * 5) return false;
  props->lc = byte % 9;
  props->lp = byte / 9 % 5;
  props->pb = byte / 45;
  return true;
}

void LzmaCore::Reset(const Properties& props, uint32_t dictionary) {
  lc_ = props.lc;
  lp_mask_ = (1u << props.lp) - 1;
  pb_mask_ = (1u << props.pb) - 1;
  dictionary_ = dictionary;
  literals_.resize(size_t{kLiteralCoderSize} << (props.lc + props.lp));
  ResetState();
}

void LzmaCore::ResetState() {
  uint16_t* probs = reinterpret_cast<uint16_t*>(&p_);
  std::fill(probs, probs + sizeof p_ / sizeof(uint16_t), kProbabilityHalf);
  std::fill(literals_.begin(), literals_.end(), kProbabilityHalf);
  state_ = 0;
  rep0_ = rep1_ = rep2_ = rep3_ = 0;
  pending_ = 0;
}

bool LzmaCore::StartRange(const uint8_t* in) {
  range_ = 0xFFFFFFFFu;
  code_ = static_cast<uint32_t>(in[1]) << 24 | static_cast<uint32_t>(in[2]) << 16 |
          static_cast<uint32_t>(in[3]) << 8 | in[4];
  return in[0] == 0 && code_ != range_;
}

LzmaCore::Step LzmaCore::Decode(const uint8_t** in_ptr, const uint8_t* in_limit, const Ring& ring,
                                size_t* pos_ptr, size_t limit) {
  Range rc{range_, code_, *in_ptr};
  size_t pos = *pos_ptr;
  unsigned state = state_;
  uint32_t rep0 = rep0_, rep1 = rep1_, rep2 = rep2_, rep3 = rep3_;
  const unsigned lc = lc_, lp_mask = lp_mask_, pb_mask = pb_mask_;
  uint16_t* const literals = literals_.data();
  Probabilities& p = p_;
  Step step = Step::kMore;

  uint8_t* const window = ring.data;
  const bool full = ring.full;
  // Where the byte `distance` + 1 back is; the distance is one the history holds.
  auto back = [&](uint32_t distance) {
    return distance < pos ? pos - distance - 1 : pos + ring.capacity - distance - 1;
  };
  if (pending_ > 0) {
    const size_t n = std::min<size_t>(pending_, limit - pos);
    for (size_t i = 0; i < n; ++i, ++pos) window[pos] = window[back(rep0)];
    pending_ -= static_cast<uint32_t>(n);
  }

  while (pos < limit && rc.in < in_limit) {
    const unsigned pos_state = static_cast<unsigned>(pos) & pb_mask;
    if (Bit(rc, &p.is_match[(state << 4) + pos_state]) == 0) {
      // A literal, coded in the context of the byte before it (none before the first).
      const unsigned prev = pos > 0 ? window[pos - 1] : full ? window[ring.capacity - 1] : 0;
      uint16_t* probs =
          literals +
          kLiteralCoderSize * (((static_cast<unsigned>(pos) & lp_mask) << lc) + (prev >> (8 - lc)));
      unsigned symbol = 1;
      if (state < 7) {
        for (int i = 0; i < 8; ++i) symbol = symbol + symbol - BitMask(rc, probs + symbol);
        state = state < 4 ? 0 : state - 3;
      } else {
        // After a match: coded against the byte at the last distance, as long as the bits
        // agree with it.
        unsigned match_byte = window[back(rep0)];
        unsigned offset = 0x100;
        for (int i = 0; i < 8; ++i) {
          match_byte <<= 1;
          const unsigned bit = offset;
          offset &= match_byte;
          const uint32_t mask = BitMask(rc, probs + offset + bit + symbol);
          symbol = symbol + symbol - mask;
          offset ^= bit & ~mask;
        }
        state = state < 10 ? state - 3 : state - 6;
      }
      window[pos++] = static_cast<uint8_t>(symbol);
      continue;
    }
    unsigned len;
    if (Bit(rc, &p.is_rep[state]) == 0) {
      // A match at a new distance.
      len = Length(rc, p.match_len, pos_state);
      state = state < 7 ? 7 : 10;
      rep3 = rep2;
      rep2 = rep1;
      rep1 = rep0;
      const unsigned slot = Tree<6>(rc, p.dist_slot + (std::min(len, 3u) << 6));
      if (slot < 4) {
        rep0 = slot;
      } else {
        const unsigned direct = (slot >> 1) - 1;
        uint32_t distance = (2 | (slot & 1)) << direct;
        if (slot < 14) {
          distance += ReverseTree(rc, p.dist_special + distance - slot, direct);
        } else {
          uint32_t bits = 0;
          for (unsigned n = direct - 4; n > 0; --n) {
            rc.range >>= 1;
            rc.code -= rc.range;
            const uint32_t t = 0u - (rc.code >> 31);
            rc.code += rc.range & t;
            bits = (bits << 1) + (t + 1);
            Normalize(rc);
          }
          distance += bits << 4;
          distance += ReverseTree(rc, p.align, 4);
          if (distance == kEndMarker) {
            step = Step::kEndMarker;
            break;
          }
        }
        rep0 = distance;
      }
      if (rep0 >= dictionary_) {
        step = Step::kDamaged;
        break;
      }
    } else if (Bit(rc, &p.is_rep_g0[state]) == 0) {
      if (Bit(rc, &p.is_rep0_long[(state << 4) + pos_state]) == 0) {
        // One byte at the last distance.
        if (!full && rep0 >= pos) {
          step = Step::kDamaged;
          break;
        }
        state = state < 7 ? 9 : 11;
        window[pos] = window[back(rep0)];
        ++pos;
        continue;
      }
      len = Length(rc, p.rep_len, pos_state);
      state = state < 7 ? 8 : 11;
    } else {
      uint32_t distance;
      if (Bit(rc, &p.is_rep_g1[state]) == 0) {
        distance = rep1;
      } else {
        if (Bit(rc, &p.is_rep_g2[state]) == 0) {
          distance = rep2;
        } else {
          distance = rep3;
          rep3 = rep2;
        }
        rep2 = rep1;
      }
      rep1 = rep0;
      rep0 = distance;
      len = Length(rc, p.rep_len, pos_state);
      state = state < 7 ? 8 : 11;
    }
    if (!full && rep0 >= pos) {
      step = Step::kDamaged;
      break;
    }
    size_t n = len + 2;
    if (n > limit - pos) {
      pending_ = static_cast<uint32_t>(n - (limit - pos));
      n = limit - pos;
    }
    CopyMatch(ring, pos, rep0, n);
    pos += n;
  }

  *in_ptr = rc.in;
  *pos_ptr = pos;
  range_ = rc.range;
  code_ = rc.code;
  state_ = state;
  rep0_ = rep0;
  rep1_ = rep1;
  rep2_ = rep2;
  rep3_ = rep3;
  return step;
}

}  // namespace tarvil::engine::codec
