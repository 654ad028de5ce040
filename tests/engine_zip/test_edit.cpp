// Edits of the records: renaming an entry or a folder, making a folder, setting the
// archive's comment. Every entry's packed bytes must come out of the edit as they went in
// (compared byte for byte, header by header), the names and the comment as asked, and the
// archive must read in the walk, Python's zipfile and 7-Zip. A refused edit leaves the file
// as it was, byte for byte.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineRecords.h"
#include "tests/engine_zip/ZipCall.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/CallbackRecorder.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/TempDir.h"
#include "tests/support/engine/ZipWalk.h"

namespace tarvil::test {
namespace {

// Each test builds an archive in a folder of its own, runs one edit on it through Edit, and reads
// the file back with two small parsers that work on the raw bytes: PackedByName steps through the
// local headers and CommentOf searches for the end record. The map taken before an edit is
// compared with the one taken after it, so data that was packed anew would show even if it still
// unpacked to the same text. Refusals are checked by a result of 0, an error in the recorder and a
// file equal to the bytes read or built beforehand.
struct Packed {
  uint16_t flags = 0, method = 0;
  uint32_t crc = 0;
  std::string data;  // the packed bytes after the local header
};

// Each entry's packed bytes by name, from the local headers (archives without descriptors).
std::map<std::string, Packed> PackedByName(const std::string& path, uint64_t prefix = 0) {
  const std::string bytes = ReadFile(path);
  std::map<std::string, Packed> out;
  size_t at = prefix;
  // The fixed part of a local header is 30 bytes. The walk ends at the first record with another
  // signature, normally the central directory, so an archive without entries gives an empty map.
  while (at + 30 <= bytes.size() && LeAt(bytes, at, 4) == 0x04034b50) {
    const size_t n = LeAt(bytes, at + 26, 2), e = LeAt(bytes, at + 28, 2);
    // The size comes from the local header itself. An entry with a data descriptor may hold 0
    // there, and the walk would then stop in the middle of its data.
    const size_t size = LeAt(bytes, at + 18, 4);
    Packed p;
    p.flags = static_cast<uint16_t>(LeAt(bytes, at + 6, 2));
    p.method = static_cast<uint16_t>(LeAt(bytes, at + 8, 2));
    p.crc = static_cast<uint32_t>(LeAt(bytes, at + 14, 4));
    p.data = bytes.substr(at + 30 + n + e, size);
    // The key is the name's raw bytes, not decoded. A second entry of the same name would replace
    // the first, so the map counts distinct names.
    out[bytes.substr(at + 30, n)] = p;
    // For "a.txt" holding 13 stored bytes and no extra field, the next header is 30 + 5 + 0 + 13 =
    // 48 bytes further on.
    at += 30 + n + e + size;
  }
  return out;
}

// The archive's comment, from the end record at the file's end.
std::string CommentOf(const std::string& path) {
  const std::string bytes = ReadFile(path);
  // The end record is 22 bytes plus the comment, so the search starts at the last place where one
  // fits and moves towards the front. With the comment "kept" it is found 26 bytes before the end.
  for (size_t at = bytes.size() >= 22 ? bytes.size() - 22 : 0;; --at) {
    // The comment's length must reach exactly to the file's end, so a signature that happens to
    // stand inside a comment is passed over.
    if (LeAt(bytes, at, 4) == 0x06054b50 && at + 22 + LeAt(bytes, at + 20, 2) == bytes.size())
      return bytes.substr(at + 22);
    // The index is unsigned, so this test has to come before the loop's decrement, which would
    // wrap at 0.
    if (at == 0) return "<no end record>";
  }
}

// The set holds a folder with an entry of its own (docs/), one known only from a name below it
// (docs/sub), and a file, docs.txt, that shares the folder's first letters but is not in it.
// Stored and deflated entries are mixed.
std::vector<ZipEntry> Sample() {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + " of the report\n";
  return {
      {.name = "docs/", .data = "", .unixMode = 040755},
      {.name = "docs/report.txt", .data = text, .deflate = true},
      {.name = "docs/sub/notes.txt", .data = "stored notes\n"},
      {.name = "docs.txt", .data = "a file beside the folder\n"},
      {.name = "top.bin", .data = std::string(300, '\x7f'), .deflate = true},
  };
}

// A rename takes two specs, the old name and the new one; making a folder takes one. The tests
// expect the number of entries changed or made, 1 for a comment that was set, and 0 for a refusal.
int32_t Edit(const std::string& archive, int mode, std::vector<std::string> specs,
             CallbackRecorder& rec, const std::string& comment = {}) {
  Call c;
  c.archive = archive;
  c.specs = std::move(specs);
  c.edit = mode;
  c.comment = comment;
  return Exec(c, rec);
}

TEST(EngineEdit, RenamingAFolderMovesEverythingBelowItAndKeepsTheData) {
  TempDir dir;
  const std::string zip = dir / "a.zip";
  WriteFile(zip, BuildZip(Sample(), {.comment = "kept"}));
  const auto before = PackedByName(zip);
  CallbackRecorder rec;
  // Three entries count: docs/ itself, the report and the notes in docs/sub. The new name is given
  // without a slash and must still become a folder entry.
  EXPECT_EQ(Edit(zip, TARVIL_EDIT_RENAME, {"docs/", "papers/2024"}, rec), 3);
  EXPECT_TRUE(rec.Errors().empty());
  EXPECT_EQ(Names(zip),
            (std::vector<std::string>{"papers/2024/", "papers/2024/report.txt",
                                      "papers/2024/sub/notes.txt", "docs.txt", "top.bin"}));
  const auto after = PackedByName(zip);
  const std::map<std::string, std::string> moved = {
      {"docs/", "papers/2024/"},
      {"docs/report.txt", "papers/2024/report.txt"},
      {"docs/sub/notes.txt", "papers/2024/sub/notes.txt"},
      {"docs.txt", "docs.txt"},
      {"top.bin", "top.bin"}};
  for (const auto& [from, to] : moved) {
    // Stops the test before at() would throw on a name that is not there.
    ASSERT_TRUE(after.count(to)) << to;
    EXPECT_EQ(after.at(to).data, before.at(from).data) << from << ": the packed bytes changed";
    EXPECT_EQ(after.at(to).method, before.at(from).method) << from;
    EXPECT_EQ(after.at(to).crc, before.at(from).crc) << from;
  }
  EXPECT_EQ(CommentOf(zip), "kept");
  ExpectReadable(zip);
}

TEST(EngineEdit, RenamesAFileAFolderKnownOnlyFromNamesAndIntoItself) {
  // The expected names stand at the same index as the old ones, since a rename keeps the order. In
  // the second case no entry "x/" exists, and xy.txt must not be taken for something below x.
  struct Case {
    std::vector<std::string> names;
    std::string from, to;
    std::vector<std::string> expected;
  } cases[] = {
      {{"a.txt", "b.txt"}, "a.txt", "c.txt", {"c.txt", "b.txt"}},
      {{"x/1.txt", "x/y/2.txt", "xy.txt"}, "x", "z", {"z/1.txt", "z/y/2.txt", "xy.txt"}},
      // The new names are still held by entries that are renamed later.
      {{"a/a", "a/a/a"}, "a", "a/a", {"a/a/a", "a/a/a/a"}},
      {{"f.txt"}, "f.txt", "deep/er/f.txt", {"deep/er/f.txt"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string zip = dir / "a.zip";
    std::vector<ZipEntry> entries;
    // The data holds the entry's old name, so the check below can tell which entry ended up under
    // each new name.
    for (const std::string& n : c.names) entries.push_back({.name = n, .data = "data of " + n});
    WriteFile(zip, BuildZip(entries));
    CallbackRecorder rec;
    Edit(zip, TARVIL_EDIT_RENAME, {c.from, c.to}, rec);
    EXPECT_TRUE(rec.Errors().empty()) << c.from;
    EXPECT_EQ(Names(zip), c.expected) << c.from << " -> " << c.to;
    const auto packed = PackedByName(zip);
    for (size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(packed.at(c.expected[i]).data, "data of " + c.names[i]);
  }
}

TEST(EngineEdit, RefusedRenamesLeaveTheArchiveAsItWas) {
  // The last field is a part of the error message that must appear, so a refusal for another
  // reason fails the case.
  struct Case {
    std::string from, to, says;
  } cases[] = {
      {"docs.txt", "", "empty"},
      {"docs.txt", "/etc/passwd", "absolute"},
      {"docs.txt", "a/../../b", "\"..\""},
      {"docs.txt", "a\\b", "backslash"},
      {"docs.txt", "a//b", "empty or \".\" part"},
      {"docs.txt", "top.bin", "already in the archive"},
      {"docs.txt", "docs", "already in the archive"},  // the folder docs/ holds it
      {"top.bin", "docs/sub", "already in the archive"},
      {"missing.txt", "new.txt", "Not in the archive"},
  };
  TempDir dir;
  const std::string zip = dir / "a.zip";
  const std::string original = BuildZip(Sample());
  WriteFile(zip, original);
  // The cases share one file. Each refusal must leave it unchanged, so the next case starts from
  // the same bytes.
  for (const Case& c : cases) {
    CallbackRecorder rec;
    EXPECT_EQ(Edit(zip, TARVIL_EDIT_RENAME, {c.from, c.to}, rec), 0) << c.to;
    EXPECT_TRUE(rec.HasErrorMentioning(c.says)) << c.from << " -> " << c.to;
    EXPECT_EQ(ReadFile(zip), original) << c.to;
  }
  EXPECT_TRUE(TempLeftovers(dir.path()).empty());
}

TEST(EngineEdit, ALegacyNameUnderANewNonAsciiFolderIsWrittenInUtf8) {
  TempDir dir;
  const std::string zip = dir / "a.zip";
  // "Ärger/Süß.txt" in CP437, as DOS tools wrote it (no UTF-8 flag).
  WriteFile(zip, BuildZip({{.name = "\x8Erger/S\x81\xE1.txt", .data = "x", .unixMode = 0},
                           {.name = "plain/\x94l.txt", .data = "y", .unixMode = 0}}));
  CallbackRecorder rec;
  // The old folder is named by the bytes the archive holds, the new one in UTF-8. Since one name
  // cannot mix two encodings, the rest is converted too: 81 E1 becomes C3 BC C3 9F.
  EXPECT_EQ(Edit(zip, TARVIL_EDIT_RENAME, {"\x8Erger", "Ordner-\xC3\xA9"}, rec), 1);
  EXPECT_EQ(Edit(zip, TARVIL_EDIT_RENAME, {"plain", "flat"}, rec), 1);
  EXPECT_TRUE(rec.Errors().empty());
  const auto packed = PackedByName(zip);
  ASSERT_TRUE(packed.count("Ordner-\xC3\xA9/S\xC3\xBC\xC3\x9F.txt"));
  // Bit 11 of the flags, 0x800, marks a name as UTF-8.
  EXPECT_TRUE(packed.at("Ordner-\xC3\xA9/S\xC3\xBC\xC3\x9F.txt").flags & 0x800);
  // An ASCII folder name keeps the rest's bytes and their code page.
  ASSERT_TRUE(packed.count("flat/\x94l.txt"));
  EXPECT_FALSE(packed.at("flat/\x94l.txt").flags & 0x800);
  // Python takes its names from the central directory, so this checks the name and flag there,
  // while the map above covers only the local header.
  EXPECT_EQ(Sh("python3 -c \"import zipfile,sys; n=zipfile.ZipFile(sys.argv[1]).namelist(); "
               "sys.exit(0 if 'Ordner-\\u00e9/S\\u00fc\\u00df.txt' in n else 1)\" " +
               ShellQuote(zip)),
            0);
  ExpectReadable(zip);
}

TEST(EngineEdit, MakesAFolderEntryAndRefusesOneThatExists) {
  TempDir dir;
  const std::string zip = dir / "a.zip";
  WriteFile(zip, BuildZip(Sample()));
  const auto before = PackedByName(zip);
  CallbackRecorder rec;
  EXPECT_EQ(Edit(zip, TARVIL_EDIT_MAKE_FOLDER, {"docs/new folder"}, rec), 1);
  EXPECT_TRUE(rec.Errors().empty());
  auto names = Names(zip);
  // The new entry comes last and gets the slash that the spec left out.
  EXPECT_EQ(names.back(), "docs/new folder/");
  const auto after = PackedByName(zip);
  for (const auto& [name, p] : before) EXPECT_EQ(after.at(name).data, p.data) << name;
  ExpectReadable(zip);

  const std::string now = ReadFile(zip);
  // In turn: a folder with an entry, a folder known only from a name below it, a file of that
  // name, a path that climbs out, and an empty name.
  for (const char* taken : {"docs", "docs/sub/", "docs.txt", "../up", ""}) {
    CallbackRecorder refused;
    EXPECT_EQ(Edit(zip, TARVIL_EDIT_MAKE_FOLDER, {taken}, refused), 0) << taken;
    EXPECT_FALSE(refused.Errors().empty()) << taken;
    EXPECT_EQ(ReadFile(zip), now) << taken;
  }
}

TEST(EngineEdit, MakesAFolderInAnEmptyArchiveAndInOneNotYetWritten) {
  TempDir dir;
  const std::string empty = dir / "empty.zip", fresh = dir / "fresh.zip";
  WriteFile(empty, BuildZip({}));
  // The second archive does not exist before the call, so the edit has to create it. The slash
  // already in the spec must not be doubled.
  for (const std::string& zip : {empty, fresh}) {
    CallbackRecorder rec;
    EXPECT_EQ(Edit(zip, TARVIL_EDIT_MAKE_FOLDER, {"only/"}, rec), 1) << zip;
    EXPECT_TRUE(rec.Errors().empty()) << zip;
    EXPECT_EQ(Names(zip), std::vector<std::string>{"only/"});
    ExpectReadable(zip);
  }
}

TEST(EngineEdit, SetsReplacesAndRemovesTheCommentKeepingPrefixAndEntries) {
  const std::string prefix = "#!/bin/sh\nexit 0\n" + std::string(100, '\0');
  TempDir dir;
  const std::string zip = dir / "a.zip";
  WriteFile(zip, BuildZip(Sample(), {.prefix = prefix, .comment = "old comment"}));
  const auto before = PackedByName(zip, prefix.size());
  // Each round replaces the comment the round before it left. 65535 is the most the 16-bit length
  // field can hold, and the empty string removes the comment. The first literal is split because
  // the "e" would otherwise be read as part of the hex escape.
  for (const std::string& comment : {std::string("Gr\xC3\xBC\xC3\x9F"
                                                 "e\r\nline two"),
                                     std::string(65535, 'c'), std::string()}) {
    CallbackRecorder rec;
    EXPECT_EQ(Edit(zip, TARVIL_EDIT_COMMENT, {}, rec, comment), 1);
    EXPECT_TRUE(rec.Errors().empty());
    EXPECT_EQ(CommentOf(zip), comment);
    EXPECT_EQ(ReadFile(zip).substr(0, prefix.size()), prefix);
    const auto after = PackedByName(zip, prefix.size());
    // Equal sizes together with the lookups by name below show that no entry was lost or added.
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, p] : before) EXPECT_EQ(after.at(name).data, p.data) << name;
    ExpectReadable(zip, prefix.size());
  }
  CallbackRecorder tooLong;
  const std::string now = ReadFile(zip);
  // One byte more than the length field holds; cut to 16 bits, 65536 would be written as 0.
  EXPECT_EQ(Edit(zip, TARVIL_EDIT_COMMENT, {}, tooLong, std::string(65536, 'c')), 0);
  EXPECT_TRUE(tooLong.HasErrorMentioning("longer"));
  EXPECT_EQ(ReadFile(zip), now);
}

TEST(EngineEdit, CommentsAnArchiveWithoutEntries) {
  TempDir dir;
  const std::string zip = dir / "a.zip";
  WriteFile(zip, BuildZip({}));
  CallbackRecorder rec;
  EXPECT_EQ(Edit(zip, TARVIL_EDIT_COMMENT, {}, rec, "nothing here yet"), 1);
  EXPECT_EQ(CommentOf(zip), "nothing here yet");
  EXPECT_EQ(Sh("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
               "sys.exit(0 if z.comment == b'nothing here yet' else 1)\" " +
               ShellQuote(zip)),
            0);
}

TEST(EngineEdit, AnArchiveThatIsMissingIsNotRenamedOrCommented) {
  TempDir dir;
  // Unlike making a folder, these two edits need an archive that exists and must not create one.
  // Both get names and a comment, so one call serves either mode.
  for (int mode : {TARVIL_EDIT_RENAME, TARVIL_EDIT_COMMENT}) {
    CallbackRecorder rec;
    EXPECT_EQ(Edit(dir / "none.zip", mode, {"a", "b"}, rec, "c"), 0);
    EXPECT_TRUE(rec.HasErrorCode(2));
    EXPECT_FALSE(Exists(dir / "none.zip"));
  }
}

}  // namespace
}  // namespace tarvil::test
