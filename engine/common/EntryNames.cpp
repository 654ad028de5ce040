#include "engine/common/EntryNames.h"

#include "engine/format/Records.h"

#include <iconv.h>
#include <uchardet/uchardet.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <functional>
#include <map>
#include <memory>

namespace tarvil::names {

namespace {

using tarvil::engine::format::kExtraUnicodePath;
using tarvil::engine::format::kFlagUtf8;
constexpr uint32_t kDosFolder = 0x10;
constexpr int kHostUnix = 3, kHostMac = 19;      // "version made by": Unix, and OS X
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at s[i] (no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0.
size_t Utf8SequenceAt(std::string_view s, size_t i) {
  const size_t n = s.size();
  int32_t c = 0;
  size_t j = i;
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), j, n, c);
  return c < 0 ? 0 : j - i;
}

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t len = Utf8SequenceAt(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// Bytes of a code page that happen to form UTF-8 seldom form likely text: a combining mark
// that follows no character (at the start, after "/"), or a mark of one script after a
// letter of another (GBK's "通知" is U+0368 U+05AA, two marks). macOS's decomposed names put
// marks after letters of their own script, emoji take variation selectors.
bool LooksLikeUtf8(std::string_view s) {
  if (std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; })) return true;
  if (!IsValidUtf8(s)) return false;
  UScriptCode base = USCRIPT_INVALID_CODE;
  for (size_t i = 0; i < s.size();) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, s.size(), c);
    UErrorCode err = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &err);
    if (U_GET_GC_MASK(c) & U_GC_M_MASK) {
      if (base == USCRIPT_INVALID_CODE) return false;
      if (script != USCRIPT_INHERITED && script != USCRIPT_COMMON && base != USCRIPT_COMMON &&
          script != base)
        return false;
      continue;
    }
    base = c == '/' ? USCRIPT_INVALID_CODE : script;
  }
  return true;
}

void AppendEscaped(unsigned char byte, EntryName* out) {
  static const char kHex[] = "0123456789ABCDEF";
  out->display += kReplacement;
  out->disk += '%';
  out->disk += kHex[byte >> 4];
  out->disk += kHex[byte & 15];
}

void AppendText(std::string_view text, EntryName* out) {
  out->display.append(text);
  out->disk.append(text);
}

// UTF-8 that may hold bytes out of place (a flagged name from a careless writer).
void DecodeUtf8(std::string_view s, EntryName* out) {
  for (size_t i = 0; i < s.size();) {
    const size_t len = Utf8SequenceAt(s, i);
    if (len == 0) {
      AppendEscaped(static_cast<unsigned char>(s[i]), out);
      ++i;
    } else {
      AppendText(s.substr(i, len), out);
      i += len;
    }
  }
}

// The UTF-8 name of a Unicode Path extra field that belongs to these stored bytes.
bool UnicodePath(const NameFacts& f, std::string_view* name) {
  bool found = false;
  tarvil::engine::format::ForEachExtra(
      reinterpret_cast<const unsigned char*>(f.extra.data()), f.extra.size(),
      [&](uint16_t id, const unsigned char* d, size_t len) {
        if (id != kExtraUnicodePath || len < 5 || d[0] != 1) return true;
        const uLong crc =
            crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(f.stored.data()),
                  static_cast<uInt>(f.stored.size()));
        if (tarvil::engine::format::Le32(d + 1) != static_cast<uint32_t>(crc)) return false;
        *name = std::string_view(reinterpret_cast<const char*>(d + 5), len - 5);
        found = IsValidUtf8(*name);
        return false;
      });
  return found;
}

// The letters a page's languages write beyond ASCII: a decoding that makes others is less
// likely the page the names were written in.
const char kWesternLetters[] =
    "ÀÁÂÃÄÅÆÇÈÉÊËÍÎÏ"
    "ÑÒÓÔÕÖØÙÚÛÜßàáâ"
    "ãäåæçèéêëíîïñòó"
    "ôõöøùúûüŒœ";
