// Entry names as other programs store them: what the listing shows, what the extraction
// writes, and that the stored bytes survive changes to the archive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive/Archiver.h"
#include "engine/common/EntryNames.h"
#include "tests/archive/ReaderFixture.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil {
namespace {

using test::BuildZip;
using test::Le16;
using test::Le32;
using test::ZipEntry;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAreArray;
using namespace std::string_literals;

// The made-by field of a ZIP entry holds the host system in its high byte, 0 for DOS and 3 for
// Unix, and the ZIP version in its low byte: 0x14 is 20, so 2.0, and 0x1E is 30, so 3.0.
constexpr uint16_t kDos = 0x0014, kUnix = 0x031E;

struct DetectCase {
  const char* page;
  std::vector<std::string> names;
};
void PrintTo(const DetectCase& c, std::ostream* os) {
  *os << c.page;
}

class Detection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(Detection, FindsThePageTheNamesWereWrittenIn) {
  std::vector<std::string_view> names(GetParam().names.begin(), GetParam().names.end());
  EXPECT_EQ(names::DetectCodePage(names), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Detection,
    ::testing::Values(
        DetectCase{"CP437",
                   {"Gr\x81\xe1"
                    "e.txt",
                    "\x9a"
                    "bersicht.doc",
                    "stra\xe1"
                    "e/Ma\xe1.txt"}},
        DetectCase{"CP850",
                   {"caf\x82.txt", "No\x89l/\x82l\x8ave.doc",
                    "\x80"
                    "a va.txt",
                    "\x9dre.txt"}},
        DetectCase{"CP852",
                   {"P\xfd\xa1li\xe7 \xa7lu\x9cou\x9fk\xec k\x85\xe5.txt",
                    "\xa3p\xd8l \xd4\xa0"
                    "belsk\x82 \xa2"
                    "dy.doc"}},
        DetectCase{"CP866",
                   {"\x8f\xe0\xa8\xa2\xa5\xe2.txt",
                    "\x84\xae\xaa\xe3\xac\xa5\xad\xe2\xeb/\x8e\xe2\xe7\xf1\xe2.doc",
                    "\xe4\xae\xe2\xae.jpg"}},
        DetectCase{"CP1250",
                   {"Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1.txt",
                    "\xa3\xf3"
                    "d\x9f.doc"}},
        DetectCase{
            "CP1251",
            {"\xcf\xf0\xe8\xe2\xe5\xf2.txt",
             "\xc4\xee\xea\xf3\xec\xe5\xed\xf2\xfb/\xce\xf2\xf7\xb8\xf2 \xe7\xe0 \xe3\xee\xe4.doc",
             "\xf4\xee\xf2\xee.jpg"}},
        DetectCase{"CP1252",
                   {"caf\xe9.txt", "No\xebl/\xe9l\xe8ve.doc",
                    "\xc7"
                    "a va.txt"}},
        DetectCase{"CP932",
                   {"\x93\xfa\x96{\x8c\xea.txt", "\x8e\xca\x90^\x5c\x93\x8c\x8b\x9e.jpg",
                    "\x95\x5c\x8e\xa6.doc", "\x83\x5c\x83t\x83g.exe"}},
        DetectCase{"CP936",
                   {"\xd6\xd0\xce\xc4.txt", "\xce\xc4\xb5\xb5/\xb1\xa8\xb8\xe6.doc",
                    "\xcd\xbc\xc6\xac.jpg"}},
        DetectCase{
            "CP949",
            {"\xc7\xd1\xb1\xb9\xbe\xee.txt", "\xb9\xae\xbc\xad/\xba\xb8\xb0\xed\xbc\xad.doc"}},
        DetectCase{
            "CP950",
            {"\xa4\xa4\xa4\xe5.txt", "\xa4\xe5\xa5\xf3/\xb3\xf8\xa7i.doc", "\xb9\xcf\xa4\xf9.jpg"}},
        // Nothing to go on: the format's own page.
        DetectCase{"CP437", {}}, DetectCase{"CP437", {"\x01\x02.txt"}}),
    [](const auto& info) {
      return std::string(info.param.page) + "_" + std::to_string(info.index);
    });

// Bytes a page does not convert are escaped one by one, wherever iconv leaves off after them
// (glibc's CP949 steps over a bad pair, and reports one at the end with nothing left): no
// byte is lost, none read past the name.
TEST(NameConversion, EveryByteThatDoesNotConvertIsEscapedWhereItStands) {
  const struct {
    const char* page;
    std::string stored;
    std::string disk;
  } cases[] = {
      {"CP949", "ab\xA2\xE8", "ab%A2%E8"},
      {"CP949",
       "\xA2\xE8"
       "a\xC7\xD1",
       "%A2%E8a\xED\x95\x9C"},
      {"CP949", "x\xC7", "x%C7"},
      {"CP932", "x\x93", "x%93"},
      {"CP1252", "caf\x81.txt", "caf%81.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    names::NameFacts f;
    f.stored = c.stored;
    f.host = 0;
    EXPECT_EQ(names::DecideName(f, c.page).disk, c.disk);
    std::string chosen;
    EXPECT_EQ(names::DecideNames({f}, c.page, &chosen).at(0).disk, c.disk);
  }
}

// ---------------------------------------------------------------------------------------

std::string UnicodePathExtra(const std::string& stored, const std::string& utf8) {
  // The field is an id, a length, a version byte of 1, the CRC of the stored name, and the UTF-8
  // name. The length covers what follows it, 1 + 4 bytes plus the name: "Привет.txt" is 16 bytes,
  // so it is 21. The CRC ties the field to one stored name.
  return Le16(0x7075) + Le16(static_cast<uint16_t>(5 + utf8.size())) + "\x01"s +
         Le32(test::Crc32(stored)) + utf8;
}

// One entry of a case. The cases fill it by position, so a new field has to go at the end or the
// initializers shift.
struct Stored {
  std::string bytes;
  std::string shown;  // the listing's name, and the file written on disk
  // 0x0800 is the bit by which a ZIP entry declares its name to be UTF-8; 0 leaves the encoding
  // open.
  uint16_t flags = 0;
  uint16_t madeBy = kUnix;
  std::string centralExtra;
};

struct NameCase {
  // Also the googletest suffix, so it must be unique and made of letters, digits and underscores.
  const char* what;
  std::vector<Stored> entries;
};
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.what;
}

// ReaderTest is already a googletest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base and make the class ambiguous.
class Names : public test::ReaderTest, public ::testing::WithParamInterface<NameCase> {
 protected:
  // Each entry's data names the entry, so a file read back from disk shows whether it got its own
  // contents or another's.
  std::vector<ZipEntry> Entries() const {
    std::vector<ZipEntry> out;
    for (const Stored& s : GetParam().entries)
      out.push_back({.name = s.bytes,
                     .data = "data of " + s.shown,
                     .flags = s.flags,
                     .madeBy = s.madeBy,
                     .centralExtra = s.centralExtra});
    return out;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const Stored& s : GetParam().entries) out.push_back(s.shown);
    return out;
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (const ZipDirEntry& e : archiver.DirEntries()) out.push_back(e.DisplayName);
    return out;
  }
};

// Paths are relative to root and folders are left out, so root/日本/a.txt gives just "日本/a.txt". The
// iterator has no fixed order, hence the unordered matcher at the callers.
std::vector<std::string> FilesBelow(const std::string& root) {
  std::vector<std::string> out;
  for (const auto& f : std::filesystem::recursive_directory_iterator(root))
    if (f.is_regular_file()) out.push_back(std::filesystem::relative(f.path(), root).string());
  return out;
}

TEST_P(Names, ListedAndWrittenAsUtf8AndStoredBytesSurviveADelete) {
  ASSERT_EQ(Open(BuildZip(Entries())), "");
  EXPECT_THAT(Listed(), ElementsAreArray(Shown()));

  test::TempDir out;
  archiver.ExtrBaseDir = out.path();
  // Keeps the folder part of each name, which the comparison with names such as "straße/Maß.txt"
  // relies on. No specs are set, and an empty list extracts every entry.
  archiver.ExtrOptions = {ExtrDirNames};
  archiver.ExtractFiles();
  EXPECT_EQ(archiver.SuccessCount(), static_cast<int32_t>(Shown().size()));
  EXPECT_THAT(FilesBelow(out.path()), UnorderedElementsAreArray(Shown()));
  for (const std::string& name : Shown())
    EXPECT_EQ(test::ReadFile(out / name), "data of " + name) << name;

  // Deleting the first entry leaves the others' bytes, flags and extra fields as they were.
  std::vector<std::string> before;
  for (const ZipDirEntry& e : archiver.DirEntries()) before.push_back(e.FileName);
  archiver.FSpecArgs = {before.front()};
  archiver.DeleteFiles();
  ASSERT_EQ(archiver.SuccessCount(), 1);
  before.erase(before.begin());
  std::vector<std::string> shown = Shown();
  shown.erase(shown.begin());
  // Qualified because plain Names is this fixture's class. The order is compared too: the entries
  // that stay must keep their places.
  EXPECT_THAT(test::Names(archiver), ElementsAreArray(before));
  EXPECT_THAT(Listed(), ElementsAreArray(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Names,
    ::testing::Values(
        NameCase{"Utf8Flag",
                 {{"Gr\xc3\xbc\xc3\x9f"
                   "e.txt",
                   "Grüße.txt", 0x0800},
                  {"\xe6\x97\xa5\xe6\x9c\xac/a.txt", "日本/a.txt", 0x0800},
                  {"plain.txt", "plain.txt", 0x0800}}},
        // Info-ZIP's way: a stand-in stored, the real name in the field; a field whose CRC is
        // of other bytes is not this name's.
        NameCase{
            "UnicodePathField",
            {{"x.txt", "x.txt"},
             {"?????.txt", "Привет.txt", 0, kUnix, UnicodePathExtra("?????.txt", "Привет.txt")},
             {"old.txt", "old.txt", 0, kUnix, UnicodePathExtra("other.txt", "new.txt")}}},
        NameCase{"Utf8WithoutTheFlag",
                 {{"caf\xc3\xa9/na\xc3\xafve.txt", "café/naïve.txt"}, {"b.txt", "b.txt"}}},
        // Decomposed as macOS writes it, and an emoji with its variation selector.
        NameCase{"Utf8WithMarks",
                 {{"cafe\xcc\x81.txt", "cafe\xcc\x81.txt"},
                  {"\xe2\x9d\xa4\xef\xb8\x8f/1\xef\xb8\x8f\xe2\x83\xa3.txt",
                   "\xe2\x9d\xa4\xef\xb8\x8f/1\xef\xb8\x8f\xe2\x83\xa3.txt"}}},
        NameCase{"Cp437",
                 {{"Gr\x81\xe1"
                   "e.txt",
                   "Grüße.txt", 0, kDos},
                  {"\x9a"
                   "bersicht.doc",
                   "Übersicht.doc", 0, kDos},
                  {"stra\xe1"
                   "e/Ma\xe1.txt",
                   "straße/Maß.txt", 0, kDos}}},
        NameCase{"Cp866",
                 {{"\x8f\xe0\xa8\xa2\xa5\xe2.txt", "Привет.txt", 0, kDos},
                  {"\x84\xae\xaa\xe3\xac\xa5\xad\xe2\xeb/\x8e\xe2\xe7\xf1\xe2.doc",
                   "Документы/Отчёт.doc", 0, kDos},
                  {"\xe4\xae\xe2\xae.jpg", "фото.jpg", 0, kDos}}},
        // Made on Windows with backslash separators; 0x5C is also the second byte of 表 and ソ.
        NameCase{"Cp932",
                 {{"\x93\xfa\x96{\x8c\xea.txt", "日本語.txt", 0, kDos},
                  {"\x8e\xca\x90^\x5c\x93\x8c\x8b\x9e.jpg", "写真/東京.jpg", 0, kDos},
                  {"\x95\x5c\x8e\xa6.doc", "表示.doc", 0, kDos},
                  {"\x83\x5c\x83t\x83g.exe", "ソフト.exe", 0, kDos}}},
        // 图片 is CD BC C6 AC in GBK, which also reads as UTF-8 (U+037C U+01AC).
        NameCase{"Gbk",
                 {{"\xd6\xd0\xce\xc4.txt", "中文.txt", 0, kDos},
                  {"\xce\xc4\xb5\xb5/\xb1\xa8\xb8\xe6.doc", "文档/报告.doc", 0, kDos},
                  {"\xcd\xbc\xc6\xac.jpg", "图片.jpg", 0, kDos}}}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------------------

class DosNames : public test::ReaderTest {};

TEST_F(DosNames, BackslashesSeparateFoldersAndTheFolderAttributeMakesAFolder) {
  // The first entry's made-by value has high byte 0x0B, not the 0 of kDos, and its backslashes
  // separate as well. External 0x10 is the DOS folder attribute; EMPTY has no trailing slash and
  // no data, so the attribute alone makes it a folder.
  ASSERT_EQ(Open(BuildZip({
                {.name = "ARC\\TEST\\A.TXT", .data = "a", .madeBy = 0x0B14, .external = 0x20},
                {.name = "ARC\\EMPTY", .data = "", .madeBy = kDos, .external = 0x10},
                // Not from DOS: the backslash is part of the name, which is refused on disk.
                {.name = "odd\\name", .data = "u", .madeBy = kUnix},
                // The attribute with data is not a folder.
                {.name = "DATA", .data = "d", .madeBy = kDos, .external = 0x10},
            })),
            "");
  std::vector<std::string> listed;
  for (const ZipDirEntry& e : archiver.DirEntries()) listed.push_back(e.DisplayName);
  // EMPTY gains the slash that marks a folder, DATA with its one byte does not, and the Unix entry
  // keeps its backslash.
  EXPECT_THAT(listed, ElementsAreArray({"ARC/TEST/A.TXT", "ARC/EMPTY/", "odd\\name", "DATA"}));

  test::TempDir out;
  std::vector<std::string> messages;
  // A refused entry is reported here and the extraction goes on: DATA comes after it and is still
  // written.
  archiver.OnMessage = [&](TArchiver*, int32_t, const std::string& m) { messages.push_back(m); };
  archiver.ExtrBaseDir = out.path();
  archiver.ExtrOptions = {ExtrDirNames};
  archiver.ExtractFiles();
  EXPECT_EQ(test::ReadFile(out / "ARC/TEST/A.TXT"), "a");
  EXPECT_TRUE(std::filesystem::is_directory(out / "ARC/EMPTY"));
  EXPECT_EQ(test::ReadFile(out / "DATA"), "d");
  EXPECT_FALSE(std::filesystem::exists(out / "odd\\name"));
  EXPECT_THAT(messages, ::testing::Contains(::testing::HasSubstr("odd\\name")));
}

class ChosenPage : public test::ReaderTest {};

// The user's page for the archive: the listing and the disk follow it, and bytes it cannot
// convert show as U+FFFD and go to disk as %XX.
TEST_F(ChosenPage, RelistsAndExtractsWithThePageChosen) {
  ASSERT_EQ(Open(BuildZip({{.name = "Gr\x81\xe1"
                                    "e.txt",
                            .data = "1",
                            .unixMode = 0},
                           {.name = "\x9a"
                                    "bersicht.doc",
                            .data = "2",
                            .unixMode = 0}})),
            "");
  EXPECT_EQ(archiver.NameCodePage(), "CP437");
  struct Choice {
    std::string page;
    std::vector<std::string> listed, onDisk;
  };
  const Choice choices[] = {
      {"CP866", {"GrБсe.txt", "Ъbersicht.doc"}, {"GrБсe.txt", "Ъbersicht.doc"}},
      {"CP1252",
       {"Gr\xef\xbf\xbd"
        "áe.txt",
        "šbersicht.doc"},
       {"Gr%81áe.txt", "šbersicht.doc"}},
      {"", {"Grüße.txt", "Übersicht.doc"}, {"Grüße.txt", "Übersicht.doc"}},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.page);
    archiver.NameEncoding = c.page;
    archiver.ReadDirectory();
    EXPECT_EQ(archiver.NameCodePage(), c.page.empty() ? "CP437" : c.page);
    std::vector<std::string> listed;
    for (const ZipDirEntry& e : archiver.DirEntries()) listed.push_back(e.DisplayName);
    EXPECT_THAT(listed, ElementsAreArray(c.listed));
    test::TempDir out;
    archiver.ExtrBaseDir = out.path();
    archiver.ExtractFiles();
    EXPECT_THAT(FilesBelow(out.path()), UnorderedElementsAreArray(c.onDisk));
  }
}

// Russian and Ukrainian names as Unix systems wrote them, in KOI8: a word in capitals alone
// reads as one in small letters alone in CP1251, and the Unix host decides.
TEST(NameConversion, KoiNamesFromUnixReadAsWritten) {
  const struct {
    std::vector<std::string> stored;
    std::vector<std::string> shown;
  } cases[] = {
      {{"\xf0\xf2\xe9\xf7\xe5\xf4"}, {"ПРИВЕТ"}},
      {{"\xf0\xd2\xc9\xd7\xc5\xd4.txt", "\xe4\xcf\xcb\xd5\xcd\xc5\xce\xd4\xd9/"},
       {"Привет.txt", "Документы/"}},
      {{"\xeb\xc9\xa7\xd7/\xf3\xcf\xc6\xa6\xca\xd3\xd8\xcb\xc9\xca \xd3\xcf\xc2\xcf\xd2.jpg"},
       {"Київ/Софійський собор.jpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown[0]);
    std::vector<names::NameFacts> facts(c.stored.size());
    for (size_t i = 0; i < facts.size(); ++i) {
      facts[i].stored = c.stored[i];
      facts[i].host = 3;
      facts[i].has_data = c.stored[i].back() != '/';
    }
    std::string chosen;
    const std::vector<names::EntryName> decided = names::DecideNames(facts, "", &chosen);
    for (size_t i = 0; i < facts.size(); ++i) EXPECT_EQ(decided[i].display, c.shown[i]) << chosen;
  }
}

// A local header that names the entry in a Unicode Path field over other bytes than the
// directory's: the same name when the two decide alike (listed and extracted under it), a
// disagreement refused as before when they do not.
TEST_F(ChosenPage, AUnicodePathInTheLocalHeaderOverOtherBytesNamesTheSameFile) {
  const struct {
    const char* what;
    std::string localUnicode;  // "" for none
    int extracted;
    const char* listed;
  } cases[] = {
      {"same name", "File 2 - \xc3\xb6.txt", 1, "File 2 - \xc3\xb6.txt"},
      {"another name", "File 2 - \xc3\xa4.txt", 0, "File 2 - \xc3\xa4.txt"},
      {"no Unicode name", "", 0, "File 2 - xx.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string local = "File 2 - xx.txt";
    ZipEntry e{.name = local, .data = "two", .madeBy = kDos};
    if (!c.localUnicode.empty()) e.localExtra = UnicodePathExtra(local, c.localUnicode);
    ZipEntry d = e;
    d.name = "File 2 - \x94.txt";  // CP437
    d.localExtra.clear();
    ASSERT_EQ(Open(test::BuildZipWithDirectory({e}, {d})), "");
    ASSERT_EQ(archiver.DirEntries().size(), 1u);
    EXPECT_EQ(archiver.DirEntries()[0].DisplayName, c.listed);
    test::TempDir out;
    archiver.ExtrBaseDir = out.path();
    archiver.ExtractFiles();
    EXPECT_EQ(archiver.SuccessCount(), c.extracted);
    if (c.extracted == 1) {
      EXPECT_EQ(test::ReadFile(out / "File 2 - \xc3\xb6.txt"), "two");
    }
  }
}

// Our own add and extract on Unix: a source named in bytes that are not UTF-8 comes back
// under the same bytes, listed as a UTF-8 desktop shows it; names made on DOS stay decoded.
TEST_F(ChosenPage, AUnixNameThatIsNotUtf8RoundTripsByteForByte) {
  test::TempDir src;
  const std::string name = "l\xe9 caf\xe9.txt";  // Latin-1
  test::WriteFile(src / name, "latin");
  archiver.SetZipFilename(path);
  archiver.AddOptions.Clear();
  archiver.FSpecArgs = {src / name};
  archiver.AddFiles();
  ASSERT_EQ(archiver.EntryCount(), 1);
  EXPECT_EQ(archiver.DirEntries()[0].FileName, name);
  EXPECT_EQ(archiver.DirEntries()[0].DisplayName, "l\xef\xbf\xbd caf\xef\xbf\xbd.txt");
  test::TempDir out;
  archiver.ExtrBaseDir = out.path();
  archiver.ExtractFiles();
  EXPECT_EQ(archiver.SuccessCount(), 1);
  EXPECT_EQ(test::ReadFile(out / name), "latin");

  // The same bytes from a DOS archiver are decoded, listed and written alike.
  ASSERT_EQ(Open(BuildZip({{.name = name, .data = "dos", .unixMode = 0}})), "");
  const std::string decoded = archiver.DirEntries()[0].DisplayName;
  EXPECT_EQ(decoded, "l\xc3\xa9 caf\xc3\xa9.txt");
  test::TempDir out2;
  archiver.ExtrBaseDir = out2.path();
  archiver.ExtractFiles();
  EXPECT_EQ(test::ReadFile(out2 / decoded), "dos");
}

TEST(CodePageNames, UsersSpellingsNameTheOfferedPages) {
  EXPECT_EQ(names::CodePageNamed("cp866"), "CP866");
  EXPECT_EQ(names::CodePageNamed("866"), "CP866");
  EXPECT_EQ(names::CodePageNamed("IBM437"), "CP437");
  EXPECT_EQ(names::CodePageNamed("Shift_JIS"), "CP932");
  EXPECT_EQ(names::CodePageNamed("gbk"), "CP936");
  EXPECT_EQ(names::CodePageNamed("windows-1251"), "CP1251");
  EXPECT_EQ(names::CodePageNamed("Big5"), "CP950");
  EXPECT_EQ(names::CodePageNamed("koi8-r"), "KOI8-R");
  EXPECT_EQ(names::CodePageNamed("KOI8U"), "KOI8-U");
  EXPECT_EQ(names::CodePageNamed("windows-1253"), "CP1253");
  EXPECT_EQ(names::CodePageNamed("ibm857"), "CP857");
  EXPECT_EQ(names::CodePageNamed("iso-8859-5"), "");
  EXPECT_EQ(names::CodePageNamed(""), "");
}

}  // namespace
}  // namespace tarvil
