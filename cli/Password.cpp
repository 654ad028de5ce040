/*
 * Reads a password from the first line of a file and overwrites passwords in the process's
 * arguments. ReadPasswordLine collects the line through AppendWiped, checks it, and swaps it into
 * the result only when no problem was found. BlankArguments works on the positions Parse recorded
 * in secretArguments.
 */
#include "cli/Password.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tarvil::cli {

namespace {

// Appends to a secret without leaving a copy behind: a growing string would free its old
// buffer with the bytes still in it.
void AppendWiped(std::string& secret, const char* data, size_t n) {
  if (secret.size() + n > secret.capacity()) {
    std::string bigger;
    // Reserving first keeps the appends from reallocating on their own: a full buffer of 4096
    // bytes that takes 100 more moves to one of 8192.
    bigger.reserve(std::max(secret.capacity() * 2, secret.size() + n));
    bigger.append(secret);
    Wipe(secret);
    secret.swap(bigger);
  }
  secret.append(data, n);
}

}  // namespace

std::string ReadPasswordLine(const std::string& path, std::string& password) {
  // Wiped up front, so after a failure the caller holds an empty password.
  Wipe(password);
  const int fd = path == "-" ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  std::string line;
  char buf[4096];
  bool ended = false;
  int err = 0;
  while (!ended) {
    const ssize_t got = read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) err = errno;
    if (got <= 0) break;
    const char* end = static_cast<const char*>(std::memchr(buf, '\n', static_cast<size_t>(got)));
    const size_t take = end != nullptr ? static_cast<size_t>(end - buf) : static_cast<size_t>(got);
    ended = end != nullptr;
    if (line.size() + take > kPasswordLineLimit) {
      // errno values are positive, so -1 can mark the length limit.
      err = -1;
      break;
    }
    AppendWiped(line, buf, take);
  }
  explicit_bzero(buf, sizeof buf);
  if (fd != STDIN_FILENO) close(fd);
  std::string problem;
  if (!line.empty() && line.back() == '\r') {
    line.back() = '\0';
    line.pop_back();
  }
  if (err > 0)
    problem = std::strerror(err);
  else if (err < 0)
    problem = "its first line is longer than " + std::to_string(kPasswordLineLimit) + " bytes";
  else if (line.empty())
    problem = "its first line is empty";
  else if (line.find('\0') != std::string::npos)
    problem = "the password holds a NUL byte";
  if (!problem.empty()) {
    Wipe(line);
    return problem;
  }
  password.swap(line);
  return problem;
}

void BlankArguments(char** argv, const std::vector<std::pair<size_t, size_t>>& secrets) {
  for (const auto& [index, offset] : secrets) {
    // argv[0] is the program, while index counts from the argument after it.
    char* value = argv[1 + index] + offset;
    std::memset(value, 'x', std::strlen(value));
  }
}

}  // namespace tarvil::cli
