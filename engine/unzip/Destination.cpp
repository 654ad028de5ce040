#include "engine/unzip/Destination.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "engine/common/FileIo.h"
#include "engine/common/StaleTemps.h"

namespace tarvil::engine::unzip {

namespace {

bool IsDrivePrefix(const std::string& component) {
  return component.size() >= 2 && component[1] == ':' &&
         ((component[0] >= 'A' && component[0] <= 'Z') ||
          (component[0] >= 'a' && component[0] <= 'z'));
}

int RenameNoReplace(int dir_fd, const char* from, const char* to) {
#ifdef SYS_renameat2
  long rc = syscall(SYS_renameat2, dir_fd, from, dir_fd, to, RENAME_NOREPLACE);
  if (rc == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // A file system without RENAME_NOREPLACE: link refuses an existing name just the same.
  if (linkat(dir_fd, from, dir_fd, to, 0) != 0) return -1;
  unlinkat(dir_fd, from, 0);
  return 0;
}

std::string TemporaryName() {
  return NewTempName(".part");
}

// Partial files of extractions that were killed: named after a process that is gone. Each
// folder is looked at once per process, when the first file is written into it.
void RemoveStalePartsOnce(int dir_fd) {
  struct stat st;
  if (fstat(dir_fd, &st) != 0) return;
  static std::mutex mutex;
  static std::set<std::pair<dev_t, ino_t>> seen;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!seen.emplace(st.st_dev, st.st_ino).second) return;
  }
  RemoveStaleTemps(dir_fd, ".part", [](int, const std::string& name) {
    const long pid = TempNameProcess(name);
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
  });
}

// A new file under a temporary name of its own in dir_fd: *fd, or the failure.
IoStatus OpenTemporary(int dir_fd, std::string* name, int* fd) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = TemporaryName();
    *fd = openat(dir_fd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 0600);
    if (*fd >= 0) {
      *name = std::move(candidate);
      return {};
    }
    if (errno != EEXIST) break;
  }
  return IoStatus::FromErrno();
}

// Files are made unnamed and linked into place by their descriptor, or through /proc where the
// kernel does not allow that, so /proc must be mounted.
// TARVIL_NO_TMPFILE=1 keeps to named temporary files (tests run both ways).
bool UnnamedFilesWanted() {
  static const bool wanted = [] {
    const char* env = std::getenv("TARVIL_NO_TMPFILE");
    if (env != nullptr && std::strcmp(env, "1") == 0) return false;
    return access("/proc/self/fd", X_OK) == 0;
  }();
  return wanted;
}

// Gives the unnamed file open as fd the name `name` in dir_fd; 0, or -1 with errno. By the
// descriptor itself where the kernel lets this process (root, or a kernel that lets the
// opener of a file link it), else through its /proc link, which costs a path walk.
int LinkUnnamed(int fd, int dir_fd, const char* name) {
  static std::atomic<bool> by_descriptor{true};
  if (by_descriptor.load(std::memory_order_relaxed)) {
    if (linkat(fd, "", dir_fd, name, AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return -1;
  }
  char self[64];
  snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (linkat(AT_FDCWD, self, dir_fd, name, AT_SYMLINK_FOLLOW) != 0) return -1;
  by_descriptor.store(false, std::memory_order_relaxed);
  return 0;
}

}  // namespace

std::string SplitEntryName(const std::string& name, bool dir_names, TargetPath* out) {
  out->folders.clear();
  out->leaf.clear();
  if (name.find('\0') != std::string::npos) return "its name holds a NUL byte";
  if (!name.empty() && name[0] == '/') return "its name is an absolute path";
  if (name.find('\\') != std::string::npos) return "its name holds a backslash";
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    std::string part = name.substr(start, slash - start);
    if (part == "..") return "its name holds a \"..\" component";
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    start = slash + 1;
  }
  if (!parts.empty() && IsDrivePrefix(parts.front())) return "its name begins with a drive prefix";
  if (parts.empty()) return "its name is empty";
  bool folder = name.back() == '/';
  // The clean-up of killed extractions' files must never be able to take one of an archive's.
  if (!folder && LooksLikeTempName(parts.back()))
    return "its name is one this program keeps for its temporary files";
  if (folder) {
    out->folders = std::move(parts);
  } else {
    out->leaf = parts.back();
    parts.pop_back();
    if (dir_names) out->folders = std::move(parts);
  }
  return std::string();
}

bool IsDestinationFault(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EROFS:
    case EACCES:
    case EPERM:
    case EIO:
    case EMFILE:
    case ENFILE:
    case ENOMEM:
      return true;
    default:
      return false;
  }
}

