#include "engine/zip/Deflate.h"

#include "engine/zip/StreamEnd.h"

#include "engine/common/FileIo.h"
#include "engine/common/UniqueFd.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace tarvil::engine::zip {

int LibdeflateLevel(int level) {
  static constexpr int kLevels[10] = {0, 4, 5, 6, 7, 8, 8, 10, 10, 10};
  return kLevels[std::clamp(level, 0, 9)];
}

Codec::Codec(int level) : level_(level) {
  if (level_ <= 0) return;
  full_ = libdeflate_alloc_compressor(LibdeflateLevel(level_));
  probe_ = libdeflate_alloc_compressor(1);
  zs_ready_ = deflateInit2(&zs_, level_, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  if (full_ == nullptr || probe_ == nullptr || !zs_ready_) throw std::bad_alloc();
}

Codec::~Codec() {
  if (full_ != nullptr) libdeflate_free_compressor(full_);
  if (probe_ != nullptr) libdeflate_free_compressor(probe_);
  if (zs_ready_) deflateEnd(&zs_);
}

bool Codec::ReadSource(Block& b) {
  const SourceFile& f = b.source;
  struct stat st;
  UniqueFd fd(OpenAsFound(f, &st, &b.source_err, &b.source_changed));
  if (!fd.Valid()) return false;
  // One byte more than the file holds: reading it shows a file that grew.
  read_.resize(static_cast<size_t>(f.size) + 1);
  size_t got = 0;
  if (IoStatus s = ReadFull(fd.Get(), read_.data(), read_.size(), &got); !s) b.source_err = s.err();
  if (b.source_err == 0 && got != f.size) b.source_changed = true;
  if (b.source_err != 0 || b.source_changed ||
      !StillAsOpened(fd.Get(), st, &b.source_err, &b.source_changed))
    return false;
  b.bytes = static_cast<size_t>(f.size);
  return true;
}

namespace {

// What a worker keeps between files: enough for ordinary files, not a large one's size.
constexpr size_t kKeptScratch = (1u << 20) + (1u << 17);

void Release(ByteBuffer& buffer) {
  if (buffer.capacity() > kKeptScratch) ByteBuffer().swap(buffer);
}

}  // namespace

void Codec::Run(Block& b) {
  const unsigned char* data = nullptr;
  if (b.kind == Block::Kind::Whole && b.source.path != nullptr) {
    if (ReadSource(b)) data = read_.data();
  } else {
    b.bytes = b.in.size();
    data = b.data();
  }
  if (data != nullptr) {
    b.crc = static_cast<uint32_t>(libdeflate_crc32(0, data, b.bytes));
    switch (b.kind) {
      case Block::Kind::Whole:
        RunWhole(b, data, b.bytes);
        break;
      case Block::Kind::Chunk:
        RunChunk(b);
        b.in = ByteBuffer();  // what is written is out
        break;
      case Block::Kind::CrcOnly:
        break;
    }
  }
  Release(read_);
  Release(deflated_);
}

bool Codec::LooksIncompressible(const unsigned char* data, size_t n) {
  size_t probe = std::min(n, kProbeBytes);
  if (probe < 4096) return false;  // too little to judge: let the real level decide
  scratch_.resize(probe);
  // An output limit below the input: 0 means the probe did not shrink at all.
  return libdeflate_deflate_compress(probe_, data, probe, scratch_.data(), probe - 1) == 0;
}

void Codec::RunWhole(Block& b, const unsigned char* data, size_t n) {
  b.deflated = false;
  size_t m = 0;
  if (level_ > 0 && n > 0 && !LooksIncompressible(data, n)) {
    // Limited to n - 1 bytes: a file that does not shrink is stored.
    deflated_.resize(n - 1);
    m = libdeflate_deflate_compress(full_, data, n, deflated_.data(), deflated_.size());
  }
  if (m > 0) {
    b.out.assign(deflated_.data(), deflated_.data() + m);
    b.in = ByteBuffer();
    b.deflated = true;
  } else if (data != b.data()) {
    b.in.assign(data, data + n);  // stored: the bytes themselves are what is written
  }
}

void Codec::RunChunk(Block& b) {
  const unsigned char* data = b.data();
  size_t n = b.data_size();
  b.deflated = true;
  if (LooksIncompressible(data, n)) {
    // Stored blocks: the previous chunk ended on a byte boundary, so each one is a header
    // byte (not final, type 0), its length and the length's complement, then the bytes.
    b.out.resize(n + 5 * ((n + 65534) / 65535));
    unsigned char* o = b.out.data();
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
    b.out.resize(static_cast<size_t>(o - b.out.data()));
    return;
  }
  // A whole stream of its own, its end then opened; room for the five bytes that takes.
  ByteBuffer& out = deflated_;
  out.resize(libdeflate_deflate_compress_bound(full_, n) + 8);
  size_t m = libdeflate_deflate_compress(full_, data, n, out.data(), out.size() - 8);
  size_t opened = m > 0 ? OpenStreamEnd(out.data(), m) : 0;
  if (opened > 0) {
    b.out.assign(out.data(), out.data() + opened);
    return;
  }
  // Not expected: zlib makes this chunk instead.
  deflateReset(&zs_);
  // deflateBound does not count the sync flush's empty stored block.
  out.resize(deflateBound(&zs_, static_cast<uLong>(n)) + 16);
  zs_.next_in = const_cast<unsigned char*>(data);
  zs_.avail_in = static_cast<uInt>(n);
  size_t produced = 0;
  for (;;) {
    zs_.next_out = out.data() + produced;
    zs_.avail_out = static_cast<uInt>(out.size() - produced);
    deflate(&zs_, Z_SYNC_FLUSH);
    produced = out.size() - zs_.avail_out;
    if (zs_.avail_in == 0 && zs_.avail_out > 0) break;
    out.resize(out.size() * 2);
  }
  b.out.assign(out.data(), out.data() + produced);
}

Workers::Workers(unsigned count, int level)
    : level_(level), slots_(std::max(1u, count)), pool_(static_cast<unsigned>(slots_.size())) {}

Workers::~Workers() = default;

void Workers::Submit(Block* b) {
  pool_.Submit(b->done, [this, b](unsigned worker) { Run(worker, *b); });
}

void Workers::Run(unsigned worker, Block& b) {
  Slot& slot = slots_[worker];
  if (!slot.codec && !slot.failed) {
    try {
      slot.codec = std::make_unique<Codec>(level_);
    } catch (...) {
      slot.failed = true;
    }
  }
  if (slot.failed) {
    b.failed = true;
    return;
  }
  try {
    slot.codec->Run(b);
  } catch (...) {
    b.failed = true;
  }
}

}  // namespace tarvil::engine::zip
