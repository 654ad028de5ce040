// The extraction and the test of a foreign archive: one pass over libarchive's entries, in
// archive order, each one written through the unzip engine's destination (folders walked
// without links, files unnamed until they are whole, never written through an old file).
// Reports and messages are the unzip engine's, so that the archive component and its callers
// cannot tell the two apart but by the format.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/common/EntryNames.h"
#include "engine/common/FileIo.h"
#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/Printable.h"
#include "engine/common/Reporter.h"
#include "engine/foreign/ForeignArchive.h"
#include "engine/foreign/Names.h"
#include "engine/foreign/Reader.h"
#include "engine/unzip/Destination.h"

namespace tarvil::engine::foreign {

namespace {

using unzip::Destination;
using unzip::FolderTimes;
using unzip::OutputFile;
using unzip::SharedFolder;
using unzip::TargetPath;

// A file this extraction placed, for the hard links to it that come later.
struct Placed {
  std::vector<std::string> folders;
  std::string leaf;
  dev_t dev;
  ino_t ino;
};

class Extraction {
 public:
  Extraction(const UnzipParams& p, Reporter& reporter)
      : params_(p),
        reporter_(reporter),
        dir_names_(p.DirNames != 0),
        overwrite_(p.OverWrite != 0),
        update_(p.Update != 0),
        freshen_(p.Freshen != 0 && p.Update == 0),
        test_(p.TestOnly != 0),
        output_(p.ToOutput != 0 ? p.OutputFd : -1),
        code_page_(p.NameEncoding != nullptr && *p.NameEncoding != '\0' ? p.NameEncoding
                                                                        : "CP437") {}

  int32_t Run();

 private:
  enum class TurnResult { kDone, kSkipped, kStop };

  TurnResult Extract(const ForeignEntry& e, const names::EntryName& name);
  TurnResult Test(const ForeignEntry& e, const names::EntryName& name);
  TurnResult Stream(const ForeignEntry& e, const names::EntryName& name);
  TurnResult WriteFile(const ForeignEntry& e, const std::string& shown, const TargetPath& target,
                       const std::string& path);
  TurnResult Link(const ForeignEntry& e, const std::string& shown, const TargetPath& target,
                  const std::string& path);
  // What is at the name decides whether it is written and whether it replaces; false (with
  // the message sent) when it is not written.
  bool MayWrite(int dir_fd, const std::string& leaf, const std::string& shown, int64_t mtime,
                bool* replace, TurnResult* outcome);
  std::shared_ptr<SharedFolder> Folder(const std::vector<std::string>& folders, bool create,
                                       const std::string& shown, TurnResult* outcome);
  // How reading an entry's data ended: whole, stopped by the callback, a write that failed
  // (write_err), or the archive's data failing (failure).
  struct DataEnd {
    bool stopped = false;
    int write_err = 0;
    std::string failure;
    bool whole() const { return !stopped && write_err == 0 && failure.empty(); }
  };
  // Reads the entry's data to its end, into out or the descriptor fd when one is given.
  DataEnd ReadData(OutputFile* out, int fd = -1);
  TurnResult Skip(int code, const std::string& shown, const std::string& why) {
    return reporter_.Error(code, (test_ ? "Failed " : "Skipped ") + Printable(shown) + ": " + why,
                           {TARVIL_MESSAGE_SKIPPED, -1})
               ? TurnResult::kStop
               : TurnResult::kSkipped;
  }
  // A file kept as the options ask, with what kind of keeping it is.
  TurnResult Kept(const std::string& shown, int32_t kind, const std::string& why) {
    return reporter_.Info("Skipped " + Printable(shown) + ": " + why, {kind, -1})
               ? TurnResult::kStop
               : TurnResult::kSkipped;
  }
  void RestoreFolders();

