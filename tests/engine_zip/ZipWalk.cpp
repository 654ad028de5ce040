/*
 * Reads an archive from the front, hopping from one local header to the next by the sizes they
 * give, then compares where it ended and how many entries it met with the end records. The
 * complete flag is set only when both agree; otherwise problem says why, and the entries found so
 * far are kept.
 */
#include "tests/engine_zip/ZipWalk.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace tarvil::test {

namespace {
// Little-endian: the bytes 50 4B 03 04 read as 0x04034b50.
uint64_t Le(const std::string& d, uint64_t at, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}
}  // namespace

Walk WalkLocalHeaders(const std::string& path, uint64_t prefix) {
  Walk w;
  w.prefix = prefix;
  std::ifstream in(path, std::ios::binary);
  std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  uint64_t at = prefix;
  while (at + 30 <= d.size() && Le(d, at, 4) == 0x04034b50) {
    WalkedEntry e;
    e.flags = static_cast<uint16_t>(Le(d, at + 6, 2));
    e.method = static_cast<uint16_t>(Le(d, at + 8, 2));
    e.crc = static_cast<uint32_t>(Le(d, at + 14, 4));
    e.comp_size = Le(d, at + 18, 4);
    e.size = Le(d, at + 22, 4);
    uint64_t n = Le(d, at + 26, 2), m = Le(d, at + 28, 2);
    if (at + 30 + n + m > d.size()) break;
    e.name = d.substr(at + 30, n);
    // All ones in a 32-bit size means the real value is in the extra field with id 1.
    bool need_u = e.size == 0xFFFFFFFFu, need_c = e.comp_size == 0xFFFFFFFFu;
    for (uint64_t x = at + 30 + n; x + 4 <= at + 30 + n + m;) {
      uint64_t id = Le(d, x, 2), len = Le(d, x + 2, 2);
      if (id == 1) {
        uint64_t v = x + 4;
        // The size comes first and the packed size after it, but only marked ones are present.
        // With both marked and len 16 they sit at x + 4 and x + 12; with just the packed size
        // marked, it is at x + 4.
        if (need_u && len >= 8) e.size = Le(d, v, 8), v += 8, need_u = false;
        if (need_c && v + 8 <= x + 4 + len) e.comp_size = Le(d, v, 8), need_c = false;
      }
      x += 4 + len;
    }
    if (need_u || need_c) {
      w.problem = "Zip64 marker without value in the local header of " + e.name;
      return w;
    }
    // With this bit the sizes may follow the data, so the header cannot be relied on to find the
    // next entry.
    if (e.flags & 8) {
      w.problem = "data descriptor on " + e.name;
      return w;
    }
    at += 30 + n + m + e.comp_size;
    w.entries.push_back(e);
  }
  // The directory must start right where the last entry ended.
  size_t eocd = d.rfind(std::string("PK\5\6", 4));
  if (eocd == std::string::npos) {
    w.problem = "no end record";
    return w;
  }
  uint64_t count = Le(d, eocd + 10, 2), cd = Le(d, eocd + 16, 4);
  // The 20-byte Zip64 locator sits right before the end record and holds the Zip64 end record's
  // offset in its byte 8, hence eocd - 12.
  if (eocd >= 20 && Le(d, eocd - 20, 4) == 0x07064b50) {
    uint64_t z = Le(d, eocd - 12, 8);
    count = Le(d, z + 32, 8);
    cd = Le(d, z + 48, 8);
  }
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

}  // namespace tarvil::test
