// Every path below a folder, relative to it, folders with a trailing "/", in the order the
// folder lists them; links are not followed, and a name that vanishes while it is walked is
// left out. Header only, without the test framework, so that the fuzz targets use it too.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace tarvil::test {

inline void WalkTree(const std::string& root, const std::string& rel,
                     std::vector<std::string>* out) {
  DIR* d = opendir((root + "/" + rel).c_str());
  if (d == nullptr) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string path = rel.empty() ? name : rel + "/" + name;
    struct stat st {};
    if (lstat((root + "/" + path).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      out->push_back(path + "/");
      WalkTree(root, path, out);
    } else {
      out->push_back(path);
    }
  }
  closedir(d);
}

}  // namespace tarvil::test
