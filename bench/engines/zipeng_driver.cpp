// zipeng_driver add [-l N] [-p] [-r] [-v] ARCHIVE PATH...   (-p keeps path names)
// zipeng_driver delete ARCHIVE NAME...
// Calls ZipEngExec as the archive component does; messages go to standard error.
// Exit status 0 when no error was reported, 1 otherwise, 2 for bad usage.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/EngineRecords.h"

namespace {

bool g_error = false;

int32_t Report(CallbackRecord* r) {
  if (r->ActionCode == TARVIL_ACTION_MESSAGE) {
    std::fprintf(stderr, "%s%s\n", r->ErrorCode > 0 ? "error: " : "", r->MessageText);
    if (r->ErrorCode > 0) g_error = true;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zipeng_driver add|delete [options] ARCHIVE NAME...\n");
    return 2;
  }
  auto p = std::make_unique<ZipParams>();
  std::memset(p.get(), 0, sizeof(ZipParams));
  p->Version = 110;
  p->Callback = &Report;
  p->Reserved44 = 1;
  p->Reserved56 = 1;
  p->Reserved80 = 1;
  p->Reserved128 = 7;
  p->Level = 9;
  p->NoDirNames = 1;
  std::string command = argv[1];
  int i = 2;
  if (command == "delete") {
    p->DeleteMode = 1;
    p->NoDirNames = 0;
    p->Reserved80 = 0;
  } else if (command != "add") {
    return 2;
  }
  for (; i < argc && argv[i][0] == '-'; ++i) {
    std::string o = argv[i];
    if (o == "-l" && i + 1 < argc)
      p->Level = std::atoi(argv[++i]);
    else if (o == "-p")
      p->NoDirNames = 0;
    else if (o == "-r")
      p->RecurseDirs = 1;
    else if (o == "-v")
      p->VerboseFlag = 1;
    else
      return 2;
  }
  if (i >= argc) return 2;
  p->ArchiveName = argv[i++];
  for (; i < argc && p->FileSpecCount < TARVIL_FILESPEC_SLOTS; ++i)
    p->FileSpecs[p->FileSpecCount++] = argv[i];
  int32_t n = ZipEngExec(p.get());
  std::printf("%d\n", n);
  return g_error ? 1 : 0;
}
