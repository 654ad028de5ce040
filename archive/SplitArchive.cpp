/*
 * Recognises a ZIP archive cut into parts, finds the parts on disk and joins them into one unnamed
 * temporary file. FindSplitParts turns one part's path into an ordered list, and JoinedArchive
 * copies that list end to end, noting where each part starts. A numbered set needs nothing more
 * than the copy. In a zip -s set the offsets count from the start of a part, so RewriteDirectory
 * then replaces the directory at the end of the joined file. The order of the paths matters
 * throughout: a part's index in the list is the disk number its records use.
 */
#include "archive/SplitArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/common/FileIo.h"
#include "engine/common/UniqueFd.h"
#include "engine/format/ArchiveEnd.h"

namespace tarvil {

namespace {

namespace format = engine::format;
using engine::UniqueFd;

std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension without its dot ("" when the file name has none).
std::string Extension(const std::string& path) {
  // Searching the file name alone keeps a dot in a folder from counting: "dir.d/file" has no
  // extension. A name such as ".zip", whose only dot comes first, has none either.
  const std::string name = FileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

// The path must have an extension, since the dot is cut off with it: "a/name.zip.001" gives
// "a/name.zip".
std::string Stem(const std::string& path) {
  return path.substr(0, path.size() - Extension(path).size() - 1);
}

bool AllDigits(const std::string& s) {
  // An empty extension must not pass for a part number.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsRegular(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

[[noreturn]] void Missing(const std::string& part) {
  throw ESplitArchiveError("part " + FileName(part) + " is missing");
}

// O_NONBLOCK keeps the open from waiting on a FIFO that has no writer. O_NOCTTY keeps a terminal
// from becoming the controlling one.
UniqueFd OpenRead(const std::string& path) {
  return UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
}

// The part number a .zip's end record gives itself (0 for an archive in one piece, -1 when it
// has no end record).
long OwnPartNumber(const std::string& path) {
  UniqueFd fd = OpenRead(path);
  struct stat st;
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const format::ArchiveEnd end = format::ReadArchiveEnd(
      engine::PReader(fd.Get()), static_cast<uint64_t>(st.st_size), format::CommentRule::kFits);
  if (!end.end.ok()) return -1;
  // The 16-bit field holds the marker when the number is kept in the Zip64 end record. Without a
  // readable Zip64 record the field's own value is returned.
  if (end.end.record.disk == format::kMarker16 && end.zip64.ok()) return end.zip64.record.disk;
  return end.end.record.disk;
}

// Accepts a local header at byte 0, or at byte 4 behind one of two other signatures. It reads 8
// bytes to cover both cases.
bool StartsLikeZip(const std::string& path) {
  UniqueFd fd = OpenRead(path);
  unsigned char head[8];
  if (!fd.Valid() || !engine::PReadAll(fd.Get(), head, sizeof head, 0)) return false;
  const uint32_t first = format::Le32(head);
  return first == format::kLocalSig || ((first == 0x08074b50 || first == 0x30304b50) &&
                                        format::Le32(head + 4) == format::kLocalSig);
}

// Takes z01 and Z100, but not z1 (under two digits) or z00 (number zero).
bool IsZipSplitPart(const std::string& ext) {
  return ext.size() >= 3 && (ext[0] == 'z' || ext[0] == 'Z') && AllDigits(ext.substr(1)) &&
         std::strtol(ext.c_str() + 1, nullptr, 10) > 0;
}

bool IsZipName(const std::string& path) {
  const std::string ext = Extension(path);
  return ext.size() == 3 && (ext[0] == 'z' || ext[0] == 'Z') && (ext[1] == 'i' || ext[1] == 'I') &&
         (ext[2] == 'p' || ext[2] == 'P');
}

// Pads with zeros to width and never shortens: width 3 gives ".007" for 7 and ".1000" for 1000.
std::string Numbered(const std::string& stem, long n, size_t width) {
  std::string digits = std::to_string(n);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return stem + "." + digits;
}

// name.z01 ... name.z(count), then name.zip, the .zip given.
void ZipSplitParts(const std::string& zip, long count, bool upper, SplitParts* parts) {
  const std::string stem = Stem(zip);
  parts->style = SplitParts::kZipSplit;
  parts->paths.clear();
  for (long n = 1; n <= count; ++n) {
    std::string digits = std::to_string(n);
    // At least two digits: z01, z10, z100.
    if (digits.size() < 2) digits.insert(0, 1, '0');
    const std::string path = stem + (upper ? ".Z" : ".z") + digits;
    if (!IsRegular(path)) Missing(path);
    parts->paths.push_back(path);
  }
  // Disk numbers count from 0, so with count 2 the list is z01, z02, zip at indexes 0, 1 and 2,
  // and the .zip's own number is 2.
  parts->paths.push_back(zip);
}

}  // namespace

bool IsSplitArchivePart(const std::string& path) {
  const std::string ext = Extension(path);
  if (IsZipSplitPart(ext)) return true;
  // The name alone settles "name.zip.002". For "name.002" the first part, "name.001", has to begin
  // like a ZIP.
  if (AllDigits(ext) && ext.size() >= 3) {
    const std::string first = Numbered(Stem(path), 1, ext.size());
    return IsZipName(Stem(path)) || StartsLikeZip(first);
  }
  return IsZipName(path) && OwnPartNumber(path) > 0;
}

bool FindSplitParts(const std::string& path, SplitParts* parts) {
  if (!IsSplitArchivePart(path)) return false;
  const std::string ext = Extension(path);
  if (IsZipSplitPart(ext)) {
    const bool upper = ext[0] == 'Z';
    // The .zip is sought first in the same case as the part given, then in the other. If both are
    // absent, the error names the first spelling.
    std::string zip = Stem(path) + (upper ? ".ZIP" : ".zip");
    if (!IsRegular(zip)) {
      const std::string other = Stem(path) + (upper ? ".zip" : ".ZIP");
      if (!IsRegular(other)) Missing(zip);
      zip = other;
    }
    const long count = OwnPartNumber(zip);
    if (count <= 0) return false;  // the .zip is an archive of its own
    ZipSplitParts(zip, count, upper, parts);
    return true;
  }
  if (IsZipName(path)) {
    // IsSplitArchivePart has already found a part number above 0 for a .zip that gets this far.
    ZipSplitParts(path, OwnPartNumber(path), Extension(path)[0] == 'Z', parts);
    return true;
  }
  const std::string stem = Stem(path);
  const size_t width = ext.size();
  parts->style = SplitParts::kNumbered;
  parts->paths.clear();
  for (long n = 1;; ++n) {
    const std::string part = Numbered(stem, n, width);
    if (!IsRegular(part)) break;
    parts->paths.push_back(part);
  }
  // With .001, .002 and .004 present and .002 given, found is 2 and .004 exists, so .003 is
  // reported. With .005 given and only two parts found, 5 > 2 reports .003 as well.
  const long given = std::strtol(ext.c_str(), nullptr, 10);
  const long found = static_cast<long>(parts->paths.size());
  // A gap: a part after it exists (the one given, or the one right after the gap).
  if (given > found || IsRegular(Numbered(stem, found + 2, width)) || found == 0)
    Missing(Numbered(stem, found + 1, width));
  return true;
}

}  // namespace tarvil

namespace tarvil {

namespace {

// Where the unnamed copy goes: the user's own cache folder (on a disk, private), else
// $TMPDIR, else /tmp. The program's temporary folder is not made for it: its being there
// makes the window offer to clear it at exit.
UniqueFd OpenJoinFile() {
  // Folders are tried in order until one can hold an unnamed file. Relative values of the
  // variables are passed over, and only the last folder's error is raised.
  std::vector<std::string> folders;
  std::string cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/')
    cache = xdg;
  else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    cache = std::string(home) + "/.cache";
  if (!cache.empty()) {
    folders.push_back(cache + "/tarvil/temp");
    folders.push_back(cache);
  }
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && tmp[0] == '/')
    folders.push_back(tmp);
  folders.push_back("/tmp");
  int err = 0;
  for (const std::string& folder : folders) {
    // O_TMPFILE makes a file with no directory entry, so nothing is left to delete. It is opened
    // for reading too, because the joined end records and directory are read back through this
    // descriptor.
    UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (fd.Valid()) return fd;
    err = errno;
  }
  rtl::RaiseInOutError(err);
}

void Check(engine::IoStatus io) {
  if (!io) rtl::RaiseInOutError(io.err());
}

// The directory of a zip -s set, its offsets counted from the start of each part, made that
// of the joined file. False when the records do not read: the joined bytes are then left as
// they are, for the reader to refuse with its own reason.
bool RewriteDirectory(int fd, uint64_t size, const std::vector<uint64_t>& starts) {
  const format::ArchiveEnd end =
      format::ReadArchiveEnd(engine::PReader(fd), size, format::CommentRule::kFits);
  if (!end.end.ok()) return false;
  const format::EndRecord& e = end.end.record;
  uint64_t dir_disk = e.dir_disk, dir_at = e.dir_at, dir_size = e.dir_size, entries = e.entries;
  uint16_t made_by = 45, needed = 45;
  if (end.zip64.ok()) {
    const format::Zip64End& z = end.zip64.record;
    dir_disk = z.dir_disk, dir_at = z.dir_at, dir_size = z.dir_size, entries = z.entries;
    made_by = z.made_by, needed = z.needed;
  }
  // The disk number is checked before it indexes starts. With starts 0, 1000, 2000, disk 2 and
  // offset 300, the directory lies at 2300.
  if (dir_disk >= starts.size() || dir_size > size) return false;
  const uint64_t dir_start = starts[dir_disk] + dir_at;
  if (dir_start > size || dir_size > size - dir_start) return false;
  std::vector<unsigned char> dir(static_cast<size_t>(dir_size));
  if (!engine::PReadAll(fd, dir.data(), dir.size(), dir_start)) return false;

  std::vector<unsigned char> out;
  out.reserve(dir.size() + 64);
  size_t at = 0;
  for (uint64_t i = 0; i < entries; ++i) {
    format::CentralRecord r;
    if (format::ReadCentralRecord(dir.data() + at, dir.size() - at, &r) != format::ReadResult::kOk)
      return false;
    const unsigned char* z64 = nullptr;
    size_t z64_size = 0;
    format::FindExtra(r.extra, r.extra_size, format::kExtraZip64, &z64, &z64_size);
    // A Zip64 field holds values only for those header fields set to their marker, so the four
    // flags tell which to expect.
    const format::Zip64Values v =
        format::ReadZip64Values(z64, z64 == nullptr ? 0 : z64_size, r.size == format::kMarker32,
                                r.comp_size == format::kMarker32, r.header_at == format::kMarker32,
                                r.disk == format::kMarker16);
    const uint64_t disk = r.disk == format::kMarker16 ? v.disk : r.disk;
    const uint64_t header_at = r.header_at == format::kMarker32 ? v.header_at : r.header_at;
    if (disk >= starts.size() || !v.complete) return false;
    const uint64_t joined_at = starts[disk] + header_at;
    const size_t record_at = out.size();
    // The record can be copied whole and patched in place only if neither field lives in the Zip64
    // data and the new offset fits 32 bits. A header at 500 on disk 1, after a 1000-byte first
    // part, moves to 1500.
    if (r.header_at != format::kMarker32 && r.disk != format::kMarker16 &&
        joined_at < format::kMarker32) {
      out.insert(out.end(), dir.data() + at, dir.data() + at + r.length());
      format::Put16(out.data() + record_at + 34, 0);
      format::SetCentralHeaderAt(out.data() + record_at, static_cast<uint32_t>(joined_at));
    } else {
      // The offset moves into (or stays in) a Zip64 field of its own making.
      std::vector<unsigned char> values;
      auto put64 = [&](uint64_t x) {
        unsigned char b[8];
        format::Put64(b, x);
        values.insert(values.end(), b, b + 8);
      };
      // The order is fixed by the format: size, compressed size, offset. The two sizes are written
      // only if their header fields hold the marker. The disk number is left out, as the header
      // now holds a plain 0.
      if (r.size == format::kMarker32) put64(v.size);
      if (r.comp_size == format::kMarker32) put64(v.comp_size);
      put64(joined_at);
      std::vector<unsigned char> extra;
      // The other extra fields are carried over. The old Zip64 field is dropped because the new
      // one replaces it.
      format::ForEachExtra(r.extra, r.extra_size,
                           [&](uint16_t id, const unsigned char* d, size_t n) {
                             if (id != format::kExtraZip64)
                               format::AppendExtraField(extra, id, d, n);
                             return true;
                           });
      format::AppendExtraField(extra, format::kExtraZip64, values.data(), values.size());
      if (extra.size() > 0xFFFF) return false;
      out.insert(out.end(), dir.data() + at, dir.data() + at + format::kCentralHeaderSize);
      out.insert(out.end(), r.name, r.name + r.name_size);
      out.insert(out.end(), extra.begin(), extra.end());
      out.insert(out.end(), r.comment, r.comment + r.comment_size);
      // Taken after the last insert, since growing out may move its bytes. The index record_at
      // stays valid.
      unsigned char* h = out.data() + record_at;
      format::SetCentralExtraSize(h, static_cast<uint16_t>(extra.size()));
      format::Put16(h + 34, 0);
      format::SetCentralHeaderAt(h, format::kMarker32);
    }
    // Steps by the old record's length, which may differ from that of the record just written.
    at += r.length();
  }
  // Measured before the end records are added to out, as they must state the size of the directory
  // alone.
  const uint64_t new_size = out.size();
  const std::vector<unsigned char> comment(e.comment, e.comment + e.comment_size);
  format::AppendEndRecords(out, entries, dir_start, new_size,
                           end.zip64.ok() || format::EndNeedsZip64(entries, dir_start, new_size),
                           made_by, needed, comment);
  // The returns of false all come before this write, so false means the joined bytes are
  // unchanged. The new directory starts where the old one did, and no file data moves.
  Check(engine::PWriteAll(fd, out.data(), out.size(), dir_start));
  // The new directory and end records may be shorter than the old ones, whose tail would otherwise
  // remain at the end of the file.
  if (::ftruncate(fd, static_cast<off_t>(dir_start + out.size())) != 0) rtl::RaiseInOutError(errno);
  return true;
}

}  // namespace

JoinedArchive::JoinedArchive(const SplitParts& parts) {
  // The local owner holds the descriptor until the end, because the destructor does not run if
  // this constructor throws.
  UniqueFd out = OpenJoinFile();
  std::vector<uint64_t> starts;
  uint64_t size = 0;
  for (const std::string& part : parts.paths) {
    UniqueFd in = OpenRead(part);
    struct stat st;
    if (!in.Valid() || ::fstat(in.Get(), &st) != 0 || !S_ISREG(st.st_mode)) Missing(part);
    // Recorded before size grows: parts of 1000, 1000 and 300 bytes start at 0, 1000 and 2000.
    starts.push_back(size);
    const uint64_t len = static_cast<uint64_t>(st.st_size);
    Check(engine::CopyRange(in.Get(), 0, out.Get(), size, len));
    size += len;
  }
  if (parts.style == SplitParts::kZipSplit) {
    RewriteDirectory(out.Get(), size, starts);
  } else {
    // Cut at fixed sizes: the archive ends in the last part, or a part after it is missing.
    const format::ArchiveEnd end =
        format::ReadArchiveEnd(engine::PReader(out.Get()), size, format::CommentRule::kFits);
    // No end record after a ZIP beginning means the set stops early: with three parts found, .004
    // is reported. If the first part does not begin like a ZIP, the joined bytes are left for the
    // reader to judge.
    if (!end.end.ok() && StartsLikeZip(parts.paths.front())) {
      const std::string& last = parts.paths.back();
      Missing(
          Numbered(Stem(last), static_cast<long>(parts.paths.size()) + 1, Extension(last).size()));
    }
  }
  fd_ = out.Release();
  // The file has no name, so it is reached through this process's descriptor table. The path works
  // only while fd_ stays open.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

JoinedArchive::~JoinedArchive() {
  // Closing the last descriptor frees the file's space. A reader that has opened Path() itself
  // keeps the data until it closes too.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tarvil
