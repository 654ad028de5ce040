// Where an archive's central directory lies, and what its records say with their Zip64
// values applied. The entry-list reader and the unzip index both find the directory here,
// so that they read the same records of the same file.
#pragma once

#include <cstdint>

#include "engine/format/ArchiveEnd.h"
#include "engine/format/Records.h"

namespace tarvil::engine::format {

enum class DirectoryFault {
  kNone,
  kReadError,    // the file's last bytes could not be read
  kNoEndRecord,  // no end record whose comment fits the file
  kBadZip64End,  // a Zip64 locator leads to no Zip64 end record
  kDoesNotFit,   // the directory's place, size or count does not fit before the end records
};

struct DirectoryPlace {
  DirectoryFault fault = DirectoryFault::kNoEndRecord;
  uint64_t at = 0;     // the directory's first byte in this file
  uint64_t size = 0;   // its length as the end record states it
  uint64_t count = 0;  // the records the end record counts
  // A program put in front of the archive without its offsets being moved (cat sfx a.zip):
  // every offset the archive holds is this many bytes short.
  uint64_t shift = 0;
  uint64_t end_at = 0;  // where the end records begin (the Zip64 end record's start, if any)

  bool ok() const { return fault == DirectoryFault::kNone; }
  // An end record was found, whether or not the directory it names holds up.
  bool end_found() const {
    return fault != DirectoryFault::kReadError && fault != DirectoryFault::kNoEndRecord;
  }
};

// Finds the end record (the last one whose comment fits the file), follows a Zip64 locator
// to its record (or to the one right before the locator, where a program put in front left
// it), and places the directory. The stated offset stands unless it holds no central header
// while the directory that ends where the end records begin does, and that directory's first
// record leads to a local header once moved by the same amount: then every offset is shifted.
DirectoryPlace LocateDirectory(const ReadAt& read, uint64_t file_size);

// A central record's sizes and local header offset, the Zip64 field's values in place of
// the marked 32-bit ones.
struct CentralValues {
  uint64_t size = 0, comp_size = 0, header_at = 0;
};
CentralValues ReadCentralValues(const CentralRecord& r);

// A local header's sizes: a Zip64 field of its extra block gives the real ones when a size
// field holds the marker. The local field carries both sizes (uncompressed first); a field
// of only 8 bytes carries the one that is marked.
struct LocalSizes {
  uint64_t size = 0, comp_size = 0;
};
LocalSizes ReadLocalSizes(const LocalHeader& h, const unsigned char* extra, size_t extra_size);

}  // namespace tarvil::engine::format
