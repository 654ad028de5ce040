// The zip engine: adds files and folders to an archive, or deletes entries from it.
//
// An add runs in two steps. First every source is read and packed (deflated or stored)
// into a spill file, with the progress reports; then libzip writes the new archive from
// the packed data and the original's unchanged entries (copied raw) into a temporary file
// that replaces the archive only when all of it succeeded.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/common/IoError.h"
#include "engine/common/Reporter.h"
#include "engine/zip/ArchiveFile.h"
#include "engine/zip/Collector.h"
#include "engine/zip/EntrySource.h"
#include "engine/zip/Packer.h"

namespace tarvil::zipeng {
namespace {

using tarvil::engine::IoErrorCode;
using tarvil::engine::IoErrorMessage;
using tarvil::engine::Reporter;

struct Options {
  int level = 9;
  bool no_dir_names = false, recurse = false, force_dos = false, move = false;
  bool update = false, freshen = false, zip_time = false;
};

Options ReadOptions(const ZipParams& p) {
  Options o;
  o.level = std::clamp<int32_t>(p.Level, 0, 9);
  o.no_dir_names = p.NoDirNames != 0;
  o.recurse = p.RecurseDirs != 0;
  o.force_dos = p.ForceDOS != 0;
  o.move = p.MoveFiles != 0;
  o.update = p.Update != 0;
  o.freshen = p.Freshen != 0 && !o.update;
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

// An entry's time as the archive holds it: MS-DOS local time, even seconds.
uint32_t DosTime(time_t t) {
  struct tm tm;
  localtime_r(&t, &tm);
  if (tm.tm_year < 80) return (1 << 5) | 1;  // 1980-01-01, the earliest DOS date
  return static_cast<uint32_t>(((tm.tm_year - 80) << 25) | ((tm.tm_mon + 1) << 21) |
                               (tm.tm_mday << 16) | (tm.tm_hour << 11) | (tm.tm_min << 5) |
                               (tm.tm_sec >> 1));
}

time_t FromDos(uint32_t dos) {
  struct tm tm{};
  tm.tm_year = static_cast<int>((dos >> 25) & 0x7f) + 80;
  tm.tm_mon = static_cast<int>((dos >> 21) & 0x0f) - 1;
  tm.tm_mday = static_cast<int>((dos >> 16) & 0x1f);
  tm.tm_hour = static_cast<int>((dos >> 11) & 0x1f);
  tm.tm_min = static_cast<int>((dos >> 5) & 0x3f);
  tm.tm_sec = static_cast<int>((dos & 0x1f) * 2);
  tm.tm_isdst = -1;
  return mktime(&tm);
}

struct ZipDiscard {
  void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

struct Existing {
  zip_uint64_t index;
  uint32_t dos_time;
};

class Engine {
 public:
  explicit Engine(ZipParams& p)
      : params_(p),
        options_(ReadOptions(p)),
        reporter_(p.Caller, p.Callback, p.VerboseFlag != 0),
        archive_(p.ArchiveName != nullptr ? p.ArchiveName : "") {}

  int32_t Run() {
    if (params_.ArchiveName == nullptr || params_.ArchiveName[0] == '\0') {
      reporter_.Error(3, "No archive name given");
      return 0;
    }
    int err = 0;
    if (!archive_.Open(&err)) {
      if (err == EBUSY)
        reporter_.Error(5, "The archive is in use by another process: " + archive_.path());
      else
        reporter_.Error(IoErrorCode(err), IoErrorMessage(archive_.path(), err));
      return 0;
    }
    if (params_.DeleteMode != 0 && !archive_.exists()) {
      reporter_.Error(2, IoErrorMessage(archive_.path(), ENOENT));
      return 0;
    }
    if (!OpenZip()) return 0;
    return params_.DeleteMode != 0 ? Delete() : Add();
  }

 private:
  bool OpenZip() {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = archive_.NewSource(&error);
    zip_t* za = src == nullptr ? nullptr
                               : zip_open_from_source(src, archive_.exists() ? 0 : ZIP_CREATE, &error);
    if (za == nullptr) {
      if (src != nullptr) zip_source_free(src);
      reporter_.Error(zip_error_code_zip(&error) == ZIP_ER_READ ? IoErrorCode(zip_error_code_system(&error)) : 3,
                      "Cannot read the archive " + archive_.path() + ": " + zip_error_strerror(&error));
      zip_error_fini(&error);
      return false;
    }
    zip_error_fini(&error);
    za_.reset(za);
    archive_.FindPrefix();
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
      const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
      zip_stat_t st;
      if (name == nullptr || zip_stat_index(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0)
        continue;
      uint32_t dos = (st.valid & ZIP_STAT_MTIME) ? DosTime(st.mtime) : 0;
      existing_.emplace(name, Existing{static_cast<zip_uint64_t>(i), dos});
      all_names_.emplace_back(name);
    }
    entry_count_ = static_cast<uint64_t>(n);
    return true;
  }

  // libzip 1.7.3 rewrites the local header of a copied entry whose size is exactly
  // 0xFFFFFFFF without the Zip64 values; such entries go in as new ones with their data
  // copied raw, which libzip writes correctly.
  bool ReaddMarkerSizedEntries(const std::unordered_set<zip_uint64_t>& dropped) {
    zip_t* za = za_.get();
    for (zip_uint64_t i = 0; i < entry_count_; ++i) {
      zip_stat_t st;
      if (dropped.count(i) || zip_stat_index(za, i, 0, &st) != 0) continue;
      if (st.size != 0xFFFFFFFFu && st.comp_size != 0xFFFFFFFFu) continue;
      if (st.comp_method != ZIP_CM_DEFLATE && st.comp_method != ZIP_CM_STORE) continue;
      Packed packed;
      packed.deflated = st.comp_method == ZIP_CM_DEFLATE;
      packed.crc = st.crc;
      packed.size = st.size;
      packed.comp_size = st.comp_size;
      packed.raw_fd = archive_.fd();
      zip_uint8_t opsys;
      zip_uint32_t attributes;
      if (!archive_.DataOffset(i, &packed.raw_offset) ||
          zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) != 0) {
        reporter_.Error(1, "Cannot read the archive " + archive_.path() + ": bad directory");
        return false;
      }
      zip_source_t* src = NewEntrySource(za, packed, -1, st.mtime);
      if (src == nullptr || zip_file_replace(za, i, src, 0) != 0) {
        if (src != nullptr) zip_source_free(src);
        reporter_.Error(1, "Cannot copy " + all_names_[i] + ": " + zip_strerror(za));
        return false;
      }
      zip_set_file_compression(za, i, st.comp_method, 0);
      zip_file_set_mtime(za, i, st.mtime, 0);
      zip_file_set_external_attributes(za, i, 0, opsys, attributes);
    }
    return true;
  }

  // Writes the staged archive. Returns false (archive untouched) on failure.
  bool Commit(const std::unordered_set<zip_uint64_t>& dropped) {
    zip_t* za = za_.get();
    if (!ReaddMarkerSizedEntries(dropped)) return false;
    if (zip_close(za) != 0) {
      zip_error_t* error = zip_get_error(za);
      int sys = archive_.last_errno() != 0 ? archive_.last_errno() : zip_error_code_system(error);
      int code = zip_error_code_zip(error) == ZIP_ER_CHANGED ? 5 : (sys > 0 ? IoErrorCode(sys) : 1);
      reporter_.Error(code, "Cannot write the archive " + archive_.path() + ": " +
                                zip_error_strerror(error));
      return false;  // za_ still owns the handle; discarding it drops the staged changes
    }
    za_.release();
    return true;
  }

  void SetArchiveTime(uint32_t newest_dos) {
    if (!options_.zip_time || newest_dos == 0) return;
    time_t t = FromDos(newest_dos);
    struct timespec times[2] = {{t, 0}, {t, 0}};
    if (utimensat(AT_FDCWD, archive_.path().c_str(), times, 0) != 0) {
      int err = errno;
      reporter_.Error(IoErrorCode(err), IoErrorMessage(archive_.path(), err));
    }
  }

  uint32_t NewestKept(const std::unordered_set<zip_uint64_t>& dropped) const {
    uint32_t newest = 0;
    for (const auto& [name, e] : existing_)
      if (!dropped.count(e.index)) newest = std::max(newest, e.dos_time);
    return newest;
  }

  int32_t Add() {
    CollectOptions co;
    co.dir_names = !options_.no_dir_names;
    co.recurse = options_.recurse;
    co.force_dos = options_.force_dos;
    if (archive_.exists()) {
      struct stat st;
      if (fstat(archive_.fd(), &st) == 0) {
        co.exclude_valid = true;
        co.exclude_dev = st.st_dev;
        co.exclude_ino = st.st_ino;
      }
    }
    std::vector<AddItem> items;
    for (const std::string& spec : Specs(params_))
      if (!CollectSpec(spec, co, reporter_, items)) return 0;

    Spill spill;
    Packer packer(options_.level);
    bool spill_ready = false;
    std::unordered_set<std::string> seen;
    std::unordered_set<zip_uint64_t> replaced;
    std::vector<std::string> moved;
    uint32_t newest = 0;
    int32_t count = 0;
    zip_t* za = za_.get();

    for (const AddItem& item : items) {
      if (!seen.insert(item.name).second) {
        if (reporter_.Info("Given twice, added once: " + item.path)) return 0;
        continue;
      }
      auto found = existing_.find(item.name);
      uint32_t dos = DosTime(item.mtime);
      bool newer = found == existing_.end() || dos > found->second.dos_time;
      if ((options_.update && !newer) || (options_.freshen && (found == existing_.end() || !newer))) {
        if (reporter_.Info("Not changed: " + item.name)) return 0;
        continue;
      }
      zip_int64_t index;
      if (item.folder) {
        if (found != existing_.end()) {
          zip_source_t* empty = zip_source_buffer(za, nullptr, 0, 0);
          if (empty == nullptr || zip_file_replace(za, found->second.index, empty, 0) != 0) {
            if (empty != nullptr) zip_source_free(empty);
            reporter_.Error(1, std::string("Cannot add ") + item.name + ": " + zip_strerror(za));
            return 0;
          }
          index = static_cast<zip_int64_t>(found->second.index);
        } else {
          index = zip_dir_add(za, item.name.c_str(), ZIP_FL_ENC_GUESS);
        }
        if (index < 0) {
          reporter_.Error(1, std::string("Cannot add ") + item.name + ": " + zip_strerror(za));
          return 0;
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
      } else {
        if (!spill_ready) {
          if (!spill.Create(archive_.folder())) {
            int err = errno;
            reporter_.Error(IoErrorCode(err), IoErrorMessage(archive_.folder(), err));
            return 0;
          }
          spill_ready = true;
        }
        if (reporter_.FileStarted(item.name, item.size)) return 0;
        Packed packed;
        int err = 0;
        PackOutcome outcome = packer.Pack(item.path, spill, reporter_, &packed, &err);
        if (outcome == PackOutcome::Stopped || reporter_.Stopped()) return 0;
        if (outcome == PackOutcome::SourceError) {
          if (reporter_.Error(IoErrorCode(err), IoErrorMessage(item.path, err))) return 0;
          continue;
        }
        if (outcome == PackOutcome::SpillError) {
          reporter_.Error(IoErrorCode(err), IoErrorMessage("Cannot write beside the archive " + archive_.path(), err));
          return 0;
        }
        zip_source_t* src = NewEntrySource(za, packed, spill.fd(), item.mtime);
        if (src == nullptr) {
          reporter_.Error(1, std::string("Cannot add ") + item.name + ": " + zip_strerror(za));
          return 0;
        }
        if (found != existing_.end()) {
          index = zip_file_replace(za, found->second.index, src, 0) == 0
                      ? static_cast<zip_int64_t>(found->second.index) : -1;
        } else {
          index = zip_file_add(za, item.name.c_str(), src, ZIP_FL_ENC_GUESS);
        }
        if (index < 0) {
          zip_source_free(src);
          reporter_.Error(1, std::string("Cannot add ") + item.name + ": " + zip_strerror(za));
          return 0;
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index),
                                 packed.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 static_cast<zip_uint32_t>(options_.level));
        moved.push_back(item.path);
      }
      zip_uint64_t at = static_cast<zip_uint64_t>(index);
      zip_file_set_mtime(za, at, item.mtime, 0);
      uint32_t attributes = (static_cast<uint32_t>(item.mode) << 16) | (item.folder ? 0x10u : 0u);
      zip_file_set_external_attributes(za, at, 0, ZIP_OPSYS_UNIX, attributes);
      if (found != existing_.end()) replaced.insert(found->second.index);
      newest = std::max(newest, dos);
      if (reporter_.Verbose() && reporter_.Info((found != existing_.end() ? "Replaced: " : "Added: ") + item.name))
        return 0;
      ++count;
    }
    if (reporter_.BatchFinished() || count == 0) return 0;
    if (!Commit(replaced)) return 0;
    SetArchiveTime(std::max(newest, NewestKept(replaced)));
    if (options_.move) {
      for (const std::string& path : moved) {
        if (unlink(path.c_str()) != 0) {
          int err = errno;
          reporter_.Error(IoErrorCode(err), IoErrorMessage("Cannot remove " + path, err));
        }
      }
    }
    return count;
  }

  int32_t Delete() {
    std::unordered_map<std::string, std::vector<zip_uint64_t>> by_name;
    for (zip_uint64_t i = 0; i < all_names_.size(); ++i) by_name[all_names_[i]].push_back(i);
    std::unordered_set<zip_uint64_t> deleted;
    int32_t count = 0;
    zip_t* za = za_.get();
    for (const std::string& spec : Specs(params_)) {
      auto found = by_name.find(spec);
      if (found == by_name.end() || found->second.empty()) {
        if (reporter_.Error(2, "Not in the archive: " + spec)) return 0;
        continue;
      }
      for (zip_uint64_t index : found->second) {
        if (zip_delete(za, index) != 0) {
          reporter_.Error(1, "Cannot delete " + spec + ": " + zip_strerror(za));
          return 0;
        }
        deleted.insert(index);
        ++count;
      }
      found->second.clear();
      if (reporter_.Info("Deleted: " + spec)) return 0;
    }
    if (reporter_.BatchFinished() || count == 0) return 0;
    if (deleted.size() == entry_count_) {
      // libzip would remove the file; the archive stays, with an end record only.
      za_.reset();
      int err = 0;
      if (!archive_.WriteEmpty(&err)) {
        reporter_.Error(IoErrorCode(err), IoErrorMessage("Cannot write the archive " + archive_.path(), err));
        return 0;
      }
    } else if (!Commit(deleted)) {
      return 0;
    }
    uint32_t newest = 0;
    for (zip_uint64_t i = 0; i < all_names_.size(); ++i)
      if (!deleted.count(i)) newest = std::max(newest, existing_.at(all_names_[i]).dos_time);
    SetArchiveTime(newest);
    return count;
  }

  ZipParams& params_;
  Options options_;
  Reporter reporter_;
  ArchiveFile archive_;  // declared before za_: libzip's handle goes first
  ZipHandle za_;
  std::unordered_map<std::string, Existing> existing_;
  std::vector<std::string> all_names_;
  uint64_t entry_count_ = 0;
};

}  // namespace
}  // namespace tarvil::zipeng

extern "C" __attribute__((visibility("default"))) int32_t ZipEngExec(ZipParams* params) {
  if (params == nullptr) return 0;
  try {
    tarvil::zipeng::Engine engine(*params);
    return engine.Run();
  } catch (...) {
    // Nothing may cross the C boundary; the archive is untouched unless the commit ran.
    return 0;
  }
}
