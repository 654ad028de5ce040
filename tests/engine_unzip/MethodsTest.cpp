// Every method and encryption that real archives use: archives made by 7-Zip (and Info-ZIP's
// zip for a streamed PKWARE archive) extract byte for byte as 7-Zip extracts them; xz and
// Zstandard entries are made here from liblzma's and libzstd's output; damaged, cut or
// unsupported entries and wrong passwords are refused by name with nothing left behind.
#include <zstd.h>

#include <fstream>

#include "UnzipFixture.h"

namespace unzip_test {
namespace {

// Files that exercise the methods: text, incompressible bytes, and a file whose repeats lie
// 40000 bytes apart, beyond deflate's window and inside Deflate64's.
void MakeSources(const std::string& src) {
  ASSERT_EQ(Sh("mkdir -p '" + src + "/sub'"), 0);
  std::string text;
  for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i) + " of some text\n";
  std::string noise, far;
  uint32_t x = 7;
  for (int i = 0; i < 40000; ++i) {
    x = x * 1103515245u + 12345u;
    noise += static_cast<char>(x >> 24);
  }
  for (int i = 0; i < 12; ++i) far += noise;
  WriteFile(src + "/text.txt", text);
  WriteFile(src + "/noise.bin", noise);
  WriteFile(src + "/sub/far.bin", far);
  WriteFile(src + "/empty.txt", "");
}

// Extracts with 7-Zip into `dir`; the reference every extraction is compared with.
void SevenZipExtract(const std::string& archive, const std::string& dir,
                     const std::string& password = "") {
  std::string p = password.empty() ? "" : " '-p" + password + "'";
  ASSERT_EQ(Sh("7zz x -y -bso0 -bsp0" + p + " -o'" + dir + "' '" + archive + "'"), 0);
}

void ExpectSameTree(const std::string& want, const std::string& got) {
  ASSERT_EQ(Tree(want), Tree(got));
  for (const std::string& path : Tree(want)) {
    if (path.back() == '/') continue;
    EXPECT_EQ(ReadFile(want + "/" + path), ReadFile(got + "/" + path)) << path;
  }
}

struct Made {
  const char* label;
  const char* switches;  // 7zz's
  const char* password;
};

class SevenZipMade : public UnzipTest, public ::testing::WithParamInterface<Made> {};

TEST_P(SevenZipMade, ExtractsAsSevenZipDoesAndTestsIntact) {
  const Made& m = GetParam();
  MakeSources(root() + "/src");
  const std::string archive = root() + "/a.zip";
  ASSERT_EQ(Sh("cd '" + root() + "/src' && 7zz a -tzip -bso0 -bsp0 " + m.switches + " '" + archive +
               "' text.txt noise.bin empty.txt sub"),
            0);
  SevenZipExtract(archive, root() + "/ref", m.password ? m.password : "");

  Options options;
  options.password = m.password;
  RunResult run = Extract(archive, options);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors()[0].text;
  EXPECT_EQ(run.result, 4);
  ExpectSameTree(root() + "/ref", out());

  options.test = true;
  RunResult test = Extract(archive, options);
  EXPECT_TRUE(test.Errors().empty());
  EXPECT_EQ(test.result, 5);  // the folder entry too
}

INSTANTIATE_TEST_SUITE_P(
    Methods, SevenZipMade,
    ::testing::Values(Made{"Deflate64", "-mm=Deflate64 -mx=9", nullptr},
                      Made{"Deflate64Fast", "-mm=Deflate64 -mx=1", nullptr},
                      Made{"LZMA", "-mm=LZMA", nullptr}, Made{"BZip2", "-mm=BZip2", nullptr},
                      Made{"ZipCrypto", "-mm=Deflate -mem=ZipCrypto -pSecret1", "Secret1"},
                      Made{"AES128", "-mm=Deflate -mem=AES128 -pSecret1", "Secret1"},
                      Made{"AES256", "-mm=Deflate -mem=AES256 -pSecret1", "Secret1"},
                      Made{"AES256Stored", "-mm=Copy -mem=AES256 -pSecret1", "Secret1"},
                      Made{"AES256LZMA", "-mm=LZMA -mem=AES256 -pSecret1", "Secret1"}),
    [](const ::testing::TestParamInfo<Made>& info) { return std::string(info.param.label); });

ZipEntry Packed(const std::string& name, const std::string& plain, const std::string& packed,
                uint16_t method) {
  ZipEntry e{name, packed};
  e.method = method;
  e.size = plain.size();
  e.crc = Crc32(plain);
  return e;
}

std::string Plain(size_t n) {
  std::string s;
  for (size_t i = 0; s.size() < n; ++i) s += "record " + std::to_string(i * 7919 % 1000) + ";";
  s.resize(n);
  return s;
}

TEST_F(UnzipTest, XzAndZstandardEntriesExtract) {
  const std::string a = Plain(300000), b = Plain(70000) + "tail";
  const std::string zst = Zstd(b);
  // Two Zstandard frames (or xz streams, the second after the padding xz allows) one after
  // the other are one entry, as multi-threaded writers and `cat` make; xz -dc reads them so.
  const std::string two = Zstd(b.substr(0, 1000)) + Zstd(b.substr(1000));
  const std::string two_xz = Xz(b.substr(0, 1000)) + Xz(b.substr(1000));
  const std::string padded_xz = Xz(b.substr(0, 5)) + std::string(8, '\0') + Xz(b.substr(5));
  // Blocks that xz's threads wrote, which are decoded on threads too.
  const std::string big = Plain(3u << 20);
  WriteFile(root() + "/big.txt", big);
  ASSERT_EQ(Sh("xz -T2 --block-size=256KiB -c '" + root() + "/big.txt' > '" + root() + "/big.xz'"),
            0);
  const std::string blocks_xz = ReadFile(root() + "/big.xz");
  std::string archive =
      Archive("x.zip", BuildZip({Packed("a.txt", a, Xz(a), 95), Packed("b.txt", b, zst, 93),
                                 Packed("c.txt", b, two, 93), Packed("d.txt", "", Xz(""), 95),
                                 Packed("e.txt", b, two_xz, 95), Packed("f.txt", b, padded_xz, 95),
                                 Packed("g.txt", big, blocks_xz, 95)}));
  RunResult run = Extract(archive);
  ASSERT_TRUE(run.Errors().empty()) << run.Errors()[0].text;
  EXPECT_EQ(run.result, 7);
  EXPECT_TRUE(ReadFile(out() + "/g.txt") == big);
  EXPECT_EQ(ReadFile(out() + "/a.txt"), a);
  EXPECT_EQ(ReadFile(out() + "/b.txt"), b);
  EXPECT_EQ(ReadFile(out() + "/c.txt"), b);
  EXPECT_EQ(ReadFile(out() + "/d.txt"), "");
  EXPECT_EQ(ReadFile(out() + "/e.txt"), b);
  EXPECT_EQ(ReadFile(out() + "/f.txt"), b);
}

// Damaged streams of every method: the entry is refused by name and with its reason, in an
// extraction and in a test, and leaves nothing; the entry after it still comes out.
struct Damage {
  const char* label;
  uint16_t method;
  enum { kCut, kFlip, kLongerThanDeclared, kJunk } how;
};

// The reason after "NAME: " in a refusal; empty when there is none.
std::string Reason(const std::string& message, const std::string& name) {
  size_t at = message.find(name + ": ");
  return at == std::string::npos ? std::string() : message.substr(at + name.size() + 2);
}

class DamagedStream : public UnzipTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStream, IsRefusedByNameAndTheBatchGoesOn) {
  const Damage& d = GetParam();
  const std::string plain = Plain(200000);
  std::string packed;
  if (d.method == 95) packed = Xz(plain);
  if (d.method == 93) packed = Zstd(plain);
  if (d.method == 9 || d.method == 14 || d.method == 12) {
    // 7-Zip's stream for the method, taken out of its archive.
    WriteFile(root() + "/p.txt", plain);
    const char* m = d.method == 9 ? "Deflate64" : d.method == 14 ? "LZMA" : "BZip2";
    ASSERT_EQ(Sh("cd '" + root() + "' && 7zz a -tzip -bso0 -bsp0 -mm=" + m + " s.zip p.txt"), 0);
    ASSERT_EQ(
        Sh("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); i=z.infolist()[0];"
           " f=open(sys.argv[1],'rb'); f.seek(i.header_offset+26); import struct;"
           " n,x=struct.unpack('<HH',f.read(4)); f.seek(i.header_offset+30+n+x);"
           " open(sys.argv[2],'wb').write(f.read(i.compress_size))\" '" +
           root() + "/s.zip' '" + root() + "/p.raw'"),
        0);
    packed = ReadFile(root() + "/p.raw");
  }
  if (d.how == Damage::kJunk) packed.assign(40, 'x');
  ASSERT_GE(packed.size(), 40u);
  ZipEntry bad = Packed("bad.txt", plain, packed, d.method);
  if (d.how == Damage::kCut) bad.data.resize(bad.data.size() / 2);
  if (d.how == Damage::kFlip) bad.data[bad.data.size() / 3] ^= 0x5a;
  if (d.how == Damage::kLongerThanDeclared) bad.size = plain.size() - 10;
  std::string archive = Archive("d.zip", BuildZip({bad, ZipEntry{"good.txt", "still here", true}}));
  RunResult run = Extract(archive);
  ASSERT_EQ(run.Errors().size(), 1u);
  EXPECT_NE(Reason(run.Errors()[0].text, "bad.txt"), "") << run.Errors()[0].text;
  EXPECT_FALSE(Exists(out() + "/bad.txt"));
  EXPECT_EQ(ReadFile(out() + "/good.txt"), "still here");
  EXPECT_EQ(Tree(out()), std::vector<std::string>{"good.txt"});
  EXPECT_EQ(run.result, 1);

