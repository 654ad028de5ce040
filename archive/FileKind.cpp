/*
 * Decides what a file is from its bytes, using one descriptor for the type check, the size and the
 * reads of its own. IdentifyFile runs the tests from the most particular to the least: part of a
 * split ZIP, ZIP, an archive libarchive reads, and last the signature table, which only supplies a
 * phrase for a file that cannot be opened as an archive. LooksLikeZip shares the ZIP test but
 * reads just 8 bytes of the head for it. No state is kept between calls.
 */
#include "archive/FileKind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "archive/SplitArchive.h"
#include "engine/common/FileIo.h"
#include "engine/common/UniqueFd.h"
#include "engine/foreign/ForeignArchive.h"
#include "engine/format/ArchiveEnd.h"

namespace tarvil {

namespace {

namespace format = engine::format;

struct Signature {
  size_t at;
  // A view rather than a C string, because the xz and SQLite signatures contain a zero byte and
  // need their length given explicitly.
  std::string_view bytes;
  const char* what;
};

// First match wins: the longer, more particular signatures come before the short ones.
const Signature kSignatures[] = {
    {0, "\x1F\x8B", "a gzip-compressed file"},
    {0, "BZh", "a bzip2-compressed file"},
    {0,
     std::string_view("\xFD"
                      "7zXZ\0",
                      6),
     "an xz-compressed file"},
    {0, "\x28\xB5\x2F\xFD", "a Zstandard-compressed file"},
    {0, "LZIP", "an lzip-compressed file"},
    {0, "\x04\x22\x4D\x18", "an LZ4-compressed file"},
    {0, "\x1F\x9D", "a compress (.Z) file"},
    {0, "7z\xBC\xAF\x27\x1C", "a 7-Zip archive"},
    {0, "Rar!\x1A\x07", "a RAR archive"},
    {257, "ustar", "a tar archive"},
    {0, "MSCF", "a Microsoft cabinet file"},
    {0x8001, "CD001", "an ISO 9660 disc image"},
    {0, "070707", "a cpio archive"},
    {0, "070701", "a cpio archive"},
    {0, "070702", "a cpio archive"},
    {0, "\xC7\x71", "a cpio archive"},
    {0, "!<arch>\ndebian-binary", "a Debian package"},
    {0, "!<arch>\n", "an ar archive"},
    {0, "xar!", "a xar archive"},
    {0, "\xED\xAB\xEE\xDB", "an RPM package"},
    {0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
     "an OLE compound file (an old Office document or an MSI package)"},
    {0, "%PDF-", "a PDF document"},
    {0, "\x89PNG\r\n\x1A\n", "a PNG image"},
    {0, "\xFF\xD8\xFF", "a JPEG image"},
    {0, "GIF8", "a GIF image"},
    {0, std::string_view("SQLite format 3\0", 16), "an SQLite database"},
    {0,
     "\x7F"
     "ELF",
     "an ELF program"},
    {0, "MZ", "a Windows program without an archive"},
};

bool StartsZip(const unsigned char* head, size_t n) {
  auto sig = [&](size_t at, uint32_t value) {
    // The length test comes first, so a short head is never read past its end: a marker in a
    // 6-byte file fails at offset 4, which needs 8 bytes.
    return n >= at + 4 && format::Le32(head + at) == value;
  };
  // A split or spanned archive's first part starts with a marker before its first header.
  constexpr uint32_t kSpanMarker = 0x08074b50, kOneSpanMarker = 0x30304b50;
  return sig(0, format::kLocalSig) ||
         ((sig(0, kSpanMarker) || sig(0, kOneSpanMarker)) && sig(4, format::kLocalSig));
}

// The bytes StartsZip looks at.
constexpr size_t kZipHead = 8;

bool HoldsZip(int fd, uint64_t size, const unsigned char* head, size_t n) {
  if (StartsZip(head, n)) return true;
  // Reached when the start says nothing, as with a program that has an archive appended: the end
  // record alone then decides.
  return format::ReadArchiveEnd(engine::PReader(fd), size, format::CommentRule::kFits).end.ok();
}

}  // namespace

bool LooksLikeZip(const std::string& path) {
  engine::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st;
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  unsigned char head[kZipHead];
  const size_t n = static_cast<size_t>(std::min<uint64_t>(size, kZipHead));
  return engine::PReadAll(fd.Get(), head, n, 0) && HoldsZip(fd.Get(), size, head, n);
}

std::string KnownFormat(const unsigned char* head, size_t n) {
  if (n == 0) return "an empty file";
  // A signature beyond the bytes at hand is passed over: "ustar" at 257 needs a head of at least
  // 262 bytes.
  for (const Signature& s : kSignatures)
    if (n >= s.at + s.bytes.size() && std::memcmp(head + s.at, s.bytes.data(), s.bytes.size()) == 0)
      return s.what;
  return "";
}

FileContent IdentifyFile(const std::string& path) {
  FileContent content;
  // O_NONBLOCK: a FIFO put in the file's place must not hang the look.
  engine::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st;
  // Checked on the open descriptor, so it describes the file that will be read; returning here
  // leaves the kind at kNoFile.
  if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return content;
  // Must precede the ZIP test: a first part starts with a marker and a local header, which
  // StartsZip accepts, so it would be reported as kZip.
  if (IsSplitArchivePart(path)) {
    content.kind = FileKind::kSplitZip;
    return content;
  }
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  std::vector<unsigned char> head(static_cast<size_t>(std::min<uint64_t>(size, kKnownFormatHead)));
  if (!engine::PReadAll(fd.Get(), head.data(), head.size(), 0)) return content;
  // Asked before libarchive, which reads ZIP files too and could otherwise claim one as foreign.
  if (HoldsZip(fd.Get(), size, head.data(), head.size())) {
    content.kind = FileKind::kZip;
    return content;
  }
  if (const std::string foreign = engine::foreign::Identify(path); !foreign.empty()) {
    content.kind = FileKind::kForeign;
    content.what = engine::foreign::Describe(foreign);
    return content;
  }
  content.kind = FileKind::kOther;
  content.what = KnownFormat(head.data(), head.size());
  return content;
}

}  // namespace tarvil
