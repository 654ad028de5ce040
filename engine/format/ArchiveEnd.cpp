/*
 * Locates the closing records of an archive from the back of the file: one read of the tail finds
 * the end record, which gives the locator's place, which in turn gives the Zip64 end record's.
 * Each step runs only if the one before succeeded, and the results not reached keep their default
 * kShort.
 */
#include "engine/format/ArchiveEnd.h"

#include <algorithm>

namespace tarvil::engine::format {

ArchiveEnd ReadArchiveEnd(const ReadAt& read, uint64_t file_size, CommentRule rule) {
  ArchiveEnd out;
  if (file_size < kEndRecordSize) return out;
  const uint64_t tail_size = std::min<uint64_t>(file_size, kEndSearchSize);
  const uint64_t tail_at = file_size - tail_size;
  std::vector<unsigned char> tail(tail_size);
  out.end.io = read(tail.data(), tail.size(), tail_at);
  if (!out.end.io) return out;
  const int64_t found = FindEndRecord(tail.data(), tail.size(), rule == CommentRule::kReachesEnd);
  if (found < 0) {
    out.end.result = ReadResult::kNotThisRecord;
    return out;
  }
  // The buffer now starts at the end record. It is moved into out before parsing, so that the
  // comment pointer refers to bytes that out owns.
  tail.erase(tail.begin(), tail.begin() + found);
  out.end_bytes = std::move(tail);
  out.end.at = tail_at + static_cast<uint64_t>(found);
  out.end.result = ReadEndRecord(out.end_bytes.data(), out.end_bytes.size(), &out.end.record);

  if (out.end.at < kZip64LocatorSize) return out;
  unsigned char locator[kZip64LocatorSize];
  // With a 20-byte locator, an end record at 978 puts it at 958.
  out.locator.at = out.end.at - kZip64LocatorSize;
  out.locator.io = read(locator, sizeof locator, out.locator.at);
  if (!out.locator.io) return out;
  out.locator.result = ReadZip64Locator(locator, sizeof locator, &out.locator.record);
  if (out.locator.ok()) out.zip64 = ReadZip64EndAt(read, out.locator.record.end_at, file_size);
  return out;
}

Found<Zip64End> ReadZip64EndAt(const ReadAt& read, uint64_t at, uint64_t file_size) {
  Found<Zip64End> out;
  out.at = at;
  // Testing at first keeps the subtraction from wrapping when the offset lies past the file's end.
  if (at > file_size || file_size - at < kZip64EndSize) return out;
  unsigned char record[kZip64EndSize];
  out.io = read(record, sizeof record, at);
  if (out.io) out.result = ReadZip64End(record, sizeof record, &out.record);
  return out;
}

}  // namespace tarvil::engine::format
