// Reading a source file and deflating it, apart from writing the archive. A packed file
// is held in the spill file (an unnamed temporary file beside the archive) until libzip
// copies it into the new archive as already-compressed data; a large file that does not
// shrink is not copied there but read again from its source when the archive is written.
//
// The steps (read, compress, spill) are separate so that compressing can move to worker
// threads while reporting stays with the caller.
#pragma once

#include <libdeflate.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/common/Reporter.h"

namespace tarvil::zipeng {

struct Packed {
  bool deflated = false;   // else stored
  uint32_t crc = 0;
  uint64_t size = 0;       // uncompressed
  uint64_t comp_size = 0;  // bytes the entry's data takes in the archive
  bool from_source = false;  // stored and read again from source_path at write time
  uint64_t spill_offset = 0;
  std::string source_path;
  int raw_fd = -1;  // >= 0: the data is copied as it is from this file at raw_offset
  uint64_t raw_offset = 0;
};

// The unnamed temporary file that holds packed data until the archive is written.
class Spill {
 public:
  Spill() = default;
  ~Spill();
  Spill(const Spill&) = delete;
  Spill& operator=(const Spill&) = delete;

  bool Create(const std::string& folder);  // false with errno set
  int fd() const { return fd_; }
  uint64_t end() const { return end_; }
  bool Append(const void* data, size_t n);  // false with errno set
  // Drops everything from offset on (an attempt that was not kept).
  void Rewind(uint64_t offset) { end_ = offset; }

 private:
  int fd_ = -1;
  uint64_t end_ = 0;
};

enum class PackOutcome { Done, Stopped, SourceError, SpillError };

class Packer {
 public:
  explicit Packer(int level);  // 0 stores, 1..9 deflate
  ~Packer();
  Packer(const Packer&) = delete;
  Packer& operator=(const Packer&) = delete;

  // Reads the file at path, reporting action 2 per 32 KiB through reporter, and packs it
  // into spill. SourceError and SpillError leave errno in *err; Stopped means the callback
  // asked to stop.
  PackOutcome Pack(const std::string& path, Spill& spill, tarvil::engine::Reporter& reporter,
                   Packed* out, int* err);

  // Files up to this size are compressed as one buffer; larger ones are streamed.
  static constexpr uint64_t kWholeBufferLimit = 32u << 20;

 private:
  PackOutcome PackWhole(int fd, uint64_t size_hint, Spill& spill,
                        tarvil::engine::Reporter& reporter, Packed* out, int* err);
  PackOutcome PackStream(int fd, const std::string& path, Spill& spill,
                         tarvil::engine::Reporter& reporter, Packed* out, int* err);

  int level_;
  libdeflate_compressor* compressor_ = nullptr;
  std::vector<unsigned char> in_;
  std::vector<unsigned char> out_;
};

}  // namespace tarvil::zipeng
