// The records' signatures, and the records that close a central directory.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/zip/Bytes.h"

namespace tarvil::engine::zip {

constexpr uint32_t kLocalSig = 0x04034b50, kCentralSig = 0x02014b50, kEndSig = 0x06054b50;
constexpr uint32_t kZip64EndSig = 0x06064b50, kZip64LocatorSig = 0x07064b50;
constexpr uint32_t kMarker32 = 0xFFFFFFFFu;
constexpr uint16_t kMarker16 = 0xFFFF;

// Whether the directory's place, size or count needs the Zip64 end record.
inline bool EndNeedsZip64(uint64_t entries, uint64_t dir_at, uint64_t dir_size) {
  return entries >= kMarker16 || dir_at >= kMarker32 || dir_size >= kMarker32;
}

// Appends to out, which ends with the directory of `entries` records that starts at dir_at
// and is dir_size bytes long: with zip64, the Zip64 end record (versions made_by and
// needed) and its locator; then the end record, its fields capped at their markers, and
// the archive comment.
inline void AppendEndRecords(std::vector<unsigned char>& out, uint64_t entries, uint64_t dir_at,
                             uint64_t dir_size, bool zip64, uint16_t made_by, uint16_t needed,
                             const std::vector<unsigned char>& comment) {
  if (zip64) {
    unsigned char z[56 + 20] = {};
    Put32(z, kZip64EndSig);
    Put64(z + 4, 44);
    Put16(z + 12, made_by);
    Put16(z + 14, needed);
    Put64(z + 24, entries);
    Put64(z + 32, entries);
    Put64(z + 40, dir_size);
    Put64(z + 48, dir_at);
    unsigned char* l = z + 56;
    Put32(l, kZip64LocatorSig);
    Put64(l + 8, dir_at + dir_size);
    Put32(l + 16, 1);
    out.insert(out.end(), z, z + sizeof z);
  }
  unsigned char e[22] = {};
  Put32(e, kEndSig);
  Put16(e + 8, entries < kMarker16 ? entries : kMarker16);
  Put16(e + 10, entries < kMarker16 ? entries : kMarker16);
  Put32(e + 12, dir_size < kMarker32 ? dir_size : kMarker32);
  Put32(e + 16, dir_at < kMarker32 ? dir_at : kMarker32);
  Put16(e + 20, comment.size());
  out.insert(out.end(), e, e + sizeof e);
  out.insert(out.end(), comment.begin(), comment.end());
}

}  // namespace tarvil::engine::zip