  Options test;
  test.test = true;
  RunResult tested = Extract(archive, test);
  ASSERT_EQ(tested.Errors().size(), 1u);
  EXPECT_NE(Reason(tested.Errors()[0].text, "bad.txt"), "") << tested.Errors()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, DamagedStream,
    ::testing::Values(
        Damage{"Deflate64Cut", 9, Damage::kCut}, Damage{"Deflate64Flipped", 9, Damage::kFlip},
        Damage{"LzmaCut", 14, Damage::kCut}, Damage{"LzmaFlipped", 14, Damage::kFlip},
        Damage{"LzmaLonger", 14, Damage::kLongerThanDeclared}, Damage{"Bzip2Cut", 12, Damage::kCut},
        Damage{"Bzip2Flipped", 12, Damage::kFlip}, Damage{"XzCut", 95, Damage::kCut},
        Damage{"XzFlipped", 95, Damage::kFlip}, Damage{"XzLonger", 95, Damage::kLongerThanDeclared},
        Damage{"ZstdCut", 93, Damage::kCut}, Damage{"ZstdFlipped", 93, Damage::kFlip},
        Damage{"ZstdLonger", 93, Damage::kLongerThanDeclared},
        Damage{"Deflate64Junk", 9, Damage::kJunk}, Damage{"LzmaJunk", 14, Damage::kJunk},
        Damage{"Bzip2Junk", 12, Damage::kJunk}, Damage{"XzJunk", 95, Damage::kJunk},
        Damage{"ZstdJunk", 93, Damage::kJunk}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.label); });

