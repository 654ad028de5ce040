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

#include "engine/codec/Decoder.h"

namespace tarvil::engine::unzip {

namespace {

// Entries up to this size are inflated in one call by libdeflate; larger ones stream through
// ISA-L's inflate where the build has it (twice zlib's speed), else through zlib.
constexpr uint64_t kWholeBufferLimit = 64u << 20;
constexpr size_t kInputChunk = 256u << 10;

// Reads [start, start + length) of the archive in chunks.
class RawReader {
 public:
  RawReader(int fd, uint64_t start, uint64_t length) : fd_(fd), pos_(start), left_(length) {}
  // Returns bytes read (0 at the end of the range), or -1 with errno.
  ssize_t Read(unsigned char* out, size_t n) {
    n = static_cast<size_t>(std::min<uint64_t>(n, left_));
    if (n == 0) return 0;
    ssize_t got;
    do got = pread(fd_, out, n, static_cast<off_t>(pos_));
    while (got < 0 && errno == EINTR);
    if (got == 0) {
      errno = EIO;  // the file ended inside the range
      return -1;
    }
    if (got > 0) {
      pos_ += static_cast<uint64_t>(got);
      left_ -= static_cast<uint64_t>(got);
    }
    return got;
  }
  uint64_t Left() const { return left_; }

 private:
  int fd_;
  uint64_t pos_;
  uint64_t left_;
};

class StoredDecoder : public EntryDecoder {
 public:
  StoredDecoder(int fd, uint64_t start, uint64_t length) : raw_(fd, start, length) {}
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    ssize_t r = raw_.Read(out, n);
    if (r < 0) return Fail(std::string("read error: ") + std::strerror(errno));
    if (r == 0) return Status::kEnd;
    *got = static_cast<size_t>(r);
    return Status::kData;
  }

 private:
  RawReader raw_;
};

// Small deflated entries: the whole stream inflated at once into a buffer of the declared size
// plus one byte, so that a longer stream shows as such.
class WholeDeflateDecoder : public EntryDecoder {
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
      std::string why;
      if (!Decode(&why)) {
        failed_ = true;
        return Fail(why);
      }
    }
    if (failed_) return Status::kError;
    size_t left = produced_ - pos_;
    if (left == 0) return Status::kEnd;
    size_t take = std::min(n, left);
    *data = output_.get() + pos_;
    pos_ += take;
    *got = take;
    return Status::kData;
  }

 private:
  bool Decode(std::string* why) {
    // Neither buffer is initialised: one is read into, the other inflated into.
    std::unique_ptr<unsigned char[]> input(new unsigned char[entry_.comp_size]);
    RawReader raw(fd_, entry_.data_start, entry_.comp_size);
    size_t at = 0;
    while (at < entry_.comp_size) {
      ssize_t r = raw.Read(input.get() + at, entry_.comp_size - at);
      if (r <= 0) {
        *why = std::string("read error: ") + std::strerror(errno);
        return false;
      }
      at += static_cast<size_t>(r);
    }
    size_t capacity = entry_.size + 1;
    output_.reset(new unsigned char[capacity]);
    libdeflate_decompressor* d = Decompressor();
    if (d == nullptr) {
      *why = "out of memory";
      return false;
    }
    size_t produced = 0;
    libdeflate_result res = libdeflate_deflate_decompress(d, input.get(), entry_.comp_size,
                                                          output_.get(), capacity, &produced);
    if (res == LIBDEFLATE_INSUFFICIENT_SPACE) {
      // More than declared + 1: hand out declared + 1 so that the caller reports the lie.
      produced = capacity;
    } else if (res != LIBDEFLATE_SUCCESS) {
      *why = "the compressed data is damaged";
      return false;
    }
    produced_ = produced;
    return true;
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
  bool failed_ = false;
  std::unique_ptr<unsigned char[]> output_;
  size_t produced_ = 0;
  size_t pos_ = 0;
};

#if TARVIL_HAVE_ISAL
class IsalStreamDecoder : public EntryDecoder {
 public:
  IsalStreamDecoder(int fd, const EntryInfo& e)
      : raw_(fd, e.data_start, e.comp_size), input_(kInputChunk), state_(new inflate_state) {
    isal_inflate_init(state_.get());
    state_->crc_flag = ISAL_DEFLATE;  // raw deflate; the caller checks the CRC
  }
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    if (ended_ || n == 0) return ended_ ? Status::kEnd : Status::kData;
    inflate_state& st = *state_;
    st.next_out = out;
    st.avail_out = static_cast<uint32_t>(std::min<size_t>(n, 1u << 30));
    while (st.avail_out > 0) {
      if (st.avail_in == 0 && !input_done_) {
        ssize_t r = raw_.Read(input_.data(), input_.size());
        if (r < 0) return Fail(std::string("read error: ") + std::strerror(errno));
        if (r == 0) {
          input_done_ = true;
        } else {
          st.next_in = input_.data();
          st.avail_in = static_cast<uint32_t>(r);
        }
      }
      const uint32_t out_before = st.avail_out, in_before = st.avail_in;
      int rc = isal_inflate(&st);
      if (rc < 0) return Fail("the compressed data is damaged");
      if (st.block_state == ISAL_BLOCK_FINISH) {
        ended_ = true;
        break;
      }
      // All of the input taken and nothing more comes out: the stream is cut short.
      if (input_done_ && st.avail_in == 0 && st.avail_out == out_before && in_before == 0)
        return Fail("the compressed data ends too early");
    }
    *got = static_cast<size_t>(st.next_out - out);
    if (*got == 0 && ended_) return Status::kEnd;
    return Status::kData;
  }

 private:
  RawReader raw_;
  std::vector<unsigned char> input_;
  std::unique_ptr<inflate_state> state_;  // tens of KiB: not on the stack
  bool input_done_ = false;
  bool ended_ = false;
};
#endif

