// The archive on disk as libzip sees it: one zip_source that reads the original file
// (offsets counted from its first byte, so a self-extracting prefix is simply part of the
// file) and writes the new archive to a temporary file beside it. The temporary file
// starts with the original's prefix, so libzip's offsets (taken from our write position)
// count from the start of the file as before. Commit fsyncs the file and its folder and
// renames it over the archive; rollback removes it. libzip never sees the real path.
#pragma once

#include <zip.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/common/Status.h"

namespace tarvil::engine::zip {

class ArchiveFile {
 public:
  explicit ArchiveFile(std::string path);
  ~ArchiveFile();
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  // Opens and locks an existing archive (a missing one is fine: exists() stays false).
  // Fails when it exists but cannot be opened (EINVAL: it is not a regular file) or is
  // locked by another process (EBUSY).
  IoStatus Open();
  bool exists() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }

  // Length of the bytes before the first local header, from the central directory, and
  // whether the entries may be kept byte for byte when libzip rewrites the archive. Call
  // before NewSource. Returns why the archive must not be rewritten (a directory that does
  // not hold the records it claims, entries that share their data), or an empty text.
  std::string FindPrefix();
  uint64_t prefix() const { return prefix_; }
  // Where entry i's data begins (after its local header), in directory order; false when
  // the directory or the header cannot be read.
  bool DataOffset(size_t i, uint64_t* offset) const;

  // A zip_source over this file for zip_open_from_source; libzip owns it after opening.
  zip_source_t* NewSource(zip_error_t* error);

  // Replaces the archive with its first prefix bytes and an end record only (the archive's
  // last entry was deleted; libzip would remove the file instead), with that comment.
  IoStatus WriteEmpty(uint64_t prefix, const std::vector<unsigned char>& comment = {});

  // A temporary file beside the archive for a writer other than libzip: BeginTemp creates
  // it empty (its descriptor is temp_fd()); CommitTemp cuts it to end bytes and replaces
  // the archive with it as libzip's output is committed (on failure the file is still there
  // for DiscardTemp; EEXIST when the archive was new and another writer has made it since);
  // DiscardTemp removes it.
  IoStatus BeginTemp();
  int temp_fd() const { return temp_fd_; }
  IoStatus CommitTemp(uint64_t end);
  void DiscardTemp() { RollbackWrite(); }

  // A stored file that goes to libzip encrypted, disguised as deflated: the commit puts
  // its headers right (FixZip64Markers).
  void MarkStoredEncrypted(const std::string& name) { stored_aes_.insert(name); }

  // errno of the last failed write or commit (0 when none).
  int last_errno() const { return last_errno_; }

 private:
  static zip_int64_t Callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd);
  zip_int64_t Handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd);
  IoStatus BeginWrite();
  IoStatus CreateTemp();
  // Temporary files of our naming beside the archive that writers killed before their end
  // left behind (nobody holds their lock any more).
  void RemoveStaleTemps();
  IoStatus CommitWrite();
  void RollbackWrite();
  IoStatus CopyPrefix(int out);
  zip_int64_t Fail(int zip_code, int err);
  // libzip copies in 8 KiB pieces; reads are served from a large read-ahead buffer and
  // contiguous writes gathered into a large one, so a raw copy takes few system calls.
  zip_int64_t Read(void* data, uint64_t len);
  IoStatus Write(const void* data, uint64_t len);
  IoStatus FlushWrites();
  // Starts a temporary file that keeps the original's first len bytes, copied in the
  // kernel: unchanged entries before the first change are never read through libzip.
  IoStatus BeginClone(uint64_t len);
  // Starts writing back what has been written so far, so that the commit's fsync has
  // little left to wait for.
  void StartWriteback();

  std::string path_;
  std::string folder_;
  int fd_ = -1;
  uint64_t size_ = 0;
  int64_t mtime_ = 0;
  uint64_t prefix_ = 0;
  std::vector<uint64_t> header_offsets_;
  uint64_t read_pos_ = 0;
  std::string temp_path_;
  int temp_fd_ = -1;
  uint64_t write_pos_ = 0;
  uint64_t write_end_ = 0;
  int last_errno_ = 0;
  int reopened_ = 0;
  bool clone_ok_ = false;
  uint64_t writeback_from_ = 0;
  std::vector<unsigned char> read_buf_;
  uint64_t read_buf_at_ = 0;  // file offset of read_buf_[0]
  size_t read_buf_len_ = 0;
  std::vector<unsigned char> write_buf_;
  uint64_t write_buf_at_ = 0;  // file offset of write_buf_[0]
  size_t write_buf_len_ = 0;
  zip_error_t error_;
  std::unordered_set<std::string> stored_aes_;
};

}  // namespace tarvil::engine::zip
