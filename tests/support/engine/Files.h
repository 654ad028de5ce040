// Files, folders and shell commands for the tests: whole files written and read, a folder's
// tree listed, the engines' temporary files found, and a command run with a status to check.
#pragma once

#include <string>
#include <vector>

namespace tarvil::test {

// Writes bytes to a file (creating folders on the way) and reads a whole file; both throw
// when they cannot, so that a test never goes on with a file it did not get.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// Anything at path, links included, without following them.
bool Exists(const std::string& path);
// Every path below dir (folders end in "/"), sorted, hidden names included.
std::vector<std::string> Tree(const std::string& dir);
// The engines' temporary files (".tarvil*") left in a folder.
std::vector<std::string> TempLeftovers(const std::string& folder);

// s as one word of a shell command line.
std::string ShellQuote(const std::string& s);
// Runs a shell command with its output discarded; its exit status, or -1.
int Sh(const std::string& command);

}  // namespace tarvil::test
