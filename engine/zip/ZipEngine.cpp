// The zip engine: adds files and folders to an archive, or deletes entries from it.
//
// Every source of an add is read (on the calling thread) and packed, deflated or stored,
// by a pool of worker threads, with the progress reports in list order. An add that
// creates the archive writes each packed entry straight into the new archive's temporary
// file (StreamWriter). An add to an existing archive packs into a spill file; libzip then
// writes the new archive from the packed data and the original's unchanged entries
// (copied raw) into a temporary file. Either file replaces the archive only when all of it
// succeeded.
//
// The sources are those found when the add starts; what is missing or unreadable then is
// reported and skipped. Each one found must then be read whole and unchanged (the size and
// time it was found with, the same at the end of the read): one that cannot be opened or
// read, ends early, runs longer or changes ends the add with the archive as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/common/FileIo.h"
#include "engine/common/IoError.h"
#include "engine/common/Reporter.h"
#include "engine/common/UniqueFd.h"
#include "engine/common/WorkerCount.h"
#include "engine/format/DosTime.h"
#include "engine/zip/ArchiveFile.h"
#include "engine/zip/Collector.h"
#include "engine/zip/Deflate.h"
#include "engine/zip/EntrySource.h"
#include "engine/zip/Packer.h"
#include "engine/zip/ArchiveTime.h"
#include "engine/zip/Delete.h"
#include "engine/zip/StreamWriter.h"
#include "engine/zip/UpdateWriter.h"

namespace tarvil::engine::zip {
namespace {

using format::DosTimeFromUnix;

struct Options {
  int level = 9;
  bool dir_names = true, recurse = false, force_dos = false, move = false;
  bool update = false, freshen = false, zip_time = false;
};

Options ReadOptions(const ZipParams& p) {
  Options o;
  o.level = std::clamp<int32_t>(p.Level, 0, 9);
  o.dir_names = p.NoDirNames == 0;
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
      reporter_.Error(3, "No archive name given");
      return 0;
    }
    if (IoStatus opened = archive_.Open(); !opened) {
      const int err = opened.err();
      if (err == EBUSY)
        reporter_.Error(IoErrorCode(err), InUse());
      else if (err == EINVAL)
        reporter_.Error(5, "Cannot open the archive " + archive_.path() + ": not a regular file");
      else
        reporter_.Error(IoErrorCode(err), IoErrorMessage(archive_.path(), err));
      return 0;
    }
    if (params_.DeleteMode != 0) {
      if (!archive_.exists()) {
        reporter_.Error(2, IoErrorMessage(archive_.path(), ENOENT));
        return 0;
      }
      return DeleteEntries(archive_, reporter_, Specs(params_), options_.zip_time);
    }
    if (archive_.exists()) {
      update_ = std::make_unique<UpdateWriter>(archive_);
      if (Outcome opened = update_->Open(); !opened) {
        opened.Report(reporter_);
        return 0;
      }
    } else {
      stream_ = std::make_unique<StreamWriter>(archive_);
      stream_->SetPassword(password_);
    }
    return Add();
  }

 private:
  std::string InUse() const { return "The archive is in use by another process: " + archive_.path(); }

  // One item of an add, in list order. The calling thread reads a file's bytes into
  // blocks that the workers pack; when the item reaches the front of the queue its
  // reports go out and it is staged in the archive, so the callbacks come in the same
  // order, with the same steps, whatever the number of workers.
  struct Pending {
    enum class Kind { Message, Folder, File };
    Kind kind = Kind::File;
    const AddItem* item = nullptr;
    std::string message;
    bool error = false;  // the message reports a source that was not added
    const Existing* found = nullptr;  // the entry it replaces
    uint32_t dos = 0;
    bool chunked = false;
    std::deque<std::unique_ptr<Block>> blocks;  // not yet taken, in order
    bool produced = false;                      // every block submitted
    int source_err = 0;                         // opening or reading failed
    bool source_changed = false;  // not the file that was found, or changed while read
    bool started = false;
    bool deflated = false;
    uint32_t crc = 0;
    uint64_t size = 0, comp = 0, spill_offset = 0;
  };
  enum class Step { Progress, Idle, Halt };


