// The library decoders (bzip2, LZMA, xz, Zstandard), the method names and MakeDecoder.
#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/codec/Decoder.h"
#include "engine/codec/Inflater.h"

namespace tarvil::engine::codec {

namespace {

// One buffer of this size is allocated by each BufferDecoder and each ZlibInflater, so decoders
// running at once each hold 64 KiB of input.
constexpr size_t kInputChunk = 64u << 10;
// What an xz or LZMA entry's dictionary may claim; LZMA2's largest is 1.5 GiB.
constexpr uint64_t kXzMemoryLimit = 1600ull << 20;
// StartRaw compares this with the dictionary after cutting it to the entry's size, so a huge claim
// on a small entry still decodes.
constexpr uint64_t kLzmaDictionaryLimit = 1536ull << 20;
// Zstandard frames may ask for windows up to 2 GiB (--long=31).
constexpr int kZstdWindowLogMax = 31;

// A decoder over a library that takes input and output buffers: it reads the source in
// chunks and calls Step until the output is full or the stream has ended.
class BufferDecoder : public Decoder {
 public:
  explicit BufferDecoder(ByteSource& in) : in_(in), input_(kInputChunk) {}

  // A failure stays: once Fail has recorded one, each later call returns it before touching the
  // library. The call that hands out the last bytes returns kData, and the next one, making
  // nothing, returns kEnd. When a step fails, *got still counts the bytes made before it.
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    if (Failed(Failure())) return Failure();
    while (*got < n && !ended_) {
      // Does nothing while input is left. Once the source is exhausted, Step still runs with no
      // input, because the library may hold output that did not fit before.
      if (!Refill()) return Failure();
      size_t used = 0, made = 0;
      StepResult step =
          Step(input_.data() + in_pos_, in_len_ - in_pos_, &used, out + *got, n - *got, &made);
      in_pos_ += used;
      *got += made;
      if (step == StepResult::kError) return Fail(step_failure_);
      if (step == StepResult::kFrameEnd) {
        // Writers may put several streams one after another; the entry ends with its input.
        if (!Refill()) return Failure();
        // With Multiple() false the decoder ends here even if input is left.
        if (in_pos_ == in_len_ || !Multiple()) {
          ended_ = true;
          break;
        }
        if (!Restart()) return Fail(step_failure_);
        continue;
      }
      // Input is gone, the source has ended and the step neither took nor made a byte, so another
      // pass would change nothing. Without this test the loop would spin forever on a stream that
      // is cut short.
      if (used == 0 && made == 0 && in_pos_ == in_len_ && in_end_) return Fail(Status::kTruncated);
    }
    if (*got == 0 && ended_) return Status::kEnd;
    return Status::kData;
  }

 protected:
  enum class StepResult { kMore, kFrameEnd, kError };
  // An implementation must set *used and *made on every path, errors included, since Read adds
  // both before it looks at the result. Read never passes an out_len of 0. Before returning
  // kError, the reason goes in through StepFail.
  virtual StepResult Step(const unsigned char* in, size_t in_len, size_t* used, unsigned char* out,
                          size_t out_len, size_t* made) = 0;
  // Whether another stream may follow the first, and starting it.
  virtual bool Multiple() const { return false; }
  // Called only when Multiple() is true and input is left after a finished stream.
  virtual bool Restart() { return false; }
  // Only notes the reason; Read turns it into the lasting failure with Fail.
  StepResult StepFail(Status why) {
    step_failure_ = why;
    return StepResult::kError;
  }

  ByteSource& in_;

 private:
  // More input once what was read is used up; false with the read's failure recorded.
  bool Refill() {
    // After the source has once returned 0 bytes it is not read again.
    if (in_pos_ != in_len_ || in_end_) return true;
    size_t got = 0;
    // The read's own status goes along with kReadError so that Error() can name the system's
    // reason.
    if (IoStatus io = in_.Read(input_.data(), input_.size(), &got); !io) {
      Fail(Status::kReadError, io);
      return false;
    }
    in_pos_ = 0;
    in_len_ = got;
    in_end_ = got == 0;
    return true;
  }
  std::vector<unsigned char> input_;
  size_t in_pos_ = 0, in_len_ = 0;
  bool in_end_ = false, ended_ = false;
  Status step_failure_ = Status::kDamaged;
};

// The constructor cannot return a failure, so it leaves the result in ready_; MakeDecoder has to
// ask Ready() before handing the decoder out, because Read does not check it.
class Bzip2Decoder : public BufferDecoder {
 public:
  explicit Bzip2Decoder(ByteSource& in) : BufferDecoder(in) { ready_ = Init(); }
  ~Bzip2Decoder() override {
    // If Restart fails, it has already released the old state and left ready_ false, so nothing is
    // released twice.
    if (ready_) BZ2_bzDecompressEnd(&s_);
  }
  bool Ready() const { return ready_; }

