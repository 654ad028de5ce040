#include "archive/LocalHeaderReader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "archive/Archiver.h"
#include "engine/common/EntryNames.h"
#include "engine/common/RegionBytes.h"
#include "rtl/Exceptions.h"

namespace tarvil {

namespace {

constexpr uint32_t kLocalHeader = 0x04034B50;
constexpr uint32_t kCentralHeader = 0x02014B50;
constexpr uint32_t kEndRecord = 0x06054B50;
constexpr uint32_t kZip64End = 0x06064B50;
constexpr uint32_t kZip64Locator = 0x07064B50;
constexpr uint16_t kFlagDataDescriptor = 0x0008;
constexpr uint64_t kCentralHeaderSize = 46;
constexpr uint64_t kLocalHeaderSize = 30;
constexpr uint64_t kEndRecordSize = 22;
constexpr uint32_t kZip64Marker = 0xFFFFFFFF;
constexpr uint16_t kZip64ExtraId = 0x0001;

uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const uint8_t* p) {
  return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

[[noreturn]] void Fail(int n) {
  // Only the first text has the capital F.
  if (n == 1) throw rtl::EStreamError("Error 1 reading Zip File");
  throw rtl::EStreamError("Error " + std::to_string(n) + " reading Zip file");
}

// The walk's failures, thrown inside the reader only; Fail turns them into the stream error
// once the central directory has had its say.
struct WalkError {
  int n;
};
[[noreturn]] void Stop(int n) {
  throw WalkError{n};
}

// A read-only file taken forward through one buffer; moves that land inside the buffer
// cost nothing, longer ones seek.
class BufferedFile {
 public:
  explicit BufferedFile(const std::string& path) {
    // O_NONBLOCK: a FIFO or a device put in the file's place must not hang the open.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (fd_ >= 0) ::close(fd_);
      throw rtl::EFOpenError(path);
    }
    size_ = static_cast<uint64_t>(st.st_size);
    buf_ = std::make_unique<uint8_t[]>(kCapacity);
  }
  ~BufferedFile() { ::close(fd_); }
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  uint64_t Size() const { return size_; }
  uint64_t Position() const { return bufStart_ + off_; }
  int Fd() const { return fd_; }

  // Copies up to n bytes; fewer only at the end of the file or on a read error.
  size_t Read(void* dst, size_t n) {
    auto* out = static_cast<uint8_t*>(dst);
    size_t done = 0;
    while (done < n) {
      if (off_ == bufLen_ && !Refill()) break;
      const size_t take = std::min(n - done, bufLen_ - off_);
      std::memcpy(out + done, buf_.get() + off_, take);
      off_ += take;
      done += take;
    }
    return done;
  }

  // n bytes at offset, without moving the walk's position; false when they are not all there.
  bool ReadAt(uint64_t offset, void* dst, size_t n) const {
    auto* out = static_cast<uint8_t*>(dst);
    while (n > 0) {
      const ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      out += got;
      n -= static_cast<size_t>(got);
      offset += static_cast<uint64_t>(got);
    }
    return true;
  }

  // Passes over unrecognised bytes as the walk does, 4 at a time from the position, but
  // inside the buffer: stops at the first 4 bytes there that are one of the walk's three
  // signatures, or where the next 4 bytes are not all in the buffer (the walk reads those
  // itself). A file of zeros is thus crossed at the speed of reading it.
  void PassUnrecognised() {
    for (;;) {
      while (bufLen_ - off_ >= 4) {
        const uint8_t* p = buf_.get() + off_;
        if (p[0] == 'P' && p[1] == 'K' &&
            ((p[2] == 3 && p[3] == 4) || (p[2] == 1 && p[3] == 2) || (p[2] == 5 && p[3] == 6)))
          return;
        off_ += 4;
      }
      if (off_ != bufLen_ || !Refill()) return;
    }
  }

  // Moves forward by n bytes; true when the position is then where it should be.
  bool Skip(uint64_t n) {
    if (n <= bufLen_ - off_) {
      off_ += static_cast<size_t>(n);
      return true;
    }
    const uint64_t target = Position() + n;
    const off_t reached = ::lseek(fd_, static_cast<off_t>(target), SEEK_SET);
    bufStart_ = target;
    bufLen_ = 0;
    off_ = 0;
    return reached >= 0 && static_cast<uint64_t>(reached) == target;
  }

 private:
  static constexpr size_t kCapacity = 64 * 1024;

  bool Refill() {
    bufStart_ += bufLen_;
    off_ = 0;
    bufLen_ = 0;
    for (;;) {
      const ssize_t got = ::read(fd_, buf_.get(), kCapacity);
      if (got > 0) {
        bufLen_ = static_cast<size_t>(got);
        return true;
      }
      if (got < 0 && errno == EINTR) continue;
      return false;
    }
  }

  int fd_ = -1;
  uint64_t size_ = 0;
  std::unique_ptr<uint8_t[]> buf_;
  uint64_t bufStart_ = 0;  // file offset of buf_[0]
  size_t bufLen_ = 0;
  size_t off_ = 0;
};

// Takes the real sizes from a Zip64 record of the local extra field. The record lists the
// uncompressed size, then the compressed size, each only when its 32-bit field is the marker
// (a local header should carry both).
void ApplyZip64(std::string_view extra, ZipDirEntry& entry) {
  const auto* p = reinterpret_cast<const uint8_t*>(extra.data());
  size_t i = 0;
  while (i + 4 <= extra.size()) {
    const uint16_t id = Le16(p + i);
    const size_t len = Le16(p + i + 2);
    if (i + 4 + len > extra.size()) return;
    if (id == kZip64ExtraId) {
      const uint8_t* field = p + i + 4;
      if (len >= 16) {
        if (entry.UncompressedSize == kZip64Marker) entry.UncompressedSize = Le64(field);
        if (entry.CompressedSize == kZip64Marker) entry.CompressedSize = Le64(field + 8);
      } else if (len >= 8) {
        if (entry.UncompressedSize == kZip64Marker)
          entry.UncompressedSize = Le64(field);
        else
          entry.CompressedSize = Le64(field);
      }
      return;
    }
    i += 4 + len;
  }
}

// What the walk found of one entry besides its ZipDirEntry.
struct Walked {
  uint64_t headerAt = 0;
  bool streamed = false;  // sizes left to a data descriptor: the walk cannot step over the data
};

// The specified walk of the local headers. Throws WalkError; the entries found before stay.
void Walk(BufferedFile& file, std::vector<ZipDirEntry>& entries, std::vector<Walked>& walked) {
  const __int128 dataLimit = static_cast<__int128>(file.Size()) - kEndRecordSize;
  for (;;) {
    uint8_t sig[4];
    const uint64_t at = file.Position();
    if (file.Read(sig, 4) < 4) Stop(1);
    const uint32_t signature = Le32(sig);
    if (signature == kCentralHeader || signature == kEndRecord) break;
    if (signature != kLocalHeader) {  // passed over in steps of 4
      file.PassUnrecognised();
      continue;
    }

    uint8_t h[26];
    if (file.Read(h, sizeof h) < sizeof h) Stop(2);
    ZipDirEntry entry;
    entry.VersionNeeded = Le16(h + 0);
    entry.GeneralFlags = Le16(h + 2);
    entry.CompressionMethod = Le16(h + 4);
    entry.DateTime = Le32(h + 6);
    entry.CRC32 = Le32(h + 10);
    entry.CompressedSize = Le32(h + 14);
    entry.UncompressedSize = Le32(h + 18);
    entry.FileNameLength = Le16(h + 22);
    entry.ExtraFieldLength = Le16(h + 24);
    entry.FileName.resize(entry.FileNameLength);
    if (file.Read(entry.FileName.data(), entry.FileNameLength) < entry.FileNameLength) Stop(2);
    const size_t nul = entry.FileName.find('\0');
    if (nul != std::string::npos) entry.FileName.resize(nul);
    walked.push_back({at, (entry.GeneralFlags & kFlagDataDescriptor) != 0 &&
                              entry.CompressedSize == 0 && entry.UncompressedSize == 0});
    entries.push_back(std::move(entry));
    ZipDirEntry& e = entries.back();

    const uint64_t p = file.Position();
    const uint64_t m = e.ExtraFieldLength;
    bool extraPassed = false;
    if (m > 0 && (e.CompressedSize == kZip64Marker || e.UncompressedSize == kZip64Marker)) {
      // The one case in which the extra field is read: a Zip64 entry keeps its real sizes
      // there.
      std::string extra(m, '\0');
      if (file.Read(extra.data(), m) < m) Stop(3);  // the field itself runs past the end
      ApplyZip64(extra, e);
      extraPassed = true;
    }
    if (static_cast<__int128>(p) + m + e.CompressedSize > dataLimit) Stop(3);
    if (m > 0 && !extraPassed && !file.Skip(m)) Stop(4);
    if (!file.Skip(e.CompressedSize)) Stop(5);
  }
}

// One record of the central directory, as the entry list takes it.
struct CentralEntry {
  ZipDirEntry entry;
  std::string stored;  // the whole stored name (FileName ends at a NUL)
  uint64_t headerAt = 0;
  uint16_t madeBy = 0;
  uint32_t external = 0;
  std::string extra;
  uint64_t dataEnd = 0;  // set by Check: the end of the entry's data
};

struct CentralDirectory {
  bool endFound = false;  // the file ends with an end record (found the standard way)
  bool read = false;      // and its directory was read whole
  uint64_t count = 0;     // the entries the end record counts
  uint64_t start = 0;     // where the directory starts in this file
  std::vector<CentralEntry> entries;
};

// Finds the end record as every reader does (the last one whose comment fits the file's
// tail), follows a Zip64 locator, and reads the directory it names. A program put in front of
// an archive without its offsets being moved shifts them all: the directory then ends where
// the end record begins.
CentralDirectory ReadCentral(const BufferedFile& file) {
  CentralDirectory cd;
  const uint64_t size = file.Size();
  if (size < kEndRecordSize) return cd;
  const uint64_t tailSize = std::min<uint64_t>(size, kEndRecordSize + 65535);
  std::vector<uint8_t> tail(tailSize);
  if (!file.ReadAt(size - tailSize, tail.data(), tailSize)) return cd;
  int64_t found = -1;
  for (int64_t i = static_cast<int64_t>(tailSize - kEndRecordSize); i >= 0; --i) {
    if (Le32(&tail[i]) == kEndRecord &&
        static_cast<uint64_t>(i) + kEndRecordSize + Le16(&tail[i + 20]) <= tailSize) {
      found = i;
      break;
    }
  }
  if (found < 0) return cd;
  cd.endFound = true;
  const uint8_t* end = &tail[found];
  uint64_t endAt = size - tailSize + static_cast<uint64_t>(found);
  cd.count = Le16(end + 10);
  uint64_t dirSize = Le32(end + 12);
  uint64_t dirAt = Le32(end + 16);
  uint8_t locator[20];
  if (endAt >= 20 && file.ReadAt(endAt - 20, locator, 20) && Le32(locator) == kZip64Locator) {
    uint8_t rec[56];
    uint64_t recAt = Le64(locator + 8);
    bool ok = recAt + 56 <= endAt && file.ReadAt(recAt, rec, 56) && Le32(rec) == kZip64End;
    if (!ok && endAt >= 20 + 56) {
      recAt = endAt - 20 - 56;
      ok = file.ReadAt(recAt, rec, 56) && Le32(rec) == kZip64End;
    }
    if (!ok) return cd;
    cd.count = Le64(rec + 32);
    dirSize = Le64(rec + 40);
    dirAt = Le64(rec + 48);
    endAt = recAt;
  }
  if (dirSize > endAt || cd.count > dirSize / kCentralHeaderSize) return cd;
  uint64_t shift = 0;
  const uint64_t realAt = endAt - dirSize;
  if (realAt != dirAt) {
    uint8_t sig[4];
    const bool stated = dirAt < endAt && file.ReadAt(dirAt, sig, 4) && Le32(sig) == kCentralHeader;
    if (stated || realAt < dirAt) return cd;
    shift = realAt - dirAt;
  }
  cd.start = realAt;
  // Read only as far as it holds records: the claimed size and count decide no allocation.
  engine::RegionBytes dir(file.Fd(), realAt, dirSize);
  cd.entries.reserve(static_cast<size_t>(std::min<uint64_t>(cd.count, 1u << 16)));
  size_t at = 0;
  for (uint64_t i = 0; i < cd.count; ++i) {
    if (!dir.Ensure(at + kCentralHeaderSize) || Le32(dir.data() + at) != kCentralHeader) return cd;
    const size_t nameLen = Le16(dir.data() + at + 28), extraLen = Le16(dir.data() + at + 30),
                 commentLen = Le16(dir.data() + at + 32);
    if (!dir.Ensure(at + kCentralHeaderSize + nameLen + extraLen + commentLen)) return cd;
    const uint8_t* h = dir.data() + at;
    CentralEntry c;
    c.madeBy = Le16(h + 4);
    c.entry.VersionNeeded = Le16(h + 6);
    c.entry.GeneralFlags = Le16(h + 8);
    c.entry.CompressionMethod = Le16(h + 10);
    c.entry.DateTime = Le32(h + 12);
    c.entry.CRC32 = Le32(h + 16);
    c.entry.CompressedSize = Le32(h + 20);
    c.entry.UncompressedSize = Le32(h + 24);
    c.entry.FileNameLength = static_cast<uint16_t>(nameLen);
    c.external = Le32(h + 38);
    c.headerAt = Le32(h + 42);
    c.stored.assign(reinterpret_cast<const char*>(h + kCentralHeaderSize), nameLen);
    c.entry.FileName = c.stored.substr(0, c.stored.find('\0'));
    c.extra.assign(reinterpret_cast<const char*>(h + kCentralHeaderSize + nameLen), extraLen);
    // Zip64: the sizes, then the offset, each present only when its field is the marker.
    const uint8_t* x = h + kCentralHeaderSize + nameLen;
    for (size_t j = 0; j + 4 <= extraLen;) {
      const size_t len = Le16(x + j + 2);
      if (j + 4 + len > extraLen) break;
      if (Le16(x + j) == kZip64ExtraId) {
        size_t k = j + 4;
        const size_t fieldEnd = j + 4 + len;
        if (c.entry.UncompressedSize == kZip64Marker && k + 8 <= fieldEnd) {
          c.entry.UncompressedSize = Le64(x + k);
          k += 8;
        }
        if (c.entry.CompressedSize == kZip64Marker && k + 8 <= fieldEnd) {
          c.entry.CompressedSize = Le64(x + k);
          k += 8;
        }
        if (c.headerAt == kZip64Marker && k + 8 <= fieldEnd) c.headerAt = Le64(x + k);
        break;
      }
      j += 4 + len;
    }
    c.headerAt += shift;
    cd.entries.push_back(std::move(c));
    at += kCentralHeaderSize + nameLen + extraLen + commentLen;
  }
  cd.read = true;
  return cd;
}

// The directory is taken only when it holds up against the local headers: each of its entries
// has a local header where it says, whose data (by the directory's size) ends before the
// directory, does not share bytes with another entry's, and has the size the header gives
// unless that header left it to a data descriptor; and every header the walk found is one of
// them, or lies inside one's data (a stored archive, say, whose headers the walk stepped on).
bool Check(const BufferedFile& file, CentralDirectory& cd, const std::vector<Walked>& walked) {
  std::vector<std::pair<uint64_t, uint64_t>> ranges;  // header, end of data
  ranges.reserve(cd.entries.size());
  for (CentralEntry& c : cd.entries) {
    uint8_t lh[kLocalHeaderSize];
    if (c.headerAt > cd.start || cd.start - c.headerAt < kLocalHeaderSize ||
        !file.ReadAt(c.headerAt, lh, sizeof lh) || Le32(lh) != kLocalHeader)
      return false;
    const uint64_t dataAt = c.headerAt + kLocalHeaderSize + Le16(lh + 26) + Le16(lh + 28);
    if (dataAt > cd.start || c.entry.CompressedSize > cd.start - dataAt) return false;
    const uint32_t localComp = Le32(lh + 18);
    const bool deferred = (Le16(lh + 6) & kFlagDataDescriptor) != 0 && localComp == 0;
    if (!deferred && localComp != kZip64Marker && localComp != c.entry.CompressedSize) return false;
    c.entry.ExtraFieldLength = Le16(lh + 28);
    c.dataEnd = dataAt + c.entry.CompressedSize;
    ranges.emplace_back(c.headerAt, c.dataEnd);
  }
  std::sort(ranges.begin(), ranges.end());
  for (size_t i = 1; i < ranges.size(); ++i)
    if (ranges[i].first < ranges[i - 1].second) return false;
  for (const Walked& w : walked) {
    auto it =
        std::upper_bound(ranges.begin(), ranges.end(), std::make_pair(w.headerAt, UINT64_MAX));
    if (it == ranges.begin() || w.headerAt >= std::prev(it)->second) return false;
  }
  return true;
}

// The names as people read them, decided once for the whole list.
void DecideNames(std::vector<ZipDirEntry>& entries, const std::vector<names::NameFacts>& facts,
                 const std::string& codePage, std::string* chosen) {
  std::vector<names::EntryName> decided = names::DecideNames(facts, codePage, chosen);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (decided[i].disk != decided[i].display)
      entries[i].DiskNameIfOther = std::move(decided[i].disk);
    entries[i].DisplayName = std::move(decided[i].display);
  }
}

