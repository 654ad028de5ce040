// The plan of an extraction's entries (see EntryPlan.h).
#include "engine/unzip/EntryPlan.h"

#include <algorithm>
#include <string_view>

#include "engine/codec/Decoder.h"
#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/Printable.h"
#include "engine/unzip/Decryption.h"

namespace tarvil::engine::unzip {

std::string Refusal(bool test, const EntryInfo& e, const std::string& why) {
  return (test ? "Failed " : "Skipped ") + Printable(e.shown) + ": " + why;
}

EntryPlanner::EntryPlanner(const UnzipParams& params, Reporter& reporter,
                           const ArchiveIndex& archive, Destination& destination,
                           const ExistingPolicy& policy, bool names_on_workers, mode_t umask)
    : params_(params),
      reporter_(reporter),
      archive_(archive),
      destination_(destination),
      policy_(policy),
      dir_names_(params.DirNames != 0),
      test_(params.TestOnly != 0),
      names_on_workers_(names_on_workers),
      umask_(umask) {
  if (params.Password != nullptr) {
    password_.Assign(params.Password);
    have_password_ = true;
  }
}

bool EntryPlanner::IsLinkEntry(uint64_t hash, const std::string& folder_path) const {
  auto it = link_entries_.find(hash);
  return it != link_entries_.end() &&
         std::find(it->second.begin(), it->second.end(), folder_path) != it->second.end();
}

// The checks that look at names only: done in archive order, before anything is in flight
// that could matter to them.
Slot EntryPlanner::Plan(size_t index) {
  Slot slot;
  slot.index = index;
  const EntryInfo& e = archive_.Entries()[index];
  TargetPath& target = slot.target;
  if (!e.local_name.empty()) {
    // Shown under one name, it would be written under the other: neither is trusted.
    Skip(&slot, kCodeFailed, e, "its local header names it " + e.local_name + " instead");
    return slot;
  }
  std::string why = SplitEntryName(e.path, dir_names_, &target);
  if (!why.empty()) {
    Skip(&slot, kCodeBadName, e, why);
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
      Skip(&slot, kCodeBadName, e, "it would pass through the symbolic link " + Printable(prefix));
      return slot;
    }
  }
  if (e.IsSymlink()) {
    link_entries_[PathHash(PathHash(hash, target.leaf), "/")].push_back(prefix + target.leaf + "/");
    Skip(&slot, kCodeBadName, e, "symbolic links are not extracted");
    return slot;
  }
  if (e.IsFolder()) {
    slot.on_disk = dir_names_;
    return slot;
  }
  if (e.unix_mode && (e.mode & 0170000) != 0 && (e.mode & 0170000) != 0100000) {
    Skip(&slot, kCodeFailed, e, "it is not a regular file");
    return slot;
  }
  if (!e.range_fault.empty()) {
    Skip(&slot, kCodeFailed, e, e.range_fault);
    return slot;
  }
  if (!Refusable(e, &slot)) return slot;
  slot.path = prefix + target.leaf;
  slot.on_disk = true;
  slot.file = true;
  return slot;
}

// A test reads every selected entry's data whatever its name or kind: nothing goes on disk.
Slot EntryPlanner::PlanTest(size_t index) {
  Slot slot;
  slot.index = index;
  const EntryInfo& e = archive_.Entries()[index];
  if (!Refusable(e, &slot)) return slot;
  auto job = std::make_unique<EntryJob>();
  job->index = index;
  job->entry = &e;
  job->test = true;
  job->keys = std::move(slot.keys);
  slot.job = std::move(job);
  slot.file = true;
  return slot;
}

