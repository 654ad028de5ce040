// A byte vector for bytes that are written before they are read: resizing leaves them as
// they are instead of clearing them first.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace tarvil::engine::codec {

template <class T>
struct NoInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = NoInitAllocator<U>;
  };
  NoInitAllocator() = default;
  template <class U>
  NoInitAllocator(const NoInitAllocator<U>&) {}
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using ByteBuffer = std::vector<unsigned char, NoInitAllocator<unsigned char>>;

}  // namespace tarvil::engine::codec
