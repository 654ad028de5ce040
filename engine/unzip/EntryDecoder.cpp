#include "engine/unzip/EntryDecoder.h"

#include <unistd.h>
#include <zlib.h>

#include <libdeflate.h>
#include <openssl/crypto.h>
#if TARVIL_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/common/FileIo.h"

namespace tarvil::engine::unzip {

namespace {

// Entries up to this size are inflated in one call by libdeflate; larger ones stream through
// ISA-L's inflate where the build has it (twice zlib's speed), else through zlib.
constexpr uint64_t kWholeBufferLimit = 64u << 20;
constexpr size_t kInputChunk = 256u << 10;

using codec::Status;

// The range [start, start + length) of the archive: an entry's stored bytes.
class RawSource : public codec::ByteSource {
 public:
  RawSource(int fd, uint64_t start, uint64_t length) : fd_(fd), pos_(start), left_(length) {}
  IoStatus Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    n = static_cast<size_t>(std::min<uint64_t>(n, left_));
    if (n == 0) return {};
    ssize_t r;
    do r = pread(fd_, out, n, static_cast<off_t>(pos_));
    while (r < 0 && errno == EINTR);
    if (r < 0) return IoStatus::FromErrno();
    if (r == 0) return IoStatus::Error(EIO);  // the file ended inside the range
    pos_ += static_cast<uint64_t>(r);
    left_ -= static_cast<uint64_t>(r);
    *got = static_cast<size_t>(r);
    return {};
  }

 private:
  int fd_;
  uint64_t pos_;
  uint64_t left_;
};

// Small deflated entries: the whole stream inflated at once into a buffer of the declared size
// plus one byte, so that a longer stream shows as such.
class WholeDeflateDecoder : public codec::Decoder {
 public:
  WholeDeflateDecoder(int fd, const EntryInfo& e) : fd_(fd), entry_(e) {}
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
    if (codec::Failed(Failure())) return Failure();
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
    std::unique_ptr<unsigned char[]> input(new unsigned char[entry_.comp_size]);
    if (IoStatus io = PReadAll(fd_, input.get(), entry_.comp_size, entry_.data_start); !io) {
      Fail(Status::kReadError, io);
      return;
    }
    size_t capacity = entry_.size + 1;
    output_.reset(new unsigned char[capacity]);
    libdeflate_decompressor* d = Decompressor();
    if (d == nullptr) {
      Fail(Status::kNoMemory);
      return;
    }
    size_t produced = 0;
    libdeflate_result res = libdeflate_deflate_decompress(d, input.get(), entry_.comp_size,
                                                          output_.get(), capacity, &produced);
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