 protected:
  StepResult Step(const unsigned char* in, size_t in_len, size_t* used, unsigned char* out,
                  size_t out_len, size_t* made) override {
    // bzlib declares next_in without const, though it only reads from it.
    s_.next_in = const_cast<char*>(reinterpret_cast<const char*>(in));
    // bzlib counts in unsigned int, so a step is capped at 1 GiB to keep the cast lossless. With 5
    // GiB of output space, the first step offers 1 GiB and Read calls again for the rest.
    s_.avail_in = static_cast<unsigned>(std::min<size_t>(in_len, 1u << 30));
    s_.next_out = reinterpret_cast<char*>(out);
    s_.avail_out = static_cast<unsigned>(std::min<size_t>(out_len, 1u << 30));
    const unsigned in_before = s_.avail_in, out_before = s_.avail_out;
    int rc = BZ2_bzDecompress(&s_);
    *used = in_before - s_.avail_in;
    *made = out_before - s_.avail_out;
    if (rc == BZ_STREAM_END) return StepResult::kFrameEnd;
    if (rc == BZ_OK) return StepResult::kMore;
    return StepFail(rc == BZ_MEM_ERROR ? Status::kNoMemory : Status::kDamaged);
  }
  bool Multiple() const override { return true; }
  // The old state must be released before Init, which zeroes s_ and would lose the pointer to it.
  // The place in the input survives, since BufferDecoder keeps it.
  bool Restart() override {
    BZ2_bzDecompressEnd(&s_);
    ready_ = Init();
    if (!ready_) StepFail(Status::kNoMemory);
    return ready_;
  }

 private:
  bool Init() {
    // The null allocator fields left by this make bzlib use malloc and free.
    std::memset(&s_, 0, sizeof s_);
    return BZ2_bzDecompressInit(&s_, 0, 0) == BZ_OK;
  }
  bz_stream s_;
  bool ready_ = false;
};

// liblzma: the xz container, or raw LZMA1 after the ZIP LZMA header.
class LzmaDecoder : public BufferDecoder {
 public:
  // Nothing is set up in the library yet: raw LZMA needs its header first, so the first Steps do
  // it and a failure there comes out of Read. That is why this class has no Ready().
  LzmaDecoder(ByteSource& in, bool xz, uint64_t size) : BufferDecoder(in), xz_(xz), size_(size) {}
  ~LzmaDecoder() override { lzma_end(&s_); }

 protected:
  StepResult Step(const unsigned char* in, size_t in_len, size_t* used, unsigned char* out,
                  size_t out_len, size_t* made) override {
    *used = *made = 0;
    // Setup may take several Steps, as the header can arrive in pieces; header_ keeps what has
    // come so far.
    if (!ready_) {
      if (xz_) {
        // Passing the memory limit is not noticed here; lzma_code reports it later as
        // LZMA_MEMLIMIT_ERROR, once the headers have been read.
        lzma_ret rc = lzma_stream_decoder(&s_, kXzMemoryLimit, 0);
        if (rc != LZMA_OK) return StepFail(Status::kNoMemory);
      } else {
        // Version (2 bytes), the properties' size (2 bytes), the properties.
        while (header_.size() < 9 && *used < in_len) header_.push_back(in[(*used)++]);
        // Too short to hold the size field yet. The bytes taken are counted in *used; if the
        // source ends here, Read reports the stream as truncated.
        if (header_.size() < 4) return StepResult::kMore;
        // Little-endian: the bytes 05 00 give 5 | 0 << 8 = 5.
        const size_t props = header_[2] | header_[3] << 8;
        // LZMA1 properties are one byte of lc/lp/pb and a four-byte dictionary size, which with
        // the 4 bytes before them makes the 9 collected above.
        if (props != 5) return StepFail(Status::kDamaged);
        if (header_.size() < 9) return StepResult::kMore;
        if (!StartRaw()) return StepResult::kError;
        in += *used;
        // The library must start at the first byte after the header. If 100 bytes came in, 9 go to
        // the header and 91 remain; when lzma_code takes them all, *used becomes 9 + 91 = 100.
        in_len -= *used;
      }
      ready_ = true;
    }
    s_.next_in = in;
    s_.avail_in = in_len;
    s_.next_out = out;
    s_.avail_out = out_len;
    lzma_ret rc = lzma_code(&s_, LZMA_RUN);
    *used += in_len - s_.avail_in;
    *made = out_len - s_.avail_out;
    switch (rc) {
      case LZMA_OK:
        return StepResult::kMore;
      case LZMA_STREAM_END:
        return StepResult::kFrameEnd;
      case LZMA_MEM_ERROR:
        return StepFail(Status::kNoMemory);
      case LZMA_MEMLIMIT_ERROR:
        return StepFail(Status::kMemoryLimit);
      // liblzma returns this when calls in a row make no progress. There is always output space
      // here, so it is input that is lacking.
      case LZMA_BUF_ERROR:
        return StepFail(Status::kTruncated);
      default:
        return StepFail(Status::kDamaged);
    }
  }

