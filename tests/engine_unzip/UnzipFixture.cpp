/*
 * Builds an engine call from a test's Options, runs it and hands back what was reported. Extract
 * fills a parameter record, points its callback at the RunResult, and answers password requests by
 * writing into that record while the engine is running. SetUp makes the out folder and enters it,
 * since the record names no destination; TearDown goes back to the folder the process came from.
 */
#include "UnzipFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace unzip_test {

RunResult Extract(const std::string& archive, const Options& options,
                  const std::vector<std::string>& specs, int stopAtReport) {
  RunResult run;
  // Turns a count from 1 into an index from 0: 6 becomes 5, while 0 becomes -1, which matches no
  // report.
  run.stop_at = stopAtReport > 0 ? stopAtReport - 1 : -1;  // the stopAtReport-th report
  auto params = std::make_unique<UnzipParams>();
  *params = UnzipParams{};
  params->Caller = static_cast<tarvil::test::CallbackRecorder*>(&run);
  params->Version = 110;
  params->Callback = &tarvil::test::CallbackRecorder::Callback;
  params->Reserved40 = 1;
  params->Reserved72 = 7;
  params->VerboseFlag = options.verbose ? 1 : 0;
  params->DirNames = options.dirNames ? 1 : 0;
  params->OverWrite = options.overWrite ? 1 : 0;
  params->Update = options.update ? 1 : 0;
  params->Freshen = options.freshen && !options.update ? 1 : 0;
  params->TestOnly = options.test ? 1 : 0;
  params->Password = options.password;
  // A password request is answered through the record, with the next of options.answers.
  size_t asked = 0;
  UnzipParams* record = params.get();
  run.on_report = [&](const Report& r) {
    if (options.during) options.during(r);
    if (r.action != TARVIL_ACTION_PASSWORD) return;
    // Once the answers run out the request is declined with a null password, just as for a nullopt
    // entry.
    const std::optional<std::string>* answer =
        asked < options.answers.size() ? &options.answers[asked] : nullptr;
    ++asked;
    record->Password = answer && *answer ? (*answer)->c_str() : nullptr;
  };
  // 256-byte buffers, as the component hands them over.
  std::vector<std::vector<char>> buffers;
  auto buffer = [&](const std::string& text) {
    buffers.emplace_back(256, '\0');
    // At most 255 characters are copied, so the last byte stays zero and a longer text is cut but
    // still terminated.
    std::copy_n(text.begin(), std::min<size_t>(text.size(), 255), buffers.back().begin());
    return buffers.back().data();
  };
  buffers.reserve(specs.size() + 1);
  params->ArchiveName = buffer(archive);
  params->FileSpecCount = static_cast<int32_t>(specs.size());
  for (size_t i = 0; i < specs.size(); ++i) params->FileSpecs[i] = buffer(specs[i]);
  char* name = params->ArchiveName;
  run.result = UnzEngExec(params.get());
  // The lambda refers to locals of this function, and run outlives them.
  run.on_report = nullptr;
  EXPECT_EQ(params->ArchiveName, name) << "the engine must leave ArchiveName as it found it";
  EXPECT_EQ(params->FileSpecCount, static_cast<int32_t>(specs.size()));
  return run;
}

void UnzipTest::SetUp() {
  // A test that switches to an ordinary user id must still be able to pass through this folder.
  chmod(root_.c_str(), 0755);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  previous_ = cwd;
  ASSERT_EQ(mkdir(out().c_str(), 0755), 0);
  ASSERT_EQ(chdir(out().c_str()), 0);
}

void UnzipTest::TearDown() {
  EXPECT_EQ(chdir(previous_.c_str()), 0);
}

std::string UnzipTest::Archive(const std::string& name, const std::string& bytes) {
  std::string path = root_ + "/" + name;
  WriteFile(path, bytes);
  return path;
}

}  // namespace unzip_test
