/*
 * File, shell and archive-listing helpers for tests. Names relies on the local-header walk, so it
 * returns just the entries reached before the walk stopped, whether or not it completed.
 */
#include "tests/engine_zip/Files.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/engine_zip/ZipWalk.h"

namespace fs = std::filesystem;

namespace tarvil::test {

void Write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream closes at the end of this statement, so a reader that follows sees the
  // bytes.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Sh(const std::string& cmd) {
  int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
  // A shell ended by a signal has no exit status and gives -1.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

std::vector<std::string> Names(const std::string& archive, uint64_t prefix) {
  std::vector<std::string> names;
  for (auto& e : WalkLocalHeaders(archive, prefix).entries) names.push_back(e.name);
  return names;
}

std::vector<std::string> TempLeftovers(const std::string& folder) {
  std::vector<std::string> left;
  // Looks in this folder alone, not below it, and in no particular order.
  for (auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(".tarvil", 0) == 0) left.push_back(e.path());
  return left;
}

}  // namespace tarvil::test