 private:
  bool StartRaw() {
    lzma_filter filters[2];
    filters[0].id = LZMA_FILTER_LZMA1;
    filters[0].options = nullptr;
    filters[1].id = LZMA_VLI_UNKNOWN;
    filters[1].options = nullptr;
    // The null allocator makes liblzma allocate the options with malloc, so they are released with
    // std::free below. When this call fails there is nothing to release.
    if (lzma_properties_decode(&filters[0], nullptr, header_.data() + 4, 5) != LZMA_OK) {
      StepFail(Status::kDamaged);
      return false;
    }
    auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
    // The entry's declared size ends the stream, with or without an end marker after it; no
    // more history than that is ever needed, whatever the properties claim.
    filters[0].id = LZMA_FILTER_LZMA1EXT;
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    // The 64-bit size goes in as two halves: 5 GiB, 0x140000000, becomes low 0x40000000 and high
    // 1.
    options->ext_size_low = static_cast<uint32_t>(size_);
    options->ext_size_high = static_cast<uint32_t>(size_ >> 32);
    // A claim of 64 MiB on a 1 MiB entry is cut to 1 MiB, while a 100-byte entry keeps at most
    // LZMA_DICT_SIZE_MIN. The result never exceeds the 32-bit claim, so the cast loses nothing.
    options->dict_size = static_cast<uint32_t>(
        std::min<uint64_t>(options->dict_size, std::max<uint64_t>(size_, LZMA_DICT_SIZE_MIN)));
    if (options->dict_size > kLzmaDictionaryLimit) {
      std::free(options);
      StepFail(Status::kMemoryLimit);
      return false;
    }
    lzma_ret rc = lzma_raw_decoder(&s_, filters);
    // The decoder keeps no pointer to the options once it is set up, and freeing them before
    // looking at rc covers both outcomes.
    std::free(options);
    if (rc != LZMA_OK) {
      StepFail(rc == LZMA_MEM_ERROR ? Status::kNoMemory : Status::kDamaged);
      return false;
    }
    return true;
  }

  const bool xz_;
  const uint64_t size_;
  // The initializer lets the destructor call lzma_end even if no Step ever ran.
  lzma_stream s_ = LZMA_STREAM_INIT;
  bool ready_ = false;
  std::vector<unsigned char> header_;
};

class ZstdDecoder : public BufferDecoder {
 public:
  explicit ZstdDecoder(ByteSource& in) : BufferDecoder(in), d_(ZSTD_createDStream()) {
    // Without this the library refuses windows above its default limit of 128 MiB (log 27).
    if (d_ != nullptr) ZSTD_DCtx_setParameter(d_, ZSTD_d_windowLogMax, kZstdWindowLogMax);
  }
  ~ZstdDecoder() override { ZSTD_freeDStream(d_); }
  bool Ready() const { return d_ != nullptr; }

 protected:
  StepResult Step(const unsigned char* in, size_t in_len, size_t* used, unsigned char* out,
                  size_t out_len, size_t* made) override {
    // Both buffers start at position 0 on each call, so the positions afterwards are this step's
    // counts.
    ZSTD_inBuffer input{in, in_len, 0};
    ZSTD_outBuffer output{out, out_len, 0};
    size_t rc = ZSTD_decompressStream(d_, &output, &input);
    *used = input.pos;
    *made = output.pos;
    if (ZSTD_isError(rc)) {
      ZSTD_ErrorCode code = ZSTD_getErrorCode(rc);
      if (code == ZSTD_error_memory_allocation) return StepFail(Status::kNoMemory);
      // The frame may be sound and only ask for too large a window, so it is kept apart from
      // damaged data.
      if (code == ZSTD_error_frameParameter_windowTooLarge) return StepFail(Status::kMemoryLimit);
      return StepFail(Status::kDamaged);
    }
    // 0: a frame has ended and everything it held is out.
    return rc == 0 ? StepResult::kFrameEnd : StepResult::kMore;
  }
  bool Multiple() const override { return true; }
  // Nothing to reset: after a finished frame, ZSTD_decompressStream starts the next one by itself.
  bool Restart() override { return true; }

 private:
  ZSTD_DStream* d_;
};

}  // namespace

