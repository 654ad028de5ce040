#include "engine/unzip/ArchiveIndex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unordered_map>

#include "engine/common/EntryNames.h"
#include "engine/common/IoError.h"
#include "engine/common/RegionBytes.h"

namespace tarvil::engine::unzip {

namespace {

constexpr uint32_t kEndSig = 0x06054b50;
constexpr uint32_t kEnd64Sig = 0x06064b50;
constexpr uint32_t kEnd64LocatorSig = 0x07064b50;
constexpr uint32_t kCentralSig = 0x02014b50;
constexpr uint32_t kLocalSig = 0x04034b50;

uint16_t Get16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint64_t Get64(const unsigned char* p) {
  return static_cast<uint64_t>(Get32(p)) | static_cast<uint64_t>(Get32(p + 4)) << 32;
}

bool ReadAt(int fd, void* buf, size_t n, uint64_t offset) {
  auto* p = static_cast<unsigned char*>(buf);
  while (n > 0) {
    ssize_t got = pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

// DOS times are local. mktime looks the zone up on every call, so each (date, hour) is
// converted once; zones change their offset on whole hours.
class DosTimes {
 public:
  int64_t Convert(uint16_t time, uint16_t date) {
    uint32_t key = static_cast<uint32_t>(date) << 5 | (time >> 11);
    auto it = hours_.find(key);
    if (it == hours_.end()) {
      std::tm tm{};
      tm.tm_year = (date >> 9) + 80;
      tm.tm_mon = std::max(((date >> 5) & 15) - 1, 0);
      tm.tm_mday = std::max(date & 31, 1);
      tm.tm_hour = time >> 11;
      tm.tm_isdst = -1;
      it = hours_.emplace(key, static_cast<int64_t>(std::mktime(&tm))).first;
    }
    return it->second + ((time >> 5) & 63) * 60 + (time & 31) * 2;
  }

 private:
  std::unordered_map<uint32_t, int64_t> hours_;
};

// Reads the extra fields that matter for extraction: Zip64 sizes and offset, and the
// Unix (0x5455) or NTFS (0x000a) modification time, which are finer than the DOS field.
void ParseExtra(const unsigned char* p, size_t n, uint32_t size32, uint32_t comp32,
                uint32_t offset32, EntryInfo* e) {
  bool have_unix_time = false;
  while (n >= 4) {
    uint16_t id = Get16(p);
    uint16_t len = Get16(p + 2);
    if (len > n - 4) break;
    const unsigned char* d = p + 4;
    if (id == 0x0001) {
      size_t at = 0;
      if (size32 == 0xFFFFFFFF && at + 8 <= len) {
        e->size = Get64(d + at);
        at += 8;
      }
      if (comp32 == 0xFFFFFFFF && at + 8 <= len) {
        e->comp_size = Get64(d + at);
        at += 8;
      }
      if (offset32 == 0xFFFFFFFF && at + 8 <= len) {
        e->header_offset = Get64(d + at);
        at += 8;
      }
    } else if (id == 0x5455 && len >= 5 && (d[0] & 1)) {
      e->mtime = static_cast<int32_t>(Get32(d + 1));
      e->dos_time_only = false;
      have_unix_time = true;
    } else if (id == 0x000a && len >= 32 && !have_unix_time) {
      size_t at = 4;
      while (at + 4 <= len) {
        uint16_t tag = Get16(d + at);
        uint16_t tlen = Get16(d + at + 2);
        if (at + 4 + tlen > len) break;
        if (tag == 1 && tlen >= 24) {
          uint64_t ft = Get64(d + at + 4);
          e->mtime = static_cast<int64_t>(ft / 10000000ULL) - 11644473600LL;
          e->dos_time_only = false;
          break;
        }
        at += 4 + tlen;
      }
    }
    p += 4 + len;
    n -= 4 + static_cast<size_t>(len);
  }
}

}  // namespace

ArchiveIndex::~ArchiveIndex() {
  if (zip_ != nullptr) zip_discard(zip_);
  if (fd_ >= 0) close(fd_);
}

std::unique_ptr<ArchiveIndex> ArchiveIndex::Open(const std::string& path, int* code,
                                                 std::string* message,
                                                 const std::string& code_page) {
  std::unique_ptr<ArchiveIndex> index(new ArchiveIndex());
  // O_NONBLOCK: a FIFO given as the archive must be refused, not waited on.
  index->fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (index->fd_ < 0) {
    *code = IoErrorCode(errno);
    *message = IoErrorMessage("Cannot open archive " + path, errno);
    return nullptr;
  }
  struct stat st {};
  if (fstat(index->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    *code = 2;
    *message = "Cannot open archive " + path + ": not a file";
    return nullptr;
  }
  fcntl(index->fd_, F_SETFL, fcntl(index->fd_, F_GETFL) & ~O_NONBLOCK);
  // The reader and the zip engine take the same lock; wait a little for a short holder.
  int tries = 0;
  while (flock(index->fd_, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || ++tries > 40) {
      *code = 5;
      *message = "Cannot lock archive " + path + ": it is in use";
      return nullptr;
    }
    usleep(50000);
  }
  index->file_size_ = static_cast<uint64_t>(st.st_size);

  std::string why;
  if (!index->ReadCentralDirectory(code_page, &why)) {
    *code = 1;
    *message = "Error reading archive " + path + ": " + why;
    return nullptr;
  }
  int dup_fd = fcntl(index->fd_, F_DUPFD_CLOEXEC, 0);
  if (dup_fd < 0) {
    *code = IoErrorCode(errno);
    *message = IoErrorMessage("Cannot open archive " + path, errno);
    return nullptr;
  }
  int zerr = 0;
  if (index->shift_ == 0) {
    index->zip_ = zip_fdopen(dup_fd, 0, &zerr);
    if (index->zip_ == nullptr) close(dup_fd);
  } else {
    // libzip sees the archive as it was before the program was put in front of it, so that
    // its offsets are right again and its reading still checks ours.
    zip_error_t error;
    zip_error_init(&error);
    FILE* file = fdopen(dup_fd, "rb");
    zip_source_t* source =
        file == nullptr ? nullptr
                        : zip_source_filep_create(
                              file, index->shift_,
                              static_cast<zip_int64_t>(index->file_size_ - index->shift_), &error);
    if (source == nullptr) {
      if (file != nullptr)
        fclose(file);
      else
        close(dup_fd);
    } else {
      index->zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
      if (index->zip_ == nullptr) zip_source_free(source);
    }
    zerr = zip_error_code_zip(&error);
    zip_error_fini(&error);
  }
  if (index->zip_ == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, zerr);
    *code = 1;
    *message = "Error reading archive " + path + ": " + zip_error_strerror(&error);
    zip_error_fini(&error);
    return nullptr;
  }
  if (!index->CrossCheck(&why)) {
    *code = 1;
    *message = "Error reading archive " + path + ": " + why;
    return nullptr;
  }
  index->CheckRanges();
  return index;
}

bool ArchiveIndex::ReadCentralDirectory(const std::string& code_page, std::string* message) {
  if (file_size_ < 22) {
    *message = "not a zip archive";
    return false;
  }
  // The end record: the last signature in the final 64 KiB + 22 bytes whose comment fits.
  uint64_t tail_size = std::min<uint64_t>(file_size_, 65535 + 22);
  std::vector<unsigned char> tail(tail_size);
  if (!ReadAt(fd_, tail.data(), tail_size, file_size_ - tail_size)) {
    *message = "read error";
    return false;
  }
  int64_t found = -1;
  for (int64_t p = static_cast<int64_t>(tail_size) - 22; p >= 0; --p) {
    if (Get32(&tail[p]) != kEndSig) continue;
    if (static_cast<uint64_t>(p) + 22 + Get16(&tail[p + 20]) <= tail_size) {
      found = p;
      break;
    }
  }
  if (found < 0) {
    *message = "not a zip archive";
    return false;
  }
  const unsigned char* end = &tail[found];
  uint64_t end_offset = file_size_ - tail_size + static_cast<uint64_t>(found);
  uint64_t count = Get16(end + 10);
  uint64_t cd_size = Get32(end + 12);
  uint64_t cd_offset = Get32(end + 16);
  if (end_offset >= 20) {
    unsigned char loc[20];
    if (ReadAt(fd_, loc, 20, end_offset - 20) && Get32(loc) == kEnd64LocatorSig) {
      uint64_t end64 = Get64(loc + 8);
      unsigned char rec[56];
      bool found64 = end64 <= end_offset && ReadAt(fd_, rec, 56, end64) && Get32(rec) == kEnd64Sig;
      if (!found64 && end_offset >= 20 + 56) {
        // A program put in front without adjusting the offsets: the record sits right
        // before its locator.
        end64 = end_offset - 20 - 56;
        found64 = ReadAt(fd_, rec, 56, end64) && Get32(rec) == kEnd64Sig;
      }
      if (!found64) {
        *message = "bad Zip64 end record";
        return false;
      }
      count = Get64(rec + 32);
      cd_size = Get64(rec + 40);
      cd_offset = Get64(rec + 48);
      end_offset = end64;
    }
  }
  // An archive with a program put in front of it whose offsets were not adjusted (cat sfx a.zip):
  // the central directory ends where the end record begins, not where its offset says. Taken
  // only when the stated offset does not hold a central header and the shifted one, and the
  // first local header it leads to, do; all offsets then move by the same amount.
  if (cd_size > 0 && cd_size <= end_offset && end_offset - cd_size > cd_offset) {
    unsigned char sig[4];
    bool stated_ok = ReadAt(fd_, sig, 4, cd_offset) && Get32(sig) == kCentralSig;
    uint64_t shift = end_offset - cd_size - cd_offset;
    unsigned char first[46];
    if (!stated_ok && ReadAt(fd_, first, 46, cd_offset + shift) && Get32(first) == kCentralSig) {
      EntryInfo probe;
      probe.header_offset = Get32(first + 42);
      size_t extra_len = Get16(first + 30);
      std::vector<unsigned char> extra(extra_len);
      if (probe.header_offset == 0xFFFFFFFF &&
          ReadAt(fd_, extra.data(), extra_len, cd_offset + shift + 46 + Get16(first + 28)))
        ParseExtra(extra.data(), extra_len, Get32(first + 24), Get32(first + 20), 0xFFFFFFFF,
                   &probe);
      unsigned char lh[4];
      if (ReadAt(fd_, lh, 4, probe.header_offset + shift) && Get32(lh) == kLocalSig) {
        shift_ = shift;
        cd_offset += shift;
      }
    }
  }
  if (cd_offset > end_offset || cd_size > end_offset - cd_offset ||
      count > cd_size / 46 + (cd_size == 0)) {
    if (!(count == 0 && cd_size == 0)) {
      *message = "the central directory does not fit in the file";
      return false;
    }
  }
  cd_start_ = cd_offset;
  // Read only as far as it holds records: the claimed size and count decide no allocation.
  RegionBytes cd(fd_, cd_offset, cd_size);
  entries_.reserve(static_cast<size_t>(std::min<uint64_t>(count, 1u << 16)));
  std::vector<names::NameFacts> facts;
  std::vector<size_t> extra_at;  // where each record's extra field starts in cd
  facts.reserve(entries_.capacity());
  extra_at.reserve(entries_.capacity());
  DosTimes dos_times;
  size_t at = 0;
  for (uint64_t i = 0; i < count; ++i) {
    if (!cd.Ensure(at + 46) || Get32(cd.data() + at) != kCentralSig) {
      *message = "bad central directory";
      return false;
    }
    size_t name_len = Get16(cd.data() + at + 28), extra_len = Get16(cd.data() + at + 30),
           comment_len = Get16(cd.data() + at + 32);
    if (!cd.Ensure(at + 46 + name_len + extra_len + comment_len)) {
      *message = "bad central directory";
      return false;
    }
    const unsigned char* h = cd.data() + at;
    EntryInfo e;
    uint16_t made_by = Get16(h + 4);
    e.flags = Get16(h + 8);
    e.method = Get16(h + 10);
    e.mtime = dos_times.Convert(Get16(h + 12), Get16(h + 14));
    e.crc = Get32(h + 16);
    uint32_t comp32 = Get32(h + 20), size32 = Get32(h + 24), offset32 = Get32(h + 42);
    e.comp_size = comp32;
    e.size = size32;
    e.header_offset = offset32;
    uint32_t external = Get32(h + 38);
    uint8_t system = static_cast<uint8_t>(made_by >> 8);
    // Unix and macOS writers; 7-Zip on other systems marks Unix bits with 0x8000.
    bool unix_bits = system == 3 || system == 19 || (system == 0 && (external & 0x8000) != 0);
    if (unix_bits && (external >> 16) != 0) {
      e.unix_mode = true;
      e.mode = external >> 16;
    }
    e.encrypted = (e.flags & 1) != 0;
    e.name.assign(reinterpret_cast<const char*>(h + 46), name_len);
    ParseExtra(h + 46 + name_len, extra_len, size32, comp32, offset32, &e);
    e.header_offset += shift_;
    names::NameFacts f;
    f.flags = e.flags;
    f.host = system;
    f.external = external;
    f.extra = std::string_view(nullptr, extra_len);  // placed once cd stops moving
    f.has_data = e.size > 0;
    facts.push_back(f);
    extra_at.push_back(at + 46 + name_len);
    entries_.push_back(std::move(e));
    at += 46 + name_len + extra_len + comment_len;
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    facts[i].stored = entries_[i].name;
    facts[i].extra = std::string_view(reinterpret_cast<const char*>(cd.data() + extra_at[i]),
                                      facts[i].extra.size());
  }
  std::vector<names::EntryName> decided = names::DecideNames(facts, code_page, nullptr);
  for (size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].shown = std::move(decided[i].display);
    entries_[i].path = std::move(decided[i].disk);
    entries_[i].folder = decided[i].folder;
  }
  return true;
}

bool ArchiveIndex::CrossCheck(std::string* message) {
  zip_int64_t n = zip_get_num_entries(zip_, 0);
  if (n < 0 || static_cast<uint64_t>(n) != entries_.size()) {
    *message = "inconsistent central directory";
    return false;
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    EntryInfo& e = entries_[i];
    const char* raw = zip_get_name(zip_, i, ZIP_FL_ENC_RAW);
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip puts the name of a Unicode Path field in place of the stored one.
    if (raw == nullptr || (e.name != raw && e.shown != raw) ||
        zip_stat_index(zip_, i, ZIP_FL_ENC_RAW, &st) != 0 ||
        st.comp_size != e.comp_size || st.size != e.size) {
      if (e.range_fault.empty()) e.range_fault = "its central directory record is malformed";
    }
  }
  return true;
}

void ArchiveIndex::CheckRanges() {
  struct Range {
    uint64_t start, end;
    size_t entry;
  };
  std::vector<Range> ranges;
  ranges.reserve(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    EntryInfo& e = entries_[i];
    unsigned char lh[30];
    if (e.header_offset > cd_start_ || !ReadAt(fd_, lh, 30, e.header_offset) ||
        Get32(lh) != kLocalSig) {
      if (e.range_fault.empty()) e.range_fault = "its local header is missing or damaged";
      continue;
    }
    // The listing reads names from the local headers and the extraction from the directory:
    // an entry whose two names differ would be shown under one and written under the other.
    const size_t local_len = Get16(lh + 26);
    std::string local_name(local_len, '\0');
    if (local_len > 0 && !ReadAt(fd_, local_name.data(), local_len, e.header_offset + 30)) {
      if (e.range_fault.empty()) e.range_fault = "its local header is missing or damaged";
      continue;
    }
    if (local_name != e.name) {
      if (e.range_fault.empty())
        e.range_fault = "its local header names it " + local_name + " instead";
      e.local_name = std::move(local_name);
    }
    uint64_t start = e.header_offset + 30 + Get16(lh + 26) + Get16(lh + 28);
    if (start > cd_start_ || e.comp_size > cd_start_ - start) {
      if (e.range_fault.empty()) e.range_fault = "its data runs past the end of the archive's data";
      continue;
    }
    e.data_start = start;
    ranges.push_back({e.header_offset, start + e.comp_size, i});
  }
  // Entries sharing bytes are how a small archive claims a huge output; none of them is trusted.
  std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  uint64_t max_end = 0;
  size_t owner = SIZE_MAX;
  for (const Range& r : ranges) {
    if (owner != SIZE_MAX && r.start < max_end) {
      for (size_t i : {owner, r.entry}) {
        if (entries_[i].range_fault.empty())
          entries_[i].range_fault = "its data overlaps another entry";
      }
    }
    if (owner == SIZE_MAX || r.end > max_end) {
      max_end = r.end;
      owner = r.entry;
    }
  }
}

}  // namespace tarvil::engine::unzip
