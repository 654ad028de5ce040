/*
 * Wraps the system's file calls and adds path and letter-case helpers. The tests answer false on
 * any failure, DeleteFile leaves its reason in errno, and CreateDir and SetCurrentDir raise
 * EInOutError.
 */
#include "rtl/FileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "rtl/Exceptions.h"

namespace tarvil::rtl {

bool FileExists(const std::string& path) {
  struct stat st;
  // stat follows links, so a link whose target is gone counts as no file.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CreateDir(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return;
  int err = errno;
  // A parent that is not there makes the path unreachable rather than the file missing.
  if (err == ENOENT) throw EInOutError(3);
  RaiseInOutError(err);
}

bool DeleteFile(const std::string& path) {
  struct stat st;
  // lstat looks at the link itself, so a link to a folder can still be deleted. For a real folder
  // no system call has failed, hence errno is set by hand.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  return ::unlink(path.c_str()) == 0;
}

void SetCurrentDir(const std::string& path) {
  if (::chdir(path.c_str()) != 0) {
    int err = errno;
    if (err == ENOENT) throw EInOutError(3);
    RaiseInOutError(err);
  }
}

std::string GetCurrentDir() {
  std::vector<char> buf(PATH_MAX + 1);
  // The buffer doubles while the path does not fit; any other failure gives an empty string.
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buf.resize(buf.size() * 2);
  }
  return std::string(buf.data());
}

std::string ExeDir() {
  char* real = ::realpath("/proc/self/exe", nullptr);
  std::string path = real ? real : "";
  std::free(real);
  auto slash = path.rfind('/');
  // An unresolved path has no slash and falls back to "./", so the result still ends in "/".
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string ExtractFileExt(const std::string& path) {
  auto dot = path.rfind('.');
  auto slash = path.rfind('/');
  if (dot == std::string::npos) return std::string();
  // A dot before the last slash belongs to a folder: "a.d/file" has no extension.
  if (slash != std::string::npos && dot < slash) return std::string();
  return path.substr(dot);
}

std::string IncludeTrailingSlash(const std::string& path) {
  // An empty path stays empty, since adding "/" would turn it into the root.
  if (path.empty() || path.back() == '/') return path;
  return path + "/";
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace tarvil::rtl
