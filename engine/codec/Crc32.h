// The CRC-32 of ZIP entries (and of xz's checks): ISA-L's where the build has it, which folds
// 64 bytes a step with the wide carry-less multiplies of newer CPUs (twice libdeflate's speed
// on fresh data, four times on data in the cache), else libdeflate's. Same value either way;
// `crc` is the value so far, 0 at the start.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvil::engine::codec {

uint32_t Crc32(uint32_t crc, const void* data, size_t n);

}  // namespace tarvil::engine::codec
