// The decoder that turns one entry's stored data into its bytes. Decoders only decode: the
// caller caps what it takes at the declared size, asks for one byte more to catch an entry
// that is longer than declared, and checks the CRC of what it wrote.
//
// Every entry is read with pread from the archive's descriptor and needs no shared state, so
// several can run at once. Unencrypted deflated entries have paths of their own (libdeflate
// for a small entry in one call, ISA-L's inflate streaming a large one); every other method,
// and every encrypted entry, goes through engine/codec: the stored bytes, then the
// decryption, then the method's decoder. All of them are codec::Decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/codec/Decoder.h"
#include "engine/common/Outcome.h"
#include "engine/unzip/ArchiveIndex.h"
#include "engine/unzip/Decryption.h"

namespace tarvil::engine::unzip {

// The memory the decoder for `e` holds at once when it inflates the whole entry in one go
// (input and output), else 0.
uint64_t WholeBufferNeed(const EntryInfo& e);

// The decoder for entry `index`, into *decoder; a failure says why the entry cannot be read
// here. An encrypted entry needs the keys its password check gave (taken over by the decoder).
Outcome OpenDecoder(const ArchiveIndex& archive, size_t index, EntryKeys* keys,
                    std::unique_ptr<codec::Decoder>* decoder);

}  // namespace tarvil::engine::unzip
