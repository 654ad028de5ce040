// The unzip engine's entry point and the extraction of one batch.
//
// Each entry goes through three separate steps: the archive index says where its bytes are
// and whether they can be trusted, a decoder turns them into the file's bytes, and an
// OutputFile writes those below the destination. The steps share no state besides what is
// passed between them, so that a later version can decode and write several entries on
// worker threads while the reports below stay on the calling thread, in order.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <libdeflate.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/common/IoError.h"
#include "engine/common/Reporter.h"
#include "engine/unzip/ArchiveIndex.h"
#include "engine/unzip/Destination.h"
#include "engine/unzip/EntryDecoder.h"

namespace tarvil::engine::unzip {

namespace {

// Message codes besides the I/O ones of IoErrorCode.
constexpr int kCodeBadData = 1;   // damaged, lying or overlapping entry; unsupported or encrypted
constexpr int kCodeNoSuchEntry = 2;
constexpr int kCodeUnsafeName = 3;
constexpr int kCodeNotReplaced = 5;  // exists, or a link or file in the way

constexpr size_t kWriteChunk = 256u << 10;

// Names are bytes from outside; keep control characters out of message texts that end up on
// terminals and in lists.
std::string Printable(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return out;
}

mode_t ProcessUmask() {
  FILE* f = std::fopen("/proc/self/status", "re");
  mode_t mask = 022;
  if (f == nullptr) return mask;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    unsigned value;
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = static_cast<mode_t>(value & 0777);
      break;
    }
  }
  std::fclose(f);
  return mask;
}

enum class Outcome { kExtracted, kSkipped, kStop };

struct FolderTimes {
  std::vector<std::string> folders;
  mode_t mode;
  bool haveMode;
  int64_t mtime;
};

class Extraction {
 public:
  Extraction(const UnzipParams& p, Reporter& reporter)
      : params_(p),
        reporter_(reporter),
        dirNames_(p.DirNames != 0),
        overWrite_(p.OverWrite != 0),
        update_(p.Update != 0),
        freshen_(p.Freshen != 0 && p.Update == 0) {}

  int32_t Run();

 private:
  Outcome Extract(size_t index);
  Outcome MakeFolder(const EntryInfo& e, const TargetPath& target);
  Outcome WriteFile(size_t index, int dirFd, const TargetPath& target, bool replace);
  Outcome Skip(int code, const EntryInfo& e, const std::string& why) {
    return reporter_.Error(code, "Skipped " + Printable(e.name) + ": " + why) ? Outcome::kStop : Outcome::kSkipped;
  }
  Outcome Fault(int err, const EntryInfo& e, const std::string& what) {
    reporter_.Error(IoErrorCode(err), IoErrorMessage(what + " " + Printable(e.name), err));
    return Outcome::kStop;
  }
  void RestoreFolders();

  const UnzipParams& params_;
  Reporter& reporter_;
  bool dirNames_, overWrite_, update_, freshen_;
  mode_t umask_ = 022;
  std::unique_ptr<ArchiveIndex> archive_;
  std::unique_ptr<Destination> destination_;
  std::set<std::string> linkEntries_;  // folder paths ("a/b/") that symbolic-link entries claim
  std::vector<FolderTimes> folderTimes_;
  std::vector<unsigned char> buffer_;
};

