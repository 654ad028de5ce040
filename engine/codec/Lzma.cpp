// LZMA (method 14, raw LZMA1 after the ZIP LZMA header) and xz (method 95), through liblzma.
#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/codec/BufferDecoder.h"
#include "engine/codec/LzmaCore.h"
#include "engine/codec/Methods.h"
#include "engine/common/LargeBuffer.h"
#include "engine/common/WorkerCount.h"

namespace tarvil::engine::codec {

namespace {

// What an xz or LZMA entry's dictionary may claim; LZMA2's largest is 1.5 GiB.
constexpr uint64_t kXzMemoryLimit = 1600ull << 20;
constexpr uint64_t kLzmaDictionaryLimit = 1536ull << 20;
// An xz stream of several blocks: up to this many threads, within this memory (beyond it,
// fewer threads, down to one).
constexpr unsigned kXzThreads = 8;
constexpr uint64_t kXzThreadingMemory = 512ull << 20;

// liblzma: the xz container, or raw LZMA1 after the ZIP LZMA header.
class LzmaDecoder : public BufferDecoder {
 public:
  LzmaDecoder(ByteSource& in, bool xz, uint64_t size) : BufferDecoder(in), xz_(xz), size_(size) {}
  ~LzmaDecoder() override { lzma_end(&s_); }

 protected:
  StepResult Step(const unsigned char* in, size_t in_len, size_t* used, unsigned char* out,
                  size_t out_len, size_t* made) override {
    *used = *made = 0;
    if (!ready_) {
      if (xz_) {
        // Every stream of the entry, with the padding the format allows between them, as
        // xz -dc reads a file; the end is then known only once the input has ended. The
        // blocks of a stream that xz's threads wrote are decoded on threads too.
        lzma_mt mt{};
        mt.flags = LZMA_CONCATENATED;
        mt.threads = std::min(WorkerCount(), kXzThreads);
        mt.memlimit_threading = kXzThreadingMemory;
        mt.memlimit_stop = kXzMemoryLimit;
        lzma_ret rc = lzma_stream_decoder_mt(&s_, &mt);
        if (rc != LZMA_OK) return StepFail(Status::kNoMemory);
      } else {
        // Version (2 bytes), the properties' size (2 bytes), the properties.
        while (header_.size() < 9 && *used < in_len) header_.push_back(in[(*used)++]);
        if (header_.size() < 4) return StepResult::kMore;
        const size_t props = header_[2] | header_[3] << 8;
        if (props != 5) return StepFail(Status::kDamaged);
        if (header_.size() < 9) return StepResult::kMore;
        if (!StartRaw()) return StepResult::kError;
        in += *used;
        in_len -= *used;
      }
      ready_ = true;
    }
    s_.next_in = in;
    s_.avail_in = in_len;
    s_.next_out = out;
    s_.avail_out = out_len;
    lzma_ret rc = lzma_code(&s_, xz_ && InputEnded() ? LZMA_FINISH : LZMA_RUN);
    *used += in_len - s_.avail_in;
    *made = out_len - s_.avail_out;
    switch (rc) {
      case LZMA_OK:
        return StepResult::kMore;
      case LZMA_STREAM_END:
        return StepResult::kFrameEnd;
      case LZMA_MEM_ERROR:
        return StepFail(Status::kNoMemory);
      case LZMA_MEMLIMIT_ERROR:
        return StepFail(Status::kMemoryLimit);
      case LZMA_BUF_ERROR:
        return StepFail(Status::kTruncated);
      default:
        return StepFail(Status::kDamaged);
    }
  }

 private:
  bool StartRaw() {
    lzma_filter filters[2];
    filters[0].id = LZMA_FILTER_LZMA1;
    filters[0].options = nullptr;
    filters[1].id = LZMA_VLI_UNKNOWN;
    filters[1].options = nullptr;
    if (lzma_properties_decode(&filters[0], nullptr, header_.data() + 4, 5) != LZMA_OK) {
      StepFail(Status::kDamaged);
      return false;
    }
    auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
    // The entry's declared size ends the stream, with or without an end marker after it; no
    // more history than that is ever needed, whatever the properties claim.
    filters[0].id = LZMA_FILTER_LZMA1EXT;
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    options->ext_size_low = static_cast<uint32_t>(size_);
    options->ext_size_high = static_cast<uint32_t>(size_ >> 32);
    options->dict_size = static_cast<uint32_t>(
        std::min<uint64_t>(options->dict_size, std::max<uint64_t>(size_, LZMA_DICT_SIZE_MIN)));
    if (options->dict_size > kLzmaDictionaryLimit) {
      std::free(options);
      StepFail(Status::kMemoryLimit);
      return false;
    }
    lzma_ret rc = lzma_raw_decoder(&s_, filters);
    std::free(options);
    if (rc != LZMA_OK) {
      StepFail(rc == LZMA_MEM_ERROR ? Status::kNoMemory : Status::kDamaged);
      return false;
    }
    return true;
  }

