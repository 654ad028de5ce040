#include "engine/common/LargeBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>

namespace tarvil::engine {

namespace {

constexpr size_t kHugePage = 2u << 20;

}  // namespace

struct LargeBuffer::Filler {
  std::atomic<bool> stop{false};
  std::thread thread;
};

void LargeBuffer::StopFiller::operator()(Filler* f) const {
  f->stop.store(true, std::memory_order_relaxed);
  if (f->thread.joinable()) f->thread.join();
  delete f;
}

bool LargeBuffer::Allocate(size_t size) {
  Reset();
  if (size < kHugePage) {
    data_ = new (std::nothrow) uint8_t[std::max<size_t>(size, 1)];
    size_ = size;
    return data_ != nullptr;
  }
  // Aligned on a huge page, so that every whole one of them can be one; the rest, less than
  // one, in small pages.
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t length = (size + page - 1) / page * page;
  void* p = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  auto* start = static_cast<uint8_t*>(p);
  auto* aligned = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) &
                                             ~(uintptr_t{kHugePage} - 1));
  if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
  const size_t tail = static_cast<size_t>(start + length + kHugePage - (aligned + length));
  if (tail > 0) munmap(aligned + length, tail);
  madvise(aligned, length / kHugePage * kHugePage, MADV_HUGEPAGE);  // a hint only
  data_ = aligned;
  size_ = length;
  mapped_ = true;
  // In the order the decoders fill their windows; a system that cannot populate (before
  // Linux 5.14) or a thread that cannot start leaves the faults to the caller, as before.
  std::unique_ptr<Filler, StopFiller> filler(new (std::nothrow) Filler);
  if (filler != nullptr) {
    try {
      Filler* f = filler.get();
      f->thread = std::thread([f, aligned, length] {
        for (size_t at = 0; at < length && !f->stop.load(std::memory_order_relaxed);
             at += kHugePage)
          if (madvise(aligned + at, std::min(kHugePage, length - at), MADV_POPULATE_WRITE) != 0)
            break;
      });
      filler_ = std::move(filler);
    } catch (const std::system_error&) {
    }
  }
  return true;
}

void LargeBuffer::Reset() {
  filler_.reset();  // before the pages it maps go
  if (mapped_) {
    munmap(data_, size_);
  } else {
    delete[] data_;
  }
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
}

}  // namespace tarvil::engine
