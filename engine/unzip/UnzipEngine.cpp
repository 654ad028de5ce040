// The unzip engine's entry point and the extraction of one batch.
//
// An extraction is three stages, each in a unit of its own: the archive index (ArchiveIndex)
// says where every entry's bytes are and whether they can be trusted; the plan (EntryPlan),
// on the calling thread and in archive order, decides what each selected entry becomes on
// disk, makes its folders and settles its password; the entry job (EntryJob), on a worker of
// the pool, decodes, checks and writes its file. This unit runs the batch: it keeps a window
// of planned entries in flight, and gives each its turn in archive order on the calling
// thread, which sends every report and puts each file under its name, so that a run on many
// workers reports what a run on one would.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/common/FileIo.h"
#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/Printable.h"
#include "engine/common/Reporter.h"
#include "engine/common/ThreadPool.h"
#include "engine/common/WorkerCount.h"
#include "engine/unzip/ArchiveIndex.h"
#include "engine/unzip/Destination.h"
#include "engine/unzip/EntryJob.h"
#include "engine/unzip/EntryPlan.h"

namespace tarvil::engine::unzip {

namespace {

// From this many workers on, they check and make the files' names themselves (see Run).
constexpr unsigned kNamesOnWorkersFrom = 3;

// How many descriptors the process may have open (its soft limit).
size_t DescriptorLimit() {
  struct rlimit limit {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  return static_cast<size_t>(limit.rlim_cur);
}

// How an entry's turn ended.
enum class TurnResult { kExtracted, kSkipped, kStop };

class Extraction {
 public:
  Extraction(const UnzipParams& p, Reporter& reporter)
      : params_(p),
        reporter_(reporter),
        policy_{p.OverWrite != 0, p.Update != 0, p.Freshen != 0 && p.Update == 0},
        test_(p.TestOnly != 0),
        stream_(p.ToOutput != 0 && p.TestOnly == 0) {}

  int32_t Run();

 private:
  // Sends a message decided ahead; true when the answer is to stop.
  bool Say(const Deferred& m) {
    return m.info ? reporter_.Info(m.text, m.tag) : reporter_.Error(m.code, m.text, m.tag);
  }
  TurnResult Finish(Slot& slot);
  TurnResult FinishFile(Slot& slot);
  bool Collides(const Slot& slot) const;
  void Track(const Slot& slot, int delta);
  void Abandon(std::deque<Slot>& pending);
  void RestoreFolders();

  const UnzipParams& params_;
  Reporter& reporter_;
  const ExistingPolicy policy_;
  const bool test_;
  const bool stream_;  // to OutputFd: nothing on disk, as for a test

  std::unique_ptr<ArchiveIndex> archive_;
  std::unique_ptr<Destination> destination_;
  std::optional<EntryPlanner> planner_;
  std::optional<JobRunner> runner_;
  std::vector<FolderTimes> folder_times_;
  // PathHash of the paths of files prepared but not yet reported. A hash that two paths share
  // only makes an entry wait for the other: nothing is lost by not comparing the paths.
  std::unordered_map<uint64_t, int> in_flight_;
  std::unique_ptr<ThreadPool> pool_;
};

int32_t Extraction::Run() {
  const char* archive_name = params_.ArchiveName;
  if (archive_name == nullptr || *archive_name == '\0') {
    reporter_.Error(kCodeNotFound, "No archive named");
    if (!reporter_.Stopped()) reporter_.BatchFinished();
    return 0;
  }
  if (Outcome opened = ArchiveIndex::Open(
          archive_name, params_.NameEncoding != nullptr ? params_.NameEncoding : "", &archive_);
      !opened) {
    if (!reporter_.Error(opened.code(), Printable(opened.message()))) reporter_.BatchFinished();
    return 0;
  }
  const bool on_disk = !test_ && !stream_;
  int root = on_disk ? open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (root < 0 && on_disk) {
    if (!reporter_.Error(IoErrorCode(errno),
                         IoErrorMessage("Cannot open the destination folder", errno)))
      reporter_.BatchFinished();
    return 0;
  }
  // Each folder kept open holds a descriptor, as each file in flight does: with few allowed,
  // fewer of both, so that the extraction goes on within the limit rather than fail.
  const size_t descriptors = DescriptorLimit();
  destination_ = std::make_unique<Destination>(root, std::clamp<size_t>(descriptors / 4, 4, 128));
  const mode_t umask = ProcessUmask();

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
          reporter_.Error(kCodeNotFound,
                          "No entry named " + Printable(file_spec) + " in the archive",
                          {TARVIL_MESSAGE_NOT_FOUND, -1}))
        return 0;
    }
  }