  void Submit(Pending& p, std::unique_ptr<Block> b) {
    b->charged = std::max<uint64_t>(b->in.size(), b->source.size);
    inflight_ += b->charged;
    workers_->Submit(b.get());
    p.blocks.push_back(std::move(b));
  }

  // Takes finished work from the front until `need` more bytes fit in the window.
  bool MakeRoom(uint64_t need) {
    while (inflight_ > 0 && inflight_ + need > window_) {
      Step s = ConsumeFront(true);
      if (s == Step::Halt) return false;
      if (s == Step::Idle) break;
    }
    return true;
  }

  bool Drain(bool blocking) {
    for (;;) {
      Step s = ConsumeFront(blocking);
      if (s == Step::Halt) return false;
      if (s == Step::Idle) return true;
    }
  }

  static SourceFile AsFound(const AddItem& item) {
    return SourceFile{item.path.c_str(), item.dev, item.ino, item.size, item.mtim};
  }

  // The source's reading ended in a failure: nothing more is read, and the add ends when
  // the queue reaches it (so the reports before it come out as they would have).
  bool SourceFailed(Pending& p, int err, bool changed) {
    p.source_err = err;
    p.source_changed = changed;
    p.produced = true;
    source_failed_ = true;
    return true;
  }

  // Reads one file, exactly the size it was found with, into blocks and submits them; a
  // small file is read by the worker that packs it. False when the add must stop at once;
  // a failing source sets source_failed_ instead (or, read by a worker, the block's fields).
  bool Produce(Pending& p) {
    const AddItem& item = *p.item;
    if (item.size <= kWholeLimit) {
      if (!MakeRoom(item.size)) return false;
      auto b = std::make_unique<Block>();
      b->kind = Block::Kind::Whole;
      b->source = AsFound(item);
      p.produced = true;
      Submit(p, std::move(b));
      return true;
    }
    // A large file is read here, its reports going out between its chunks: the walk ends
    // first.
    if (!FinishWalk()) return false;
    struct stat st;
    int err = 0;
    bool changed = false;
    UniqueFd file(OpenAsFound(AsFound(item), &st, &err, &changed));
    if (!file.Valid()) return SourceFailed(p, err, changed);
    const int fd = file.Get();
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const uint64_t listed = item.size;
    p.chunked = true;
    const bool crc_only = options_.level == 0;
    for (uint64_t done = 0; done < listed;) {
      size_t want = static_cast<size_t>(std::min<uint64_t>(kChunkBytes, listed - done));
      if (!MakeRoom(want)) return false;
      auto b = std::make_unique<Block>();
      b->kind = crc_only ? Block::Kind::CrcOnly : Block::Kind::Chunk;
      b->in.resize(want);
      size_t got = 0;
      if (IoStatus s = ReadFull(fd, b->in.data(), want, &got); !s)
        return SourceFailed(p, s.err(), false);
      if (got != want) return SourceFailed(p, 0, true);  // ended early
      done += want;
      Submit(p, std::move(b));
      if (!Drain(false)) return false;
    }
    unsigned char more;
    size_t got = 0;
    if (IoStatus s = ReadFull(fd, &more, 1, &got); !s) return SourceFailed(p, s.err(), false);
    if (got > 0) return SourceFailed(p, 0, true);  // longer than when it was found
    if (!StillAsOpened(fd, st, &err, &changed)) return SourceFailed(p, err, changed);
    p.produced = true;
    return true;
  }

  // The spill file, or for a new archive its temporary file.
  bool EnsureOutput() {
    if (spill_ready_) return true;
    if (IoStatus s = stream_ ? stream_->Begin() : spill_.Create(archive_.folder()); !s) {
      Outcome::Io(s, archive_.folder()).Report(reporter_);
      return false;
    }
    spill_ready_ = true;
    return true;
  }

  bool OutputFailed(IoStatus s) {
    Outcome::Io(s, (stream_ ? "Cannot write the archive " : "Cannot write beside the archive ") +
                       archive_.path())
        .Report(reporter_);
    return false;
  }

