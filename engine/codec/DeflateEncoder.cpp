#include "engine/codec/DeflateEncoder.h"

#include <algorithm>
#include <new>

#include "engine/codec/StreamEnd.h"

namespace tarvil::engine::codec {

int LibdeflateLevel(int level) {
  static constexpr int kLevels[10] = {0, 4, 5, 6, 7, 8, 8, 10, 10, 10};
  return kLevels[std::clamp(level, 0, 9)];
}

DeflateEncoder::DeflateEncoder(int level) : level_(std::clamp(level, 1, 9)) {
  full_ = libdeflate_alloc_compressor(LibdeflateLevel(level_));
  probe_ = libdeflate_alloc_compressor(1);
  zs_ready_ = deflateInit2(&zs_, level_, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  if (full_ == nullptr || probe_ == nullptr || !zs_ready_) {
    Free();
    throw std::bad_alloc();
  }
}

DeflateEncoder::~DeflateEncoder() {
  Free();
}

void DeflateEncoder::Free() {
  if (full_ != nullptr) libdeflate_free_compressor(full_);
  if (probe_ != nullptr) libdeflate_free_compressor(probe_);
  if (zs_ready_) deflateEnd(&zs_);
  full_ = probe_ = nullptr;
  zs_ready_ = false;
}

bool DeflateEncoder::LooksIncompressible(const unsigned char* data, size_t n) {
  size_t probe = std::min(n, kProbeBytes);
  if (probe < 4096) return false;  // too little to judge: let the real level decide
  probe_out_.resize(probe);
  // An output limit below the input: 0 means the probe did not shrink at all.
  return libdeflate_deflate_compress(probe_, data, probe, probe_out_.data(), probe - 1) == 0;
}

size_t DeflateEncoder::DeflateWhole(const unsigned char* data, size_t n, ByteBuffer& out) {
  if (n == 0 || LooksIncompressible(data, n)) return 0;
  // Limited to n - 1 bytes: a file that does not shrink is stored.
  out.resize(n - 1);
  return libdeflate_deflate_compress(full_, data, n, out.data(), out.size());
}

void DeflateEncoder::DeflateChunk(const unsigned char* data, size_t n, ByteBuffer& out,
                                  ByteBuffer& scratch) {
  if (LooksIncompressible(data, n)) {
    // Stored blocks: the previous chunk ended on a byte boundary, so each one is a header
    // byte (not final, type 0), its length and the length's complement, then the bytes.
    out.resize(n + 5 * ((n + 65534) / 65535));
    unsigned char* o = out.data();
    for (size_t at = 0; at < n;) {
      size_t len = std::min<size_t>(65535, n - at);
      *o++ = 0;
      *o++ = static_cast<unsigned char>(len);
      *o++ = static_cast<unsigned char>(len >> 8);
      *o++ = static_cast<unsigned char>(~len);
      *o++ = static_cast<unsigned char>(~len >> 8);
      std::copy(data + at, data + at + len, o);
      o += len;
      at += len;
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return;
  }
  // A whole stream of its own, its end then opened; room for the five bytes that takes.
  scratch.resize(libdeflate_deflate_compress_bound(full_, n) + 8);
  size_t m = libdeflate_deflate_compress(full_, data, n, scratch.data(), scratch.size() - 8);
  size_t opened = m > 0 ? OpenStreamEnd(scratch.data(), m) : 0;
  if (opened > 0) {
    out.assign(scratch.data(), scratch.data() + opened);
    return;
  }
  // Not expected: zlib makes this chunk instead.
  deflateReset(&zs_);
  // deflateBound does not count the sync flush's empty stored block.
  scratch.resize(deflateBound(&zs_, static_cast<uLong>(n)) + 16);
  zs_.next_in = const_cast<unsigned char*>(data);
  zs_.avail_in = static_cast<uInt>(n);
  size_t produced = 0;
  for (;;) {
    zs_.next_out = scratch.data() + produced;
    zs_.avail_out = static_cast<uInt>(scratch.size() - produced);
    deflate(&zs_, Z_SYNC_FLUSH);
    produced = scratch.size() - zs_.avail_out;
    if (zs_.avail_in == 0 && zs_.avail_out > 0) break;
    scratch.resize(scratch.size() * 2);
  }
  out.assign(scratch.data(), scratch.data() + produced);
}

}  // namespace tarvil::engine::codec
