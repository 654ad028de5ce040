// Our LZMA decoding against liblzma's encoder and decoder: streams of every shape the
// properties allow, a dictionary far smaller than the data (the window wraps, matches reach
// across its end), the end marker before or after the declared size, reads of every size,
// and damaged or cut streams, which must fail as liblzma's decoder fails, never crash.
#include <gtest/gtest.h>
#include <lzma.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/Decoder.h"
#include "engine/codec/Methods.h"
#include "tests/engine_codec/StepDecoding.h"

namespace tarvil::engine::codec {
namespace {

// Text with repeats near and far, runs, and stretches of noise.
Bytes Mixed(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"entry ",  "header ",  "window ",    "stream ",
                                       "folder ", "central ", "directory ", "method "};
  Bytes out;
  uint32_t x = seed;
  auto next = [&] { return x = x * 1103515245u + 12345u; };
  while (out.size() < size) {
    const uint32_t kind = next() >> 29;
    if (kind < 4) {
      for (int i = 0; i < 200; ++i) {
        const char* w = kWords[next() >> 29];
        out.insert(out.end(), w, w + std::char_traits<char>::length(w));
      }
    } else if (kind == 4) {
      out.insert(out.end(), 1000 + (next() >> 22), static_cast<unsigned char>(next() >> 24));
    } else if (kind == 5 && out.size() > 70000) {
      const size_t from = out.size() - 70000 + (next() >> 20) % 60000;  // a far repeat
      for (size_t i = 0; i < 3000; ++i) out.push_back(out[from + i]);
    } else {
      for (int i = 0; i < 3000; ++i) out.push_back(static_cast<unsigned char>(next() >> 24));
    }
  }
  out.resize(size);
  return out;
}

// A ZIP LZMA entry's bytes: version, properties' size, properties, the raw stream (which
// liblzma ends with the end marker).
Bytes LzmaEntry(const Bytes& plain, unsigned lc, unsigned lp, unsigned pb, uint32_t dictionary) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, 6);
  options.lc = lc;
  options.lp = lp;
  options.pb = pb;
  options.dict_size = dictionary;
  lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  Bytes raw(plain.size() + plain.size() / 2 + 1024);
  size_t pos = 0;
  if (lzma_raw_buffer_encode(filters, nullptr, plain.data(), plain.size(), raw.data(), &pos,
                             raw.size()) != LZMA_OK)
    ADD_FAILURE() << "liblzma could not encode";
  raw.resize(pos);
  Bytes entry = {26, 2, 5, 0, static_cast<unsigned char>(lc + 9 * (lp + 5 * pb))};
  for (int i = 0; i < 4; ++i) entry.push_back(static_cast<unsigned char>(dictionary >> (8 * i)));
  entry.insert(entry.end(), raw.begin(), raw.end());
  return entry;
}

Decoded Ours(const Bytes& entry, uint64_t declared, size_t in_step, size_t chunk) {
  StepSource in(entry, in_step);
  auto d = MakeLzmaDecoder(in, declared);
  return Decode(*d, chunk, declared + 1);
}

Decoded Theirs(const Bytes& entry, uint64_t declared) {
  StepSource in(entry, entry.size());
  auto d = MakeLibLzmaDecoder(in, declared);
  return Decode(*d, 1 << 16, declared + 1);
}