Outcome Destination::OpenFolder(const std::vector<std::string>& folders, size_t count, bool create,
                                std::shared_ptr<SharedFolder>* opened,
                                std::vector<size_t>* created) {
  if (count == 0) {
    *opened = root_;
    return {};
  }
  std::string path;
  for (size_t i = 0; i < count; ++i) path += folders[i] + "/";
  if (auto it = open_.find(path); it != open_.end()) {
    *opened = it->second;
    return {};
  }

  // The deepest folder of the path already open, and the walk on from there.
  std::vector<size_t> ends(count);      // where the path of folders[0..i] ends in `path`
  std::vector<uint64_t> hashes(count);  // PathHash of that path
  for (size_t i = 0, at = 0; i < count; ++i) {
    ends[i] = at += folders[i].size() + 1;
    hashes[i] = PathHash(PathHash(i == 0 ? PathHash() : hashes[i - 1], folders[i]), "/");
  }
  size_t start = count - 1;
  std::shared_ptr<SharedFolder> found = root_;
  for (; start > 0; --start) {
    auto it = open_.find(std::string_view(path).substr(0, ends[start - 1]));
    if (it != open_.end()) {
      found = it->second;
      break;
    }
  }
  if (open_.size() + (count - start) > open_folders_) open_.clear();

  for (size_t i = start; i < count; ++i) {
    const int fd = found->fd.Get();
    const std::string& part = folders[i];
    const std::string_view walked = std::string_view(path).substr(0, i == 0 ? 0 : ends[i - 1]);
    const uint64_t parent_hash = i == 0 ? PathHash() : hashes[i - 1];
    const uint64_t name_hash = PathHash(parent_hash, part);
    bool made = false;
    // In a folder made here a name not given yet is free: the folder is made without a look.
    const bool free = create && ClaimFree(parent_hash, name_hash);
    int next = -1;
    errno = ENOENT;
    if (!free) next = openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0 && errno == ENOENT && create) {
      if (mkdirat(fd, part.c_str(), 0777) == 0) {
        made = true;
        made_.insert(hashes[i]);
        claimed_.insert(name_hash);
        if (created != nullptr) created->push_back(i + 1);
      } else if (errno != EEXIST) {
        return Outcome::Io(IoStatus::FromErrno(),
                           "cannot create the folder " + std::string(walked) + part);
      }
      next = openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (next < 0) {
      const IoStatus failed = IoStatus::FromErrno();
      struct stat st {};
      if ((failed.err() == ELOOP || failed.err() == ENOTDIR) &&
          fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        const std::string name = std::string(walked) + part;
        return Outcome(kCodeRefused,
                       S_ISLNK(st.st_mode) ? "it would pass through the symbolic link " + name
                                           : name + " is in the way and is not a folder",
                       ELOOP);
      }
      return Outcome::Io(failed, "cannot open the folder " + std::string(walked) + part);
    }
    auto folder = std::make_shared<SharedFolder>();
    folder->fd.Reset(next);
    folder->looked_at = made;
    if (made) folder->MadeIn(*found);
    if (count - i <= open_folders_ / 2 || open_.size() < open_folders_ / 2)
      open_[path.substr(0, ends[i])] = folder;
    found = std::move(folder);
  }
  *opened = std::move(found);
  return {};
}

bool Destination::ClaimFree(uint64_t folder, uint64_t name) {
  return made_.count(folder) != 0 && claimed_.insert(name).second;
}

void Destination::RemoveEmptyFolder(const std::vector<std::string>& folders, size_t count) {
  if (count == 0) return;
  // The folder and those below it are let go first, so that no later walk goes through them.
  std::string path;
  for (size_t i = 0; i < count; ++i) path += folders[i] + "/";
  for (auto it = open_.begin(); it != open_.end();)
    it = it->first.compare(0, path.size(), path) == 0 ? open_.erase(it) : std::next(it);
  std::shared_ptr<SharedFolder> parent;
  if (OpenFolder(folders, count - 1, false, &parent))
    unlinkat(parent->fd.Get(), folders[count - 1].c_str(), AT_REMOVEDIR);
}

bool SharedFolder::HasDefaultAcl() {
  int known = default_acl_.load(std::memory_order_relaxed);
  if (known < 0) {
    // None, or a file system without ACLs; any other answer counts as one.
    const bool none = fgetxattr(fd.Get(), "system.posix_acl_default", nullptr, 0) < 0 &&
                      (errno == ENODATA || errno == EOPNOTSUPP);
    known = none ? 0 : 1;
    default_acl_.store(known, std::memory_order_relaxed);
  }
  return known == 1;
}

