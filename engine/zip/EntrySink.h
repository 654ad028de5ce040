// Where the entries of an add go. The add pipeline (AddPipeline) decides what each entry is
// (a folder, or a file deflated or stored, packed whole or in chunks) and hands it over in
// list order; a sink carries that out in its own way and owns the commit, the one moment
// the archive on disk changes. Two kinds: a new archive, written as the entries come
// (NewArchiveSink), and an existing one, which libzip rewrites at the commit
// (ExistingArchiveSink). Which one an add has is settled once, before the pipeline starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/common/Outcome.h"
#include "engine/common/Status.h"
#include "engine/zip/Collector.h"

namespace tarvil::engine::zip {

// What the archive records of an entry besides its name.
struct EntryData {
  uint32_t dos = 0;         // its time
  uint32_t attributes = 0;  // external attributes: the Unix mode above, 0x10 for a folder
  bool deflated = false;    // else stored
  uint32_t crc = 0;
  uint64_t size = 0;       // the file's length
  uint64_t comp_size = 0;  // the length of its data in the archive (before any encryption)
};

class EntrySink {
 public:
  virtual ~EntrySink() = default;

  // The DOS time of the entry an item of this stored name would replace; none when it adds
  // a new entry.
  virtual std::optional<uint32_t> Replaces(const std::string& name) const = 0;

  virtual Outcome AddFolder(const AddItem& item, const EntryData& data) = 0;

  // A file's entry, in this order: StartFile; its data in order, packed (Append) or, for a
  // large file at level 0, its own bytes (AppendStored); StoreInstead when the data so far
  // is not to be kept and the file is to be stored as it is (crc and size: what was read
  // when it was packed); then FinishFile.
  virtual Outcome StartFile(const AddItem& item) = 0;
  virtual Outcome Append(const unsigned char* data, size_t n) = 0;
  virtual Outcome AppendStored(const unsigned char* data, size_t n) = 0;
  virtual Outcome StoreInstead(const AddItem& item, uint32_t crc, uint64_t size) = 0;
  virtual Outcome FinishFile(const AddItem& item, const EntryData& data) = 0;

  // How a failed write of an entry's data is reported (the pipeline's own failures, such
  // as a worker out of memory, are reported as one).
  virtual Outcome WriteFailure(IoStatus status) const = 0;

  // Puts the archive in place with every entry handed over; before this the archive on
  // disk is as it was, and dropping the sink leaves it so.
  virtual Outcome Commit() = 0;
  // The newest DOS time of the entries the archive keeps from before the add (0: none).
  virtual uint32_t NewestKept() const = 0;
};

}  // namespace tarvil::engine::zip
