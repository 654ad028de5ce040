/*
 * Finds the central directory from the end records, and puts Zip64 values in place of marked
 * 32-bit fields. LocateDirectory starts from the plain end record, lets a Zip64 one override it,
 * tests whether bytes in front shifted the archive, then checks that the directory fits.
 * ShiftHolds confirms a shift on the first record.
 */
#include "engine/format/Directory.h"

#include <algorithm>

namespace tarvil::engine::format {

namespace {

// The shifted directory's first record and the local header it names, moved by shift.
bool ShiftHolds(const ReadAt& read, uint64_t dir_at, uint64_t shift, uint64_t file_size) {
  unsigned char first[kCentralHeaderSize];
  CentralRecord c;
  if (!read(first, sizeof first, dir_at) ||
      ReadCentralHeader(first, sizeof first, &c) != ReadResult::kOk)
    return false;
  uint64_t header_at = c.header_at;
  // A marked offset lies in the extra block behind the name, so both are read; c.extra then points
  // into rest.
  if (header_at == kMarker32) {
    std::vector<unsigned char> rest(c.name_size + c.extra_size);
    if (!read(rest.data(), rest.size(), dir_at + kCentralHeaderSize)) return false;
    c.extra = rest.data() + c.name_size;
    header_at = ReadCentralValues(c).header_at;
  }
  unsigned char sig[4];
  // Compared by subtraction, so that a huge header_at cannot make header_at + shift wrap around.
  return header_at <= file_size && file_size - header_at > shift &&
         read(sig, sizeof sig, header_at + shift) && Le32(sig) == kLocalSig;
}

}  // namespace

DirectoryPlace LocateDirectory(const ReadAt& read, uint64_t file_size) {
  DirectoryPlace place;
  ArchiveEnd ends = ReadArchiveEnd(read, file_size, CommentRule::kFits);
  if (!ends.end.io) {
    place.fault = DirectoryFault::kReadError;
    return place;
  }
  if (!ends.end.ok()) return place;  // kNoEndRecord
  const EndRecord& end = ends.end.record;
  uint64_t end_at = ends.end.at;
  uint64_t count = end.entries, size = end.dir_size, at = end.dir_at;
  if (ends.locator.ok()) {
    Found<Zip64End> z64 = ends.zip64;
    bool found = ends.locator.record.end_at <= end_at && z64.ok();
    // Bytes put in front make the locator's offset too small, so the place right before the
    // locator is tried too.
    if (!found && end_at >= kZip64LocatorSize + kZip64EndSize) {
      z64 = ReadZip64EndAt(read, end_at - kZip64LocatorSize - kZip64EndSize, file_size);
      found = z64.ok();
    }
    if (!found) {
      place.fault = DirectoryFault::kBadZip64End;
      return place;
    }
    count = z64.record.entries;
    size = z64.record.dir_size;
    at = z64.record.dir_at;
    end_at = z64.at;
  }
  // With at 100, size 50 and end_at 650 the shift is 500: the directory is tried at 600, and a
  // header_at of 0 must find a local header at 500.
  if (size > 0 && size <= end_at && end_at - size > at) {
    unsigned char sig[4];
    const bool stated = read(sig, sizeof sig, at) && Le32(sig) == kCentralSig;
    const uint64_t shift = end_at - size - at;
    if (!stated && ShiftHolds(read, at + shift, shift, file_size)) {
      place.shift = shift;
      at += shift;
    }
  }
  place.end_at = end_at;
  place.count = count;
  place.size = size;
  place.at = at;
  const bool fits = at <= end_at && size <= end_at - at &&
                    count <= size / kCentralHeaderSize + (size == 0 ? 1 : 0);
  // A directory of 920 bytes has room for 20 headers of 46 bytes at most. One with no size and no
  // records passes whatever its offset.
  place.fault =
      fits || (count == 0 && size == 0) ? DirectoryFault::kNone : DirectoryFault::kDoesNotFit;
  return place;
}

CentralValues ReadCentralValues(const CentralRecord& r) {
  CentralValues v{r.size, r.comp_size, r.header_at};
  const unsigned char* data = nullptr;
  size_t n = 0;
  const bool marked = r.size == kMarker32 || r.comp_size == kMarker32 || r.header_at == kMarker32;
  if (!marked || r.extra == nullptr || !FindExtra(r.extra, r.extra_size, kExtraZip64, &data, &n))
    return v;
  // The field holds values only for marked sizes and offsets, so the marks decide how its bytes
  // are read; a value it lacks leaves the marker standing.
  const Zip64Values z = ReadZip64Values(data, n, r.size == kMarker32, r.comp_size == kMarker32,
                                        r.header_at == kMarker32);
  if (z.has_size) v.size = z.size;
  if (z.has_comp_size) v.comp_size = z.comp_size;
  if (z.has_header_at) v.header_at = z.header_at;
  return v;
}

LocalSizes ReadLocalSizes(const LocalHeader& h, const unsigned char* extra, size_t extra_size) {
  LocalSizes s{h.size, h.comp_size};
  const bool size_marked = h.size == kMarker32, comp_marked = h.comp_size == kMarker32;
  const unsigned char* data = nullptr;
  size_t n = 0;
  if ((!size_marked && !comp_marked) || extra == nullptr ||
      !FindExtra(extra, extra_size, kExtraZip64, &data, &n))
    return s;
  // With only comp_size marked, 16 bytes give it from byte 8, but 8 bytes from byte 0. With both
  // marked and just 8 bytes, size takes them and comp_size keeps the marker.
  if (n >= 16) {
    if (size_marked) s.size = Le64(data);
    if (comp_marked) s.comp_size = Le64(data + 8);
  } else if (n >= 8) {
    if (size_marked)
      s.size = Le64(data);
    else
      s.comp_size = Le64(data);
  }
  return s;
}

}  // namespace tarvil::engine::format
