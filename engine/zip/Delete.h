// The delete of a zip engine call: the entries of the given stored names go, the rest stay
// byte for byte. An archive whose layout is plain (RawDelete) is copied without them; any
// other is rewritten by libzip. Deleting the last entry leaves an archive of an end record
// only, never a missing file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/common/Reporter.h"
#include "engine/zip/ArchiveFile.h"

namespace tarvil::engine::zip {

// The archive is open and exists. Returns the number of entries deleted.
int32_t DeleteEntries(ArchiveFile& archive, Reporter& reporter,
                      const std::vector<std::string>& specs, bool zip_time);

}  // namespace tarvil::engine::zip
