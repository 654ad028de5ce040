#include "engine/common/StaleTemps.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace tarvil::engine {

namespace {

constexpr time_t kStaleAfter = 10 * 60;
constexpr size_t kKeySize = 32;
const char kPrefix[] = ".tarvil-";
constexpr size_t kPrefixSize = sizeof kPrefix - 1;

bool EndsWith(const std::string& name, const std::string& suffix) {
  return name.size() >= suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool FillRandom(unsigned char* out, size_t n) {
  while (n > 0) {
    const ssize_t got = getrandom(out, n, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

// The folder of the user's cache: $XDG_CACHE_HOME, else ~/.cache.
std::string CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* pw = getpwuid(geteuid());
    home = pw != nullptr ? pw->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] != '/') return "";
  return std::string(home) + "/.cache";
}

// The key file is ours only when it is a plain file of the user's that nobody else can read.
bool ReadKey(const std::string& path, unsigned char* key) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(kKeySize) &&
            read(fd, key, kKeySize) == static_cast<ssize_t>(kKeySize);
  close(fd);
  return ok;
}

// Made whole under a name of its own, then linked into place, so that no reader ever sees a
// key half written and of two made at once the first stays.
bool MakeKey(const std::string& folder, const std::string& path, unsigned char* key) {
  const size_t cut = folder.rfind('/');
  if (cut != std::string::npos && cut > 0) mkdir(folder.substr(0, cut).c_str(), 0700);
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  std::string temp = path + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char fresh[kKeySize];
  bool ok = fchmod(fd, 0600) == 0 && FillRandom(fresh, sizeof fresh) &&
            write(fd, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh) && fsync(fd) == 0;
  close(fd);
  if (ok) ok = link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST;
  unlink(temp.c_str());
  OPENSSL_cleanse(fresh, sizeof fresh);
  return ok && ReadKey(path, key);
}

struct UserKey {
  unsigned char bytes[kKeySize] = {};
  bool lasting = false;  // read from or written to the key file: names made with it can be
                         // recognised by later processes
};

const UserKey& Key() {
  static const UserKey key = [] {
    UserKey k;
    const std::string cache = CacheFolder();
    if (!cache.empty()) {
      const std::string folder = cache + "/tarvil";
      const std::string path = folder + "/temp-key";
      k.lasting = ReadKey(path, k.bytes) || MakeKey(folder, path, k.bytes);
    }
    // Without a key file the names are still unique and unguessable, but no later process
    // can tell them from anyone else's, so it never removes them.
    if (!k.lasting && !FillRandom(k.bytes, kKeySize)) {
      const uint64_t fallback = static_cast<uint64_t>(time(nullptr)) ^ (uint64_t(getpid()) << 32);
      std::memcpy(k.bytes, &fallback, sizeof fallback);
    }
    return k;
  }();
  return key;
}

// The tag of a name: the first 8 bytes of HMAC-SHA-256 over the name without its tag.
std::string Tag(const std::string& untagged) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const UserKey& key = Key();
  if (HMAC(EVP_sha256(), key.bytes, static_cast<int>(kKeySize),
           reinterpret_cast<const unsigned char*>(untagged.data()), untagged.size(), mac,
           &length) == nullptr)
    return std::string(16, '?');
  char hex[17];
  for (int i = 0; i < 8; ++i) std::snprintf(hex + 2 * i, 3, "%02x", mac[i]);
  return std::string(hex, 16);
}

// Splits ".tarvil-PID-NONCE-TAG<suffix>" into the part the tag covers and the tag; false
// when the name is not of that form.
bool Split(const std::string& name, const std::string& suffix, std::string* covered,
           std::string* tag) {
  if (name.compare(0, kPrefixSize, kPrefix) != 0 || !EndsWith(name, suffix)) return false;
  const std::string middle =
      name.substr(kPrefixSize, name.size() - kPrefixSize - suffix.size());  // PID-NONCE-TAG
  const size_t first = middle.find('-');
  const size_t last = middle.rfind('-');
  if (first == std::string::npos || first == last || first == 0) return false;
  for (size_t i = 0; i < first; ++i)
    if (middle[i] < '0' || middle[i] > '9') return false;
  if (last - first - 1 != 16 || middle.size() - last - 1 != 16) return false;
  *covered = name.substr(0, kPrefixSize + last) + suffix;
  *tag = middle.substr(last + 1);
  return true;
}

}  // namespace

std::string NewTempName(const std::string& suffix) {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t base = [] {
    uint64_t b = 0;
    if (!FillRandom(reinterpret_cast<unsigned char*>(&b), sizeof b))
      b = static_cast<uint64_t>(time(nullptr)) * 0x9E3779B97F4A7C15ull;
    return b;
  }();
  char head[64];
  std::snprintf(head, sizeof head, "%s%d-%016llx", kPrefix, static_cast<int>(getpid()),
                static_cast<unsigned long long>(base + counter.fetch_add(1)));
  return head + ("-" + Tag(head + suffix)) + suffix;
}

bool IsOwnTempName(const std::string& name, const std::string& suffix) {
  std::string covered, tag;
  return Key().lasting && Split(name, suffix, &covered, &tag) && Tag(covered) == tag;
}

long TempNameProcess(const std::string& name) {
  if (name.compare(0, kPrefixSize, kPrefix) != 0) return 0;
  return std::strtol(name.c_str() + kPrefixSize, nullptr, 10);
}

bool LooksLikeTempName(const std::string& leaf) {
  return leaf.compare(0, kPrefixSize, kPrefix) == 0 &&
         (EndsWith(leaf, ".part") || EndsWith(leaf, ".tmp"));
}

void RemoveStaleTemps(int dir_fd, const std::string& suffix,
                      bool (*abandoned)(int fd, const std::string& name)) {
  int list_fd = openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (list_fd < 0) return;
  DIR* dir = fdopendir(list_fd);
  if (dir == nullptr) {
    close(list_fd);
    return;
  }
  std::vector<std::string> candidates;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.compare(0, kPrefixSize, kPrefix) == 0 && EndsWith(name, suffix))
      candidates.push_back(name);
  }
  closedir(dir);
  // The key is looked at (and made, the first time) only for a folder that holds such names.
  std::erase_if(candidates, [&](const std::string& name) { return !IsOwnTempName(name, suffix); });
  const time_t now = time(nullptr);
  for (const std::string& name : candidates) {
    int fd = openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st, again;
    // Only the very file examined goes, and only once it has been still for a while.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < now - kStaleAfter &&
        abandoned(fd, name) && fstatat(dir_fd, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) == 0 &&
        again.st_dev == st.st_dev && again.st_ino == st.st_ino)
      unlinkat(dir_fd, name.c_str(), 0);
    close(fd);
  }
}

}  // namespace tarvil::engine
