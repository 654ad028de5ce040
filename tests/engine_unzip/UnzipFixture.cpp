#include "UnzipFixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace unzip_test {

namespace {

void Walk(const std::string& base, const std::string& rel, std::vector<std::string>* out) {
  DIR* d = opendir((base + "/" + rel).c_str());
  if (d == nullptr) return;
  while (dirent* ent = readdir(d)) {
    std::string name = ent->d_name;
    if (name == "." || name == "..") continue;
    std::string path = rel.empty() ? name : rel + "/" + name;
    struct stat st {};
    lstat((base + "/" + path).c_str(), &st);
    if (S_ISDIR(st.st_mode)) {
      out->push_back(path + "/");
      Walk(base, path, out);
    } else {
      out->push_back(path);
    }
  }
  closedir(d);
}

}  // namespace

RunResult Extract(const std::string& archive, const Options& options,
                  const std::vector<std::string>& specs, int stopAtReport) {
  RunResult run;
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
    if (r.action != TARVIL_ACTION_PASSWORD) return;
    const std::optional<std::string>* answer =
        asked < options.answers.size() ? &options.answers[asked] : nullptr;
    ++asked;
    record->Password = answer && *answer ? (*answer)->c_str() : nullptr;
  };
  // 256-byte buffers, as the component hands them over.
  std::vector<std::vector<char>> buffers;
  auto buffer = [&](const std::string& text) {
    buffers.emplace_back(256, '\0');
    std::copy_n(text.begin(), std::min<size_t>(text.size(), 255), buffers.back().begin());
    return buffers.back().data();
  };
  buffers.reserve(specs.size() + 1);
  params->ArchiveName = buffer(archive);
  params->FileSpecCount = static_cast<int32_t>(specs.size());
  for (size_t i = 0; i < specs.size(); ++i) params->FileSpecs[i] = buffer(specs[i]);
  char* name = params->ArchiveName;
  run.result = UnzEngExec(params.get());
  run.on_report = nullptr;
  EXPECT_EQ(params->ArchiveName, name) << "the engine must leave ArchiveName as it found it";
  EXPECT_EQ(params->FileSpecCount, static_cast<int32_t>(specs.size()));
  return run;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(f.good()) << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> Tree(const std::string& dir) {
  std::vector<std::string> out;
  Walk(dir, "", &out);
  std::sort(out.begin(), out.end());
  return out;
}

int Sh(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void UnzipTest::SetUp() {
  char tmpl[] = "/tmp/unzeng-test-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  root_ = tmpl;
  chmod(root_.c_str(), 0755);
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  previous_ = cwd;
  ASSERT_EQ(mkdir(out().c_str(), 0755), 0);
  ASSERT_EQ(chdir(out().c_str()), 0);
}

void UnzipTest::TearDown() {
  EXPECT_EQ(chdir(previous_.c_str()), 0);
  Sh("chmod -R u+rwX '" + root_ + "' && rm -rf '" + root_ + "'");
}

std::string UnzipTest::Archive(const std::string& name, const std::string& bytes) {
  std::string path = root_ + "/" + name;
  WriteFile(path, bytes);
  return path;
}

}  // namespace unzip_test
