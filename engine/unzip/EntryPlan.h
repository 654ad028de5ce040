// The plan of an extraction's entries, on the calling thread and in archive order: for each
// selected entry, what it becomes on disk (its path, its folders made, a job for a worker)
// or the messages that say why it is not extracted. The checks on names come first, before
// anything in flight could change what they see; the disk is looked at once everything
// ahead of the entry that could matter to it is in place (PrepareOnDisk).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/codec/Secret.h"
#include "engine/common/Reporter.h"
#include "engine/unzip/ArchiveIndex.h"
#include "engine/unzip/Destination.h"
#include "engine/unzip/EntryJob.h"

namespace tarvil::engine::unzip {

// One selected entry's turn: messages decided ahead, and possibly a file a worker produces.
struct Slot {
  std::vector<Deferred> messages;
  bool fault = false;                       // the messages end the batch
  std::optional<FolderTimes> folder_times;  // a folder entry, restored at the end
  std::unique_ptr<EntryJob> job;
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

// What an entry that is not extracted, or fails its test, is reported as.
std::string Refusal(bool test, const EntryInfo& e, const std::string& why);

class EntryPlanner {
 public:
  // The reporter is asked for passwords; the destination is where folders are made.
  EntryPlanner(const UnzipParams& params, Reporter& reporter, const ArchiveIndex& archive,
               Destination& destination, const ExistingPolicy& policy, bool names_on_workers,
               mode_t umask);

  // The checks that look at names only (Plan), or a test's, which reads every selected
  // entry's data whatever its name or kind (PlanTest).
  Slot Plan(size_t index);
  Slot PlanTest(size_t index);
  // An entry whose bytes go to the descriptor `output`: a file is read as for a test, with
  // the checks of Plan on what it is (no folder, no link, the name the listing shows).
  Slot PlanStream(size_t index, int output);
  // The folders made, and the job set up; with few workers, the existing file looked at.
  void PrepareOnDisk(Slot* slot);

 private:
  bool Unlock(const EntryInfo& e, Slot* slot);
  bool Refusable(const EntryInfo& e, Slot* slot);
  std::shared_ptr<SharedFolder> OpenTargetFolder(const EntryInfo& e, Slot* slot);
  void Skip(Slot* slot, int code, const EntryInfo& e, const std::string& why,
            int32_t kind = TARVIL_MESSAGE_SKIPPED) {
    slot->messages.push_back({false, code, Refusal(test_, e, why), {kind, -1}});
  }
  void Info(Slot* slot, const std::string& text) { slot->messages.push_back({true, 0, text, {}}); }
  void Fault(Slot* slot, int code, const std::string& text) {
    slot->messages.push_back({false, code, text, {}});
    slot->fault = true;
  }
  bool IsLinkEntry(uint64_t hash, const std::string& folder_path) const;

  const UnzipParams& params_;
  Reporter& reporter_;
  const ArchiveIndex& archive_;
  Destination& destination_;
  const ExistingPolicy& policy_;
  const bool dir_names_;
  const bool test_;
  const bool names_on_workers_;
  const mode_t umask_;
  // The operation's password: the one given, or the last one the caller was asked for.
  codec::Secret password_;
  bool have_password_ = false;
  bool declined_ = false;  // asked for one and given none: encrypted entries are skipped
  bool retried_ = false;   // asked again after a wrong one: no more asking
  // Folder paths ("a/b/") that symbolic-link entries claim, by PathHash. Every folder of every
  // name is looked up, so the lookups cost one pass over the name, not one per folder.
  std::unordered_map<uint64_t, std::vector<std::string>> link_entries_;
};

}  // namespace tarvil::engine::unzip
