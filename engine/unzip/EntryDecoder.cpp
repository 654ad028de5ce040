#include "engine/unzip/EntryDecoder.h"

#include <unistd.h>
#include <zip.h>

#include <openssl/crypto.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/codec/Methods.h"
#include "engine/common/FileIo.h"

namespace tarvil::engine::unzip {

namespace {

// Entries up to this size are inflated in one call by libdeflate; larger ones stream through
// ISA-L's inflate where the build has it (twice zlib's speed), else through zlib. Beyond it
// the whole buffers are fresh memory, whose page faults cost more than libdeflate's one call
// saves (a 60 MiB entry tests in 51 ms streamed, 80 ms whole), while small ones come back
// from the heap, file after file.
constexpr uint64_t kWholeBufferLimit = 1u << 20;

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

// Reads its source on a thread of its own, a few blocks ahead of the decoder, so that the
// decryption of a large entry runs beside its decoding rather than before each step of it
// (ZipCrypto's key stream is one long chain, 150 MB/s, as slow as some decoders).
class ReadAheadSource : public codec::ByteSource {
 public:
  explicit ReadAheadSource(codec::ByteSource& inner) : inner_(inner) {
    for (Block& b : blocks_) b.data.reset(new unsigned char[kBlock]);
    for (unsigned i = 0; i < kBlocks; ++i) free_.push_back(i);
    thread_ = std::thread([this] { Run(); });
  }
  ~ReadAheadSource() override { Stop(); }

  IoStatus Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !filled_.empty() || done_; });
    if (filled_.empty()) return status_;
    Block& b = blocks_[filled_.front()];
    const size_t take = std::min(n, b.size - b.pos);
    lock.unlock();
    std::memcpy(out, b.data.get() + b.pos, take);  // the reader thread leaves it alone
    lock.lock();
    b.pos += take;
    *got = take;
    if (b.pos == b.size) {
      free_.push_back(filled_.front());
      filled_.pop_front();
      changed_.notify_all();
    }
    return {};
  }

  // Ends the reading; the inner source is the caller's again once this returns.
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  static constexpr size_t kBlock = 1u << 20;
  static constexpr unsigned kBlocks = 3;
  struct Block {
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0, pos = 0;
  };

  void Run() {
    for (;;) {
      unsigned index;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return !free_.empty() || stop_; });
        if (stop_) return;
        index = free_.front();
        free_.pop_front();
      }
      Block& b = blocks_[index];
      size_t have = 0;
      IoStatus io;
      while (have < kBlock) {
        size_t got = 0;
        io = inner_.Read(b.data.get() + have, kBlock - have, &got);
        if (!io || got == 0) break;
        have += got;
      }
      bool last = !io || have < kBlock;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        b.size = have;
        b.pos = 0;
        if (have > 0) filled_.push_back(index);
        if (last) {
          status_ = io;
          done_ = true;
        }
      }
      changed_.notify_all();
      if (last) return;
    }
  }

  codec::ByteSource& inner_;
  Block blocks_[kBlocks];
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<unsigned> free_, filled_;
  IoStatus status_;
  bool done_ = false, stop_ = false;
  std::thread thread_;  // last: it starts once everything above is made
};

// Encrypted entries from this size decrypt on a thread of their own.
constexpr uint64_t kReadAheadFrom = 4u << 20;

// Any entry through engine/codec: stored bytes, decryption, the method's decoder.
class CodecDecoder : public codec::Decoder {
 public:
  Outcome Open(int fd, const EntryInfo& e, EntryKeys* keys) {
    if (!e.encrypted && e.method == ZIP_CM_DEFLATE) {
      source_ = std::make_unique<RawSource>(fd, e.data_start, e.comp_size);
      codec_ = WholeBufferNeed(e) > 0 ? codec::MakeWholeInflater(*source_, e.comp_size, e.size)
                                      : codec::MakeStreamInflater(*source_);
      if (codec_ == nullptr) return Outcome(kCodeFailed, "out of memory", ENOMEM);
      return {};
    }
    if (e.encrypted) {
      if (keys == nullptr || !keys->Opens())
        return Outcome(kCodeFailed, "it is encrypted and no password was given");
      if (keys->aes) {
        auto aes = std::make_unique<AesSource>(fd, e, *keys->aes);
        if (!aes->Ready()) return Outcome(kCodeFailed, "its decryption cannot be set up");
        aes_ = aes.get();
        source_ = std::move(aes);
      } else {
        source_ = std::make_unique<ZipCryptoSource>(fd, e, std::move(keys->zip_crypto));
      }
    } else {
      source_ = std::make_unique<RawSource>(fd, e.data_start, e.comp_size);
    }
    codec::ByteSource* input = source_.get();
    if (e.encrypted && e.comp_size >= kReadAheadFrom) {
      try {
        ahead_ = std::make_unique<ReadAheadSource>(*source_);
        input = ahead_.get();
      } catch (...) {  // no thread: the decryption runs on this one
      }
    }
    codec::EntryFacts facts;
    facts.size = e.size;
    facts.flags = e.flags;
    return codec::MakeDecoder(e.method, *input, facts, &codec_);
  }
  Status Read(unsigned char* out, size_t n, size_t* got) override {
    Status s = codec_->Read(out, n, got);
    return codec::Failed(s) ? FailAs(*codec_) : s;
  }
  Status ReadView(unsigned char* out, size_t n, const unsigned char** data, size_t* got) override {
    Status s = codec_->ReadView(out, n, data, got);
    return codec::Failed(s) ? FailAs(*codec_) : s;
  }
  Status Verify() override {
    if (aes_ == nullptr) return Status::kEnd;
    if (ahead_) ahead_->Stop();  // the rest of the data is read here, for the code
    IoStatus read;
    Status s = aes_->Verify(&read);
    return codec::Failed(s) ? Fail(s, read) : s;
  }

 private:
  std::unique_ptr<codec::ByteSource> source_;
  AesSource* aes_ = nullptr;
  std::unique_ptr<ReadAheadSource> ahead_;  // reads source_ until it goes
  std::unique_ptr<codec::Decoder> codec_;
};

}  // namespace

uint64_t WholeBufferNeed(const EntryInfo& e) {
  if (e.method != ZIP_CM_DEFLATE || e.encrypted || e.size > kWholeBufferLimit ||
      e.comp_size > kWholeBufferLimit)
    return 0;
  return e.size + 1 + e.comp_size;
}

Outcome OpenDecoder(const ArchiveIndex& archive, size_t index, EntryKeys* keys,
                    std::unique_ptr<codec::Decoder>* decoder) {
  const EntryInfo& e = archive.Entries()[index];
  auto opened = std::make_unique<CodecDecoder>();
  if (Outcome ready = opened->Open(archive.Fd(), e, keys); !ready) return ready;
  *decoder = std::move(opened);
  return {};
}

}  // namespace tarvil::engine::unzip
