/*
 * Runs submitted blocks on pool threads and leaves the results in the blocks themselves. A job
 * picks its thread's slot, makes the codec there if needed, gets the bytes from the source file or
 * the block, takes their CRC and then deflates or stores them. A source that cannot be used is
 * told in source_failure, an exception in failed; both are to be read only once the block is done.
 */
#include "engine/zip/Workers.h"

#include "engine/codec/Crc32.h"
#include "engine/common/FileIo.h"
#include "engine/common/UniqueFd.h"
#include "engine/zip/Messages.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <new>

namespace tarvil::engine::zip {

// Without an encoder whole files are stored, and kChunk blocks must not be submitted, since Run
// uses encoder_ for them unchecked.
Codec::Codec(int level) {
  if (level > 0) encoder_ = std::make_unique<codec::DeflateEncoder>(level);
}

Codec::~Codec() = default;

bool Codec::ReadSource(Block& b) {
  const SourceFile& f = b.source;
  struct stat st;
  UniqueFd fd;
  if (b.source_failure = OpenAsFound(f, &st, &fd); !b.source_failure) return false;
  // One byte more than the file holds: reading it shows a file that grew.
  read_.resize(static_cast<size_t>(f.size) + 1);
  // For a size of 100, up to 101 bytes are asked for: 99 or 101 read means the file changed, and
  // just 100 goes on to the last check.
  size_t got = 0;
  if (IoStatus s = ReadFull(fd.Get(), read_.data(), read_.size(), &got); !s)
    b.source_failure = SourceFailure(f.path, s.err(), false);
  else if (got != f.size)
    b.source_failure = SourceFailure(f.path, 0, true);
  else
    b.source_failure = StillAsOpened(f, fd.Get(), st);
  if (!b.source_failure) return false;
  b.bytes = static_cast<size_t>(f.size);
  return true;
}

namespace {

// What a worker keeps between files: enough for ordinary files, not a large one's size.
constexpr size_t kKeptScratch = (1u << 20) + (1u << 17);

// Swapping with an empty buffer gives the memory back, which clear() would not.
void Release(ByteBuffer& buffer) {
  if (buffer.capacity() > kKeptScratch) ByteBuffer().swap(buffer);
}

}  // namespace

void Codec::Run(Block& b) {
  const unsigned char* data = nullptr;
  if (b.kind == Block::Kind::kWhole && b.source.path != nullptr) {
    if (ReadSource(b)) data = read_.data();
  } else {
    b.bytes = b.in.size();
    data = b.data();
  }
  if (data != nullptr) {
    b.crc = codec::Crc32(0, data, b.bytes);
    switch (b.kind) {
      case Block::Kind::kWhole:
        RunWhole(b, data, b.bytes);
        break;
      case Block::Kind::kChunk:
        b.deflated = true;
        encoder_->DeflateChunk(b.data(), b.data_size(), b.out, deflated_);
        b.in = ByteBuffer();  // what is written is out
        break;
      case Block::Kind::kCrcOnly:
        break;
    }
  }
  Release(read_);
  Release(deflated_);
}

void Codec::RunWhole(Block& b, const unsigned char* data, size_t n) {
  b.deflated = false;
  // A result of 0 means there is no deflated form to use, and the file is stored.
  size_t m = encoder_ ? encoder_->DeflateWhole(data, n, deflated_) : 0;
  if (m > 0) {
    b.out.assign(deflated_.data(), deflated_.data() + m);
    b.in = ByteBuffer();
    b.deflated = true;
  } else if (data != b.data()) {
    b.in.assign(data, data + n);  // stored: the bytes themselves are what is written
  }
}

// The pool is sized from slots_, at least one, so each worker number has its slot.
Workers::Workers(unsigned count, int level)
    : level_(level), slots_(std::max(1u, count)), pool_(static_cast<unsigned>(slots_.size())) {}

Workers::~Workers() = default;

void Workers::Submit(Block* b) {
  pool_.Submit(b->done, [this, b](unsigned worker) { Run(worker, *b); });
}

void Workers::Run(unsigned worker, Block& b) {
  Slot& slot = slots_[worker];
  // A failed construction is remembered and not tried again on this thread.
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
