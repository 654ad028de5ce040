// The unzip engine extracting arbitrary bytes into a fresh folder, with and without
// folder names. Afterwards nothing may exist beside the destination, and inside it
// no symbolic link, no set-user or set-group bit and no left-over partial file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "FuzzSupport.h"
#include "engine/EngineRecords.h"

namespace {

UnzipParams* running = nullptr;

int32_t Callback(CallbackRecord* record) {
  if (record->ActionCode == TARVIL_ACTION_PASSWORD) {
    // The seeds' encrypted entries use this one, so that decryption is reached.
    running->Password = "fuzz";
    return 0;
  }
  fuzzsupport::CheckReport(record);
  return 0;
}

void CheckTree(const std::string& root) {
  std::vector<std::string> all;
  fuzzsupport::ListTree(root, "", &all);
  for (const std::string& rel : all) {
    if (rel != "input.zip" && rel != "out/" && rel.rfind("out/", 0) != 0)
      fuzzsupport::Fail("written outside the destination: " + rel);
    std::string leaf = rel.substr(rel.find_last_of('/', rel.size() - 2) + 1);
    if (leaf.rfind(".tarvil-", 0) == 0) fuzzsupport::Fail("partial file left behind: " + rel);
    struct stat st;
    if (lstat((root + "/" + rel).c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) fuzzsupport::Fail("symbolic link created: " + rel);
    if (st.st_mode & (S_ISUID | S_ISGID)) fuzzsupport::Fail("set-user/group bit restored: " + rel);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = fuzzsupport::Scratch();
  static const std::string archive = root + "/input.zip";
  static const std::string out = root + "/out";
  static const int home = open(".", O_RDONLY | O_DIRECTORY);  // libFuzzer's own folder
  // With folder names, without them, and a test that must write nothing at all.
  for (int pass = 2; pass >= 0; --pass) {
    const int dirNames = pass == 2 ? 1 : 0;
    fuzzsupport::EmptyTree(root);
    if (!fuzzsupport::WriteAll(archive, data, size)) fuzzsupport::Fail("cannot write the input");
    if (mkdir(out.c_str(), 0700) != 0 || chdir(out.c_str()) != 0)
      fuzzsupport::Fail("cannot enter out/");

    static UnzipParams params;  // large (4097 name slots); zeroed once, refilled each run
    std::memset(&params, 0, sizeof params);
    params.Version = 110;
    params.Callback = &Callback;
    params.Reserved40 = 1;
    params.Reserved72 = 7;
    params.DirNames = dirNames;
    params.OverWrite = 1;
    params.TestOnly = pass == 0 ? 1 : 0;
    running = &params;
    std::string name = archive;
    params.ArchiveName = name.data();
    int32_t result = UnzEngExec(&params);
    if (result < 0) fuzzsupport::Fail("negative file count");
    if (params.ArchiveName != name.data() || params.FileSpecCount != 0)
      fuzzsupport::Fail("the engine changed its record");

    if (fchdir(home) != 0) fuzzsupport::Fail("cannot leave out/");
    CheckTree(root);
    if (params.TestOnly == 1) {
      std::vector<std::string> left;
      fuzzsupport::ListTree(out, "", &left);
      if (!left.empty()) fuzzsupport::Fail("a test wrote " + left.front());
    }
  }
  return 0;
}
