// The codec layer's decoders on their own: what each step returns on a whole stream, a stream
// cut short and an input that cannot be read, and that a failure stays.
#include <bzlib.h>
#include <gtest/gtest.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "engine/codec/Decoder.h"

namespace tarvil::engine::codec {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes Plain() {
  std::string text;
  // 10007 is a prime larger than the line count, so no number repeats, yet the digits look
  // scattered: i = 2 gives 15838 % 10007 = 5831. The text compresses without being one long run.
  for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i * 7919 % 10007) + "\n";
  return Bytes(text.begin(), text.end());
}

// Raw deflate; level 0 gives stored blocks, which Deflate64 reads the same way.
Bytes Deflate(const Bytes& in, int level) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // With deflateBound's room a single Z_FINISH call completes the stream, so no loop is needed.
  Bytes out(deflateBound(&z, in.size()));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

Bytes Bzip2(const Bytes& in) {
  // One percent plus 600 bytes is the room that bzip2 asks for to be sure of fitting its output.
  // The variable n carries the capacity in and the compressed length out.
  Bytes out(in.size() + in.size() / 100 + 600);
  unsigned n = static_cast<unsigned>(out.size());
  BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &n,
                           const_cast<char*>(reinterpret_cast<const char*>(in.data())),
                           static_cast<unsigned>(in.size()), 9, 0, 0);
  out.resize(n);
  return out;
}

Bytes Xz(const Bytes& in) {
  Bytes out(lzma_stream_buffer_bound(in.size()));
  // liblzma writes from this position and moves it on, so it has to start at 0 and ends as the
  // stream's length.
  size_t n = 0;
  lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr, in.data(), in.size(), out.data(), &n,
                          out.size());
  out.resize(n);
  return out;
}

Bytes Zstd(const Bytes& in) {
  Bytes out(ZSTD_compressBound(in.size()));
  out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
  return out;
}

// Hands out its bytes in small reads, and fails with EIO once `fail_at` bytes are out.
class FailingSource : public ByteSource {
 public:
  // Keeps a reference to the bytes, so they must outlive the source.
  FailingSource(const Bytes& bytes, size_t fail_at) : bytes_(bytes), fail_at_(fail_at) {}
  IoStatus Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    // This test comes first so that fail_at_ - pos_ below can't wrap around.
    if (pos_ >= fail_at_) return IoStatus::Error(EIO);
    // The last good read stops exactly at fail_at_: with 2500 the reads give 1000, 1000 and 500
    // bytes, and the next one fails. If the bytes run out before fail_at_, a read succeeds with 0
    // bytes, which is a plain end of input.
    n = std::min({n, size_t{1000}, fail_at_ - pos_, bytes_.size() - pos_});
    std::copy(bytes_.begin() + pos_, bytes_.begin() + pos_ + n, out);
    pos_ += n;
    *got = n;
    return {};
  }

 private:
  const Bytes& bytes_;
  size_t pos_ = 0;
  size_t fail_at_;
};

// Everything the decoder gives until a step other than kData.
Status DecodeAll(Decoder& d, Bytes* out) {
  unsigned char buf[4096];
  for (;;) {
    size_t got = 0;
    Status s = d.Read(buf, sizeof buf, &got);
    // The bytes are taken before the status is looked at, since the step that ends or fails may
    // bring some along. They are appended, so callers clear out between runs.
    out->insert(out->end(), buf, buf + got);
    if (s != Status::kData) return s;
  }
}

// Runs each method over three sources: the whole stream, its first half, and one that breaks off
// with EIO after a third. The last two both stop short of the end, and the decoder must tell a cut
// from a failed read, in its status and in its message.
TEST(CodecTest, EachDecoderEndsFailsOnACutAndKeepsAReadError) {
  const Bytes plain = Plain();
  struct Case {
    const char* name;
    uint16_t method;
    Bytes stream;
  };
  const Case cases[] = {
      {"stored", kStored, plain},          {"deflate", kDeflate, Deflate(plain, 6)},
      {"Deflate64", kDeflate64, Deflate(plain, 0)}, {"bzip2", kBzip2, Bzip2(plain)},
      {"xz", kXz, Xz(plain)},              {"zstd", kZstd, Zstd(plain)},
  };
  EntryFacts facts;
  facts.size = plain.size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    Bytes out;
    MemorySource whole(c.stream.data(), c.stream.size());
    auto d = MakeDecoder(c.method, whole, facts, &why);
    ASSERT_TRUE(d) << why;
    EXPECT_EQ(DecodeAll(*d, &out), Status::kEnd);
    EXPECT_EQ(out, plain);

    // Stored bytes have no structure of their own that would show a cut, so this part is for the
    // compressed formats only.
    if (c.method != kStored) {
      MemorySource cut(c.stream.data(), c.stream.size() / 2);
      d = MakeDecoder(c.method, cut, facts, &why);
      out.clear();
      EXPECT_EQ(DecodeAll(*d, &out), Status::kTruncated);
      EXPECT_EQ(d->Error(), "the compressed data ends too early");
    }

    FailingSource failing(c.stream, c.stream.size() / 3);
    d = MakeDecoder(c.method, failing, facts, &why);
    out.clear();
    EXPECT_EQ(DecodeAll(*d, &out), Status::kReadError);
    EXPECT_EQ(d->Error(), "read error: Input/output error");
    // Starts at 1 so that the check below proves that a failed Read sets the count to 0 itself and
    // doesn't leave it untouched.
    size_t got = 1;
    unsigned char byte;
    EXPECT_EQ(d->Read(&byte, 1, &got), Status::kReadError);  // the failure stays
    EXPECT_EQ(got, 0u);
  }
}

TEST(CodecTest, DamagedDataAndUnknownMethodsAreNamed) {
  const Bytes plain = Plain();
  Bytes stream = Deflate(plain, 6);
  // Bit 0 of the first byte is the final flag and bits 1 and 2 are the type. Setting both type
  // bits leaves the flag alone: 0x05 becomes 0x07.
  stream[0] |= 0x06;  // block type 3, which does not exist
  EntryFacts facts;
  facts.size = plain.size();
  std::string why;
  for (uint16_t method : {kDeflate, kDeflate64}) {
    // A fresh source for each method, because the decoder before it has already consumed bytes
    // from its own.
    MemorySource in(stream.data(), stream.size());
    auto d = MakeDecoder(method, in, facts, &why);
    Bytes out;
    EXPECT_EQ(DecodeAll(*d, &out), Status::kDamaged) << method;
    EXPECT_EQ(d->Error(), "the compressed data is damaged");
  }
  MemorySource in(stream.data(), stream.size());
  // A method without a decoder gives a null pointer and the reason in why, so the result has to be
  // tested before use. The message names the method, not just its number.
  EXPECT_FALSE(MakeDecoder(98, in, facts, &why));
  EXPECT_EQ(why, "its compression method (PPMd) is not supported");
}

}  // namespace
}  // namespace tarvil::engine::codec
