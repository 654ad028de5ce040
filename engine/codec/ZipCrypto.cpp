/*
 * Derives a stream of key bytes from a password and XORs data with it. Each plain byte is mixed
 * back into the three keys, so one object serves one entry, whose bytes must pass through in
 * order, header first.
 */
#include "engine/codec/ZipCrypto.h"

#include <zlib.h>

#include "engine/codec/Secret.h"

namespace tarvil::engine::codec {

namespace {

// One raw table step; zlib's crc32() also inverts the value before and after, so it cannot stand
// in here.
uint32_t Crc32Byte(uint32_t crc, unsigned char b) {
  static const z_crc_t* table = get_crc_table();
  return table[(crc ^ b) & 0xff] ^ (crc >> 8);
}

}  // namespace

ZipCrypto::ZipCrypto(std::string_view password) : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
  for (char c : password) Update(static_cast<unsigned char>(c));
}

ZipCrypto::~ZipCrypto() {
  WipeMemory(keys_, sizeof keys_);
}

void ZipCrypto::Update(unsigned char plain) {
  keys_[0] = Crc32Byte(keys_[0], plain);
  keys_[1] = (keys_[1] + (keys_[0] & 0xff)) * 134775813u + 1;
  keys_[2] = Crc32Byte(keys_[2], static_cast<unsigned char>(keys_[1] >> 24));
}

unsigned char ZipCrypto::StreamByte() const {
  // Both factors stay below 65536, so the product fits in 32 bits.
  const uint32_t t = (keys_[2] & 0xffff) | 2;
  return static_cast<unsigned char>((t * (t ^ 1)) >> 8);
}

void ZipCrypto::Decrypt(unsigned char* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    data[i] = static_cast<unsigned char>(data[i] ^ StreamByte());
    Update(data[i]);
  }
}

void ZipCrypto::Encrypt(unsigned char* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // Update needs the plain byte, which the next line overwrites.
    const unsigned char plain = data[i];
    data[i] = static_cast<unsigned char>(plain ^ StreamByte());
    Update(plain);
  }
}

bool ZipCrypto::CheckHeader(unsigned char header[kZipCryptoHeaderLength], unsigned char check) {
  Decrypt(header, kZipCryptoHeaderLength);
  return header[kZipCryptoHeaderLength - 1] == check;
}

}  // namespace tarvil::engine::codec
