// unzeng_driver ARCHIVE FOLDER: extracts every entry of ARCHIVE into FOLDER (which must exist)
// with path names, the way the archive component calls the engine. Prints error messages to
// standard error; exits 1 when there was one, 2 on bad usage.
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "engine/EngineRecords.h"

extern "C" int32_t UnzEngExec(UnzipParams* params);

namespace {

bool failed = false;

int32_t Callback(CallbackRecord* record) {
  if (record->ActionCode == TARVIL_ACTION_MESSAGE && record->ErrorCode > 0) {
    std::fprintf(stderr, "%d %s\n", record->ErrorCode, record->MessageText);
    failed = true;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: unzeng_driver ARCHIVE FOLDER\n");
    return 2;
  }
  std::string archive =
      argv[1][0] == '/' ? std::string(argv[1]) : std::string(getcwd(nullptr, 0)) + "/" + argv[1];
  if (chdir(argv[2]) != 0) {
    std::perror(argv[2]);
    return 2;
  }
  auto params = std::make_unique<UnzipParams>();
  *params = UnzipParams{};
  params->Callback = Callback;
  params->ArchiveName = archive.data();
  params->DirNames = 1;
  params->OverWrite = 1;
  int32_t n = UnzEngExec(params.get());
  std::fprintf(stderr, "%d files extracted\n", n);
  return failed ? 1 : 0;
}
