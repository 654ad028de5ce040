// ZipTime: the archive file takes the time of its newest entry once it has been written.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "engine/common/IoError.h"
#include "engine/common/Reporter.h"
#include "engine/format/DosTime.h"

namespace tarvil::engine::zip {

// newest_dos 0: no entry has a time, the file keeps its own.
inline void SetArchiveTime(const std::string& path, uint32_t newest_dos, Reporter& reporter) {
  if (newest_dos == 0) return;
  time_t t = static_cast<time_t>(format::UnixFromDosTime(newest_dos));
  struct timespec times[2] = {{t, 0}, {t, 0}};
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    int err = errno;
    reporter.Error(IoErrorCode(err), IoErrorMessage(path, err));
  }
}

}  // namespace tarvil::engine::zip