// Central Europe's letters; the rarest (Ś, Ź and Slovak's Ŕ, Ĺ, Ľ) are left out, so that they
// count against a reading as others' letters do.
const char kCentralLetters[] =
    "\u0104\u0105\u0106\u0107\u010c\u010d\u010e\u010f\u0110\u0111\u0118\u0119\u011a\u011b"
    "\u0141\u0142\u0143\u0144\u0147\u0148\u0150\u0151\u0158\u0159\u015b\u015e\u015f\u0160"
    "\u0161\u0162\u0163\u0164\u0165\u016e\u016f\u0170\u0171\u017a\u017b\u017c\u017d\u017e"
    "\u00c1\u00e1\u00c9\u00e9\u00cd\u00ed\u00d3\u00f3\u00da\u00fa\u00dd\u00fd\u00c4\u00e4"
    "\u00d6\u00f6\u00dc\u00fc\u00df\u00d4\u00f4\u00c2\u00e2\u0102\u0103\u00ce\u00ee";
const char kTurkishLetters[] =
    "\u00c7\u00e7\u011e\u011f\u0130\u0131\u00d6\u00f6\u015e\u015f\u00dc\u00fc\u00c2\u00e2"
    "\u00ce\u00ee\u00db\u00fb";
const char kCyrillicLetters[] =
    "АБВГДЕЖЗИЙКЛМНО"
    "ПРСТУФХЦЧШЩЪЫЬЭ"
    "ЮЯабвгдежзийклм"
    "нопрстуфхцчшщъы"
    "ьэюяЁёЄєІіЇїҐґЎ"
    "ў";
const char kGreekLetters[] =
    "ΆΈΉΊΌΎΏΐΑΒΓΔΕΖΗ"
    "ΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧ"
    "ΨΩΪΫάέήίΰαβγδεζ"
    "ηθικλμνξοπρςστυ"
    "φχψωϊϋόύώ";

// The double-byte pages: how usual a character is, by its two bytes. Each range is a lead
// byte range and a trail byte range; the first that holds a pair gives its cost, and a pair
// in none costs kRare. The ranges are the pages' own layout: kana and the first level of
// kanji (CP932), the first level of hanzi (GB2312 in CP936, Big5 in CP950), the 2,350
// hangul of KS X 1001 (CP949); GBK's and UHC's extensions hold characters names seldom use.
struct PairRange {
  unsigned char lead_lo, lead_hi, trail_lo, trail_hi;
  int cost;
};
constexpr int kUsual = 0, kLessUsual = 1, kRare = 3;
const PairRange kCp932Pairs[] = {
    {0x82, 0x83, 0x40, 0xFC, kUsual},      // kana
    {0x81, 0x81, 0x40, 0xAC, kLessUsual},  // full-width punctuation
    {0x88, 0x98, 0x40, 0xFC, kUsual},      // kanji, first level
    {0x99, 0xEA, 0x40, 0xFC, kLessUsual},  // kanji, second level
    {0, 0, 0, 0, 0},
};
const PairRange kCp936Pairs[] = {
    {0xB0, 0xD7, 0xA1, 0xFE, kUsual},      // hanzi, first level
    {0xA1, 0xA3, 0xA1, 0xFE, kLessUsual},  // punctuation, full-width forms
    {0xD8, 0xF7, 0xA1, 0xFE, kLessUsual},  // hanzi, second level
    {0, 0, 0, 0, 0},
};
const PairRange kCp950Pairs[] = {
    {0xA4, 0xC6, 0x40, 0x7E, kUsual},  // hanzi, first level
    {0xA4, 0xC5, 0xA1, 0xFE, kUsual},
    {0xA1, 0xA3, 0x40, 0xFE, kLessUsual},  // punctuation
    {0xC9, 0xF9, 0x40, 0xFE, kLessUsual},  // hanzi, second level
    {0, 0, 0, 0, 0},
};
const PairRange kCp949Pairs[] = {
    {0xB0, 0xC8, 0xA1, 0xFE, kUsual},      // hangul of KS X 1001
    {0xA1, 0xAC, 0xA1, 0xFE, kLessUsual},  // punctuation, jamo
    {0, 0, 0, 0, 0},
};

