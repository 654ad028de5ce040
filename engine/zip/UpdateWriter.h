// An existing archive as libzip rewrites it: its entries read once when it is opened,
// changes staged on libzip's handle, and one commit that writes the new archive into a
// temporary file beside it (ArchiveFile) and renames it over the old one. Dropping the
// writer without a commit leaves the archive as it was.
#pragma once

#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/common/Outcome.h"
#include "engine/zip/ArchiveFile.h"
#include "engine/zip/Packer.h"

namespace tarvil::engine::zip {

struct Existing {
  zip_uint64_t index;
  uint32_t dos_time;
};

class UpdateWriter {
 public:
  explicit UpdateWriter(ArchiveFile& archive) : archive_(archive) {}

  // Reads the archive's directory through libzip; fails when it cannot be changed or read.
  Outcome Open();
  zip_t* zip() const { return za_.get(); }

  // The first entry of that stored name, or null.
  const Existing* Find(const std::string& name) const;
  // Stored names in directory order.
  const std::vector<std::string>& names() const { return names_; }
  uint64_t count() const { return count_; }
  // The newest DOS time among the entries not dropped.
  uint32_t NewestKept(const std::unordered_set<zip_uint64_t>& dropped) const;
  // The same when the entries are taken by index, each with the time of the first entry of
  // its name.
  uint32_t NewestKeptByName(const std::unordered_set<zip_uint64_t>& dropped) const;

  // Writes the staged archive, without the dropped entries' data checks; on failure the
  // archive is as it was. fault: a file read again at write time that failed.
  Outcome Commit(const std::unordered_set<zip_uint64_t>& dropped, const SourceFault& fault);
  // Drops libzip's handle and what is staged on it.
  void Discard() { za_.reset(); }

 private:
  struct ZipDiscard {
    void operator()(zip_t* za) const { zip_discard(za); }
  };
  Outcome ReaddMarkerSizedEntries(const std::unordered_set<zip_uint64_t>& dropped);

  ArchiveFile& archive_;
  std::unique_ptr<zip_t, ZipDiscard> za_;
  std::unordered_map<std::string, Existing> existing_;
  std::vector<std::string> names_;
  uint64_t count_ = 0;
};

}  // namespace tarvil::engine::zip
