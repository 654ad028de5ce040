#include "engine/common/StaleTemps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <vector>

namespace tarvil::engine {

namespace {
constexpr time_t kStaleAfter = 10 * 60;

bool Named(const std::string& name, const std::string& prefix, const std::string& suffix) {
  return name.size() > prefix.size() + suffix.size() &&
         name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void RemoveStaleTemps(int dir_fd, const std::string& prefix, const std::string& suffix,
                      bool (*abandoned)(int fd, const std::string& name)) {
  int list_fd = openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (list_fd < 0) return;
  DIR* dir = fdopendir(list_fd);
  if (dir == nullptr) {
    close(list_fd);
    return;
  }
  std::vector<std::string> candidates;
  while (dirent* e = readdir(dir))
    if (Named(e->d_name, prefix, suffix)) candidates.emplace_back(e->d_name);
  closedir(dir);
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