// Bytes Zstandard could not shrink are stored in the frame as they are, so a byte changed
// among them still decodes: the frame's own checksum finds it where the frame has one (as the
// zstd tool writes it), else the entry's CRC; in a test as in an extraction.
TEST_F(UnzipTest, AChangedByteThatStillDecodesIsFoundByAChecksum) {
  std::string noise;
  uint32_t x = 3;
  for (int i = 0; i < 300000; ++i) {
    x = x * 1103515245u + 12345u;
    noise += static_cast<char>(x >> 24);
  }
  for (bool checksum : {true, false}) {
    ZSTD_CCtx* c = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, checksum ? 1 : 0);
    std::string packed(ZSTD_compressBound(noise.size()), '\0');
    packed.resize(ZSTD_compress2(c, packed.data(), packed.size(), noise.data(), noise.size()));
    ZSTD_freeCCtx(c);
    ZipEntry bad = Packed("noise.bin", noise, packed, 93);
    bad.data[bad.data.size() / 2] ^= 0x01;
    const std::string archive = Archive("n.zip", BuildZip({bad}));
    for (bool test : {false, true}) {
      SCOPED_TRACE(std::string(checksum ? "frame checksum, " : "no frame checksum, ") +
                   (test ? "test" : "extract"));
      Options options;
      options.test = test;
      RunResult run = Extract(archive, options);
      ASSERT_EQ(run.Errors().size(), 1u);
      EXPECT_EQ(Reason(run.Errors()[0].text, "noise.bin"),
                checksum ? "the compressed data is damaged" : "CRC error")
          << run.Errors()[0].text;
    }
  }
  EXPECT_TRUE(Tree(out()).empty());
}

