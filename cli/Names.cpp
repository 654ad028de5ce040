/*
 * Collects entry names and turns them into the stored names a command acts on. ReadNames appends a
 * list from a file or standard input to the caller's vector. ExpandNames resolves each name
 * against the archive's entries: by stored name, then by shown name, then as a pattern.
 */
#include "cli/Names.h"

#include <fnmatch.h>

#include <cerrno>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace tarvil::cli {

bool ReadNames(const std::string& path, bool nulSeparated, std::vector<std::string>& names) {
  FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  const int end = nulSeparated ? '\0' : '\n';
  std::string name;
  // An int, so that EOF stays distinct from a byte of value 0xFF.
  int c;
  while ((c = std::getc(f)) != EOF) {
    if (c != end) {
      name += static_cast<char>(c);
      continue;
    }
    // CR LF lines lose their CR here; names ended by NUL keep it, since it may belong to the name.
    if (!nulSeparated && !name.empty() && name.back() == '\r') name.pop_back();
    if (!name.empty()) names.push_back(name);
    name.clear();
  }
  const bool failed = std::ferror(f) != 0;
  // fclose may change errno, so the read's error is saved first and restored for the caller.
  const int saved = errno;
  if (f != stdin) std::fclose(f);
  if (failed) {
    errno = saved;
    return false;
  }
  if (!name.empty()) names.push_back(name);
  return true;
}

std::vector<std::string> ExpandNames(const std::vector<std::string>& names,
                                     const std::vector<ZipDirEntry>& entries,
                                     std::vector<std::string>& unmatched) {
  std::unordered_set<std::string> stored;
  std::unordered_map<std::string, std::vector<const EntryText*>> byShown;
  for (const ZipDirEntry& e : entries) {
    stored.insert(e.FileName);
    if (e.DisplayName != e.FileName) byShown[e.DisplayName].push_back(&e.FileName);
  }
  std::vector<std::string> out;
  std::unordered_set<std::string> fromPatterns;
  for (const std::string& name : names) {
    // Tested before the wildcard check, so a stored name such as a[1].txt is not taken for a
    // pattern.
    if (stored.count(name) != 0) {
      out.push_back(name);
      continue;
    }
    // The name as the listing shows it stands for the stored bytes behind it.
    if (auto it = byShown.find(name); it != byShown.end()) {
      for (const EntryText* s : it->second)
        if (fromPatterns.insert(*s).second) out.push_back(*s);
      continue;
    }
    if (name.find_first_of("*?[") == std::string::npos) {
      out.push_back(name);
      continue;
    }
    bool any = false;
    for (const ZipDirEntry& e : entries) {
      if (::fnmatch(name.c_str(), e.FileName.c_str(), 0) != 0 &&
          ::fnmatch(name.c_str(), e.DisplayName.c_str(), 0) != 0)
        continue;
      any = true;
      if (fromPatterns.insert(e.FileName).second) out.push_back(e.FileName);
    }
    if (!any) unmatched.push_back(name);
  }
  return out;
}

}  // namespace tarvil::cli
