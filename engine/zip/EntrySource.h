// A libzip source that hands over a packed file's data as it will stand in the archive.
// Its stat reports the method, both sizes and the CRC, so libzip copies deflated data as
// it is (no recompression, no data descriptor: the local header carries the real sizes).
#pragma once

#include <zip.h>

#include <ctime>

#include "engine/zip/Packer.h"

namespace tarvil::engine::zip {

// spill_fd stays open while libzip may read; mtime is the entry's time. With a password
// the data is handed over encrypted (WinZip AES-256, a salt of its own), and the stat says
// so; the password must outlive the source.
zip_source_t* NewEntrySource(zip_t* archive, const Packed& packed, int spill_fd, time_t mtime,
                             const char* password = nullptr);

}  // namespace tarvil::engine::zip
