// The ZIP records: their signatures and layouts, read from and written to bytes. Nothing
// here does I/O or decides what to do with a record that does not hold up: each reader
// says what it found, and the caller keeps its own rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/format/Cursor.h"

namespace tarvil::engine::format {

constexpr uint32_t kLocalSig = 0x04034b50, kCentralSig = 0x02014b50, kEndSig = 0x06054b50;
constexpr uint32_t kZip64EndSig = 0x06064b50, kZip64LocatorSig = 0x07064b50;
// A 32-bit or 16-bit field holding its largest value: the real one is in the Zip64 records.
constexpr uint32_t kMarker32 = 0xFFFFFFFFu;
constexpr uint16_t kMarker16 = 0xFFFF;

constexpr size_t kLocalHeaderSize = 30, kCentralHeaderSize = 46, kEndRecordSize = 22;
constexpr size_t kZip64EndSize = 56, kZip64LocatorSize = 20;
constexpr size_t kMaxCommentSize = 65535;
// The most an end record and its comment can take at the end of a file.
constexpr size_t kEndSearchSize = kEndRecordSize + kMaxCommentSize;

constexpr uint16_t kFlagEncrypted = 0x0001, kFlagDataDescriptor = 0x0008, kFlagUtf8 = 0x0800;
constexpr uint16_t kMethodStored = 0, kMethodDeflated = 8;

constexpr uint16_t kExtraZip64 = 0x0001, kExtraNtfs = 0x000a, kExtraUnixTime = 0x5455;
constexpr uint16_t kExtraUnicodePath = 0x7075;
constexpr uint16_t kExtraWinZipAes = 0x9901;

enum class ReadResult {
  kOk,
  kShort,         // the bytes end inside the record
  kNotThisRecord  // the signature is not the record's
};

struct EndRecord {
  uint16_t disk = 0, dir_disk = 0;
  uint16_t disk_entries = 0, entries = 0;
  uint32_t dir_size = 0, dir_at = 0;
  uint16_t comment_size = 0;
  const unsigned char* comment = nullptr;  // comment_size bytes, when they were there
};

// Where the end record starts in tail (the file's last bytes, at most kEndSearchSize): the
// last signature whose comment reaches exactly the end (comment_to_end) or fits before it.
// -1 when there is none.
int64_t FindEndRecord(const unsigned char* tail, size_t n, bool comment_to_end);
// The fixed part at p; the comment is taken when the n bytes hold it.
ReadResult ReadEndRecord(const unsigned char* p, size_t n, EndRecord* out);

struct Zip64Locator {
  uint32_t end_disk = 0;
  uint64_t end_at = 0;  // where the Zip64 end record starts
  uint32_t disks = 0;
};
ReadResult ReadZip64Locator(const unsigned char* p, size_t n, Zip64Locator* out);

struct Zip64End {
  uint64_t record_size = 0;  // counted after this field
  uint16_t made_by = 0, needed = 0;
  uint32_t disk = 0, dir_disk = 0;
  uint64_t disk_entries = 0, entries = 0, dir_size = 0, dir_at = 0;
};
ReadResult ReadZip64End(const unsigned char* p, size_t n, Zip64End* out);

struct CentralRecord {
  uint16_t made_by = 0, needed = 0, flags = 0, method = 0;
  uint32_t dos_time = 0;  // date in the high half, time in the low one
  uint32_t crc = 0;
  uint32_t comp_size = 0, size = 0;
  uint16_t name_size = 0, extra_size = 0, comment_size = 0;
  uint16_t disk = 0, internal = 0;
  uint32_t external = 0;
  uint32_t header_at = 0;               // the local header's offset
  const unsigned char* name = nullptr;  // set by ReadCentralRecord
  const unsigned char* extra = nullptr;
  const unsigned char* comment = nullptr;

