// The block-parallel bzip2 decoder against libbz2's own streaming decoder (the one-thread
// path) on a corpus: what both hand out must be the same bytes, and where the data is
// damaged both must fail, the parallel one having handed out no byte libbz2 would not have.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/codec/Methods.h"
#include "tests/support/engine/ArchiveBytes.h"

namespace tarvil::engine::codec {
namespace {

using Bytes = std::vector<unsigned char>;

struct Outcome {
  Bytes bytes;  // what the decoder handed out with kData
  Status end;   // the first step that was not kData
};

Outcome DecodeAll(Decoder& d, size_t step) {
  Outcome o;
  std::vector<unsigned char> buf(step);
  for (;;) {
    size_t got = 0;
    o.end = d.Read(buf.data(), buf.size(), &got);
    if (o.end != Status::kData) return o;
    o.bytes.insert(o.bytes.end(), buf.data(), buf.data() + got);
  }
}

std::string Text(size_t n, unsigned seed) {
  static const char* words[] = {"block ", "stream ", "magic ", "entry ", "\n", "bzip2 ", "the "};
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < n) s += words[rng() % 7];
  s.resize(n);
  return s;
}

std::string Noise(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

struct Case {
  const char* label;
  std::string packed;
  bool damaged;
};

std::vector<Case> Corpus() {
  const std::string many = test::Bzip2(Text(1500000, 1) + Noise(300000, 2), 1);
  std::vector<Case> cases = {
      {"OneBlock", test::Bzip2(Text(50000, 3)), false},
      {"Empty", test::Bzip2(""), false},
      {"ManyBlocks", many, false},
      // Runs of one byte: each 100 kB block stands for about 5 MB, more than a worker decodes
      // ahead, so the rest of each is decoded as it is read.
      {"LongRuns", test::Bzip2(std::string(12u << 20, 'a') + Text(1000, 4), 1), false},
      {"Concatenated",
       test::Bzip2(Text(400000, 5), 1) + test::Bzip2(Text(300000, 6), 9) + test::Bzip2(""), false},
  };
  std::string flipped = many;
  flipped[flipped.size() / 2] ^= 0x10;
  std::string crc = many;
  crc[crc.size() - 3] ^= 0x01;  // inside the stream's combined CRC
  std::string magic = many;
  magic[magic.size() / 3] ^= 0x01;
  cases.push_back({"FlippedByte", flipped, true});
  cases.push_back({"CombinedCrc", crc, true});
  cases.push_back({"AnotherFlip", magic, true});
  cases.push_back({"CutShort", many.substr(0, many.size() / 2), true});
  cases.push_back({"CutInHeader", many.substr(0, 3), true});
  cases.push_back({"TrailingJunk", many + "junk after the stream", true});
  cases.push_back({"Junk", std::string(40, 'x'), true});
  cases.push_back({"NoInput", std::string(), true});
  return cases;
}

TEST(ParallelBzip2, HandsOutWhatLibbz2Does) {
  for (const Case& c : Corpus()) {
    SCOPED_TRACE(c.label);
    const auto* data = reinterpret_cast<const unsigned char*>(c.packed.data());
    MemorySource serial_in(data, c.packed.size());
    auto serial = MakeBzip2Decoder(serial_in, 0);  // small: libbz2 alone, on this thread
    ASSERT_TRUE(serial);
    const Outcome want = DecodeAll(*serial, 4096);
    EXPECT_EQ(Failed(want.end), c.damaged);
    for (size_t step : {size_t{4} << 20, size_t{1000}}) {
      for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(std::to_string(step) + " bytes a read, threads " + std::to_string(threads));
        MemorySource in(data, c.packed.size());
        auto parallel = MakeParallelBzip2Decoder(in, threads);
        const Outcome got = DecodeAll(*parallel, step);
        if (!c.damaged) {
          EXPECT_EQ(got.end, Status::kEnd);
          EXPECT_TRUE(got.bytes == want.bytes) << got.bytes.size() << " " << want.bytes.size();
        } else {
          // libbz2's path keeps back the bytes of the read that failed (up to 4096 here).
          EXPECT_TRUE(Failed(got.end));
          const size_t common = std::min(got.bytes.size(), want.bytes.size());
          EXPECT_LE(got.bytes.size(), want.bytes.size() + 4096);
          EXPECT_TRUE(std::equal(got.bytes.begin(), got.bytes.begin() + common, want.bytes.begin()))
              << got.bytes.size() << " " << want.bytes.size();
        }
        // A failure stays.
        unsigned char one;
        size_t n = 0;
        if (Failed(got.end)) {
          EXPECT_EQ(parallel->Read(&one, 1, &n), got.end);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarvil::engine::codec
