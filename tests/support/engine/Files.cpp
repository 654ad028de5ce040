/*
 * Turns file, tree and shell operations into calls a test can check at once. Trouble with writing
 * or reading a file is thrown, whereas a command's failure comes back as a number from Sh. Tree
 * leaves the walking to WalkTree and only sorts its result.
 */
#include "tests/support/engine/Files.h"

#include "tests/support/engine/TreeWalk.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tarvil::test {

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed through the write, so one check covers both.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> Tree(const std::string& dir) {
  std::vector<std::string> out;
  WalkTree(dir, "", &out);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> TempLeftovers(const std::string& folder) {
  std::vector<std::string> left;
  for (auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(".tarvil", 0) == 0) left.push_back(e.path());
  return left;
}

std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  // A single quote closes the word, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

int Sh(const std::string& command) {
  // The newline keeps a trailing # comment in command from swallowing the closing parenthesis.
  int rc = std::system(("(" + command + "\n) >/dev/null 2>&1").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace tarvil::test
