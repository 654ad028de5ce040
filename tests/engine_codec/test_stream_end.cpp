// Whole libdeflate streams, their ends opened, joined into one stream that zlib inflates.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/codec/DeflateEncoder.h"
#include "engine/codec/StreamEnd.h"

namespace tarvil::engine::codec {
namespace {

using Bytes = std::vector<unsigned char>;

// The seed fixes every word drawn, so a failing size or level gives the same bytes on each run.
// The last word is cut wherever n falls.
Bytes Text(size_t n, unsigned seed) {
  static const char* words[] = {"archive ", "entry ", "header ", "deflate ", "window ",
                                "folder ",  "file ",  "stream ", "\n",       "the "};
  std::mt19937 rng(seed);
  Bytes out;
  while (out.size() < n) {
    const char* w = words[rng() % 10];
    out.insert(out.end(), w, w + std::strlen(w));
  }
  out.resize(n);
  return out;
}

Bytes Noise(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& c : out) c = static_cast<unsigned char>(rng());
  return out;
}

// The part as the engine makes it: libdeflate's whole stream with its end opened.
Bytes Part(libdeflate_compressor* c, const Bytes& data) {
  // The compressor is told of 8 bytes fewer than the buffer has. OpenStreamEnd gets no capacity,
  // only the stream's length m, so the room for what it writes past m has to be kept here.
  Bytes out(libdeflate_deflate_compress_bound(c, data.size()) + 8);
  size_t m = libdeflate_deflate_compress(c, data.data(), data.size(), out.data(), out.size() - 8);
  EXPECT_GT(m, 0u);
  // Returns the opened part's length, which need not be m; 0 means that it refused the stream.
  size_t n = OpenStreamEnd(out.data(), m);
  EXPECT_GT(n, 0u);
  out.resize(n);
  return out;
}

// Inflates a raw stream that must end exactly at its last byte.
bool Inflate(const Bytes& stream, size_t expected, Bytes* out) {
  z_stream z{};
  // Negative window bits make zlib read raw deflate, with no header or checksum around it.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  // One byte more than expected, so that a stream giving too much shows up as a longer result or
  // an unfinished inflate instead of passing as a full buffer.
  out->assign(expected + 1, 0);
  z.next_in = const_cast<unsigned char*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out->data();
  z.avail_out = static_cast<uInt>(out->size());
  int rc = inflate(&z, Z_FINISH);
  out->resize(out->size() - z.avail_out);
  // Both halves are needed: without a final block zlib never reports Z_STREAM_END, and a part that
  // kept its own final block would end the stream early and leave input unread.
  bool ok = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return ok;
}

struct Case {
  const char* name;
  std::vector<Bytes> parts;
};

// Each part is compressed on its own, opened and appended byte for byte, so an opened part has to
// end on a byte boundary. No part may still close the stream; that is left to kChunkedTrailer,
// added once after the last part. The empty part matters too: its stream holds no data but still
// has an end to open.
TEST(StreamEnd, OpenedPartsJoinIntoOneStreamAtEveryLevel) {
  const std::vector<Case> cases = {
      {"text", {Text(1 << 20, 1), Text(1 << 20, 2), Text(300000, 3)}},
      {"noise (stored blocks)", {Noise(1 << 20, 4), Noise(70000, 5)}},
      {"zeros (long matches)", {Bytes(1 << 20, 0), Bytes(5, 0)}},
      {"mixed", {Text(200000, 6), Noise(100000, 7), Text(1 << 20, 8), Bytes(100, 'x')}},
      {"tiny and empty", {Bytes(1, 'a'), Bytes(), Bytes(2, 'b'), Text(17, 9)}},
  };
  for (int level : {1, 4, 6, 7, 12}) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(level);
    ASSERT_NE(c, nullptr);
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.name) + " at level " + std::to_string(level));
      Bytes joined, expected;
      for (const Bytes& part : k.parts) {
        Bytes p = Part(c, part);
        joined.insert(joined.end(), p.begin(), p.end());
        expected.insert(expected.end(), part.begin(), part.end());
      }
      joined.insert(joined.end(), kChunkedTrailer, kChunkedTrailer + sizeof kChunkedTrailer);
      Bytes got;
      ASSERT_TRUE(Inflate(joined, expected.size(), &got));
      EXPECT_TRUE(got == expected);
    }
    libdeflate_free_compressor(c);
  }
}