TEST_F(UnzipTest, MethodsThatStayUnsupportedAreNamed) {
  std::string archive =
      Archive("u.zip", BuildZip({ZipEntry{.name = "ppmd.txt", .data = "x", .method = 98},
                                 ZipEntry{.name = "implode.txt", .data = "x", .method = 6},
                                 ZipEntry{"ok.txt", "fine"}}));
  RunResult run = Extract(archive);
  ASSERT_EQ(run.Errors().size(), 2u);
  EXPECT_NE(run.Errors()[0].text.find("ppmd.txt"), std::string::npos);
  EXPECT_NE(run.Errors()[0].text.find("PPMd"), std::string::npos);
  EXPECT_NE(run.Errors()[1].text.find("Implode"), std::string::npos);
  EXPECT_EQ(Tree(out()), std::vector<std::string>{"ok.txt"});
}

class Encrypted : public UnzipTest {
 protected:
  std::string Make(const char* method) {
    MakeSources(root() + "/src");
    const std::string archive = root() + "/e.zip";
    EXPECT_EQ(Sh("cd '" + root() + "/src' && 7zz a -tzip -bso0 -bsp0 -mem=" + method +
                 " -pRight1 '" + archive + "' text.txt noise.bin"),
              0);
    return archive;
  }
};

TEST_F(Encrypted, AWrongPasswordIsRefusedAndLeavesNothing) {
  for (const char* method : {"ZipCrypto", "AES256"}) {
    SCOPED_TRACE(method);
    const std::string archive = Make(method);
    Options options;
    options.password = "Xyzzy42";
    RunResult run = Extract(archive, options);
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.Errors().size(), 2u);
    // (PKWARE's check byte lets a wrong password by once in 256 tries; the CRC then refuses it.)
    for (const Report& r : run.Errors())
      EXPECT_NE(r.text.find("password is wrong"), std::string::npos) << r.text;
    EXPECT_TRUE(Tree(out()).empty());
    // Asked once more after the wrong one; no password text ever appears in a report.
    EXPECT_LE(run.Of(TARVIL_ACTION_PASSWORD).size(), 1u);
    for (const Report& r : run.reports) EXPECT_EQ(r.text.find("Xyzzy42"), std::string::npos);
    Sh("rm -rf '" + root() + "/src'");
  }
}