IoStatus OutputFile::Create(SharedFolder& folder, const std::string& leaf, mode_t mode,
                            mode_t umask) {
  const int dir_fd = folder.fd.Get();
  dir_fd_ = dir_fd;
  leaf_ = leaf;
  if (!folder.looked_at.exchange(true)) RemoveStalePartsOnce(dir_fd);
  if (UnnamedFilesWanted()) {
    // Nobody can open an unnamed file by a name, so it may have its final mode from the
    // start when what the kernel takes from the mode given (the umask, or the folder's
    // default ACL) leaves that mode whole; Finish then has no mode to set.
    const bool final_mode =
        (mode & ~static_cast<mode_t>(0777)) == 0 && (mode & umask) == 0 && !folder.HasDefaultAcl();
    fd_ = openat(dir_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, final_mode ? mode : 0600);
    if (fd_ >= 0) {
      unnamed_ = true;
      if (final_mode) made_mode_ = mode;
      return {};
    }
    // Anything but "this file system cannot" is the folder's own answer and stands.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return IoStatus::FromErrno();
  }
  return OpenTemporary(dir_fd, &temp_, &fd_);
}

IoStatus OutputFile::Write(const unsigned char* data, size_t n) {
  return WriteAll(fd_, data, n);
}

void OutputFile::Reserve(uint64_t size) {
  if (fd_ >= 0 && size > 0) fallocate(fd_, 0, 0, static_cast<off_t>(size));
}

IoStatus OutputFile::Finish(mode_t mode, int64_t mtime) {
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(mtime);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  if ((made_mode_ != mode && fchmod(fd_, mode) != 0) || futimens(fd_, times) != 0)
    return IoStatus::FromErrno();
  // An unnamed file lives only as long as its descriptor; Publish gives it a name first.
  if (unnamed_) return {};
  return CloseFile();
}

IoStatus OutputFile::CloseFile() {
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) return IoStatus::FromErrno();
  return {};
}

IoStatus OutputFile::PlaceEarly() {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return IoStatus::FromErrno();
  if (IoStatus s = PublishUnnamed(false); !s) return s;
  placed_ = true;
  placed_dev_ = st.st_dev;
  placed_ino_ = st.st_ino;
  return {};
}

IoStatus OutputFile::Publish(bool replace) {
  if (placed_) {
    placed_ = false;
    return {};
  }
  if (unnamed_) return PublishUnnamed(replace);
  int rc = replace ? renameat(dir_fd_, temp_.c_str(), dir_fd_, leaf_.c_str())
                   : RenameNoReplace(dir_fd_, temp_.c_str(), leaf_.c_str());
  if (rc != 0) return IoStatus::FromErrno();
  temp_.clear();
  return {};
}

IoStatus OutputFile::PublishUnnamed(bool replace) {
  if (!replace) {
    // linkat never replaces and never follows a link at the new name: an existing name of
    // any kind gives EEXIST and is left as it was.
    if (LinkUnnamed(fd_, dir_fd_, leaf_.c_str()) != 0) return IoStatus::FromErrno();
    if (IoStatus s = CloseFile(); !s) {
      unlinkat(dir_fd_, leaf_.c_str(), 0);
      return s;
    }
    unnamed_ = false;
    return {};
  }
  // Replacing: the file gets a temporary name beside the old one and is renamed over it, so
  // that the old file stays whole until the new one takes its place.
  IoStatus linked = IoStatus::Error(EEXIST);
  for (int attempt = 0; attempt < 100 && temp_.empty(); ++attempt) {
    std::string name = TemporaryName();
    if (LinkUnnamed(fd_, dir_fd_, name.c_str()) == 0) {
      temp_ = name;
    } else if (errno != EEXIST) {
      linked = IoStatus::FromErrno();
      break;
    }
  }
  if (temp_.empty()) return linked;
  unnamed_ = false;
  if (IoStatus s = CloseFile(); !s) return s;  // Discard removes the temporary name
  return Publish(true);
}

void OutputFile::Discard() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  unnamed_ = false;
  if (placed_) {
    // Only the file this object linked: whatever else may have taken the name since stays.
    struct stat st {};
    if (fstatat(dir_fd_, leaf_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        st.st_dev == placed_dev_ && st.st_ino == placed_ino_)
      unlinkat(dir_fd_, leaf_.c_str(), 0);
    placed_ = false;
  }
  if (!temp_.empty()) {
    unlinkat(dir_fd_, temp_.c_str(), 0);
    temp_.clear();
  }
}

void RestoreFolderTimes(Destination& destination, std::vector<FolderTimes>* folders) {
  std::stable_sort(folders->begin(), folders->end(),
                   [](const FolderTimes& a, const FolderTimes& b) {
                     return a.folders.size() > b.folders.size();
                   });
  for (const FolderTimes& f : *folders) {
    std::shared_ptr<SharedFolder> folder;
    if (!destination.OpenFolder(f.folders, f.folders.size(), false, &folder)) continue;
    struct timespec times[2] = {{static_cast<time_t>(f.mtime), 0},
                                {static_cast<time_t>(f.mtime), 0}};
    futimens(folder->fd.Get(), times);
    if (f.have_mode) fchmod(folder->fd.Get(), f.mode);
  }
  folders->clear();
}

}  // namespace tarvil::engine::unzip
