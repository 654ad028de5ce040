// The entry-list reader's tests: an archive written from bytes and assigned to a component.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/Archiver.h"
#include "rtl/Exceptions.h"
#include "tests/support/engine/KeptCurrentFolder.h"
#include "tests/support/engine/TempDir.h"

namespace tarvil::test {

inline std::vector<std::string> Names(const TArchiver& a) {
  std::vector<std::string> names;
  for (const ZipDirEntry& e : a.DirEntries()) names.push_back(e.FileName);
  return names;
}

class ReaderTest : public ::testing::Test {
 protected:
  ReaderTest() {
    archiver.OnDirUpdate = [this](TArchiver* sender) {
      EXPECT_EQ(sender, &archiver);
      ++updates;
    };
  }
  // Writes bytes as the archive and assigns its path; returns the read error's text, if any.
  std::string Open(const std::string& bytes) {
    WriteFile(path, bytes);
    try {
      archiver.SetZipFilename(path);
    } catch (const rtl::EStreamError& e) {
      return e.what();
    }
    return "";
  }

  KeptCurrentFolder cwd;  // extractions move it
  TempDir dir;
  std::string path = dir / "a.zip";
  TArchiver archiver;
  int updates = 0;
};

}  // namespace tarvil::test
