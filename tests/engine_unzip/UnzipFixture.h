// Runs the unzip engine the way the archive component does: a filled UnzipParams, the
// process's current folder as the destination, and a callback that records every report and
// can answer "stop" at a chosen one. Each test gets a fresh folder: archives in root(),
// extraction into root()/out, which is the current folder while the test runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineRecords.h"
#include "tests/support/engine/ArchiveBytes.h"
#include "tests/support/engine/CallbackRecorder.h"
#include "tests/support/engine/Files.h"
#include "tests/support/engine/TempDir.h"

namespace unzip_test {

using tarvil::test::BuildZip;
using tarvil::test::Crc32;
using tarvil::test::Exists;
using tarvil::test::RawDeflate;
using tarvil::test::ReadFile;
using tarvil::test::Report;
using tarvil::test::Sh;
using tarvil::test::Tree;
using tarvil::test::WriteFile;
using tarvil::test::Xz;
using tarvil::test::ZipEntry;
using tarvil::test::ZipOptions;
using tarvil::test::Zstd;

struct Options {
  bool dirNames = true;
  bool overWrite = false;
  bool update = false;
  bool freshen = false;
  bool verbose = false;
  bool test = false;               // TestOnly
  const char* password = nullptr;  // the Password the call starts with
  // What each password request (action 6) is answered with, in turn; nullopt declines.
  std::vector<std::optional<std::string>> answers;
  // Runs inside the callback at every report, after any password answer.
  std::function<void(const Report&)> during;
};

// What an extraction reported (the recorder's reports, Errors(), Of(), reported_after_stop)
// and returned.
struct RunResult : tarvil::test::CallbackRecorder {
  int32_t result = 0;
};

RunResult Extract(const std::string& archive, const Options& options = {},
                  const std::vector<std::string>& specs = {}, int stopAtReport = 0);

class UnzipTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  const std::string& root() const { return root_; }
  std::string out() const { return root_ + "/out"; }
  std::string Archive(const std::string& name, const std::string& bytes);

 private:
  tarvil::test::TempDir dir_;
  const std::string root_ = dir_.path();
  std::string previous_;
};

}  // namespace unzip_test
