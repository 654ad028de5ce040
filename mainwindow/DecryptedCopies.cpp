/*
 * Keeps a fixed table of file paths in memory and writes it out to a list file, so that the files
 * can be unlinked at a normal end, from a signal handler or at a later start. Add enters a path,
 * installs the handlers on its first use and rewrites the list. RemoveAll and the handler work
 * from the table, RemoveStale from the list file alone. A path has to pass Inside before it enters
 * the table or is taken from the list.
 */
#include "mainwindow/DecryptedCopies.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <cstring>
#include <fstream>
#include <vector>

#include "mainwindow/mainunit.h"

namespace tarvil::decrypted {

namespace {

// What the signal handler reads: a fixed table of NUL-terminated paths, changed only with
// the signals blocked, so that the handler never sees it half written.
constexpr int kMaxCopies = 256;
constexpr size_t kMaxPath = 4096;
char g_paths[kMaxCopies][kMaxPath];
volatile sig_atomic_t g_count = 0;
char g_list[kMaxPath];  // the list file

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

std::string ListFile() {
  return TempDir + ".decrypted-copies";
}

// Keeps to unlink, signal and raise, which POSIX allows in a handler; building a std::string here
// could deadlock if the signal landed inside malloc, so the list's path is kept ready in g_list.
// The raised signal stays blocked until the handler returns.
void OnSignal(int sig) {
  for (sig_atomic_t i = 0; i < g_count; ++i) ::unlink(g_paths[i]);
  if (g_list[0] != '\0') ::unlink(g_list);
  // Then the default end, so the parent sees the signal.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

class Blocked {
 public:
  Blocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    ::sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~Blocked() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

// An empty TempDir would be a prefix of every path, so it is refused first; UnsafeStoredName then
// judges only what follows TempDir.
bool Inside(const std::string& path) {
  return !TempDir.empty() && path.compare(0, TempDir.size(), TempDir) == 0 &&
         !UnsafeStoredName(path.substr(TempDir.size()));
}

void WriteList() {
  const std::string list = ListFile();
  const int fd = ::open(list.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  for (sig_atomic_t i = 0; i < g_count; ++i) {
    const std::string line = std::string(g_paths[i]) + "\n";
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
  }
  ::close(fd);
}

}  // namespace

void Add(const std::string& path) {
  if (path.size() >= kMaxPath || !Inside(path)) return;
  {
    Blocked quiet;
    for (sig_atomic_t i = 0; i < g_count; ++i)
      if (path == g_paths[i]) return;
    if (g_count >= kMaxCopies) return;
    // The path is copied before g_count grows to cover it. The extra byte is the NUL, which fits
    // because Add refused sizes from kMaxPath up: 4095 characters are the longest.
    std::memcpy(g_paths[g_count], path.c_str(), path.size() + 1);
    const std::string list = ListFile();
    if (list.size() < kMaxPath) std::memcpy(g_list, list.c_str(), list.size() + 1);
    g_count = g_count + 1;
  }
  static bool handlers = false;
  if (!handlers) {
    handlers = true;
    for (int s : kSignals) {
      struct sigaction act = {};
      act.sa_handler = OnSignal;
      sigemptyset(&act.sa_mask);
      // A signal the process was told to ignore (nohup) stays ignored.
      struct sigaction old = {};
      if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
      ::sigaction(s, &act, nullptr);
    }
  }
  WriteList();
}

void RemoveAll() {
  Blocked quiet;
  for (sig_atomic_t i = 0; i < g_count; ++i) ::unlink(g_paths[i]);
  g_count = 0;
  ::unlink(ListFile().c_str());
}

void RemoveStale() {
  std::ifstream in(ListFile());
  if (!in) return;
  std::vector<std::string> paths;
  for (std::string line; std::getline(in, line);)
    if (Inside(line)) paths.push_back(line);
  for (const std::string& p : paths) ::unlink(p.c_str());
  ::unlink(ListFile().c_str());
}

}  // namespace tarvil::decrypted