int32_t Extraction::Run() {
  const char* archiveName = params_.ArchiveName;
  if (archiveName == nullptr || *archiveName == '\0') {
    reporter_.Error(2, "No archive named");
    if (!reporter_.Stopped()) reporter_.BatchFinished();
    return 0;
  }
  int code = 0;
  std::string message;
  archive_ = ArchiveIndex::Open(archiveName, &code, &message);
  if (!archive_) {
    if (!reporter_.Error(code, Printable(message))) reporter_.BatchFinished();
    return 0;
  }
  int root = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) {
    if (!reporter_.Error(IoErrorCode(errno), IoErrorMessage("Cannot open the destination folder", errno)))
      reporter_.BatchFinished();
    return 0;
  }
  destination_ = std::make_unique<Destination>(root);
  umask_ = ProcessUmask();
  buffer_.resize(kWriteChunk);

  const std::vector<EntryInfo>& entries = archive_->Entries();
  std::vector<bool> selected(entries.size(), params_.FileSpecCount <= 0);
  if (params_.FileSpecCount > 0) {
    int32_t count = std::min<int32_t>(params_.FileSpecCount, TARVIL_FILESPEC_SLOTS);
    std::set<std::string> specs;
    for (int32_t i = 0; i < count; ++i) {
      if (params_.FileSpecs[i] != nullptr) specs.insert(params_.FileSpecs[i]);
    }
    std::set<std::string> matched;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (specs.count(entries[i].name) != 0) {
        selected[i] = true;
        matched.insert(entries[i].name);
      }
    }
    for (const std::string& spec : specs) {
      if (matched.count(spec) == 0 &&
          reporter_.Error(kCodeNoSuchEntry, "No entry named " + Printable(spec) + " in the archive"))
        return 0;
    }
  }

  int32_t extracted = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!selected[i]) continue;
    Outcome outcome = Extract(i);
    if (outcome == Outcome::kExtracted) ++extracted;
    if (outcome == Outcome::kStop || reporter_.Stopped()) {
      RestoreFolders();
      if (!reporter_.Stopped()) reporter_.BatchFinished();
      return extracted;
    }
  }
  RestoreFolders();
  reporter_.BatchFinished();
  return extracted;
}

Outcome Extraction::Extract(size_t index) {
  const EntryInfo& e = archive_->Entries()[index];
  TargetPath target;
  std::string why = SplitEntryName(e.name, dirNames_, &target);
  if (!why.empty()) return Skip(kCodeUnsafeName, e, why);

  if (dirNames_) {
    // A later entry must not lead through a name that an earlier one made a link, even though
    // links themselves are never created.
    std::string prefix;
    for (const std::string& folder : target.folders) {
      prefix += folder + "/";
      if (linkEntries_.count(prefix) != 0)
        return Skip(kCodeUnsafeName, e, "it would pass through the symbolic link " + Printable(prefix));
    }
  }
  if (e.IsSymlink()) {
    std::string path;
    for (const std::string& folder : target.folders) path += folder + "/";
    linkEntries_.insert(path + target.leaf + "/");
    return Skip(kCodeUnsafeName, e, "symbolic links are not extracted");
  }
  if (e.IsFolder()) return dirNames_ ? MakeFolder(e, target) : Outcome::kSkipped;
  if (e.unixMode && (e.mode & 0170000) != 0 && (e.mode & 0170000) != 0100000)
    return Skip(kCodeBadData, e, "it is not a regular file");
  if (!e.rangeFault.empty()) return Skip(kCodeBadData, e, e.rangeFault);
  if (e.encrypted) return Skip(kCodeBadData, e, "it is encrypted");

  int err = 0;
  int dirFd = destination_->OpenFolder(target.folders, target.folders.size(), true, &err, &why);
  if (dirFd < 0) {
    if (IsDestinationFault(err)) {
      reporter_.Error(IoErrorCode(err), "Cannot extract " + Printable(e.name) + ": " + Printable(why));
      return Outcome::kStop;
    }
    return Skip(kCodeNotReplaced, e, Printable(why));
  }

  struct stat st {};
  bool exists = fstatat(dirFd, target.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists && S_ISDIR(st.st_mode)) return Skip(kCodeNotReplaced, e, "a folder of that name is in the way");
  bool replace = false;
  if (update_ || freshen_) {
    if (!exists && freshen_) {
      return reporter_.Info("Skipped " + Printable(e.name) + ": no file to freshen") ? Outcome::kStop
                                                                                     : Outcome::kSkipped;
    }
    if (exists) {
      // A DOS time is the file's time rounded down to 2 seconds, so a file the entry was made
      // from, or restored from it, never counts as older.
      if (e.mtime <= static_cast<int64_t>(st.st_mtim.tv_sec)) {
        return reporter_.Info("Skipped " + Printable(e.name) + ": the file on disk is not older")
                   ? Outcome::kStop
                   : Outcome::kSkipped;
      }
      replace = true;
    }
  } else if (exists) {
    if (!overWrite_) return Skip(kCodeNotReplaced, e, "a file of that name exists");
    replace = true;
  }
  return WriteFile(index, dirFd, target, replace);
}