// Asking for more than is left gives a short read; once left_ is 0 each call gives *got = 0, which
// decoders take as the end of input.
IoStatus MemorySource::Read(unsigned char* out, size_t n, size_t* got) {
  n = std::min(n, left_);
  if (n > 0) std::memcpy(out, data_, n);
  data_ += n;
  left_ -= n;
  *got = n;
  return {};
}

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
      // EIO stands in when the status holds no error, so the message still names a reason.
      return std::string("read error: ") + std::strerror(read.ok() ? EIO : read.err());
    case Status::kUnauthentic:
      return "its authentication code does not match: the data is damaged or the password is "
             "wrong";
  }
  return {};
}

// Knows more methods than MakeDecoder can decode, so that a refusal can say "PPMd" and not just
// 98.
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
      return std::to_string(method);
  }
}

// Has to list the same methods as the switch in MakeDecoder; a new decoder needs a case in both.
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

class StoredCopy : public Decoder {
 public:
  explicit StoredCopy(ByteSource& in) : in_(in) {}
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    if (IoStatus io = in_.Read(out, n, got); !io) return Fail(Status::kReadError, io);
    // A request for 0 bytes also gets 0, and must not be mistaken for the end of the input.
    return *got == 0 && n > 0 ? Status::kEnd : Status::kData;
  }

 private:
  ByteSource& in_;
};

class ZlibInflater : public Decoder {
 public:
  explicit ZlibInflater(ByteSource& in) : in_(in), input_(kInputChunk) {
    // Negative window bits select raw deflate, without the zlib header and checksum, which is how
    // ZIP stores it.
    ready_ = inflateInit2(&z_, -MAX_WBITS) == Z_OK;
  }
  ~ZlibInflater() override {
    if (ready_) inflateEnd(&z_);
  }
  bool Ready() const { return ready_; }
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    if (Failed(Failure())) return Failure();
    if (ended_ || n == 0) return ended_ ? Status::kEnd : Status::kData;
    z_.next_out = out;
    // zlib counts in uInt; a request above 1 GiB is filled only in part, and the caller asks
    // again.
    z_.avail_out = static_cast<uInt>(std::min<size_t>(n, 1u << 30));
    while (z_.avail_out > 0) {
      if (z_.avail_in == 0) {
        size_t r = 0;
        if (IoStatus io = in_.Read(input_.data(), input_.size(), &r); !io)
          return Fail(Status::kReadError, io);
        if (r == 0) return Fail(Status::kTruncated);
        z_.next_in = input_.data();
        z_.avail_in = static_cast<uInt>(r);
      }
      int rc = inflate(&z_, Z_NO_FLUSH);
      if (rc == Z_STREAM_END) {
        ended_ = true;
        break;
      }
      // Z_BUF_ERROR only means that this call could make no progress, so it is not treated as
      // damage.
      if (rc != Z_OK && rc != Z_BUF_ERROR) return Fail(Status::kDamaged);
    }
    *got = static_cast<size_t>(z_.next_out - out);
    if (*got == 0 && ended_) return Status::kEnd;
    return Status::kData;
  }

 private:
  ByteSource& in_;
  std::vector<unsigned char> input_;
  // Zeroed so that inflateInit2 finds null allocator fields and uses zlib's own; next_in points
  // into input_, which therefore must not be resized.
  z_stream z_{};
  bool ready_ = false, ended_ = false;
};

}  // namespace

// Returns null with *why set on failure. Classes that set up their library in the constructor are
// asked through Ready(); LzmaDecoder is not, as it starts up in its first Steps.
std::unique_ptr<Decoder> MakeDecoder(uint16_t method, ByteSource& in, const EntryFacts& facts,
                                     std::string* why) {
  switch (method) {
    case kStored:
      return std::make_unique<StoredCopy>(in);
    case kDeflate: {
      auto d = std::make_unique<ZlibInflater>(in);
      if (d->Ready()) return d;
      *why = "out of memory";
      return nullptr;
    }
    case kDeflate64:
      return std::make_unique<Inflater>(in, true);
    case kBzip2: {
      auto d = std::make_unique<Bzip2Decoder>(in);
      if (d->Ready()) return d;
      *why = "out of memory";
      return nullptr;
    }
    case kLzma:
      return std::make_unique<LzmaDecoder>(in, false, facts.size);
    case kXz:
      // The size goes unused for xz, whose container marks its own end.
      return std::make_unique<LzmaDecoder>(in, true, facts.size);
    case kZstdOld:
    case kZstd: {
      auto d = std::make_unique<ZstdDecoder>(in);
      if (d->Ready()) return d;
      *why = "out of memory";
      return nullptr;
    }
    default:
      *why = "its compression method (" + MethodName(method) + ") is not supported";
      return nullptr;
  }
}

}  // namespace tarvil::engine::codec
