// A reader that walks an archive's local headers from the first one on, as the program's
// entry-list reader does, and checks that they lead exactly to the central directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvil::test {

struct WalkedEntry {
  std::string name;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t comp_size = 0;
  uint64_t size = 0;
};

struct Walk {
  std::vector<WalkedEntry> entries;
  uint64_t prefix = 0;    // bytes before the first local header
  bool complete = false;  // headers back to back up to the directory, counts agree
  std::string problem;
};

// prefix: where the first local header is expected.
Walk WalkLocalHeaders(const std::string& path, uint64_t prefix = 0);
// The names the walk finds, in file order.
std::vector<std::string> Names(const std::string& archive, uint64_t prefix = 0);

}  // namespace tarvil::test
