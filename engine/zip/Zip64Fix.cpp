#include "engine/zip/Zip64Fix.h"

#include "engine/zip/Bytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "engine/zip/ArchiveFile.h"

namespace tarvil::engine::zip {

namespace {

void Append64(std::vector<unsigned char>& out, uint64_t v) {
  unsigned char b[8];
  Put64(b, v);
  out.insert(out.end(), b, b + 8);
}

}  // namespace

bool FixZip64Markers(int fd, uint64_t end, uint64_t* new_end) {
  *new_end = end;
  uint64_t tail_len = std::min<uint64_t>(end, 22 + 65535);
  std::vector<unsigned char> tail(tail_len);
  if (!PReadAll(fd, tail.data(), tail_len, end - tail_len)) return false;
  int64_t e = FindEndRecord(tail);
  if (e < 0) return true;  // not ours to judge
  uint64_t eocd_pos = end - tail_len + static_cast<uint64_t>(e);
  std::vector<unsigned char> eocd(tail.begin() + e, tail.end());
  uint64_t cd_size = Le32(&eocd[12]);
  uint64_t cd_off = Le32(&eocd[16]);
  uint64_t z64_pos = 0;
  std::vector<unsigned char> z64;
  unsigned char loc[20];
  if (eocd_pos >= 20 + 56) {
    if (!PReadAll(fd, loc, 20, eocd_pos - 20)) return false;
    if (Le32(loc) == 0x07064b50) {
      z64_pos = Le64(loc + 8);
      z64.resize(eocd_pos - 20 - z64_pos);
      if (z64.size() < 56 || !PReadAll(fd, z64.data(), z64.size(), z64_pos) ||
          Le32(z64.data()) != 0x06064b50)
        return true;
      cd_size = Le64(&z64[40]);
      cd_off = Le64(&z64[48]);
    }
  }
  if (cd_off + cd_size > end) return true;
  std::vector<unsigned char> cd(cd_size);
  if (!PReadAll(fd, cd.data(), cd.size(), cd_off)) return false;

  std::vector<unsigned char> fixed;
  fixed.reserve(cd.size() + 64);
  bool changed = false;
  size_t pos = 0;
  while (pos + 46 <= cd.size() && Le32(&cd[pos]) == 0x02014b50) {
    const unsigned char* c = &cd[pos];
    size_t name_len = Le16(c + 28), extra_len = Le16(c + 30), comment_len = Le16(c + 32);
    size_t total = 46 + name_len + extra_len + comment_len;
    if (pos + total > cd.size()) return true;
    bool need_u = Le32(c + 24) == 0xFFFFFFFFu, need_c = Le32(c + 20) == 0xFFFFFFFFu;
    bool need_o = Le32(c + 42) == 0xFFFFFFFFu, need_d = Le16(c + 34) == 0xFFFFu;
    size_t needed = (need_u + need_c + need_o) * 8 + need_d * 4;
    // Find the Zip64 field and see whether it holds every value whose field is a marker.
    const unsigned char* x = c + 46 + name_len;
    const unsigned char* x_end = x + extra_len;
    const unsigned char* z = nullptr;
    size_t z_len = 0;
    for (const unsigned char* q = x; q + 4 <= x_end;) {
      size_t len = Le16(q + 2);
      if (q + 4 + len > x_end) break;
      if (Le16(q) == 0x0001) {
        z = q;
        z_len = len;
        break;
      }
      q += 4 + len;
    }
    if (needed == 0 || z_len >= needed) {
      fixed.insert(fixed.end(), c, c + total);
      pos += total;
      continue;
    }
    // Values present are in the order size, compressed size, offset; a marker without
    // its value means the value is the marker itself.
    std::vector<uint64_t> have;
    for (size_t at = 0; z != nullptr && at + 8 <= z_len; at += 8) have.push_back(Le64(z + 4 + at));
    size_t next = 0;
    auto take = [&]() { return next < have.size() ? have[next++] : 0xFFFFFFFFu; };
    std::vector<unsigned char> field = {0x01, 0x00, 0x00, 0x00};
    if (need_u) Append64(field, take());
    if (need_c) Append64(field, take());
    if (need_o) Append64(field, take());
    if (need_d) field.insert(field.end(), {0, 0, 0, 0});
    Put16(&field[2], field.size() - 4);
    std::vector<unsigned char> extra;
    for (const unsigned char* q = x; q + 4 <= x_end;) {
      size_t len = Le16(q + 2);
      if (q + 4 + len > x_end) break;
      if (Le16(q) != 0x0001) extra.insert(extra.end(), q, q + 4 + len);
      q += 4 + len;
    }
    extra.insert(extra.end(), field.begin(), field.end());
    if (extra.size() > 0xFFFF) return true;
    size_t start = fixed.size();
    fixed.insert(fixed.end(), c, c + 46 + name_len);
    Put16(&fixed[start + 30], extra.size());
    fixed.insert(fixed.end(), extra.begin(), extra.end());
    fixed.insert(fixed.end(), c + 46 + name_len + extra_len, c + total);
    changed = true;
    pos += total;
  }
  if (!changed) return true;

  uint64_t new_cd_size = fixed.size();
  uint64_t at = cd_off;
  if (!PWriteAll(fd, fixed.data(), fixed.size(), at)) return false;
  at += fixed.size();
  if (!z64.empty()) {
    Put64(&z64[40], new_cd_size);
    uint64_t new_z64_pos = at;
    if (!PWriteAll(fd, z64.data(), z64.size(), at)) return false;
    at += z64.size();
    Put64(loc + 8, new_z64_pos);
    if (!PWriteAll(fd, loc, 20, at)) return false;
    at += 20;
  }
  if (Le32(&eocd[12]) != 0xFFFFFFFFu) {
    if (new_cd_size >= 0xFFFFFFFFu) return true;
    Put32(&eocd[12], new_cd_size);
  }
  if (!PWriteAll(fd, eocd.data(), eocd.size(), at)) return false;
  at += eocd.size();
  *new_end = at;
  return true;
}

}  // namespace tarvil::engine::zip
