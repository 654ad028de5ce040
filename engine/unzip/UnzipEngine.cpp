// The unzip engine's entry point and the extraction of one batch.
//
// Each entry goes through three separate steps: the archive index says where its bytes are
// and whether they can be trusted, a decoder turns them into the file's bytes, and an
// OutputFile writes those below the destination. The steps share no state besides what is
// passed between them, so that a later version can decode and write several entries on
// worker threads while the reports below stay on the calling thread, in order.
#include <fcntl.h>
#include <libdeflate.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/codec/Decoder.h"
#include "engine/codec/Secret.h"
#include "engine/common/IoError.h"
#include "engine/common/Printable.h"
#include "engine/common/Reporter.h"
#include "engine/common/ThreadPool.h"
#include "engine/common/UniqueFd.h"
#include "engine/common/WorkerCount.h"
#include "engine/unzip/ArchiveIndex.h"
#include "engine/unzip/Decryption.h"
#include "engine/unzip/Destination.h"
#include "engine/unzip/EntryDecoder.h"

namespace tarvil::engine::unzip {

namespace {

// Message codes besides the I/O ones of IoErrorCode.
constexpr int kCodeBadData = 1;  // damaged, lying or overlapping entry; unsupported or encrypted
constexpr int kCodeNoSuchEntry = 2;
constexpr int kCodeUnsafeName = 3;
constexpr int kCodeNotReplaced = 5;  // exists, or a link or file in the way
// A file kept because it exists and OverWrite is off: what the caller asked for, so it is
// information, not an error.
constexpr int kCodeKept = 0;

constexpr size_t kWriteChunk = 256u << 10;
// What whole-buffer inflating may hold on all workers together; at least one entry's need.
constexpr uint64_t kWholeBufferBudget = 160u << 20;
// Files from this size on are written by a thread of their own while they are decoded.
constexpr uint64_t kPipelineFrom = 16u << 20;
// From this many workers on, they check and make the files' names themselves (see Run).
constexpr unsigned kNamesOnWorkersFrom = 3;

// How many descriptors the process may have open (its soft limit).
size_t DescriptorLimit() {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  return static_cast<size_t>(limit.rlim_cur);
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
  bool have_mode;
  int64_t mtime;
};

// A message that an entry's turn sends: decided ahead, sent in order.
struct Deferred {
  bool info;
  int code;
  std::string text;
};

// The decoding and writing of one file on a worker. The worker leaves the file complete
// under its temporary name; the calling thread reports it and renames it into place.
struct Job {
  enum class Result { kOk, kNotWritten, kNoDecoder, kSkip, kFault, kCancelled };

  size_t index = 0;
  const EntryInfo* entry = nullptr;
  bool test = false;                // read and check only: no file, no name
  std::unique_ptr<EntryKeys> keys;  // an encrypted entry's, from its password check
  std::shared_ptr<SharedFolder>
      dir;  // declared before `out`, which refers to it until it is destroyed
  std::string leaf;
  mode_t mode = 0644;
  bool replace = false;  // set by the worker once it has looked at the name
  // Nothing can be at the name but what another process puts there: it is not looked at, and
  // an EEXIST when it is linked sends the entry back to the looking it skipped.
  bool known_free = false;

  OutputFile out;
  // The worker's progress, guarded by the completion's lock (Publish, WaitFor).
  Completion done;
  bool started = false;  // its data is being read
  uint64_t written = 0;
  // What the worker leaves, read once the job is done.
  Result result = Result::kOk;
  int code = 0;      // kSkip: the message code
  int err = 0;       // kFault: errno
  std::string why;   // kNoDecoder, kSkip: why
  Deferred message;  // kNotWritten: what the entry's turn says instead
};

// One selected entry's turn: messages decided ahead, and possibly a file a worker produces.
struct Slot {
  std::vector<Deferred> messages;
  bool fault = false;                       // the messages end the batch
  std::optional<FolderTimes> folder_times;  // a folder entry, restored at the end
  std::unique_ptr<Job> job;
  size_t index = 0;
  TargetPath target;
  bool file = false;
  bool on_disk = false;  // the names passed; the disk decides the rest
  std::string path;      // the file's path below the root, for collisions
  // The folders made ahead for this entry, as counts of target.folders' first components:
  // a copy of the path for each would cost the square of a deep name's length.
  std::vector<size_t> created_folders;
  std::unique_ptr<EntryKeys> keys;  // an encrypted entry's, until its job takes them
};

class Extraction;

// Whole-buffer inflating holds an entry's input and output at once; this caps what all
// workers hold together. A worker waits for room; holders never wait on anything else.
class MemoryBudget {
 public:
  explicit MemoryBudget(uint64_t total) : left_(total) {}
  void Take(uint64_t n) {
    std::unique_lock<std::mutex> lock(mutex_);
    freed_.wait(lock, [&] { return left_ >= n; });
    left_ -= n;
  }
  void Give(uint64_t n) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      left_ += n;
    }
    freed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  uint64_t left_;
};

// Full blocks from a decoding thread to a writing one, in order, in bounded memory.
struct Pipe {
  static constexpr size_t kBlock = 4u << 20;
  static constexpr size_t kBlocks = 6;
  struct Block {
    std::unique_ptr<unsigned char[]> data{new unsigned char[kBlock]};
    size_t size = 0;
  };

