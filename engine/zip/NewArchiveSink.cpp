/*
 * Passes each entry on to stream_, which writes it into the new archive as it comes. The first
 * folder or file begins the stream through EnsureBegun. A file then goes through StartFile, Append
 * or AppendStored, and FinishFile, with StoreInstead before the last when its deflated data is not
 * to be kept. Failed writes become messages that name the archive, while a source file that cannot
 * be read or has changed gets a message with its own path.
 */
#include "engine/zip/NewArchiveSink.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "engine/codec/Crc32.h"
#include "engine/common/FileIo.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/UniqueFd.h"
#include "engine/zip/Messages.h"
#include "engine/zip/SourceFile.h"
#include "engine/zip/Workers.h"

namespace tarvil::engine::zip {

NewArchiveSink::NewArchiveSink(ArchiveFile& archive, const char* password)
    : archive_(archive), stream_(archive) {
  stream_.SetPassword(password);
}

Outcome NewArchiveSink::EnsureBegun() {
  // begun_ is set only after Begin succeeds, so a failed start is tried again by the next entry.
  if (begun_) return {};
  if (IoStatus s = stream_.Begin(); !s) return Outcome::Io(s, archive_.folder());
  begun_ = true;
  return {};
}

Outcome NewArchiveSink::WriteFailure(IoStatus status) const {
  return Outcome::Io(status, "Cannot write the archive " + archive_.path());
}

Outcome NewArchiveSink::AddFolder(const AddItem& item, const EntryData& data) {
  if (Outcome begun = EnsureBegun(); !begun) return begun;
  IoStatus s = stream_.StartEntry(item.name, 0, true);
  if (s) s = stream_.FinishEntry(false, 0, 0, 0, data.dos, data.attributes, true);
  return Written(s);
}

Outcome NewArchiveSink::StartFile(const AddItem& item) {
  if (Outcome begun = EnsureBegun(); !begun) return begun;
  // Cleared for each file, or a file stored in place would make StoreInstead skip its work for the
  // next one.
  stored_in_place_ = false;
  return Written(stream_.StartEntry(item.name, item.size));
}

Outcome NewArchiveSink::Append(const unsigned char* data, size_t n) {
  return Written(stream_.Append(data, n));
}

Outcome NewArchiveSink::AppendStored(const unsigned char* data, size_t n) {
  stored_in_place_ = true;
  return Append(data, n);
}

// The deflated data is dropped and the file read again and stored; it must still be the
// file that was packed, to the last byte.
Outcome NewArchiveSink::StoreInstead(const AddItem& item, uint32_t crc, uint64_t size) {
  // The stream already holds the file's own bytes, so there is nothing to replace.
  if (stored_in_place_) return {};
  if (IoStatus s = stream_.RewindData(); !s) return WriteFailure(s);
  const SourceFile found = AsFound(item);
  struct stat st;
  UniqueFd file;
  if (Outcome opened = OpenAsFound(found, &st, &file); !opened) return opened;
  const int fd = file.Get();
  std::vector<unsigned char> buf(kChunkBytes);
  uint32_t read_crc = 0;
  uint64_t done = 0;
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  while (done < size) {
    // Never asks for more than the packed size: with size at kChunkBytes + 10 the reads are
    // kChunkBytes and then 10 bytes.
    size_t want = static_cast<size_t>(std::min<uint64_t>(buf.size(), size - done));
    size_t got = 0;
    if (IoStatus s = ReadFull(fd, buf.data(), want, &got); !s)
      return SourceFailure(item.path, s.err(), false);
    // An early end of file means the file has shrunk since it was packed.
    if (got != want) return SourceFailure(item.path, 0, true);
    read_crc = codec::Crc32(read_crc, buf.data(), want);
    if (IoStatus s = stream_.Append(buf.data(), want); !s) return WriteFailure(s);
    done += want;
  }
  // Anything else than the file packed, to its last byte, counts as changed.
  size_t more = 0;
  // Getting one more byte shows that the file has grown, and the CRC shows different content even
  // where size and time agree. A read error at this point is reported as a change too.
  if (!ReadFull(fd, buf.data(), 1, &more) || more != 0 || read_crc != crc ||
      !StillAsOpened(found, fd, st))
    return SourceFailure(item.path, 0, true);
  return {};
}

Outcome NewArchiveSink::FinishFile(const AddItem&, const EntryData& data) {
  return Written(stream_.FinishEntry(data.deflated, data.crc, data.size, data.comp_size, data.dos,
                                     data.attributes, false));
}

Outcome NewArchiveSink::Commit() {
  if (IoStatus s = stream_.Commit(); !s) {
    // EEXIST: another add made an archive of this name since this one began.
    if (s.err() == EEXIST) return Outcome(kCodeRefused, ArchiveInUse(archive_.path()));
    return WriteFailure(s);
  }
  return {};
}

}  // namespace tarvil::engine::zip
