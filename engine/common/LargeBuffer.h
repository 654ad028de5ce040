// A buffer of many megabytes that a decoder fills once: mapped on its own, its whole 2 MiB
// parts in huge pages where the system gives them on request, so that filling it costs a
// page fault per 2 MiB rather than per 4 KiB. Its bytes start as zeros.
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
      : data_(std::exchange(other.data_, nullptr)), mapped_(std::exchange(other.mapped_, 0)) {}
  LargeBuffer& operator=(LargeBuffer&& other) noexcept {
    if (this != &other) {
      Reset();
      data_ = std::exchange(other.data_, nullptr);
      mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
  }
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  // At least `size` bytes; false (and no buffer) when the memory cannot be had.
  bool Allocate(size_t size);
  void Reset();
  uint8_t* Data() const { return data_; }
  // What was mapped: the size asked for, in whole pages.
  size_t Size() const { return mapped_; }

 private:
  uint8_t* data_ = nullptr;
  size_t mapped_ = 0;
};

}  // namespace tarvil::engine