  Pipe() : blocks(kBlocks) {
    for (Block& b : blocks) empty.push_back(&b);
  }
  // A block to fill, or null once the writer has failed.
  Block* Empty() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return !empty.empty() || err != 0; });
    if (err != 0) return nullptr;
    Block* b = empty.front();
    empty.pop_front();
    return b;
  }
  void Put(Block* b, size_t size) {
    b->size = size;
    {
      std::lock_guard<std::mutex> lock(mutex);
      full.push_back(b);
    }
    changed.notify_all();
  }
  void Close() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      closed = true;
    }
    changed.notify_all();
  }
  // On the writing thread: checksums and writes each block, counts it in the job's progress.
  void Drain(Job& job);

  std::vector<Block> blocks;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Block*> empty, full;
  bool closed = false;
  int err = 0;       // set by the writer
  uint32_t crc = 0;  // the writer's, valid after it ends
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
        test_(p.TestOnly != 0) {
    if (p.Password != nullptr) {
      password_.Assign(p.Password);
      have_password_ = true;
    }
  }

  int32_t Run();
  void Produce(Job& job);

 private:
  Slot Plan(size_t index);
  Slot PlanTest(size_t index);
  bool Unlock(const EntryInfo& e, Slot* slot);
  bool Refusable(const EntryInfo& e, Slot* slot);
  void PrepareOnDisk(Slot* slot);
  std::shared_ptr<SharedFolder> OpenTargetFolder(const EntryInfo& e, Slot* slot);
  bool CheckExisting(Job& job, Deferred* message) const;
  void Skip(Slot* slot, int code, const EntryInfo& e, const std::string& why) {
    slot->messages.push_back({false, code, Refusal(e, why)});
  }
  // What an entry that is not extracted, or fails its test, is reported as.
  std::string Refusal(const EntryInfo& e, const std::string& why) const {
    return (test_ ? "Failed " : "Skipped ") + Printable(e.shown) + ": " + why;
  }
  void Info(Slot* slot, const std::string& text) { slot->messages.push_back({true, 0, text}); }
  // Sends a message decided ahead; true when the answer is to stop.
  bool Say(const Deferred& m) {
    return m.info ? reporter_.Info(m.text) : reporter_.Error(m.code, m.text);
  }
  void Fault(Slot* slot, int code, const std::string& text) {
    slot->messages.push_back({false, code, text});
    slot->fault = true;
  }
  Outcome Finish(Slot& slot);
  Outcome FinishFile(Slot& slot);
  // A file of the entry's name is there: kept as asked without OverWrite, an error with it.
  int ExistsCode() const { return overwrite_ ? kCodeNotReplaced : kCodeKept; }
  bool Collides(const Slot& slot) const;
  bool IsLinkEntry(uint64_t hash, const std::string& folder_path) const {
    auto it = link_entries_.find(hash);
    return it != link_entries_.end() &&
           std::find(it->second.begin(), it->second.end(), folder_path) != it->second.end();
  }
  void Track(const Slot& slot, int delta);
  void Abandon(std::deque<Slot>& pending);
  void RestoreFolders();

  const UnzipParams& params_;
  Reporter& reporter_;
  bool dir_names_, overwrite_, update_, freshen_;
  const bool test_;
  // The operation's password: the one given, or the last one the caller was asked for.
  codec::Secret password_;
  bool have_password_ = false;
  bool declined_ = false;  // asked for one and given none: encrypted entries are skipped
  bool retried_ = false;   // asked again after a wrong one: no more asking

  bool names_on_workers_ = false;  // existing names checked and new names made by the workers
  mode_t umask_ = 022;
  std::unique_ptr<ArchiveIndex> archive_;
  std::unique_ptr<Destination> destination_;
  // Folder paths ("a/b/") that symbolic-link entries claim, by PathHash. Every folder of every
  // name is looked up, so the lookups cost one pass over the name, not one per folder.
  std::unordered_map<uint64_t, std::vector<std::string>> link_entries_;
  std::vector<FolderTimes> folder_times_;
  // PathHash of the paths of files prepared but not yet reported. A hash that two paths share
  // only makes an entry wait for the other: nothing is lost by not comparing the paths.
  std::unordered_map<uint64_t, int> in_flight_;
  std::unique_ptr<ThreadPool> pool_;
  std::atomic<bool> cancel_{false};  // set after a stop: the workers leave what they do
  MemoryBudget budget_{kWholeBufferBudget};
};

