// errno values as the engines report them in action-4 messages: the code the program's
// I/O error table knows (missing file 2, missing path 3, too many open files 4, access
// denied 5, disk full 101, otherwise errno itself), the same table the runtime layer maps
// errno with, and a readable text.
#pragma once

#include <string>

namespace tarvil::engine {

int IoErrorCode(int err);
// "<what>: <system's description of err>"
std::string IoErrorMessage(const std::string& what, int err);

}  // namespace tarvil::engine
