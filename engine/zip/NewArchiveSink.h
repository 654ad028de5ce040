// The sink of an add that creates the archive: each entry is written straight into the
// new archive's temporary file as it comes (StreamWriter), which takes the archive's name
// at the commit unless another writer has made an archive of that name meanwhile.
#pragma once

#include "engine/zip/ArchiveFile.h"
#include "engine/zip/EntrySink.h"
#include "engine/zip/StreamWriter.h"

namespace tarvil::engine::zip {

class NewArchiveSink : public EntrySink {
 public:
  // password: the record's own (null or empty: none); it must outlive the sink.
  NewArchiveSink(ArchiveFile& archive, const char* password);

  std::optional<uint32_t> Replaces(const std::string&) const override { return std::nullopt; }
  Outcome AddFolder(const AddItem& item, const EntryData& data) override;
  Outcome StartFile(const AddItem& item) override;
  Outcome Append(const unsigned char* data, size_t n) override;
  Outcome AppendStored(const unsigned char* data, size_t n) override;
  Outcome StoreInstead(const AddItem& item, uint32_t crc, uint64_t size) override;
  Outcome FinishFile(const AddItem& item, const EntryData& data) override;
  Outcome WriteFailure(IoStatus status) const override;
  Outcome Commit() override;
  uint32_t NewestKept() const override { return 0; }

 private:
  // The temporary file, made with the first entry.
  Outcome EnsureBegun();
  Outcome Written(IoStatus status) const { return status ? Outcome() : WriteFailure(status); }

  ArchiveFile& archive_;
  StreamWriter stream_;
  bool begun_ = false;
  // The entry's data appended so far is the file's own bytes (a large file at level 0).
  bool stored_in_place_ = false;
};

}  // namespace tarvil::engine::zip
