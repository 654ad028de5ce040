#include "engine/zip/RawDelete.h"

#include "engine/zip/Bytes.h"
#include "engine/zip/EndRecords.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/common/IoError.h"
#include "engine/common/RegionBytes.h"

namespace tarvil::engine::zip {
namespace {



struct Entry {
  size_t record = 0;  // where its directory record starts in the directory
  size_t record_len = 0;
  size_t offset_at = 0;  // where its 64-bit offset sits in the record (0: the 32-bit field)
  uint64_t offset = 0;   // its local header
  uint64_t end = 0;      // just past its data
  uint32_t dos = 0;
  std::string_view name;
};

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
  if (size < 22) return false;
  uint64_t tail = std::min<uint64_t>(size, 22 + 65535);
  std::vector<unsigned char> buf(tail);
  if (!PReadAll(fd, buf.data(), tail, size - tail)) return false;
  int64_t found = FindEndRecord(buf);
  if (found < 0) return false;
  const unsigned char* e = &buf[static_cast<size_t>(found)];
  const uint64_t end_at = size - tail + static_cast<uint64_t>(found);
  out.comment.assign(e + 22, e + 22 + Le16(e + 20));
  uint64_t count = Le16(e + 10);
  uint64_t dir_size = Le32(e + 12);
  uint64_t dir_at = Le32(e + 16);
  uint64_t dir_end = end_at;  // where the directory must end
  unsigned char loc[20];
  if (end_at >= 20 && PReadAll(fd, loc, 20, end_at - 20) && Le32(loc) == kZip64LocatorSig) {
    uint64_t z_at = Le64(loc + 8);
    unsigned char z[56];
    if (Le32(loc + 4) != 0 || Le32(loc + 16) > 1) return false;
    if (z_at > end_at - 20 || end_at - 20 - z_at != 56 || !PReadAll(fd, z, 56, z_at)) return false;
    if (Le32(z) != kZip64EndSig || Le64(z + 4) != 44 || Le32(z + 16) != 0 || Le32(z + 20) != 0 ||
        Le64(z + 24) != Le64(z + 32))
      return false;
    out.zip64 = true;
    out.made_by = Le16(z + 12);
    out.needed = Le16(z + 14);
    count = Le64(z + 32);
    dir_size = Le64(z + 40);
    dir_at = Le64(z + 48);
    dir_end = z_at;
  } else {
    // Markers without the Zip64 records, or more than one disk.
    if (Le16(e + 4) != 0 || Le16(e + 6) != 0 || Le16(e + 8) != count) return false;
    if (count == kMarker16 || dir_size == kMarker32 || dir_at == kMarker32) return false;
  }
  if (dir_at > dir_end || dir_end - dir_at != dir_size) return false;
  // Each record is at least 46 bytes: a count that cannot fit is not believed.
  if (count > dir_size / 46) return false;
  // The directory is read only as far as it holds records: its claimed size decides no
  // allocation.
  tarvil::engine::RegionBytes region(fd, dir_at, dir_size);
  out.directory_at = dir_at;
  out.entries.reserve(static_cast<size_t>(std::min<uint64_t>(count, 1u << 16)));
  size_t pos = 0;
  for (uint64_t n = 0; n < count; ++n) {
    if (!region.Ensure(pos + 46)) return false;
    const unsigned char* c = region.data() + pos;
    if (Le32(c) != kCentralSig) return false;
    size_t name_len = Le16(c + 28), extra_len = Le16(c + 30), comment_len = Le16(c + 32);
    size_t len = 46 + name_len + extra_len + comment_len;
    if (!region.Ensure(pos + len)) return false;
    c = region.data() + pos;
    if (Le16(c + 8) & 0x08) return false;  // a data descriptor
    Entry& en = out.entries.emplace_back();
    en.record = pos;
    en.record_len = len;
    en.dos = (static_cast<uint32_t>(Le16(c + 14)) << 16) | Le16(c + 12);
    if (std::memchr(c + 46, '\0', name_len) != nullptr) return false;
    uint64_t usize = Le32(c + 24), csize = Le32(c + 20), offset = Le32(c + 42);
    uint32_t disk = Le16(c + 34);
    if (usize == kMarker32 || csize == kMarker32 || offset == kMarker32 || disk == kMarker16) {
      // The Zip64 extra holds, in this order, the values whose fields are markers.
      const unsigned char* x = c + 46 + name_len;
      const unsigned char* x_end = x + extra_len;
      bool have = false;
      while (x + 4 <= x_end) {
        uint16_t id = Le16(x), xlen = Le16(x + 2);
        if (x + 4 + xlen > x_end) return false;
        if (id == 0x0001) {
          const unsigned char* v = x + 4;
          const unsigned char* v_end = v + xlen;
          auto take = [&](uint64_t* value) {
            if (v + 8 > v_end) return false;
            *value = Le64(v);
            v += 8;
            return true;
          };
          if (usize == kMarker32 && !take(&usize)) return false;
          if (csize == kMarker32 && !take(&csize)) return false;
          if (offset == kMarker32) {
            en.offset_at = static_cast<size_t>(v - c);
            if (!take(&offset)) return false;
          }
          if (disk == kMarker16) {
            if (v + 4 > v_end) return false;
            disk = Le32(v);
          }
          have = true;
          break;
        }
        x += 4 + xlen;
      }
      if (!have) return false;
    }
    if (disk != 0) return false;
    en.offset = offset;
    en.end = csize;  // completed below, once the local header is read
    pos += len;
  }
  if (!region.Ensure(pos) || pos != dir_size) return false;
  out.directory = std::move(region.bytes());
  out.directory.resize(pos);
  const std::vector<unsigned char>& cd = out.directory;
  for (Entry& en : out.entries)
    en.name = std::string_view(reinterpret_cast<const char*>(&cd[en.record + 46]),
                               Le16(&cd[en.record + 28]));

