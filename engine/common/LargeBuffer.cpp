#include "engine/common/LargeBuffer.h"

#include <sys/mman.h>

namespace tarvil::engine {

namespace {

constexpr size_t kHugePage = 2u << 20;

}  // namespace

bool LargeBuffer::Allocate(size_t size) {
  Reset();
  // Whole huge pages, and one more to align the start to one.
  const size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  const size_t mapped = rounded + kHugePage;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  auto* base = static_cast<uint8_t*>(p);
  const size_t skip = (kHugePage - reinterpret_cast<uintptr_t>(base) % kHugePage) % kHugePage;
  if (skip > 0) munmap(base, skip);
  munmap(base + skip + rounded, kHugePage - skip);
  data_ = base + skip;
  mapped_ = rounded;
  madvise(data_, mapped_, MADV_HUGEPAGE);  // a hint: without huge pages the buffer still works
  return true;
}

void LargeBuffer::Reset() {
  if (data_ != nullptr) munmap(data_, mapped_);
  data_ = nullptr;
  mapped_ = 0;
}

}  // namespace tarvil::engine
