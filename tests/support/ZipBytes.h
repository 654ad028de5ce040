// Archives built byte by byte for the entry-list reader's tests and anyone else's: local
// headers, central directory headers and the end record, with every field under the
// test's control, so that broken and unusual layouts are as easy to write as good ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvil::test {

struct LocalEntry {
  std::string name;
  std::string data;  // the bytes that follow the header (stored as is)
  uint16_t versionNeeded = 20;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t dosDateTime = 0x50B16000;   // 2020-05-17 12:00:00
  std::optional<uint32_t> crc;         // default: CRC-32 of data
  std::optional<uint32_t> compSize;    // default: data.size()
  std::optional<uint32_t> size;        // default: data.size()
  std::optional<uint16_t> nameLength;  // default: name.size()
  std::string extra;                   // the local extra field
  // Central directory only.
  uint16_t madeBy = 0x031E;              // Unix, 3.0
  uint32_t external = 0100644u << 16;    // a regular file, rw-r--r--
  std::string centralExtra;
  std::string after;                   // bytes after the data (a data descriptor, a gap)
};

uint32_t Crc32(const std::string& data);

// Little-endian fields.
std::string Le16(uint16_t v);
std::string Le32(uint32_t v);
std::string Le64(uint64_t v);

// The local header, its name and its extra field (the entry's data not included).
std::string LocalHeader(const LocalEntry& e);
// LocalHeader followed by the data.
std::string LocalRecord(const LocalEntry& e);
std::string CentralHeader(const LocalEntry& e, uint32_t localOffset);
std::string EndRecord(uint16_t entries, uint32_t cdSize, uint32_t cdOffset);
// A Zip64 extended-information extra field carrying both sizes.
std::string Zip64Extra(uint64_t size, uint64_t compSize);

// prefix, the local records in order (each followed by its `after` bytes), a central
// directory for them and the end record. With offsetsFrom, the directory's offsets count from
// that many bytes into the file (a program put in front without them being moved).
std::string BuildArchive(const std::vector<LocalEntry>& entries, const std::string& prefix = "",
                         uint32_t offsetsFrom = 0);

}  // namespace tarvil::test