struct PageInfo {
  const char* name;        // as offered
  const char* iconv;       // glibc's name for it
  const char* letters;     // its languages' letters beyond ASCII; null for a CJK page
  const PairRange* pairs;  // a double-byte page's ranges, else null
  bool kana;               // its names may hold kana (a CJK page without is Chinese)
  bool dos = false;        // a DOS page, whose names are often all capitals
};

// CP932 and not Shift_JIS: 0x5C and 0x7E stay "\" and "~", as Windows reads them.
// In the order of the menu, by region; where two pages read the names equally well, the
// earlier one is taken.
const PageInfo kPages[] = {
    {"CP437", "CP437", kWesternLetters, nullptr, false, true},
    {"CP850", "CP850", kWesternLetters, nullptr, false, true},
    {"CP1252", "CP1252", kWesternLetters, nullptr, false},
    {"CP852", "CP852", kCentralLetters, nullptr, false, true},
    {"CP1250", "CP1250", kCentralLetters, nullptr, false},
    {"CP857", "CP857", kTurkishLetters, nullptr, false, true},
    {"CP1254", "CP1254", kTurkishLetters, nullptr, false},
    {"CP737", "CP737", kGreekLetters, nullptr, false, true},
    {"CP1253", "CP1253", kGreekLetters, nullptr, false},
    {"CP866", "CP866", kCyrillicLetters, nullptr, false, true},
    {"CP1251", "CP1251", kCyrillicLetters, nullptr, false},
    {"KOI8-R", "KOI8-R", kCyrillicLetters, nullptr, false},
    {"KOI8-U", "KOI8-U", kCyrillicLetters, nullptr, false},
    {"CP932", "CP932", nullptr, kCp932Pairs, true},
    {"CP936", "CP936", nullptr, kCp936Pairs, false},
    {"CP949", "CP949", nullptr, kCp949Pairs, false},
    {"CP950", "CP950", nullptr, kCp950Pairs, false},
};

bool IsKoi(const PageInfo& page) {
  return page.name[0] == 'K';
}

// The page itself, without the suffix that keeps Unix names' bytes.
std::string_view BarePage(std::string_view page) {
  const std::string_view suffix = kUnixBytesSuffix;
  if (page.size() > suffix.size() && page.substr(page.size() - suffix.size()) == suffix)
    page.remove_suffix(suffix.size());
  return page;
}

bool KeepsUnixBytes(std::string_view page) {
  return BarePage(page).size() != page.size();
}

const PageInfo* PageNamed(std::string_view page) {
  page = BarePage(page);
  for (const PageInfo& p : kPages)
    if (page == p.name) return &p;
  return nullptr;
}

const char* IconvName(const std::string& page) {
  const PageInfo* p = PageNamed(page);
  return p != nullptr ? p->iconv : "CP437";
}

// One iconv descriptor, opened once for many names.
class Converter {
 public:
  explicit Converter(const std::string& page)
      : cd_(iconv_open("UTF-8", IconvName(page))),
        page_(PageNamed(page)),
        unix_bytes_(KeepsUnixBytes(page)) {}
  // Names made on Unix keep their bytes (the page carries kUnixBytesSuffix).
  bool UnixBytes() const { return unix_bytes_; }
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Appends the converted bytes; a byte that does not convert is escaped and the conversion
  // goes on after it. Returns the number of such bytes.
  size_t Convert(std::string_view in, EntryName* out) {
    const size_t display_size = out->display.size(), disk_size = out->disk.size();
    if (ConvertWhole(in, out)) return 0;
    out->display.resize(display_size);
    out->disk.resize(disk_size);
    return ConvertEach(in, out);
  }

