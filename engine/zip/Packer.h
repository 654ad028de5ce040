// Where packed files wait for the archive to be written. A packed file is held in the
// spill file (an unnamed temporary file beside the archive) until libzip copies it into
// the new archive as already-compressed data; a large file that does not shrink is not
// copied there but read again from its source when the archive is written.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/common/Status.h"
#include "engine/common/UniqueFd.h"

namespace tarvil::engine::zip {

// Why a file read again at write time could not be stored: the first one that failed.
struct SourceFault {
  std::string path;      // empty: none
  bool changed = false;  // else it could not be read, err says why
  int err = 0;
};

struct Packed {
  bool deflated = false;  // else stored
  uint32_t crc = 0;
  uint64_t size = 0;         // uncompressed
  uint64_t comp_size = 0;    // bytes the entry's data takes in the archive
  bool from_source = false;  // stored and read again from source_path at write time
  uint64_t spill_offset = 0;
  std::string source_path;
  // from_source: the file as it was packed, which it must still be when read again.
  dev_t source_dev = 0;
  ino_t source_ino = 0;
  struct timespec source_mtim = {};
  SourceFault* fault = nullptr;  // where a failure to read it again is recorded
  int raw_fd = -1;               // >= 0: the data is copied as it is from this file at raw_offset
  uint64_t raw_offset = 0;
};

// The unnamed temporary file that holds packed data until the archive is written.
class Spill {
 public:
  Spill() = default;
  Spill(const Spill&) = delete;
  Spill& operator=(const Spill&) = delete;

  IoStatus Create(const std::string& folder);
  int fd() const { return fd_.Get(); }
  uint64_t end() const { return end_; }
  IoStatus Append(const void* data, size_t n);
  // Drops everything from offset on (an attempt that was not kept).
  void Rewind(uint64_t offset) { end_ = offset; }

 private:
  UniqueFd fd_;
  uint64_t end_ = 0;
};

}  // namespace tarvil::engine::zip
