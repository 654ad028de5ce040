// What an entry's stored name means: the one place where the listing's names and the names
// written on disk are decided, shared by the entry-list reader and the unzip engine.
//
// Stored names stay bytes everywhere else; this turns them into UTF-8 for people and file
// systems:
//   1. the UTF-8 flag (bit 11) says the bytes are UTF-8;
//   2. else a Unicode Path extra field (0x7075, version 1) whose CRC-32 matches the stored
//      bytes gives the name;
//   3. else bytes that are valid UTF-8 are taken as UTF-8 (macOS writes them without the flag);
//   4. else the bytes are in the archive's legacy code page: one for the whole archive, chosen
//      by the caller or detected over all the names of step 4 (uchardet's guess, checked
//      against what every candidate page makes of the names), CP437 when nothing decides.
//      Once one name of an archive needs step 4, so do its other unflagged names that are not
//      plain ASCII, even where their bytes happen to form UTF-8: a writer uses one encoding.
//      A name made on Unix or OS X (host 3 or 19) is the exception when the page was
//      detected, most names were made there, and the page is one of Latin letters (the page
//      then carries kUnixBytesSuffix): a Unix file system's name is bytes, which such a page
//      reads as some Latin text whatever they are. Its disk name is the stored bytes,
//      unchanged (our own add and extract give back the source's name byte for byte), and
//      its display name shows the bytes that are not UTF-8 as U+FFFD, as a UTF-8 desktop
//      shows that file. Unix names in KOI8, Shift-JIS and the other pages of their own
//      scripts are decoded, and so is every name when the user chooses the page.
// Then a name made on DOS or Windows (host 0 or 11) has its backslashes turned into "/", and
// an entry with no data whose DOS attributes mark a folder (0x10) becomes a folder.
//
// Bytes that do not convert show as U+FFFD in the display name and are written to disk as
// "%XX", the byte in two upper-case hex digits, so that no byte of a name is ever dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvil::names {

// What the decision looks at for one entry. The fields of the central directory (host,
// attributes, extra field) are unknown when the entry came from a local header alone.
struct NameFacts {
  std::string_view stored;  // the name's bytes as stored
  uint16_t flags = 0;       // general purpose bit flag
  int host = -1;            // the high byte of "version made by"; -1 unknown
  uint32_t external = 0;    // external file attributes (DOS attributes in the low byte)
  std::string_view extra;   // the central directory's extra field
  bool has_data = false;    // the entry unpacks to at least one byte
};

enum class NameSource { kUtf8Flag, kUnicodePath, kUtf8, kCodePage, kUnixBytes };

struct EntryName {
  std::string display;  // UTF-8 with "/" separators; U+FFFD for bytes that do not convert
  std::string disk;     // the same with such bytes as "%XX" (kUnixBytes: the stored bytes)
  bool folder = false;  // display and disk then end with "/"
  NameSource source = NameSource::kUtf8;
};

// Appended to a page by the detection when the archive's legacy names were made on Unix and
// that page is one of Latin letters ("CP1252+bytes"): its names made on Unix keep their
// bytes (see step 4 above); the page decodes the others, and the archive's comment.
inline constexpr char kUnixBytesSuffix[] = "+bytes";

// The code pages offered for legacy names, in the order a menu lists them.
const std::vector<std::string>& CodePages();

// The offered page a user's spelling names ("cp866", "CP866", "866", "ibm866", "Shift_JIS",
// "GBK", "Big5" ...), or "" when it names none.
std::string CodePageNamed(std::string_view name);  // keeps kUnixBytesSuffix

// The page the names of step 4 above are in, by detection; CP437 when they give no answer.
// unix_names: most of them were made on Unix, where KOI8 is the Cyrillic page.
std::string DetectCodePage(const std::vector<std::string_view>& legacy, bool unix_names = false);

// True when the name is decoded with the archive's code page (step 4).
bool NeedsCodePage(const NameFacts& facts);

// Decides one name; code_page is one of CodePages().
EntryName DecideName(const NameFacts& facts, const std::string& code_page);

// True when the bytes are valid UTF-8 (plain ASCII included).
bool IsUtf8(std::string_view bytes);

// Text (UTF-8) in one of CodePages(): true with its bytes in *out, false when a character has
// no place in that page (or the text is not UTF-8). The way back of the decoding of step 4.
bool EncodeInCodePage(std::string_view utf8, const std::string& code_page, std::string* out);

// Decides every name of an archive. code_page "" detects it over the archive's legacy names;
// *chosen receives the page used (also when no name needed one).
std::vector<EntryName> DecideNames(const std::vector<NameFacts>& all, const std::string& code_page,
                                   std::string* chosen);
// The same for a list too long to hold every decision at once: facts(i) gives entry i's
// facts (asked more than once; the bytes it points at stay put for the call), and each
// decision is handed to take(i, name), in order.
void DecideEachName(size_t n, const std::function<NameFacts(size_t)>& facts,
                    const std::string& code_page, std::string* chosen,
                    const std::function<void(size_t, EntryName&&)>& take);

}  // namespace tarvil::names
