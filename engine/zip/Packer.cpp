#include "engine/zip/Packer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/common/FileIo.h"

namespace tarvil::engine::zip {

IoStatus Spill::Create(const std::string& folder) {
  // Beside the archive, so that a full disk shows before the archive is touched.
  fd_.Reset(open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
  if (fd_.Valid()) return {};
  std::string templ = folder + "/.tarvil-spill-XXXXXX";
  fd_.Reset(mkostemp(templ.data(), O_CLOEXEC));
  if (!fd_.Valid()) return IoStatus::FromErrno();
  unlink(templ.c_str());
  return {};
}

IoStatus Spill::Append(const void* data, size_t n) {
  if (IoStatus s = PWriteAll(fd_.Get(), data, n, end_); !s) return s;
  end_ += n;
  return {};
}

}  // namespace tarvil::engine::zip