  const bool xz_;
  const uint64_t size_;
  lzma_stream s_ = LZMA_STREAM_INIT;
  bool ready_ = false;
  std::vector<unsigned char> header_;
};

// Our own decoding decodes this much at a time.
constexpr uint64_t kDecodeStep = 1u << 20;

// What the window and the input of our own LZMA decoding do between the symbols LzmaCore
// decodes: the input is kept in one buffer with LzmaCore::kInputMargin readable bytes after
// any point a symbol starts at (zeros after the real end), the output is decoded into a
// window handed out in place.
class CoreInput {
 public:
  explicit CoreInput(ByteSource& in) : in_(in), buffer_(kInputChunk + 2 * LzmaCore::kInputMargin) {}

  // Makes more than `want` bytes past the margin (or all that is left) readable at Data();
  // false on a read error, recorded in *io.
  bool Fill(size_t want, IoStatus* io) {
    while (!ended_ && Available() <= want + LzmaCore::kInputMargin) {
      if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, len_ - pos_);
        len_ -= pos_;
        pos_ = 0;
      }
      const size_t room = std::max(want + LzmaCore::kInputMargin, kInputChunk);
      if (buffer_.size() < len_ + room + LzmaCore::kInputMargin)
        buffer_.resize(len_ + room + LzmaCore::kInputMargin);
      size_t got = 0;
      if (*io = in_.Read(buffer_.data() + len_, room, &got); !*io) return false;
      len_ += got;
      if (got == 0) {
        ended_ = true;
        std::fill_n(buffer_.data() + len_, LzmaCore::kInputMargin, 0);
      }
    }
    return true;
  }
  const uint8_t* Data() const { return buffer_.data() + pos_; }
  size_t Available() const { return len_ - pos_; }
  // Where a symbol may start: short of the margin while more input may come, else the end.
  const uint8_t* Limit() const {
    return ended_ ? buffer_.data() + len_ + 1
                  : buffer_.data() + len_ - std::min(len_ - pos_, LzmaCore::kInputMargin);
  }
  const uint8_t* End() const { return buffer_.data() + len_; }
  bool Ended() const { return ended_; }
  void Consume(const uint8_t* to) { pos_ = static_cast<size_t>(to - buffer_.data()); }
  void Skip(size_t n) { pos_ += n; }

 private:
  ByteSource& in_;
  std::vector<uint8_t> buffer_;
  size_t pos_ = 0, len_ = 0;
  bool ended_ = false;
};

// The ring decoded into, handed out in place: the dictionary's size (no more than the entry's)
// and LzmaCore's spare, a multiple of 16 so that positions keep their low bits, which the
// coder's contexts use.
class Window {
 public:
  bool Allocate(uint32_t dictionary, uint64_t size) {
    const uint64_t history = std::max<uint64_t>(std::min<uint64_t>(dictionary, size), 1);
    capacity_ = static_cast<size_t>((history + 15) / 16 * 16 + LzmaCore::kRingSpare);
    const size_t bytes = capacity_ + LzmaCore::kOutputSlack;
    if (bytes >= kLargeWindow) {
      if (!large_.Allocate(bytes)) return false;
      data_ = large_.Data();
    } else {
      small_.reset(new (std::nothrow) uint8_t[bytes]);
      data_ = small_.get();
    }
    return data_ != nullptr;
  }
  LzmaCore::Ring Ring() const { return {data_, capacity_, full_}; }
  const uint8_t* Data() const { return data_; }
  size_t Capacity() const { return capacity_; }
  // Back to the ring's start once it is full and everything is handed out.
  void MakeRoom() {
    if (pos_ < capacity_ || handed_ < pos_) return;
    pos_ = handed_ = 0;
    full_ = true;
  }
  // A fresh history (a dictionary reset), once everything is handed out.
  void Restart() {
    pos_ = handed_ = 0;
    full_ = false;
  }
  size_t pos_ = 0, handed_ = 0;

 private:
  // From this size on, a window of its own mapping (huge pages).
  static constexpr size_t kLargeWindow = 2u << 20;
  LargeBuffer large_;
  std::unique_ptr<uint8_t[]> small_;
  uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
  bool full_ = false;
};

// Bytes read first from a copy of what was read ahead, then from the source.
class ReplaySource : public ByteSource {
 public:
  ReplaySource(const uint8_t* ahead, size_t n, ByteSource& rest)
      : ahead_(ahead, ahead + n), rest_(rest) {}
  IoStatus Read(unsigned char* out, size_t n, size_t* got) override {
    if (pos_ == ahead_.size()) return rest_.Read(out, n, got);
    *got = std::min(n, ahead_.size() - pos_);
    std::memcpy(out, ahead_.data() + pos_, *got);
    pos_ += *got;
    return {};
  }

 private:
  std::vector<uint8_t> ahead_;
  size_t pos_ = 0;
  ByteSource& rest_;
};

