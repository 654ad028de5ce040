/*
 * Reads a file region piece by piece into one growing buffer that always starts at the region's
 * first byte. ReadCentralAt asks for just the bytes its next parsing step needs.
 */
#include "engine/common/RegionBytes.h"

#include "engine/common/FileIo.h"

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
  // With nothing read, asking for 46 bytes fetches 1 MiB, or the whole region if shorter.
  const uint64_t step = std::clamp<uint64_t>(have, kFirstStep, kLargestStep);
  const uint64_t want = std::min(length_, std::max(n, have + step));
  bytes_.resize(static_cast<size_t>(want));
  if (!PReadAll(fd_, bytes_.data() + have, static_cast<size_t>(want - have), at_ + have)) {
    // Drops the unread tail, so bytes_.size() still counts only bytes really read.
    bytes_.resize(static_cast<size_t>(have));
    return false;
  }
  return true;
}

bool ReadCentralAt(RegionBytes& region, uint64_t pos, format::CentralRecord* out) {
  using format::ReadResult;
  // The fixed header must be parsed first, as it gives length(); the second Ensure may move the
  // buffer, so data() is fetched again.
  return region.Ensure(pos + format::kCentralHeaderSize) &&
         format::ReadCentralHeader(region.data() + pos, format::kCentralHeaderSize, out) ==
             ReadResult::kOk &&
         region.Ensure(pos + out->length()) &&
         format::ReadCentralRecord(region.data() + pos, out->length(), out) == ReadResult::kOk;
}

}  // namespace tarvil::engine
