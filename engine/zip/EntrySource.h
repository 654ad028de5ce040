// A libzip source that hands over a packed file's data as it will stand in the archive.
// Its stat reports the method, both sizes and the CRC, so libzip copies deflated data as
// it is (no recompression, no data descriptor: the local header carries the real sizes).
#pragma once

#include <zip.h>

#include <ctime>

#include "engine/zip/Packer.h"

namespace tarvil::engine::zip {

// spill_fd stays open while libzip may read; mtime is the entry's time.
zip_source_t* NewEntrySource(zip_t* archive, const Packed& packed, int spill_fd, time_t mtime);

}  // namespace tarvil::engine::zip
