#include "engine/unzip/Decryption.h"

#include "engine/common/FileIo.h"

#include <cstring>

namespace tarvil::engine::unzip {

std::string UnsupportedEncryption(const EntryInfo& e) {
  if ((e.flags & 0x40) != 0) return "it uses PKWARE's strong encryption, which is not supported";
  if (e.aes_version != 0 && e.aes_version != 1 && e.aes_version != 2)
    return "its AES version (" + std::to_string(e.aes_version) + ") is unknown";
  if (e.aes_version != 0 && codec::AesKeyLength(e.aes_strength) == 0)
    return "its AES key strength (" + std::to_string(e.aes_strength) + ") is unknown";
  return {};
}

PasswordCheck CheckPassword(int fd, const EntryInfo& e, std::string_view password, EntryKeys* keys,
                            std::string* why) {
  if (e.aes_version != 0) {
    const size_t salt = codec::AesSaltLength(e.aes_strength);
    if (e.comp_size < salt + codec::kAesVerifierLength + codec::kAesMacLength) {
      *why = "its encrypted data is too short";
      return PasswordCheck::kUnreadable;
    }
    unsigned char head[16 + codec::kAesVerifierLength];
    if (IoStatus io = PReadAll(fd, head, salt + codec::kAesVerifierLength, e.data_start); !io) {
      *why = std::string("read error: ") + std::strerror(io.err());
      return PasswordCheck::kUnreadable;
    }
    auto derived = std::make_unique<codec::AesKeys>();
    if (!codec::DeriveAesKeys(password, e.aes_strength, head, derived.get())) {
      *why = "its AES keys cannot be derived";
      return PasswordCheck::kUnreadable;
    }
    if (std::memcmp(derived->verifier, head + salt, codec::kAesVerifierLength) != 0)
      return PasswordCheck::kWrong;
    keys->aes = std::move(derived);
    return PasswordCheck::kRight;
  }
  if (e.comp_size < codec::kZipCryptoHeaderLength) {
    *why = "its encrypted data is too short";
    return PasswordCheck::kUnreadable;
  }
  unsigned char header[codec::kZipCryptoHeaderLength];
  if (IoStatus io = PReadAll(fd, header, sizeof header, e.data_start); !io) {
    *why = std::string("read error: ") + std::strerror(io.err());
    return PasswordCheck::kUnreadable;
  }
  auto crypto = std::make_unique<codec::ZipCrypto>(password);
  if (!crypto->CheckHeader(header, codec::ZipCryptoCheckByte(e.flags, e.crc, e.local_time)))
    return PasswordCheck::kWrong;
  keys->zip_crypto = std::move(crypto);
  return PasswordCheck::kRight;
}

}  // namespace tarvil::engine::unzip
