// What our LZMA and xz decoders do around the symbols LzmaCore decodes: the input kept in one
// buffer with LzmaCore::kInputMargin readable bytes after any point a symbol may start at
// (zeros after the real end), the output decoded into a ring and handed out in place.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/codec/BufferDecoder.h"
#include "engine/codec/Decoder.h"
#include "engine/codec/LzmaCore.h"
#include "engine/common/LargeBuffer.h"

namespace tarvil::engine::codec {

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
        base_ += pos_;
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
  // How many bytes of the input were consumed.
  uint64_t Offset() const { return base_ + pos_; }

 private:
  ByteSource& in_;
  std::vector<uint8_t> buffer_;
  size_t pos_ = 0, len_ = 0;
  uint64_t base_ = 0;
  bool ended_ = false;
};

// The ring decoded into: the dictionary's size (no more than what is decoded into it) and
// LzmaCore's spare, a multiple of 16 so that positions keep their low bits, which the
// coder's contexts use.
class Window {
 public:
  bool Allocate(uint64_t dictionary, uint64_t size) {
    history_ = static_cast<uint32_t>(std::max<uint64_t>(std::min(dictionary, size), 1));
    capacity_ = (size_t{history_} + 15) / 16 * 16 + LzmaCore::kRingSpare;
    if (!buffer_.Allocate(capacity_ + LzmaCore::kOutputSlack)) return false;
    data_ = buffer_.Data();
    return true;
  }
  // The most any distance may reach back (what LzmaCore::Reset takes).
  uint32_t History() const { return history_; }
  LzmaCore::Ring Ring() const { return {data_, capacity_, full_}; }
  const uint8_t* Data() const { return data_; }
  uint8_t* Data() { return data_; }
  size_t Capacity() const { return capacity_; }
  // Back to the ring's start once it is full (and everything is handed out).
  void MakeRoom() {
    if (pos < capacity_) return;
    pos = 0;
    full_ = true;
  }
  // A fresh history (a dictionary reset), once everything is handed out.
  void Restart() {
    pos = 0;
    full_ = false;
  }
  size_t pos = 0;  // where the next byte goes

 private:
  LargeBuffer buffer_;
  uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
  uint32_t history_ = 0;
  bool full_ = false;
};

// Hands out bytes Produce decoded somewhere it keeps (a window), without a copy for ReadView.
class ViewDecoder : public Decoder {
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
    if (n == 0) return Status::kData;
    while (view_len_ == 0) {
      if (finished_) return Status::kEnd;
      const Status s = Produce();
      if (Failed(s)) return s;
    }
    *got = std::min(n, view_len_);
    *data = view_;
    view_ += *got;
    view_len_ -= *got;
    return Status::kData;
  }

 protected:
  // Decodes more and points the view at it, or sets finished_; a failure when it cannot.
  virtual Status Produce() = 0;
  void View(const uint8_t* data, size_t n) {
    view_ = data;
    view_len_ = n;
  }
  bool finished_ = false;

 private:
  const uint8_t* view_ = nullptr;
  size_t view_len_ = 0;
};

// Our own decoding decodes this much at a time, so that the bytes are still in the cache
// when they are checksummed.
constexpr size_t kDecodeStep = 1u << 20;

}  // namespace tarvil::engine::codec
