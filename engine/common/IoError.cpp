/*
 * Builds an error's text, copying strerror's reusable buffer into an owned string.
 */
#include "engine/common/IoError.h"

#include <cstring>

namespace tarvil::engine {

std::string IoErrorMessage(const std::string& what, int err) {
  return what + ": " + std::strerror(err);
}

}  // namespace tarvil::engine
