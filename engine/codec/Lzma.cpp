// LZMA (method 14, raw LZMA1 after the ZIP LZMA header) and xz (method 95), through liblzma.
#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/codec/BufferDecoder.h"
#include "engine/codec/LzmaWindow.h"
#include "engine/codec/Methods.h"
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

// An LZMA entry (method 14): the ZIP LZMA header, then one raw LZMA stream that ends at the
// entry's declared size, with or without an end marker.
class RawLzmaDecoder : public ViewDecoder {
 public:
  RawLzmaDecoder(ByteSource& in, uint64_t size) : input_(in), left_(size) {}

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
      // No more history than the entry's size is ever needed, whatever the properties claim.
      const uint64_t history = std::min<uint64_t>(std::max<uint32_t>(claimed, 4096), left_);
      if (history > kLzmaDictionaryLimit) return Fail(Status::kMemoryLimit);
      if (!window_.Allocate(history, left_)) return Fail(Status::kNoMemory);
      core_.Reset(props, window_.History());
      if (!core_.StartRange(h + 9)) return Fail(Status::kDamaged);
      input_.Skip(9 + LzmaCore::kRangeInit);
      started_ = true;
    }
    window_.MakeRoom();
    const size_t before = window_.pos;
    const size_t limit =
        before +
        static_cast<size_t>(std::min<uint64_t>({left_, window_.Capacity() - before, kDecodeStep}));
    while (window_.pos < limit) {
      if (!input_.Fill(0, &io)) return Fail(Status::kReadError, io);
      const uint8_t* in = input_.Data();
      const LzmaCore::Step step =
          core_.Decode(&in, input_.Limit(), window_.Ring(), &window_.pos, limit);
      input_.Consume(in);
      if (input_.Ended() && in > input_.End()) return Fail(Status::kTruncated);
      if (step == LzmaCore::Step::kDamaged) return Fail(Status::kDamaged);
      if (step == LzmaCore::Step::kEndMarker) {
        // Before the declared size: the caller finds the entry shorter than declared.
        finished_ = true;
        break;
      }
    }
    left_ -= window_.pos - before;
    if (left_ == 0) finished_ = true;
    View(window_.Data() + before, window_.pos - before);
    return Status::kData;
  }

 private:
  CoreInput input_;
  Window window_;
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

std::unique_ptr<Decoder> MakeLibXzDecoder(ByteSource& in, uint64_t size) {
  return std::make_unique<LzmaDecoder>(in, true, size);
}

}  // namespace tarvil::engine::codec