TEST(LzmaTest, DecodesWhatLiblzmaEncodesInEveryShape) {
  struct Case {
    const char* name;
    size_t size;
    unsigned lc, lp, pb;
    uint32_t dictionary;
    size_t in_step, chunk;
  };
  const Case cases[] = {
      {"defaults", 600000, 3, 0, 2, 1 << 20, 1 << 16, 1 << 16},
      {"a ring of 4 KiB wraps", 300000, 3, 0, 2, 4096, 1 << 16, 1 << 16},
      {"a ring of 64 KiB, odd reads", 400000, 3, 0, 2, 1 << 16, 999, 7919},
      {"lc 0 lp 2 pb 0", 200000, 0, 2, 0, 1 << 16, 1 << 16, 4096},
      {"lc 4 lp 0 pb 4", 200000, 4, 0, 4, 1 << 18, 1 << 16, 4096},
      {"lc 1 lp 3 pb 1", 200000, 1, 3, 1, 8192, 7, 1},
      {"one byte", 1, 3, 0, 2, 4096, 1 << 16, 1 << 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes plain = Mixed(c.size, static_cast<uint32_t>(c.size));
    const Bytes entry = LzmaEntry(plain, c.lc, c.lp, c.pb, c.dictionary);
    const Decoded ours = Ours(entry, plain.size(), c.in_step, c.chunk);
    EXPECT_EQ(ours.status, Status::kEnd);
    EXPECT_TRUE(ours.bytes == plain) << ours.bytes.size() << " of " << plain.size();
  }
}

TEST(LzmaTest, TheDeclaredSizeEndsTheStreamAndAnEarlyEndMarkerShortensIt) {
  const Bytes plain = Mixed(100000, 3);
  const Bytes entry = LzmaEntry(plain, 3, 0, 2, 1 << 16);
  // Declared shorter: the bytes up to the size, and the end there.
  Decoded ours = Ours(entry, 5000, 1 << 16, 4096);
  EXPECT_EQ(ours.status, Status::kEnd);
  EXPECT_TRUE(ours.bytes == Bytes(plain.begin(), plain.begin() + 5000));
  // Declared longer: the end marker ends it; the caller finds it shorter than declared.
  ours = Ours(entry, plain.size() + 10, 1 << 16, 4096);
  EXPECT_EQ(ours.status, Status::kEnd);
  EXPECT_TRUE(ours.bytes == plain);
}

TEST(LzmaTest, DamageFailsWhereLiblzmaFailsAndNeverReadsBeyondTheStream) {
  const Bytes plain = Mixed(200000, 11);
  const Bytes entry = LzmaEntry(plain, 3, 0, 2, 1 << 16);
  // Cut short within the data: truncated, with what came before it right. (A stream cut
  // inside the end marker that follows the last byte decodes whole: its CRC then tells.)
  for (size_t keep : {size_t{5}, size_t{9}, size_t{12}, entry.size() / 2, entry.size() * 9 / 10}) {
    SCOPED_TRACE("cut to " + std::to_string(keep));
    const Bytes cut(entry.begin(), entry.begin() + static_cast<long>(keep));
    const Decoded ours = Ours(cut, plain.size(), 1 << 16, 4096);
    EXPECT_EQ(ours.status, keep < 14 ? Status::kTruncated : Theirs(cut, plain.size()).status);
    EXPECT_TRUE(std::equal(ours.bytes.begin(), ours.bytes.end(), plain.begin()));
  }
  // Bytes changed all over: whatever either decoder makes of it, the same bytes as far as
  // both go, and a failure where liblzma fails.
  for (size_t at = 9; at < entry.size(); at += entry.size() / 37) {
    SCOPED_TRACE("flipped at " + std::to_string(at));
    Bytes damaged = entry;
    damaged[at] ^= 0x5a;
    const Decoded ours = Ours(damaged, plain.size(), 1 << 16, 4096);
    const Decoded theirs = Theirs(damaged, plain.size());
    const size_t common = std::min(ours.bytes.size(), theirs.bytes.size());
    EXPECT_TRUE(std::equal(ours.bytes.begin(), ours.bytes.begin() + static_cast<long>(common),
                           theirs.bytes.begin()));
    if (Failed(theirs.status)) {
      EXPECT_TRUE(Failed(ours.status) || ours.bytes != plain);
    }
  }
  // Properties out of range, a range coder that does not start with zero.
  Bytes bad = entry;
  bad[4] = 225;
  EXPECT_EQ(Ours(bad, plain.size(), 1 << 16, 4096).status, Status::kDamaged);
  bad = entry;
  bad[9] = 1;
  EXPECT_EQ(Ours(bad, plain.size(), 1 << 16, 4096).status, Status::kDamaged);
}

}  // namespace
}  // namespace tarvil::engine::codec