  const UnzipParams& params_;
  Reporter& reporter_;
  const bool dir_names_, overwrite_, update_, freshen_, test_;
  const int output_;  // the files' bytes go here, one after the other, and nothing on disk
  const std::string code_page_;
  mode_t umask_ = 022;
  std::unique_ptr<Reader> reader_;
  std::unique_ptr<Destination> destination_;
  std::unordered_set<std::string> links_;  // "a/b/" of every symbolic-link entry
  std::map<std::string, Placed> placed_;   // by path below the root
  std::vector<FolderTimes> folder_times_;
  std::string last_failure_;  // libarchive's failure last reported, not to be said twice
};

int32_t Extraction::Run() {
  const char* archive_name = params_.ArchiveName;
  if (archive_name == nullptr || *archive_name == '\0') {
    if (!reporter_.Error(kCodeNotFound, "No archive named")) reporter_.BatchFinished();
    return 0;
  }
  if (Outcome opened = Reader::Open(archive_name, &reader_); !opened) {
    if (!reporter_.Error(opened.code(),
                         "Cannot read " + Printable(archive_name) + ": " + opened.message()))
      reporter_.BatchFinished();
    return 0;
  }
  if (!test_ && output_ < 0) {
    const int root = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) {
      if (!reporter_.Error(IoErrorCode(errno),
                           IoErrorMessage("Cannot open the destination folder", errno)))
        reporter_.BatchFinished();
      return 0;
    }
    destination_ = std::make_unique<Destination>(root);
    umask_ = ProcessUmask();
  }

  std::set<std::string> specs, matched;
  for (int32_t i = 0; i < std::min<int32_t>(params_.FileSpecCount, TARVIL_FILESPEC_SLOTS); ++i)
    if (params_.FileSpecs[i] != nullptr) specs.insert(params_.FileSpecs[i]);