int32_t Extraction::Run() {
  const char* archive_name = params_.ArchiveName;
  if (archive_name == nullptr || *archive_name == '\0') {
    reporter_.Error(2, "No archive named");
    if (!reporter_.Stopped()) reporter_.BatchFinished();
    return 0;
  }
  int code = 0;
  std::string message;
  archive_ = ArchiveIndex::Open(archive_name, &code, &message,
                                params_.NameEncoding != nullptr ? params_.NameEncoding : "");
  if (!archive_) {
    if (!reporter_.Error(code, Printable(message))) reporter_.BatchFinished();
    return 0;
  }
  int root = test_ ? -1 : open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0 && !test_) {
    if (!reporter_.Error(IoErrorCode(errno),
                         IoErrorMessage("Cannot open the destination folder", errno)))
      reporter_.BatchFinished();
    return 0;
  }
  destination_ = std::make_unique<Destination>(root);
  umask_ = ProcessUmask();

  const std::vector<EntryInfo>& entries = archive_->Entries();
  std::vector<bool> selected(entries.size(), params_.FileSpecCount <= 0);
  if (params_.FileSpecCount > 0) {
    int32_t count = std::min<int32_t>(params_.FileSpecCount, TARVIL_FILESPEC_SLOTS);
    std::set<std::string> specs;
    for (int32_t i = 0; i < count; ++i) {
      if (params_.FileSpecs[i] != nullptr) specs.insert(params_.FileSpecs[i]);
    }
    // A specification is a stored name, byte for byte, or the name as the listing shows it.
    std::set<std::string> matched;
    for (size_t i = 0; i < entries.size(); ++i) {
      // An entry listed under its local header's name is found by it too, to be refused.
      for (const std::string* name :
           {&entries[i].name, &entries[i].shown, &entries[i].local_name}) {
        if ((name != &entries[i].local_name || !name->empty()) && specs.count(*name) != 0) {
          selected[i] = true;
          matched.insert(*name);
        }
      }
    }
    for (const std::string& file_spec : specs) {
      if (matched.count(file_spec) == 0 &&
          reporter_.Error(kCodeNoSuchEntry,
                          "No entry named " + Printable(file_spec) + " in the archive"))
        return 0;
    }
  }

  unsigned workers = tarvil::engine::WorkerCount();
  // With few workers the calling thread is better used looking at and making names itself
  // than waiting for them; with many it is what they all wait for.
  names_on_workers_ = workers >= kNamesOnWorkersFrom;
  pool_ = std::make_unique<ThreadPool>(workers);
  // Entries are prepared (checked, folders made, files handed to workers) ahead of their
  // reports, at most this many; what a report can change on disk (a file's final name) is
  // never looked at ahead, see Collides. Enough of them that a worker seldom finds nothing to
  // do, or the calling thread its next file unfinished (each time a thread sleeps and is woken
  // costs more than a small file), but never more than an eighth of the descriptors the
  // process may open: each file in flight holds one.
  const size_t window = std::min(std::max<size_t>(64, 4 * static_cast<size_t>(workers)),
                                 std::max<size_t>(16, DescriptorLimit() / 8));
  std::deque<Slot> pending;
  int32_t extracted = 0;
  auto finish_head = [&]() -> bool {
    Slot& slot = pending.front();
    Outcome outcome = Finish(slot);
    Track(slot, -1);
    if (outcome == Outcome::kExtracted) ++extracted;
    if (outcome == Outcome::kStop || reporter_.Stopped()) return false;
    pending.pop_front();
    return true;
  };

  bool go = true;
  for (size_t i = 0; i < entries.size() && go; ++i) {
    if (!selected[i]) continue;
    Slot slot = test_ ? PlanTest(i) : Plan(i);
    if (reporter_.Stopped()) {
      go = false;
      break;
    }
    while (go && !pending.empty() && (pending.size() >= window || Collides(slot)))
      go = finish_head();
    if (!go) break;
    // Everything before this entry that could change what it finds on disk is in place now.
    if (slot.on_disk) PrepareOnDisk(&slot);
    bool fault = slot.fault;
    Track(slot, +1);
    if (Job* job = slot.job.get())
      pool_->Submit(job->done, [this, job](unsigned) { Produce(*job); });
    pending.push_back(std::move(slot));
    if (fault) break;
  }
  while (go && !pending.empty()) go = finish_head();
  if (!go) Abandon(pending);
  pool_.reset();
  RestoreFolders();
  if (!reporter_.Stopped()) reporter_.BatchFinished();
  return extracted;
}
// The checks that look at names only: done in archive order, before anything is in flight
// that could matter to them.
Slot Extraction::Plan(size_t index) {
  Slot slot;
  slot.index = index;
  const EntryInfo& e = archive_->Entries()[index];
  TargetPath& target = slot.target;
  if (!e.local_name.empty()) {
    // Shown under one name, it would be written under the other: neither is trusted.
    Skip(&slot, kCodeBadData, e, "its local header names it " + e.local_name + " instead");
    return slot;
  }
  std::string why = SplitEntryName(e.path, dir_names_, &target);
  if (!why.empty()) {
    Skip(&slot, kCodeUnsafeName, e, why);
    return slot;
  }
  std::string prefix;
  uint64_t hash = PathHash();
  for (const std::string& folder : target.folders) {
    prefix += folder + "/";
    hash = PathHash(PathHash(hash, folder), "/");
    // A later entry must not lead through a name that an earlier one made a link, even though
    // links themselves are never created.
    if (dir_names_ && IsLinkEntry(hash, prefix)) {
      Skip(&slot, kCodeUnsafeName, e,
           "it would pass through the symbolic link " + Printable(prefix));
      return slot;
    }
  }
  if (e.IsSymlink()) {
    link_entries_[PathHash(PathHash(hash, target.leaf), "/")].push_back(prefix + target.leaf + "/");
    Skip(&slot, kCodeUnsafeName, e, "symbolic links are not extracted");
    return slot;
  }
  if (e.IsFolder()) {
    slot.on_disk = dir_names_;
    return slot;
  }
  if (e.unix_mode && (e.mode & 0170000) != 0 && (e.mode & 0170000) != 0100000) {
    Skip(&slot, kCodeBadData, e, "it is not a regular file");
    return slot;
  }
  if (!e.range_fault.empty()) {
    Skip(&slot, kCodeBadData, e, e.range_fault);
    return slot;
  }
  if (!Refusable(e, &slot)) return slot;
  slot.path = prefix + target.leaf;
  slot.on_disk = true;
  slot.file = true;
  return slot;
}