 private:
  // The whole name in one go: true when every byte converted. Where iconv stops on a byte it
  // cannot convert is not to be trusted (glibc's CP949 steps over a bad pair, or reports it
  // with nothing left), so a failure is left to ConvertEach.
  bool ConvertWhole(std::string_view in, EntryName* out) {
    char buf[1024];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    for (;;) {
      char* dst = buf;
      size_t room = sizeof buf;
      errno = 0;
      const size_t r = iconv(cd_, &src, &left, &dst, &room);
      AppendText(std::string_view(buf, static_cast<size_t>(dst - buf)), out);
      if (r != static_cast<size_t>(-1)) return left == 0;
      if (errno != E2BIG || dst == buf) return false;
    }
  }

  // One character at a time: the shortest run of bytes from here that converts whole to at
  // least one character is taken; a byte that starts none is escaped.
  size_t ConvertEach(std::string_view in, EntryName* out) {
    constexpr size_t kLongestCharacter = 4;
    size_t bad = 0;
    for (size_t i = 0; i < in.size();) {
      size_t taken = 0;
      for (size_t len = 1; len <= kLongestCharacter && i + len <= in.size(); ++len) {
        char buf[64];
        char* src = const_cast<char*>(in.data() + i);
        size_t left = len;
        char* dst = buf;
        size_t room = sizeof buf;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        errno = 0;
        const size_t r = iconv(cd_, &src, &left, &dst, &room);
        if (r != static_cast<size_t>(-1) && left == 0 && dst != buf) {
          AppendText(std::string_view(buf, static_cast<size_t>(dst - buf)), out);
          taken = len;
          break;
        }
        // Only a sequence cut short may become a character with more bytes.
        if (r == static_cast<size_t>(-1) && errno != EINVAL) break;
      }
      if (taken == 0) {
        AppendEscaped(static_cast<unsigned char>(in[i]), out);
        taken = 1;
        ++bad;
      }
      i += taken;
    }
    return bad;
  }

  iconv_t cd_;
  const PageInfo* page_;
  bool unix_bytes_;
};

// Families of scripts whose letters may stand side by side in one name.
int ScriptGroup(UChar32 c) {
  UErrorCode err = U_ZERO_ERROR;
  const UScriptCode s = uscript_getScript(c, &err);
  switch (s) {
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED:
      return -1;
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL:
    case USCRIPT_BOPOMOFO:
      return 1000;
    default:
      return static_cast<int>(s);
  }
}

// How unlikely a decoded name is as a file name: characters that names seldom hold, letters of
// two scripts side by side, a capital inside a word of capitals and small letters. ASCII
// costs nothing, since every candidate page reads it alike.
int Oddness(std::string_view utf8) {
  int odd = 0;
  UChar32 prev = -1, prev2 = -1;
  for (size_t i = 0; i < utf8.size();) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), i, utf8.size(), c);
    if (c < 0) return INT_MAX / 2;
    if (c >= 0x80) {
      const int8_t type = u_charType(c);
      if (type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR || type == U_CONTROL_CHAR ||
          type == U_SURROGATE || c == 0xFFFD)
        odd += 3;
      else if (c >= 0xFF61 && c <= 0xFF9F)  // half-width katakana: DOS-era only
        odd += 1;
      else if (!u_isalpha(c) && !u_isdigit(c) && !(U_GET_GC_MASK(c) & U_GC_M_MASK))
        odd += 1;
    }
    if (prev >= 0 && (prev >= 0x80 || c >= 0x80) && u_isalpha(prev) && u_isalpha(c)) {
      const int a = ScriptGroup(prev), b = ScriptGroup(c);
      const bool cjk_beside_ascii = (a == 1000 && c < 0x80) || (b == 1000 && prev < 0x80);
      if (a >= 0 && b >= 0 && a != b && !cjk_beside_ascii) odd += 1;
      if (c >= 0x80 && u_isupper(c) && u_islower(prev)) odd += 1;
      // Greek's final sigma ends a word.
      if (prev == 0x03C2) odd += 1;
      // A second capital before small letters ("JŘrgen").
      if (u_islower(c) && prev >= 0x80 && u_isupper(prev) && prev2 >= 0 && u_isupper(prev2))
        odd += 1;
    }
    prev2 = prev;
    prev = c;
  }
  return odd;
}

