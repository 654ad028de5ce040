// Passwords and keys: wiped from memory as soon as they are no longer needed.
#pragma once

#include <string.h>

#include <string>
#include <string_view>

namespace tarvil::engine::codec {

inline void WipeMemory(void* p, size_t n) {
  explicit_bzero(p, n);
}

// Wipes a password held in a string and empties it; every layer's one way to drop one.
inline void Wipe(std::string& secret) {
  WipeMemory(secret.data(), secret.size());
  secret.clear();
}

// A copy of a password that is wiped when it goes.
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string_view text) : text_(text) {}
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  ~Secret() { Clear(); }
  void Assign(std::string_view text) {
    Clear();
    text_.assign(text.data(), text.size());
  }
  void Clear() {
    WipeMemory(text_.data(), text_.size());
    text_.clear();
  }
  std::string_view View() const { return text_; }
  bool Empty() const { return text_.empty(); }

 private:
  std::string text_;
};

}  // namespace tarvil::engine::codec