TEST_F(Encrypted, AskedForAtTheFirstEntryAndOnceMoreAfterAWrongOne) {
  const std::string archive = Make("AES256");
  struct Case {
    std::vector<std::optional<std::string>> answers;
    int extracted;
    const char* refusal;
  } cases[] = {
      {{"Right1"}, 2, nullptr},
      {{"nope", "Right1"}, 2, nullptr},
      {{"nope", "still no"}, 0, "the password is wrong"},
      {{std::nullopt}, 0, "no password was given"},
  };
  for (const Case& c : cases) {
    Sh("find '" + out() + "' -mindepth 1 -delete");
    Options options;
    options.answers = c.answers;
    RunResult run = Extract(archive, options);
    EXPECT_EQ(run.result, c.extracted);
    std::vector<Report> asks = run.Of(TARVIL_ACTION_PASSWORD);
    ASSERT_EQ(asks.size(), c.answers.size());
    EXPECT_TRUE(asks[0].text == "text.txt" || asks[0].text == "noise.bin") << asks[0].text;
    EXPECT_EQ(asks[0].code, 0);
    if (asks.size() > 1) {
      EXPECT_EQ(asks[1].code, 1);
    }
    if (c.refusal) {
      ASSERT_EQ(run.Errors().size(), 2u);
      EXPECT_NE(run.Errors()[0].text.find(c.refusal), std::string::npos) << run.Errors()[0].text;
      EXPECT_TRUE(Tree(out()).empty());
    } else {
      EXPECT_TRUE(run.Errors().empty());
      EXPECT_EQ(ReadFile(out() + "/text.txt"), ReadFile(root() + "/src/text.txt"));
    }
  }
}

// Written to a pipe, zip cannot go back for the CRC: the check byte comes from the time.
TEST_F(UnzipTest, StreamedPkwareEntriesCheckTheTimeByte) {
  MakeSources(root() + "/src");
  const std::string archive = root() + "/s.zip";
  ASSERT_EQ(Sh("cd '" + root() + "/src' && zip -q -P Right1 - text.txt noise.bin | cat > '" +
               archive + "'"),
            0);
  ASSERT_EQ(Sh("python3 -c \"import zipfile,sys; sys.exit(0 if all(i.flag_bits & 9 == 9 for i in "
               "zipfile.ZipFile(sys.argv[1]).infolist()) else 1)\" '" +
               archive + "'"),
            0);
  Options options;
  options.password = "Right1";
  RunResult run = Extract(archive, options);
  EXPECT_TRUE(run.Errors().empty()) << run.Errors()[0].text;
  EXPECT_EQ(ReadFile(out() + "/noise.bin"), ReadFile(root() + "/src/noise.bin"));
}

// The authentication code is checked before the file gets its name: a flipped byte in the
// encrypted data of an AE-2 entry (no CRC) is still caught.
TEST_F(Encrypted, AesAuthenticationCodeCatchesAFlippedByte) {
  const std::string archive = Make("AES256");
  std::string bytes = ReadFile(archive);
  // noise.bin is stored (it does not shrink), so its data is long: flip a byte in its middle.
  size_t at = bytes.find("noise.bin");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 9 + 11 + 16 + 2 + 20000] ^= 1;
  WriteFile(archive, bytes);
  Options options;
  options.password = "Right1";
  RunResult run = Extract(archive, options);
  ASSERT_EQ(run.Errors().size(), 1u);
  EXPECT_NE(run.Errors()[0].text.find("noise.bin"), std::string::npos);
  EXPECT_NE(run.Errors()[0].text.find("authentication code"), std::string::npos)
      << run.Errors()[0].text;
  EXPECT_EQ(Tree(out()), std::vector<std::string>{"text.txt"});
}