  unsigned workers = tarvil::engine::WorkerCount();
  // With few workers the calling thread is better used looking at and making names itself
  // than waiting for them; with many it is what they all wait for.
  const bool names_on_workers = workers >= kNamesOnWorkersFrom;
  planner_.emplace(params_, reporter_, *archive_, *destination_, policy_, names_on_workers, umask);
  runner_.emplace(*archive_, policy_, names_on_workers, umask);
  // No more threads than entries: each costs its start and its stack, whose first pages
  // fault in, even when it never has a job.
  const auto chosen = static_cast<size_t>(std::count(selected.begin(), selected.end(), true));
  pool_ = std::make_unique<ThreadPool>(static_cast<unsigned>(std::min<size_t>(workers, chosen)));
  // Entries are prepared (checked, folders made, files handed to workers) ahead of their
  // reports, at most this many; what a report can change on disk (a file's final name) is
  // never looked at ahead, see Collides. Enough of them that a worker seldom finds nothing to
  // do, or the calling thread its next file unfinished (each time a thread sleeps and is woken
  // costs more than a small file), but never more than an eighth of the descriptors the
  // process may open: each file in flight holds one.
  // One file at a time to an output: its bytes go out in the archive's order.
  const size_t window = stream_ ? 1
                                : std::min(std::max<size_t>(64, 4 * static_cast<size_t>(workers)),
                                           std::max<size_t>(2, descriptors / 8));
  std::deque<Slot> pending;
  int32_t extracted = 0;
  auto finish_head = [&]() -> bool {
    Slot& slot = pending.front();
    TurnResult outcome = Finish(slot);
    Track(slot, -1);
    if (outcome == TurnResult::kExtracted) ++extracted;
    if (outcome == TurnResult::kStop || reporter_.Stopped()) return false;
    pending.pop_front();
    return true;
  };

