#include "engine/common/RegionBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tarvil::engine {

namespace {
constexpr uint64_t kFirstStep = 1u << 20;
constexpr uint64_t kLargestStep = 64u << 20;
}  // namespace

bool RegionBytes::Ensure(uint64_t n) {
  if (n <= bytes_.size()) return true;
  if (n > length_) return false;
  // Each step at most doubles what has already been read and parsed.
  const uint64_t have = bytes_.size();
  const uint64_t step = std::clamp<uint64_t>(have, kFirstStep, kLargestStep);
  const uint64_t want = std::min(length_, std::max(n, have + step));
  bytes_.resize(static_cast<size_t>(want));
  for (uint64_t done = have; done < want;) {
    ssize_t got = pread(fd_, bytes_.data() + done, static_cast<size_t>(want - done),
                        static_cast<off_t>(at_ + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;
      bytes_.resize(static_cast<size_t>(have));
      return false;
    }
    done += static_cast<uint64_t>(got);
  }
  return true;
}

}  // namespace tarvil::engine
