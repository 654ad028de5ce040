#include "engine/zip/Collector.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"

namespace tarvil::engine::zip {

static char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

struct Walker {
  const CollectOptions& options;
  Collector& found;

  bool Error(int code, const std::string& text) { return !found.Say(code, text); }
  bool Info(const std::string& text) { return !found.Say(0, text); }
  // A source left out: "<lead><path>".
  bool LeftOut(int32_t kind, const std::string& lead, const std::string& path) {
    return !found.Say(0, lead + path, About(kind, lead));
  }

  bool Excluded(const struct stat& st) const {
    return options.exclude_valid && st.st_dev == options.exclude_dev &&
           st.st_ino == options.exclude_ino;
  }

  // A backslash is an ordinary character here but a folder separator to the archive's other
  // readers, and extraction refuses it: such a name is not stored, and its source is
  // reported as not added. RefuseBackslash returns false to stop.
  static bool HoldsBackslash(const AddItem& item) {
    return item.name.find('\\') != std::string::npos;
  }
  bool RefuseBackslash(const AddItem& item) {
    return !Error(kCodeFailed, "Not added: " + item.path + " would be stored as " + item.name +
                                   ", and a backslash in a name is refused by extraction");
  }

  std::string Stored(const std::string& rel, const std::string& own) const {
    std::string name = options.dir_names ? rel : own;
    return options.force_dos ? DosName(name) : name;
  }

  // Adds path (already lstat'ed) under the relative name rel. at and leaf name it too, as
  // the folder it is in (open, or AT_FDCWD) and its name there, so that the checks need not
  // walk the whole path again. Returns false to stop.
  bool Visit(const std::string& path, const std::string& rel, const std::string& own,
             struct stat st, bool named, int at, const char* leaf) {
    if (S_ISLNK(st.st_mode)) {
      struct stat target;
      if (fstatat(at, leaf, &target, 0) != 0) {
        int err = errno;
        return !Error(IoErrorCode(err), IoErrorMessage(path, err));
      }
      if (S_ISDIR(target.st_mode))
        return !LeftOut(TARVIL_MESSAGE_LINK_LEFT_OUT,
                        "Symbolic link to a folder not followed: ", path);
      st = target;
    }
    if (Excluded(st))
      return !LeftOut(TARVIL_MESSAGE_ARCHIVE_ITSELF, "The archive is not added to itself: ", path);
    if (S_ISREG(st.st_mode)) {
      // Found but not readable is reported here; once listed, a file that cannot be read
      // ends the whole add.
      if (faccessat(at, leaf, R_OK, 0) != 0) {
        int err = errno;
        return !Error(IoErrorCode(err), IoErrorMessage(path, err));
      }
      AddItem item;
      item.path = path;
      item.name = Stored(rel, own);
      if (HoldsBackslash(item)) return RefuseBackslash(item);
      item.mode = st.st_mode;
      item.mtime = st.st_mtime;
      item.size = static_cast<uint64_t>(st.st_size);
      item.dev = st.st_dev;
      item.ino = st.st_ino;
      item.mtim = st.st_mtim;
      return found.Found(std::move(item));
    }
    if (S_ISDIR(st.st_mode)) {
      if (!named && !options.recurse)
        return !LeftOut(TARVIL_MESSAGE_FOLDER_LEFT_OUT, "Folder not added (not recursing): ", path);
      if (options.dir_names && !rel.empty()) {
        AddItem item;
        item.path = path;
        item.name = Stored(rel, own) + "/";
        item.folder = true;
        item.mode = st.st_mode;
        item.mtime = st.st_mtime;
        if (HoldsBackslash(item)) {
          if (!RefuseBackslash(item)) return false;
        } else if (!found.Found(std::move(item))) {
          return false;
        }
      }
      return Folder(path, rel);
    }
    return !Error(kCodeRefused, "Not a regular file or folder, skipped: " + path);
  }

  bool Folder(const std::string& path, const std::string& rel) {
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) {
      int err = errno;
      return !Error(IoErrorCode(err), IoErrorMessage(path, err));
    }
    // Open while its entries are visited (one descriptor per level of the tree).
    struct DirCloser {
      DIR* dir;
      ~DirCloser() { closedir(dir); }
    } closer{dir};
    const int dfd = dirfd(dir);
    std::vector<std::string> names;
    errno = 0;
    while (dirent* d = readdir(dir)) {
      std::string n = d->d_name;
      if (n != "." && n != "..") names.push_back(std::move(n));
    }
    std::sort(names.begin(), names.end());  // the same tree always gives the same archive
    std::string base = path == "/" ? "" : path;
    for (const std::string& n : names) {
      std::string child = base + "/" + n;
      std::string child_rel = rel.empty() ? n : rel + "/" + n;
      struct stat st;
      if (fstatat(dfd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        int err = errno;
        if (Error(IoErrorCode(err), IoErrorMessage(child, err))) return false;
        continue;
      }
      if (!Visit(child, child_rel, n, st, false, dfd, n.c_str())) return false;
    }
    found.Flush();  // what a folder held is there for the calling thread
    return true;
  }

