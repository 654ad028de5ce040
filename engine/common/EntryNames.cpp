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
#include <map>
#include <memory>

namespace tarvil::names {

namespace {

using tarvil::engine::format::kExtraUnicodePath;
using tarvil::engine::format::kFlagUtf8;
constexpr uint32_t kDosFolder = 0x10;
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

struct PageInfo {
  const char* name;   // as offered
  const char* iconv;  // glibc's name for it
};

// CP932 and not Shift_JIS: 0x5C and 0x7E stay "\" and "~", as Windows reads them.
const PageInfo kPages[] = {
    {"CP437", "CP437"},   {"CP850", "CP850"},   {"CP852", "CP852"},   {"CP866", "CP866"},
    {"CP1250", "CP1250"}, {"CP1251", "CP1251"}, {"CP1252", "CP1252"}, {"CP932", "CP932"},
    {"CP936", "CP936"},   {"CP949", "CP949"},   {"CP950", "CP950"},
};

const char* IconvName(const std::string& page) {
  for (const PageInfo& p : kPages)
    if (page == p.name) return p.iconv;
  return "CP437";
}

// One iconv descriptor, opened once for many names.
class Converter {
 public:
  explicit Converter(const std::string& page) : cd_(iconv_open("UTF-8", IconvName(page))) {}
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
  UChar32 prev = -1;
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
    }
    prev = c;
  }
  return odd;
}

// uchardet's answer, as the offered page it stands for, or "".
std::string FromDetector(const std::string& charset) {
  static const std::map<std::string, std::string> kNames = {
      {"IBM852", "CP852"},      {"IBM866", "CP866"},        {"WINDOWS-1250", "CP1250"},
      {"ISO-8859-2", "CP1250"}, {"WINDOWS-1251", "CP1251"}, {"WINDOWS-1252", "CP1252"},
      {"ISO-8859-1", "CP1252"}, {"ISO-8859-15", "CP1252"},  {"SHIFT_JIS", "CP932"},
      {"GB18030", "CP936"},     {"GB2312", "CP936"},        {"UHC", "CP949"},
      {"EUC-KR", "CP949"},      {"BIG5", "CP950"},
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
  } else if (unflagged == Unflagged::kEach ? IsValidUtf8(f.stored) : IsAscii(f.stored)) {
    out.source = NameSource::kUtf8;
    AppendText(f.stored, &out);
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
  };
  if (auto it = kAliases.find(key); it != kAliases.end()) return it->second;
  if (key.rfind("CP", 0) == 0) key = key.substr(2);
  for (const PageInfo& p : kPages)
    if (key == p.name + 2) return p.name;
  return "";
}

std::string DetectCodePage(const std::vector<std::string_view>& legacy) {
  if (legacy.empty()) return "CP437";
  const std::string guess = Detector(legacy);
  // What each page makes of the names: a page that cannot convert one of them is out.
  std::string best;
  int best_odd = INT_MAX;
  int guess_odd = INT_MAX;
  for (const PageInfo& page : kPages) {
    Converter converter(page.name);
    if (!converter.Ok()) continue;
    int odd = 0;
    bool fits = true;
    for (std::string_view name : legacy) {
      EntryName decoded;
      if (converter.Convert(name, &decoded) != 0) {
        fits = false;
        break;
      }
      odd += Oddness(decoded.display);
    }
    if (!fits) continue;
    if (odd < best_odd) {
      best_odd = odd;
      best = page.name;
    }
    if (guess == page.name) guess_odd = odd;
  }
  if (!guess.empty() && guess_odd <= best_odd) return guess;
  return best.empty() ? "CP437" : best;
}

bool NeedsCodePage(const NameFacts& f) {
  std::string_view unicode;
  return !(f.flags & kFlagUtf8) && !UnicodePath(f, &unicode) && !IsValidUtf8(f.stored);
}

EntryName DecideName(const NameFacts& facts, const std::string& code_page) {
  if (!NeedsCodePage(facts)) return Decide(facts, nullptr, Unflagged::kEach);
  Converter converter(code_page);
  return Decide(facts, &converter, Unflagged::kEach);
}

std::vector<EntryName> DecideNames(const std::vector<NameFacts>& all, const std::string& code_page,
                                   std::string* chosen) {
  // One unflagged name that is not UTF-8 shows the writer used a code page: its other
  // unflagged names are in it too, even those whose bytes happen to form UTF-8.
  const bool legacy_archive = std::any_of(all.begin(), all.end(), NeedsCodePage);
  const Unflagged unflagged = legacy_archive ? Unflagged::kLegacy : Unflagged::kEach;
  std::string page = CodePageNamed(code_page);
  if (page.empty()) {
    std::vector<std::string_view> legacy;
    std::string_view unicode;
    for (const NameFacts& f : all)
      if (legacy_archive && !(f.flags & kFlagUtf8) && !UnicodePath(f, &unicode) &&
          !IsAscii(f.stored))
        legacy.push_back(f.stored);
    page = DetectCodePage(legacy);
  }
  if (chosen != nullptr) *chosen = page;
  Converter converter(page);
  std::vector<EntryName> names;
  names.reserve(all.size());
  for (const NameFacts& f : all) names.push_back(Decide(f, &converter, unflagged));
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