  out.prefix = count > 0 ? out.entries[0].offset : dir_at;
  std::vector<unsigned char> local;
  for (uint64_t n = 0; n < count; ++n) {
    Entry& en = out.entries[n];
    const unsigned char* c = &cd[en.record];
    uint64_t csize = en.end;
    uint64_t next = n + 1 < count ? out.entries[n + 1].offset : dir_at;
    if (en.offset >= next) return false;
    local.resize(30 + en.name.size());
    if (en.offset + local.size() > next || !PReadAll(fd, local.data(), local.size(), en.offset))
      return false;
    const unsigned char* h = local.data();
    if (Le32(h) != kLocalSig || (Le16(h + 6) & 0x08) || Le16(h + 8) != Le16(c + 10) ||
        Le32(h + 14) != Le32(c + 16) || Le16(h + 26) != en.name.size() ||
        std::memcmp(h + 30, en.name.data(), en.name.size()) != 0)
      return false;
    if (Le32(h + 18) != kMarker32 && Le32(h + 18) != csize) return false;
    en.end = en.offset + 30 + en.name.size() + Le16(h + 28) + csize;
    if (en.end != next) return false;  // a gap or an overlap
  }
  return true;
}

constexpr uint64_t kCopyStep = 64u << 20;

// Copies len bytes at from in `in` to at in `out`, in the kernel where it can.
bool CopyRange(int in, uint64_t from, int out, uint64_t at, uint64_t len) {
  bool kernel = true;
  std::vector<unsigned char> buf;
  while (len > 0) {
    size_t step = static_cast<size_t>(std::min(len, kCopyStep));
    ssize_t n = -1;
    if (kernel) {
      loff_t src = static_cast<loff_t>(from), dst = static_cast<loff_t>(at);
      n = copy_file_range(in, &src, out, &dst, step, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        kernel = false;
        continue;
      }
      if (n == 0) errno = EIO;  // the archive is shorter than its directory says
      if (n <= 0) return false;
    } else {
      buf.resize(std::min<size_t>(step, 4u << 20));
      size_t part = std::min(step, buf.size());
      if (!PReadAll(in, buf.data(), part, from) || !PWriteAll(out, buf.data(), part, at))
        return false;
      n = static_cast<ssize_t>(part);
    }
    // Start the disk writes now so that the commit's fsync has little left to wait for.
    sync_file_range(out, static_cast<off_t>(at), n, SYNC_FILE_RANGE_WRITE);
    from += static_cast<uint64_t>(n);
    at += static_cast<uint64_t>(n);
    len -= static_cast<uint64_t>(n);
  }
  return true;
}

// Writes the new archive into fd; returns its length, or 0 with errno set.
uint64_t WriteKept(int in, int out, const Layout& layout, const std::vector<bool>& gone) {
  if (!CopyRange(in, 0, out, 0, layout.prefix)) return 0;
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
    uint64_t shift = layout.entries[i].offset - at;
    for (; j < count && !gone[j]; ++j) {
      const Entry& en = layout.entries[j];
      size_t rec = cd.size();
      cd.insert(cd.end(), layout.directory.begin() + static_cast<std::ptrdiff_t>(en.record),
                layout.directory.begin() + static_cast<std::ptrdiff_t>(en.record + en.record_len));
      uint64_t moved = en.offset - shift;
      if (en.offset_at != 0)
        Put64(&cd[rec + en.offset_at], moved);
      else
        Put32(&cd[rec + 42], moved);
      ++kept;
    }
    uint64_t from = layout.entries[i].offset, len = layout.entries[j - 1].end - from;
    if (!CopyRange(in, from, out, at, len)) return 0;
    at += len;
    i = j;
  }
  const uint64_t dir_at = at, dir_size = cd.size();
  const bool zip64 = layout.zip64 || EndNeedsZip64(kept, dir_at, dir_size);
  AppendEndRecords(cd, kept, dir_at, dir_size, zip64, layout.made_by,
                   std::max<uint16_t>(layout.needed, 45), layout.comment);
  if (!PWriteAll(out, cd.data(), cd.size(), at)) return 0;
  return at + cd.size();
}

