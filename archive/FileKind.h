// What a file is, decided by its content and never by its name: the one place where the
// window and tarvil-cli decide whether a file they are given is an archive to open.
//
// A ZIP is a ZIP whatever it is called (.jar, .apk, .epub, .docx, no extension): a local
// header at its first byte (after the marker a split archive's first part starts with), or
// an end record where every reader looks for one, in the file's last 64 KiB. Another known
// format is named, so that a message can say what the file is instead.
#pragma once

#include <cstddef>
#include <string>

namespace tarvil {

enum class FileKind {
  kNoFile,    // nothing to read: missing, a folder, a device, unreadable
  kZip,       // a ZIP archive, or a program with one appended
  kSplitZip,  // one part of a split ZIP archive (name.z01 ... name.zip, name.zip.001 ...)
  kForeign,   // an archive of another format that libarchive reads (tar, 7z, RAR, ISO, ...)
  kOther,     // a file that holds no ZIP archive and no archive of another format
};

struct FileContent {
  FileKind kind = FileKind::kNoFile;
  // For kForeign, its format as a phrase ("a 7z archive"); for kOther, what the file is when
  // its format is known ("a gzip-compressed file"), else "".
  std::string what;
};

FileContent IdentifyFile(const std::string& path);

// Whether the file is a ZIP by IdentifyFile's rules (a local header first, or an end record),
// asking nothing of libarchive: the cheap first half of IdentifyFile.
bool LooksLikeZip(const std::string& path);

// The known format that a file starting with these bytes is in, as a phrase for a message
// ("a gzip-compressed file", "a 7-Zip archive"), or "" when the bytes say nothing known.
// head holds the file's first bytes: up to kKnownFormatHead of them.
constexpr size_t kKnownFormatHead = 0x8006;  // an ISO 9660 image shows itself at 0x8001
std::string KnownFormat(const unsigned char* head, size_t n);

}  // namespace tarvil