  bool go = true;
  for (size_t i = 0; i < entries.size() && go; ++i) {
    if (!selected[i]) continue;
    Slot slot = test_     ? planner_->PlanTest(i)
                : stream_ ? planner_->PlanStream(i, params_.OutputFd)
                          : planner_->Plan(i);
    if (reporter_.Stopped()) {
      go = false;
      break;
    }
    while (go && !pending.empty() && (pending.size() >= window || Collides(slot)))
      go = finish_head();
    if (!go) break;
    // Everything before this entry that could change what it finds on disk is in place now.
    if (slot.on_disk) planner_->PrepareOnDisk(&slot);
    bool fault = slot.fault;
    Track(slot, +1);
    if (EntryJob* job = slot.job.get())
      pool_->Submit(job->done, [this, job](unsigned) { runner_->Produce(*job); });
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

// An entry's turn, on the calling thread: its messages, then its file's reports as the
// worker gets on, then the file put in place.
TurnResult Extraction::Finish(Slot& slot) {
  if (slot.folder_times) folder_times_.push_back(std::move(*slot.folder_times));
  for (const Deferred& m : slot.messages) {
    if (Say(m)) return TurnResult::kStop;
  }
  if (slot.fault) return TurnResult::kStop;
  if (slot.job) return FinishFile(slot);
  return TurnResult::kSkipped;
}

TurnResult Extraction::FinishFile(Slot& slot) {
  EntryJob& job = *slot.job;
  const EntryInfo& e = *job.entry;
  auto skip = [&](int code, const std::string& why, int32_t kind = TARVIL_MESSAGE_SKIPPED) {
    const std::string text = Refusal(test_, e, why);
    const MessageTag tag{kind, -1};
    const bool stop =
        code == kCodeKept ? reporter_.Info(text, tag) : reporter_.Error(code, text, tag);
    return stop ? TurnResult::kStop : TurnResult::kSkipped;
  };
  auto fault = [&](int err) {
    reporter_.Error(IoErrorCode(err), IoErrorMessage("Cannot write " + Printable(e.shown), err));
    return TurnResult::kStop;
  };
  const bool ended = job.done.WaitFor([&] { return job.started; });
  // A job throws only when memory (or a thread for a big file's writes) runs out: the batch
  // ends as when memory runs out in a write.
  if (ended && job.done.Failed()) return fault(ENOMEM);
  if (ended && job.result == EntryJob::Result::kNotWritten)
    return Say(job.message) ? TurnResult::kStop : TurnResult::kSkipped;
  if (ended && job.result == EntryJob::Result::kNoDecoder) return skip(job.code, job.why);
  if (reporter_.FileStarted(e.shown, e.size)) return TurnResult::kStop;
  uint64_t reported = 0;
  for (;;) {
    uint64_t now = 0;
    const bool finished = job.done.WaitFor([&] {
      now = job.written;
      return now > reported;
    });
    if (now > reported && reporter_.Advance(now - reported)) return TurnResult::kStop;
    reported = now;
    if (finished) break;
  }
  if (job.done.Failed()) return fault(ENOMEM);
  switch (job.result) {
    case EntryJob::Result::kOk:
      break;
    case EntryJob::Result::kSkip:
      // Its bytes are out already: the reader must be told not to use them.
      if (stream_ && job.written > 0)
        return reporter_.Error(job.code, "Failed " + Printable(e.shown) + ": " + job.why +
                                             "; the " + std::to_string(job.written) +
                                             " bytes already written are not to be trusted")
                   ? TurnResult::kStop
                   : TurnResult::kSkipped;
      return skip(job.code, job.why, job.kind);
    case EntryJob::Result::kFault:
      return fault(job.err);
    default:
      return TurnResult::kStop;
  }
  if (job.test) {
    reporter_.Info((stream_ ? "Written " : "Tested ") + Printable(e.shown) +
                   (stream_ ? "" : ": intact"));
    return TurnResult::kExtracted;
  }
  IoStatus io = job.out.Publish(job.replace);
  // Another program took the name meanwhile (another extraction into the same folder): it is
  // looked at as it would have been, and replaced with OverWrite.
  for (int again = 0; again < 3 && !io && io.err() == EEXIST; ++again) {
    job.known_free = false;
    Deferred m;
    if (!policy_.Check(job, &m)) return Say(m) ? TurnResult::kStop : TurnResult::kSkipped;
    io = job.out.Publish(job.replace);
  }
  if (!io) {
    if (io.err() == EEXIST)
      return skip(policy_.ExistsCode(), "a file of that name exists", TARVIL_MESSAGE_KEPT_EXISTING);
    if (IsDestinationFault(io.err())) return fault(io.err());
    return skip(IoErrorCode(io.err()), std::strerror(io.err()));
  }
  // The file is in place: it counts even when the answer to this report is to stop.
  reporter_.Info("Extracted " + Printable(e.shown));
  return TurnResult::kExtracted;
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
  runner_->Cancel();
  for (Slot& slot : pending) {
    if (slot.job) {
      slot.job->done.Wait();
      slot.job->out.Discard();
    }
  }
  // The folders held open go now: a stop for want of descriptors must not keep them while the
  // workers end and the folders' times are set.
  destination_->LetGo();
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
  RestoreFolderTimes(*destination_, &folder_times_);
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
