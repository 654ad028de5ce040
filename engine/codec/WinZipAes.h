// WinZip's AES encryption of ZIP entries (AE-1 and AE-2), both directions.
//
// An entry's stored bytes are: a salt (8, 12 or 16 bytes for AES-128, 192, 256), a 2-byte
// password verifier, the encrypted data, and a 10-byte authentication code. The keys come
// from PBKDF2-HMAC-SHA1 over the password and the salt (1000 iterations): first the AES key,
// then the HMAC key of the same length, then the verifier. The data is AES in counter mode
// with a 16-byte little-endian counter starting at 1 (encrypting and decrypting are the same
// operation); the authentication code is the first 10 bytes of HMAC-SHA1 over the encrypted
// data.
//
// Thread safety: every object is used by one thread at a time; separate objects need nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvil::engine::codec {

constexpr size_t kAesVerifierLength = 2;
constexpr size_t kAesMacLength = 10;
constexpr int kAesIterations = 1000;

// Strength 1, 2, 3 (the 0x9901 extra field's value): key length 16, 24, 32 bytes and salt
// length 8, 12, 16; 0 for any other value.
size_t AesKeyLength(int strength);
size_t AesSaltLength(int strength);

// The keys derived from a password and an entry's salt; wiped when destroyed.
struct AesKeys {
  unsigned char cipher_key[32];
  unsigned char mac_key[32];
  unsigned char verifier[kAesVerifierLength];
  size_t key_length = 0;
  ~AesKeys();
};

// Derives the keys for `strength` from the password and the salt (AesSaltLength bytes).
// False when the strength is unknown or the derivation fails.
bool DeriveAesKeys(std::string_view password, int strength, const unsigned char* salt,
                   AesKeys* keys);

// AES in WinZip's counter mode.
class AesCtr {
 public:
  AesCtr();
  ~AesCtr();
  AesCtr(const AesCtr&) = delete;
  AesCtr& operator=(const AesCtr&) = delete;
  // key_length 16, 24 or 32; false when the cipher cannot be set up. Restarts the counter.
  bool Init(const unsigned char* key, size_t key_length);
  // Encrypts or decrypts n bytes in place; the stream goes on across calls.
  void Process(unsigned char* data, size_t n);

 private:
  void Refill();
  struct Impl;
  Impl* impl_;
};

// HMAC-SHA1, for the authentication code.
class HmacSha1 {
 public:
  HmacSha1();
  ~HmacSha1();
  HmacSha1(const HmacSha1&) = delete;
  HmacSha1& operator=(const HmacSha1&) = delete;
  bool Init(const unsigned char* key, size_t key_length);
  void Update(const unsigned char* data, size_t n);
  // The whole 20-byte digest; the ZIP authentication code is its first kAesMacLength bytes.
  bool Final(unsigned char digest[20]);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace tarvil::engine::codec
