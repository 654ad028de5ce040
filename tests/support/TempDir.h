// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <string>

namespace tarvil::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes bytes to a file (creating folders on the way) and reads a whole file.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// s as one word of a shell command line.
std::string ShellQuote(const std::string& s);

}  // namespace tarvil::test