// How far a decoding strays from what the page's own languages write: letters of other
// languages (a single-byte page), rare or out-of-place characters (a double-byte page).
int Foreignness(const PageInfo& page, std::string_view stored, std::string_view utf8) {
  int cost = 0;
  if (page.pairs != nullptr) {
    for (size_t i = 0; i < stored.size(); ++i) {
      const auto lead = static_cast<unsigned char>(stored[i]);
      if (lead < 0x80 || i + 1 == stored.size()) continue;
      const auto trail = static_cast<unsigned char>(stored[i + 1]);
      int pair_cost = kRare;
      for (const PairRange* r = page.pairs; r->lead_hi != 0; ++r)
        if (lead >= r->lead_lo && lead <= r->lead_hi && trail >= r->trail_lo &&
            trail <= r->trail_hi) {
          pair_cost = r->cost;
          break;
        }
      // A single byte of CP932 (half-width katakana) is no pair.
      if (page.kana && lead >= 0xA1 && lead <= 0xDF) continue;
      cost += pair_cost;
      ++i;
    }
  }
  const std::string_view letters = page.letters != nullptr ? page.letters : "";
  int latin_run = 0;            // letters beyond ASCII in a row, in the Latin script
  int capitals = 0, small = 0;  // letters beyond ASCII
  for (size_t i = 0; i < utf8.size();) {
    const size_t at = i;
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), i, utf8.size(), c);
    if (c < 0x80 || !u_isalpha(c)) {
      latin_run = 0;
      continue;
    }
    UErrorCode err = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &err);
    // Latin words hold a letter with a diacritic here and there, seldom three in a row.
    latin_run = script == USCRIPT_LATIN ? latin_run + 1 : 0;
    if (latin_run > 2) ++cost;
    if (u_isupper(c)) ++capitals;
    if (u_islower(c)) ++small;
    if (page.letters != nullptr) {
      if (letters.find(utf8.substr(at, i - at)) == std::string_view::npos) ++cost;
      continue;
    }
    const bool kana = script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA;
    // Kana are Japanese; hangul Korean (a Korean page's own).
    if ((kana && !page.kana) || (script == USCRIPT_HANGUL && page.pairs != kCp949Pairs)) cost += 2;
  }
  // Since Windows, names are seldom written in capitals alone: such a reading of a later
  // page is less likely than one in small letters or in a script without case.
  if (page.letters != nullptr && !page.dos && !IsKoi(page) && capitals >= 2 && small == 0) ++cost;
  return cost;
}

// Letters only Polish writes, and letters only Czech and Slovak write: one writer's names do
// not hold both, as a wrong Central European reading of other languages' names does.
class LanguageMix {
 public:
  void Count(std::string_view utf8) {
    static constexpr std::string_view kPolish =
        "\u0104\u0105\u0106\u0107\u0118\u0119\u0141\u0142\u0143\u0144\u015a\u015b\u0179"
        "\u017a\u017b\u017c";
    static constexpr std::string_view kCzech =
        "\u010c\u010d\u010e\u010f\u011a\u011b\u0147\u0148\u0158\u0159\u0160\u0161\u0164"
        "\u0165\u016e\u016f\u017d\u017e";
    for (size_t i = 0; i < utf8.size();) {
      const size_t at = i;
      UChar32 c = 0;
      U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), i, utf8.size(), c);
      if (c < 0x100) continue;
      const std::string_view letter = utf8.substr(at, i - at);
      if (kPolish.find(letter) != std::string_view::npos) ++polish_;
      if (kCzech.find(letter) != std::string_view::npos) ++czech_;
    }
  }
  int Cost() const { return std::min(polish_, czech_); }

 private:
  int polish_ = 0, czech_ = 0;
};

