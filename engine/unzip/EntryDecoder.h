// Turns one entry's stored data into its bytes. Decoders only decode: the caller caps what it
// takes at the declared size, asks for one byte more to catch an entry that is longer than
// declared, and checks the CRC of what it wrote.
//
// Every entry is read with pread from the archive's descriptor and needs no shared state, so
// several can run at once. Unencrypted stored and deflated entries have paths of their own;
// every other method, and every encrypted entry, goes through engine/codec: the stored bytes,
// then the decryption, then the method's decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/unzip/ArchiveIndex.h"
#include "engine/unzip/Decryption.h"

namespace tarvil::engine::unzip {

class EntryDecoder {
 public:
  enum class Status { kData, kEnd, kError };

  virtual ~EntryDecoder() = default;
  // Fills up to n bytes; *got is how many. kEnd once the data is exhausted; kError with Error().
  virtual Status Read(unsigned char* out, size_t n, size_t* got) = 0;
  // Like Read, but may instead point *data at bytes the decoder holds (valid until the next
  // call), which saves a copy; otherwise *data is `out`.
  virtual Status ReadView(unsigned char* out, size_t n, const unsigned char** data, size_t* got) {
    *data = out;
    return Read(out, n, got);
  }
  // After the last byte: what can only be checked once the whole entry is read (WinZip AES's
  // authentication code). False with Error() when it fails.
  virtual bool Verify() { return true; }
  const std::string& Error() const { return error_; }

 protected:
  Status Fail(std::string why) {
    error_ = std::move(why);
    return Status::kError;
  }

 private:
  std::string error_;
};

// The memory the decoder for `e` holds at once when it inflates the whole entry in one go
// (input and output), else 0.
uint64_t WholeBufferNeed(const EntryInfo& e);

// The decoder for entry `index`, or null with *why when it cannot be read here. An encrypted
// entry needs the keys its password check gave (taken over by the decoder).
std::unique_ptr<EntryDecoder> OpenDecoder(const ArchiveIndex& archive, size_t index,
                                          EntryKeys* keys, std::string* why);

}  // namespace tarvil::engine::unzip
