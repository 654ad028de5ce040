// Zstandard (methods 93 and 20), through libzstd's block-by-block decoding: one frame or
// several one after another, skippable frames among them.
//
// Each block is decoded straight into a ring as large as the frame's window and one block,
// which is all libzstd needs to look back into, and ReadView hands the block's bytes out
// where they are: nothing is copied after decoding, and a large window sits on huge pages,
// a few faults instead of one per 4 KiB. libzstd's own streaming decoder would decode into
// a window of its own and copy every byte out of it.
#define ZSTD_STATIC_LINKING_ONLY  // the block-by-block functions and the frame header
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/codec/ByteBuffer.h"
#include "engine/codec/Methods.h"
#include "engine/common/LargeBuffer.h"

namespace tarvil::engine::codec {

namespace {

// Zstandard frames may ask for windows up to 2 GiB (--long=31); libzstd's streaming decoder
// allows a window of exactly its limit and one byte more.
constexpr unsigned long long kWindowMax = (1ull << 31) + 1;
// Input is read in steps of this size; no block's compressed bytes are larger than half of it.
constexpr size_t kInputSize = 256u << 10;
static_assert(kInputSize >= 2 * ZSTD_BLOCKSIZE_MAX);
// Memory written before it is read: the heap for a small ring, a mapping of its own for a
// large one (LargeBuffer).
class Ring {
 public:
  unsigned char* data() { return buffer_.Data(); }
  size_t size() const { return buffer_.Size(); }
  // At least n bytes; the old contents go. False when the memory cannot be had.
  bool Reserve(size_t n) { return n <= size() || buffer_.Allocate(n); }

 private:
  LargeBuffer buffer_;
};

class ZstdDecoder : public Decoder {
 public:
  explicit ZstdDecoder(ByteSource& in) : in_(in), d_(ZSTD_createDCtx()) {
    input_.resize(kInputSize);
  }
  ~ZstdDecoder() override { ZSTD_freeDCtx(d_); }
  bool Ready() const { return d_ != nullptr; }

  Status Read(unsigned char* out, size_t n, size_t* got) override {
    const unsigned char* data = out;
    Status s = ReadView(out, n, &data, got);
    if (*got > 0) std::memcpy(out, data, *got);
    return s;
  }

  Status ReadView(unsigned char* out, size_t n, const unsigned char** data, size_t* got) override {
    *data = out;
    *got = 0;
    if (Failed(Failure())) return Failure();
    if (n == 0) return ended_ ? Status::kEnd : Status::kData;
    while (view_ == view_end_) {
      if (ended_) return Status::kEnd;
      if (Status s = Decode(); Failed(s)) return s;
    }
    *got = std::min(n, view_end_ - view_);
    *data = ring_.data() + view_;
    view_ += *got;
    return Status::kData;
  }

 private:
  // One step: a frame begun or skipped, or a block decoded into the ring (the view), or the
  // end of the entry found (ended_).
  Status Decode() {
    if (!in_frame_) return BeginFrame();
    for (;;) {
      const size_t need = ZSTD_nextSrcSizeToDecompress(d_);
      if (need == 0) {  // the frame has ended, its checksum (when it has one) checked
        in_frame_ = false;
        return Status::kData;
      }
      if (need > input_.size()) return Fail(Status::kDamaged);
      size_t have = 0;
      if (!Fill(need, &have)) return Failure();
      if (have < need) return Fail(Status::kTruncated);
      // A block goes after the one before it while a whole one still fits, else at the start:
      // what is behind it, a window's worth, stays for it to look back into.
      if (write_ + block_max_ > ring_size_) write_ = 0;
      const size_t made = ZSTD_decompressContinue(d_, ring_.data() + write_, ring_size_ - write_,
                                                  input_.data() + in_pos_, need);
      in_pos_ += need;
      if (ZSTD_isError(made)) return Fail(ErrorStatus(made));
      if (made > 0) {
        view_ = write_;
        view_end_ = write_ + made;
        write_ += made;
        return Status::kData;
      }
    }
  }

