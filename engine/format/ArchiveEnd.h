// Finding where an archive ends: the end record in the file's last bytes, the Zip64 locator
// right before it, and the Zip64 end record where the locator points. Each is reported as it
// was found, with how its reading went; what a missing or contradicting record means is each
// caller's own rule (one shifts offsets for a program put in front, one refuses anything
// but the plain layout). The bytes come through the caller's reader: nothing here opens or
// reads a file by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/IoStatus.h"
#include "engine/format/Records.h"

namespace tarvil::engine::format {

// Reads exactly n bytes at offset `at` of the archive, or says why it could not.
using ReadAt = std::function<IoStatus(void* out, size_t n, uint64_t at)>;

// One record of the archive's end, as it was found.
template <class Record>
struct Found {
  // kOk: the record is there. kNotThisRecord: its signature is not. kShort: the file has no
  // room for it where it would be, or its bytes could not be read (io says why).
  ReadResult result = ReadResult::kShort;
  IoStatus io;
  uint64_t at = 0;  // where it starts in the file
  Record record;

  bool ok() const { return result == ReadResult::kOk; }
};

// Where the end record's comment must end.
enum class CommentRule {
  kReachesEnd,  // exactly at the end of the file, as a writer leaves it
  kFits,        // anywhere before the end: bytes may follow the archive
};

struct ArchiveEnd {
  ArchiveEnd() = default;
  ArchiveEnd(ArchiveEnd&&) = default;
  ArchiveEnd& operator=(ArchiveEnd&&) = default;
  ArchiveEnd(const ArchiveEnd&) = delete;  // end.record.comment points into end_bytes

  // The last end record signature in the file's last kEndSearchSize bytes whose comment
  // keeps the rule; kNotThisRecord when there is none.
  Found<EndRecord> end;
  std::vector<unsigned char> end_bytes;  // the end record and everything after it in the file
  // Looked for once the end record is found: the bytes right before it.
  Found<Zip64Locator> locator;
  // Looked for once the locator is found: at the offset it gives, when the record's fixed
  // part lies within the file.
  Found<Zip64End> zip64;
};

ArchiveEnd ReadArchiveEnd(const ReadAt& read, uint64_t file_size, CommentRule rule);

// The fixed part of a Zip64 end record at `at` (kShort when it does not lie within the file).
Found<Zip64End> ReadZip64EndAt(const ReadAt& read, uint64_t at, uint64_t file_size);

}  // namespace tarvil::engine::format