  IoStatus Output(const unsigned char* bytes, size_t len) {
    return stream_ ? stream_->Append(bytes, len) : spill_.Append(bytes, len);
  }

  // A new archive's large file that did not shrink: its deflated data is dropped and the
  // file is read again and stored, and it must still be the file that was packed.
  bool StoreAgain(const AddItem& item, const Pending& p) {
    if (IoStatus s = stream_->RewindData(); !s) return OutputFailed(s);
    int err = 0;
    bool changed = false;
    struct stat st;
    UniqueFd file(OpenAsFound(AsFound(item), &st, &err, &changed));
    if (file.Valid()) {
      const int fd = file.Get();
      std::vector<unsigned char> buf(kChunkBytes);
      uint32_t crc = 0;
      uint64_t done = 0;
      posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
      while (done < p.size) {
        size_t want = static_cast<size_t>(std::min<uint64_t>(buf.size(), p.size - done));
        size_t got = 0;
        if (IoStatus s = ReadFull(fd, buf.data(), want, &got); !s) {
          err = s.err();
          break;
        }
        if (got != want) {
          changed = true;
          break;
        }
        crc = static_cast<uint32_t>(libdeflate_crc32(crc, buf.data(), want));
        if (IoStatus s = stream_->Append(buf.data(), want); !s) return OutputFailed(s);
        done += want;
      }
      if (err == 0 && !changed) {
        int end_err = 0;
        size_t more = 0;
        if (!ReadFull(fd, buf.data(), 1, &more) || more != 0 || crc != p.crc ||
            !StillAsOpened(fd, st, &end_err, &changed))
          changed = true;
      }
    }
    if (changed) {
      reporter_.Error(1, item.path + " changed while it was being added");
      return false;
    }
    if (err != 0) {
      reporter_.Error(IoErrorCode(err), item.path + " could not be read: " + std::strerror(err));
      return false;
    }
    return true;
  }

  // Reports a finished block and appends its bytes to the spill file.
  bool Take(Pending& p, const Block& b) {
    if (b.failed) return OutputFailed(IoStatus::Error(ENOMEM));
    if (b.source_err != 0 || b.source_changed) {
      // Its worker could not read it: the add ends at this item.
      p.source_err = b.source_err;
      p.source_changed = b.source_changed;
      return true;
    }
    size_t n = b.data_size();
    if (reporter_.Advance(n)) return false;
    const unsigned char* bytes = nullptr;
    size_t len = 0;
    switch (b.kind) {
      case Block::Kind::Whole:
        p.deflated = b.deflated;
        bytes = b.deflated ? b.out.data() : b.data();
        len = b.deflated ? b.out.size() : n;
        break;
      case Block::Kind::Chunk:
        bytes = b.out.data();
        len = b.out.size();
        break;
      case Block::Kind::CrcOnly:
        // Stored: a new archive takes the bytes now, a spill reads the source again later.
        if (stream_) {
          bytes = b.data();
          len = n;
        }
        break;
    }
    if (len > 0)
      if (IoStatus s = Output(bytes, len); !s) return OutputFailed(s);
    p.crc = static_cast<uint32_t>(crc32_combine64(p.crc, b.crc, static_cast<z_off64_t>(n)));
    p.size += n;
    p.comp += len;
    return true;
  }

  // The walk has ended and all its messages have gone out. False when the callback asked
  // to stop.
  bool FinishWalk() {
    if (walk_finished_) return true;
    walk_finished_ = true;
    return collector_->Finish(reporter_);
  }

