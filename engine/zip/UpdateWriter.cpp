/*
 * Reads an existing archive's entries through libzip and writes it anew with the changes staged on
 * the same handle. Open comes first: it makes the handle and fills the name map and list that the
 * lookups and newest-time queries use. Commit then stages the entries libzip would copy wrongly
 * and lets zip_close write everything. The handle stays with za_ until zip_close succeeds, so a
 * failed update is discarded with it.
 */
#include "engine/zip/UpdateWriter.h"

#include <algorithm>
#include <cstring>

#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/format/DosTime.h"
#include "engine/zip/EntrySource.h"
#include "engine/zip/Messages.h"

namespace tarvil::engine::zip {

Outcome UpdateWriter::Open() {
  const std::string fault = archive_.FindPrefix();
  if (!fault.empty())
    return Outcome(kCodeFailed, "Cannot change the archive " + archive_.path() + ": " + fault);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = archive_.NewSource(&error);
  zip_t* za = src == nullptr
                  ? nullptr
                  : zip_open_from_source(src, archive_.exists() ? 0 : ZIP_CREATE, &error);
  if (za == nullptr) {
    // libzip takes over src only when the open succeeds; after a failure it is still ours to free.
    if (src != nullptr) zip_source_free(src);
    // The message is copied before zip_error_fini, which may free the text behind
    // zip_error_strerror. A read error is mapped from its errno; other errors give 3.
    Outcome failed(
        zip_error_code_zip(&error) == ZIP_ER_READ ? IoErrorCode(zip_error_code_system(&error)) : 3,
        "Cannot read the archive " + archive_.path() + ": " + zip_error_strerror(&error));
    zip_error_fini(&error);
    return failed;
  }
  zip_error_fini(&error);
  za_.reset(za);
  zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    zip_stat_t st;
    if (name == nullptr ||
        zip_stat_index(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0)
      continue;
    uint32_t dos = (st.valid & ZIP_STAT_MTIME) ? format::DosTimeFromUnix(st.mtime) : 0;
    // emplace keeps the first of equal names: with "a" at indexes 0 and 3, Find gives 0, while
    // names_ lists both.
    existing_.emplace(name, Existing{static_cast<zip_uint64_t>(i), dos});
    names_.emplace_back(name);
  }
  count_ = static_cast<uint64_t>(n);
  return {};
}

const Existing* UpdateWriter::Find(const std::string& name) const {
  auto found = existing_.find(name);
  return found == existing_.end() ? nullptr : &found->second;
}

// Goes by the map, so a later duplicate does not count: with "a" at 0 and 3 and 0 dropped, "a"
// adds nothing here, while NewestKeptByName still takes its first time through index 3. The result
// is 0 when nothing is kept.
uint32_t UpdateWriter::NewestKept(const std::unordered_set<zip_uint64_t>& dropped) const {
  uint32_t newest = 0;
  for (const auto& [name, e] : existing_)
    if (!dropped.count(e.index)) newest = std::max(newest, e.dos_time);
  return newest;
}

uint32_t UpdateWriter::NewestKeptByName(const std::unordered_set<zip_uint64_t>& dropped) const {
  uint32_t newest = 0;
  for (zip_uint64_t i = 0; i < names_.size(); ++i)
    if (!dropped.count(i)) newest = std::max(newest, existing_.at(names_[i]).dos_time);
  return newest;
}

// libzip 1.7.3 rewrites the local header of a copied entry whose size is exactly
// 0xFFFFFFFF without the Zip64 values; such entries go in as new ones with their data
// copied raw, which libzip writes correctly.
Outcome UpdateWriter::ReaddMarkerSizedEntries(const std::unordered_set<zip_uint64_t>& dropped) {
  zip_t* za = za_.get();
  for (zip_uint64_t i = 0; i < count_; ++i) {
    zip_stat_t st;
    if (dropped.count(i) || zip_stat_index(za, i, 0, &st) != 0) continue;
    // Equality, not a range: sizes of 0xFFFFFFFE and 0x100000000 are both left to libzip's own
    // copy.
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
        zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) != 0)
      return Outcome(kCodeFailed, "Cannot read the archive " + archive_.path() + ": bad directory");
    zip_source_t* src = NewEntrySource(za, packed, -1, st.mtime);
    if (src == nullptr || zip_file_replace(za, i, src, 0) != 0) {
      if (src != nullptr) zip_source_free(src);
      return Outcome(kCodeFailed, "Cannot copy " + names_[i] + ": " + zip_strerror(za));
    }
    zip_set_file_compression(za, i, st.comp_method, 0);
    zip_file_set_mtime(za, i, st.mtime, 0);
    zip_file_set_external_attributes(za, i, 0, opsys, attributes);
  }
  return {};
}

Outcome UpdateWriter::Commit(const std::unordered_set<zip_uint64_t>& dropped,
                             const SourceFault& fault) {
  zip_t* za = za_.get();
  if (Outcome readded = ReaddMarkerSizedEntries(dropped); !readded) return readded;
  // The staged sources are read during this call, so fault is looked at only after it.
  if (zip_close(za) != 0) {
    // za_ still owns the handle; discarding it drops the staged changes.
    if (!fault.path.empty()) return SourceFailure(fault.path, fault.err, fault.changed);
    zip_error_t* error = zip_get_error(za);
    int sys = archive_.last_errno() != 0 ? archive_.last_errno() : zip_error_code_system(error);
    // A changed source gives 5 whatever the errno; otherwise a positive errno decides, and without
    // one the code is 1.
    int code = zip_error_code_zip(error) == ZIP_ER_CHANGED ? 5 : (sys > 0 ? IoErrorCode(sys) : 1);
    return Outcome(
        code, "Cannot write the archive " + archive_.path() + ": " + zip_error_strerror(error));
  }
  // zip_close has already freed the handle, so the deleter must not run zip_discard on it.
  za_.release();
  return {};
}

}  // namespace tarvil::engine::zip