  size_t length() const { return kCentralHeaderSize + name_size + extra_size + comment_size; }
};
// The fixed part only (at least kCentralHeaderSize bytes).
ReadResult ReadCentralHeader(const unsigned char* p, size_t n, CentralRecord* out);
// The whole record, its name, extra field and comment within the n bytes.
ReadResult ReadCentralRecord(const unsigned char* p, size_t n, CentralRecord* out);
// Appends the record with the given name, extra field and no comment; the record's sizes of
// them are taken from the arguments.
void AppendCentralRecord(std::vector<unsigned char>& out, const CentralRecord& r,
                         const std::string& name, const unsigned char* extra, size_t extra_size);
// The field that holds the local header's 32-bit offset, in a record's bytes.
inline void SetCentralHeaderAt(unsigned char* record, uint32_t header_at) {
  Put32(record + 42, header_at);
}
// The extra-field length of a record's bytes.
inline void SetCentralExtraSize(unsigned char* record, uint16_t size) {
  Put16(record + 30, size);
}
// The directory's size in an end record's bytes, and in a Zip64 end record's.
inline void SetEndDirSize(unsigned char* record, uint32_t size) {
  Put32(record + 12, size);
}
inline void SetZip64EndDirSize(unsigned char* record, uint64_t size) {
  Put64(record + 40, size);
}
// Where the Zip64 end record starts, in its locator's bytes.
inline void SetZip64LocatorEndAt(unsigned char* locator, uint64_t at) {
  Put64(locator + 8, at);
}

// Appends one extra field: its id and size, then its data.
void AppendExtraField(std::vector<unsigned char>& out, uint16_t id, const unsigned char* data,
                      size_t size);

// The values of a record's Zip64 extended information field (kExtraZip64). The field holds,
// in this order, those whose field in the record holds its marker (32 bits for the sizes and
// the offset, 16 for the disk); a value the data is too short for is missing, and so is
// every one after it.
struct Zip64Values {
  uint64_t size = 0, comp_size = 0, header_at = 0;
  uint32_t disk = 0;
  bool has_size = false, has_comp_size = false, has_header_at = false, has_disk = false;
  bool complete = true;      // every marked value is there
  size_t header_at_pos = 0;  // where header_at's 8 bytes start in the data, when marked
};
Zip64Values ReadZip64Values(const unsigned char* data, size_t n, bool size, bool comp_size,
                            bool header_at, bool disk = false);

struct LocalHeader {
  uint16_t needed = 0, flags = 0, method = 0;
  uint32_t dos_time = 0;
  uint32_t crc = 0;
  uint32_t comp_size = 0, size = 0;
  uint16_t name_size = 0, extra_size = 0;

  size_t length() const { return kLocalHeaderSize + name_size + extra_size; }
};
// The fixed part (at least kLocalHeaderSize bytes); the name follows it.
ReadResult ReadLocalHeader(const unsigned char* p, size_t n, LocalHeader* out);
// Writes the header, the name and the extra field at out, which has room for them.
void WriteLocalHeader(unsigned char* out, const LocalHeader& h, const std::string& name,
                      const unsigned char* extra, size_t extra_size);

// Calls fn(id, data, size) for each field of an extra block, in order, until fn returns
// false. Bytes too few for a field's header end the walk; false when a field claims more
// bytes than the block has (the walk stops there).
template <class Fn>
bool ForEachExtra(const unsigned char* p, size_t n, Fn fn) {
  Cursor c(p, n);
  while (c.left() >= 4) {
    uint16_t id = c.U16(), size = c.U16();
    const unsigned char* data = c.Take(size);
    if (data == nullptr) return false;
    if (!fn(id, data, static_cast<size_t>(size))) return true;
  }
  return true;
}

// The first field of the given id: true with its data and size.
bool FindExtra(const unsigned char* p, size_t n, uint16_t id, const unsigned char** data,
               size_t* size);

// The end records of an archive whose directory of `entries` records starts at dir_at and
// is dir_size bytes long, appended to out: with zip64, the Zip64 end record (versions
// made_by and needed) and its locator; then the end record, its fields capped at their
// markers, and the comment.
bool EndNeedsZip64(uint64_t entries, uint64_t dir_at, uint64_t dir_size);
void AppendEndRecords(std::vector<unsigned char>& out, uint64_t entries, uint64_t dir_at,
                      uint64_t dir_size, bool zip64, uint16_t made_by, uint16_t needed,
                      const std::vector<unsigned char>& comment);
// An archive with no entries after a prefix of prefix bytes: its end record only.
std::vector<unsigned char> EmptyArchiveEnd(uint64_t prefix,
                                           const std::vector<unsigned char>& comment = {});

}  // namespace tarvil::engine::format
