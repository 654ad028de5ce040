// One pass over a foreign archive through libarchive: opened on the formats and compressions
// this build reads (none that runs an outside program, no ZIP, no mtree), entry by entry.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string>

#include "engine/common/Outcome.h"
#include "engine/common/UniqueFd.h"
#include "engine/foreign/ForeignArchive.h"
#include "engine/foreign/GzipFeed.h"

namespace tarvil::engine::foreign {

inline constexpr const char* kNoDecryption = "encrypted archives of this format are not supported";

class Reader {
 public:
  // Opens path into *opened; a failure says why libarchive cannot open it. With zip, ZIP
  // archives are read too (for a conversion, which takes any archive), and a password is
  // handed to the formats libarchive decrypts.
  static Outcome Open(const std::string& path, std::unique_ptr<Reader>* opened, bool zip = false,
                      const char* password = nullptr);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  enum class Step { kEntry, kEnd, kFailed };
  // The next entry's header (entry() until the next call), the end, or a failure (error()).
  Step Next();
  archive_entry* entry() const { return entry_; }
  // The entry as this module describes it; call after Next gave kEntry.
  ForeignEntry Describe() const;
  // The entry's data, block by block: *offset where the block goes (a sparse file leaves
  // holes). False at the end (*size 0) or on a failure (failed() then true).
  bool Block(const void** data, size_t* size, int64_t* offset);
  bool failed() const { return failed_; }
  // libarchive's last error, or a plain text when it gave none; kNoDecryption when what
  // failed is encrypted (libarchive decrypts only ZIP entries).
  std::string error() const;
  // The format's name once a header has been read: "" for ZIP, raw data and an empty file,
  // which are not foreign archives.
  bool IsZip() const;
  // Once the archive has ended: whether what libarchive left unread of a compressed stream
  // is intact ("" when it is, or when nothing is left to look at), for a test.
  std::string CheckRest() { return gzip_ ? gzip_->CheckRest() : std::string(); }
  std::string Format() const;

 private:
  Reader() = default;
  // Freed before the descriptor it reads closes (members go in reverse order).
  UniqueFd fd_;
  std::unique_ptr<GzipFeed> gzip_;  // a gzip file's inflation, when done here
  archive* a_ = nullptr;
  archive_entry* entry_ = nullptr;
  bool failed_ = false;
  bool opened_ = false;  // a format was chosen
};

}  // namespace tarvil::engine::foreign
