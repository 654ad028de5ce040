/*
 * Supplies the cryptographic parts of WinZip AES on top of OpenSSL: key derivation, the
 * counter-mode cipher and the HMAC. DeriveAesKeys fills an AesKeys, whose cipher key goes to
 * AesCtr::Init and whose MAC key goes to HmacSha1::Init. After that, data passes through Process
 * and Update in pieces of any size, in stream order, and Final closes the code. Init has to
 * succeed before the other calls, as they work on the context it sets up.
 */
#include "engine/codec/WinZipAes.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <cstring>

#include "engine/codec/Secret.h"

namespace tarvil::engine::codec {

size_t AesKeyLength(int strength) {
  return strength >= 1 && strength <= 3 ? static_cast<size_t>(8 + 8 * strength) : 0;
}

size_t AesSaltLength(int strength) {
  return strength >= 1 && strength <= 3 ? static_cast<size_t>(4 + 4 * strength) : 0;
}

AesKeys::~AesKeys() {
  WipeMemory(cipher_key, sizeof cipher_key);
  WipeMemory(mac_key, sizeof mac_key);
  WipeMemory(verifier, sizeof verifier);
}

bool DeriveAesKeys(std::string_view password, int strength, const unsigned char* salt,
                   AesKeys* keys) {
  const size_t key_length = AesKeyLength(strength);
  if (key_length == 0) return false;
  // Sized for the largest strength: two 32-byte keys and the verifier, 66 bytes. Strength 1 uses 2
  // * 16 + 2 = 34 of them.
  unsigned char derived[2 * 32 + kAesVerifierLength];
  const size_t total = 2 * key_length + kAesVerifierLength;
  const bool ok = PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt,
                                         static_cast<int>(AesSaltLength(strength)), kAesIterations,
                                         static_cast<int>(total), derived) == 1;
  if (ok) {
    std::memcpy(keys->cipher_key, derived, key_length);
    std::memcpy(keys->mac_key, derived + key_length, key_length);
    std::memcpy(keys->verifier, derived + 2 * key_length, kAesVerifierLength);
    keys->key_length = key_length;
  }
  // Wiped whether or not the derivation worked; on failure *keys has not been written.
  WipeMemory(derived, sizeof derived);
  return ok;
}

// The key stream is made 256 blocks at a time: one cipher call for 4 KiB of counters.
struct AesCtr::Impl {
  static constexpr size_t kBlocks = 256;
  EVP_CIPHER_CTX* ctx = nullptr;
  unsigned char counter[16] = {};
  unsigned char counters[16 * kBlocks];
  unsigned char stream[16 * kBlocks];
  size_t used = sizeof stream;  // all of the key stream spent
};

AesCtr::AesCtr() : impl_(new Impl) {}

AesCtr::~AesCtr() {
  if (impl_->ctx != nullptr) EVP_CIPHER_CTX_free(impl_->ctx);
  // The context is freed first because the wipe also clears the pointer to it. What is wiped
  // includes unused key stream.
  WipeMemory(impl_, sizeof *impl_);
  delete impl_;
}

bool AesCtr::Init(const unsigned char* key, size_t key_length) {
  // Plain block encryption of counters built here gives counter mode; OpenSSL's own CTR mode
  // counts big-endian, which would not match this format.
  const EVP_CIPHER* cipher = key_length == 16   ? EVP_aes_128_ecb()
                             : key_length == 24 ? EVP_aes_192_ecb()
                             : key_length == 32 ? EVP_aes_256_ecb()
                                                : nullptr;
  if (cipher == nullptr) return false;
  if (impl_->ctx == nullptr) impl_->ctx = EVP_CIPHER_CTX_new();
  if (impl_->ctx == nullptr || EVP_EncryptInit_ex(impl_->ctx, cipher, nullptr, key, nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(impl_->ctx, 0) != 1)
    return false;
  std::memset(impl_->counter, 0, sizeof impl_->counter);
  // Marks the key stream as spent, so that the next Process makes a fresh one from counter 1
  // instead of using what an earlier key left.
  impl_->used = sizeof impl_->stream;
  return true;
}

void AesCtr::Refill() {
  Impl& s = *impl_;
  for (size_t b = 0; b < Impl::kBlocks; ++b) {
    // Little-endian increment; the first block uses counter 1.
    for (unsigned char& byte : s.counter) {
      // Stops at the first byte that does not wrap; a wrap to 0 carries on, so ff 00 becomes 00
      // 01.
      if (++byte != 0) break;
    }
    std::memcpy(s.counters + 16 * b, s.counter, 16);
  }
  int out_length = 0;
  EVP_EncryptUpdate(s.ctx, s.stream, &out_length, s.counters, sizeof s.counters);
  s.used = 0;
}

// Leftover key stream is kept in used for the next call. From a fresh start, 5000 bytes take 4096
// from one refill and 904 from the next, leaving 3192.
void AesCtr::Process(unsigned char* data, size_t n) {
  Impl& s = *impl_;
  while (n > 0) {
    if (s.used == sizeof s.stream) Refill();
    size_t take = std::min(n, sizeof s.stream - s.used);
    const unsigned char* k = s.stream + s.used;
    for (size_t i = 0; i < take; ++i) data[i] ^= k[i];
    s.used += take;
    data += take;
    n -= take;
  }
}

struct HmacSha1::Impl {
  EVP_MAC* mac = nullptr;
  EVP_MAC_CTX* ctx = nullptr;
};

HmacSha1::HmacSha1() : impl_(new Impl) {}

HmacSha1::~HmacSha1() {
  if (impl_->ctx != nullptr) EVP_MAC_CTX_free(impl_->ctx);
  if (impl_->mac != nullptr) EVP_MAC_free(impl_->mac);
  delete impl_;
}

bool HmacSha1::Init(const unsigned char* key, size_t key_length) {
  if (impl_->mac == nullptr) impl_->mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  if (impl_->mac == nullptr) return false;
  // A new context for each Init drops whatever an earlier code had taken in; the fetched algorithm
  // is kept.
  if (impl_->ctx != nullptr) EVP_MAC_CTX_free(impl_->ctx);
  impl_->ctx = EVP_MAC_CTX_new(impl_->mac);
  if (impl_->ctx == nullptr) return false;
  // A writable array because the parameter constructor takes a non-const pointer; the length 0
  // makes it measure the string itself.
  char digest[] = "SHA1";
  OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                         OSSL_PARAM_construct_end()};
  return EVP_MAC_init(impl_->ctx, key, key_length, params) == 1;
}

void HmacSha1::Update(const unsigned char* data, size_t n) {
  if (n > 0) EVP_MAC_update(impl_->ctx, data, n);
}

bool HmacSha1::Final(unsigned char digest[20]) {
  size_t length = 0;
  return EVP_MAC_final(impl_->ctx, digest, &length, 20) == 1 && length == 20;
}

}  // namespace tarvil::engine::codec
