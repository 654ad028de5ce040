// BZip2 (method 12), through libbz2: one stream or several one after another.
#include <bzlib.h>

#include <algorithm>
#include <cstring>

#include "engine/codec/BufferDecoder.h"
#include "engine/codec/Methods.h"

namespace tarvil::engine::codec {

namespace {

class Bzip2Decoder : public BufferDecoder {
 public:
  explicit Bzip2Decoder(ByteSource& in) : BufferDecoder(in) { ready_ = Init(); }
  ~Bzip2Decoder() override {
    if (ready_) BZ2_bzDecompressEnd(&s_);
  }
  bool Ready() const { return ready_; }

 protected:
  StepResult Step(const unsigned char* in, size_t in_len, size_t* used, unsigned char* out,
                  size_t out_len, size_t* made) override {
    s_.next_in = const_cast<char*>(reinterpret_cast<const char*>(in));
    s_.avail_in = static_cast<unsigned>(std::min<size_t>(in_len, 1u << 30));
    s_.next_out = reinterpret_cast<char*>(out);
    s_.avail_out = static_cast<unsigned>(std::min<size_t>(out_len, 1u << 30));
    const unsigned in_before = s_.avail_in, out_before = s_.avail_out;
    int rc = BZ2_bzDecompress(&s_);
    *used = in_before - s_.avail_in;
    *made = out_before - s_.avail_out;
    if (rc == BZ_STREAM_END) return StepResult::kFrameEnd;
    if (rc == BZ_OK) return StepResult::kMore;
    return StepFail(rc == BZ_MEM_ERROR ? Status::kNoMemory : Status::kDamaged);
  }
  bool Multiple() const override { return true; }
  bool Restart() override {
    BZ2_bzDecompressEnd(&s_);
    ready_ = Init();
    if (!ready_) StepFail(Status::kNoMemory);
    return ready_;
  }

 private:
  bool Init() {
    std::memset(&s_, 0, sizeof s_);
    return BZ2_bzDecompressInit(&s_, 0, 0) == BZ_OK;
  }
  bz_stream s_;
  bool ready_ = false;
};

}  // namespace

std::unique_ptr<Decoder> MakeBzip2Decoder(ByteSource& in) {
  return MakeReady<Bzip2Decoder>(in);
}

}  // namespace tarvil::engine::codec
