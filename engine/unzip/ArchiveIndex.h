// The archive being extracted: opened and locked, its central directory read by us (for the
// offsets libzip does not show) and cross-checked against libzip's reading of it, and every
// entry's byte range checked against the others.
//
// Nothing here writes; the index may be read from several threads once it is built
// (DataStart/pread need no shared state), while the libzip handle serves one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <zip.h>

#include "engine/common/Outcome.h"
#include "engine/common/UniqueFd.h"

namespace tarvil::engine::unzip {

struct EntryInfo {
  std::string name;   // the stored name's bytes
  std::string shown;  // the name as the listing shows it (names::EntryName::display)
  std::string path;   // the name written on disk, UTF-8 with "/" separators
  bool folder = false;
  uint64_t size = 0;  // uncompressed size, as the central directory declares it
  uint64_t comp_size = 0;
  uint32_t crc = 0;
  uint16_t method = 0;  // for WinZip AES entries the real method, from their 0x9901 field
  uint16_t flags = 0;   // general purpose bit flag
  bool encrypted = false;
  int aes_strength = 0;  // WinZip AES: 1, 2 or 3 (128, 192, 256 bits); 0 for PKWARE or none
  int aes_version = 0;   // 1 (AE-1) or 2 (AE-2, whose CRC is not kept)
  uint16_t aes_method = 0;
  uint16_t local_time = 0;     // the local header's DOS time: the check byte of a PKWARE entry
                               // with a data descriptor
  bool unix_mode = false;      // the external attributes carry Unix mode bits
  uint32_t mode = 0;           // st_mode bits from the archive when unix_mode
  int64_t mtime = 0;           // seconds since the epoch
  bool dos_time_only = true;   // mtime came from the 2-second DOS field
  uint64_t header_offset = 0;  // local header, from the start of the file
  uint64_t data_start = 0;     // first byte of the entry's data; 0 when the local header is bad
  std::string range_fault;     // non-empty: the entry's data cannot be read safely (why)
  std::string local_name;      // the local header's name, kept only when it differs from name
                               // (and does not decide to the same name)
  int host = -1;               // the high byte of "version made by"

  bool IsFolder() const { return folder; }
  bool IsSymlink() const { return unix_mode && (mode & 0170000) == 0120000; }
};

class ArchiveIndex {
 public:
  ~ArchiveIndex();

  // Opens and locks path into *opened. Legacy names are decoded with code_page ("" detects
  // it). A failure leaves *opened as it was and returns the message to report.
  static Outcome Open(const std::string& path, const std::string& code_page,
                      std::unique_ptr<ArchiveIndex>* opened);

  const std::vector<EntryInfo>& Entries() const { return entries_; }
  zip_t* Zip() const { return zip_; }
  int Fd() const { return fd_.Get(); }

 private:
  ArchiveIndex() = default;
  // Where the central directory is and how much it claims, once the end records were found
  // and the claim fits in the file.
  struct Directory {
    uint64_t count = 0;
    uint64_t size = 0;
  };
  // libzip reads beside ours when it claims at most this many entries.
  static constexpr uint64_t kLibzipBeside = 1u << 16;

  // Each step below fails with the reason an "Error reading archive" message gives.
  Outcome LocateDirectory(Directory* where);
  // True when a local header's name, stored in other bytes than the directory's, still
  // decides to the entry's name (a Unicode Path field in each, or other legacy bytes).
  bool SameDecidedName(const EntryInfo& e, const std::string& local_name, uint16_t local_flags,
                       std::string_view local_extra) const;
  Outcome ReadEntries(const Directory& where, const std::string& code_page);
  zip_t* OpenLibzip(int dup_fd, int* zerr) const;
  // libzip once more, after it refused the whole archive for entries' AES fields (see
  // aes_refused_): through a view in which those entries' records read as stored.
  zip_t* OpenLibzipMasked(int* zerr) const;
  Outcome CrossCheck();
  void CheckRanges();

  UniqueFd fd_;  // holds the exclusive lock
  uint64_t file_size_ = 0;
  uint64_t cd_start_ = 0;
  uint64_t shift_ = 0;  // bytes put in front of the archive without its offsets being moved
  zip_t* zip_ = nullptr;
  std::vector<EntryInfo> entries_;
  std::string name_page_;  // the code page the legacy names were decided with
  // The file offsets of the central records whose WinZip AES field libzip refuses (no field,
  // one of another length or vendor, an unknown version or key strength): libzip would refuse
  // the whole archive for any of them, ours refuses only those entries, by name.
  std::vector<std::pair<size_t, uint64_t>> aes_refused_;  // (entry, record's offset)
};

}  // namespace tarvil::engine::unzip
