/*
 * Stages folders and files on libzip's handle, held by update_, and leaves the writing of the
 * archive to Commit. For a file, StartFile notes where the spill ends, Append adds packed bytes
 * there, and FinishFile makes a libzip source from that stretch or, after StoreInstead, from the
 * file on disk. Both kinds of entry end in Staged, which sets time and attributes and notes the
 * index of an entry that was replaced. Commit and NewestKept work from those indexes.
 */
#include "engine/zip/ExistingArchiveSink.h"

#include "engine/common/MessageCodes.h"
#include "engine/zip/EntrySource.h"

namespace tarvil::engine::zip {

ExistingArchiveSink::ExistingArchiveSink(ArchiveFile& archive, int level, const char* password)
    : archive_(archive), level_(level), password_(password), update_(archive) {}

std::optional<uint32_t> ExistingArchiveSink::Replaces(const std::string& name) const {
  const Existing* found = update_.Find(name);
  if (found == nullptr) return std::nullopt;
  return found->dos_time;
}

Outcome ExistingArchiveSink::CannotAdd(const AddItem& item) const {
  return Outcome(kCodeFailed, "Cannot add " + item.name + ": " + zip_strerror(update_.zip()));
}

Outcome ExistingArchiveSink::WriteFailure(IoStatus status) const {
  return Outcome::Io(status, "Cannot write beside the archive " + archive_.path());
}

void ExistingArchiveSink::Staged(zip_uint64_t index, const Existing* found, const AddItem& item,
                                 const EntryData& data) {
  zip_t* za = update_.zip();
  zip_file_set_mtime(za, index, item.mtime, 0);
  zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, data.attributes);
  // A replacement keeps the old entry's index, so that index marks the original as gone. It is
  // noted only once the staging has succeeded.
  if (found != nullptr) replaced_.insert(found->index);
}

Outcome ExistingArchiveSink::AddFolder(const AddItem& item, const EntryData& data) {
  zip_t* za = update_.zip();
  const Existing* found = update_.Find(item.name);
  zip_int64_t index;
  if (found != nullptr) {
    // zip_dir_add refuses a name that is already there, so an existing entry gets an empty source
    // in place of its data.
    zip_source_t* empty = zip_source_buffer(za, nullptr, 0, 0);
    if (empty == nullptr || zip_file_replace(za, found->index, empty, 0) != 0) {
      // libzip owns the source only after a successful replace; until then it must be freed here.
      if (empty != nullptr) zip_source_free(empty);
      return CannotAdd(item);
    }
    index = static_cast<zip_int64_t>(found->index);
  } else {
    index = zip_dir_add(za, item.name.c_str(), ZIP_FL_ENC_GUESS);
  }
  if (index < 0) return CannotAdd(item);
  zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  Staged(static_cast<zip_uint64_t>(index), found, item, data);
  return {};
}

Outcome ExistingArchiveSink::StartFile(const AddItem&) {
  // One spill serves the whole add and is made with the first file, so an add of folders alone
  // makes none.
  if (!spill_ready_) {
    if (IoStatus s = spill_.Create(archive_.folder()); !s) return Outcome::Io(s, archive_.folder());
    spill_ready_ = true;
  }
  spill_offset_ = spill_.end();
  // An earlier file may have left this true through StoreInstead.
  from_source_ = false;
  return {};
}

Outcome ExistingArchiveSink::Append(const unsigned char* data, size_t n) {
  if (IoStatus s = spill_.Append(data, n); !s) return WriteFailure(s);
  return {};
}

// The file's deflated attempt leaves the spill; libzip will read the file itself.
Outcome ExistingArchiveSink::StoreInstead(const AddItem&, uint32_t, uint64_t) {
  // Only the end mark moves back: from 5900 to 5000 for a file that began at 5000, and the next
  // file overwrites those 900 bytes.
  spill_.Rewind(spill_offset_);
  from_source_ = true;
  return {};
}

Outcome ExistingArchiveSink::FinishFile(const AddItem& item, const EntryData& data) {
  zip_t* za = update_.zip();
  Packed packed;
  packed.size = data.size;
  packed.crc = data.crc;
  packed.spill_offset = spill_offset_;
  packed.deflated = data.deflated;
  packed.comp_size = data.comp_size;
  if (from_source_) {
    packed.from_source = true;
    packed.source_path = item.path;
    packed.source_dev = item.dev;
    packed.source_ino = item.ino;
    packed.source_mtim = item.mtim;
    // The file is read again only when libzip writes the archive, so a failure then is left in
    // write_fault_ for Commit.
    packed.fault = &write_fault_;
  }
  zip_source_t* src = NewEntrySource(za, packed, spill_.fd(), item.mtime, password_);
  if (src == nullptr) return CannotAdd(item);
  const Existing* found = update_.Find(item.name);
  zip_int64_t index;
  if (found != nullptr) {
    index = zip_file_replace(za, found->index, src, 0) == 0 ? static_cast<zip_int64_t>(found->index)
                                                            : -1;
  } else {
    index = zip_file_add(za, item.name.c_str(), src, ZIP_FL_ENC_GUESS);
  }
  if (index < 0) {
    zip_source_free(src);
    return CannotAdd(item);
  }
  const auto at = static_cast<zip_uint64_t>(index);
  // With a password the method is given as deflate even for data that was stored; such an entry's
  // name goes to MarkStoredEncrypted.
  zip_set_file_compression(za, at,
                           packed.deflated || password_ != nullptr ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                           static_cast<zip_uint32_t>(level_));
  if (password_ != nullptr && !packed.deflated) archive_.MarkStoredEncrypted(item.name);
  // The source gives the data encrypted already; libzip copies it and writes the headers
  // that say so.
  if (password_ != nullptr && zip_file_set_encryption(za, at, ZIP_EM_AES_256, nullptr) != 0)
    return CannotAdd(item);
  Staged(at, found, item, data);
  return {};
}

}  // namespace tarvil::engine::zip
