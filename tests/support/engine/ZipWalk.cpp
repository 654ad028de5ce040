/*
 * Walks a ZIP file from header to header, using each entry's stored sizes to find the next, then
 * looks up the end record and compares where the walk stopped and how many entries it met with
 * what the directory claims. A reader class fetches small pieces by offset, so entry data is never
 * loaded. Any mismatch returns early with a problem text; the complete flag is set only after both
 * comparisons agree.
 */
#include "tests/support/engine/ZipWalk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "tests/support/engine/ArchiveBytes.h"

namespace tarvil::test {

namespace {

// The archive read where the walk looks, never whole: entries of several GiB are skipped.
class File {
 public:
  // When the file cannot be opened, size_ stays 0 and At returns nothing, so the walk reports "no
  // end record".
  explicit File(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st;
    if (fd_ >= 0 && fstat(fd_, &st) == 0) size_ = static_cast<uint64_t>(st.st_size);
  }
  ~File() {
    if (fd_ >= 0) close(fd_);
  }
  uint64_t size() const { return size_; }
  // The n bytes at offset, fewer at the end of the file.
  std::string At(uint64_t offset, uint64_t n) const {
    if (offset >= size_) return {};
    n = std::min(n, size_ - offset);
    std::string s(n, '\0');
    size_t got = 0;
    // pread may return fewer bytes than asked for, so it repeats until n are read or it gets an
    // end or error.
    while (got < n) {
      ssize_t r = pread(fd_, s.data() + got, n - got, static_cast<off_t>(offset + got));
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    s.resize(got);
    return s;
  }

 private:
  int fd_;
  uint64_t size_ = 0;
};

}  // namespace

Walk WalkLocalHeaders(const std::string& path, uint64_t prefix) {
  Walk w;
  w.prefix = prefix;
  File f(path);
  uint64_t at = prefix;
  for (;;) {
    std::string h = f.At(at, 30);
    // Leaving the loop is no verdict yet: a damaged or cut header also ends here, and the check
    // against the directory offset then tells.
    if (h.size() < 30 || LeAt(h, 0, 4) != 0x04034b50) break;
    WalkedEntry e;
    e.flags = static_cast<uint16_t>(LeAt(h, 6, 2));
    e.method = static_cast<uint16_t>(LeAt(h, 8, 2));
    e.crc = static_cast<uint32_t>(LeAt(h, 14, 4));
    e.comp_size = LeAt(h, 18, 4);
    e.size = LeAt(h, 22, 4);
    uint64_t n = LeAt(h, 26, 2), m = LeAt(h, 28, 2);
    std::string rest = f.At(at + 30, n + m);
    if (rest.size() < n + m) break;
    e.name = rest.substr(0, n);
    bool need_u = e.size == 0xFFFFFFFFu, need_c = e.comp_size == 0xFFFFFFFFu;
    for (uint64_t x = n; x + 4 <= n + m;) {
      uint64_t id = LeAt(rest, x, 2), len = LeAt(rest, x + 2, 2);
      if (id == 1) {
        uint64_t v = x + 4;
        // The 8-byte values are packed, so v moves on only when the size was taken: with both
        // marked, comp_size is at x + 12, otherwise at x + 4.
        if (need_u && len >= 8) e.size = LeAt(rest, v, 8), v += 8, need_u = false;
        if (need_c && v + 8 <= x + 4 + len) e.comp_size = LeAt(rest, v, 8), need_c = false;
      }
      x += 4 + len;
    }
    if (need_u || need_c) {
      w.problem = "Zip64 marker without value in the local header of " + e.name;
      return w;
    }
    if (e.flags & 8) {
      w.problem = "data descriptor on " + e.name;
      return w;
    }
    at += 30 + n + m + e.comp_size;
    w.entries.push_back(e);
  }
  // The directory must start right where the last entry ended.
  const uint64_t tail_at = f.size() > 22 + 65535 + 20 ? f.size() - (22 + 65535 + 20) : 0;
  // An end record is 22 bytes plus a comment of up to 65535, with a 20-byte Zip64 locator before
  // it. For a 100000-byte file the search starts at 34423.
  const std::string tail = f.At(tail_at, f.size() - tail_at);
  size_t eocd = tail.rfind(std::string("PK\5\6", 4));
  if (eocd == std::string::npos || eocd + 22 > tail.size()) {
    w.problem = "no end record";
    return w;
  }
  uint64_t count = LeAt(tail, eocd + 10, 2), cd = LeAt(tail, eocd + 16, 4);
  if (eocd >= 20 && LeAt(tail, eocd - 20, 4) == 0x07064b50) {
    std::string z = f.At(LeAt(tail, eocd - 12, 8), 56);
    if (z.size() == 56) {
      count = LeAt(z, 32, 8);
      cd = LeAt(z, 48, 8);
    }
  }
  // Both are positions in the file, so the directory offset must already include any prefix.
  if (cd != at) {
    w.problem = "walk ended at " + std::to_string(at) + ", directory at " + std::to_string(cd);
    return w;
  }
  if (count != w.entries.size()) {
    w.problem = "directory counts " + std::to_string(count) + " entries, walk found " +
                std::to_string(w.entries.size());
    return w;
  }
  w.complete = true;
  return w;
}

std::vector<std::string> Names(const std::string& archive, uint64_t prefix) {
  std::vector<std::string> names;
  for (auto& e : WalkLocalHeaders(archive, prefix).entries) names.push_back(e.name);
  return names;
}

}  // namespace tarvil::test
