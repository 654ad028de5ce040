// The decision of entry names on arbitrary names and extra fields. Whatever the bytes, every
// name comes out as well-formed UTF-8, for the listing and for the disk alike, and a folder is
// exactly a name that ends with "/".
#include <unicode/utf8.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/common/EntryNames.h"

namespace {

bool WellFormed(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, s.size(), c);
    if (c < 0) return false;
  }
  return true;
}

}  // namespace

// The input: one byte choosing the code page (0 detects it), then entries, each a 6-byte head
// (flags, host, DOS attributes, has data, name length, extra length) and its name and extra.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto& pages = tarvil::names::CodePages();
  const std::string page = data[0] == 0 ? "" : pages[data[0] % pages.size()];
  std::vector<tarvil::names::NameFacts> facts;
  size_t at = 1;
  while (at + 6 <= size) {
    const uint8_t* h = data + at;
    tarvil::names::NameFacts f;
    f.flags = (h[0] & 1) ? 0x0800 : 0;
    f.host = h[1] % 3 == 0 ? 0 : h[1] % 3 == 1 ? 11 : 3;
    f.external = h[2];
    f.has_data = (h[3] & 1) != 0;
    const size_t name_len = h[4], extra_len = h[5];
    at += 6;
    if (at + name_len + extra_len > size) break;
    f.stored = std::string_view(reinterpret_cast<const char*>(data + at), name_len);
    f.extra = std::string_view(reinterpret_cast<const char*>(data + at + name_len), extra_len);
    at += name_len + extra_len;
    facts.push_back(f);
  }
  std::string chosen;
  const std::vector<tarvil::names::EntryName> names =
      tarvil::names::DecideNames(facts, page, &chosen);
  if (names.size() != facts.size()) fuzzsupport::Fail("a name went missing");
  if (tarvil::names::CodePageNamed(chosen) != chosen) fuzzsupport::Fail("no page was chosen");
  for (size_t i = 0; i < names.size(); ++i) {
    const tarvil::names::EntryName& n = names[i];
    // A Unix name kept as its bytes is written as those bytes (and a folder's "/").
    const bool bytes = n.source == tarvil::names::NameSource::kUnixBytes;
    if (bytes && n.disk.compare(0, facts[i].stored.size(), facts[i].stored) != 0)
      fuzzsupport::Fail("a Unix name's bytes changed");
    if (!WellFormed(n.display) || (!bytes && !WellFormed(n.disk)))
      fuzzsupport::Fail("a name is not UTF-8");
    const bool slash = !n.display.empty() && n.display.back() == '/';
    if (n.folder != slash || (!n.disk.empty() && n.disk.back() == '/') != slash)
      fuzzsupport::Fail("a folder that does not end with /");
  }
  return 0;
}
