// Zstandard (methods 93 and 20), through libzstd: one frame or several one after another.
#include <zstd.h>
#include <zstd_errors.h>

#include "engine/codec/BufferDecoder.h"
#include "engine/codec/Methods.h"

namespace tarvil::engine::codec {

namespace {

// Zstandard frames may ask for windows up to 2 GiB (--long=31).
constexpr int kZstdWindowLogMax = 31;

class ZstdDecoder : public BufferDecoder {
 public:
  explicit ZstdDecoder(ByteSource& in) : BufferDecoder(in), d_(ZSTD_createDStream()) {
    if (d_ != nullptr) ZSTD_DCtx_setParameter(d_, ZSTD_d_windowLogMax, kZstdWindowLogMax);
  }
  ~ZstdDecoder() override { ZSTD_freeDStream(d_); }
  bool Ready() const { return d_ != nullptr; }

 protected:
  StepResult Step(const unsigned char* in, size_t in_len, size_t* used, unsigned char* out,
                  size_t out_len, size_t* made) override {
    ZSTD_inBuffer input{in, in_len, 0};
    ZSTD_outBuffer output{out, out_len, 0};
    size_t rc = ZSTD_decompressStream(d_, &output, &input);
    *used = input.pos;
    *made = output.pos;
    if (ZSTD_isError(rc)) {
      ZSTD_ErrorCode code = ZSTD_getErrorCode(rc);
      if (code == ZSTD_error_memory_allocation) return StepFail(Status::kNoMemory);
      if (code == ZSTD_error_frameParameter_windowTooLarge) return StepFail(Status::kMemoryLimit);
      return StepFail(Status::kDamaged);
    }
    // 0: a frame has ended and everything it held is out.
    return rc == 0 ? StepResult::kFrameEnd : StepResult::kMore;
  }
  bool Multiple() const override { return true; }
  bool Restart() override { return true; }

 private:
  ZSTD_DStream* d_;
};

}  // namespace

std::unique_ptr<Decoder> MakeZstdDecoder(ByteSource& in) {
  return MakeReady<ZstdDecoder>(in);
}

}  // namespace tarvil::engine::codec
