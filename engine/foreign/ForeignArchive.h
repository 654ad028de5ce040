// Archives of other formats than ZIP (tar with any compression, 7z, RAR, ISO 9660, cpio, cab,
// LHA, xar, ar, WARC), read through libarchive, read-only. ZIP is never read here: the ZIP
// reader and the unzip engine own it, so a file is foreign only when it is not a ZIP.
//
// What a file is comes from its content (libarchive's own detection over the formats and
// compressions below), never from its name. mtree is left out on purpose: its entries name
// files on the reading machine, whose contents libarchive would then read.
//
// No Qt here; the archive component reaches this through the listing below and the entry
// point ForeignEngExec, which takes the unzip engine's record and reports as it does.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/EngineRecords.h"

namespace tarvil::engine::foreign {

// One entry as the archive holds it.
struct ForeignEntry {
  // The stored name's bytes, a leading "./" and "/" runs kept as stored; ends with "/" for a
  // folder.
  std::string name;
  uint64_t size = 0;     // the file's length; 0 when the format does not say
  int64_t mtime = 0;     // seconds since the epoch, UTC
  mode_t mode = 0;       // type and permission bits
  std::string hardlink;  // a hard link: the stored name of the entry it links to
  std::string symlink;   // a symbolic link: its target
  bool encrypted = false;
};

struct ForeignListing {
  // The format as people name it: "tar", "tar.gz", "tar.zst", "7z", "RAR", "ISO 9660", ...
  std::string format;
  std::vector<ForeignEntry> entries;
  bool complete = false;  // the end of the archive was reached
  std::string error;      // why the listing ended early (entries before it stay)
};

// The format of the file at path when libarchive reads it and it is neither a ZIP nor a file
// of no known format; "" otherwise (also when it cannot be opened).
std::string Identify(const std::string& path);

// Every entry of the archive at path, in archive order. A file that is not a foreign archive
// gives an empty format and an error.
ForeignListing List(const std::string& path);

// "a 7z archive", "an ISO 9660 image": the format in a phrase for a status line or a message.
std::string Describe(const std::string& format);
// The words around the format in that phrase, for a window that says it in other languages:
// the noun after it and whether the English article is "an".
enum class FormatNoun { kArchive, kImage, kPackage };
struct FormatWords {
  FormatNoun noun;
  bool an;
};
FormatWords WordsFor(const std::string& format);

}  // namespace tarvil::engine::foreign

extern "C" {
// Extracts or tests the entries of a foreign archive as UnzEngExec does a ZIP's: the same
// record (ArchiveName, FileSpecs, DirNames, OverWrite, Update, Freshen, TestOnly,
// NameEncoding), the same reports and messages, the same destination rules. Returns the
// number of files extracted, or with TestOnly the number of entries found intact.
int32_t ForeignEngExec(UnzipParams* params);
}
