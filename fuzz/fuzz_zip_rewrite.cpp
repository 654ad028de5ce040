// The zip engine on arbitrary bytes as an existing archive: a delete of the first name its
// central directory gives (or of "a"), then an add of one small file. Both read the archive's
// layout (the raw delete's reading, the prefix and overlap search before libzip's). When an
// operation reports nothing done, the archive must be byte for byte as it was; nothing may be
// left beside it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "FuzzSupport.h"
#include "engine/EngineRecords.h"

namespace {

int32_t Callback(CallbackRecord* record) {
  fuzzsupport::CheckReport(record);
  return 0;
}

// The name of the first central record, when the input has one in reach; else "a".
std::string FirstName(const uint8_t* data, size_t size) {
  for (size_t i = 0; i + 46 <= size; ++i) {
    if (std::memcmp(data + i, "PK\1\2", 4) != 0) continue;
    size_t len = data[i + 28] | data[i + 29] << 8;
    if (i + 46 + len <= size && len > 0 && !std::memchr(data + i + 46, 0, len))
      return std::string(reinterpret_cast<const char*>(data + i + 46), len);
  }
  return "a";
}

void CheckBeside(const std::string& root) {
  std::vector<std::string> all;
  fuzzsupport::ListTree(root, "", &all);
  for (const std::string& rel : all)
    if (rel != "input.zip" && rel != "new.txt")
      fuzzsupport::Fail("left beside the archive: " + rel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = fuzzsupport::Scratch();
  static const std::string archive = root + "/input.zip";
  static const std::string source = root + "/new.txt";
  setenv("TARVIL_THREADS", "2", 0);
  fuzzsupport::EmptyTree(root);
  if (!fuzzsupport::WriteAll(archive, data, size)) fuzzsupport::Fail("cannot write the input");
  const uint8_t text[] = "a new file\n";
  if (!fuzzsupport::WriteAll(source, text, sizeof text - 1))
    fuzzsupport::Fail("cannot write the source");

  for (int deleting = 1; deleting >= 0; --deleting) {
    const std::string before = fuzzsupport::ReadAll(archive);
    static ZipParams params;  // large (4097 name slots); zeroed once, refilled each run
    std::memset(&params, 0, sizeof params);
    params.Version = 110;
    params.Callback = &Callback;
    params.Reserved44 = 1;
    params.Reserved56 = 1;
    params.Level = 6;
    params.Reserved128 = 7;
    params.DeleteMode = deleting;
    params.NoDirNames = 1;
    std::string name = archive;
    std::string file_spec = deleting ? FirstName(data, size) : source;
    params.ArchiveName = name.data();
    params.FileSpecs[0] = file_spec.data();
    params.FileSpecCount = 1;
    const int32_t result = ZipEngExec(&params);
    if (result < 0) fuzzsupport::Fail("negative file count");
    if (result == 0 && fuzzsupport::ReadAll(archive) != before)
      fuzzsupport::Fail(deleting ? "a delete that did nothing changed the archive"
                                 : "an add that did nothing changed the archive");
    CheckBeside(root);
  }
  return 0;
}
