// Decoders for the compression methods the unzip engine reads, behind one small interface.
//
// A decoder pulls the entry's stored bytes (after decryption, when it is encrypted) from a
// ByteSource and hands out the plain bytes. Decoders only decode: the caller caps what it
// takes at the declared size, asks for one byte more to catch an entry longer than declared,
// and checks the CRC. A decoder holds no state shared with another, so any number may run
// at once on different threads.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tarvil::engine::codec {

// Where a decoder's input comes from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes into out; 0 once the input is exhausted; -1 on a failure, with Error().
  virtual ssize_t Read(unsigned char* out, size_t n) = 0;
  const std::string& Error() const { return error_; }

 protected:
  ssize_t Fail(std::string why) {
    error_ = std::move(why);
    return -1;
  }

 private:
  std::string error_;
};

// A source over bytes in memory (tests, fuzzing, a small entry read whole).
class MemorySource : public ByteSource {
 public:
  MemorySource(const unsigned char* data, size_t size) : data_(data), left_(size) {}
  ssize_t Read(unsigned char* out, size_t n) override;

 private:
  const unsigned char* data_;
  size_t left_;
};

class Decoder {
 public:
  enum class Status { kData, kEnd, kError };

  virtual ~Decoder() = default;
  // Fills up to n bytes; *got is how many. kEnd once the stream has ended and everything is
  // handed out; kError with Error() when the data is damaged, cut short or cannot be read.
  virtual Status Read(unsigned char* out, size_t n, size_t* got) = 0;
  const std::string& Error() const { return error_; }

 protected:
  Status Fail(std::string why) {
    error_ = std::move(why);
    return Status::kError;
  }

 private:
  std::string error_;
};

// The ZIP compression methods (the central directory's method field).
enum Method : uint16_t {
  kStored = 0,
  kDeflate = 8,
  kDeflate64 = 9,
  kBzip2 = 12,
  kLzma = 14,
  kZstdOld = 20,  // what early writers used for Zstandard before 93 was assigned
  kZstd = 93,
  kXz = 95,
  kAes = 99,  // WinZip AES: the real method is in the entry's 0x9901 extra field
};

// A readable name of a method ("Deflate64", "PPMd"), or its number when it has none here.
std::string MethodName(uint16_t method);

// Whether MakeDecoder has a decoder for the method.
bool MethodSupported(uint16_t method);

// What a decoder needs to know about the entry besides its bytes.
struct EntryFacts {
  uint64_t size = 0;   // the declared uncompressed size
  uint16_t flags = 0;  // the general purpose bit flag (LZMA: bit 1, an end marker follows)
};

// The decoder of `method` reading from `in` (which must outlive it), or null with *why.
std::unique_ptr<Decoder> MakeDecoder(uint16_t method, ByteSource& in, const EntryFacts& facts,
                                     std::string* why);

}  // namespace tarvil::engine::codec
