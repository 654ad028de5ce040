// What the zip engine's steps say about the archive and its sources.
#pragma once

#include <cstring>
#include <string>

#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/Outcome.h"

namespace tarvil::engine::zip {

// The message of an archive that another process is writing.
inline std::string ArchiveInUse(const std::string& path) {
  return "The archive is in use by another process: " + path;
}

// A file being added that could not be read whole and unchanged: it changed, or reading it
// failed with err.
inline Outcome SourceFailure(const std::string& path, int err, bool changed) {
  if (changed) return Outcome(kCodeFailed, path + " changed while it was being added");
  return Outcome(IoErrorCode(err), path + " could not be read: " + std::strerror(err), err);
}

}  // namespace tarvil::engine::zip
