// A buffer a decoder fills once. From 2 MiB on it is mapped on its own, its whole 2 MiB parts
// in huge pages where the system gives them on request, so that filling it costs a page
// fault per 2 MiB rather than per 4 KiB; a smaller one comes from the heap. Its bytes are not
// cleared for the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace tarvil::engine {

class LargeBuffer {
 public:
  LargeBuffer() = default;
  ~LargeBuffer() { Reset(); }
  LargeBuffer(LargeBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        mapped_(std::exchange(other.mapped_, false)) {}
  LargeBuffer& operator=(LargeBuffer&& other) noexcept {
    if (this != &other) {
      Reset();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      mapped_ = std::exchange(other.mapped_, false);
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
};

}  // namespace tarvil::engine