// The archive with every entry gone: its prefix and an end record only.
uint64_t WriteEmpty(int in, int out, const Layout& layout) {
  if (!CopyRange(in, 0, out, 0, layout.prefix)) return 0;
  unsigned char e[22] = {};
  Put32(e, kEndSig);
  Put32(e + 16, std::min<uint64_t>(layout.prefix, kMarker32));
  if (!PWriteAll(out, e, sizeof e, layout.prefix)) return 0;
  return layout.prefix + sizeof e;
}

}  // namespace

RawDeleteResult RawDelete(ArchiveFile& archive, Reporter& reporter,
                          const std::vector<std::string>& specs) {
  RawDeleteResult result;
  struct stat st;
  if (!archive.exists() || fstat(archive.fd(), &st) != 0) return result;
  Layout layout;
  if (!ReadLayout(archive.fd(), static_cast<uint64_t>(st.st_size), layout)) return result;
  result.taken = true;

  const size_t count = layout.entries.size();
  std::unordered_map<std::string_view, std::vector<size_t>> by_name;
  by_name.reserve(count);
  for (size_t i = 0; i < count; ++i) by_name[layout.entries[i].name].push_back(i);
  std::vector<bool> gone(count, false);
  size_t gone_count = 0;
  int32_t deleted = 0;
  for (const std::string& file_spec : specs) {
    auto found = by_name.find(file_spec);
    if (found == by_name.end() || found->second.empty()) {
      if (reporter.Error(2, "Not in the archive: " + file_spec)) return result;
      continue;
    }
    for (size_t i : found->second) {
      gone[i] = true;
      ++gone_count;
      ++deleted;
    }
    found->second.clear();
    if (reporter.Info("Deleted: " + file_spec)) return result;
  }
  if (reporter.BatchFinished() || deleted == 0) return result;

  int out = archive.BeginTemp();
  uint64_t end = 0;
  if (out >= 0)
    end = gone_count == count ? WriteEmpty(archive.fd(), out, layout)
                              : WriteKept(archive.fd(), out, layout, gone);
  if (out < 0 || end == 0 || !archive.CommitTemp(end)) {
    int err = errno;
    archive.DiscardTemp();
    reporter.Error(IoErrorCode(err),
                   IoErrorMessage("Cannot write the archive " + archive.path(), err));
    return result;
  }
  result.deleted = deleted;
  for (size_t i = 0; i < count; ++i)
    if (!gone[i]) result.newest_dos = std::max(result.newest_dos, layout.entries[i].dos);
  return result;
}

}  // namespace tarvil::engine::zip
