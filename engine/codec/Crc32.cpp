/*
 * Continues a running CRC-32 over one more block of bytes, through ISA-L or libdeflate as chosen
 * at build time.
 */
#include "engine/codec/Crc32.h"

#if TARVIL_HAVE_ISAL
#include <isa-l/crc.h>
#else
#include <libdeflate.h>
#endif

namespace tarvil::engine::codec {

uint32_t Crc32(uint32_t crc, const void* data, size_t n) {
#if TARVIL_HAVE_ISAL
  return crc32_gzip_refl(crc, static_cast<const unsigned char*>(data), n);
#else
  return static_cast<uint32_t>(libdeflate_crc32(crc, data, n));
#endif
}

}  // namespace tarvil::engine::codec
