// Deleting entries without libzip: the kept entries' bytes are copied as they stand (in
// the kernel where it can), in file order, and a new central directory is written behind
// them. Only archives laid out plainly are taken this way: one disk, entries back to back
// from the first local header to the directory, in directory order, without data
// descriptors. Anything else is left to libzip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/common/Reporter.h"
#include "engine/zip/ArchiveFile.h"

namespace tarvil::engine::zip {

struct RawDeleteResult {
  bool taken = false;       // false: nothing reported, nothing changed; use libzip
  int32_t deleted = 0;      // entries deleted and committed
  uint32_t newest_dos = 0;  // the newest kept entry's DOS date and time
};

// archive: opened and locked. specs: stored names, matched byte for byte.
RawDeleteResult RawDelete(ArchiveFile& archive, tarvil::engine::Reporter& reporter,
                          const std::vector<std::string>& specs);

}  // namespace tarvil::engine::zip
