// Our xz reading against liblzma's encoder and decoder: every check, filter chains we leave
// to liblzma, blocks decoded on threads, streams one after another with padding between,
// chunks stored uncompressed, reads of every size; and damage anywhere in the container,
// which must fail where liblzma's decoder fails, with the same bytes before it.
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

Bytes Text(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"entry ",  "header ", "window ", "stream ",
                                       "folder ", "block ",  "index ",  "check "};
  Bytes out;
  uint32_t x = seed;
  while (out.size() < size) {
    x = x * 1103515245u + 12345u;
    const char* w = kWords[x >> 29];
    out.insert(out.end(), w, w + std::char_traits<char>::length(w));
    if ((x >> 20) % 97 == 0) out.push_back(static_cast<unsigned char>(x >> 8));
  }
  out.resize(size);
  return out;
}

Bytes Noise(size_t size, uint32_t seed) {
  Bytes out(size);
  uint32_t x = seed;
  for (auto& b : out) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 24);
  return out;
}

struct Encoding {
  lzma_check check = LZMA_CHECK_CRC64;
  bool x86 = false;  // a BCJ filter before LZMA2
  uint32_t dictionary = 1u << 20;
  unsigned lc = 3, lp = 0, pb = 2;
  uint64_t block_size = 0;  // > 0: blocks of this size, written by the threaded encoder
};

Bytes Xz(const Bytes& plain, const Encoding& e) {
  lzma_options_lzma lz;
  lzma_lzma_preset(&lz, 6);
  lz.dict_size = e.dictionary;
  lz.lc = e.lc;
  lz.lp = e.lp;
  lz.pb = e.pb;
  lzma_filter filters[3];
  size_t n = 0;
  if (e.x86) filters[n++] = {LZMA_FILTER_X86, nullptr};
  filters[n++] = {LZMA_FILTER_LZMA2, &lz};
  filters[n] = {LZMA_VLI_UNKNOWN, nullptr};
  Bytes out(lzma_stream_buffer_bound(plain.size()) + 4096);
  lzma_stream s = LZMA_STREAM_INIT;
  lzma_ret rc;
  if (e.block_size > 0) {
    lzma_mt mt{};
    mt.threads = 2;
    mt.block_size = e.block_size;
    mt.filters = filters;
    mt.check = e.check;
    rc = lzma_stream_encoder_mt(&s, &mt);
  } else {
    rc = lzma_stream_encoder(&s, filters, e.check);
  }
  EXPECT_EQ(rc, LZMA_OK);
  s.next_in = plain.data();
  s.avail_in = plain.size();
  s.next_out = out.data();
  s.avail_out = out.size();
  while ((rc = lzma_code(&s, LZMA_FINISH)) == LZMA_OK) {
  }
  EXPECT_EQ(rc, LZMA_STREAM_END);
  out.resize(out.size() - s.avail_out);
  lzma_end(&s);
  return out;
}

Decoded Ours(const Bytes& stream, uint64_t declared, size_t in_step = 1 << 16,
             size_t chunk = 1 << 16) {
  StepSource in(stream, in_step);
  auto d = MakeXzDecoder(in, declared);
  return Decode(*d, chunk);
}

