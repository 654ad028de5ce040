// Turns the add specifications (paths on disk, never patterns) into the list of files and
// folders to store, each with its stored name.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/common/Reporter.h"

namespace tarvil::zipeng {

struct AddItem {
  std::string path;  // on disk, as opened
  std::string name;  // stored name; a folder's ends with "/"
  bool folder = false;
  mode_t mode = 0;
  time_t mtime = 0;
  uint64_t size = 0;
  // The file as it was found: what is read later must still be this file, unchanged.
  dev_t dev = 0;
  ino_t ino = 0;
  struct timespec mtim = {};
};

struct CollectOptions {
  bool dir_names = true;  // store paths relative to the named item's folder
  bool recurse = false;
  bool force_dos = false;
  // Never collected: the archive itself.
  bool exclude_valid = false;
  dev_t exclude_dev = 0;
  ino_t exclude_ino = 0;
};

// Appends the items of one specification to items. Paths that are missing, of the wrong
// type or not readable now are reported through reporter and skipped. Returns false when the
// callback asked to stop.
bool CollectSpec(const std::string& file_spec, const CollectOptions& options,
                 tarvil::engine::Reporter& reporter, std::vector<AddItem>& items);

// One path component as an upper-case 8.3 name ("readme.markdown" -> "README.MAR").
std::string DosComponent(const std::string& component);
// Every component of a stored name through DosComponent; a trailing "/" is kept.
std::string DosName(const std::string& name);

}  // namespace tarvil::zipeng
