/*
 * Deletes entries by copying what is kept into a temporary file that then takes the archive's
 * place. ReadLayout first proves that the entries fill the space up to the directory without gaps,
 * because the copying relies on one entry ending where the next begins. RawDelete then matches the
 * names and marks entries in a vector that runs parallel to Layout::entries. Rewrite has WriteKept
 * copy the unmarked ones and write their directory records with new offsets. An archive that
 * ReadLayout turns down is left before anything is reported or written.
 */
#include "engine/zip/RawDelete.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/common/FileIo.h"
#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/Outcome.h"
#include "engine/common/RegionBytes.h"
#include "engine/format/ArchiveEnd.h"
#include "engine/format/Records.h"

namespace tarvil::engine::zip {
namespace {

// One entry as the directory describes it. The name is a view into Layout::directory, so it is
// valid only as long as that buffer stays in place.
struct Entry {
  size_t record = 0;  // where its directory record starts in the directory
  size_t record_len = 0;
  size_t offset_at = 0;  // where its 64-bit offset sits in the record (0: the 32-bit field)
  uint64_t offset = 0;   // its local header
  uint64_t end = 0;      // just past its data
  uint32_t dos = 0;
  std::string_view name;
};

// What ReadLayout learns and WriteKept needs. Positions in entries count from the start of
// directory, while offsets count from the start of the archive file.
struct Layout {
  std::vector<unsigned char> directory;
  std::vector<Entry> entries;  // directory order, which is file order here
  uint64_t prefix = 0;         // bytes before the first local header
  uint64_t directory_at = 0;
  bool zip64 = false;
  uint16_t made_by = 45, needed = 45;  // the Zip64 end record's versions
  std::vector<unsigned char> comment;
};

// Reads the archive's layout; false when it is not one the raw path takes.
bool ReadLayout(int fd, uint64_t size, Layout& out) {
  using namespace format;
  if (size < kEndRecordSize) return false;
  ArchiveEnd ends = ReadArchiveEnd(PReader(fd), size, CommentRule::kReachesEnd);
  if (!ends.end.ok()) return false;
  const EndRecord& end = ends.end.record;
  const uint64_t end_at = ends.end.at;
  out.comment.assign(end.comment, end.comment + end.comment_size);
  uint64_t count = end.entries;
  uint64_t dir_size = end.dir_size;
  uint64_t dir_at = end.dir_at;
  uint64_t dir_end = end_at;  // where the directory must end
  if (ends.locator.ok()) {
    const Zip64Locator& locator = ends.locator.record;
    const Zip64End& z64 = ends.zip64.record;
    if (locator.end_disk != 0 || locator.disks > 1) return false;
    // The Zip64 end record right before its locator, with no extensible data.
    if (locator.end_at > ends.locator.at || ends.locator.at - locator.end_at != kZip64EndSize ||
        !ends.zip64.ok())
      return false;
    // The record's size field leaves out its 4-byte signature and its own 8 bytes, hence the 12.
    if (z64.record_size != kZip64EndSize - 12 || z64.disk != 0 || z64.dir_disk != 0 ||
        z64.disk_entries != z64.entries)
      return false;
    out.zip64 = true;
    out.made_by = z64.made_by;
    out.needed = z64.needed;
    count = z64.entries;
    dir_size = z64.dir_size;
    dir_at = z64.dir_at;
    dir_end = locator.end_at;
  } else {
    // Markers without the Zip64 records, or more than one disk.
    if (end.disk != 0 || end.dir_disk != 0 || end.disk_entries != count) return false;
    if (count == kMarker16 || dir_size == kMarker32 || dir_at == kMarker32) return false;
  }
  // The first test keeps the unsigned subtraction from wrapping. The second wants the directory to
  // end exactly where the end records begin.
  if (dir_at > dir_end || dir_end - dir_at != dir_size) return false;
  // Each record is at least 46 bytes: a count that cannot fit is not believed.
  if (count > dir_size / kCentralHeaderSize) return false;
  // The directory is read only as far as it holds records: its claimed size decides no
  // allocation.
  tarvil::engine::RegionBytes region(fd, dir_at, dir_size);
  out.directory_at = dir_at;
  // The reservation stops at 65536 entries whatever the count claims; beyond that the vector grows
  // with the records really read.
  out.entries.reserve(static_cast<size_t>(std::min<uint64_t>(count, 1u << 16)));
  size_t pos = 0;
  for (uint64_t n = 0; n < count; ++n) {
    CentralRecord c;
    if (!ReadCentralAt(region, pos, &c)) return false;
    // A data descriptor would follow the entry's data, and the end computed from the sizes below
    // does not count it.
    if (c.flags & kFlagDataDescriptor) return false;
    Entry& en = out.entries.emplace_back();
    en.record = pos;
    en.record_len = c.length();
    en.dos = c.dos_time;
    if (std::memchr(c.name, '\0', c.name_size) != nullptr) return false;
    uint64_t usize = c.size, csize = c.comp_size, offset = c.header_at;
    uint32_t disk = c.disk;
    if (usize == kMarker32 || csize == kMarker32 || offset == kMarker32 || disk == kMarker16) {
      const unsigned char* z = nullptr;
      size_t z_size = 0;
      if (!FindExtra(c.extra, c.extra_size, kExtraZip64, &z, &z_size)) return false;
      // The Zip64 extra holds only the values whose ordinary fields carry a marker, so the reader
      // must be told which ones to expect.
      Zip64Values v = ReadZip64Values(z, z_size, usize == kMarker32, csize == kMarker32,
                                      offset == kMarker32, disk == kMarker16);
      if (!v.complete) return false;
      if (v.has_size) usize = v.size;
      if (v.has_comp_size) csize = v.comp_size;
      if (v.has_header_at) {
        // Kept as a distance from the record's start, so that WriteKept can patch the field in its
        // own copy of the record. It cannot be 0 for a real field, since the fixed header comes
        // first.
        en.offset_at = static_cast<size_t>(z + v.header_at_pos - (region.data() + pos));
        offset = v.header_at;
      }
      if (v.has_disk) disk = v.disk;
    }
    if (disk != 0) return false;
    en.offset = offset;
    en.end = csize;  // completed below, once the local header is read
    pos += c.length();
  }
  // Bytes left over after the last record would be lost, as WriteKept carries over whole records
  // only.
  if (!region.Ensure(pos) || pos != dir_size) return false;
  out.directory = std::move(region.bytes());
  out.directory.resize(pos);
  const std::vector<unsigned char>& cd = out.directory;
  // The records are parsed a second time so that their pointers, and the names taken from them,
  // refer to the directory's final buffer.
  std::vector<CentralRecord> records(out.entries.size());
  for (size_t n = 0; n < out.entries.size(); ++n) {
    Entry& en = out.entries[n];
    ReadCentralRecord(&cd[en.record], en.record_len, &records[n]);
    en.name =
        std::string_view(reinterpret_cast<const char*>(records[n].name), records[n].name_size);
  }

  // With no entries, everything before the directory counts as prefix.
  out.prefix = count > 0 ? out.entries[0].offset : dir_at;
  std::vector<unsigned char> local;
  for (uint64_t n = 0; n < count; ++n) {
    Entry& en = out.entries[n];
    const CentralRecord& c = records[n];
    uint64_t csize = en.end;
    // The last entry must reach the directory, every other one its successor. Offsets 0, 250, 100
    // fail at the second entry, since 250 is not below 100.
    uint64_t next = n + 1 < count ? out.entries[n + 1].offset : dir_at;
    if (en.offset >= next) return false;
    local.resize(kLocalHeaderSize + en.name.size());
    if (en.offset + local.size() > next || !PReadAll(fd, local.data(), local.size(), en.offset))
      return false;
    LocalHeader h;
    if (ReadLocalHeader(local.data(), local.size(), &h) != ReadResult::kOk ||
        (h.flags & kFlagDataDescriptor) || h.method != c.method || h.crc != c.crc ||
        h.name_size != en.name.size() ||
        std::memcmp(local.data() + kLocalHeaderSize, en.name.data(), en.name.size()) != 0)
      return false;
    // A marker here means that the local header keeps the size in its extra field; the directory's
    // value is used, and the end computed from it must still meet next.
    if (h.comp_size != kMarker32 && h.comp_size != csize) return false;
    en.end = en.offset + kLocalHeaderSize + en.name.size() + h.extra_size + csize;
    if (en.end != next) return false;  // a gap or an overlap
  }
  return true;
}

// Writes the new archive into out; *length is then its length.
IoStatus WriteKept(int in, int out, const Layout& layout, const std::vector<bool>& gone,
                   uint64_t* length) {
  if (IoStatus s = CopyRange(in, 0, out, 0, layout.prefix); !s) return s;
  uint64_t at = layout.prefix;
  const size_t count = layout.entries.size();
  std::vector<unsigned char> cd;
  uint64_t kept = 0;
  for (size_t i = 0; i < count;) {
    if (gone[i]) {
      ++i;
      continue;
    }
    // One run of kept entries is one copy.
    size_t j = i;
    // How far this run moves towards the front. With entries at 0, 100 and 250, the directory at
    // 400 and the second entry gone, the first run copies 100 bytes; the second has shift 150,
    // lands at 100 and ends at 250, where the new directory starts.
    uint64_t shift = layout.entries[i].offset - at;
    for (; j < count && !gone[j]; ++j) {
      const Entry& en = layout.entries[j];
      size_t rec = cd.size();
      cd.insert(cd.end(), layout.directory.begin() + static_cast<std::ptrdiff_t>(en.record),
                layout.directory.begin() + static_cast<std::ptrdiff_t>(en.record + en.record_len));
      uint64_t moved = en.offset - shift;
      // Entries only move towards the front, so an offset that fitted the 32-bit field still does
      // and the cast loses nothing.
      if (en.offset_at != 0)
        format::Put64(&cd[rec + en.offset_at], moved);
      else
        format::SetCentralHeaderAt(&cd[rec], static_cast<uint32_t>(moved));
      ++kept;
    }
    // The entries of a run touch each other, so its length is the last one's end less the first
    // one's start.
    uint64_t from = layout.entries[i].offset, len = layout.entries[j - 1].end - from;
    if (IoStatus s = CopyRange(in, from, out, at, len); !s) return s;
    at += len;
    i = j;
  }
  // Taken before AppendEndRecords adds to cd, so that dir_size covers the directory records alone.
  const uint64_t dir_at = at, dir_size = cd.size();
  // An archive that had Zip64 end records keeps them even when the smaller one could do without.
  const bool zip64 = layout.zip64 || format::EndNeedsZip64(kept, dir_at, dir_size);
  format::AppendEndRecords(cd, kept, dir_at, dir_size, zip64, layout.made_by,
                           std::max<uint16_t>(layout.needed, 45), layout.comment);
  if (IoStatus s = PWriteAll(out, cd.data(), cd.size(), at); !s) return s;
  *length = at + cd.size();
  return {};
}

// The new archive in a temporary file beside it, then in its place. With every entry gone
// it is the prefix and an end record only.
IoStatus Rewrite(ArchiveFile& archive, const Layout& layout, const std::vector<bool>& gone,
                 bool all_gone) {
  if (all_gone) return archive.WriteEmpty(layout.prefix);
  // Each step runs only if the one before it succeeded. The old archive is just read until
  // CommitTemp, and any failure discards the temporary file.
  IoStatus s = archive.BeginTemp();
  uint64_t end = 0;
  if (s) s = WriteKept(archive.fd(), archive.temp_fd(), layout, gone, &end);
  if (s) s = archive.CommitTemp(end);
  if (!s) archive.DiscardTemp();
  return s;
}

}  // namespace

RawDeleteResult RawDelete(ArchiveFile& archive, Reporter& reporter,
                          const std::vector<std::string>& specs) {
  RawDeleteResult result;
  struct stat st;
  // Returns with taken still false, so the caller turns to libzip.
  if (!archive.exists() || fstat(archive.fd(), &st) != 0) return result;
  Layout layout;
  if (!ReadLayout(archive.fd(), static_cast<uint64_t>(st.st_size), layout)) return result;
  result.taken = true;

  const size_t count = layout.entries.size();
  std::unordered_map<std::string_view, std::vector<size_t>> by_name;
  by_name.reserve(count);
  // Several entries may share a name, and one spec deletes them all. The keys are views into
  // layout, which must outlive the map.
  for (size_t i = 0; i < count; ++i) by_name[layout.entries[i].name].push_back(i);
  std::vector<bool> gone(count, false);
  size_t gone_count = 0;
  int32_t deleted = 0;
  for (const std::string& file_spec : specs) {
    auto found = by_name.find(file_spec);
    if (found == by_name.end() || found->second.empty()) {
      if (reporter.Error(kCodeNotFound, "Not in the archive: " + file_spec,
                         About(TARVIL_MESSAGE_NOT_FOUND, "Not in the archive: ")))
        return result;
      continue;
    }
    for (size_t i : found->second) {
      gone[i] = true;
      ++gone_count;
      ++deleted;
    }
    // Emptied so that no entry is counted twice, which the test of gone_count against count relies
    // on. A spec given again is reported as not in the archive.
    found->second.clear();
    if (reporter.Info("Deleted: " + file_spec)) return result;
  }
  // The last chance to stop: up to here entries are only marked, and the archive is unchanged.
  if (reporter.BatchFinished() || deleted == 0) return result;

  if (IoStatus s = Rewrite(archive, layout, gone, gone_count == count); !s) {
    Outcome::Io(s, "Cannot write the archive " + archive.path()).Report(reporter);
    return result;
  }
  // Set only after the rewrite has succeeded, so a failed or stopped delete returns 0 although
  // entries were already reported.
  result.deleted = deleted;
  for (size_t i = 0; i < count; ++i)
    if (!gone[i]) result.newest_dos = std::max(result.newest_dos, layout.entries[i].dos);
  return result;
}

}  // namespace tarvil::engine::zip