// A test reads every selected entry's data whatever its name or kind: nothing goes on disk.
Slot Extraction::PlanTest(size_t index) {
  Slot slot;
  slot.index = index;
  const EntryInfo& e = archive_->Entries()[index];
  if (!Refusable(e, &slot)) return slot;
  auto job = std::make_unique<Job>();
  job->index = index;
  job->entry = &e;
  job->test = true;
  job->keys = std::move(slot.keys);
  slot.job = std::move(job);
  slot.file = true;
  return slot;
}

// The checks on an entry's data before it is read: its range, its method, its password.
// False when it is refused (the reason is in the slot's messages).
bool Extraction::Refusable(const EntryInfo& e, Slot* slot) {
  if (!e.range_fault.empty()) {
    Skip(slot, kCodeBadData, e, e.range_fault);
    return false;
  }
  if (e.encrypted) {
    std::string why = UnsupportedEncryption(e);
    if (!why.empty()) {
      Skip(slot, kCodeBadData, e, why);
      return false;
    }
  }
  if (!codec::MethodSupported(e.method)) {
    Skip(slot, kCodeBadData, e,
         "its compression method (" + codec::MethodName(e.method) + ") is not supported");
    return false;
  }
  return !e.encrypted || Unlock(e, slot);
}

// Settles the password of an encrypted entry on the calling thread, before anything is made
// for it: asks for one when none is known, and once more after the first wrong one. Declined
// at first, every encrypted entry is skipped; declined after a wrong one, the last one given
// is still tried on the entries after.
bool Extraction::Unlock(const EntryInfo& e, Slot* slot) {
  for (;;) {
    if (!have_password_) {
      if (declined_) {
        Skip(slot, kCodeBadData, e, "it is encrypted and no password was given");
        return false;
      }
      const bool retry = retried_;
      if (reporter_.AskPassword(Printable(e.shown), retry)) return false;
      if (params_.Password != nullptr) {
        password_.Assign(params_.Password);
        have_password_ = true;
      } else if (retry) {
        have_password_ = true;  // the wrong one stays, and refuses what it does not open
      } else {
        declined_ = true;
      }
      continue;
    }
    auto keys = std::make_unique<EntryKeys>();
    std::string why;
    switch (CheckPassword(archive_->Fd(), e, password_.View(), keys.get(), &why)) {
      case PasswordCheck::kRight:
        slot->keys = std::move(keys);
        return true;
      case PasswordCheck::kUnreadable:
        Skip(slot, kCodeBadData, e, why);
        return false;
      case PasswordCheck::kWrong:
        if (!retried_) {
          retried_ = true;
          have_password_ = false;
          continue;
        }
        Skip(slot, kCodeBadData, e, "the password is wrong");
        return false;
    }
  }
}

