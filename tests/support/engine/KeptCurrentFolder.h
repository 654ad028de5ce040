// The process's current folder as a test found it, made current again when the test ends:
// an extraction moves the current folder into its destination, which the test then removes,
// and a later test of the same run would find itself in a folder that is gone.
#pragma once

#include <unistd.h>

#include <string>

namespace tarvil::test {

class KeptCurrentFolder {
 public:
  KeptCurrentFolder() {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) != nullptr) folder_ = buffer;
  }
  ~KeptCurrentFolder() {
    // When it fails there is nothing left to do: the folder the test found is gone as well.
    if (!folder_.empty() && ::chdir(folder_.c_str()) != 0) folder_.clear();
  }
  KeptCurrentFolder(const KeptCurrentFolder&) = delete;
  KeptCurrentFolder& operator=(const KeptCurrentFolder&) = delete;

 private:
  std::string folder_;
};

}  // namespace tarvil::test
