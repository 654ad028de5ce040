// The decoders of engine/codec on arbitrary streams. The first byte picks the decoder, the
// next four are the entry's declared size (for LZMA); the rest is the stream. Our inflater
// in plain-deflate mode must agree with zlib on every stream zlib accepts: same bytes out.
// The block-parallel bzip2 decoder must agree with libbz2's: the same bytes where libbz2
// reads the stream whole, a failure where it fails. Our LZMA and xz decoding must
// agree with liblzma's.
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "engine/codec/Decoder.h"
#include "engine/codec/Deflate64.h"
#include "engine/codec/Methods.h"

namespace {

using tarvil::engine::codec::Decoder;
using tarvil::engine::codec::MemorySource;

constexpr size_t kOutputCap = 4u << 20;

// Everything the decoder gives, up to the cap; false when it reports an error.
bool DecodeAll(Decoder& d, std::string* out) {
  unsigned char buf[7919];  // an odd size, so that reads end in every place
  for (;;) {
    size_t got = 0;
    Decoder::Status s = d.Read(buf, sizeof buf, &got);
    if (got > sizeof buf) fuzzsupport::Fail("decoder overfilled its buffer");
    out->append(reinterpret_cast<char*>(buf), got);
    if (tarvil::engine::codec::Failed(s)) {
      if (d.Error().empty()) fuzzsupport::Fail("an error without a reason");
      return false;
    }
    if (s == Decoder::Status::kEnd) return true;
    if (out->size() > kOutputCap) return true;
  }
}

// zlib's raw inflate of the whole input, up to the cap; false unless the stream ends.
bool ZlibInflate(const uint8_t* data, size_t size, std::string* out) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  unsigned char buf[16384];
  int rc;
  do {
    z.next_out = buf;
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    out->append(reinterpret_cast<char*>(buf), sizeof buf - z.avail_out);
  } while (rc == Z_OK && out->size() <= kOutputCap && (z.avail_out == 0 || z.avail_in > 0));
  inflateEnd(&z);
  return rc == Z_STREAM_END;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const uint8_t pick = data[0] % 9;
  uint32_t declared = 0;
  std::memcpy(&declared, data + 1, 4);
  declared &= (1u << 20) - 1;
  data += 5;
  size -= 5;
  MemorySource source(data, size);
  if (pick <= 1) {
    tarvil::engine::codec::Inflater ours(source, pick == 0);
    std::string got;
    const bool ok = DecodeAll(ours, &got);
    if (pick == 1) {
      std::string want;
      if (ZlibInflate(data, size, &want) && want.size() <= kOutputCap) {
        if (!ok) fuzzsupport::Fail("zlib inflates a stream our inflater refuses");
        if (got != want) fuzzsupport::Fail("our inflater and zlib disagree");
      }
    }
    return 0;
  }
  if (pick == 6) {
    auto serial = tarvil::engine::codec::MakeBzip2Decoder(source, 0);
    MemorySource again(data, size);
    auto parallel = tarvil::engine::codec::MakeParallelBzip2Decoder(again, 3);
    if (!serial || !parallel) fuzzsupport::Fail("no bzip2 decoder");
    std::string want, got;
    const bool want_ok = DecodeAll(*serial, &want);
    const bool got_ok = DecodeAll(*parallel, &got);
    if (want.size() > kOutputCap || got.size() > kOutputCap) return 0;
    if (want_ok != got_ok) fuzzsupport::Fail("the parallel bzip2 decoder and libbz2 disagree");
    if (want_ok && got != want) fuzzsupport::Fail("the parallel bzip2 decoder's bytes differ");
    // On a failure libbz2's path withholds the bytes of the read that failed.
    const size_t common = std::min(want.size(), got.size());
    if (want.compare(0, common, got, 0, common) != 0)
      fuzzsupport::Fail("the parallel bzip2 decoder's bytes differ before the failure");
    return 0;
  }
  if (pick >= 7) {
    // Our LZMA (7) or xz (8) decoding and liblzma's: the same bytes as far as both go; an
    // LZMA stream liblzma decodes to its declared size ours decodes too, and an xz stream
    // one decodes whole the other decodes whole.
    using tarvil::engine::codec::MakeLibLzmaDecoder;
    using tarvil::engine::codec::MakeLibXzDecoder;
    using tarvil::engine::codec::MakeLzmaDecoder;
    using tarvil::engine::codec::MakeXzDecoder;
    auto ours = (pick == 7 ? MakeLzmaDecoder : MakeXzDecoder)(source, declared);
    MemorySource again(data, size);
    auto theirs = (pick == 7 ? MakeLibLzmaDecoder : MakeLibXzDecoder)(again, declared);
    std::string want, got;
    const bool want_ok = DecodeAll(*theirs, &want);
    const bool got_ok = DecodeAll(*ours, &got);
    if (want.size() > kOutputCap || got.size() > kOutputCap) return 0;
    const size_t common = std::min(want.size(), got.size());
    if (want.compare(0, common, got, 0, common) != 0)
      fuzzsupport::Fail("our decoding and liblzma's give different bytes");
    if (pick == 7 && want_ok && want.size() == declared && !(got_ok && got.size() == declared))
      fuzzsupport::Fail("liblzma decodes an LZMA stream ours refuses");
    if (pick == 8 && want_ok != got_ok)
      fuzzsupport::Fail(want_ok ? "liblzma reads an xz stream ours refuses"
                                : "ours reads an xz stream liblzma refuses");
    return 0;
  }
  static const uint16_t kMethods[] = {12, 14, 95, 93};
  tarvil::engine::codec::EntryFacts facts;
  facts.size = declared;
  std::unique_ptr<tarvil::engine::codec::Decoder> decoder;
  const tarvil::engine::Outcome made =
      tarvil::engine::codec::MakeDecoder(kMethods[pick - 2], source, facts, &decoder);
  if (!made) fuzzsupport::Fail("no decoder: " + made.message());
  std::string got;
  DecodeAll(*decoder, &got);
  return 0;
}