std::shared_ptr<SharedFolder> Extraction::OpenTargetFolder(const EntryInfo& e, Slot* slot) {
  int err = 0;
  std::string why;
  std::vector<size_t> created;
  const TargetPath& target = slot->target;
  std::shared_ptr<SharedFolder> folder =
      destination_->OpenFolder(target.folders, target.folders.size(), true, &err, &why, &created);
  slot->created_folders.insert(slot->created_folders.end(), created.begin(), created.end());
  if (folder) return folder;
  if (IsDestinationFault(err))
    Fault(slot, IoErrorCode(err), "Cannot extract " + Printable(e.shown) + ": " + Printable(why));
  else
    Skip(slot, kCodeNotReplaced, e, Printable(why));
  return nullptr;
}

void Extraction::PrepareOnDisk(Slot* slot) {
  const EntryInfo& e = archive_->Entries()[slot->index];
  const TargetPath& target = slot->target;
  std::shared_ptr<SharedFolder> folder = OpenTargetFolder(e, slot);
  if (!folder) return;
  if (!slot->file) {
    slot->folder_times =
        FolderTimes{target.folders, static_cast<mode_t>(e.mode & 0777), e.unix_mode, e.mtime};
    return Info(slot, "Created folder " + Printable(e.shown));
  }

  auto job = std::make_unique<Job>();
  job->index = slot->index;
  job->entry = &e;
  job->dir = std::move(folder);
  job->leaf = target.leaf;
  job->keys = std::move(slot->keys);
  job->mode =
      e.unix_mode ? static_cast<mode_t>(e.mode & 0777) : static_cast<mode_t>(0666 & ~umask_);
  // Freshen looks at every name: a file it takes for missing is skipped, not linked, so no
  // EEXIST would show that the name was taken after all.
  const uint64_t folder_hash = PathHash(
      PathHash(), std::string_view(slot->path).substr(0, slot->path.size() - target.leaf.size()));
  job->known_free =
      !freshen_ && destination_->ClaimFree(folder_hash, PathHash(folder_hash, target.leaf));
  if (!names_on_workers_) {
    Deferred message;
    if (!CheckExisting(*job, &message)) return slot->messages.push_back(std::move(message));
  }
  slot->job = std::move(job);
}

// On a worker, first: what is already at the file's name decides whether it is written and
// whether it replaces. Nothing in flight can change that name before this entry's turn (see
// Collides), so the answer is the one the calling thread would get at this point.
bool Extraction::CheckExisting(Job& job, Deferred* message) const {
  const EntryInfo& e = *job.entry;
  auto skip = [&](int code, const std::string& why) {
    *message = {false, code, "Skipped " + Printable(e.shown) + ": " + why};
    return false;
  };
  auto info = [&](const std::string& why) {
    *message = {true, 0, "Skipped " + Printable(e.shown) + ": " + why};
    return false;
  };
  struct stat st {};
  bool exists = !job.known_free &&
                fstatat(job.dir->fd.Get(), job.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists && S_ISDIR(st.st_mode))
    return skip(kCodeNotReplaced, "a folder of that name is in the way");
  if (update_ || freshen_) {
    if (!exists && freshen_) return info("no file to freshen");
    if (exists) {
      // A DOS time is the file's time rounded down to 2 seconds, so a file the entry was made
      // from, or restored from it, never counts as older.
      if (e.mtime <= static_cast<int64_t>(st.st_mtim.tv_sec))
        return info("the file on disk is not older");
      job.replace = true;
    }
  } else if (exists) {
    if (!overwrite_) return info("a file of that name exists");
    job.replace = true;
  }
  return true;
}