Outcome Extraction::MakeFolder(const EntryInfo& e, const TargetPath& target) {
  int err = 0;
  std::string why;
  if (destination_->OpenFolder(target.folders, target.folders.size(), true, &err, &why) < 0) {
    if (IsDestinationFault(err)) {
      reporter_.Error(IoErrorCode(err), "Cannot extract " + Printable(e.name) + ": " + Printable(why));
      return Outcome::kStop;
    }
    return Skip(kCodeNotReplaced, e, Printable(why));
  }
  folderTimes_.push_back({target.folders, static_cast<mode_t>(e.mode & 0777), e.unixMode, e.mtime});
  return reporter_.Info("Created folder " + Printable(e.name)) ? Outcome::kStop : Outcome::kSkipped;
}

Outcome Extraction::WriteFile(size_t index, int dirFd, const TargetPath& target, bool replace) {
  const EntryInfo& e = archive_->Entries()[index];
  std::string why;
  std::unique_ptr<EntryDecoder> decoder = OpenDecoder(*archive_, index, &why);
  if (!decoder) return Skip(kCodeBadData, e, why);

  if (reporter_.FileStarted(e.name, e.size)) return Outcome::kStop;
  OutputFile out;
  int err = 0;
  if (!out.Create(dirFd, target.leaf, &err)) {
    if (IsDestinationFault(err)) return Fault(err, e, "Cannot write");
    return Skip(IoErrorCode(err), e, std::strerror(err));
  }

  // Never more than the central directory declares, whatever the data holds.
  uint64_t left = e.size;
  uint32_t crc = 0;
  while (left > 0) {
    size_t got = 0;
    size_t want = static_cast<size_t>(std::min<uint64_t>(left, buffer_.size()));
    EntryDecoder::Status status = decoder->Read(buffer_.data(), want, &got);
    if (status == EntryDecoder::Status::kError) return Skip(kCodeBadData, e, decoder->Error());
    if (status == EntryDecoder::Status::kEnd) return Skip(kCodeBadData, e, "its data is shorter than declared");
    if (!out.Write(buffer_.data(), got, &err)) return Fault(err, e, "Cannot write");
    crc = libdeflate_crc32(crc, buffer_.data(), got);
    left -= got;
    if (reporter_.Advance(got)) return Outcome::kStop;
  }
  unsigned char extra = 0;
  size_t got = 0;
  EntryDecoder::Status status = decoder->Read(&extra, 1, &got);
  if (status == EntryDecoder::Status::kError) return Skip(kCodeBadData, e, decoder->Error());
  if (got > 0) return Skip(kCodeBadData, e, "its data is longer than declared");
  if (crc != e.crc) return Skip(kCodeBadData, e, "CRC error");

  mode_t mode = e.unixMode ? static_cast<mode_t>(e.mode & 0777) : static_cast<mode_t>(0666 & ~umask_);
  if (!out.Commit(mode, e.mtime, replace, &err)) {
    if (err == EEXIST) return Skip(kCodeNotReplaced, e, "a file of that name exists");
    if (IsDestinationFault(err)) return Fault(err, e, "Cannot write");
    return Skip(IoErrorCode(err), e, std::strerror(err));
  }
  // The file is in place: it counts even when the answer to this report is to stop.
  reporter_.Info("Extracted " + Printable(e.name));
  return Outcome::kExtracted;
}

void Extraction::RestoreFolders() {
  // Deepest first, after their files, so that a read-only folder does not stop its own contents
  // and writing a file does not move its folder's time on.
  std::stable_sort(folderTimes_.begin(), folderTimes_.end(),
                   [](const FolderTimes& a, const FolderTimes& b) { return a.folders.size() > b.folders.size(); });
  for (const FolderTimes& f : folderTimes_) {
    int err = 0;
    std::string why;
    int parent = destination_->OpenFolder(f.folders, f.folders.size() - 1, false, &err, &why);
    if (parent < 0) continue;
    int fd = openat(parent, f.folders.back().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(f.mtime);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    futimens(fd, times);
    if (f.haveMode) fchmod(fd, f.mode);
    close(fd);
  }
  folderTimes_.clear();
}

}  // namespace

}  // namespace tarvil::engine::unzip

extern "C" __attribute__((visibility("default"))) int32_t UnzEngExec(UnzipParams* params) {
  if (params == nullptr) return 0;
  try {
    tarvil::engine::Reporter reporter(params->Caller, params->Callback,
                                      params->VerboseFlag != 0 || params->TraceFlag != 0);
    tarvil::engine::unzip::Extraction extraction(*params, reporter);
    return extraction.Run();
  } catch (...) {
    return 0;
  }
}
