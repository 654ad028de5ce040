// The zip engine: adds files and folders to an archive, or deletes entries from it.
//
// An add runs through one pipeline (AddPipeline: walk, packing on worker threads, reports
// in list order) into the sink chosen here, once: an add that creates the archive writes
// each packed entry straight into the new archive's temporary file (NewArchiveSink); an add
// to an existing archive stages them for libzip, which writes the new archive from them and
// the original's unchanged entries (ExistingArchiveSink). Either file replaces the archive
// only when all of it succeeded, at the sink's commit. A delete is Delete's.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/Reporter.h"
#include "engine/zip/AddPipeline.h"
#include "engine/zip/ArchiveFile.h"
#include "engine/zip/ArchiveTime.h"
#include "engine/zip/Delete.h"
#include "engine/zip/Edit.h"
#include "engine/zip/ExistingArchiveSink.h"
#include "engine/zip/Messages.h"
#include "engine/zip/NewArchiveSink.h"

namespace tarvil::engine::zip {
namespace {

struct Options {
  AddOptions add;
  bool move = false, zip_time = false;
};

Options ReadOptions(const ZipParams& p) {
  Options o;
  o.add.level = std::clamp<int32_t>(p.Level, 0, 9);
  o.add.walk.dir_names = p.NoDirNames == 0;
  o.add.walk.recurse = p.RecurseDirs != 0;
  o.add.walk.force_dos = p.ForceDOS != 0;
  o.add.update = p.Update != 0;
  o.add.freshen = p.Freshen != 0 && !o.add.update;
  o.move = p.MoveFiles != 0;
  o.zip_time = p.ZipTime != 0;
  return o;
}

std::vector<std::string> Specs(const ZipParams& p) {
  std::vector<std::string> specs;
  int32_t count = std::clamp<int32_t>(p.FileSpecCount, 0, TARVIL_FILESPEC_SLOTS);
  for (int32_t i = 0; i < count; ++i)
    if (p.FileSpecs[i] != nullptr) specs.emplace_back(p.FileSpecs[i]);
  return specs;
}

class Engine {
 public:
  explicit Engine(ZipParams& p)
      : params_(p),
        options_(ReadOptions(p)),
        reporter_(p.Caller, p.Callback, p.VerboseFlag != 0),
        archive_(p.ArchiveName != nullptr ? p.ArchiveName : ""),
        password_(p.Password != nullptr && p.Password[0] != '\0' ? p.Password : nullptr) {}

  int32_t Run() {
    if (params_.ArchiveName == nullptr || params_.ArchiveName[0] == '\0') {
      reporter_.Error(kCodeBadName, "No archive name given");
      return 0;
    }
    if (IoStatus opened = archive_.Open(); !opened) {
      const int err = opened.err();
      if (err == EBUSY)
        reporter_.Error(IoErrorCode(err), ArchiveInUse(archive_.path()));
      else if (err == EINVAL)
        reporter_.Error(kCodeRefused,
                        "Cannot open the archive " + archive_.path() + ": not a regular file");
      else
        reporter_.Error(IoErrorCode(err), IoErrorMessage(archive_.path(), err));
      return 0;
    }
    if (params_.EditMode != TARVIL_EDIT_NONE) return Edit();
    if (params_.DeleteMode != 0) {
      if (!archive_.exists()) {
        reporter_.Error(kCodeNotFound, IoErrorMessage(archive_.path(), ENOENT));
        return 0;
      }
      return DeleteEntries(archive_, reporter_, Specs(params_), options_.zip_time);
    }
    // Where the entries go is decided here, once.
    if (!archive_.exists()) {
      NewArchiveSink sink(archive_, password_);
      return Add(sink);
    }
    ExistingArchiveSink sink(archive_, options_.add.level, password_);
    if (Outcome opened = sink.Open(); !opened) {
      opened.Report(reporter_);
      return 0;
    }
    return Add(sink);
  }

 private:
  int32_t Edit() {
    EditRequest request;
    request.mode = params_.EditMode;
    const std::vector<std::string> specs = Specs(params_);
    if (!specs.empty()) request.name = specs[0];
    if (specs.size() > 1) request.new_name = specs[1];
    if (params_.NameEncoding != nullptr) request.code_page = params_.NameEncoding;
    if (params_.Comment != nullptr && params_.CommentSize > 0)
      request.comment.assign(params_.Comment, static_cast<size_t>(params_.CommentSize));
    return EditArchive(archive_, reporter_, request);
  }

  int32_t Add(EntrySink& sink) {
    AddOptions add = options_.add;
    if (archive_.exists()) {
      // The archive itself is never added.
      struct stat st;
      if (fstat(archive_.fd(), &st) == 0) {
        add.walk.exclude_valid = true;
        add.walk.exclude_dev = st.st_dev;
        add.walk.exclude_ino = st.st_ino;
      }
    }
    AddPipeline pipeline(Specs(params_), add, reporter_, sink);
    if (!pipeline.Run() || pipeline.added() == 0) return 0;
    if (Outcome committed = sink.Commit(); !committed) {
      committed.Report(reporter_);
      return 0;
    }
    if (options_.zip_time)
      SetArchiveTime(archive_.path(), std::max(pipeline.newest(), sink.NewestKept()), reporter_);
    if (options_.move) {
      for (const std::string& path : pipeline.added_files()) {
        if (unlink(path.c_str()) != 0) {
          int err = errno;
          reporter_.Error(IoErrorCode(err), IoErrorMessage("Cannot remove " + path, err));
        }
      }
    }
    return pipeline.added();
  }

  ZipParams& params_;
  const Options options_;
  Reporter reporter_;
  ArchiveFile archive_;   // outlives the sinks, which write through it
  const char* password_;  // the record's own: files are encrypted with it when set
};

}  // namespace
}  // namespace tarvil::engine::zip

extern "C" __attribute__((visibility("default"))) int32_t ZipEngExec(ZipParams* params) {
  if (params == nullptr) return 0;
  // The archive is untouched unless the commit ran.
  return tarvil::engine::GuardedEntry(params->Caller, params->Callback, [params] {
    tarvil::engine::zip::Engine engine(*params);
    return engine.Run();
  });
}
