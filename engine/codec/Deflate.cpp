// Deflate (method 8): libdeflate for a whole stream at once, ISA-L's or zlib's inflate for a
// stream read in steps.
#include <libdeflate.h>
#include <zlib.h>
#if TARVIL_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/codec/BufferDecoder.h"
#include "engine/codec/Methods.h"

namespace tarvil::engine::codec {

namespace {

// What the streaming inflaters read from their source at a time.
constexpr size_t kStreamInput = 256u << 10;
constexpr size_t kZlibInput = 64u << 10;

// Small deflated entries: the whole stream inflated at once into a buffer of the declared size
// plus one byte, so that a longer stream shows as such.
class WholeDeflateDecoder : public Decoder {
 public:
  WholeDeflateDecoder(ByteSource& in, uint64_t comp_size, uint64_t size)
      : in_(in), comp_size_(comp_size), size_(size) {}
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    const unsigned char* data = nullptr;
    Status status = ReadView(out, n, &data, got);
    if (status == Status::kData) std::memcpy(out, data, *got);
    return status;
  }
  Status ReadView(unsigned char*, size_t n, const unsigned char** data, size_t* got) override {
    *got = 0;
    if (!decoded_) {
      decoded_ = true;
      Decode();
    }
    if (Failed(Failure())) return Failure();
    size_t left = produced_ - pos_;
    if (left == 0) return Status::kEnd;
    size_t take = std::min(n, left);
    *data = output_.get() + pos_;
    pos_ += take;
    *got = take;
    return Status::kData;
  }

 private:
  void Decode() {
    // Neither buffer is initialised: one is read into, the other inflated into.
    std::unique_ptr<unsigned char[]> input(new unsigned char[comp_size_]);
    for (size_t have = 0; have < comp_size_;) {
      size_t got = 0;
      if (IoStatus io = in_.Read(input.get() + have, comp_size_ - have, &got); !io) {
        Fail(Status::kReadError, io);
        return;
      }
      if (got == 0) {
        Fail(Status::kTruncated);
        return;
      }
      have += got;
    }
    size_t capacity = size_ + 1;
    output_.reset(new unsigned char[capacity]);
    libdeflate_decompressor* d = Decompressor();
    if (d == nullptr) {
      Fail(Status::kNoMemory);
      return;
    }
    size_t produced = 0;
    libdeflate_result res = libdeflate_deflate_decompress(d, input.get(), comp_size_, output_.get(),
                                                          capacity, &produced);
    if (res == LIBDEFLATE_INSUFFICIENT_SPACE) {
      // More than declared + 1: hand out declared + 1 so that the caller reports the lie.
      produced = capacity;
    } else if (res != LIBDEFLATE_SUCCESS) {
      Fail(Status::kDamaged);
      return;
    }
    produced_ = produced;
  }

  // One per thread, kept: allocating one costs more than inflating a small file.
  static libdeflate_decompressor* Decompressor() {
    struct Holder {
      libdeflate_decompressor* d = libdeflate_alloc_decompressor();
      ~Holder() {
        if (d != nullptr) libdeflate_free_decompressor(d);
      }
    };
    thread_local Holder holder;
    return holder.d;
  }

  ByteSource& in_;
  const size_t comp_size_, size_;
  bool decoded_ = false;
  std::unique_ptr<unsigned char[]> output_;
  size_t produced_ = 0;
  size_t pos_ = 0;
};

#if TARVIL_HAVE_ISAL
class IsalStreamDecoder : public Decoder {
 public:
  explicit IsalStreamDecoder(ByteSource& in)
      : in_(in), input_(kStreamInput), state_(new inflate_state) {
    isal_inflate_init(state_.get());
    state_->crc_flag = ISAL_DEFLATE;  // raw deflate; the caller checks the CRC
  }
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    if (Failed(Failure())) return Failure();
    if (ended_ || n == 0) return ended_ ? Status::kEnd : Status::kData;
    inflate_state& st = *state_;
    st.next_out = out;
    st.avail_out = static_cast<uint32_t>(std::min<size_t>(n, 1u << 30));
    while (st.avail_out > 0) {
      if (st.avail_in == 0 && !input_done_) {
        size_t r = 0;
        if (IoStatus io = in_.Read(input_.data(), input_.size(), &r); !io)
          return Fail(Status::kReadError, io);
        if (r == 0) {
          input_done_ = true;
        } else {
          st.next_in = input_.data();
          st.avail_in = static_cast<uint32_t>(r);
        }
      }
      const uint32_t out_before = st.avail_out, in_before = st.avail_in;
      int rc = isal_inflate(&st);
      if (rc < 0) return Fail(Status::kDamaged);
      if (st.block_state == ISAL_BLOCK_FINISH) {
        ended_ = true;
        break;
      }
      // All of the input taken and nothing more comes out: the stream is cut short.
      if (input_done_ && st.avail_in == 0 && st.avail_out == out_before && in_before == 0)
        return Fail(Status::kTruncated);
    }
    *got = static_cast<size_t>(st.next_out - out);
    if (*got == 0 && ended_) return Status::kEnd;
    return Status::kData;
  }

 private:
  ByteSource& in_;
  std::vector<unsigned char> input_;
  std::unique_ptr<inflate_state> state_;  // tens of KiB: not on the stack
  bool input_done_ = false;
  bool ended_ = false;
};
#endif

class ZlibInflater : public Decoder {
 public:
  explicit ZlibInflater(ByteSource& in) : in_(in), input_(kZlibInput) {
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
      if (rc != Z_OK && rc != Z_BUF_ERROR) return Fail(Status::kDamaged);
    }
    *got = static_cast<size_t>(z_.next_out - out);
    if (*got == 0 && ended_) return Status::kEnd;
    return Status::kData;
  }

 private:
  ByteSource& in_;
  std::vector<unsigned char> input_;
  z_stream z_{};
  bool ready_ = false, ended_ = false;
};

}  // namespace

std::unique_ptr<Decoder> MakeWholeInflater(ByteSource& in, uint64_t comp_size, uint64_t size) {
  return std::make_unique<WholeDeflateDecoder>(in, comp_size, size);
}

std::unique_ptr<Decoder> MakeStreamInflater(ByteSource& in) {
#if TARVIL_HAVE_ISAL
  return std::make_unique<IsalStreamDecoder>(in);
#else
  return MakeZlibInflater(in);
#endif
}

std::unique_ptr<Decoder> MakeZlibInflater(ByteSource& in) {
  return MakeReady<ZlibInflater>(in);
}

}  // namespace tarvil::engine::codec
