// The folders of an archive's entry list, as the folder view walks them: every folder that
// an entry's name passes through, whether or not the archive holds an entry for it, and
// what lies directly in each. Built once per listing in one pass over the names; looking a
// folder up afterwards costs nothing, so that switching folders only fills the rows of the
// one shown. A folder keeps its own part of the name only (a name may have thousands of
// parts), and its path is put together when asked for.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "archive/Archiver.h"

namespace tarvil {

class FolderIndex {
 public:
  struct Folder {
    std::string name;  // its own part, with the final "/" ("" for the top)
    int parent = -1;
    int entry = -1;            // the folder's own entry, when the archive has one
    int below = -1;            // an entry whose stored name starts with this folder
    size_t storedLength = 0;   // the length of this folder's path in that entry's stored name
    std::vector<int> folders;  // folders directly inside, by name
    std::vector<int> files;    // entries directly inside that are not folders, in list order
  };

  // entries must outlive the index (it is rebuilt at every listing).
  void Build(const std::vector<ZipDirEntry>& entries);
  int Top() const { return 0; }
  const Folder& At(int id) const { return folders_[static_cast<size_t>(id)]; }
  size_t Count() const { return folders_.size(); }
  // The decoded path with its final "/" ("" for the top), and its stored bytes.
  std::string Shown(int id) const;
  std::string Stored(int id) const;
  // The folder of that decoded path ("docs/sub/" or "docs/sub"), or -1.
  int Find(const std::string& shown) const;
  // Every entry below the folder (its own entry included), in list order.
  std::vector<int> EntriesBelow(int id) const;

 private:
  int Child(int parent, const std::string& name, int entry, size_t storedLength);
  const std::vector<ZipDirEntry>* entries_ = nullptr;
  std::vector<Folder> folders_;
  std::unordered_map<std::string, int> children_;  // parent id, NUL, name -> id
};

}  // namespace tarvil
