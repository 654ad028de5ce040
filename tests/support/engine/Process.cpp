/*
 * Runs a test's body in a forked child, and lowers the file size limit or drops root for the whole
 * calling process, so those two calls belong inside such a body.
 */
#include "tests/support/engine/Process.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvil::test {

int InChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void LimitFileSize(uint64_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit lim {
    static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)
  };
  setrlimit(RLIMIT_FSIZE, &lim);
}

bool BecomeNobodyIfRoot() {
  // The group changes first: after setuid the process has no right to change it.
  return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

}  // namespace tarvil::test
