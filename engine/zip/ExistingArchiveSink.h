// The sink of an add to an archive that exists: each packed file waits in the spill file
// and is staged on libzip's handle with a source (EntrySource) that hands libzip its data
// as it is to stand in the archive; a large file that is stored is read again from its
// source instead. At the commit libzip writes the new archive from these and the
// original's unchanged entries (UpdateWriter), and it replaces the old one.
#pragma once

#include <zip.h>

#include <unordered_set>

#include "engine/zip/ArchiveFile.h"
#include "engine/zip/EntrySink.h"
#include "engine/zip/Packer.h"
#include "engine/zip/UpdateWriter.h"

namespace tarvil::engine::zip {

class ExistingArchiveSink : public EntrySink {
 public:
  // level: the add's (0 to 9). password: the record's own (null or empty: none); it must
  // outlive the sink.
  ExistingArchiveSink(ArchiveFile& archive, int level, const char* password);

  // Reads the archive's directory; fails when the archive cannot be changed or read.
  Outcome Open() { return update_.Open(); }

  std::optional<uint32_t> Replaces(const std::string& name) const override;
  Outcome AddFolder(const AddItem& item, const EntryData& data) override;
  Outcome StartFile(const AddItem& item) override;
  Outcome Append(const unsigned char* data, size_t n) override;
  Outcome AppendStored(const unsigned char*, size_t) override { return {}; }
  Outcome StoreInstead(const AddItem& item, uint32_t crc, uint64_t size) override;
  Outcome FinishFile(const AddItem& item, const EntryData& data) override;
  Outcome WriteFailure(IoStatus status) const override;
  Outcome Commit() override { return update_.Commit(replaced_, write_fault_); }
  uint32_t NewestKept() const override { return update_.NewestKept(replaced_); }

 private:
  Outcome CannotAdd(const AddItem& item) const;
  // Puts the staged entry's time and attributes on it; it replaced `found` when not null.
  void Staged(zip_uint64_t index, const Existing* found, const AddItem& item,
              const EntryData& data);

  ArchiveFile& archive_;
  const int level_;
  const char* password_;
  Spill spill_;
  bool spill_ready_ = false;
  // The file being staged: where its data starts in the spill, and whether it is to be
  // read again from its source when the archive is written.
  uint64_t spill_offset_ = 0;
  bool from_source_ = false;
  std::unordered_set<zip_uint64_t> replaced_;  // entries of the archive that go
  SourceFault write_fault_;  // a file read again at write time that was not as packed
  // Declared last: libzip's handle, whose sources read the spill and record into
  // write_fault_, goes first.
  UpdateWriter update_;
};

}  // namespace tarvil::engine::zip
