// One entry of the archive's entry list, as the entry-list reader makes it.
#pragma once

#include <cstdint>
#include <string>

namespace tarvil {

// One archive entry as read from its local file header. Sizes are 64-bit in this build:
// a Zip64 local header carries the real sizes in its extra field.
struct ZipDirEntry {
  uint16_t VersionNeeded = 0;
  uint16_t GeneralFlags = 0;
  uint16_t CompressionMethod = 0;
  uint32_t DateTime = 0;  // MS-DOS date-time: time in the low 16 bits, date in the high
  uint32_t CRC32 = 0;
  uint64_t CompressedSize = 0;
  uint64_t UncompressedSize = 0;
  uint16_t FileNameLength = 0;
  uint16_t ExtraFieldLength = 0;
  std::string FileName;  // the stored name's bytes, up to a NUL if it holds one
  // The name as people read it: UTF-8, "/" separators, a final "/" for a folder, U+FFFD
  // for bytes the archive's code page does not convert. Commands still act on FileName.
  std::string DisplayName;
  // The name the extraction writes, where it differs from DisplayName (bytes that do not
  // convert are "%XX" there); empty otherwise. Read it through DiskName().
  std::string DiskNameIfOther;
  const std::string& DiskName() const {
    return DiskNameIfOther.empty() ? DisplayName : DiskNameIfOther;
  }
};

}  // namespace tarvil
