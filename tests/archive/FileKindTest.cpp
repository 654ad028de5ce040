// What a file is, by its content: ZIP archives under any name, other formats named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "archive/FileKind.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil {
namespace {

using namespace std::string_literals;
using test::BuildZip;
using test::ZipEntry;

TEST(FileKind, DecidesByContentWhateverTheName) {
  const std::string zip = BuildZip({{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"}});
  test::ZipOptions sfx;
  sfx.prefix = "MZ" + std::string(300, '\x90');
  const std::string iso = std::string(0x8001, '\0') + "CD001" + std::string(100, '\0');
  const struct {
    const char* name;
    std::string bytes;
    FileKind kind;
    const char* what;
  } cases[] = {
      {"app.jar", zip, FileKind::kZip, ""},
      {"book.epub", zip, FileKind::kZip, ""},
      {"noextension", zip, FileKind::kZip, ""},
      {"report.docx", zip, FileKind::kZip, ""},
      // Found by the end record: a program in front, or no entry at all.
      {"setup.bin", BuildZip({{"a.txt", "a"}}, sfx), FileKind::kZip, ""},
      {"empty.apk", BuildZip({}), FileKind::kZip, ""},
      // The marker a split archive's first part starts with, then a local header.
      {"joined", "PK\x07\x08"s + zip, FileKind::kZip, ""},
      {"notes.txt", "just some text\n", FileKind::kOther, ""},
      {"nothing", "", FileKind::kOther, "an empty file"},
      {"a.tgz", "\x1F\x8B\x08\x00"s + std::string(40, 'x'), FileKind::kOther,
       "a gzip-compressed file"},
      {"a.bz2", "BZh91AY&SY", FileKind::kOther, "a bzip2-compressed file"},
      {"a.xz",
       "\xFD"
       "7zXZ\0\0\x04"s,
       FileKind::kOther, "an xz-compressed file"},
      {"a.7z", "7z\xBC\xAF\x27\x1C\0\x04"s, FileKind::kOther, "a 7-Zip archive"},
      {"a.rar", "Rar!\x1A\x07\x01\x00"s, FileKind::kOther, "a RAR archive"},
      {"a.tar", std::string(257, 'a') + "ustar\0" + std::string(300, '\0'), FileKind::kOther,
       "a tar archive"},
      {"a.iso", iso, FileKind::kOther, "an ISO 9660 disc image"},
      {"a.deb", "!<arch>\ndebian-binary   ", FileKind::kOther, "a Debian package"},
      {"a.pdf", "%PDF-1.7\n", FileKind::kOther, "a PDF document"},
      // A local header further in, without an end record, makes no ZIP.
      {"late.bin", "garbage!" + zip.substr(0, 40), FileKind::kOther, ""},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    test::WriteFile(path, c.bytes);
    const FileContent content = IdentifyFile(path);
    EXPECT_EQ(content.kind, c.kind);
    EXPECT_EQ(content.what, c.what);
  }
}

TEST(FileKind, NothingToReadIsNoFile) {
  test::TempDir dir;
  EXPECT_EQ(IdentifyFile(dir / "missing.jar").kind, FileKind::kNoFile);
  EXPECT_EQ(IdentifyFile(dir.path()).kind, FileKind::kNoFile);
  const std::string fifo = dir / "fifo.jar";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(IdentifyFile(fifo).kind, FileKind::kNoFile);  // and does not hang
}

}  // namespace
}  // namespace tarvil
