// The tests' archive byte builder: small archives byte by byte (stored, deflated, Zip64, a
// prefix, a comment, data descriptors), including the broken and hostile ones that no tool
// writes: wrong CRCs, sizes that lie, names that climb out, entries sharing their data, a
// directory that disagrees with the local headers. Whole archives come from BuildZip; the
// record functions below it serve tests that lay records out by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvil::test {

// One entry. Every field of its records can be set; what is not set follows from the data.
struct ZipEntry {
  std::string name;
  std::string data;             // the content; stored as it is unless deflate
  bool deflate = false;         // the stored bytes are data deflated (method 8)
  uint32_t unixMode = 0100644;  // 0: no Unix attributes (made on FAT)
  uint16_t versionNeeded = 20;
  uint16_t flags = 0;
  std::optional<uint16_t> method;        // overrides the method field
  uint32_t dosDateTime = 0x50B16000;     // 2020-05-17 12:00:00 (date high, time low)
  std::optional<uint32_t> crc;           // overrides the CRC of data
  std::optional<uint64_t> compSize;      // overrides the stored size
  std::optional<uint64_t> size;          // overrides the declared uncompressed size
  std::optional<uint16_t> nameLength;    // overrides the local header's name length
  std::string localExtra;                // the local extra field, as it is
  std::optional<uint16_t> madeBy;        // default: Unix 4.5 with a unixMode, else FAT 4.5
  std::optional<uint32_t> external;      // default: unixMode << 16
  std::string centralExtra;              // the central extra field, as it is
  std::string after;                     // bytes after the data (a data descriptor, a gap)
  std::optional<size_t> sameDataAs;      // the central record points at an earlier local header
  std::optional<uint64_t> headerOffset;  // overrides where the central record puts it
  bool truncateData = false;             // the stored bytes lose their second half
};

struct ZipOptions {
  std::string prefix;  // bytes before the first local header (a self-extracting program)
  // Every size and offset in the directory in a Zip64 extra field (the 32-bit fields all
  // 0xFFFFFFFF), and a Zip64 end record that the end record's saturated fields point to.
  bool zip64 = false;
  // Finer: only the local header offsets in Zip64 extra fields; a Zip64 end record with the
  // end record's directory offset 0xFFFFFFFF and its counts and size kept.
  bool zip64Offsets = false;
  bool zip64End = false;
  bool reverseDirectory = false;  // the directory lists the entries last to first
  uint32_t offsetsFrom = 0;       // offsets count from this many bytes in (a prefix not moved)
  std::string comment;            // the archive's comment
};

// prefix, the local records in order (each followed by its `after` bytes), the central
// directory for them, the Zip64 records if asked for, the end record and the comment.
std::string BuildZip(const std::vector<ZipEntry>& entries, const ZipOptions& options = {});
// The same, with the directory written from `directory`'s fields (one per entry, in the same
// order) at the offsets where `entries` put their local headers: a directory that tells
// something else than the headers, as streaming writers' and damaged archives do.
std::string BuildZipWithDirectory(const std::vector<ZipEntry>& entries,
                                  const std::vector<ZipEntry>& directory,
                                  const ZipOptions& options = {});

// Data as entries of methods 8 (raw deflate; level 0 gives stored blocks), 12 (a bzip2
// stream), 95 (an xz stream) and 93 (a Zstandard frame) store it.
std::string RawDeflate(const std::string& data, int level = 9);
std::string Bzip2(const std::string& data, int block_size = 9);  // 1 to 9: blocks of 100 kB each
std::string Xz(const std::string& data);
std::string Zstd(const std::string& data, int level = 19);
uint32_t Crc32(const std::string& data);
// The DOS value of a date-time, date in the high half.
uint32_t DosDateTime(int year, int month, int day, int hour, int minute, int second);

// Little-endian fields.
std::string Le16(uint16_t v);
std::string Le32(uint32_t v);
std::string Le64(uint64_t v);
// The n-byte little-endian field at `at` in bytes (which must hold it).
uint64_t LeAt(const std::string& bytes, size_t at, int n);

// The entry's bytes as they follow its local header.
std::string StoredBytes(const ZipEntry& e);
// The local header, its name and its extra field (the entry's data not included).
std::string LocalHeader(const ZipEntry& e);
// LocalHeader followed by the stored bytes.
std::string LocalRecord(const ZipEntry& e);
std::string CentralHeader(const ZipEntry& e, uint32_t localOffset);
std::string EndRecord(uint16_t entries, uint32_t cdSize, uint32_t cdOffset,
                      const std::string& comment = "");
// A data descriptor with its signature.
std::string DataDescriptor(uint32_t crc, uint32_t compSize, uint32_t size);
// A Zip64 extended-information extra field carrying both sizes.
std::string Zip64Extra(uint64_t size, uint64_t compSize);

}  // namespace tarvil::test