  int32_t done = 0;
  bool stop = false;
  for (;;) {
    const Reader::Step step = reader_->Next();
    if (step == Reader::Step::kEnd) {
      // A tar ends at its end marker, before the compressed stream's own checksum: a test
      // reads on to it.
      if (const std::string rest = test_ ? reader_->CheckRest() : std::string(); !rest.empty())
        stop = reporter_.Error(kCodeFailed, "Cannot read " + Printable(archive_name) + ": " + rest);
      break;
    }
    if (step == Reader::Step::kFailed) {
      const std::string failure = reader_->error();
      if (failure != last_failure_)
        stop =
            reporter_.Error(kCodeFailed, "Cannot read " + Printable(archive_name) + ": " + failure);
      break;
    }
    const ForeignEntry e = reader_->Describe();
    const names::EntryName name = DecideForeignName(e.name, code_page_);
    if (name.display.empty()) continue;  // "./": the destination itself
    if (!specs.empty()) {
      const std::string* hit = specs.count(e.name)         ? &e.name
                               : specs.count(name.display) ? &name.display
                                                           : nullptr;
      if (hit == nullptr) continue;
      matched.insert(*hit);
    }
    const TurnResult outcome = test_          ? Test(e, name)
                               : output_ >= 0 ? Stream(e, name)
                                              : Extract(e, name);
    if (outcome == TurnResult::kDone) ++done;
    if (outcome == TurnResult::kStop || reporter_.Stopped()) {
      stop = true;
      break;
    }
  }
  for (const std::string& wanted : specs) {
    if (stop) break;
    if (matched.count(wanted) == 0)
      stop =
          reporter_.Error(kCodeNotFound, "No entry named " + Printable(wanted) + " in the archive",
                          {TARVIL_MESSAGE_NOT_FOUND, -1});
  }
  RestoreFolders();
  if (!reporter_.Stopped()) reporter_.BatchFinished();
  return done;
}

Extraction::DataEnd Extraction::ReadData(OutputFile* out, int fd) {
  static const unsigned char kZeros[64 << 10] = {};
  DataEnd end;
  uint64_t at = 0;
  const void* data = nullptr;
  size_t size = 0;
  int64_t offset = 0;
  auto write = [&](const void* bytes, size_t n) {
    IoStatus io;
    if (out != nullptr) io = out->Write(static_cast<const unsigned char*>(bytes), n);
    if (fd >= 0) io = WriteAll(fd, bytes, n);
    if (!io) end.write_err = io.err();
    at += n;
    return end.write_err == 0;
  };
  while (reader_->Block(&data, &size, &offset)) {
    // A sparse file's holes come as jumps of the offset: written as zeros, in order.
    while (offset > 0 && at < static_cast<uint64_t>(offset)) {
      if (!write(kZeros, static_cast<size_t>(std::min<uint64_t>(sizeof kZeros, offset - at))))
        return end;
    }
    if (size == 0) continue;
    if (!write(data, size)) return end;
    if (reporter_.Advance(size)) {
      end.stopped = true;
      return end;
    }
  }
  if (reader_->failed()) {
    last_failure_ = reader_->error();
    end.failure = last_failure_;
  }
  return end;
}

Extraction::TurnResult Extraction::Test(const ForeignEntry& e, const names::EntryName& name) {
  if (e.encrypted) return Skip(kCodeFailed, name.display, kNoDecryption);
  if (reporter_.FileStarted(name.display, e.size)) return TurnResult::kStop;
  // A folder has no data to read, and RAR 5's reader fails when asked for it.
  const DataEnd end = S_ISDIR(e.mode) ? DataEnd{} : ReadData(nullptr);
  if (end.stopped) return TurnResult::kStop;
  if (!end.failure.empty()) return Skip(kCodeFailed, name.display, end.failure);
  return reporter_.Info("Tested " + Printable(name.display) + ": intact") ? TurnResult::kStop
                                                                          : TurnResult::kDone;
}

// To the output: folders passed over, everything but a regular file refused, as for a ZIP.
Extraction::TurnResult Extraction::Stream(const ForeignEntry& e, const names::EntryName& name) {
  if (S_ISDIR(e.mode)) return TurnResult::kSkipped;
  if (S_ISLNK(e.mode)) return Skip(kCodeBadName, name.display, "symbolic links are not extracted");
  if (!S_ISREG(e.mode) || !e.hardlink.empty())
    return Skip(kCodeFailed, name.display, "it is not a regular file");
  if (e.encrypted) return Skip(kCodeFailed, name.display, kNoDecryption);
  if (reporter_.FileStarted(name.display, e.size)) return TurnResult::kStop;
  const DataEnd end = ReadData(nullptr, output_);
  if (end.stopped) return TurnResult::kStop;
  if (end.write_err != 0) {
    reporter_.Error(IoErrorCode(end.write_err),
                    IoErrorMessage("Cannot write " + Printable(name.display), end.write_err));
    return TurnResult::kStop;
  }
  if (!end.failure.empty())
    return Skip(kCodeFailed, name.display,
                end.failure + "; the bytes written before are not to be trusted");
  return TurnResult::kDone;
}

Extraction::TurnResult Extraction::Extract(const ForeignEntry& e, const names::EntryName& name) {
  const std::string& shown = name.display;
  TargetPath target;
  std::string why = unzip::SplitEntryName(name.disk, dir_names_, &target);
  if (!why.empty()) return Skip(kCodeBadName, shown, why);
  std::string path;
  for (const std::string& folder : target.folders) {
    path += folder + "/";
    // Links are never made, but a later entry must not lead through a name an earlier one
    // made a link.
    if (dir_names_ && links_.count(path) != 0)
      return Skip(kCodeBadName, shown,
                  "it would pass through the symbolic link " + Printable(path));
  }
  if (S_ISLNK(e.mode)) {
    links_.insert(path + target.leaf + "/");
    return Skip(kCodeBadName, shown, "symbolic links are not extracted");
  }
  if (S_ISDIR(e.mode)) {
    if (!dir_names_) return TurnResult::kSkipped;
    TurnResult outcome;
    if (!Folder(target.folders, true, shown, &outcome)) return outcome;
    folder_times_.push_back({target.folders, static_cast<mode_t>(e.mode & 0777), true, e.mtime});
    return reporter_.Info("Created folder " + Printable(shown)) ? TurnResult::kStop
                                                                : TurnResult::kSkipped;
  }
  path += target.leaf;
  if (!e.hardlink.empty()) return Link(e, shown, target, path);
  if (!S_ISREG(e.mode)) return Skip(kCodeFailed, shown, "it is not a regular file");
  if (e.encrypted) return Skip(kCodeFailed, shown, kNoDecryption);
  return WriteFile(e, shown, target, path);
}

std::shared_ptr<SharedFolder> Extraction::Folder(const std::vector<std::string>& folders,
                                                 bool create, const std::string& shown,
                                                 TurnResult* outcome) {
  std::shared_ptr<SharedFolder> folder;
  const Outcome opened = destination_->OpenFolder(folders, folders.size(), create, &folder);
  if (opened) return folder;
  const std::string why = Printable(opened.message());
  if (unzip::IsDestinationFault(opened.err())) {
    reporter_.Error(opened.code(), "Cannot extract " + Printable(shown) + ": " + why);
    *outcome = TurnResult::kStop;
  } else {
    *outcome = Skip(kCodeRefused, shown, why);
  }
  return nullptr;
}

bool Extraction::MayWrite(int dir_fd, const std::string& leaf, const std::string& shown,
                          int64_t mtime, bool* replace, TurnResult* outcome) {
  struct stat st {};
  const bool exists = fstatat(dir_fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  *replace = exists;
  if (exists && S_ISDIR(st.st_mode))
    *outcome = Skip(kCodeRefused, shown, "a folder of that name is in the way");
  else if (!exists && freshen_)
    *outcome = Kept(shown, TARVIL_MESSAGE_NO_FILE_TO_FRESHEN, "no file to freshen");
  else if (exists && (update_ || freshen_) && mtime <= static_cast<int64_t>(st.st_mtim.tv_sec))
    *outcome = Kept(shown, TARVIL_MESSAGE_NOT_OLDER, "the file on disk is not older");
  else if (exists && !update_ && !freshen_ && !overwrite_)
    *outcome = Kept(shown, TARVIL_MESSAGE_KEPT_EXISTING, "a file of that name exists");
  else
    return true;
  return false;
}

Extraction::TurnResult Extraction::WriteFile(const ForeignEntry& e, const std::string& shown,
                                             const TargetPath& target, const std::string& path) {
  TurnResult outcome;
  std::shared_ptr<SharedFolder> folder = Folder(target.folders, true, shown, &outcome);
  if (!folder) return outcome;
  bool replace = false;
  if (!MayWrite(folder->fd.Get(), target.leaf, shown, e.mtime, &replace, &outcome)) return outcome;
  const mode_t mode = static_cast<mode_t>(e.mode & 0777);
  auto fault = [&](int err) {
    reporter_.Error(IoErrorCode(err), IoErrorMessage("Cannot write " + Printable(shown), err));
    return TurnResult::kStop;
  };
  OutputFile out;
  if (IoStatus io = out.Create(*folder, target.leaf, mode, umask_); !io) {
    if (unzip::IsDestinationFault(io.err())) return fault(io.err());
    return Skip(IoErrorCode(io.err()), shown, std::strerror(io.err()));
  }
  if (reporter_.FileStarted(shown, e.size)) return TurnResult::kStop;
  // Room set aside at once pays for large files only (the unzip engine's threshold).
  if (e.size >= (16u << 20)) out.Reserve(e.size);
  const DataEnd end = ReadData(&out);
  if (end.stopped) return TurnResult::kStop;
  if (end.write_err != 0) return fault(end.write_err);
  // The file is dropped unnamed: nothing half-written is left.
  if (!end.failure.empty()) return Skip(kCodeFailed, shown, end.failure);
  if (IoStatus io = out.Finish(mode, e.mtime); !io) return fault(io.err());
  // The inode, for hard links to it later: from the descriptor while it is open.
  struct stat st {};
  const bool known = out.Fd() >= 0 && fstat(out.Fd(), &st) == 0;
  if (IoStatus io = out.Publish(replace); !io) {
    if (io.err() == EEXIST) return Skip(kCodeRefused, shown, "a file of that name exists");
    if (unzip::IsDestinationFault(io.err())) return fault(io.err());
    return Skip(IoErrorCode(io.err()), shown, std::strerror(io.err()));
  }
  if (known || fstatat(folder->fd.Get(), target.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    placed_[path] = {target.folders, target.leaf, st.st_dev, st.st_ino};
  return reporter_.Info("Extracted " + Printable(shown)) ? TurnResult::kStop : TurnResult::kDone;
}

// A hard link is made only to a file this extraction wrote, still there as it was written:
// never to anything outside the destination, nor to what another program put in its place.
Extraction::TurnResult Extraction::Link(const ForeignEntry& e, const std::string& shown,
                                        const TargetPath& target, const std::string& path) {
  const names::EntryName to = DecideForeignName(e.hardlink, code_page_);
  TargetPath source;
  if (!unzip::SplitEntryName(to.disk, dir_names_, &source).empty())
    return Skip(kCodeBadName, shown,
                "it is a hard link to " + Printable(to.display) + ", outside the destination");
  std::string source_path;
  for (const std::string& folder : source.folders) source_path += folder + "/";
  source_path += source.leaf;
  auto it = placed_.find(source_path);
  if (it == placed_.end())
    return Skip(kCodeFailed, shown,
                "it is a hard link to " + Printable(to.display) + ", which was not extracted");
  TurnResult outcome;
  std::shared_ptr<SharedFolder> from = Folder(it->second.folders, false, shown, &outcome);
  if (!from) return outcome;
  struct stat st {};
  if (fstatat(from->fd.Get(), it->second.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(st.st_mode) || st.st_dev != it->second.dev || st.st_ino != it->second.ino)
    return Skip(kCodeRefused, shown,
                Printable(to.display) + " is no longer the file extracted from the archive");
  std::shared_ptr<SharedFolder> into = Folder(target.folders, true, shown, &outcome);
  if (!into) return outcome;
  bool replace = false;  // a rename replaces in any case
  if (!MayWrite(into->fd.Get(), target.leaf, shown, e.mtime, &replace, &outcome)) return outcome;
  if (reporter_.FileStarted(shown, 0)) return TurnResult::kStop;
  // Linked under a name of its own first, then renamed: an old file is replaced in one step.
  const std::string temp = ".tarvil-" + std::to_string(getpid()) + "-link.part";
  unlinkat(into->fd.Get(), temp.c_str(), 0);
  if (linkat(from->fd.Get(), it->second.leaf.c_str(), into->fd.Get(), temp.c_str(), 0) != 0 ||
      renameat(into->fd.Get(), temp.c_str(), into->fd.Get(), target.leaf.c_str()) != 0) {
    const int err = errno;
    unlinkat(into->fd.Get(), temp.c_str(), 0);
    return Skip(IoErrorCode(err), shown, std::strerror(err));
  }
  placed_[path] = {target.folders, target.leaf, st.st_dev, st.st_ino};
  return reporter_.Info("Extracted " + Printable(shown)) ? TurnResult::kStop : TurnResult::kDone;
}

void Extraction::RestoreFolders() {
  if (destination_) unzip::RestoreFolderTimes(*destination_, &folder_times_);
}

}  // namespace

}  // namespace tarvil::engine::foreign

extern "C" int32_t ForeignEngExec(UnzipParams* params) {
  if (params == nullptr) return 0;
  return tarvil::engine::GuardedEntry(params->Caller, params->Callback, [params] {
    tarvil::engine::Reporter reporter(params->Caller, params->Callback,
                                      params->VerboseFlag != 0 || params->TraceFlag != 0);
    tarvil::engine::foreign::Extraction extraction(*params, reporter);
    return extraction.Run();
  });
}