  Step ConsumeFront(bool blocking) {
    if (pending_.empty()) return Step::Idle;
    // Reports on files wait for the end of the walk; until then nothing is taken unless
    // the caller must have room.
    if (!walk_finished_) {
      if (!blocking) return Step::Idle;
      if (!FinishWalk()) return Step::Halt;
    }
    Pending& p = pending_.front();
    if (p.kind == Pending::Kind::File) {
      if (!p.started) {
        if (!EnsureOutput()) return Step::Halt;
        p.started = true;
        p.spill_offset = spill_.end();
        if (stream_)
          if (IoStatus s = stream_->StartEntry(p.item->name, p.item->size); !s) {
            OutputFailed(s);
            return Step::Halt;
          }
        if (reporter_.FileStarted(p.item->name, p.item->size)) return Step::Halt;
      }
      if (!p.blocks.empty()) {
        Block* b = p.blocks.front().get();
        if (!workers_->IsDone(b)) {
          if (!blocking) return Step::Idle;
          workers_->Wait(b);
        }
        inflight_ -= b->charged;
        if (!Take(p, *b)) return Step::Halt;
        p.blocks.pop_front();
        return Step::Progress;
      }
      if (!p.produced) return Step::Idle;
    }
    bool ok = Finish(p);
    pending_.pop_front();
    return ok ? Step::Progress : Step::Halt;
  }

  // Stages a fully packed item in the archive. False when the add must end.
  bool Finish(Pending& p) {
    const AddItem& item = *p.item;
    if (p.kind == Pending::Kind::Message)
      return !(p.error ? reporter_.Error(1, p.message) : reporter_.Info(p.message));
    const uint32_t attributes =
        (static_cast<uint32_t>(item.mode) << 16) | (item.folder ? 0x10u : 0u);
    if (p.kind == Pending::Kind::File) {
      if (p.source_changed) {
        reporter_.Error(1, item.path + " changed while it was being added");
        return false;
      }
      if (p.source_err != 0) {
        reporter_.Error(IoErrorCode(p.source_err),
                        item.path + " could not be read: " + std::strerror(p.source_err));
        return false;
      }
    }
    if (stream_ ? !WriteEntry(p, attributes) : !StageEntry(p, attributes)) return false;
    if (p.kind == Pending::Kind::File) moved_.push_back(item.path);
    if (p.found != nullptr) replaced_.insert(p.found->index);
    newest_ = std::max(newest_, p.dos);
    if (reporter_.Verbose() &&
        reporter_.Info((p.found != nullptr ? "Replaced: " : "Added: ") + item.name))
      return false;
    ++added_;
    return true;
  }

  // A large file keeps its chunks' deflate stream, closed by the empty final block, only
  // when that comes out smaller than the file; otherwise the file is stored. (A whole file
  // is decided by its worker.)
  bool ChunksShrank(const Pending& p) const {
    return options_.level > 0 && p.comp + sizeof kChunkedTrailer < p.size;
  }

  // A new archive: the entry's data is in place; its headers are written now.
  bool WriteEntry(const Pending& p, uint32_t attributes) {
    const AddItem& item = *p.item;
    if (p.kind == Pending::Kind::Folder) {
      if (!EnsureOutput()) return false;
      IoStatus s = stream_->StartEntry(item.name, 0, true);
      if (s) s = stream_->FinishEntry(false, 0, 0, 0, p.dos, attributes, true);
      return s ? true : OutputFailed(s);
    }
    bool deflated = p.deflated;
    uint64_t comp = p.comp;
    if (p.chunked) {
      if (ChunksShrank(p)) {
        if (IoStatus s = stream_->Append(kChunkedTrailer, sizeof kChunkedTrailer); !s)
          return OutputFailed(s);
        deflated = true;
        comp += sizeof kChunkedTrailer;
      } else {
        if (options_.level > 0 && !StoreAgain(item, p)) return false;
        deflated = false;
        comp = p.size;
      }
    }
    if (IoStatus s = stream_->FinishEntry(deflated, p.crc, p.size, comp, p.dos, attributes, false);
        !s)
      return OutputFailed(s);
    return true;
  }

