/*
 * Rebuilds the central directory in memory, completing Zip64 fields that are too short for their
 * markers, and writes it back where it began with the end records moved behind it. The end records
 * are read before anything is written over them, and their stored sizes and positions are then
 * patched to match the longer directory. In the same pass, entries named as stored AES get their
 * method and flags corrected, in place in the local header and in the directory copy. An archive
 * whose end records or directory do not parse is left with its directory as it was, and success is
 * returned.
 */
#include "engine/zip/Zip64Fix.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "engine/common/FileIo.h"
#include "engine/format/ArchiveEnd.h"
#include "engine/format/Records.h"

namespace tarvil::engine::zip {

namespace {

void Append64(std::vector<unsigned char>& out, uint64_t v) {
  unsigned char b[8];
  format::Put64(b, v);
  out.insert(out.end(), b, b + 8);
}

// In a header's flags and extra field: the method of the data under the encryption is 0.
void MarkAesStored(unsigned char* flags, unsigned char* extra, size_t extra_len) {
  // Clears bits 1 and 2 and keeps the rest, the encryption and UTF-8 flags included: 0x0807
  // becomes 0x0801.
  format::Put16(flags, format::Le16(flags) & ~0x0006u);
  for (unsigned char* q = extra; q + 4 <= extra + extra_len;) {
    size_t len = format::Le16(q + 2);
    // A field whose length runs past the extra data ends the walk, so nothing beyond it is read or
    // changed.
    if (q + 4 + len > extra + extra_len) break;
    // The method lies 9 bytes in: 4 of id and length, 2 of version, 2 of vendor and 1 of key
    // strength.
    if (format::Le16(q) == 0x9901 && len == 7) format::Put16(q + 9, 0);
    q += 4 + len;
  }
}

// The same in the local header at offset.
IoStatus MarkAesStoredLocal(int fd, uint64_t offset, uint64_t end) {
  using namespace format;
  unsigned char h[kLocalHeaderSize];
  // The caller passes end as the offset when it has none, and such an entry stops here unchanged.
  if (offset + sizeof h > end) return {};
  if (IoStatus s = PReadAll(fd, h, sizeof h, offset); !s) return s;
  LocalHeader local;
  if (ReadLocalHeader(h, sizeof h, &local) != ReadResult::kOk) return {};
  const uint64_t extra_at = offset + kLocalHeaderSize + local.name_size;
  if (extra_at + local.extra_size > end) return {};
  std::vector<unsigned char> extra(local.extra_size);
  if (IoStatus s = PReadAll(fd, extra.data(), extra.size(), extra_at); !s) return s;
  MarkAesStored(h + 6, extra.data(), extra.size());
  // Only the two flag bytes and the extra field go back, at their old lengths, so the entry's data
  // does not move.
  if (IoStatus s = PWriteAll(fd, h + 6, 2, offset + 6); !s) return s;
  return PWriteAll(fd, extra.data(), extra.size(), extra_at);
}

}  // namespace

IoStatus FixZip64Markers(int fd, uint64_t end, uint64_t* new_end,
                         const std::unordered_set<std::string>& stored_aes) {
  using namespace format;
  *new_end = end;
  ArchiveEnd ends = ReadArchiveEnd(PReader(fd), end, CommentRule::kReachesEnd);
  if (!ends.end.io) return ends.end.io;
  if (!ends.end.ok()) return {};  // not ours to judge
  const uint64_t eocd_pos = ends.end.at;
  std::vector<unsigned char>& eocd = ends.end_bytes;
  const EndRecord& end_record = ends.end.record;
  uint64_t cd_size = end_record.dir_size;
  uint64_t cd_off = end_record.dir_at;
  uint64_t z64_pos = 0;
  // The Zip64 end record with its extensible data, then its locator, as they stand.
  std::vector<unsigned char> z64;
  if (eocd_pos >= kZip64LocatorSize + kZip64EndSize) {
    if (!ends.locator.io) return ends.locator.io;
    if (ends.locator.ok()) {
      z64_pos = ends.locator.record.end_at;
      if (z64_pos > ends.locator.at || ends.locator.at - z64_pos < kZip64EndSize ||
          !ends.zip64.ok())
        return {};
      // Covers everything from the Zip64 end record up to the end record, so the locator is its
      // last part and all of it can be moved as one block.
      z64.resize(eocd_pos - z64_pos);
      if (!PReadAll(fd, z64.data(), z64.size(), z64_pos)) return {};
      cd_size = ends.zip64.record.dir_size;
      cd_off = ends.zip64.record.dir_at;
    }
  }
  // Compared by subtraction because cd_off + cd_size could wrap around for a damaged archive.
  if (cd_off > end || cd_size > end - cd_off) return {};
  std::vector<unsigned char> cd(cd_size);
  if (IoStatus s = PReadAll(fd, cd.data(), cd.size(), cd_off); !s) return s;

  std::vector<unsigned char> fixed;
  fixed.reserve(cd.size() + 64);
  bool changed = false;
  size_t pos = 0;
  for (;;) {
    CentralRecord c;
    ReadResult r = ReadCentralRecord(cd.data() + pos, cd.size() - pos, &c);
    // A full fixed header with its name, extra field or comment cut off means a damaged directory,
    // so it is given up; any other failed read just ends the list.
    if (r == ReadResult::kShort && cd.size() - pos >= kCentralHeaderSize) return {};
    if (r != ReadResult::kOk) break;
    const unsigned char* record = cd.data() + pos;
    const size_t total = c.length();
    bool need_u = c.size == kMarker32, need_c = c.comp_size == kMarker32;
    bool need_o = c.header_at == kMarker32, need_d = c.disk == kMarker16;
    // Bytes the Zip64 field must hold: 8 for each size or offset marker and 4 for the disk.
    // Markers in size and offset give 16.
    size_t needed = (need_u + need_c + need_o) * 8 + need_d * 4;
    // Find the Zip64 field and see whether it holds every value whose field is a marker.
    const unsigned char* z = nullptr;
    size_t z_len = 0;
    FindExtra(c.extra, c.extra_size, kExtraZip64, &z, &z_len);
    if (!stored_aes.empty() &&
        stored_aes.count(std::string(reinterpret_cast<const char*>(c.name), c.name_size)) != 0) {
      uint64_t local = c.header_at;
      if (need_o) {
        // The offset follows whichever sizes are present: with both sizes as markers it starts at
        // byte 16, and the field must have at least 24.
        const size_t at = (need_u + need_c) * 8;
        local = z != nullptr && at + 8 <= z_len ? Le64(z + at) : end;
      }
      if (IoStatus s = MarkAesStoredLocal(fd, local, end); !s) return s;
      unsigned char* own = cd.data() + pos;
      // Edits the directory bytes that record and c.extra point into, so the copy made below
      // carries the change whether or not the Zip64 field is rebuilt.
      MarkAesStored(own + 8, own + kCentralHeaderSize + c.name_size, c.extra_size);
      changed = true;
    }
    if (needed == 0 || z_len >= needed) {
      fixed.insert(fixed.end(), record, record + total);
      pos += total;
      continue;
    }
    // Values present are in the order size, compressed size, offset; a marker without
    // its value means the value is the marker itself.
    std::vector<uint64_t> have;
    for (size_t at = 0; z != nullptr && at + 8 <= z_len; at += 8) have.push_back(Le64(z + at));
    size_t next = 0;
    // With size as the only marker and no Zip64 field, have is empty and the value written is
    // 0xFFFFFFFF in 8 bytes.
    auto take = [&]() { return next < have.size() ? have[next++] : kMarker32; };
    std::vector<unsigned char> values;
    if (need_u) Append64(values, take());
    if (need_c) Append64(values, take());
    if (need_o) Append64(values, take());
    if (need_d) values.insert(values.end(), {0, 0, 0, 0});
    std::vector<unsigned char> extra;
    // The old Zip64 field is left out and the others keep their order; the complete one is added
    // after them, so the entry never has two.
    ForEachExtra(c.extra, c.extra_size, [&](uint16_t id, const unsigned char* data, size_t len) {
      if (id != kExtraZip64) AppendExtraField(extra, id, data, len);
      return true;
    });
    AppendExtraField(extra, kExtraZip64, values.data(), values.size());
    if (extra.size() > 0xFFFF) return {};
    // An index, not a pointer, because the insert may move the vector's storage.
    size_t start = fixed.size();
    // Copies the fixed header and the name; the extra field's length in it is still the old one
    // until the next call sets it.
    fixed.insert(fixed.end(), record, c.extra);
    SetCentralExtraSize(&fixed[start], static_cast<uint16_t>(extra.size()));
    fixed.insert(fixed.end(), extra.begin(), extra.end());
    fixed.insert(fixed.end(), c.comment, c.comment + c.comment_size);
    changed = true;
    pos += total;
  }
  if (!changed) return {};

  uint64_t new_cd_size = fixed.size();
  uint64_t at = cd_off;
  // The longer directory may overwrite the old end records, which are already held in z64 and
  // eocd. An entry that had no Zip64 field and lacks one value grows by 12 bytes, 4 of header and
  // 8 of value.
  if (IoStatus s = PWriteAll(fd, fixed.data(), fixed.size(), at); !s) return s;
  at += fixed.size();
  if (!z64.empty()) {
    SetZip64EndDirSize(z64.data(), new_cd_size);
    // The locator must name the Zip64 end record's new place, which is right behind the directory
    // just written.
    SetZip64LocatorEndAt(z64.data() + z64.size() - kZip64LocatorSize, at);
    if (IoStatus s = PWriteAll(fd, z64.data(), z64.size(), at); !s) return s;
    at += z64.size();
  }
  // A marker here sends readers to the Zip64 record, already updated above, so only a real 32-bit
  // size is replaced.
  if (end_record.dir_size != kMarker32) {
    if (new_cd_size >= kMarker32) return {};
    SetEndDirSize(eocd.data(), static_cast<uint32_t>(new_cd_size));
  }
  if (IoStatus s = PWriteAll(fd, eocd.data(), eocd.size(), at); !s) return s;
  at += eocd.size();
  *new_end = at;
  return {};
}

}  // namespace tarvil::engine::zip