  // One path as the caller gave it.
  bool Given(const std::string& file_spec) {
    std::string path = file_spec;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty()) return !Error(kCodeBadName, "Empty file specification");
    size_t slash = path.rfind('/');
    std::string own = slash == std::string::npos ? path : path.substr(slash + 1);
    if (own == "." || own == ".." || path == "/") {
      // The named folder's own name is what its contents are stored under.
      char resolved[PATH_MAX];
      if (realpath(path.c_str(), resolved) == nullptr) {
        int err = errno;
        return !Error(IoErrorCode(err), IoErrorMessage(file_spec, err));
      }
      path = resolved;
      slash = path.rfind('/');
      own = path.substr(slash + 1);
    }
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
      int err = errno;
      return !Error(IoErrorCode(err), IoErrorMessage(file_spec, err));
    }
    return Visit(path, own, own, st, true, AT_FDCWD, path.c_str());
  }
};

std::string DosComponent(const std::string& component) {
  size_t dot = component.rfind('.');
  std::string base = dot == std::string::npos ? component : component.substr(0, dot);
  std::string ext = dot == std::string::npos ? std::string() : component.substr(dot + 1);
  auto clean = [](const std::string& text, size_t limit) {
    std::string out;
    for (char c : text) {
      if (c == '.' || c == ' ') continue;
      if (out.size() == limit) break;
      out += Upper(c);
    }
    return out;
  };
  base = clean(base, 8);
  ext = clean(ext, 3);
  if (base.empty()) base.assign(1, '_');
  if (!ext.empty()) base.append(".").append(ext);
  return base;
}

std::string DosName(const std::string& name) {
  std::string out;
  size_t start = 0;
  while (start < name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) {
      out += DosComponent(name.substr(start));
      break;
    }
    out += DosComponent(name.substr(start, slash - start)) + "/";
    start = slash + 1;
  }
  return out;
}

Collector::Collector(std::vector<std::string> specs, CollectOptions options)
    : options_(options),
      thread_([this, specs = std::move(specs)]() mutable { Run(std::move(specs)); }) {}

Collector::~Collector() {
  stop_ = true;
  thread_.join();
}

void Collector::Run(std::vector<std::string> specs) {
  try {
    Walker walker{options_, *this};
    for (const std::string& file_spec : specs)
      if (!walker.Given(file_spec)) break;
  } catch (...) {
    std::lock_guard<std::mutex> lock(mu_);
    failure_ = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> lock(mu_);
    done_ = true;
  }
  cv_.notify_all();
}

bool Collector::Found(AddItem item) {
  bool wake;
  {
    std::lock_guard<std::mutex> lock(mu_);
    items_.push_back(std::move(item));
    // The calling thread is woken for every few items, not for each.
    wake = items_.size() % 64 == 1;
  }
  if (wake) cv_.notify_all();
  return !stop_;
}

void Collector::Flush() {
  cv_.notify_all();
}

bool Collector::Say(int code, std::string text, MessageTag tag) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    messages_.push_back(Message{code, std::move(text), tag});
  }
  cv_.notify_all();
  return !stop_;
}

const AddItem* Collector::Item(size_t i) {
  std::unique_lock<std::mutex> lock(mu_);
  cv_.wait(lock, [&] { return i < items_.size() || done_; });
  return i < items_.size() ? &items_[i] : nullptr;
}

bool Collector::Relay(Reporter& reporter) {
  for (;;) {
    Message m;
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (relayed_ == messages_.size()) return true;
      m = messages_[relayed_++];
    }
    if (m.code > 0 ? reporter.Error(m.code, m.text, m.tag) : reporter.Info(m.text, m.tag)) {
      stop_ = true;
      return false;
    }
  }
}

bool Collector::Finish(Reporter& reporter) {
  {
    std::unique_lock<std::mutex> lock(mu_);
    cv_.wait(lock, [&] { return done_; });
    if (failure_) std::rethrow_exception(failure_);
  }
  return Relay(reporter);
}

}  // namespace tarvil::engine::zip
