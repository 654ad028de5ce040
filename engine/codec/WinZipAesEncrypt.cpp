/*
 * Produces the parts of an AES-256 encrypted ZIP entry: its extra field, the salt and password
 * check ahead of the data, the encrypted bytes and the code that follows them. Derive has to
 * succeed before Header is written out or the keys go to Start. Encrypt then takes the data in
 * order, piece by piece, and Finish closes the run.
 */
#include "engine/codec/WinZipAesEncrypt.h"

#include "engine/codec/WinZipAes.h"

#include <openssl/crypto.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace tarvil::engine::codec {

namespace {

constexpr int kStrength256 = 3;  // the 0x9901 field's AES-256

bool RandomBytes(unsigned char* out, size_t n) {
  while (n > 0) {
    // May return fewer bytes than asked: 10 of 16 moves out on by 10 and leaves 6 for the next
    // pass.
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
  // The size 7 leaves out the four bytes of id and size, hence 11 in all. The method is
  // little-endian: 8 is stored as 8, 0.
  const unsigned char field[kAesExtraBytes] = {0x01,
                                               0x99,
                                               7,
                                               0,  // id, size
                                               2,
                                               0,  // AE-2
                                               'A',
                                               'E',  // vendor
                                               3,    // AES-256
                                               static_cast<unsigned char>(method & 0xFF),
                                               static_cast<unsigned char>(method >> 8)};
  std::memcpy(out, field, kAesExtraBytes);
}

AesEntryKeys::~AesEntryKeys() {
  Wipe();
}

void AesEntryKeys::Wipe() {
  // A plain memset could be optimised away when the object is about to die.
  OPENSSL_cleanse(header_, sizeof header_);
  OPENSSL_cleanse(aes_key_, sizeof aes_key_);
  OPENSSL_cleanse(mac_key_, sizeof mac_key_);
}

bool AesEntryKeys::Derive(const char* password, size_t password_len) {
  if (!RandomBytes(header_, kAesSaltBytes)) return false;
  AesKeys keys;
  if (!DeriveAesKeys(std::string_view(password, password_len), kStrength256, header_, &keys)) {
    Wipe();
    return false;
  }
  std::memcpy(aes_key_, keys.cipher_key, sizeof aes_key_);
  std::memcpy(mac_key_, keys.mac_key, sizeof mac_key_);
  // The verifier lands at offsets 16 and 17, right behind the salt.
  std::memcpy(header_ + kAesSaltBytes, keys.verifier, kAesVerifierLength);
  return true;
}

// The same counter mode and authentication code as reading uses.
struct AesEntryEncryptor::State {
  AesCtr cipher;
  HmacSha1 mac;
};

AesEntryEncryptor::AesEntryEncryptor() : state_(std::make_unique<State>()) {}
AesEntryEncryptor::~AesEntryEncryptor() = default;

bool AesEntryEncryptor::Start(const AesEntryKeys& keys) {
  return state_->cipher.Init(keys.AesKey(), 32) && state_->mac.Init(keys.MacKey(), 32);
}

bool AesEntryEncryptor::Encrypt(unsigned char* data, size_t n) {
  // Works in place, so it must run before the MAC reads data.
  state_->cipher.Process(data, n);
  state_->mac.Update(data, n);  // the code is over the encrypted bytes
  return true;
}

bool AesEntryEncryptor::Finish(unsigned char auth[kAesAuthBytes]) {
  unsigned char digest[20];
  const bool ok = state_->mac.Final(digest);
  // On failure auth is left untouched.
  if (ok) std::memcpy(auth, digest, kAesAuthBytes);
  OPENSSL_cleanse(digest, sizeof digest);
  return ok;
}

}  // namespace tarvil::engine::codec
