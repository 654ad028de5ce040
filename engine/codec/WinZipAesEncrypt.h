// WinZip AES-256 encryption (AE-2) of one entry's data, as the zip engine writes it.
//
// An encrypted entry's data is the salt (16 bytes), a 2-byte password check, the
// compressed bytes encrypted with AES-256 in counter mode (a little-endian block counter
// from 1), and the first 10 bytes of an HMAC-SHA1 over the encrypted bytes. The keys come
// from the password and the salt by PBKDF2-HMAC-SHA1 with 1000 iterations. The entry's
// headers say method 99 with an 0x9901 extra field that names the real method; AE-2
// leaves the CRC field 0, the HMAC standing in for it.
//
// The salt is new for every Begin, from the kernel's random source. Keys are wiped when
// they are dropped; the password itself is never copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvil::engine::codec {

constexpr size_t kAesSaltBytes = 16;
constexpr size_t kAesHeaderBytes = kAesSaltBytes + 2;             // salt, password check
constexpr size_t kAesAuthBytes = 10;                              // the HMAC's first bytes
constexpr size_t kAesOverhead = kAesHeaderBytes + kAesAuthBytes;  // beyond the data
constexpr uint16_t kAesMethod = 99;
constexpr size_t kAesExtraBytes = 11;  // the 0x9901 extra field, its own header included

// The 0x9901 extra field for an entry whose data is compressed with `method`.
void PutAesExtra(unsigned char out[kAesExtraBytes], uint16_t method);

// An entry's key material: the salt, the password check and both keys. Derive makes it
// new; it can start any number of encryptions of the same entry (each gives the same bytes).
class AesEntryKeys {
 public:
  AesEntryKeys() = default;
  ~AesEntryKeys();
  AesEntryKeys(const AesEntryKeys&) = delete;
  AesEntryKeys& operator=(const AesEntryKeys&) = delete;

  // A fresh salt and the keys for it; false when the random source or the key derivation
  // failed.
  bool Derive(const char* password, size_t password_len);
  // The salt and the password check, the first bytes of the entry's data.
  const unsigned char* Header() const { return header_; }
  const unsigned char* AesKey() const { return aes_key_; }
  const unsigned char* MacKey() const { return mac_key_; }
  void Wipe();

 private:
  unsigned char header_[kAesHeaderBytes] = {};
  unsigned char aes_key_[32] = {};
  unsigned char mac_key_[32] = {};
};

// Encrypts one run of an entry's data, from its first byte on.
class AesEntryEncryptor {
 public:
  AesEntryEncryptor();
  ~AesEntryEncryptor();
  AesEntryEncryptor(const AesEntryEncryptor&) = delete;
  AesEntryEncryptor& operator=(const AesEntryEncryptor&) = delete;

  // Starts at the data's first byte with these keys; false when OpenSSL failed.
  bool Start(const AesEntryKeys& keys);
  // Encrypts n bytes in place, the next ones of the entry.
  bool Encrypt(unsigned char* data, size_t n);
  // The authentication code over everything encrypted since Start.
  bool Finish(unsigned char auth[kAesAuthBytes]);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tarvil::engine::codec