bool InHangulRows(const std::vector<std::string_view>& names) {
  for (std::string_view name : names)
    for (size_t i = 0; i < name.size(); ++i) {
      const auto lead = static_cast<unsigned char>(name[i]);
      if (lead < 0x80) continue;
      if (i + 1 == name.size() || lead < 0xB0 || lead > 0xC8 ||
          static_cast<unsigned char>(name[i + 1]) < 0xA1)
        return false;
      ++i;
    }
  return true;
}

// uchardet's answer, as the offered page it stands for, or "".
std::string FromDetector(const std::string& charset) {
  static const std::map<std::string, std::string> kNames = {
      {"IBM852", "CP852"},        {"IBM866", "CP866"},        {"WINDOWS-1250", "CP1250"},
      {"ISO-8859-2", "CP1250"},   {"WINDOWS-1251", "CP1251"}, {"WINDOWS-1252", "CP1252"},
      {"ISO-8859-1", "CP1252"},   {"ISO-8859-15", "CP1252"},  {"SHIFT_JIS", "CP932"},
      {"GB18030", "CP936"},       {"GB2312", "CP936"},        {"UHC", "CP949"},
      {"EUC-KR", "CP949"},        {"BIG5", "CP950"},          {"KOI8-R", "KOI8-R"},
      {"KOI8-U", "KOI8-U"},       {"WINDOWS-1253", "CP1253"}, {"ISO-8859-7", "CP1253"},
      {"WINDOWS-1254", "CP1254"}, {"ISO-8859-9", "CP1254"},
  };
  std::string upper;
  for (char c : charset) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto it = kNames.find(upper);
  return it == kNames.end() ? std::string() : it->second;
}

std::string Detector(const std::vector<std::string_view>& legacy) {
  std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> ud(uchardet_new(),
                                                                              uchardet_delete);
  if (!ud) return "";
  for (std::string_view name : legacy) {
    uchardet_handle_data(ud.get(), name.data(), name.size());
    uchardet_handle_data(ud.get(), "\n", 1);
  }
  uchardet_data_end(ud.get());
  const char* charset = uchardet_get_charset(ud.get());
  return FromDetector(charset == nullptr ? "" : charset);
}

void Finish(const NameFacts& f, EntryName* out) {
  if (f.host == 0 || f.host == 11) {
    std::replace(out->display.begin(), out->display.end(), '\\', '/');
    std::replace(out->disk.begin(), out->disk.end(), '\\', '/');
  }
  if (!f.has_data && (f.external & kDosFolder) != 0 && !out->display.empty() &&
      out->display.back() != '/') {
    out->display += '/';
    out->disk += '/';
  }
  out->folder = !out->display.empty() && out->display.back() == '/';
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Unflagged names without a Unicode Path field: are they UTF-8 (rule 3) or in a code page?
enum class Unflagged { kEach, kLegacy };

EntryName Decide(const NameFacts& f, Converter* converter, Unflagged unflagged) {
  EntryName out;
  std::string_view unicode;
  if (f.flags & kFlagUtf8) {
    out.source = NameSource::kUtf8Flag;
    DecodeUtf8(f.stored, &out);
  } else if (UnicodePath(f, &unicode)) {
    out.source = NameSource::kUnicodePath;
    AppendText(unicode, &out);
  } else if (unflagged == Unflagged::kEach ? LooksLikeUtf8(f.stored) : IsAscii(f.stored)) {
    out.source = NameSource::kUtf8;
    AppendText(f.stored, &out);
  } else if ((f.host == kHostUnix || f.host == kHostMac) && converter != nullptr &&
             converter->UnixBytes()) {
    // A Unix file system's name is bytes: written back as they are, shown as a UTF-8
    // desktop shows such a name.
    out.source = NameSource::kUnixBytes;
    DecodeUtf8(f.stored, &out);
    out.disk.assign(f.stored);
  } else {
    out.source = NameSource::kCodePage;
    if (converter != nullptr && converter->Ok())
      converter->Convert(f.stored, &out);
    else
      DecodeUtf8(f.stored, &out);
  }
  Finish(f, &out);
  return out;
}

}  // namespace

