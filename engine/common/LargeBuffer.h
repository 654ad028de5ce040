// A buffer a decoder fills once. From 2 MiB on it is mapped on its own, its whole 2 MiB parts
// in huge pages where the system gives them on request, so that filling it costs a page
// fault per 2 MiB rather than per 4 KiB; a smaller one comes from the heap. Its bytes are not
// cleared for the caller.
//
// A mapped buffer's pages are faulted in on a thread of its own, from the start on, while the
// caller begins to fill it: the system clears each page it hands out (and a virtual machine's
// host may first have to find memory for it), which the decoder would otherwise wait for at
// every 2 MiB. That thread only maps pages (MADV_POPULATE_WRITE) and never touches a byte, so
// the caller may write anywhere at any time; it is stopped and joined before the buffer goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace tarvil::engine {

class LargeBuffer {
 public:
  LargeBuffer() = default;
  ~LargeBuffer() { Reset(); }
  LargeBuffer(LargeBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        mapped_(std::exchange(other.mapped_, false)),
        filler_(std::move(other.filler_)) {}
  LargeBuffer& operator=(LargeBuffer&& other) noexcept {
    if (this != &other) {
      Reset();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      mapped_ = std::exchange(other.mapped_, false);
      filler_ = std::move(other.filler_);
    }
    return *this;
  }
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  // At least `size` bytes; false (and no buffer) when the memory cannot be had.
  bool Allocate(size_t size);
  void Reset();
  uint8_t* Data() const { return data_; }
  // The size asked for, or (mapped) that in whole pages.
  size_t Size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
  struct Filler;  // the thread that faults the pages in
  struct StopFiller {
    void operator()(Filler* f) const;
  };
  std::unique_ptr<Filler, StopFiller> filler_;
};

}  // namespace tarvil::engine
