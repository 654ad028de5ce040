// Small helpers the fuzz targets share: a private scratch folder, whole-tree listing,
// and a loud failure that libFuzzer records as a crash with the input that caused it.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/EngineRecords.h"
#include "tests/support/engine/TreeWalk.h"

namespace fuzzsupport {

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// A folder of its own under TMPDIR (or /tmp), made once per process.
inline const std::string& Scratch() {
  static std::string path = [] {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/tarvil-fuzz-XXXXXX";
    if (!mkdtemp(templ.data())) Fail("cannot make a scratch folder");
    return templ;
  }();
  return path;
}

// What every engine report must be: a known action code and a terminated text.
inline void CheckReport(const CallbackRecord* record) {
  if (record->ActionCode < 1 || record->ActionCode > 4) Fail("unknown action code");
  if (!std::memchr(record->MessageText, 0, sizeof record->MessageText))
    Fail("message text not terminated");
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool WriteAll(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// Every path below root, relative to it, folders with a trailing "/"; links are not followed.
inline void ListTree(const std::string& root, const std::string& rel,
                     std::vector<std::string>* out) {
  tarvil::test::WalkTree(root, rel, out);
}

// Removes everything below root (root itself stays); chmods folders that block removal.
inline void EmptyTree(const std::string& root) {
  std::vector<std::string> all;
  ListTree(root, "", &all);
  for (const std::string& rel : all)
    if (rel.back() == '/') chmod((root + "/" + rel).c_str(), 0700);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    std::string p = root + "/" + *it;
    if (!it->empty() && it->back() == '/') {
      p.pop_back();
      rmdir(p.c_str());
    } else {
      unlink(p.c_str());
    }
  }
}

}  // namespace fuzzsupport