const std::vector<std::string>& CodePages() {
  static const std::vector<std::string> pages = [] {
    std::vector<std::string> v;
    for (const PageInfo& p : kPages) v.emplace_back(p.name);
    return v;
  }();
  return pages;
}

std::string CodePageNamed(std::string_view name) {
  if (KeepsUnixBytes(name)) {
    const std::string page = CodePageNamed(BarePage(name));
    return page.empty() ? page : page + kUnixBytesSuffix;
  }
  std::string key;
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ')
      key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const std::map<std::string, std::string> kAliases = {
      {"IBM437", "CP437"},       {"IBM850", "CP850"},       {"IBM852", "CP852"},
      {"IBM866", "CP866"},       {"WINDOWS1250", "CP1250"}, {"WINDOWS1251", "CP1251"},
      {"WINDOWS1252", "CP1252"}, {"SHIFTJIS", "CP932"},     {"SJIS", "CP932"},
      {"WINDOWS31J", "CP932"},   {"MS932", "CP932"},        {"GBK", "CP936"},
      {"GB2312", "CP936"},       {"UHC", "CP949"},          {"BIG5", "CP950"},
      {"KOI8R", "KOI8-R"},       {"KOI8U", "KOI8-U"},       {"IBM737", "CP737"},
      {"IBM857", "CP857"},       {"WINDOWS1253", "CP1253"}, {"WINDOWS1254", "CP1254"},
      {"GREEK", "CP1253"},       {"TURKISH", "CP1254"},
  };
  if (auto it = kAliases.find(key); it != kAliases.end()) return it->second;
  if (key.rfind("CP", 0) == 0) key = key.substr(2);
  for (const PageInfo& p : kPages)
    if (key == p.name + 2) return p.name;
  return "";
}

std::string DetectCodePage(const std::vector<std::string_view>& all_legacy, bool unix_names) {
  if (all_legacy.empty()) return "CP437";
  // A thousand names spread over the archive say as much as a hundred thousand: the
  // detection of a large archive looks at those.
  constexpr size_t kSample = 1000;
  std::vector<std::string_view> sample;
  if (all_legacy.size() > kSample)
    for (size_t i = 0; i < kSample; ++i)
      sample.push_back(all_legacy[i * all_legacy.size() / kSample]);
  const std::vector<std::string_view>& legacy = sample.empty() ? all_legacy : sample;
  const std::string guess = Detector(legacy);
  // What each page makes of the names: a page that cannot convert one of them is out. Of
  // pages that read them equally well the first is taken; Unix systems wrote KOI8, so for
  // names made there the KOI8 pages come first (a word in capitals alone is a word in small
  // letters alone in CP1251).
  std::vector<const PageInfo*> order;
  for (const PageInfo& page : kPages)
    if (unix_names && IsKoi(page)) order.push_back(&page);
  for (const PageInfo& page : kPages)
    if (std::find(order.begin(), order.end(), &page) == order.end()) order.push_back(&page);
  std::string best;
  int best_odd = INT_MAX;
  int guess_odd = INT_MAX;
  for (const PageInfo* candidate : order) {
    const PageInfo& page = *candidate;
    Converter converter(page.name);
    if (!converter.Ok()) continue;
    int odd = 0;
    bool fits = true;
    LanguageMix mix;
    for (std::string_view name : legacy) {
      EntryName decoded;
      if (converter.Convert(name, &decoded) != 0) {
        fits = false;
        break;
      }
      odd += Oddness(decoded.display) + Foreignness(page, name, decoded.display);
      mix.Count(decoded.display);
    }
    if (!fits) continue;
    odd += mix.Cost();
    // Hangul fill the rows 0xB0-0xC8 of KS X 1001 only, which GB2312 and Big5 give to
    // hanzi among others: names wholly in them are Korean more likely than Chinese.
    if ((page.pairs == kCp936Pairs || page.pairs == kCp950Pairs) && InHangulRows(legacy)) ++odd;
    if (odd < best_odd) {
      best_odd = odd;
      best = page.name;
    }
    if (guess == page.name) guess_odd = odd;
  }
  const PageInfo* chosen = PageNamed(best);
  if (!guess.empty() && guess_odd <= best_odd && !(unix_names && chosen && IsKoi(*chosen)))
    return guess;
  return best.empty() ? "CP437" : best;
}

