// Encrypted entries: checking a password against an entry, and the keys its decoder takes.
//
// The check reads only the entry's first bytes (PKWARE's 12-byte header, WinZip AES's salt
// and verifier), so that the calling thread can ask for another password before any file is
// made; what it derives is handed to the worker that decodes the entry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/codec/WinZipAes.h"
#include "engine/codec/ZipCrypto.h"
#include "engine/unzip/ArchiveIndex.h"

namespace tarvil::engine::unzip {

struct EntryKeys {
  std::unique_ptr<codec::ZipCrypto> zip_crypto;  // its state just after the header
  std::unique_ptr<codec::AesKeys> aes;
};

enum class PasswordCheck { kRight, kWrong, kUnreadable };

// Whether `password` opens entry `e` of the archive open on `fd`. kRight fills *keys;
// kUnreadable says *why (the entry is too short, a read failed, a strength is unknown).
PasswordCheck CheckPassword(int fd, const EntryInfo& e, std::string_view password, EntryKeys* keys,
                            std::string* why);

// Why an encrypted entry cannot be decrypted here at all, or empty when it can.
std::string UnsupportedEncryption(const EntryInfo& e);

}  // namespace tarvil::engine::unzip