// The entry's stored bytes as a codec source.
class RawSource : public codec::ByteSource {
 public:
  RawSource(int fd, uint64_t start, uint64_t length) : raw_(fd, start, length) {}
  ssize_t Read(unsigned char* out, size_t n) override {
    ssize_t r = raw_.Read(out, n);
    if (r < 0) return Fail(std::string("read error: ") + std::strerror(errno));
    return r;
  }

 private:
  RawReader raw_;
};

class ZipCryptoSource : public codec::ByteSource {
 public:
  ZipCryptoSource(int fd, const EntryInfo& e, std::unique_ptr<codec::ZipCrypto> crypto)
      : raw_(fd, e.data_start + codec::kZipCryptoHeaderLength,
             e.comp_size - codec::kZipCryptoHeaderLength),
        crypto_(std::move(crypto)) {}
  ssize_t Read(unsigned char* out, size_t n) override {
    ssize_t r = raw_.Read(out, n);
    if (r < 0) return Fail(raw_.Error());
    crypto_->Decrypt(out, static_cast<size_t>(r));
    return r;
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
    ready_ = ctr_.Init(keys.cipher_key, keys.key_length) &&
             hmac_.Init(keys.mac_key, keys.key_length);
  }
  bool Ready() const { return ready_; }
  ssize_t Read(unsigned char* out, size_t n) override {
    ssize_t r = raw_.Read(out, n);
    if (r < 0) return Fail(raw_.Error());
    hmac_.Update(out, static_cast<size_t>(r));
    ctr_.Process(out, static_cast<size_t>(r));
    return r;
  }
  // Reads what the decoder left of the data, then compares the authentication codes.
  bool Verify(std::string* why) {
    unsigned char rest[16384];
    for (;;) {
      ssize_t r = raw_.Read(rest, sizeof rest);
      if (r < 0) {
        *why = raw_.Error();
        return false;
      }
      if (r == 0) break;
      hmac_.Update(rest, static_cast<size_t>(r));
    }
    unsigned char digest[20], stored[codec::kAesMacLength];
    RawReader mac(fd_, mac_at_, codec::kAesMacLength);
    if (mac.Read(stored, sizeof stored) != static_cast<ssize_t>(sizeof stored) ||
        !hmac_.Final(digest)) {
      *why = std::string("read error: ") + std::strerror(errno ? errno : EIO);
      return false;
    }
    if (CRYPTO_memcmp(digest, stored, sizeof stored) != 0) {
      *why = "its authentication code does not match: the data is damaged or the password is "
             "wrong";
      return false;
    }
    return true;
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
class CodecDecoder : public EntryDecoder {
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
    switch (codec_->Read(out, n, got)) {
      case codec::Decoder::Status::kData:
        return Status::kData;
      case codec::Decoder::Status::kEnd:
        return Status::kEnd;
      case codec::Decoder::Status::kError:
        break;
    }
    return Fail(codec_->Error());
  }
  bool Verify() override {
    std::string why;
    if (aes_ == nullptr || aes_->Verify(&why)) return true;
    Fail(why);
    return false;
  }

 private:
  std::unique_ptr<codec::ByteSource> source_;
  AesSource* aes_ = nullptr;
  std::unique_ptr<codec::Decoder> codec_;
};

}  // namespace

uint64_t WholeBufferNeed(const EntryInfo& e) {
  if (e.method != ZIP_CM_DEFLATE || e.encrypted || e.size > kWholeBufferLimit || e.comp_size > kWholeBufferLimit)
    return 0;
  return e.size + 1 + e.comp_size;
}

std::unique_ptr<EntryDecoder> OpenDecoder(const ArchiveIndex& archive, size_t index,
                                          EntryKeys* keys, std::string* why) {
  const EntryInfo& e = archive.Entries()[index];
  if (!e.encrypted) {
    switch (e.method) {
      case ZIP_CM_STORE:
        return std::make_unique<StoredDecoder>(archive.Fd(), e.data_start, e.comp_size);
      case ZIP_CM_DEFLATE:
        if (WholeBufferNeed(e) > 0)
          return std::make_unique<WholeDeflateDecoder>(archive.Fd(), e);
#if TARVIL_HAVE_ISAL
        return std::make_unique<IsalStreamDecoder>(archive.Fd(), e);
#else
        break;  // zlib's streaming inflate, through the codec layer as every other method
#endif
      default:
        break;
    }
  }
  auto decoder = std::make_unique<CodecDecoder>();
  if (!decoder->Open(archive.Fd(), e, keys, why)) return nullptr;
  return decoder;
}

}  // namespace tarvil::engine::unzip