bool NeedsCodePage(const NameFacts& f) {
  std::string_view unicode;
  return !(f.flags & kFlagUtf8) && !UnicodePath(f, &unicode) && !LooksLikeUtf8(f.stored);
}

EntryName DecideName(const NameFacts& facts, const std::string& code_page) {
  if (!NeedsCodePage(facts)) return Decide(facts, nullptr, Unflagged::kEach);
  Converter converter(code_page);
  return Decide(facts, &converter, Unflagged::kEach);
}

void DecideEachName(size_t n, const std::function<NameFacts(size_t)>& facts,
                    const std::string& code_page, std::string* chosen,
                    const std::function<void(size_t, EntryName&&)>& take) {
  // One unflagged name that is not UTF-8 shows the writer used a code page: its other
  // unflagged names are in it too, even those whose bytes happen to form UTF-8.
  bool legacy_archive = false;
  for (size_t i = 0; i < n && !legacy_archive; ++i) legacy_archive = NeedsCodePage(facts(i));
  const Unflagged unflagged = legacy_archive ? Unflagged::kLegacy : Unflagged::kEach;
  std::string page = CodePageNamed(code_page);
  if (page.empty() && !legacy_archive) {
    page = DetectCodePage({}, false);  // no name to look at: another pass would find none
  } else if (page.empty()) {
    std::vector<std::string_view> legacy;
    std::string_view unicode;
    size_t unix_made = 0;
    for (size_t i = 0; i < n; ++i) {
      const NameFacts f = facts(i);
      if (legacy_archive && !(f.flags & kFlagUtf8) && !UnicodePath(f, &unicode) &&
          !IsAscii(f.stored))
        legacy.push_back(f.stored);
      if (f.host == kHostUnix || f.host == kHostMac) ++unix_made;
    }
    const bool unix_names = unix_made * 2 > n;
    page = DetectCodePage(legacy, unix_names);
    // A page of Latin letters reads any bytes as some Latin text: no evidence that a Unix
    // system wrote its names in it, and a Unix file system's name is bytes.
    const PageInfo* info = PageNamed(page);
    if (unix_names && !legacy.empty() && info != nullptr &&
        (info->letters == kWesternLetters || info->letters == kCentralLetters ||
         info->letters == kTurkishLetters))
      page += kUnixBytesSuffix;
  }
  if (chosen != nullptr) *chosen = page;
  Converter converter(page);
  for (size_t i = 0; i < n; ++i) take(i, Decide(facts(i), &converter, unflagged));
}

std::vector<EntryName> DecideNames(const std::vector<NameFacts>& all, const std::string& code_page,
                                   std::string* chosen) {
  std::vector<EntryName> names;
  names.reserve(all.size());
  DecideEachName(
      all.size(), [&](size_t i) { return all[i]; }, code_page, chosen,
      [&](size_t, EntryName&& name) { names.push_back(std::move(name)); });
  return names;
}

bool IsUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes);
}

bool EncodeInCodePage(std::string_view utf8, const std::string& code_page, std::string* out) {
  out->clear();
  if (!IsValidUtf8(utf8)) return false;
  iconv_t cd = iconv_open(IconvName(code_page), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char buf[1024];
  char* src = const_cast<char*>(utf8.data());
  size_t left = utf8.size();
  bool ok = true;
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out->append(buf, static_cast<size_t>(dst - buf));
    if (r != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  return ok;
}

}  // namespace tarvil::names
