// The zip engine's writer and the unzip engine together: the input decides a few files
// (contents, sizes from empty to 200 KiB of repeated fuzz bytes, one in a subfolder), the
// level and whether the archive starts new or holds an entry already; they are added, the
// archive is extracted into an empty folder, and every file must come back byte for byte.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "FuzzSupport.h"
#include "engine/EngineRecords.h"

namespace {

int errors = 0;

int32_t Callback(CallbackRecord* record) {
  fuzzsupport::CheckReport(record);
  if (record->ActionCode == 4 && record->ErrorCode > 0) {
    std::fprintf(stderr, "engine error: %s\n", record->MessageText);
    ++errors;
  }
  return 0;
}

// Reads the input front to back; zeros once it is used up.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Byte() { return at < size ? data[at++] : 0; }
};

template <typename Params>
void Fill(Params& params, std::string& archive, std::vector<std::string>& specs) {
  params.Version = 110;
  params.Callback = &Callback;
  params.ArchiveName = archive.data();
  params.FileSpecCount = static_cast<int32_t>(specs.size());
  for (size_t i = 0; i < specs.size(); ++i) params.FileSpecs[i] = specs[i].data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = fuzzsupport::Scratch();
  static const int home = open(".", O_RDONLY | O_DIRECTORY);
  setenv("TARVIL_THREADS", "2", 0);
  fuzzsupport::EmptyTree(root);
  const std::string src = root + "/src", out = root + "/out";
  std::string archive = root + "/a.zip";
  if (mkdir(src.c_str(), 0700) != 0 || mkdir((src + "/sub").c_str(), 0700) != 0 ||
      mkdir(out.c_str(), 0700) != 0)
    fuzzsupport::Fail("cannot make the folders");

  Input in{data, size};
  const int level = in.Byte() % 10;
  const bool existing = in.Byte() & 1;
  const int files = 1 + in.Byte() % 4;
  std::map<std::string, std::string> expected;  // stored name -> contents
  std::vector<std::string> specs;
  for (int f = 0; f < files; ++f) {
    const std::string name = (f == 3 ? "sub/f" : "f") + std::to_string(f);
    // A run of fuzz bytes, repeated: compressible or not as the input chooses.
    std::string run(in.Byte() % 64, '\0');
    for (char& c : run) c = static_cast<char>(in.Byte());
    const size_t length = (static_cast<size_t>(in.Byte()) << 8 | in.Byte()) * (in.Byte() % 4);
    std::string body;
    if (!run.empty())
      while (body.size() < length) body += run;
    body.resize(std::min(body.size(), length));
    if (!fuzzsupport::WriteAll(src + "/" + name, reinterpret_cast<const uint8_t*>(body.data()),
                               body.size()))
      fuzzsupport::Fail("cannot write a source");
    expected["src/" + name] = body;
  }
  specs.push_back(src);

  static ZipParams zp;
  errors = 0;
  if (existing) {
    // An archive that already holds an entry: the add goes through the update writer.
    std::memset(&zp, 0, sizeof zp);
    const std::string first = root + "/first.txt";
    const uint8_t text[] = "already there\n";
    if (!fuzzsupport::WriteAll(first, text, sizeof text - 1)) fuzzsupport::Fail("cannot write");
    std::vector<std::string> one{first};
    Fill(zp, archive, one);
    zp.NoDirNames = 1;
    zp.Level = level;
    if (ZipEngExec(&zp) != 1 || errors) fuzzsupport::Fail("the first add failed");
    expected["first.txt"] = "already there\n";
    unlink(first.c_str());
  }
  std::memset(&zp, 0, sizeof zp);
  Fill(zp, archive, specs);
  zp.RecurseDirs = 1;
  zp.Level = level;
  const int32_t added = ZipEngExec(&zp);
  if (errors || added < files) fuzzsupport::Fail("the add failed");

  static UnzipParams up;
  std::memset(&up, 0, sizeof up);
  std::vector<std::string> none;
  Fill(up, archive, none);
  up.DirNames = 1;
  if (chdir(out.c_str()) != 0) fuzzsupport::Fail("cannot enter out/");
  const int32_t extracted = UnzEngExec(&up);
  if (fchdir(home) != 0) fuzzsupport::Fail("cannot leave out/");
  if (errors) fuzzsupport::Fail("the extraction reported an error");
  for (const auto& [name, body] : expected) {
    struct stat st;
    if (stat((out + "/" + name).c_str(), &st) != 0) fuzzsupport::Fail("not extracted: " + name);
    if (fuzzsupport::ReadAll(out + "/" + name) != body)
      fuzzsupport::Fail("changed by the round trip: " + name);
  }
  if (extracted < static_cast<int32_t>(expected.size())) fuzzsupport::Fail("too few extracted");
  return 0;
}
