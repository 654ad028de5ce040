// libzip 1.7.3 writes a central directory entry whose size is exactly 0xFFFFFFFF with that
// value in the 32-bit field (the Zip64 marker) but leaves it out of the Zip64 extra field,
// so readers find the marker and no value. This puts the missing values into the extra
// field and rewrites the directory and end records behind it.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/common/Status.h"

namespace tarvil::engine::zip {

//
// It also sets right the entries named in stored_aes: stored files encrypted by this engine,
// which libzip is handed as deflated (else it would take the encrypted bytes for the file's
// own and write their length and CRC). Their WinZip AES extra fields get back the method 0,
// and the flags lose the deflate option bits, in both headers.
//
// fd: a complete archive of end bytes, written by libzip. On success *new_end is the
// archive's new length (end when nothing needed fixing).
IoStatus FixZip64Markers(int fd, uint64_t end, uint64_t* new_end,
                         const std::unordered_set<std::string>& stored_aes = {});

}  // namespace tarvil::engine::zip