names::NameFacts Facts(const ZipDirEntry& e) {
  names::NameFacts f;
  f.stored = e.FileName;
  f.flags = e.GeneralFlags;
  f.has_data = e.UncompressedSize > 0;
  return f;
}

names::NameFacts Facts(const CentralEntry& c) {
  names::NameFacts f = Facts(c.entry);
  f.stored = c.entry.FileName;
  f.host = c.madeBy >> 8;
  f.external = c.external;
  f.extra = c.extra;
  return f;
}

}  // namespace

void ReadLocalHeaders(const std::string& path, std::vector<ZipDirEntry>& entries,
                      const std::string& codePage, std::string* chosen) {
  BufferedFile file(path);
  std::vector<Walked> walked;
  int error = 0;
  try {
    Walk(file, entries, walked);
  } catch (const WalkError& e) {
    error = e.n;
  }
  CentralDirectory cd = ReadCentral(file);
  const bool streamed =
      std::any_of(walked.begin(), walked.end(), [](const Walked& w) { return w.streamed; });
  const bool incomplete =
      streamed || (error == 0 && entries.size() < cd.count) || (error == 1 && cd.endFound);
  std::vector<names::NameFacts> facts;
  facts.reserve(entries.size());
  if (incomplete && cd.read && Check(file, cd, walked)) {
    // The walk could not see every entry; the directory lists them all, in its order.
    entries.clear();
    for (const CentralEntry& c : cd.entries) {
      entries.push_back(c.entry);
      facts.push_back(Facts(c));
    }
    error = 0;
  } else {
    // The directory still says who made each entry and how; it is matched by header offset.
    std::vector<std::pair<uint64_t, size_t>> byOffset;
    if (cd.read) {
      for (size_t i = 0; i < cd.entries.size(); ++i)
        byOffset.emplace_back(cd.entries[i].headerAt, i);
      std::sort(byOffset.begin(), byOffset.end());
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      auto it = std::lower_bound(byOffset.begin(), byOffset.end(),
                                 std::make_pair(walked[i].headerAt, size_t{0}));
      if (it != byOffset.end() && it->first == walked[i].headerAt &&
          cd.entries[it->second].entry.FileName == entries[i].FileName) {
        names::NameFacts f = Facts(cd.entries[it->second]);
        f.has_data = entries[i].UncompressedSize > 0;
        facts.push_back(f);
      } else {
        facts.push_back(Facts(entries[i]));
      }
    }
  }
  DecideNames(entries, facts, codePage, chosen);
  if (error != 0) Fail(error);
}

}  // namespace tarvil