Slot EntryPlanner::PlanStream(size_t index, int output) {
  const EntryInfo& e = archive_.Entries()[index];
  Slot slot;
  slot.index = index;
  if (!e.local_name.empty()) {
    Skip(&slot, kCodeFailed, e, "its local header names it " + e.local_name + " instead");
  } else if (e.IsSymlink()) {
    Skip(&slot, kCodeBadName, e, "symbolic links are not extracted");
  } else if (e.unix_mode && (e.mode & 0170000) != 0 && (e.mode & 0170000) != 0100000 &&
             !e.IsFolder()) {
    Skip(&slot, kCodeFailed, e, "it is not a regular file");
  } else if (!e.IsFolder()) {
    slot = PlanTest(index);
    if (slot.job) slot.job->output = output;
  }
  return slot;
}

// The checks on an entry's data before it is read: its range, its method, its password.
// False when it is refused (the reason is in the slot's messages).
bool EntryPlanner::Refusable(const EntryInfo& e, Slot* slot) {
  if (!e.range_fault.empty()) {
    Skip(slot, kCodeFailed, e, e.range_fault);
    return false;
  }
  if (e.encrypted) {
    std::string why = UnsupportedEncryption(e);
    if (!why.empty()) {
      Skip(slot, kCodeFailed, e, why);
      return false;
    }
  }
  if (!codec::MethodSupported(e.method)) {
    Skip(slot, kCodeFailed, e,
         "its compression method (" + codec::MethodName(e.method) + ") is not supported");
    return false;
  }
  return !e.encrypted || Unlock(e, slot);
}

// Settles the password of an encrypted entry on the calling thread, before anything is made
// for it: asks for one when none is known, and once more after the first wrong one. Declined
// at first, every encrypted entry is skipped; declined after a wrong one, the last one given
// is still tried on the entries after.
bool EntryPlanner::Unlock(const EntryInfo& e, Slot* slot) {
  for (;;) {
    if (!have_password_) {
      if (declined_) {
        Skip(slot, kCodeFailed, e, "it is encrypted and no password was given",
             TARVIL_MESSAGE_NO_PASSWORD);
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
    if (Outcome checked = CheckPassword(archive_.Fd(), e, password_.View(), keys.get()); !checked) {
      Skip(slot, checked.code(), e, checked.message());
      return false;
    }
    if (keys->Opens()) {
      slot->keys = std::move(keys);
      return true;
    }
    if (!retried_) {
      retried_ = true;
      have_password_ = false;
      continue;
    }
    Skip(slot, kCodeFailed, e, "the password is wrong", TARVIL_MESSAGE_WRONG_PASSWORD);
    return false;
  }
}

std::shared_ptr<SharedFolder> EntryPlanner::OpenTargetFolder(const EntryInfo& e, Slot* slot) {
  std::vector<size_t> created;
  const TargetPath& target = slot->target;
  std::shared_ptr<SharedFolder> folder;
  const Outcome opened =
      destination_.OpenFolder(target.folders, target.folders.size(), true, &folder, &created);
  slot->created_folders.insert(slot->created_folders.end(), created.begin(), created.end());
  if (opened) return folder;
  const std::string why = Printable(opened.message());
  if (IsDestinationFault(opened.err()))
    Fault(slot, opened.code(), "Cannot extract " + Printable(e.shown) + ": " + why);
  else
    Skip(slot, kCodeRefused, e, why);
  return nullptr;
}

void EntryPlanner::PrepareOnDisk(Slot* slot) {
  const EntryInfo& e = archive_.Entries()[slot->index];
  const TargetPath& target = slot->target;
  std::shared_ptr<SharedFolder> folder = OpenTargetFolder(e, slot);
  if (!folder) return;
  if (!slot->file) {
    slot->folder_times =
        FolderTimes{target.folders, static_cast<mode_t>(e.mode & 0777), e.unix_mode, e.mtime};
    return Info(slot, "Created folder " + Printable(e.shown));
  }

  auto job = std::make_unique<EntryJob>();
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
      !policy_.freshen && destination_.ClaimFree(folder_hash, PathHash(folder_hash, target.leaf));
  if (!names_on_workers_) {
    Deferred message;
    if (!policy_.Check(*job, &message)) return slot->messages.push_back(std::move(message));
  }
  slot->job = std::move(job);
}

}  // namespace tarvil::engine::unzip
