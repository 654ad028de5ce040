// ZipEngConvert: a new archive from a stream of entries (another archive's, read as it goes)
// through the add pipeline and the new archive's sink, so that packing runs on the workers
// while the stream is read, and nothing of the entries is written anywhere but the archive.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "engine/EngineRecords.h"
#include "engine/common/IoError.h"
#include "engine/common/Reporter.h"
#include "engine/zip/AddPipeline.h"
#include "engine/zip/ArchiveFile.h"
#include "engine/zip/EntryStream.h"
#include "engine/zip/NewArchiveSink.h"

namespace tarvil::engine::zip {
namespace {

// The C record's source as the pipeline's stream.
class SourceStream : public EntryStream {
 public:
  explicit SourceStream(ZipEntrySource& source) : source_(source) {}

  // Turns one step of the C source into the pipeline's terms. On an entry only name, folder, mode,
  // mtime and size are filled in; path, dev and ino are left as the caller had them, since the
  // data comes through Read and not from a file on disk.
  Step Next(AddItem* item, int* code, std::string* text, int32_t* kind) override {
    // Cleared before each step, so a field the source leaves unset reads as null or zero and not
    // as the previous entry's value.
    entry_ = ZipSourceEntry{};
    const int32_t step = source_.Next(source_.Context, &entry_);
    switch (step) {
      case TARVIL_SOURCE_ENTRY:
        item->name = entry_.Name != nullptr ? entry_.Name : "";
        // The mode alone decides this: 040755 gives a folder, 0100644 a file, whatever the name
        // ends with.
        item->folder = S_ISDIR(entry_.Mode);
        item->mode = static_cast<mode_t>(entry_.Mode);
        item->mtime = static_cast<time_t>(entry_.MTime);
        item->size = entry_.Size;
        return Step::kEntry;
      case TARVIL_SOURCE_MESSAGE:
        *code = entry_.MessageCode;
        *text = entry_.Message != nullptr ? entry_.Message : "";
        *kind = entry_.MessageKind;
        return Step::kMessage;
      case TARVIL_SOURCE_END:
        return Step::kEnd;
      // A step value outside the three above ends up here too, so an unknown answer stops the
      // conversion.
      default:
        *text = entry_.Message != nullptr ? entry_.Message : "The source failed";
        *kind = entry_.MessageKind;
        return Step::kFailed;
    }
  }

  // Makes a single call to the source and passes its count on, which may be less than n. A
  // negative count is a failure, and got is then left untouched.
  Outcome Read(unsigned char* buf, size_t n, size_t* got) override {
    const int64_t read = source_.Read(source_.Context, buf, n, &entry_);
    if (read < 0)
      return Outcome(kCodeFailed, entry_.Message != nullptr ? entry_.Message : "The source failed");
    *got = static_cast<size_t>(read);
    return {};
  }

 private:
  ZipEntrySource& source_;
  // Filled by Next and handed back to the source by Read, so a Read belongs to the entry of the
  // latest Next.
  ZipSourceEntry entry_{};
};

// Returns the number of entries added, or 0 when nothing was committed.
int32_t Convert(ZipParams& params, ZipEntrySource& source) {
  Reporter reporter(params.Caller, params.Callback, params.VerboseFlag != 0);
  if (params.ArchiveName == nullptr || params.ArchiveName[0] == '\0') {
    reporter.Error(kCodeBadName, "No archive name given");
    return 0;
  }
  ArchiveFile archive(params.ArchiveName);
  if (IoStatus opened = archive.Open(); !opened) {
    reporter.Error(IoErrorCode(opened.err()), IoErrorMessage(archive.path(), opened.err()));
    return 0;
  }
  // Open succeeds on a missing file, so this check is what keeps an existing archive from being
  // replaced.
  if (archive.exists()) {
    reporter.Error(IoErrorCode(EEXIST), IoErrorMessage(archive.path(), EEXIST));
    return 0;
  }
  AddOptions options;
  // Out-of-range levels are pulled in: -1 becomes 0 and 12 becomes 9.
  options.level = std::clamp<int32_t>(params.Level, 0, 9);
  const char* password =
      params.Password != nullptr && params.Password[0] != '\0' ? params.Password : nullptr;
  NewArchiveSink sink(archive, password);
  SourceStream stream(source);
  AddPipeline pipeline(stream, options, reporter, sink);
  // A stopped run or an empty stream returns before Commit.
  if (!pipeline.Run() || pipeline.added() == 0) return 0;
  if (Outcome committed = sink.Commit(); !committed) {
    committed.Report(reporter);
    return 0;
  }
  return pipeline.added();
}

}  // namespace
}  // namespace tarvil::engine::zip

extern "C" __attribute__((visibility("default"))) int32_t ZipEngConvert(ZipParams* params,
                                                                        ZipEntrySource* source) {
  // Without params there is no callback to report to, and the call below already reads its fields.
  if (params == nullptr || source == nullptr) return 0;
  return tarvil::engine::GuardedEntry(params->Caller, params->Callback, [params, source] {
    return tarvil::engine::zip::Convert(*params, *source);
  });
}
