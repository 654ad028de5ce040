// A foreign archive's stored names, as people read them and as they are written on disk.
#pragma once

#include <string>
#include <string_view>

#include "engine/common/EntryNames.h"

namespace tarvil::engine::foreign {

// The name of an entry stored as `stored`: the leading "./" that tar writes for a tree taken
// from "." dropped (nothing left: the tree's own root, display empty), then decided as a Unix
// host's name is (UTF-8 when the bytes are UTF-8, else the code page).
names::EntryName DecideForeignName(const std::string& stored, const std::string& code_page);

// The stored name without its leading "./" components (a view into stored).
std::string_view WithoutDotPrefix(std::string_view stored);

}  // namespace tarvil::engine::foreign
