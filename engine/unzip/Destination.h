// Where extracted files go: the folder that was current when the extraction began, and
// nothing outside or through a symbolic link. Folders are walked one component at a time
// with O_NOFOLLOW; files are written unnamed in their folder (or under a temporary name
// beside their final one) and given their name only once they are complete.
#pragma once

#include "engine/common/Outcome.h"
#include "engine/common/Status.h"
#include "engine/common/UniqueFd.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarvil::engine::unzip {

// The folders an entry's file lands in and the file's own name (empty for a folder entry).
struct TargetPath {
  std::vector<std::string> folders;
  std::string leaf;
};

// Checks a stored name. Returns an empty text when it is safe, else why it is refused:
// absolute, a ".." component, a backslash, a drive prefix, a NUL byte, or nothing left.
// With dir_names false only the last component is kept.
std::string SplitEntryName(const std::string& name, bool dir_names, TargetPath* out);

// An errno after which the extraction cannot go on: the destination is full or cannot be written.
bool IsDestinationFault(int err);

// FNV-1a over a path's bytes, taken on from a shorter path's hash: every folder of a name is
// hashed in one pass over the name.
constexpr uint64_t PathHash() {
  return 14695981039346656037ull;
}
inline uint64_t PathHash(uint64_t hash, std::string_view more) {
  for (unsigned char c : more) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// A folder's descriptor, shared by the files being written into it (each holds it until its
// file is placed), so that no file needs a descriptor of its own.
struct SharedFolder {
  UniqueFd fd;
  // Set once the folder was looked at for partial files of killed extractions, or when this
  // extraction made it (a new folder has none).
  std::atomic<bool> looked_at{false};
  // Whether the folder has a default ACL, which new files take their permissions from instead
  // of the umask: unknown until the first file is made in it.
  bool HasDefaultAcl();
  // For a folder just made in `parent`: it has a default ACL exactly when the parent has one.
  void MadeIn(SharedFolder& parent) { default_acl_.store(parent.HasDefaultAcl() ? 1 : 0); }

 private:
  std::atomic<int> default_acl_{-1};  // -1 unknown, 0 none, 1 present (or not known to be absent)
};

class Destination {
 public:
  // Takes the root folder's descriptor over (-1 when nothing is written); keeps at most
  // open_folders folders open at once.
  explicit Destination(int root_fd, size_t open_folders = kOpenFolders)
      : root_(std::make_shared<SharedFolder>()), open_folders_(open_folders) {
    root_->fd.Reset(root_fd);
  }
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;

  // Opens the first `count` folders of `folders` below the root, creating missing ones when
  // `create`, walking on from the deepest of them already open, into *opened (kept open
  // here, and by whoever holds it). A failure says why: a symbolic link or a file in the way
  // (kCodeRefused, err ELOOP), or the system's error (its code and errno, which
  // IsDestinationFault tells apart from a fault of this one path). Each folder this call made
  // is appended to *created (its components count), so that a stopped extraction can take
  // back the folders it made ahead of the files it never finished.
  Outcome OpenFolder(const std::vector<std::string>& folders, size_t count, bool create,
                     std::shared_ptr<SharedFolder>* opened, std::vector<size_t>* created = nullptr);
  // Whether a name below the root is free: its folder (PathHash of "a/b/", of "" for the
  // root) was made by this object and nothing of that name (PathHash of "a/b/c") has been
  // made or claimed in it since; in such a folder the name counts as claimed from now on.
  // Another process can still take a free name, and two paths can share a hash: a file linked
  // there then fails with EEXIST (a link never replaces), and the caller looks.
  bool ClaimFree(uint64_t folder, uint64_t name);
  // Removes folders[0..count) when it is empty, walking without following links.
  void RemoveEmptyFolder(const std::vector<std::string>& folders, size_t count);
  // Closes every folder kept open (those still held elsewhere stay open until let go there).
  void LetGo() { open_.clear(); }

 private:
  // Folders stay open while files are written into them: at most this many, then all are
  // let go and opened again as they come. Of a longer walk the deepest half of them stay.
  static constexpr size_t kOpenFolders = 128;

  std::shared_ptr<SharedFolder> root_;
  const size_t open_folders_;
  // Looked up by a view into a longer path, without a copy of it.
  struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  std::unordered_map<std::string, std::shared_ptr<SharedFolder>, ViewHash, std::equal_to<>>
      open_;  // by "a/b/" path
  // By PathHash, so that a deep name costs memory in its length, not its square.
  std::unordered_set<uint64_t> made_;     // the folders made here ("a/b/")
  std::unordered_set<uint64_t> claimed_;  // names made or claimed in them ("a/b/c")
};

// One file being written. Until Commit succeeds it has no name in its folder (or, where the
// file system cannot make unnamed files, only a temporary one, which the destructor removes).
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { Discard(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Each step returns how it ended: done, or the system's error that stopped it.
  // The folder must outlive this object; its partial files of killed extractions are
  // removed the first time a file is made in it. mode is the one Finish will be given, umask
  // the process's.
  IoStatus Create(SharedFolder& folder, const std::string& leaf, mode_t mode, mode_t umask);
  IoStatus Write(const unsigned char* data, size_t n);
  // Asks the file system for the file's room ahead of the writes (a hint: failures are left
  // to the writes to report). Large files are written faster into room set aside at once.
  void Reserve(uint64_t size);
  // Finish sets mode and time; Publish then gives the file its final name: with replace false
  // an existing name is never replaced (EEXIST), with replace true the old file is replaced
  // in one rename, never truncated or written through. A worker finishes a file and the
  // thread that reports it publishes it, in order.
  IoStatus Finish(mode_t mode, int64_t mtime);
  IoStatus Publish(bool replace);
  // On a worker, after Finish: gives an unnamed file its final name at once, which never
  // replaces anything (EEXIST). Publish then only keeps it; Discard takes the name back.
  // Whether it applies: CanPlaceEarly.
  bool CanPlaceEarly() const { return unnamed_ && fd_ >= 0; }
  IoStatus PlaceEarly();
  int Fd() const { return fd_; }
  void Discard();

 private:
  IoStatus CloseFile();
  IoStatus PublishUnnamed(bool replace);

  int dir_fd_ = -1;
  int fd_ = -1;
  bool unnamed_ = false;  // made with O_TMPFILE: fd_ stays open until it is linked
  mode_t made_mode_ = static_cast<mode_t>(-1);  // the mode it was made with, when final
  bool placed_ = false;  // linked under leaf_ by PlaceEarly, not yet kept by Publish
  dev_t placed_dev_ = 0;
  ino_t placed_ino_ = 0;
  std::string temp_;
  std::string leaf_;
};

// A folder an extraction made for a folder entry, whose time (and mode) it restores at the end.
struct FolderTimes {
  std::vector<std::string> folders;
  mode_t mode;
  bool have_mode;
  int64_t mtime;
};

// Gives each folder its time and mode, deepest first and after their files, so that a
// read-only folder does not stop its own contents and writing a file does not move its
// folder's time on. Empties folders.
void RestoreFolderTimes(Destination& destination, std::vector<FolderTimes>* folders);

}  // namespace tarvil::engine::unzip
