// The codec layer's decoders on their own: what each step returns on a whole stream, a stream
// cut short and an input that cannot be read, and that a failure stays.
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/Crc32.h"
#include "engine/codec/Decoder.h"
#include "engine/codec/Deflate64.h"
#include "tests/support/engine/ArchiveBytes.h"

namespace tarvil::engine::codec {
namespace {

using Bytes = std::vector<unsigned char>;

std::string PlainText() {
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i * 7919 % 10007) + "\n";
  return text;
}

// The kit packs text; the decoders read bytes.
Bytes AsBytes(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// Hands out its bytes in small reads, and fails with EIO once `fail_at` bytes are out.
class FailingSource : public ByteSource {
 public:
  FailingSource(const Bytes& bytes, size_t fail_at) : bytes_(bytes), fail_at_(fail_at) {}
  IoStatus Read(unsigned char* out, size_t n, size_t* got) override {
    *got = 0;
    if (pos_ >= fail_at_) return IoStatus::Error(EIO);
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
    out->insert(out->end(), buf, buf + got);
    if (s != Status::kData) return s;
  }
}

TEST(CodecTest, EachDecoderEndsFailsOnACutAndKeepsAReadError) {
  const std::string text = PlainText();
  const Bytes plain = AsBytes(text);
  struct Case {
    const char* name;
    uint16_t method;
    Bytes stream;
  };
  // Level 0 gives stored blocks, which Deflate64 reads the same way.
  const Case cases[] = {
      {"stored", kStored, plain},
      {"deflate", kDeflate, AsBytes(test::RawDeflate(text, 6))},
      {"Deflate64", kDeflate64, AsBytes(test::RawDeflate(text, 0))},
      {"bzip2", kBzip2, AsBytes(test::Bzip2(text))},
      {"xz", kXz, AsBytes(test::Xz(text))},
      {"zstd", kZstd, AsBytes(test::Zstd(text, 3))},
  };
  EntryFacts facts;
  facts.size = plain.size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out;
    MemorySource whole(c.stream.data(), c.stream.size());
    std::unique_ptr<Decoder> d;
    const Outcome made = MakeDecoder(c.method, whole, facts, &d);
    ASSERT_TRUE(made) << made.message();
    EXPECT_EQ(DecodeAll(*d, &out), Status::kEnd);
    EXPECT_EQ(out, plain);

    if (c.method != kStored) {
      MemorySource cut(c.stream.data(), c.stream.size() / 2);
      ASSERT_TRUE(MakeDecoder(c.method, cut, facts, &d));
      out.clear();
      EXPECT_EQ(DecodeAll(*d, &out), Status::kTruncated);
      EXPECT_EQ(d->Error(), "the compressed data ends too early");
    }

    FailingSource failing(c.stream, c.stream.size() / 3);
    ASSERT_TRUE(MakeDecoder(c.method, failing, facts, &d));
    out.clear();
    EXPECT_EQ(DecodeAll(*d, &out), Status::kReadError);
    EXPECT_EQ(d->Error(), "read error: Input/output error");
    size_t got = 1;
    unsigned char byte;
    EXPECT_EQ(d->Read(&byte, 1, &got), Status::kReadError);  // the failure stays
    EXPECT_EQ(got, 0u);
  }
}

// The entries' CRC-32 is zlib's, for every length around the widths its folding takes at a
// time, and whether it comes in one call or in pieces of any size.
TEST(CodecTest, Crc32IsZlibsWholeOrInPieces) {
  std::vector<unsigned char> bytes(1 << 20);
  uint32_t x = 9;
  for (auto& b : bytes) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 24);
  for (size_t n : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{63}, size_t{64}, size_t{65},
                   size_t{255}, size_t{257}, size_t{4099}, bytes.size() - 3}) {
    SCOPED_TRACE(n);
    const auto want = static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(n)));
    EXPECT_EQ(Crc32(0, bytes.data(), n), want);
    for (size_t piece : {size_t{1}, size_t{7}, size_t{64}, size_t{1000}}) {
      uint32_t crc = 0;
      for (size_t at = 0; at < n; at += piece)
        crc = Crc32(crc, bytes.data() + at, std::min(piece, n - at));
      EXPECT_EQ(crc, want) << "in pieces of " << piece;
    }
  }
}

// Our inflater read as plain deflate gives the bytes zlib's deflate packed, at every level
// and on every kind of data, whether its input comes in large reads or in small ones (where
// its fast loop hands over to the careful one many times).
TEST(CodecTest, OurInflaterGivesWhatZlibPacked) {
  std::string mixed = PlainText();
  uint32_t x = 5;
  for (int i = 0; i < 300000; ++i) {
    x = x * 1103515245u + 12345u;
    mixed += static_cast<char>(i % 3 == 0 ? x >> 24 : 'a' + (x >> 28));
  }
  mixed += std::string(200000, 'z') + PlainText();
  for (int level : {0, 1, 6, 9}) {
    const Bytes stream = AsBytes(test::RawDeflate(mixed, level));
    for (bool small_reads : {false, true}) {
      SCOPED_TRACE("level " + std::to_string(level) + (small_reads ? ", small reads" : ""));
      MemorySource whole(stream.data(), stream.size());
      FailingSource small(stream, stream.size() + 1);  // 1000 bytes a read, no failure
      Inflater d(small_reads ? static_cast<ByteSource&>(small) : whole, false);
      Bytes out;
      EXPECT_EQ(DecodeAll(d, &out), Status::kEnd);
      EXPECT_TRUE(out == AsBytes(mixed)) << out.size();
    }
  }
}

