#include "engine/codec/WinZipAesEncrypt.h"

#include <openssl/crypto.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace tarvil::engine::codec {

namespace {

constexpr int kIterations = 1000;
constexpr size_t kBlock = 16;
constexpr size_t kBatchBlocks = 1024;  // counter blocks encrypted per call: 16 KiB

bool RandomBytes(unsigned char* out, size_t n) {
  while (n > 0) {
    ssize_t got = getrandom(out, n, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

void PutAesExtra(unsigned char out[kAesExtraBytes], uint16_t method) {
  const unsigned char field[kAesExtraBytes] = {0x01, 0x99, 7, 0,   // id, size
                                               2,    0,             // AE-2
                                               'A',  'E',           // vendor
                                               3,                   // AES-256
                                               static_cast<unsigned char>(method & 0xFF),
                                               static_cast<unsigned char>(method >> 8)};
  std::memcpy(out, field, kAesExtraBytes);
}

AesEntryKeys::~AesEntryKeys() {
  Wipe();
}

void AesEntryKeys::Wipe() {
  OPENSSL_cleanse(header_, sizeof header_);
  OPENSSL_cleanse(aes_key_, sizeof aes_key_);
  OPENSSL_cleanse(mac_key_, sizeof mac_key_);
}

bool AesEntryKeys::Derive(const char* password, size_t password_len) {
  if (!RandomBytes(header_, kAesSaltBytes)) return false;
  unsigned char derived[32 + 32 + 2];
  const bool ok = PKCS5_PBKDF2_HMAC_SHA1(password, static_cast<int>(password_len), header_,
                                         kAesSaltBytes, kIterations, sizeof derived, derived) == 1;
  if (ok) {
    std::memcpy(aes_key_, derived, 32);
    std::memcpy(mac_key_, derived + 32, 32);
    std::memcpy(header_ + kAesSaltBytes, derived + 64, 2);
  }
  OPENSSL_cleanse(derived, sizeof derived);
  if (!ok) Wipe();
  return ok;
}

struct AesEntryEncryptor::State {
  EVP_CIPHER_CTX* cipher = nullptr;
  EVP_MAC* mac = nullptr;
  EVP_MAC_CTX* mac_ctx = nullptr;
  uint64_t counter = 0;                // the last counter value used
  unsigned char stream[kBlock] = {};   // the current block's key stream
  size_t stream_used = kBlock;         // bytes of it already taken
  unsigned char counters[kBatchBlocks * kBlock] = {};
  unsigned char pad[kBatchBlocks * kBlock] = {};

  ~State() {
    EVP_CIPHER_CTX_free(cipher);
    EVP_MAC_CTX_free(mac_ctx);
    EVP_MAC_free(mac);
    OPENSSL_cleanse(stream, sizeof stream);
    OPENSSL_cleanse(pad, sizeof pad);
  }
};

AesEntryEncryptor::AesEntryEncryptor() : state_(std::make_unique<State>()) {}
AesEntryEncryptor::~AesEntryEncryptor() = default;

bool AesEntryEncryptor::Start(const AesEntryKeys& keys) {
  State& s = *state_;
  if (s.cipher == nullptr) s.cipher = EVP_CIPHER_CTX_new();
  if (s.mac == nullptr) s.mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  EVP_MAC_CTX_free(s.mac_ctx);
  s.mac_ctx = s.mac != nullptr ? EVP_MAC_CTX_new(s.mac) : nullptr;
  if (s.cipher == nullptr || s.mac_ctx == nullptr) return false;
  // Counter mode by hand: OpenSSL's counts big-endian, this format little-endian.
  if (EVP_EncryptInit_ex(s.cipher, EVP_aes_256_ecb(), nullptr, keys.AesKey(), nullptr) != 1)
    return false;
  EVP_CIPHER_CTX_set_padding(s.cipher, 0);
  char digest[] = "SHA1";
  OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                         OSSL_PARAM_construct_end()};
  if (EVP_MAC_init(s.mac_ctx, keys.MacKey(), 32, params) != 1) return false;
  s.counter = 0;
  s.stream_used = kBlock;
  return true;
}

bool AesEntryEncryptor::Encrypt(unsigned char* data, size_t n) {
  State& s = *state_;
  unsigned char* const begin = data;
  const size_t total = n;
  // The rest of a block begun by the call before.
  while (n > 0 && s.stream_used < kBlock) {
    *data++ ^= s.stream[s.stream_used++];
    --n;
  }
  while (n > 0) {
    const size_t blocks = std::min(kBatchBlocks, (n + kBlock - 1) / kBlock);
    std::memset(s.counters, 0, blocks * kBlock);
    for (size_t b = 0; b < blocks; ++b) {
      uint64_t c = ++s.counter;
      for (size_t i = 0; i < 8; ++i) s.counters[b * kBlock + i] = static_cast<unsigned char>(c >> (8 * i));
    }
    int out_len = 0;
    if (EVP_EncryptUpdate(s.cipher, s.pad, &out_len, s.counters, static_cast<int>(blocks * kBlock)) != 1 ||
        static_cast<size_t>(out_len) != blocks * kBlock)
      return false;
    const size_t take = std::min(n, blocks * kBlock);
    for (size_t i = 0; i < take; ++i) data[i] ^= s.pad[i];
    if (take < blocks * kBlock) {
      // A part of the last block is left for the next call.
      const size_t last = (take / kBlock) * kBlock;
      std::memcpy(s.stream, s.pad + last, kBlock);
      s.stream_used = take - last;
    }
    data += take;
    n -= take;
  }
  return EVP_MAC_update(s.mac_ctx, begin, total) == 1;
}

bool AesEntryEncryptor::Finish(unsigned char auth[kAesAuthBytes]) {
  State& s = *state_;
  unsigned char mac[EVP_MAX_MD_SIZE];
  size_t len = 0;
  if (EVP_MAC_final(s.mac_ctx, mac, &len, sizeof mac) != 1 || len < kAesAuthBytes) return false;
  std::memcpy(auth, mac, kAesAuthBytes);
  OPENSSL_cleanse(mac, sizeof mac);
  return true;
}

}  // namespace tarvil::engine::codec
