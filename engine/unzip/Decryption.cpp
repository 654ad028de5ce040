#include "engine/unzip/Decryption.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvil::engine::unzip {

namespace {

bool ReadAt(int fd, unsigned char* out, size_t n, uint64_t offset) {
  while (n > 0) {
    ssize_t got = pread(fd, out, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

}  // namespace

std::string UnsupportedEncryption(const EntryInfo& e) {
  if ((e.flags & 0x40) != 0) return "it uses PKWARE's strong encryption, which is not supported";
  if (e.aes_version != 0 && codec::AesKeyLength(e.aes_strength) == 0)
    return "its AES key strength (" + std::to_string(e.aes_strength) + ") is unknown";
  return {};
}

PasswordCheck CheckPassword(int fd, const EntryInfo& e, std::string_view password,
                            EntryKeys* keys, std::string* why) {
  if (e.aes_version != 0) {
    const size_t salt = codec::AesSaltLength(e.aes_strength);
    if (e.comp_size < salt + codec::kAesVerifierLength + codec::kAesMacLength) {
      *why = "its encrypted data is too short";
      return PasswordCheck::kUnreadable;
    }
    unsigned char head[16 + codec::kAesVerifierLength];
    if (!ReadAt(fd, head, salt + codec::kAesVerifierLength, e.data_start)) {
      *why = std::string("read error: ") + std::strerror(errno ? errno : EIO);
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
  if (!ReadAt(fd, header, sizeof header, e.data_start)) {
    *why = std::string("read error: ") + std::strerror(errno ? errno : EIO);
    return PasswordCheck::kUnreadable;
  }
  auto crypto = std::make_unique<codec::ZipCrypto>(password);
  if (!crypto->CheckHeader(header, codec::ZipCryptoCheckByte(e.flags, e.crc, e.local_time)))
    return PasswordCheck::kWrong;
  keys->zip_crypto = std::move(crypto);
  return PasswordCheck::kRight;
}

}  // namespace tarvil::engine::unzip