// On a worker: everything about one file that does not report. Mirrors what its turn will
// say, so that the reports are those of a one-thread run.
void Extraction::Produce(Job& job) {
  const EntryInfo& e = *job.entry;
  // The job's result: its completion, once this returns, shows it to the calling thread.
  auto done = [&](Job::Result result, int code, int err, std::string why) {
    job.result = result;
    job.code = code;
    job.err = err;
    job.why = std::move(why);
  };
  auto cancelled = [this] { return cancel_.load(std::memory_order_relaxed); };
  if (cancelled()) return done(Job::Result::kCancelled, 0, 0, {});
  if (names_on_workers_ && !job.test && !CheckExisting(job, &job.message))
    return done(Job::Result::kNotWritten, 0, 0, {});

  uint64_t reserved = WholeBufferNeed(e);
  if (reserved > 0) budget_.Take(reserved);
  struct Release {
    MemoryBudget& budget;
    uint64_t n;
    ~Release() {
      if (n > 0) budget.Give(n);
    }
  } release{budget_, reserved};

  std::string why;
  std::unique_ptr<codec::Decoder> decoder = OpenDecoder(*archive_, job.index, job.keys.get(), &why);
  job.keys.reset();
  if (!decoder) return done(Job::Result::kNoDecoder, 0, 0, why);
  job.done.Publish([&] { job.started = true; });

  // A file that cannot be made or finished: the end of the batch when the destination is at
  // fault, else this file skipped with the system's reason.
  auto failed = [&](IoStatus io) {
    if (IsDestinationFault(io.err())) return done(Job::Result::kFault, 0, io.err(), {});
    return done(Job::Result::kSkip, IoErrorCode(io.err()), 0, std::strerror(io.err()));
  };
  if (!job.test) {
    if (IoStatus io = job.out.Create(*job.dir, job.leaf, job.mode, umask_); !io) return failed(io);
  }
  // One buffer per worker for its whole life; never initialised, only written into.
  thread_local std::unique_ptr<unsigned char[]> buffer(new unsigned char[kWriteChunk]);
  // Never more than the central directory declares, whatever the data holds.
  uint64_t left = e.size;
  uint32_t crc = 0;
  if (e.size >= kPipelineFrom && reserved == 0) {
    // A big file: decoding here, checksumming and writing on a second thread, so that one
    // file costs the slower of the two rather than their sum. Its room is set aside first
    // when the declared size is one its data can really have (deflate shrinks at most
    // 1032 to 1): a lying size is caught by the writes, not paid for on the disk.
    if (!job.test && e.size <= e.comp_size * 1032 + 64) job.out.Reserve(e.size);
    Pipe pipe;
    std::thread writer([&] { pipe.Drain(job); });
    Job::Result result = Job::Result::kOk;
    int code = 0;
    std::string why;
    while (left > 0 && result == Job::Result::kOk) {
      Pipe::Block* block = pipe.Empty();
      if (block == nullptr || cancelled()) {
        result = block == nullptr ? Job::Result::kFault : Job::Result::kCancelled;
        if (block != nullptr) pipe.Put(block, 0);
        break;
      }
      size_t want = static_cast<size_t>(std::min<uint64_t>(left, Pipe::kBlock));
      size_t filled = 0;
      while (filled < want) {
        size_t got = 0;
        codec::Status status = decoder->Read(block->data.get() + filled, want - filled, &got);
        if (codec::Failed(status)) {
          result = Job::Result::kSkip, code = kCodeBadData, why = decoder->Error();
          break;
        }
        if (status == codec::Status::kEnd) {
          result = Job::Result::kSkip, code = kCodeBadData,
          why = "its data is shorter than declared";
          break;
        }
        filled += got;
      }
      left -= filled;
      pipe.Put(block, filled);
    }
    pipe.Close();
    writer.join();
    if (pipe.err != 0) return done(Job::Result::kFault, 0, pipe.err, {});
    if (result == Job::Result::kCancelled) return done(result, 0, 0, {});
    if (result != Job::Result::kOk) return done(result, code, 0, why);
    crc = pipe.crc;
  }
  while (left > 0) {
    if (cancelled()) return done(Job::Result::kCancelled, 0, 0, {});
    size_t got = 0;
    size_t want = static_cast<size_t>(std::min<uint64_t>(left, kWriteChunk));
    const unsigned char* data = buffer.get();
    codec::Status status = decoder->ReadView(buffer.get(), want, &data, &got);
    if (codec::Failed(status)) return done(Job::Result::kSkip, kCodeBadData, 0, decoder->Error());
    if (status == codec::Status::kEnd)
      return done(Job::Result::kSkip, kCodeBadData, 0, "its data is shorter than declared");
    if (!job.test) {
      if (IoStatus io = job.out.Write(data, got); !io)
        return done(Job::Result::kFault, 0, io.err(), {});
    }
    crc = libdeflate_crc32(crc, data, got);
    left -= got;
    job.done.Publish([&] { job.written += got; });
  }
  unsigned char extra = 0;
  size_t got = 0;
  if (codec::Failed(decoder->Read(&extra, 1, &got)))
    return done(Job::Result::kSkip, kCodeBadData, 0, decoder->Error());
  if (got > 0) return done(Job::Result::kSkip, kCodeBadData, 0, "its data is longer than declared");
  if (codec::Failed(decoder->Verify()))
    return done(Job::Result::kSkip, kCodeBadData, 0, decoder->Error());
  // AE-2 keeps no CRC: its authentication code, just checked, stands for it.
  if (e.aes_version != 2 && crc != e.crc)
    return done(
        Job::Result::kSkip, kCodeBadData, 0,
        e.encrypted ? "CRC error: the data is damaged or the password is wrong" : "CRC error");
  decoder.reset();
  if (job.test) return done(Job::Result::kOk, 0, 0, {});
  if (IoStatus io = job.out.Finish(job.mode, e.mtime); !io) return failed(io);
  // With CPUs to spare a new name is made here rather than on the calling thread, which would
  // otherwise be what small files wait for; a stop before this entry's turn takes it back
  // (Abandon).
  if (names_on_workers_ && !job.replace && job.out.CanPlaceEarly()) {
    if (IoStatus io = job.out.PlaceEarly(); !io) {
      // A name thought free is looked at on its turn, where the file stays unnamed till then.
      if (io.err() == EEXIST && job.known_free) return done(Job::Result::kOk, 0, 0, {});
      if (io.err() == EEXIST)
        return done(Job::Result::kSkip, ExistsCode(), 0, "a file of that name exists");
      return failed(io);
    }
  }
  done(Job::Result::kOk, 0, 0, {});
}

