// The traditional PKWARE encryption of ZIP entries ("ZipCrypto"), both directions.
//
// An encrypted entry's stored bytes begin with a 12-byte header, encrypted like the rest,
// whose last byte is a check byte: the high byte of the entry's CRC, or, when the entry
// carries a data descriptor (flag bit 3), the high byte of its DOS modification time. A
// wrong password matches it by chance once in 256 tries; the CRC catches the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvil::engine::codec {

constexpr size_t kZipCryptoHeaderLength = 12;

class ZipCrypto {
 public:
  explicit ZipCrypto(std::string_view password);
  ~ZipCrypto();
  ZipCrypto(const ZipCrypto&) = delete;
  ZipCrypto& operator=(const ZipCrypto&) = delete;

  void Decrypt(unsigned char* data, size_t n);
  void Encrypt(unsigned char* data, size_t n);
  // Decrypts the header in place; true when its check byte is `check`.
  bool CheckHeader(unsigned char header[kZipCryptoHeaderLength], unsigned char check);

 private:
  uint32_t keys_[3];
};

// The check byte an entry's header must end with.
inline unsigned char ZipCryptoCheckByte(uint16_t flags, uint32_t crc, uint16_t dos_time) {
  return (flags & 8) != 0 ? static_cast<unsigned char>(dos_time >> 8)
                          : static_cast<unsigned char>(crc >> 24);
}

}  // namespace tarvil::engine::codec
