/*
 * Removes the entries whose stored names equal the given specs, trying RawDelete first and falling
 * back to libzip when that does not take the archive. The fallback indexes the names an
 * UpdateWriter has read, stages every delete, and writes once at the end, so an error or a stop
 * from the Reporter while staging returns 0 before anything is committed. Either way the archive's
 * time is set only after entries were deleted.
 */
#include "engine/zip/Delete.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/zip/ArchiveTime.h"
#include "engine/zip/RawDelete.h"
#include "engine/zip/UpdateWriter.h"

namespace tarvil::engine::zip {

namespace {

int32_t DeleteThroughLibzip(ArchiveFile& archive, Reporter& reporter,
                            const std::vector<std::string>& specs, bool zip_time) {
  UpdateWriter writer(archive);
  if (Outcome opened = writer.Open(); !opened) {
    opened.Report(reporter);
    return 0;
  }
  const std::vector<std::string>& names = writer.names();
  std::unordered_map<std::string, std::vector<zip_uint64_t>> by_name;
  // Several entries may share one stored name, so each name maps to a list: names a, b, a give a
  // -> {0, 2}, and deleting a counts 2.
  for (zip_uint64_t i = 0; i < names.size(); ++i) by_name[names[i]].push_back(i);
  std::unordered_set<zip_uint64_t> deleted;
  int32_t count = 0;
  zip_t* za = writer.zip();
  for (const std::string& file_spec : specs) {
    auto found = by_name.find(file_spec);
    if (found == by_name.end() || found->second.empty()) {
      if (reporter.Error(kCodeNotFound, "Not in the archive: " + file_spec,
                         About(TARVIL_MESSAGE_NOT_FOUND, "Not in the archive: ")))
        return 0;
      continue;
    }
    for (zip_uint64_t index : found->second) {
      if (zip_delete(za, index) != 0) {
        reporter.Error(kCodeFailed, "Cannot delete " + file_spec + ": " + zip_strerror(za));
        return 0;
      }
      deleted.insert(index);
      ++count;
    }
    // With its list emptied, a spec given twice is reported as not found the second time, instead
    // of staging and counting the same indexes again.
    found->second.clear();
    if (reporter.Info("Deleted: " + file_spec)) return 0;
  }
  if (reporter.BatchFinished() || count == 0) return 0;
  if (deleted.size() == writer.count()) {
    // libzip would remove the file; the archive stays, with an end record only.
    writer.Discard();
    if (IoStatus s = archive.WriteEmpty(archive.prefix()); !s) {
      Outcome::Io(s, "Cannot write the archive " + archive.path()).Report(reporter);
      return 0;
    }
  } else if (Outcome committed = writer.Commit(deleted, SourceFault{}); !committed) {
    committed.Report(reporter);
    return 0;
  }
  if (zip_time) SetArchiveTime(archive.path(), writer.NewestKeptByName(deleted), reporter);
  return count;
}

}  // namespace

int32_t DeleteEntries(ArchiveFile& archive, Reporter& reporter,
                      const std::vector<std::string>& specs, bool zip_time) {
  // Most archives are deleted from by a raw copy; the rest go through libzip.
  RawDeleteResult raw = RawDelete(archive, reporter, specs);
  // taken settles the call even when raw.deleted is 0; falling through would put the same specs
  // through a second delete.
  if (raw.taken) {
    if (raw.deleted > 0 && zip_time) SetArchiveTime(archive.path(), raw.newest_dos, reporter);
    return raw.deleted;
  }
  return DeleteThroughLibzip(archive, reporter, specs, zip_time);
}

}  // namespace tarvil::engine::zip
