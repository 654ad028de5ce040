/*
 * Reads an archive's end record and central directory into plain values, pairs those records with
 * a separately read entry list, and turns raw header fields into words and times. Both readers
 * start from the end record; the full one then walks the directory record by record from the place
 * LocateDirectory gives. The other functions open no file: they work only on the entries, strings
 * and numbers handed in, so they can be called in any order.
 */
#include "archive/ArchiveDetails.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_map>

#include "archive/Archiver.h"
#include "engine/common/EntryNames.h"
#include "engine/common/FileIo.h"
#include "engine/common/RegionBytes.h"
#include "engine/common/UniqueFd.h"
#include "engine/format/ArchiveEnd.h"
#include "engine/format/Directory.h"
#include "engine/format/Records.h"

namespace tarvil {

namespace fmt = engine::format;

namespace {

// A zero length returns before p is touched, so an absent field may come with a null pointer.
std::string Bytes(const unsigned char* p, size_t n) {
  return n == 0 ? std::string() : std::string(reinterpret_cast<const char*>(p), n);
}

bool IsAscii(const std::string& s) {
  // The cast matters where char is signed: a byte such as 0xE9 would otherwise be negative and
  // pass as ASCII.
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The AES extra field's data (7 bytes: version, "AE", strength, method), or nullptr.
const unsigned char* AesField(const std::string& extra) {
  const unsigned char* data = nullptr;
  size_t size = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(extra.data());
  // The size check lets callers read the strength at byte 4 and the method at bytes 5 and 6
  // unchecked. The result points into extra, so it is valid only while that string lives
  // unchanged.
  if (!fmt::FindExtra(p, extra.size(), fmt::kExtraWinZipAes, &data, &size) || size < 7)
    return nullptr;
  return data;
}

}  // namespace

std::string ReadArchiveComment(const std::string& path) {
  engine::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  fmt::ArchiveEnd ends = fmt::ReadArchiveEnd(
      engine::PReader(fd.Get()), static_cast<uint64_t>(st.st_size), fmt::CommentRule::kFits);
  return ends.end.ok() ? Bytes(ends.end.record.comment, ends.end.record.comment_size)
                       : std::string();
}

ArchiveDetails ReadArchiveDetails(const std::string& path) {
  ArchiveDetails d;
  engine::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  // From here on an early return hands back what was filled so far with Read still false:
  // FileSize, Comment, Zip64 and some Entries may be set even then.
  if (fd.Get() < 0 || fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return d;
  d.FileSize = static_cast<uint64_t>(st.st_size);
  fmt::ArchiveEnd ends =
      fmt::ReadArchiveEnd(engine::PReader(fd.Get()), d.FileSize, fmt::CommentRule::kFits);
  if (!ends.end.ok()) return d;
  const fmt::EndRecord& end = ends.end.record;
  d.Comment = Bytes(end.comment, end.comment_size);
  d.Zip64 = ends.locator.ok() && ends.zip64.ok();
  // The directory where the listing and the extraction find it (a program put in front
  // without its offsets moved shifts it).
  const fmt::DirectoryPlace place = fmt::LocateDirectory(engine::PReader(fd.Get()), d.FileSize);
  if (!place.ok()) return d;
  const uint64_t count = place.count, shift = place.shift;
  engine::RegionBytes region(fd.Get(), place.at, place.size);
  uint64_t pos = 0;
  // Starts at the directory itself, so an archive without entries counts everything before its
  // directory as prefix.
  uint64_t first = place.at;
  for (uint64_t n = 0; n < count; ++n) {
    fmt::CentralRecord c;
    if (!engine::ReadCentralAt(region, pos, &c)) return d;
    CentralDetails& e = d.Entries.emplace_back();
    e.MadeBy = c.made_by;
    e.Needed = c.needed;
    e.Flags = c.flags;
    e.Method = c.method;
    e.Internal = c.internal;
    e.External = c.external;
    e.DosTime = c.dos_time;
    e.Crc = c.crc;
    e.Name = Bytes(c.name, c.name_size);
    e.Extra = Bytes(c.extra, c.extra_size);
    e.Comment = Bytes(c.comment, c.comment_size);
    // HeaderAt stays as the archive records it. Only the prefix adds the shift: with 1000 bytes in
    // front, unmoved offsets and a first header recorded at 0, first becomes 1000.
    const fmt::CentralValues values = fmt::ReadCentralValues(c);
    e.Size = values.size;
    e.CompressedSize = values.comp_size;
    e.HeaderAt = values.header_at;
    first = std::min(first, e.HeaderAt + shift);
    pos += c.length();
  }
  d.Prefix = first;
  d.Read = true;
  return d;
}

std::vector<int> MatchCentral(const std::vector<ZipDirEntry>& entries,
                              const ArchiveDetails& details) {
  std::vector<int> match(entries.size(), -1);
  std::unordered_multimap<std::string, int> byName;
  std::vector<bool> used(details.Entries.size(), false);
  // Matches in place are settled for the whole list first, so that a displaced entry cannot take a
  // record that a later entry of the same name matches at its own index. For a, b, c against b, a,
  // c this pass pairs c, and the last one pairs a with 1 and b with 0.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i < details.Entries.size() && details.Entries[i].Name == entries[i].FileName) {
      match[i] = static_cast<int>(i);
      used[i] = true;
    }
  }
  for (size_t j = 0; j < details.Entries.size(); ++j)
    if (!used[j]) byName.emplace(details.Entries[j].Name, static_cast<int>(j));
  for (size_t i = 0; i < entries.size(); ++i) {
    if (match[i] >= 0) continue;
    auto found = byName.find(entries[i].FileName);
    if (found == byName.end()) continue;
    match[i] = found->second;
    // Erased so that no record serves two entries; surplus duplicates in the list keep -1.
    byName.erase(found);
  }
  return match;
}

// Exact names win over folders, and stored names over listed ones, when the same text could mean
// either.
std::string StoredPath(const std::vector<ZipDirEntry>& entries, const std::string& name) {
  for (const ZipDirEntry& e : entries)
    if (e.FileName == name) return name;
  for (const ZipDirEntry& e : entries)
    if (e.DisplayName == name) return e.FileName;
  std::string path = name;
  while (!path.empty() && path.back() == '/') path.pop_back();
  if (path.empty()) return std::string();
  // The final slash keeps "doc" from matching "docs/a".
  const std::string below = path + "/";
  for (const ZipDirEntry& e : entries)
    if (e.FileName.compare(0, below.size(), below) == 0) return below;
  // Listed as decoded: the stored name's first as many parts as the path has.
  const size_t parts = static_cast<size_t>(std::count(path.begin(), path.end(), '/')) + 1;
  for (const ZipDirEntry& e : entries) {
    if (e.DisplayName.compare(0, below.size(), below) != 0) continue;
    size_t at = 0;
    // Finds the slash that ends the last wanted part. For the listed folder "a/b" (two parts) and
    // the stored name "x/y/z", at goes to 1, then 3, and "x/y/" is returned. The test of n lets a
    // search go on past a slash at position 0.
    for (size_t n = 0; n < parts && at != std::string::npos; ++n)
      at = e.FileName.find('/', at == 0 && n == 0 ? 0 : at + 1);
    if (at != std::string::npos) return e.FileName.substr(0, at + 1);
  }
  return std::string();
}

std::string DecodeComment(const std::string& bytes, const std::string& codePage) {
  if (names::IsUtf8(bytes)) return bytes;
  names::NameFacts facts;
  facts.stored = bytes;
  return names::DecideName(facts, codePage).display;
}

std::string EncodeComment(const std::string& text, const TArchiver& archiver,
                          std::string* encoding) {
  if (IsAscii(text)) {
    *encoding = "ASCII";
    return text;
  }
  bool legacy = false;
  // One name is enough: not flagged as UTF-8, holding bytes beyond ASCII, and listed differently
  // from how it is stored, so it was decoded from a code page.
  for (const ZipDirEntry& e : archiver.DirEntries())
    if (!(e.GeneralFlags & fmt::kFlagUtf8) && !IsAscii(e.FileName) && e.DisplayName != e.FileName) {
      legacy = true;
      break;
    }
  std::string bytes;
  // Page bytes that happen to form valid UTF-8 are not used, because DecodeComment would read them
  // as UTF-8. In Windows-1252, "Ã©" is C3 A9, which would come back as "é".
  if (legacy && names::EncodeInCodePage(text, archiver.NameCodePage(), &bytes) &&
      !names::IsUtf8(bytes)) {
    *encoding = archiver.NameCodePage();
    return bytes;
  }
  *encoding = "UTF-8";
  return text;
}

std::string MethodName(uint16_t method) {
  switch (method) {
    case 0:
      return "Stored";
    case 8:
      return "Deflate";
    case 9:
      return "Deflate64";
    case 12:
      return "BZip2";
    case 14:
      return "LZMA";
    case 93:
      return "Zstd";
    case 95:
      return "XZ";
    case 98:
      return "PPMd";
    case 99:
      return "AES";
    default:
      return "Method " + std::to_string(method);
  }
}

std::string LevelName(uint16_t method, uint16_t flags) {
  if (method != 8 && method != 9) return std::string();
  // Bits 1 and 2 hold the level: flags 0x0004 give 2, "Fast".
  switch ((flags >> 1) & 3u) {
    case 1:
      return "Maximum";
    case 2:
      return "Fast";
    case 3:
      return "Super fast";
    default:
      return "Normal";
  }
}

std::string EncryptionName(uint16_t flags, uint16_t method, const std::string& extra) {
  if (!(flags & fmt::kFlagEncrypted)) return "None";
  // Tested before the method, so this bit decides even for method 99.
  if (flags & 0x40u) return "Strong encryption";
  if (method == 99) {
    const unsigned char* aes = AesField(extra);
    if (aes != nullptr) {
      switch (aes[4]) {
        case 1:
          return "AES-128";
        case 2:
          return "AES-192";
        case 3:
          return "AES-256";
        default:
          break;
      }
    }
    // The field is absent, too short or has another strength value.
    return "AES";
  }
  return "ZipCrypto";
}

uint16_t RealMethod(uint16_t method, const std::string& extra) {
  if (method != 99) return method;
  const unsigned char* aes = AesField(extra);
  // Without a usable field the result stays 99, which MethodName shows as "AES".
  return aes != nullptr ? fmt::Le16(aes + 5) : method;
}

std::string HostName(uint16_t madeBy) {
  static const char* const kHosts[] = {"MS-DOS or Windows (FAT)",
                                       "Amiga",
                                       "OpenVMS",
                                       "Unix",
                                       "VM/CMS",
                                       "Atari ST",
                                       "OS/2",
                                       "Macintosh",
                                       "Z-System",
                                       "CP/M",
                                       "Windows (NTFS)",
                                       "MVS",
                                       "VSE",
                                       "Acorn RISC",
                                       "VFAT",
                                       "Alternate MVS",
                                       "BeOS",
                                       "Tandem",
                                       "OS/400",
                                       "macOS"};
  // The high byte is the index into kHosts, so the table's order is fixed: 0x031E gives 3, "Unix",
  // and 0x1400 gives "Host 20".
  const unsigned host = madeBy >> 8;
  if (host < sizeof kHosts / sizeof kHosts[0]) return kHosts[host];
  return "Host " + std::to_string(host);
}

ExtendedTimes ReadExtendedTimes(const std::string& extra) {
  ExtendedTimes t;
  const auto* p = reinterpret_cast<const unsigned char*>(extra.data());
  const unsigned char* data = nullptr;
  size_t size = 0;
  // When this field is found the NTFS one is not consulted, even if some times are missing here.
  if (fmt::FindExtra(p, extra.size(), fmt::kExtraUnixTime, &data, &size) && size >= 1) {
    // The central field may carry only the modification time whatever its flags say.
    const unsigned flags = data[0];
    size_t at = 1;
    // In flag bit order. The values are signed, so times before 1970 come out negative.
    int64_t* fields[] = {&t.Modified, &t.Accessed, &t.Created};
    for (unsigned bit = 0; bit < 3; ++bit) {
      // An absent time takes no space: with flags 5, Modified is at 1 and Created at 5. With flags
      // 7 but only 5 bytes, Modified is read and the others stay 0.
      if (!(flags & (1u << bit))) continue;
      if (at + 4 > size) break;
      *fields[bit] = static_cast<int32_t>(fmt::Le32(data + at));
      at += 4;
    }
    return t;
  }
  // The 32 bytes cover the last read below, 8 bytes at offset 24.
  if (fmt::FindExtra(p, extra.size(), fmt::kExtraNtfs, &data, &size) && size >= 4 + 4 + 24) {
    // Reserved, then tag 1 of 24 bytes: modified, accessed, created in 100 ns since 1601.
    if (fmt::Le16(data + 4) == 1 && fmt::Le16(data + 6) >= 24) {
      auto unix = [&](size_t at) {
        const uint64_t ft = fmt::Le64(data + at);
        // A zero stamp stays 0, "not there", instead of becoming a date in 1601.
        return ft == 0 ? int64_t{0} : static_cast<int64_t>(ft / 10000000u) - 11644473600LL;
      };
      t.Modified = unix(8);
      t.Accessed = unix(16);
      t.Created = unix(24);
    }
  }
  return t;
}

}  // namespace tarvil
