// Writes a new archive straight from the packed entries, in order, into the temporary file
// beside it, as the packing goes: an add that creates the archive needs no second copy of
// its data and no separate writing step. The records are those libzip writes for such an
// archive (made by Unix, no extra fields but Zip64's, the UTF-8 flag for names that are
// UTF-8 beyond ASCII), so the two paths give archives of the same form.
//
// Each entry's local header is reserved when the entry starts and filled in when it is
// finished; a file that reaches 0xFFFFFFFF bytes gets Zip64 sizes in both headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/WinZipAesEncrypt.h"
#include "engine/common/Status.h"
#include "engine/zip/ArchiveFile.h"

namespace tarvil::engine::zip {

class StreamWriter {
 public:
  explicit StreamWriter(ArchiveFile& archive) : archive_(archive) {}
  ~StreamWriter() { Discard(); }
  StreamWriter(const StreamWriter&) = delete;
  StreamWriter& operator=(const StreamWriter&) = delete;

  // Creates the temporary file.
  IoStatus Begin();

  // With a password (not empty), every file entry that follows is encrypted (WinZip
  // AES-256): its data as appended is encrypted on the way, and the headers say so. The
  // password is not copied; it must outlive the writer.
  void SetPassword(const char* password);

  // Reserves the next entry's local header. size: the file's length as it was found.
  IoStatus StartEntry(const std::string& name, uint64_t size, bool folder = false);
  // The entry's data, in order.
  IoStatus Append(const void* data, size_t n);
  // Drops the data appended to the entry so far (it is written again, stored).
  IoStatus RewindData();
  // Fills in the local header and records the entry for the directory.
  IoStatus FinishEntry(bool deflated, uint32_t crc, uint64_t size, uint64_t comp_size, uint32_t dos,
                       uint32_t external_attributes, bool folder);

  // Writes the central directory and replaces the archive with the file (on failure the
  // file is removed by Discard; EEXIST: another writer made the archive meanwhile).
  IoStatus Commit();
  void Discard();

 private:
  IoStatus Flush();
  IoStatus PutAt(uint64_t offset, const unsigned char* data, size_t n);
  IoStatus AppendBytes(const void* data, size_t n, bool encrypt);
  // New keys (a new salt) for the entry, and its salt and password check written.
  IoStatus StartEncryption();

  ArchiveFile& archive_;
  int fd_ = -1;
  uint64_t pos_ = 0;  // where the next byte goes
  std::vector<unsigned char> buf_;
  uint64_t buf_at_ = 0;  // file offset of buf_[0]
  size_t buf_len_ = 0;
  uint64_t writeback_from_ = 0;

  // The entry being written.
  std::string name_;
  uint64_t header_at_ = 0;
  uint64_t data_at_ = 0;
  bool zip64_ = false;
  bool encrypted_ = false;

  const char* password_ = nullptr;
  codec::AesEntryKeys keys_;
  codec::AesEntryEncryptor encryptor_;

  std::vector<unsigned char> directory_;
  uint64_t entries_ = 0;
  bool any_zip64_ = false;
};

}  // namespace tarvil::engine::zip
