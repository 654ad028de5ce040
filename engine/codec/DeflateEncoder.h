// The deflate encoder of an add: a whole buffer into one raw deflate stream, or a chunk of a
// large file into its part of one stream.
//
// A chunk's output ends on a byte boundary and is not final, so that the chunks' outputs,
// in order and followed by an empty final block (kChunkedTrailer), are one valid deflate
// stream: libdeflate's whole stream with its end opened (StreamEnd.h), or, should that not
// work out, zlib's, ended by a sync flush. What the encoder produces depends only on the
// bytes and the level, never on the thread or the timing.
#pragma once

#include <libdeflate.h>
#include <zlib.h>

#include <cstddef>
#include <vector>

#include "engine/codec/ByteBuffer.h"

namespace tarvil::engine::codec {

constexpr size_t kProbeBytes = 64u << 10;  // what the does-it-shrink probe looks at

// The empty final block (fixed Huffman codes, end of block only) that closes a chunked stream.
inline constexpr unsigned char kChunkedTrailer[2] = {0x03, 0x00};

// libdeflate's level at the engine's level 1 to 9, for whole files and chunks alike. Each
// level gives archives at least as small as zlib's level of the same number and 7-Zip's -mx
// of the same number, on the system's C headers and on the benchmark's tree (the table is
// in bench/levels/README.md): 1 is libdeflate's 4, already smaller than 7-Zip's fast
// settings (-mx1 to -mx4); 5 and 6 are its 8 (its 9 is within 0.1% of that and a quarter
// slower); 7 to 9 are its near-optimal parse at 10. Its 11 and 12 take half as long again
// and twice as long for 0.3% and 0.4% less, which on two processors would take more than a
// quarter of 7-Zip's time at -mx9, and a gigabyte more than half its time at -mx5.
int LibdeflateLevel(int level);

// One thread's compressors at one level (1 to 9). Not to be shared between threads.
class DeflateEncoder {
 public:
  explicit DeflateEncoder(int level);  // throws std::bad_alloc when they cannot be made
  ~DeflateEncoder();
  DeflateEncoder(const DeflateEncoder&) = delete;
  DeflateEncoder& operator=(const DeflateEncoder&) = delete;

  // Deflates data[0, n) into out as one complete stream, when that is smaller than n and the
  // data does not look incompressible; returns the stream's length, else 0 (store it).
  size_t DeflateWhole(const unsigned char* data, size_t n, ByteBuffer& out);
  // Deflates a chunk of a large file into out (replacing what it held): not final, ended on
  // a byte boundary; stored blocks when the chunk does not look compressible. `scratch` is
  // working room, kept by the caller from chunk to chunk.
  void DeflateChunk(const unsigned char* data, size_t n, ByteBuffer& out, ByteBuffer& scratch);
  // True when the first kProbeBytes of data do not shrink even at a fast level.
  bool LooksIncompressible(const unsigned char* data, size_t n);

 private:
  void Free();

  int level_;
  libdeflate_compressor* full_ = nullptr;
  libdeflate_compressor* probe_ = nullptr;
  z_stream zs_{};
  bool zs_ready_ = false;
  std::vector<unsigned char> probe_out_;
};

}  // namespace tarvil::engine::codec
