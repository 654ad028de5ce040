#include "archive/LocalHeaderReader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "archive/ZipDirEntry.h"
#include "engine/common/EntryNames.h"
#include "engine/common/FileIo.h"
#include "engine/common/RegionBytes.h"
#include "engine/format/Directory.h"
#include "rtl/Exceptions.h"

namespace tarvil {

namespace {

using namespace engine::format;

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
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      if (fd_ >= 0) ::close(fd_);
      throw rtl::EFOpenError(path);
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      ::close(fd_);
      if (held) throw rtl::EArchiveInUse(path);
      throw rtl::EFOpenError(path);
    }
    size_ = static_cast<uint64_t>(st.st_size);
    buf_.reset(new uint8_t[kCapacity]);  // not zeroed: only bytes read are looked at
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

// What the walk found besides the entries: where each header starts (in increasing order),
// whether any entry left its sizes to a data descriptor (the walk cannot step over its data),
// and the local extra fields that name their entry in Unicode (a Unicode Path field): the
// name then shown is the one the extraction writes, whatever bytes the directory holds.
struct Walked {
  std::vector<uint64_t> headerAt;
  bool streamed = false;
  std::vector<std::pair<size_t, std::string>> unicodeExtra;  // by entry, in entry order
};

void KeepUnicodeExtra(const std::vector<unsigned char>& extra, size_t entry, Walked& w) {
  const unsigned char* data = nullptr;
  size_t size = 0;
  if (FindExtra(extra.data(), extra.size(), kExtraUnicodePath, &data, &size))
    w.unicodeExtra.emplace_back(entry, std::string(extra.begin(), extra.end()));
}

// The kept extra field of entry i among extras sorted by entry ("" when none).
std::string_view ExtraOf(const std::vector<std::pair<size_t, std::string>>& extras, size_t i) {
  auto it = std::lower_bound(extras.begin(), extras.end(), i,
                             [](const auto& kept, size_t n) { return kept.first < n; });
  return it != extras.end() && it->first == i ? std::string_view(it->second) : std::string_view();
}

// The fields a local header and a central record share, as an entry holds them.
template <class Record>
ZipDirEntry EntryOf(const Record& r, uint64_t compSize, uint64_t size) {
  ZipDirEntry e;
  e.VersionNeeded = r.needed;
  e.GeneralFlags = r.flags;
  e.CompressionMethod = r.method;
  e.DateTime = r.dos_time;
  e.CRC32 = r.crc;
  e.CompressedSize = compSize;
  e.UncompressedSize = size;
  e.FileNameLength = r.name_size;
  return e;
}

// The specified walk of the local headers. Throws WalkError; the entries found before stay.
void Walk(BufferedFile& file, std::vector<ZipDirEntry>& entries, Walked& walked, NameStore& names) {
  std::string name;
  const __int128 dataLimit = static_cast<__int128>(file.Size()) - kEndRecordSize;
  std::vector<unsigned char> extraBytes;  // one entry's extra field at a time
  for (;;) {
    unsigned char h[kLocalHeaderSize];
    const uint64_t at = file.Position();
    if (file.Read(h, 4) < 4) Stop(1);
    const uint32_t signature = Le32(h);
    if (signature == kCentralSig || signature == kEndSig) break;
    if (signature != kLocalSig) {  // passed over in steps of 4
      file.PassUnrecognised();
      continue;
    }

    if (file.Read(h + 4, kLocalHeaderSize - 4) < kLocalHeaderSize - 4) Stop(2);
    LocalHeader local;
    (void)ReadLocalHeader(h, sizeof h, &local);
    ZipDirEntry entry = EntryOf(local, local.comp_size, local.size);
    entry.ExtraFieldLength = local.extra_size;
    name.resize(entry.FileNameLength);
    if (file.Read(name.data(), entry.FileNameLength) < entry.FileNameLength) Stop(2);
    entry.FileName = names.Add(std::string_view(name).substr(0, name.find('\0')));
    walked.headerAt.push_back(at);
    walked.streamed = walked.streamed || ((local.flags & kFlagDataDescriptor) != 0 &&
                                          local.comp_size == 0 && local.size == 0);
    entries.push_back(std::move(entry));
    ZipDirEntry& e = entries.back();

    const uint64_t p = file.Position();
    const uint64_t m = e.ExtraFieldLength;
    bool extraPassed = false;
    if (m > 0 && (local.comp_size == kMarker32 || local.size == kMarker32)) {
      // The one case in which the extra field is read: a Zip64 entry keeps its real sizes
      // there.
      std::vector<unsigned char> extra(m);
      if (file.Read(extra.data(), m) < m) Stop(3);  // the field itself runs past the end
      const LocalSizes sizes = ReadLocalSizes(local, extra.data(), extra.size());
      e.CompressedSize = sizes.comp_size;
      e.UncompressedSize = sizes.size;
      KeepUnicodeExtra(extra, entries.size() - 1, walked);
      extraPassed = true;
    }
    if (static_cast<__int128>(p) + m + e.CompressedSize > dataLimit) Stop(3);
    if (m > 0 && !extraPassed) {
      extraBytes.resize(m);
      if (file.Read(extraBytes.data(), m) < m) Stop(4);
      KeepUnicodeExtra(extraBytes, entries.size() - 1, walked);
    }
    if (!file.Skip(e.CompressedSize)) Stop(5);
  }
}

// One record of the central directory, as the entry list takes it.
struct CentralEntry {
  ZipDirEntry entry;
  uint64_t headerAt = 0;
  uint16_t madeBy = 0;
  uint32_t external = 0;
  std::string extra;
};

struct CentralDirectory {
  bool read = false;   // the directory was read whole
  uint64_t start = 0;  // where the directory starts in this file
  std::vector<CentralEntry> entries;
};

// The directory the end record names, found as the unzip engine finds it, as entries.
CentralDirectory ReadCentral(const BufferedFile& file, const DirectoryPlace& place,
                             NameStore& names) {
  CentralDirectory cd;
  if (!place.ok()) return cd;
  cd.start = place.at;
  // Read only as far as it holds records: the claimed size and count decide no allocation.
  engine::RegionBytes dir(file.Fd(), place.at, place.size);
  cd.entries.reserve(static_cast<size_t>(std::min<uint64_t>(place.count, 1u << 16)));
  uint64_t at = 0;
  for (uint64_t i = 0; i < place.count; ++i) {
    CentralRecord r;
    if (!engine::ReadCentralAt(dir, at, &r)) return cd;
    const CentralValues values = ReadCentralValues(r);
    CentralEntry c;
    c.madeBy = r.made_by;
    c.entry = EntryOf(r, values.comp_size, values.size);
    c.external = r.external;
    c.headerAt = values.header_at + place.shift;
    const std::string_view stored(reinterpret_cast<const char*>(r.name), r.name_size);
    c.entry.FileName = names.Add(stored.substr(0, stored.find('\0')));
    c.extra.assign(reinterpret_cast<const char*>(r.extra), r.extra_size);
    cd.entries.push_back(std::move(c));
    at += r.length();
  }
  cd.read = true;
  return cd;
}

// Calls fn(record) for each record of the directory, in its order, reading it a block at a
// time; false when one does not read whole.
template <class Fn>
bool ForEachCentralRecord(int fd, const DirectoryPlace& place, Fn fn) {
  constexpr size_t kBlock = 1u << 20;  // more than the largest record
  // Not zeroed (a vector would be): only bytes read into it are looked at.
  size_t capacity = static_cast<size_t>(std::min<uint64_t>(place.size, kBlock));
  std::unique_ptr<unsigned char[]> buf(new unsigned char[capacity]);
  uint64_t bufAt = 0;  // the directory's offset of buf[0]
  size_t have = 0, at = 0;
  // Makes n bytes from buf[at] available.
  auto ensure = [&](size_t n) {
    if (have - at >= n) return true;
    if (have > at) std::memmove(buf.get(), buf.get() + at, have - at);
    bufAt += at;
    have -= at;
    at = 0;
    if (capacity < n) {
      std::unique_ptr<unsigned char[]> larger(new unsigned char[n]);
      if (have > 0) std::memcpy(larger.get(), buf.get(), have);
      buf = std::move(larger);
      capacity = n;
    }
    const uint64_t left = place.size - (bufAt + have);
    const size_t want = static_cast<size_t>(std::min<uint64_t>(capacity - have, left));
    if (have + want < n || !engine::PReadAll(fd, buf.get() + have, want, place.at + bufAt + have))
      return false;
    have += want;
    return true;
  };
  for (uint64_t i = 0; i < place.count; ++i) {
    CentralRecord r;
    if (!ensure(kCentralHeaderSize) ||
        ReadCentralHeader(buf.get() + at, kCentralHeaderSize, &r) != ReadResult::kOk ||
        !ensure(r.length()) || ReadCentralRecord(buf.get() + at, r.length(), &r) != ReadResult::kOk)
      return false;
    fn(r);
    at += r.length();
  }
  return true;
}

// What the directory says of the walk's entries, read without keeping the directory: who
// made each entry it lists under the same name at the same header, and whether it lists an
// entry the walk did not meet.
struct DirectoryFacts {
  bool read = false;
  bool hides = false;         // an entry the walk did not meet, or more entries than the walk's
  std::vector<int16_t> host;  // by walk entry; -1 where the directory says nothing
  std::vector<uint32_t> external;
  std::vector<uint16_t> flags;
  std::vector<std::pair<size_t, std::string>> unicodeExtra;  // by walk entry, sorted
};

DirectoryFacts ScanCentral(const BufferedFile& file, const DirectoryPlace& place,
                           const std::vector<ZipDirEntry>& entries, const Walked& walked) {
  DirectoryFacts d;
  if (!place.ok()) return d;
  d.host.assign(entries.size(), -1);
  d.external.assign(entries.size(), 0);
  d.flags.assign(entries.size(), 0);
  uint64_t records = 0;
  size_t next = 0;  // the walk's entry after the one the last record named
  d.read = ForEachCentralRecord(file.Fd(), place, [&](const CentralRecord& r) {
    ++records;
    const uint64_t at = ReadCentralValues(r).header_at + place.shift;
    // Most directories list the entries in the order of their headers.
    const auto& met = walked.headerAt;
    size_t i = next;
    if (i >= met.size() || met[i] != at) {
      i = static_cast<size_t>(std::lower_bound(met.begin(), met.end(), at) - met.begin());
      if (i == met.size() || met[i] != at) {
        d.hides = true;
        return;
      }
    }
    next = i + 1;
    const std::string_view stored(reinterpret_cast<const char*>(r.name), r.name_size);
    if (d.host[i] >= 0 || stored.substr(0, stored.find('\0')) != entries[i].FileName) return;
    d.host[i] = static_cast<int16_t>(r.made_by >> 8);
    d.external[i] = r.external;
    d.flags[i] = r.flags;
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (FindExtra(r.extra, r.extra_size, kExtraUnicodePath, &data, &size))
      d.unicodeExtra.emplace_back(
          i, std::string(reinterpret_cast<const char*>(r.extra), r.extra_size));
  });
  if (!d.read) return DirectoryFacts{};
  d.hides = d.hides || records > entries.size();
  std::sort(d.unicodeExtra.begin(), d.unicodeExtra.end());
  return d;
}

// The directory is taken only when it holds up against the local headers: each of its entries
// has a local header where it says, whose data (by the directory's size) ends before the
// directory, does not share bytes with another entry's, and has the size the header gives
// unless that header left it to a data descriptor; and every header the walk found is one of
// them, or lies inside one's data (a stored archive, say, whose headers the walk stepped on).
bool Check(const BufferedFile& file, CentralDirectory& cd, const Walked& walked) {
  std::vector<std::pair<uint64_t, uint64_t>> ranges;  // header, end of data
  ranges.reserve(cd.entries.size());
  for (CentralEntry& c : cd.entries) {
    unsigned char lh[kLocalHeaderSize];
    LocalHeader local;
    if (c.headerAt > cd.start || cd.start - c.headerAt < kLocalHeaderSize ||
        !engine::PReadAll(file.Fd(), lh, sizeof lh, c.headerAt) ||
        ReadLocalHeader(lh, sizeof lh, &local) != ReadResult::kOk)
      return false;
    const uint64_t dataAt = c.headerAt + local.length();
    if (dataAt > cd.start || c.entry.CompressedSize > cd.start - dataAt) return false;
    const bool deferred = (local.flags & kFlagDataDescriptor) != 0 && local.comp_size == 0;
    if (!deferred && local.comp_size != kMarker32 && local.comp_size != c.entry.CompressedSize)
      return false;
    c.entry.ExtraFieldLength = local.extra_size;
    ranges.emplace_back(c.headerAt, dataAt + c.entry.CompressedSize);
  }
  std::sort(ranges.begin(), ranges.end());
  for (size_t i = 1; i < ranges.size(); ++i)
    if (ranges[i].first < ranges[i - 1].second) return false;
  for (uint64_t headerAt : walked.headerAt) {
    auto it = std::upper_bound(ranges.begin(), ranges.end(), std::make_pair(headerAt, UINT64_MAX));
    if (it == ranges.begin() || headerAt >= std::prev(it)->second) return false;
  }
  return true;
}

// The extra field's length of each entry whose local header is where the directory says.
void TakeExtraLengths(const BufferedFile& file, CentralDirectory& cd) {
  for (CentralEntry& c : cd.entries) {
    unsigned char lh[kLocalHeaderSize];
    LocalHeader local;
    if (engine::PReadAll(file.Fd(), lh, sizeof lh, c.headerAt) &&
        ReadLocalHeader(lh, sizeof lh, &local) == ReadResult::kOk)
      c.entry.ExtraFieldLength = local.extra_size;
  }
}

// The names as people read them, decided once for the whole list, one at a time.
void DecideNames(std::vector<ZipDirEntry>& entries,
                 const std::function<names::NameFacts(size_t)>& facts, const std::string& codePage,
                 std::string* chosen, NameStore& store) {
  names::DecideEachName(
      entries.size(), facts, codePage, chosen, [&](size_t i, names::EntryName&& decided) {
        ZipDirEntry& e = entries[i];
        if (decided.disk != decided.display) e.DiskNameIfOther = store.Add(decided.disk);
        e.DisplayName = decided.display == e.FileName ? e.FileName : store.Add(decided.display);
      });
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

void ReadLocalHeaders(const std::string& path, std::vector<ZipDirEntry>& entries, NameStore& names,
                      const std::string& codePage, std::string* chosen) {
  BufferedFile file(path);
  const DirectoryPlace place = LocateDirectory(engine::PReader(file.Fd()), file.Size());
  // Room for the entries the end record counts, up to a million (a claim over a hole in a
  // sparse file decides no more memory than that): the list then grows by no copy of itself.
  if (place.ok() && entries.empty())
    entries.reserve(static_cast<size_t>(
        std::min<uint64_t>({place.count, file.Size() / kLocalHeaderSize, uint64_t{1} << 20})));
  Walked walked;
  int error = 0;
  try {
    Walk(file, entries, walked, names);
  } catch (const WalkError& e) {
    error = e.n;
  }
  // An extraction goes by the directory: a walk that misses one of its entries (or finds
  // fewer than it lists) would hide what the extraction writes, so the directory's list is
  // the archive's then, its entries that do not hold up refused by the extraction one by one.
  DirectoryFacts known = ScanCentral(file, place, entries, walked);
  const bool incomplete = walked.streamed || (error == 1 && place.end_found());
  CentralDirectory cd;
  if (known.hides || (incomplete && known.read)) cd = ReadCentral(file, place, names);
  if (cd.read && (known.hides || (incomplete && Check(file, cd, walked)))) {
    // The directory lists every entry, in its order.
    if (known.hides) TakeExtraLengths(file, cd);
    entries.clear();
    for (const CentralEntry& c : cd.entries) entries.push_back(c.entry);
    DecideNames(
        entries, [&](size_t i) { return Facts(cd.entries[i]); }, codePage, chosen, names);
    return;
  }
  // The directory still says who made each entry and how, where it lists it.
  DecideNames(
      entries,
      [&](size_t i) {
        names::NameFacts f = Facts(entries[i]);
        if (known.read && known.host[i] >= 0) {
          f.host = known.host[i];
          f.external = known.external[i];
          f.flags = known.flags[i];
          f.extra = ExtraOf(known.unicodeExtra, i);
        } else {
          f.extra = ExtraOf(walked.unicodeExtra, i);
        }
        return f;
      },
      codePage, chosen, names);
  if (error != 0) Fail(error);
}

}  // namespace tarvil