  int fd_;
  const EntryInfo& entry_;
  bool decoded_ = false;
  std::unique_ptr<unsigned char[]> output_;
  size_t produced_ = 0;
  size_t pos_ = 0;
};

#if TARVIL_HAVE_ISAL
class IsalStreamDecoder : public codec::Decoder {
 public:
  IsalStreamDecoder(int fd, const EntryInfo& e)
      : raw_(fd, e.data_start, e.comp_size), input_(kInputChunk), state_(new inflate_state) {
    isal_inflate_init(state_.get());
    state_->crc_flag = ISAL_DEFLATE;  // raw deflate; the caller checks the CRC
  }
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    if (codec::Failed(Failure())) return Failure();
    if (ended_ || n == 0) return ended_ ? Status::kEnd : Status::kData;
    inflate_state& st = *state_;
    st.next_out = out;
    st.avail_out = static_cast<uint32_t>(std::min<size_t>(n, 1u << 30));
    while (st.avail_out > 0) {
      if (st.avail_in == 0 && !input_done_) {
        size_t r = 0;
        if (IoStatus io = raw_.Read(input_.data(), input_.size(), &r); !io)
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
  RawSource raw_;
  std::vector<unsigned char> input_;
  std::unique_ptr<inflate_state> state_;  // tens of KiB: not on the stack
  bool input_done_ = false;
  bool ended_ = false;
};
#endif

class ZipCryptoSource : public codec::ByteSource {
 public:
  ZipCryptoSource(int fd, const EntryInfo& e, std::unique_ptr<codec::ZipCrypto> crypto)
      : raw_(fd, e.data_start + codec::kZipCryptoHeaderLength,
             e.comp_size - codec::kZipCryptoHeaderLength),
        crypto_(std::move(crypto)) {}
  IoStatus Read(unsigned char* out, size_t n, size_t* got) override {
    IoStatus io = raw_.Read(out, n, got);
    if (io) crypto_->Decrypt(out, *got);
    return io;
  }

 private:
  RawSource raw_;
  std::unique_ptr<codec::ZipCrypto> crypto_;
};

// WinZip AES: the encrypted data between the salt and verifier and the authentication code.
class AesSource : public codec::ByteSource {
 public:
  AesSource(int fd, const EntryInfo& e, const codec::AesKeys& keys)
      : fd_(fd),
        mac_at_(e.data_start + e.comp_size - codec::kAesMacLength),
        raw_(fd, e.data_start + codec::AesSaltLength(e.aes_strength) + codec::kAesVerifierLength,
             e.comp_size - codec::AesSaltLength(e.aes_strength) - codec::kAesVerifierLength -
                 codec::kAesMacLength) {
    ready_ =
        ctr_.Init(keys.cipher_key, keys.key_length) && hmac_.Init(keys.mac_key, keys.key_length);
  }
  bool Ready() const { return ready_; }
  IoStatus Read(unsigned char* out, size_t n, size_t* got) override {
    IoStatus io = raw_.Read(out, n, got);
    if (io) {
      hmac_.Update(out, *got);
      ctr_.Process(out, *got);
    }
    return io;
  }
  // Reads what the decoder left of the data, then compares the authentication codes: kEnd
  // when they match.
  Status Verify(IoStatus* read) {
    unsigned char rest[16384];
    for (;;) {
      size_t got = 0;
      if (*read = raw_.Read(rest, sizeof rest, &got); !*read) return Status::kReadError;
      if (got == 0) break;
      hmac_.Update(rest, got);
    }
    unsigned char digest[20], stored[codec::kAesMacLength];
    if (*read = PReadAll(fd_, stored, sizeof stored, mac_at_); !*read) return Status::kReadError;
    if (!hmac_.Final(digest)) {
      *read = IoStatus::Error(EIO);
      return Status::kReadError;
    }
    if (CRYPTO_memcmp(digest, stored, sizeof stored) != 0) return Status::kUnauthentic;
    return Status::kEnd;
  }

 private:
  int fd_;
  uint64_t mac_at_;
  RawSource raw_;
  codec::AesCtr ctr_;
  codec::HmacSha1 hmac_;
  bool ready_ = false;
};

// Any entry through engine/codec: stored bytes, decryption, the method's decoder.
class CodecDecoder : public codec::Decoder {
 public:
  bool Open(int fd, const EntryInfo& e, EntryKeys* keys, std::string* why) {
    if (e.encrypted) {
      if (keys == nullptr || (!keys->aes && !keys->zip_crypto)) {
        *why = "it is encrypted and no password was given";
        return false;
      }
      if (keys->aes) {
        auto aes = std::make_unique<AesSource>(fd, e, *keys->aes);
        if (!aes->Ready()) {
          *why = "its decryption cannot be set up";
          return false;
        }
        aes_ = aes.get();
        source_ = std::move(aes);
      } else {
        source_ = std::make_unique<ZipCryptoSource>(fd, e, std::move(keys->zip_crypto));
      }
    } else {
      source_ = std::make_unique<RawSource>(fd, e.data_start, e.comp_size);
    }
    codec::EntryFacts facts;
    facts.size = e.size;
    facts.flags = e.flags;
    codec_ = codec::MakeDecoder(e.method, *source_, facts, why);
    return codec_ != nullptr;
  }
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    return codec_->Read(out, n, got);
  }
  Status Verify() override {
    if (aes_ == nullptr) return Status::kEnd;
    IoStatus read;
    Status s = aes_->Verify(&read);
    return codec::Failed(s) ? Fail(s, read) : s;
  }

 private:
  std::unique_ptr<codec::ByteSource> source_;
  AesSource* aes_ = nullptr;
  std::unique_ptr<codec::Decoder> codec_;
};

}  // namespace

uint64_t WholeBufferNeed(const EntryInfo& e) {
  if (e.method != ZIP_CM_DEFLATE || e.encrypted || e.size > kWholeBufferLimit ||
      e.comp_size > kWholeBufferLimit)
    return 0;
  return e.size + 1 + e.comp_size;
}

std::unique_ptr<codec::Decoder> OpenDecoder(const ArchiveIndex& archive, size_t index,
                                            EntryKeys* keys, std::string* why) {
  const EntryInfo& e = archive.Entries()[index];
  if (!e.encrypted) {
    if (e.method == ZIP_CM_DEFLATE && WholeBufferNeed(e) > 0)
      return std::make_unique<WholeDeflateDecoder>(archive.Fd(), e);
#if TARVIL_HAVE_ISAL
    if (e.method == ZIP_CM_DEFLATE) return std::make_unique<IsalStreamDecoder>(archive.Fd(), e);
#endif
    // Without ISA-L, zlib's streaming inflate, through the codec layer as every other method.
  }
  auto decoder = std::make_unique<CodecDecoder>();
  if (!decoder->Open(archive.Fd(), e, keys, why)) return nullptr;
  return decoder;
}

}  // namespace tarvil::engine::unzip
