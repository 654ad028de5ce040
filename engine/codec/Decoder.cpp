// What every decoder shares (the memory source, the words for a failure, the method names),
// the stored method, and MakeDecoder, which picks the method's decoder.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/codec/Decoder.h"
#include "engine/codec/Deflate64.h"
#include "engine/codec/Methods.h"

namespace tarvil::engine::codec {

// Advances through the caller's bytes without owning them, so they must outlive the source. A
// request larger than left_ is cut to it, and at the end *got is 0.
IoStatus MemorySource::Read(unsigned char* out, size_t n, size_t* got) {
  n = std::min(n, left_);
  if (n > 0) std::memcpy(out, data_, n);
  data_ += n;
  left_ -= n;
  *got = n;
  return {};
}

// The two states that are not failures give an empty string. The switch has no default, so a
// compiler can warn when a new Status lacks its words.
std::string Describe(Status failure, IoStatus read) {
  switch (failure) {
    case Status::kData:
    case Status::kEnd:
      return {};
    case Status::kDamaged:
      return "the compressed data is damaged";
    case Status::kTruncated:
      return "the compressed data ends too early";
    case Status::kNoMemory:
      return "out of memory";
    case Status::kMemoryLimit:
      return "it needs more memory to decode than is allowed";
    case Status::kReadError:
      // strerror needs an error number; EIO is used when the read status carries none.
      return std::string("read error: ") + std::strerror(read.ok() ? EIO : read.err());
    case Status::kUnauthentic:
      return "its authentication code does not match: the data is damaged or the password is "
             "wrong";
  }
  return {};
}

// Also names methods that cannot be decoded here, for the refusal in MakeDecoder.
std::string MethodName(uint16_t method) {
  switch (method) {
    case kStored:
      return "stored";
    case 1:
      return "Shrink";
    case 2:
    case 3:
    case 4:
    case 5:
      return "Reduce";
    case 6:
      return "Implode";
    case kDeflate:
      return "Deflate";
    case kDeflate64:
      return "Deflate64";
    case 10:
      return "PKWARE DCL Implode";
    case kBzip2:
      return "BZip2";
    case kLzma:
      return "LZMA";
    case 18:
      return "IBM TERSE";
    case 19:
      return "IBM LZ77";
    case kZstdOld:
    case kZstd:
      return "Zstandard";
    case 94:
      return "MP3";
    case kXz:
      return "xz";
    case 96:
      return "JPEG";
    case 97:
      return "WavPack";
    case 98:
      return "PPMd";
    case kAes:
      return "AES";
    default:
      // Method 50, for example, is reported as "50".
      return std::to_string(method);
  }
}

// Must agree with the cases of MakeDecoder's switch, so a method is added to or removed from both.
bool MethodSupported(uint16_t method) {
  switch (method) {
    case kStored:
    case kDeflate:
    case kDeflate64:
    case kBzip2:
    case kLzma:
    case kZstdOld:
    case kZstd:
    case kXz:
      return true;
    default:
      return false;
  }
}

namespace {

// Reads straight into the caller's buffer, with no buffer of its own.
class StoredCopy : public Decoder {
 public:
  explicit StoredCopy(ByteSource& in) : in_(in) {}
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    if (IoStatus io = in_.Read(out, n, got); !io) return Fail(Status::kReadError, io);
    // Without the n > 0 test, an empty request would look like the end of the entry.
    return *got == 0 && n > 0 ? Status::kEnd : Status::kData;
  }

 private:
  ByteSource& in_;
};

}  // namespace

Outcome MakeDecoder(uint16_t method, ByteSource& in, const EntryFacts& facts,
                    std::unique_ptr<Decoder>* decoder) {
  // The result goes directly into the caller's pointer, replacing any decoder it held. An
  // unsupported method returns before any assignment and leaves the pointer as it was.
  std::unique_ptr<Decoder>& d = *decoder;
  switch (method) {
    case kStored:
      d = std::make_unique<StoredCopy>(in);
      break;
    case kDeflate:
      // Uses ISA-L's inflate or zlib's, depending on the build.
      d = MakeStreamInflater(in);
      break;
    case kDeflate64:
      d = std::make_unique<Inflater>(in, true);
      break;
    case kBzip2:
      d = MakeBzip2Decoder(in, facts.size);
      break;
    case kLzma:
      d = MakeLzmaDecoder(in, facts.size);
      break;
    case kXz:
      d = MakeXzDecoder(in, facts.size);
      break;
    case kZstdOld:
    case kZstd:
      d = MakeZstdDecoder(in);
      break;
    default:
      return Outcome(kCodeFailed,
                     "its compression method (" + MethodName(method) + ") is not supported");
  }
  // One check serves each factory that reports failure by returning null; the make_unique cases
  // never give null.
  if (d == nullptr) return Outcome(kCodeFailed, "out of memory", ENOMEM);
  return {};
}

}  // namespace tarvil::engine::codec