// Bytes decoded into a window, handed out through ReadView without a copy; or, where the
// stream asks for what our decoding leaves to liblzma, the bytes of liblzma's decoder.
class WindowDecoder : public Decoder {
 public:
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    const unsigned char* data = nullptr;
    const Status s = ReadView(out, n, &data, got);
    if (*got > 0 && data != out) std::memcpy(out, data, *got);
    return s;
  }
  Status ReadView(unsigned char* out, size_t n, const unsigned char** data, size_t* got) override {
    *data = out;
    *got = 0;
    if (Failed(Failure())) return Failure();
    if (fallback_ != nullptr) {
      const Status s = fallback_->ReadView(out, n, data, got);
      if (Failed(s)) return FailAs(*fallback_);
      return s;
    }
    if (n == 0) return Status::kData;
    while (window_.handed_ == window_.pos_) {
      if (finished_) return Status::kEnd;
      const Status s = Produce();
      if (Failed(s)) return s;
      if (fallback_ != nullptr) return ReadView(out, n, data, got);
    }
    *got = std::min(n, window_.pos_ - window_.handed_);
    *data = window_.Data() + window_.handed_;
    window_.handed_ += *got;
    return Status::kData;
  }

 protected:
  // Decodes more into the window (or sets finished_); a failure when it cannot.
  virtual Status Produce() = 0;
  // Hands the stream over to liblzma's decoder from its first byte, which `input` still holds.
  void HandOver(const CoreInput& input, ByteSource& rest,
                std::unique_ptr<Decoder> (*make)(ByteSource&, uint64_t), uint64_t size) {
    replay_ = std::make_unique<ReplaySource>(input.Data(), input.Available(), rest);
    fallback_ = make(*replay_, size);
  }
  Window window_;
  bool finished_ = false;

 private:
  std::unique_ptr<ReplaySource> replay_;
  std::unique_ptr<Decoder> fallback_;
};

// An LZMA entry (method 14): the ZIP LZMA header, then one raw LZMA stream that ends at the
// entry's declared size, with or without an end marker.
class RawLzmaDecoder : public WindowDecoder {
 public:
  RawLzmaDecoder(ByteSource& in, uint64_t size) : in_(in), input_(in), left_(size) {}

 protected:
  Status Produce() override {
    if (left_ == 0) {
      finished_ = true;
      return Status::kEnd;
    }
    IoStatus io;
    if (!started_) {
      // Version (2 bytes), the properties' size (2 bytes), the properties, the range coder.
      if (!input_.Fill(9 + LzmaCore::kRangeInit, &io)) return Fail(Status::kReadError, io);
      if (input_.Available() < 9 + LzmaCore::kRangeInit) return Fail(Status::kTruncated);
      const uint8_t* h = input_.Data();
      LzmaCore::Properties props;
      if ((h[2] | h[3] << 8) != 5 || !LzmaCore::ParseProperties(h[4], &props))
        return Fail(Status::kDamaged);
      const uint32_t claimed = h[5] | h[6] << 8 | h[7] << 16 | static_cast<uint32_t>(h[8]) << 24;
      if (claimed > kLzmaDictionaryLimit) return Fail(Status::kMemoryLimit);
      // No more history than the entry's size is ever needed, whatever the properties claim.
      const uint32_t dictionary = std::max<uint32_t>(claimed, 4096);
      if (!window_.Allocate(dictionary, left_)) return Fail(Status::kNoMemory);
      core_.Reset(props, dictionary);
      if (!core_.StartRange(h + 9)) return Fail(Status::kDamaged);
      input_.Skip(9 + LzmaCore::kRangeInit);
      started_ = true;
    }
    window_.MakeRoom();
    // A step at a time, so that the bytes are still in the cache when they are checksummed.
    const size_t limit =
        window_.pos_ + static_cast<size_t>(std::min<uint64_t>(
                           {left_, window_.Capacity() - window_.pos_, kDecodeStep}));
    const size_t before = window_.pos_;
    while (window_.pos_ < limit) {
      if (!input_.Fill(0, &io)) return Fail(Status::kReadError, io);
      const uint8_t* in = input_.Data();
      const LzmaCore::Step step =
          core_.Decode(&in, input_.Limit(), window_.Ring(), &window_.pos_, limit);
      input_.Consume(in);
      if (input_.Ended() && in > input_.End()) return Fail(Status::kTruncated);
      if (step == LzmaCore::Step::kDamaged) return Fail(Status::kDamaged);
      if (step == LzmaCore::Step::kEndMarker) {
        // Before the declared size: the caller finds the entry shorter than declared.
        finished_ = true;
        break;
      }
    }
    left_ -= window_.pos_ - before;
    if (left_ == 0) finished_ = true;
    return Status::kData;
  }

 private:
  ByteSource& in_;
  CoreInput input_;
  LzmaCore core_;
  uint64_t left_;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<Decoder> MakeLzmaDecoder(ByteSource& in, uint64_t size) {
  return std::make_unique<RawLzmaDecoder>(in, size);
}

std::unique_ptr<Decoder> MakeLibLzmaDecoder(ByteSource& in, uint64_t size) {
  return std::make_unique<LzmaDecoder>(in, false, size);
}

std::unique_ptr<Decoder> MakeXzDecoder(ByteSource& in, uint64_t size) {
  return std::make_unique<LzmaDecoder>(in, true, size);
}

}  // namespace tarvil::engine::codec
