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
#include "engine/common/Outcome.h"
#include "engine/unzip/ArchiveIndex.h"

namespace tarvil::engine::unzip {

struct EntryKeys {
  std::unique_ptr<codec::ZipCrypto> zip_crypto;  // its state just after the header
  std::unique_ptr<codec::AesKeys> aes;

  // Whether a password check gave these keys: the password opens the entry.
  bool Opens() const { return zip_crypto || aes; }
};

// Checks `password` against entry `e` of the archive open on `fd`: when it opens the entry,
// *keys gets what its decoder takes (keys->Opens()); a wrong one leaves *keys empty. A failure
// is an entry that cannot be checked (too short, a read failed, a strength is unknown), with
// the reason its refusal gives.
Outcome CheckPassword(int fd, const EntryInfo& e, std::string_view password, EntryKeys* keys);

// Why an encrypted entry cannot be decrypted here at all, or empty when it can.
std::string UnsupportedEncryption(const EntryInfo& e);

}  // namespace tarvil::engine::unzip
