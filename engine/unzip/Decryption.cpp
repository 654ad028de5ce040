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

Outcome CheckPassword(int fd, const EntryInfo& e, std::string_view password, EntryKeys* keys) {
  const auto unreadable = [](std::string why) { return Outcome(kCodeFailed, std::move(why)); };
  const auto read_error = [](IoStatus io) {
    return Outcome(kCodeFailed, std::string("read error: ") + std::strerror(io.err()), io.err());
  };
  if (e.aes_version != 0) {
    const size_t salt = codec::AesSaltLength(e.aes_strength);
    if (e.comp_size < salt + codec::kAesVerifierLength + codec::kAesMacLength)
      return unreadable("its encrypted data is too short");
    unsigned char head[16 + codec::kAesVerifierLength];
    if (IoStatus io = PReadAll(fd, head, salt + codec::kAesVerifierLength, e.data_start); !io)
      return read_error(io);
    auto derived = std::make_unique<codec::AesKeys>();
    if (!codec::DeriveAesKeys(password, e.aes_strength, head, derived.get()))
      return unreadable("its AES keys cannot be derived");
    if (std::memcmp(derived->verifier, head + salt, codec::kAesVerifierLength) == 0)
      keys->aes = std::move(derived);
    return {};
  }
  if (e.comp_size < codec::kZipCryptoHeaderLength)
    return unreadable("its encrypted data is too short");
  unsigned char header[codec::kZipCryptoHeaderLength];
  if (IoStatus io = PReadAll(fd, header, sizeof header, e.data_start); !io) return read_error(io);
  auto crypto = std::make_unique<codec::ZipCrypto>(password);
  if (crypto->CheckHeader(header, codec::ZipCryptoCheckByte(e.flags, e.crc, e.local_time)))
    keys->zip_crypto = std::move(crypto);
  return {};
}

}  // namespace tarvil::engine::unzip
