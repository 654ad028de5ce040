#include "mainwindow/FolderIndex.h"

#include <algorithm>

namespace tarvil {

namespace {

std::string ChildKey(int parent, const std::string& name) {
  std::string key = std::to_string(parent);
  key += '\0';
  key += name;
  return key;
}

}  // namespace

int FolderIndex::Child(int parent, const std::string& name, int entry, size_t storedLength) {
  auto [at, added] =
      children_.try_emplace(ChildKey(parent, name), static_cast<int>(folders_.size()));
  if (!added) return at->second;
  Folder f;
  f.name = name;
  f.parent = parent;
  f.below = entry;
  f.storedLength = storedLength;
  folders_.push_back(std::move(f));
  folders_[static_cast<size_t>(parent)].folders.push_back(at->second);
  return at->second;
}

void FolderIndex::Build(const std::vector<ZipDirEntry>& entries) {
  entries_ = &entries;
  folders_.clear();
  children_.clear();
  folders_.push_back(Folder{});
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& shown = entries[i].DisplayName;
    const std::string& stored = entries[i].FileName;
    const bool isFolder = !shown.empty() && shown.back() == '/';
    // Down the parts of the name; the stored name's parts are followed alongside, so that
    // each folder knows its stored bytes (the parts agree in number: "/" is "/" in every
    // code page the names are decoded from).
    int folder = 0;
    size_t start = 0, storedAt = 0;
    for (;;) {
      const size_t slash = shown.find('/', start);
      if (slash == std::string::npos) break;
      const size_t storedSlash = stored.find('/', storedAt);
      storedAt = storedSlash == std::string::npos ? stored.size() : storedSlash + 1;
      folder = Child(folder, shown.substr(start, slash + 1 - start), static_cast<int>(i), storedAt);
      start = slash + 1;
    }
    if (isFolder) {
      if (folders_[static_cast<size_t>(folder)].entry < 0)
        folders_[static_cast<size_t>(folder)].entry = static_cast<int>(i);
    } else {
      folders_[static_cast<size_t>(folder)].files.push_back(static_cast<int>(i));
    }
  }
  for (Folder& f : folders_)
    std::sort(f.folders.begin(), f.folders.end(), [this](int a, int b) {
      return folders_[static_cast<size_t>(a)].name < folders_[static_cast<size_t>(b)].name;
    });
}

std::string FolderIndex::Shown(int id) const {
  std::vector<const std::string*> parts;
  for (int at = id; at > 0; at = At(at).parent) parts.push_back(&At(at).name);
  std::string path;
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) path += **part;
  return path;
}

std::string FolderIndex::Stored(int id) const {
  const Folder& f = At(id);
  if (f.below < 0 || entries_ == nullptr) return std::string();
  return (*entries_)[static_cast<size_t>(f.below)].FileName.substr(0, f.storedLength);
}

int FolderIndex::Find(const std::string& shown) const {
  int folder = 0;
  size_t start = 0;
  while (start < shown.size()) {
    size_t slash = shown.find('/', start);
    const std::string name = slash == std::string::npos ? shown.substr(start) + "/"
                                                        : shown.substr(start, slash + 1 - start);
    auto found = children_.find(ChildKey(folder, name));
    if (found == children_.end()) return -1;
    folder = found->second;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return folder;
}

std::vector<int> FolderIndex::EntriesBelow(int id) const {
  std::vector<int> out;
  std::vector<int> pending{id};
  while (!pending.empty()) {
    const Folder& f = At(pending.back());
    pending.pop_back();
    if (f.entry >= 0) out.push_back(f.entry);
    out.insert(out.end(), f.files.begin(), f.files.end());
    pending.insert(pending.end(), f.folders.begin(), f.folders.end());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace tarvil
