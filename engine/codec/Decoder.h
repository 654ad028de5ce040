// Decoders for the compression methods the unzip engine reads, behind one small interface.
//
// A decoder pulls the entry's stored bytes (after decryption, when it is encrypted) from a
// ByteSource and hands out the plain bytes; the unzip engine's own paths for deflated entries
// (libdeflate, ISA-L) are decoders of the same kind. Decoders only decode: the caller caps
// what it takes at the declared size, asks for one byte more to catch an entry longer than
// declared, and checks the CRC. A decoder holds no state shared with another, so any number may run
// at once on different threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/common/Outcome.h"
#include "engine/common/Status.h"

namespace tarvil::engine::codec {

// Where a decoder's input comes from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes into out, *got of them; *got is 0 once the input is exhausted.
  virtual IoStatus Read(unsigned char* out, size_t n, size_t* got) = 0;
};

// A source over bytes in memory (tests, fuzzing, a small entry read whole).
class MemorySource : public ByteSource {
 public:
  MemorySource(const unsigned char* data, size_t size) : data_(data), left_(size) {}
  IoStatus Read(unsigned char* out, size_t n, size_t* got) override;

 private:
  const unsigned char* data_;
  size_t left_;
};

// How a decoder's step ended: one value, as libdeflate's result codes. The first two go on;
// every other one is a failure that stays: each later step returns it again.
enum class Status {
  kData,         // bytes handed out; more may follow
  kEnd,          // the stream has ended and everything is handed out
  kDamaged,      // the compressed data does not decode
  kTruncated,    // the compressed data ends before its stream does
  kNoMemory,     // the decoder's memory could not be had
  kMemoryLimit,  // the data asks for more memory than a decoder may take
  kReadError,    // the stored bytes could not be read
  kUnauthentic,  // WinZip AES: the authentication code does not match
};

inline bool Failed(Status s) {
  return s != Status::kData && s != Status::kEnd;
}

// The words for a failure in a report ("the compressed data is damaged"); a read error
// names the system's reason.
std::string Describe(Status failure, IoStatus read);

class Decoder {
 public:
  using Status = codec::Status;

  virtual ~Decoder() = default;
  // Fills up to n bytes; *got is how many. kEnd once the stream has ended and everything is
  // handed out; a failure when the data is damaged, cut short or cannot be read.
  virtual Status Read(unsigned char* out, size_t n, size_t* got) = 0;
  // Like Read, but may instead point *data at bytes the decoder holds (valid until the next
  // call), which saves a copy; otherwise *data is `out`.
  virtual Status ReadView(unsigned char* out, size_t n, const unsigned char** data, size_t* got) {
    *data = out;
    return Read(out, n, got);
  }
  // After the last byte: what can only be checked once the whole entry is read (WinZip AES's
  // authentication code). kEnd when it holds, else the failure.
  virtual Status Verify() { return Status::kEnd; }
  // The failure the decoder stopped on (kData while it has not failed), and its words.
  Status Failure() const { return failure_; }
  std::string Error() const { return Describe(failure_, read_); }

 protected:
  // Records the failure (with the read's status for kReadError) and returns it.
  Status Fail(Status failure, IoStatus read = {}) {
    failure_ = failure;
    read_ = read;
    return failure;
  }
  // Takes over the failure of a decoder this one hands the bytes of, and returns it.
  Status FailAs(const Decoder& inner) {
    failure_ = inner.failure_;
    read_ = inner.read_;
    return failure_;
  }

 private:
  Status failure_ = Status::kData;
  IoStatus read_;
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

// The decoder of `method` reading from `in` (which must outlive it), into *decoder. A failure
// says why there is none: the method is not supported here, or memory ran out.
Outcome MakeDecoder(uint16_t method, ByteSource& in, const EntryFacts& facts,
                    std::unique_ptr<Decoder>* decoder);

}  // namespace tarvil::engine::codec