  // An existing archive: the entry goes to libzip, to be written at the commit.
  bool StageEntry(const Pending& p, uint32_t attributes) {
    zip_t* za = update_->zip();
    const AddItem& item = *p.item;
    zip_int64_t index;
    if (p.kind == Pending::Kind::Folder) {
      if (p.found != nullptr) {
        zip_source_t* empty = zip_source_buffer(za, nullptr, 0, 0);
        if (empty == nullptr || zip_file_replace(za, p.found->index, empty, 0) != 0) {
          if (empty != nullptr) zip_source_free(empty);
          reporter_.Error(1, std::string("Cannot add ") + item.name + ": " + zip_strerror(za));
          return false;
        }
        index = static_cast<zip_int64_t>(p.found->index);
      } else {
        index = zip_dir_add(za, item.name.c_str(), ZIP_FL_ENC_GUESS);
      }
      if (index < 0) {
        reporter_.Error(1, std::string("Cannot add ") + item.name + ": " + zip_strerror(za));
        return false;
      }
      zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    } else {
      Packed packed;
      packed.size = p.size;
      packed.crc = p.crc;
      packed.spill_offset = p.spill_offset;
      packed.deflated = p.deflated;
      packed.comp_size = p.comp;
      if (p.chunked) {
        uint64_t comp = p.comp + sizeof kChunkedTrailer;
        if (ChunksShrank(p)) {
          if (IoStatus s = spill_.Append(kChunkedTrailer, sizeof kChunkedTrailer); !s)
            return OutputFailed(s);
          packed.deflated = true;
          packed.comp_size = comp;
        } else {
          spill_.Rewind(p.spill_offset);
          packed.deflated = false;
          packed.comp_size = p.size;
          packed.from_source = true;
          packed.source_path = item.path;
          packed.source_dev = item.dev;
          packed.source_ino = item.ino;
          packed.source_mtim = item.mtim;
          packed.fault = &write_fault_;
        }
      }
      zip_source_t* src = NewEntrySource(za, packed, spill_.fd(), item.mtime, password_);
      if (src == nullptr) {
        reporter_.Error(1, std::string("Cannot add ") + item.name + ": " + zip_strerror(za));
        return false;
      }
      if (p.found != nullptr) {
        index = zip_file_replace(za, p.found->index, src, 0) == 0
                    ? static_cast<zip_int64_t>(p.found->index)
                    : -1;
      } else {
        index = zip_file_add(za, item.name.c_str(), src, ZIP_FL_ENC_GUESS);
      }
      if (index < 0) {
        zip_source_free(src);
        reporter_.Error(1, std::string("Cannot add ") + item.name + ": " + zip_strerror(za));
        return false;
      }
      zip_set_file_compression(za, static_cast<zip_uint64_t>(index),
                               packed.deflated || password_ != nullptr ? ZIP_CM_DEFLATE
                                                                       : ZIP_CM_STORE,
                               static_cast<zip_uint32_t>(options_.level));
      if (password_ != nullptr && !packed.deflated) archive_.MarkStoredEncrypted(item.name);
      // The source gives the data encrypted already; libzip copies it and writes the
      // headers that say so.
      if (password_ != nullptr &&
          zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                  nullptr) != 0) {
        reporter_.Error(1, std::string("Cannot add ") + item.name + ": " + zip_strerror(za));
        return false;
      }
    }
    zip_uint64_t at = static_cast<zip_uint64_t>(index);
    zip_file_set_mtime(za, at, item.mtime, 0);
    zip_file_set_external_attributes(za, at, 0, ZIP_OPSYS_UNIX, attributes);
    return true;
  }

  int32_t Add() {
    CollectOptions co;
    co.dir_names = options_.dir_names;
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
    // The files found first are packed while the walk goes on; nothing is reported on
    // them before the walk has ended and its messages have gone out.
    collector_ = std::make_unique<Collector>(Specs(params_), co);

    unsigned threads = tarvil::engine::WorkerCount();
    // Bytes read but not yet written out: bounds the memory whatever the files' sizes. Two
    // chunks a worker keep every worker busy while the oldest is written.
    window_ = std::clamp<uint64_t>(uint64_t{threads} * 2 * kChunkBytes, 4 * kChunkBytes,
                                   32 * kChunkBytes);
    // Each stored name is taken by the first item that gives it.
    std::unordered_map<std::string, const AddItem*> seen;
    for (size_t i = 0;; ++i) {
      if (!walk_finished_ && !collector_->Relay(reporter_)) return 0;
      const AddItem* found_item = collector_->Item(i);
      if (found_item == nullptr) break;
      const AddItem& item = *found_item;
      // Items of any kind queue behind the files being packed; this bounds their number.
      while (pending_.size() >= 4096)
        if (ConsumeFront(true) == Step::Halt) return 0;
      Pending p;
      p.item = &item;
      auto [taken, first] = seen.emplace(item.name, &item);
      if (!first) {
        const AddItem& other = *taken->second;
        p.kind = Pending::Kind::Message;
        if (item.folder || (item.dev == other.dev && item.ino == other.ino)) {
          p.message = "Given twice, added once: " + item.path;
        } else {
          // Another file under a name already taken: it is not in the archive, and says so.
          p.error = true;
          p.message = "Not added: " + item.path + " would be stored as " + item.name +
                      ", the name of " + other.path;
        }
        pending_.push_back(std::move(p));
        continue;
      }
      p.found = update_ ? update_->Find(item.name) : nullptr;
      p.dos = DosTimeFromUnix(item.mtime);
      bool newer = p.found == nullptr || p.dos > p.found->dos_time;
      if ((options_.update && !newer) || (options_.freshen && (p.found == nullptr || !newer))) {
        p.kind = Pending::Kind::Message;
        p.message = "Not changed: " + item.name;
        pending_.push_back(std::move(p));
        continue;
      }
      if (item.folder) {
        p.kind = Pending::Kind::Folder;
        pending_.push_back(std::move(p));
        continue;
      }
      if (!workers_) workers_ = std::make_unique<Workers>(threads, options_.level);
      pending_.push_back(std::move(p));
      if (!Produce(pending_.back())) return 0;
      if (source_failed_) {
        Drain(true);  // reports what is ahead of it, then its error; the add ends there
        return 0;
      }
      if (!Drain(false)) return 0;
    }
    if (!FinishWalk() || !Drain(true)) return 0;
    workers_.reset();
    if (reporter_.BatchFinished() || added_ == 0) return 0;
    if (stream_) {
      if (IoStatus s = stream_->Commit(); !s) {
        if (s.err() == EEXIST)
          reporter_.Error(5, InUse());
        else
          Outcome::Io(s, "Cannot write the archive " + archive_.path()).Report(reporter_);
        return 0;
      }
    } else if (Outcome committed = update_->Commit(replaced_, write_fault_); !committed) {
      committed.Report(reporter_);
      return 0;
    }
    if (options_.zip_time)
      SetArchiveTime(archive_.path(),
                     std::max(newest_, update_ ? update_->NewestKept(replaced_) : 0u), reporter_);
    if (options_.move) {
      for (const std::string& path : moved_) {
        if (unlink(path.c_str()) != 0) {
          int err = errno;
          reporter_.Error(IoErrorCode(err), IoErrorMessage("Cannot remove " + path, err));
        }
      }
    }
    return added_;
  }

  ZipParams& params_;
  Options options_;
  Reporter reporter_;
  ArchiveFile archive_;  // declared before update_: libzip's handle goes first
  const char* password_;  // the record's own: files are encrypted with it when set
  std::unique_ptr<UpdateWriter> update_;  // an add to an existing archive
  std::unique_ptr<StreamWriter> stream_;  // an add that creates the archive
  // The add's state. workers_ is declared after pending_ so that the threads are
  // joined before the blocks they work on go.
  Spill spill_;
  bool spill_ready_ = false;
  std::unique_ptr<Collector> collector_;  // holds the items pending_ and the workers point into
  bool walk_finished_ = false;
  std::deque<Pending> pending_;
  std::unique_ptr<Workers> workers_;
  uint64_t inflight_ = 0;
  uint64_t window_ = 0;
  bool source_failed_ = false;  // a source could not be read whole and unchanged
  SourceFault write_fault_;     // the same, for a file read again while the archive is written
  std::unordered_set<zip_uint64_t> replaced_;
  std::vector<std::string> moved_;
  uint32_t newest_ = 0;
  int32_t added_ = 0;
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