void Pipe::Drain(Job& job) {
  for (;;) {
    Block* b;
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return !full.empty() || closed; });
      if (full.empty()) return;
      b = full.front();
      full.pop_front();
    }
    if (b->size > 0 && err == 0) {
      crc = libdeflate_crc32(crc, b->data.get(), b->size);
      IoStatus io = job.test ? IoStatus() : job.out.Write(b->data.get(), b->size);
      if (!io) {
        std::lock_guard<std::mutex> lock(mutex);
        err = io.err();
      } else {
        job.done.Publish([&] { job.written += b->size; });
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      empty.push_back(b);
    }
    changed.notify_all();
  }
}

// An entry's turn, on the calling thread: its messages, then its file's reports as the
// worker gets on, then the file put in place.
Outcome Extraction::Finish(Slot& slot) {
  if (slot.folder_times) folder_times_.push_back(std::move(*slot.folder_times));
  for (const Deferred& m : slot.messages) {
    if (Say(m)) return Outcome::kStop;
  }
  if (slot.fault) return Outcome::kStop;
  if (slot.job) return FinishFile(slot);
  return Outcome::kSkipped;
}

Outcome Extraction::FinishFile(Slot& slot) {
  Job& job = *slot.job;
  const EntryInfo& e = *job.entry;
  auto skip = [&](int code, const std::string& why) {
    const std::string text = Refusal(e, why);
    const bool stop = code == kCodeKept ? reporter_.Info(text) : reporter_.Error(code, text);
    return stop ? Outcome::kStop : Outcome::kSkipped;
  };
  auto fault = [&](int err) {
    reporter_.Error(IoErrorCode(err), IoErrorMessage("Cannot write " + Printable(e.shown), err));
    return Outcome::kStop;
  };
  const bool ended = job.done.WaitFor([&] { return job.started; });
  // A job throws only when memory (or a thread for a big file's writes) runs out: the batch
  // ends as when memory runs out in a write.
  if (ended && job.done.Failed()) return fault(ENOMEM);
  if (ended && job.result == Job::Result::kNotWritten)
    return Say(job.message) ? Outcome::kStop : Outcome::kSkipped;
  if (ended && job.result == Job::Result::kNoDecoder) return skip(kCodeBadData, job.why);
  if (reporter_.FileStarted(e.shown, e.size)) return Outcome::kStop;
  uint64_t reported = 0;
  for (;;) {
    uint64_t now = 0;
    const bool finished = job.done.WaitFor([&] {
      now = job.written;
      return now > reported;
    });
    if (now > reported && reporter_.Advance(now - reported)) return Outcome::kStop;
    reported = now;
    if (finished) break;
  }
  if (job.done.Failed()) return fault(ENOMEM);
  switch (job.result) {
    case Job::Result::kOk:
      break;
    case Job::Result::kSkip:
      return skip(job.code, job.why);
    case Job::Result::kFault:
      return fault(job.err);
    default:
      return Outcome::kStop;
  }
  if (job.test) {
    reporter_.Info("Tested " + Printable(e.shown) + ": intact");
    return Outcome::kExtracted;
  }
  IoStatus io = job.out.Publish(job.replace);
  if (!io && io.err() == EEXIST && job.known_free) {
    // Something else made the name meanwhile: it is looked at as it would have been.
    job.known_free = false;
    Deferred m;
    if (!CheckExisting(job, &m)) return Say(m) ? Outcome::kStop : Outcome::kSkipped;
    io = job.out.Publish(job.replace);
  }
  if (!io) {
    if (io.err() == EEXIST) return skip(ExistsCode(), "a file of that name exists");
    if (IsDestinationFault(io.err())) return fault(io.err());
    return skip(IoErrorCode(io.err()), std::strerror(io.err()));
  }
  // The file is in place: it counts even when the answer to this report is to stop.
  reporter_.Info("Extracted " + Printable(e.shown));
  return Outcome::kExtracted;
}

