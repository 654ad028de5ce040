// The base of the decoders over libraries that take input and output buffers (bzip2,
// liblzma, Zstandard): it reads the source in chunks and calls Step until the output is full
// or the stream has ended, and starts the next stream where the method allows several.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/codec/Decoder.h"

namespace tarvil::engine::codec {

constexpr size_t kInputChunk = 64u << 10;

// A decoder of type T made from args, or null when its library could not set it up.
template <class T, class... Args>
std::unique_ptr<Decoder> MakeReady(Args&... args) {
  auto d = std::make_unique<T>(args...);
  if (!d->Ready()) return nullptr;
  return d;
}

class BufferDecoder : public Decoder {
 public:
  explicit BufferDecoder(ByteSource& in) : in_(in), input_(kInputChunk) {}

  Status Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    if (Failed(Failure())) return Failure();
    while (*got < n && !ended_) {
      if (!Refill()) return Failure();
      size_t used = 0, made = 0;
      StepResult step =
          Step(input_.data() + in_pos_, in_len_ - in_pos_, &used, out + *got, n - *got, &made);
      in_pos_ += used;
      *got += made;
      if (step == StepResult::kError) return Fail(step_failure_);
      if (step == StepResult::kFrameEnd) {
        // Writers may put several streams one after another; the entry ends with its input.
        if (!Refill()) return Failure();
        if (in_pos_ == in_len_ || !Multiple()) {
          ended_ = true;
          break;
        }
        if (!Restart()) return Fail(step_failure_);
        continue;
      }
      if (used == 0 && made == 0 && in_pos_ == in_len_ && in_end_) return Fail(Status::kTruncated);
    }
    if (*got == 0 && ended_) return Status::kEnd;
    return Status::kData;
  }

 protected:
  enum class StepResult { kMore, kFrameEnd, kError };
  virtual StepResult Step(const unsigned char* in, size_t in_len, size_t* used, unsigned char* out,
                          size_t out_len, size_t* made) = 0;
  // Whether another stream may follow the first, and starting it.
  virtual bool Multiple() const { return false; }
  virtual bool Restart() { return false; }
  // Whether the input has ended and every byte of it has been handed to Step.
  bool InputEnded() const { return in_end_ && in_pos_ == in_len_; }
  StepResult StepFail(Status why) {
    step_failure_ = why;
    return StepResult::kError;
  }

  ByteSource& in_;

 private:
  // More input once what was read is used up; false with the read's failure recorded.
  bool Refill() {
    if (in_pos_ != in_len_ || in_end_) return true;
    size_t got = 0;
    if (IoStatus io = in_.Read(input_.data(), input_.size(), &got); !io) {
      Fail(Status::kReadError, io);
      return false;
    }
    in_pos_ = 0;
    in_len_ = got;
    in_end_ = got == 0;
    return true;
  }
  std::vector<unsigned char> input_;
  size_t in_pos_ = 0, in_len_ = 0;
  bool in_end_ = false, ended_ = false;
  Status step_failure_ = Status::kDamaged;
};

}  // namespace tarvil::engine::codec
