// Small file and shell helpers the zip engine's tests share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvil::test {

void Write(const std::string& path, const std::string& bytes);  // folders made on the way
std::string Read(const std::string& path);
// Runs a shell command with its output discarded; its exit status, or -1.
int Sh(const std::string& cmd);
std::string Quote(const std::string& s);
// The names the local-header walk finds, in file order.
std::vector<std::string> Names(const std::string& archive, uint64_t prefix = 0);
// The engine's temporary files (".tarvil*") left in a folder.
std::vector<std::string> TempLeftovers(const std::string& folder);

}  // namespace tarvil::test
