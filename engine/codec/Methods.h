// Each method's decoder on its own: what MakeDecoder picks from, and the deflate decoders
// the unzip engine chooses between by the entry's size. Each reads from `in`, which must
// outlive it, and is null only when its memory could not be had.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/codec/Decoder.h"

namespace tarvil::engine::codec {

// Deflate (method 8), Deflate.cpp. The whole stream at once with libdeflate: comp_size bytes
// read in one go, inflated into a buffer of size + 1 bytes, so that a longer stream shows as
// such; for entries small enough to hold twice.
std::unique_ptr<Decoder> MakeWholeInflater(ByteSource& in, uint64_t comp_size, uint64_t size);
// Streaming: ISA-L's inflate where the build has it (twice zlib's speed), else zlib's.
std::unique_ptr<Decoder> MakeStreamInflater(ByteSource& in);
std::unique_ptr<Decoder> MakeZlibInflater(ByteSource& in);

// BZip2 (method 12), Bzip2.cpp: an entry of `size` bytes; a large one is decoded block by
// block on as many threads as the engines use (WorkerCount).
std::unique_ptr<Decoder> MakeBzip2Decoder(ByteSource& in, uint64_t size);
// The same on `threads` threads, whatever the size.
std::unique_ptr<Decoder> MakeParallelBzip2Decoder(ByteSource& in, unsigned threads);
// LZMA (14), Lzma.cpp, and xz (95), Xz.cpp: `size` is the entry's declared size, which ends
// an LZMA stream with or without its end marker.
std::unique_ptr<Decoder> MakeLzmaDecoder(ByteSource& in, uint64_t size);
std::unique_ptr<Decoder> MakeXzDecoder(ByteSource& in, uint64_t size);
// LZMA and xz through liblzma, which the tests and the fuzzing hold our own decoders against.
std::unique_ptr<Decoder> MakeLibLzmaDecoder(ByteSource& in, uint64_t size);
std::unique_ptr<Decoder> MakeLibXzDecoder(ByteSource& in, uint64_t size);
// Zstandard (93, and 20 of early writers), Zstd.cpp.
std::unique_ptr<Decoder> MakeZstdDecoder(ByteSource& in);

}  // namespace tarvil::engine::codec
