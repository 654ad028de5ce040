#include "engine/zip/Packer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/zip/ArchiveFile.h"

namespace tarvil::engine::zip {

Spill::~Spill() {
  if (fd_ >= 0) close(fd_);
}

bool Spill::Create(const std::string& folder) {
  // Beside the archive, so that a full disk shows before the archive is touched.
  fd_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0) return true;
  std::string templ = folder + "/.tarvil-spill-XXXXXX";
  fd_ = mkostemp(templ.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  unlink(templ.c_str());
  return true;
}

bool Spill::Append(const void* data, size_t n) {
  if (!PWriteAll(fd_, data, n, end_)) return false;
  end_ += n;
  return true;
}

}  // namespace tarvil::engine::zip
