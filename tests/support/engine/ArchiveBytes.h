// The engine tests' archive byte builder: small archives byte by byte (stored, deflated,
// Zip64, a prefix), including the broken and hostile ones that no tool writes: wrong CRCs, sizes that lie, names that climb out, entries sharing their data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvil::test {

struct ZipEntry {
  std::string name;
  std::string data;
  bool deflate = false;
  uint32_t unixMode = 0100644;  // 0: no Unix attributes (made on FAT)
  uint16_t flags = 0;
  std::optional<uint16_t> method;    // overrides the method field
  std::optional<uint32_t> crc;       // overrides the CRC
  std::optional<uint64_t> size;      // overrides the declared uncompressed size
  std::optional<uint64_t> compSize;  // overrides the declared compressed size
  std::optional<size_t> sameDataAs;  // central record points at an earlier entry's local header
  bool truncateData = false;         // the stored bytes lose their second half
  uint16_t dosTime = 0x6000;         // 12:00:00
  uint16_t dosDate = 0x50b1;         // 2020-05-17
  std::string localExtra, centralExtra;  // extra field bytes, as they are
};

struct ZipOptions {
  std::string prefix;  // bytes before the first local header (a self-extracting program)
  bool zip64 = false;  // Zip64 fields in the central directory and a Zip64 end record
};

std::string BuildZip(const std::vector<ZipEntry>& entries, const ZipOptions& options = {});
std::string RawDeflate(const std::string& data, int level = 9);
uint32_t Crc32(const std::string& data);

}  // namespace tarvil::test