// Large encrypted entries are decrypted on a thread ahead of their decoder: the bytes come
// out whole, and the authentication code still covers every byte, read ahead or not.
TEST_F(UnzipTest, LargeEncryptedEntriesDecryptAheadOfTheirDecoder) {
  std::string noise, text = Plain(3u << 20);
  uint32_t x = 11;
  for (int i = 0; i < (6 << 20); ++i) {
    x = x * 1103515245u + 12345u;
    noise += static_cast<char>(x >> 24);
  }
  ASSERT_EQ(Sh("mkdir -p '" + root() + "/src'"), 0);
  WriteFile(root() + "/src/noise.bin", noise);
  WriteFile(root() + "/src/text.txt", text);
  for (const char* method : {"ZipCrypto", "AES256"}) {
    SCOPED_TRACE(method);
    const std::string archive = root() + "/" + method + ".zip";
    ASSERT_EQ(Sh("cd '" + root() + "/src' && 7zz a -tzip -bso0 -bsp0 -mm=Deflate -mem=" + method +
                 " -pRight1 '" + archive + "' noise.bin text.txt"),
              0);
    Options options;
    options.password = "Right1";
    RunResult run = Extract(archive, options);
    ASSERT_TRUE(run.Errors().empty()) << run.Errors()[0].text;
    EXPECT_TRUE(ReadFile(out() + "/noise.bin") == noise);
    EXPECT_TRUE(ReadFile(out() + "/text.txt") == text);
    ASSERT_EQ(Sh("rm -f '" + out() + "'/*"), 0);
  }
  std::string bytes = ReadFile(root() + "/AES256.zip");
  bytes[bytes.find("noise.bin") + (5 << 20)] ^= 1;  // inside its data, read ahead of the end
  WriteFile(root() + "/AES256.zip", bytes);
  Options options;
  options.password = "Right1";
  options.test = true;
  RunResult run = Extract(root() + "/AES256.zip", options);
  ASSERT_EQ(run.Errors().size(), 1u);
  EXPECT_NE(run.Errors()[0].text.find("noise.bin"), std::string::npos) << run.Errors()[0].text;
}

TEST_F(UnzipTest, ATestFindsOneFlippedByteAndNamesTheEntryWritingNothing) {
  MakeSources(root() + "/src");
  const std::string archive = root() + "/t.zip";
  ASSERT_EQ(Sh("cd '" + root() + "/src' && 7zz a -tzip -bso0 -bsp0 -mm=Copy '" + archive +
               "' text.txt noise.bin sub"),
            0);
  std::string bytes = ReadFile(archive);
  size_t at = bytes.find("line 2000 of");
  ASSERT_NE(at, std::string::npos);
  bytes[at] ^= 0x20;
  WriteFile(archive, bytes);
  Options options;
  options.test = true;
  RunResult run = Extract(archive, options);
  ASSERT_EQ(run.Errors().size(), 1u);
  EXPECT_EQ(run.Errors()[0].text, "Failed text.txt: CRC error");
  EXPECT_EQ(run.result, 3);  // noise.bin, sub/ and sub/far.bin
  EXPECT_TRUE(Tree(out()).empty());
}

// zipalign pads the extra field of a stored entry with zero bytes so that its data starts
// on a 4-byte boundary; some jar tools leave zero padding in the central directory too.
TEST_F(UnzipTest, ExtraFieldsPaddedWithZerosAreRead) {
  for (size_t pad : {1u, 2u, 3u, 7u}) {
    SCOPED_TRACE(pad);
    ZipEntry e{"aligned.txt", "some bytes"};
    e.localExtra = std::string(pad, '\0');
    ZipEntry c{"central.txt", "more bytes", true};
    c.centralExtra = std::string(pad, '\0');
    std::string archive = Archive("z" + std::to_string(pad) + ".zip", BuildZip({e, c}));
    Sh("find '" + out() + "' -mindepth 1 -delete");
    RunResult run = Extract(archive);
    for (const Report& r : run.Errors()) ADD_FAILURE() << r.text;
    EXPECT_EQ(ReadFile(out() + "/aligned.txt"), "some bytes");
    EXPECT_EQ(ReadFile(out() + "/central.txt"), "more bytes");
  }
}

}  // namespace
}  // namespace unzip_test
