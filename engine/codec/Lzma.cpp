// LZMA (method 14, raw LZMA1 after the ZIP LZMA header) and xz (method 95), through liblzma.
#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/codec/BufferDecoder.h"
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

}  // namespace

std::unique_ptr<Decoder> MakeLzmaDecoder(ByteSource& in, uint64_t size) {
  return std::make_unique<LzmaDecoder>(in, false, size);
}

std::unique_ptr<Decoder> MakeXzDecoder(ByteSource& in, uint64_t size) {
  return std::make_unique<LzmaDecoder>(in, true, size);
}

}  // namespace tarvil::engine::codec
