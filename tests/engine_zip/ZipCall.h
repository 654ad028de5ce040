// The zip engine called as the archive component calls it, and the check that what it wrote
// is an archive for every reader: the local-header walk, Python's zipfile and 7-Zip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/engine/CallbackRecorder.h"

namespace tarvil::test {

struct Call {
  std::string archive;
  std::vector<std::string> specs;
  int level = 9;
  bool dir_names = true, recurse = false, force_dos = false, move = false;
  bool update = false, freshen = false, zip_time = false, verbose = false, del = false;
  int edit = 0;  // TARVIL_EDIT_*: specs are then the edit's names
  std::string comment, name_encoding = "CP437";
};

// Fills the record as the component's prepare step does, then calls the engine.
int32_t Exec(const Call& c, CallbackRecorder& rec);
int32_t Exec(const Call& c);

// prefix: the bytes before the first local header.
void ExpectReadable(const std::string& archive, uint64_t prefix = 0);

}  // namespace tarvil::test
