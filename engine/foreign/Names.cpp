#include "engine/foreign/Names.h"

namespace tarvil::engine::foreign {

std::string_view WithoutDotPrefix(std::string_view stored) {
  if (stored == ".") return {};
  size_t start = 0;
  while (stored.compare(start, 2, "./") == 0) {
    start += 2;
    while (start < stored.size() && stored[start] == '/') ++start;
  }
  return stored.substr(start);
}

names::EntryName DecideForeignName(const std::string& stored, const std::string& code_page) {
  const std::string_view name = WithoutDotPrefix(stored);
  if (name.empty()) return {};
  names::NameFacts facts;
  facts.stored = name;
  facts.host = 3;  // Unix: a backslash is a character of the name, refused on extraction
  return names::DecideName(facts, code_page);
}

}  // namespace tarvil::engine::foreign
