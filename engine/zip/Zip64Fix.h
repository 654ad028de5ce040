// libzip 1.7.3 writes a central directory entry whose size is exactly 0xFFFFFFFF with that
// value in the 32-bit field (the Zip64 marker) but leaves it out of the Zip64 extra field,
// so readers find the marker and no value. This puts the missing values into the extra
// field and rewrites the directory and end records behind it.
#pragma once

#include <cstdint>

namespace tarvil::engine::zip {

// fd: a complete archive of end bytes, written by libzip. On success *new_end is the
// archive's new length (end when nothing needed fixing). False with errno set on failure.
bool FixZip64Markers(int fd, uint64_t end, uint64_t* new_end);

}  // namespace tarvil::engine::zip