Decoded Theirs(const Bytes& stream, uint64_t declared) {
  StepSource in(stream, stream.size());
  auto d = MakeLibXzDecoder(in, declared);
  return Decode(*d, 1 << 16);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(XzTest, ReadsWhatLiblzmaWritesInEveryShape) {
  const Bytes text = Text(900000, 5);
  const Bytes mixed = Concat({Text(200000, 6), Noise(150000, 7), Text(200000, 6)});
  Encoding small_ring;
  small_ring.dictionary = 4096;
  Encoding blocks;
  blocks.block_size = 100000;
  Encoding blocks_sha;
  blocks_sha.block_size = 100000;
  blocks_sha.check = LZMA_CHECK_SHA256;
  Encoding odd;
  odd.lc = 0;
  odd.lp = 4;
  odd.pb = 0;
  struct Case {
    const char* name;
    Bytes plain;
    Encoding e;
    size_t in_step, chunk;
  };
  const Case cases[] = {
      {"CRC64", text, {}, 1 << 16, 1 << 16},
      {"CRC32", text, {LZMA_CHECK_CRC32}, 1 << 16, 1 << 16},
      {"no check", text, {LZMA_CHECK_NONE}, 1 << 16, 1 << 16},
      {"SHA-256 (liblzma's blocks)", text, {LZMA_CHECK_SHA256}, 1 << 16, 1 << 16},
      {"x86 filter (liblzma's blocks)", mixed, {LZMA_CHECK_CRC64, true}, 1000, 4096},
      {"noise in stored chunks", mixed, {}, 1 << 16, 1 << 16},
      {"a ring of 4 KiB, odd reads", mixed, small_ring, 997, 7919},
      {"lc 0 lp 4 pb 0, one byte a read", Text(30000, 9), odd, 1, 1},
      {"blocks on threads", mixed, blocks, 1 << 16, 1 << 16},
      {"blocks on threads, SHA-256", mixed, blocks_sha, 1 << 16, 1 << 16},
      {"empty", Bytes{}, {}, 1 << 16, 1 << 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stream = Xz(c.plain, c.e);
    const Decoded ours = Ours(stream, c.plain.size(), c.in_step, c.chunk);
    EXPECT_EQ(ours.status, Status::kEnd);
    EXPECT_TRUE(ours.bytes == c.plain) << ours.bytes.size() << " of " << c.plain.size();
  }
  // Streams one after another, with padding between and after them, read as one.
  const Bytes a = Text(50000, 1), b = Noise(3000, 2);
  Encoding threaded;
  threaded.block_size = 20000;
  const Bytes joined =
      Concat({Xz(a, {}), Bytes(8, 0), Xz(b, threaded), Xz(a, {LZMA_CHECK_CRC32}), Bytes(4, 0)});
  const Decoded ours = Ours(joined, 2 * a.size() + b.size());
  EXPECT_EQ(ours.status, Status::kEnd);
  EXPECT_TRUE(ours.bytes == Concat({a, b, a}));
}

TEST(XzTest, DamageAnywhereFailsWhereLiblzmaFails) {
  const Bytes plain = Concat({Text(120000, 3), Noise(20000, 4)});
  Encoding blocks;
  blocks.block_size = 50000;
  for (const Encoding& e : {Encoding{}, blocks}) {
    SCOPED_TRACE(e.block_size > 0 ? "blocks on threads" : "one block");
    const Bytes stream = Xz(plain, e);
    // Cut: a failure, and the same bytes before it.
    for (size_t keep : {size_t{0}, size_t{6}, size_t{13}, size_t{40}, stream.size() / 2,
                        stream.size() - 30, stream.size() - 13, stream.size() - 1}) {
      SCOPED_TRACE("cut to " + std::to_string(keep));
      const Bytes cut(stream.begin(), stream.begin() + static_cast<long>(keep));
      const Decoded ours = Ours(cut, plain.size());
      EXPECT_TRUE(Failed(ours.status));
      EXPECT_TRUE(std::equal(ours.bytes.begin(), ours.bytes.end(), plain.begin()));
    }
    // A byte changed anywhere (headers, data, checks, the index, the footer): a failure
    // wherever liblzma fails, never the wrong bytes reported as the stream's.
    for (size_t at = 0; at < stream.size(); at += (at < 64 || at + 80 > stream.size()) ? 3 : 997) {
      SCOPED_TRACE("changed at " + std::to_string(at));
      Bytes damaged = stream;
      damaged[at] ^= 0x21;
      const Decoded ours = Ours(damaged, plain.size());
      const Decoded theirs = Theirs(damaged, plain.size());
      EXPECT_EQ(Failed(ours.status), Failed(theirs.status));
      if (!Failed(ours.status)) {
        EXPECT_TRUE(ours.bytes == theirs.bytes);
      }
    }
    // What follows the stream must be padding or another stream.
    const Decoded trailing = Ours(Concat({stream, Bytes{1, 2, 3, 4}}), plain.size());
    EXPECT_TRUE(Failed(trailing.status));
    const Decoded unpadded = Ours(Concat({stream, Bytes{0, 0}}), plain.size());
    EXPECT_TRUE(Failed(unpadded.status));
  }
}

}  // namespace
}  // namespace tarvil::engine::codec
