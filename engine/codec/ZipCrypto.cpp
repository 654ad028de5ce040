#include "engine/codec/ZipCrypto.h"

#include <zlib.h>

#include "engine/codec/Secret.h"

namespace tarvil::engine::codec {

namespace {

const z_crc_t* CrcTable() {
  static const z_crc_t* table = get_crc_table();
  return table;
}

// The three keys as locals, so that a run of bytes keeps them in registers: each byte's key
// stream depends on the byte before, so the loop is one chain, and its length is its cost.
struct Keys {
  explicit Keys(const uint32_t k[3]) : k0(k[0]), k1(k[1]), k2(k[2]) {}
  void Store(uint32_t k[3]) const { k[0] = k0, k[1] = k1, k[2] = k2; }
  unsigned char StreamByte() const {
    const uint32_t t = (k2 & 0xffff) | 2;
    return static_cast<unsigned char>((t * (t ^ 1)) >> 8);
  }
  void Update(const z_crc_t* table, unsigned char plain) {
    k0 = table[(k0 ^ plain) & 0xff] ^ (k0 >> 8);
    k1 = (k1 + (k0 & 0xff)) * 134775813u + 1;
    k2 = table[(k2 ^ (k1 >> 24)) & 0xff] ^ (k2 >> 8);
  }
  uint32_t k0, k1, k2;
};

}  // namespace

ZipCrypto::ZipCrypto(std::string_view password) : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
  Keys k(keys_);
  for (char c : password) k.Update(CrcTable(), static_cast<unsigned char>(c));
  k.Store(keys_);
}

ZipCrypto::~ZipCrypto() {
  WipeMemory(keys_, sizeof keys_);
}

void ZipCrypto::Decrypt(unsigned char* data, size_t n) {
  const z_crc_t* table = CrcTable();
  Keys k(keys_);
  for (size_t i = 0; i < n; ++i) {
    const unsigned char plain = static_cast<unsigned char>(data[i] ^ k.StreamByte());
    data[i] = plain;
    k.Update(table, plain);
  }
  k.Store(keys_);
}

void ZipCrypto::Encrypt(unsigned char* data, size_t n) {
  const z_crc_t* table = CrcTable();
  Keys k(keys_);
  for (size_t i = 0; i < n; ++i) {
    const unsigned char plain = data[i];
    data[i] = static_cast<unsigned char>(plain ^ k.StreamByte());
    k.Update(table, plain);
  }
  k.Store(keys_);
}

bool ZipCrypto::CheckHeader(unsigned char header[kZipCryptoHeaderLength], unsigned char check) {
  Decrypt(header, kZipCryptoHeaderLength);
  return header[kZipCryptoHeaderLength - 1] == check;
}

}  // namespace tarvil::engine::codec
