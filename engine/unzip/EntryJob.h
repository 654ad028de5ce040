// The entry job: one file decoded, checked and written on a worker, under no name until its
// turn (or, with workers to spare, under its own when nothing is to be replaced). It sends no
// report: what it leaves in the job is read on the calling thread in the entry's turn.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/common/Reporter.h"
#include "engine/common/ThreadPool.h"
#include "engine/unzip/ArchiveIndex.h"
#include "engine/unzip/Decryption.h"
#include "engine/unzip/Destination.h"

namespace tarvil::engine::unzip {

// What whole-buffer inflating may hold on all workers together; at least one entry's need.
constexpr uint64_t kWholeBufferBudget = 160u << 20;

// A message that an entry's turn sends: decided ahead, sent in order.
struct Deferred {
  bool info;
  int code;
  std::string text;
  MessageTag tag = {TARVIL_MESSAGE_SKIPPED, -1};
};

// The decoding and writing of one file on a worker. The worker leaves the file complete
// under its temporary name; the calling thread reports it and renames it into place.
struct EntryJob {
  enum class Result { kOk, kNotWritten, kNoDecoder, kSkip, kFault, kCancelled };

  size_t index = 0;
  const EntryInfo* entry = nullptr;
  bool test = false;                // read and check only: no file, no name
  int output = -1;                  // with test: the descriptor the bytes are written to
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
  int code = 0;                       // kSkip, kNoDecoder: the message code
  int kind = TARVIL_MESSAGE_SKIPPED;  // kSkip: what the message is
  int err = 0;                        // kFault: errno
  std::string why;                    // kNoDecoder, kSkip: why
  Deferred message;                   // kNotWritten: what the entry's turn says instead
};

// What a file already at an entry's name means, by OverWrite, Update and Freshen.
struct ExistingPolicy {
  bool overwrite = false;
  bool update = false;
  bool freshen = false;

  // A file of the entry's name is there: kept as asked without OverWrite, an error with it.
  int ExistsCode() const;
  // Looks at the job's name: true when the file is to be written (job.replace says whether
  // it replaces one), else false with what the entry's turn says instead. Nothing in flight
  // can change that name before the entry's turn, so the answer on a worker is the one the
  // calling thread would get.
  bool Check(EntryJob& job, Deferred* message) const;
};

// Whole-buffer inflating holds an entry's input and output at once; this caps what all
// workers hold together. A worker waits for room; holders never wait on anything else.
class MemoryBudget {
 public:
  explicit MemoryBudget(uint64_t total) : left_(total) {}
  void Take(uint64_t n);
  void Give(uint64_t n);

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  uint64_t left_;
};

// What the workers of one extraction share: the archive, the rules for existing files, the
// memory budget and the stop.
class JobRunner {
 public:
  JobRunner(const ArchiveIndex& archive, const ExistingPolicy& policy, bool names_on_workers,
            mode_t umask)
      : archive_(archive), policy_(policy), names_on_workers_(names_on_workers), umask_(umask) {}

  // On a worker: everything about one file that does not report. Mirrors what its turn will
  // say, so that the reports are those of a one-thread run.
  void Produce(EntryJob& job);
  // After a stop: the workers leave what they do.
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }

 private:
  bool Cancelled() const { return cancel_.load(std::memory_order_relaxed); }

  const ArchiveIndex& archive_;
  const ExistingPolicy& policy_;
  const bool names_on_workers_;
  const mode_t umask_;
  std::atomic<bool> cancel_{false};
  MemoryBudget budget_{kWholeBufferBudget};
};

}  // namespace tarvil::engine::unzip