// Whether preparing this entry now could see something that an entry still in flight changes
// when its turn comes: a file of the same final name, or of the name of one of its folders.
bool Extraction::Collides(const Slot& slot) const {
  if (in_flight_.empty() || !slot.on_disk) return false;
  uint64_t hash = PathHash();
  for (const std::string& folder : slot.target.folders) {
    hash = PathHash(hash, folder);
    if (in_flight_.count(hash) != 0) return true;
    hash = PathHash(hash, "/");
  }
  return !slot.target.leaf.empty() && in_flight_.count(PathHash(hash, slot.target.leaf)) != 0;
}

void Extraction::Track(const Slot& slot, int delta) {
  if (!slot.job) return;
  const uint64_t key = PathHash(PathHash(), slot.path);
  auto it = in_flight_.find(key);
  if (delta > 0) {
    if (it == in_flight_.end())
      in_flight_.emplace(key, 1);
    else
      ++it->second;
  } else if (it != in_flight_.end() && --it->second == 0) {
    in_flight_.erase(it);
  }
}

// After a stop: the entry whose turn it was keeps what its turn made; every later one is taken
// back, files still being written and finished ones alike, and the folders made ahead for them.
void Extraction::Abandon(std::deque<Slot>& pending) {
  cancel_.store(true, std::memory_order_relaxed);
  for (Slot& slot : pending) {
    if (slot.job) {
      slot.job->done.Wait();
      slot.job->out.Discard();
    }
  }
  // The folders made ahead, deepest and latest first.
  for (auto slot = pending.rbegin(); !pending.empty() && slot != std::prev(pending.rend());
       ++slot) {
    for (auto count = slot->created_folders.rbegin(); count != slot->created_folders.rend();
         ++count)
      destination_->RemoveEmptyFolder(slot->target.folders, *count);
  }
  pending.clear();
}

void Extraction::RestoreFolders() {
  // Deepest first, after their files, so that a read-only folder does not stop its own contents
  // and writing a file does not move its folder's time on.
  std::stable_sort(folder_times_.begin(), folder_times_.end(),
                   [](const FolderTimes& a, const FolderTimes& b) {
                     return a.folders.size() > b.folders.size();
                   });
  for (const FolderTimes& f : folder_times_) {
    int err = 0;
    std::string why;
    std::shared_ptr<SharedFolder> folder =
        destination_->OpenFolder(f.folders, f.folders.size(), false, &err, &why);
    if (!folder) continue;
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(f.mtime);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    futimens(folder->fd.Get(), times);
    if (f.have_mode) fchmod(folder->fd.Get(), f.mode);
  }
  folder_times_.clear();
}

}  // namespace

}  // namespace tarvil::engine::unzip

extern "C" __attribute__((visibility("default"))) int32_t UnzEngExec(UnzipParams* params) {
  if (params == nullptr) return 0;
  return tarvil::engine::GuardedEntry(params->Caller, params->Callback, [params] {
    tarvil::engine::Reporter reporter(params->Caller, params->Callback,
                                      params->VerboseFlag != 0 || params->TraceFlag != 0);
    tarvil::engine::unzip::Extraction extraction(*params, reporter);
    return extraction.Run();
  });
}