// Streams of many small sizes end at every bit of their last byte, which decides how the
// empty stored block is laid out.
TEST(StreamEnd, EveryEndingBitOfTheLastByte) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(6);
  std::set<uint64_t> residues;
  for (size_t n = 1; n < 400; ++n) {
    // Every third size is noise and the others are text, so that the ends seen come from unlike
    // data.
    Bytes data =
        n % 3 == 0 ? Noise(n, static_cast<unsigned>(n)) : Text(n, static_cast<unsigned>(n));
    Bytes whole(libdeflate_deflate_compress_bound(c, n) + 8);
    size_t m = libdeflate_deflate_compress(c, data.data(), n, whole.data(), whole.size() - 8);
    // The end is looked up in the untouched stream. Part then compresses the same data again with
    // the same compressor, so the bit noted here is the one that Part has to deal with.
    StreamEnds ends;
    ASSERT_TRUE(FindStreamEnds(whole.data(), m, &ends)) << n;
    residues.insert(ends.end % 8);
    Bytes part = Part(c, data);
    Bytes joined = part;
    // The second copy starts right where the first was opened, so a wrong layout of that end
    // garbles real data and not only the trailer.
    joined.insert(joined.end(), part.begin(), part.end());  // the same part twice
    joined.insert(joined.end(), kChunkedTrailer, kChunkedTrailer + sizeof kChunkedTrailer);
    Bytes got, expected = data;
    expected.insert(expected.end(), data.begin(), data.end());
    ASSERT_TRUE(Inflate(joined, expected.size(), &got)) << n;
    ASSERT_TRUE(got == expected) << n;
  }
  // Guards the test itself: if the sizes stopped reaching one of the 8 bit positions, the loop
  // above would pass without having tried it.
  EXPECT_EQ(residues.size(), 8u);
  libdeflate_free_compressor(c);
}

TEST(StreamEnd, WhatIsNotOneWholeStreamIsLeftAsItWas) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(7);
  Bytes data = Text(100000, 11);
  // The 16 spare bytes keep index m inside the buffer for the case with a byte added.
  Bytes whole(libdeflate_deflate_compress_bound(c, data.size()) + 16);
  size_t m =
      libdeflate_deflate_compress(c, data.data(), data.size(), whole.data(), whole.size() - 16);
  ASSERT_GT(m, 0u);
  libdeflate_free_compressor(c);
  Bytes tail_byte = whole;
  tail_byte[m] = 0x55;  // a stream followed by a byte more
  Bytes zlib_part(64);  // a sync-flushed zlib part: no final block at all
  {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    z.next_in = data.data();
    z.avail_in = 1000;
    zlib_part.resize(2000);
    z.next_out = zlib_part.data();
    z.avail_out = 2000;
    // A sync flush ends on a byte boundary with an empty stored block whose final bit is not set,
    // so the part looks complete but never closes.
    deflate(&z, Z_SYNC_FLUSH);
    zlib_part.resize(2000 - z.avail_out);
    deflateEnd(&z);
    zlib_part.resize(zlib_part.size() + 8);
  }
  struct Bad {
    const char* name;
    Bytes bytes;
    size_t n;
  };
  Bytes garbage = Noise(5000, 12);
  garbage.resize(5008);
  // In the two cut cases the bytes past n are still the real rest of the stream, so a search that
  // ignored n would find a valid end and wrongly succeed.
  const std::vector<Bad> bad = {
      {"cut short", whole, m - 1},       {"cut to its first byte", whole, 1},
      {"a byte more", tail_byte, m + 1}, {"no final block", zlib_part, zlib_part.size() - 8},
      {"noise", garbage, 5000},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    // OpenStreamEnd works in place, so it gets a copy. The comparison below covers the whole
    // buffer, spare bytes included, and so shows a write made before the refusal.
    Bytes bytes = b.bytes;
    EXPECT_EQ(OpenStreamEnd(bytes.data(), b.n), 0u);
    EXPECT_TRUE(bytes == b.bytes);
  }
}

}  // namespace
}  // namespace tarvil::engine::codec
