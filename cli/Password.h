// The password of an add, an extraction or a test: read from a file, or taken from the
// command line, whose copy in the process's argument area is blanked.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/codec/Secret.h"

namespace tarvil::cli {

// A line longer than this is refused rather than read on: no password is that long, and a
// file without a line break (a device, a binary file) must not be read to its end.
constexpr size_t kPasswordLineLimit = 1u << 20;

// The first line of `path` ("-": standard input), whatever its length, without its line
// break (LF or CR LF). Returns an empty text on success, else why no password was read: the
// file cannot be read, its first line is empty, longer than kPasswordLineLimit, or holds a
// NUL byte (which would cut it short on its way to the engines). Every buffer that held the
// password's bytes on the way is wiped.
std::string ReadPasswordLine(const std::string& path, std::string& password);

// Overwrites the value of every --password of argv (each argument argv[1 + index], from
// `offset` on, as Parse recorded them) so that no other process reads it in /proc/PID/cmdline
// for the rest of the run.
void BlankArguments(char** argv, const std::vector<std::pair<size_t, size_t>>& secrets);

// Wipes a text's bytes, then empties it.
using engine::codec::Wipe;

}  // namespace tarvil::cli