  // At a frame's first byte, or past the entry's last one: writers may put several frames
  // one after another, and skippable ones (metadata) among them.
  Status BeginFrame() {
    size_t have = 0;
    if (!Fill(ZSTD_FRAMEHEADERSIZE_MAX, &have)) return Failure();
    if (have == 0) {
      // The entry ends with its input; an entry with no frame at all is cut short.
      if (frames_ == 0) return Fail(Status::kTruncated);
      ended_ = true;
      return Status::kEnd;
    }
    ZSTD_frameHeader header;
    const size_t rc = ZSTD_getFrameHeader(&header, input_.data() + in_pos_, have);
    if (ZSTD_isError(rc)) return Fail(ErrorStatus(rc));
    if (rc > 0) return Fail(Status::kTruncated);  // more header than the input holds
    ++frames_;
    // (libzstd gives a skippable frame's header no size: it is always 8 bytes.)
    if (header.frameType == ZSTD_skippableFrame)
      return Skip(uint64_t{ZSTD_SKIPPABLEHEADERSIZE} + header.frameContentSize);
    if (header.windowSize > kWindowMax) return Fail(Status::kMemoryLimit);
    const size_t size = ZSTD_decodingBufferSize_min(header.windowSize, header.frameContentSize);
    if (ZSTD_isError(size)) return Fail(Status::kMemoryLimit);
    // Never empty, so that even a frame whose header lies about its size has a ring to fail in.
    if (!ring_.Reserve(std::max<size_t>(size, ZSTD_BLOCKSIZE_MAX))) return Fail(Status::kNoMemory);
    if (ZSTD_isError(ZSTD_decompressBegin(d_))) return Fail(Status::kNoMemory);
    ring_size_ = std::max<size_t>(size, ZSTD_BLOCKSIZE_MAX);
    block_max_ = header.blockSizeMax;
    write_ = 0;
    in_frame_ = true;
    return Status::kData;
  }

  // Passes over n bytes of input (a skippable frame).
  Status Skip(uint64_t n) {
    for (;;) {
      const size_t take = static_cast<size_t>(std::min<uint64_t>(n, in_len_ - in_pos_));
      in_pos_ += take;
      n -= take;
      if (n == 0) return Status::kData;
      size_t have = 0;
      if (!Fill(1, &have)) return Failure();
      if (have == 0) return Fail(Status::kTruncated);
    }
  }

  // Makes up to `want` bytes of input lie at in_pos_, reading more as needed; *have is how
  // many do (fewer only where the input ends). False with the read's failure recorded.
  bool Fill(size_t want, size_t* have) {
    if (in_len_ - in_pos_ < want && !in_end_) {
      std::memmove(input_.data(), input_.data() + in_pos_, in_len_ - in_pos_);
      in_len_ -= in_pos_;
      in_pos_ = 0;
      while (in_len_ < want) {
        size_t got = 0;
        if (IoStatus io = in_.Read(input_.data() + in_len_, input_.size() - in_len_, &got); !io) {
          Fail(Status::kReadError, io);
          return false;
        }
        if (got == 0) {
          in_end_ = true;
          break;
        }
        in_len_ += got;
      }
    }
    *have = std::min(want, in_len_ - in_pos_);
    return true;
  }

  static Status ErrorStatus(size_t rc) {
    switch (ZSTD_getErrorCode(rc)) {
      case ZSTD_error_memory_allocation:
        return Status::kNoMemory;
      case ZSTD_error_frameParameter_windowTooLarge:
        return Status::kMemoryLimit;
      default:
        return Status::kDamaged;
    }
  }

  ByteSource& in_;
  ZSTD_DCtx* d_;
  ByteBuffer input_;
  size_t in_pos_ = 0, in_len_ = 0;
  bool in_end_ = false;
  Ring ring_;
  size_t ring_size_ = 0, block_max_ = 0, write_ = 0;
  size_t view_ = 0, view_end_ = 0;  // decoded bytes not yet handed out
  unsigned frames_ = 0;
  bool in_frame_ = false, ended_ = false;
};

}  // namespace

std::unique_ptr<Decoder> MakeZstdDecoder(ByteSource& in) {
  auto d = std::make_unique<ZstdDecoder>(in);
  if (!d->Ready()) return nullptr;
  return d;
}

}  // namespace tarvil::engine::codec