TEST(CodecTest, DamagedDataAndUnknownMethodsAreNamed) {
  const std::string text = PlainText();
  const Bytes plain = AsBytes(text);
  Bytes stream = AsBytes(test::RawDeflate(text, 6));
  stream[0] |= 0x06;  // block type 3, which does not exist
  EntryFacts facts;
  facts.size = plain.size();
  for (uint16_t method : {kDeflate, kDeflate64}) {
    MemorySource in(stream.data(), stream.size());
    std::unique_ptr<Decoder> d;
    ASSERT_TRUE(MakeDecoder(method, in, facts, &d));
    Bytes out;
    EXPECT_EQ(DecodeAll(*d, &out), Status::kDamaged) << method;
    EXPECT_EQ(d->Error(), "the compressed data is damaged");
  }
  MemorySource in(stream.data(), stream.size());
  std::unique_ptr<Decoder> none;
  const Outcome refused = MakeDecoder(98, in, facts, &none);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.code(), kCodeFailed);
  EXPECT_EQ(refused.message(), "its compression method (PPMd) is not supported");
  EXPECT_EQ(none, nullptr);
}

// A Zstandard frame of `data` with a window of 2^window_log bytes; with `sized` false its
// header declares no size, so that the window is not shrunk to fit the data.
std::string ZstdFrame(const std::string& data, int window_log, bool sized = true) {
  ZSTD_CCtx* c = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, 1);
  ZSTD_CCtx_setParameter(c, ZSTD_c_windowLog, window_log);
  ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, 1);
  if (sized) ZSTD_CCtx_setPledgedSrcSize(c, data.size());
  std::string out(ZSTD_compressBound(data.size()), '\0');
  ZSTD_outBuffer o{out.data(), out.size(), 0};
  ZSTD_inBuffer i{data.data(), data.size(), 0};
  size_t left = ZSTD_compressStream2(c, &o, &i, ZSTD_e_end);
  ZSTD_freeCCtx(c);
  EXPECT_EQ(left, 0u);
  out.resize(o.pos);
  return out;
}

std::string Skippable(const std::string& content) {
  std::string frame = "\x50\x2a\x4d\x18";
  const auto n = static_cast<uint32_t>(content.size());
  for (int i = 0; i < 4; ++i) frame += static_cast<char>(n >> (8 * i));
  return frame + content;
}

// Text that does not repeat within a short window, so that back references reach far.
std::string Varied(size_t n) {
  std::string s;
  uint32_t x = 11;
  while (s.size() < n) {
    x = x * 1103515245u + 12345u;
    s += "item " + std::to_string(x % 100000) + (x & 0x100 ? "\n" : " ");
  }
  s.resize(n);
  return s;
}

// Everything ReadView hands out, in steps of up to `step` bytes, until a step other than kData.
Status ViewAll(Decoder& d, size_t step, Bytes* out) {
  Bytes buf(step);
  for (;;) {
    const unsigned char* data = nullptr;
    size_t got = 0;
    Status s = d.ReadView(buf.data(), step, &data, &got);
    out->insert(out->end(), data, data + got);
    if (s != Status::kData) return s;
  }
}

// Frames of every kind one after another, windows that the decoded bytes go round many
// times (in memory of the heap's and of a mapping of its own), the window's limit, and
// frames cut or followed by what is no frame.
TEST(CodecTest, ZstandardFramesOfEveryKind) {
  const std::string a = Varied(300000), b = Varied(5u << 20), c = PlainText();
  const std::string frame_a = ZstdFrame(a, 17);
  // Headers alone of windows of 2^32 bytes and of 2^31 + 2^28, beyond what is allowed.
  const std::string too_large("\x28\xb5\x2f\xfd\x00\xb0", 6);
  const std::string just_too_large("\x28\xb5\x2f\xfd\x00\xa9", 6);
  struct Case {
    const char* name;
    std::string stream;
    Status end;
    std::string plain;
  } cases[] = {
      {"skippable frames before, between and after",
       Skippable("meta") + frame_a + Skippable("") + ZstdFrame(c, 20) + Skippable("tail"),
       Status::kEnd, a + c},
      {"a small window gone round many times", frame_a, Status::kEnd, a},
      {"a large window gone round", ZstdFrame(b, 21), Status::kEnd, b},
      {"the largest window", ZstdFrame(c, 31, false), Status::kEnd, c},
      {"a window beyond it", too_large, Status::kMemoryLimit, ""},
      {"a window just beyond it", just_too_large, Status::kMemoryLimit, ""},
      {"nothing at all", "", Status::kTruncated, ""},
      {"a header cut short", frame_a.substr(0, 3), Status::kTruncated, ""},
      {"a skippable frame cut short", frame_a + Skippable("metadata").substr(0, 10),
       Status::kTruncated, a},
      {"bytes after the frame that are no frame", frame_a + "junk and more junk", Status::kDamaged,
       a},
  };
  EntryFacts facts;
  for (const Case& k : cases) {
    for (size_t step : {size_t{1000}, size_t{1} << 20}) {
      SCOPED_TRACE(std::string(k.name) + ", steps of " + std::to_string(step));
      const Bytes stream = AsBytes(k.stream);
      MemorySource in(stream.data(), stream.size());
      std::unique_ptr<Decoder> d;
      ASSERT_TRUE(MakeDecoder(kZstd, in, facts, &d));
      Bytes out;
      EXPECT_EQ(ViewAll(*d, step, &out), k.end);
      EXPECT_TRUE(out == AsBytes(k.plain)) << out.size() << " bytes of " << k.plain.size();
    }
  }
}

}  // namespace
}  // namespace tarvil::engine::codec
