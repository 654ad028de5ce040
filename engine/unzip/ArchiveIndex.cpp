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
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/common/EntryNames.h"
#include "engine/common/FileIo.h"
#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/RegionBytes.h"
#include "engine/format/Directory.h"
#include "engine/format/DosTime.h"
#include "engine/format/Records.h"

namespace tarvil::engine::unzip {

using namespace format;

namespace {

// Reads the extra fields that matter for extraction besides Zip64's: the WinZip AES field,
// and the Unix (0x5455) or NTFS (0x000a) modification time, which are finer than the DOS field.
void ParseExtra(const unsigned char* p, size_t n, EntryInfo* e) {
  bool have_unix_time = false;
  ForEachExtra(p, n, [&](uint16_t id, const unsigned char* d, size_t len) {
    if (id == kExtraWinZipAes && len >= 7 && d[2] == 'A' && d[3] == 'E') {
      e->aes_version = Le16(d);
      e->aes_strength = d[4];
      e->aes_method = Le16(d + 5);
    } else if (id == kExtraUnixTime && len >= 5 && (d[0] & 1)) {
      e->mtime = static_cast<int32_t>(Le32(d + 1));
      e->dos_time_only = false;
      have_unix_time = true;
    } else if (id == kExtraNtfs && len >= 32 && !have_unix_time) {
      // Tagged attributes after 4 reserved bytes; tag 1 holds the times, modification first.
      ForEachExtra(d + 4, len - 4, [&](uint16_t tag, const unsigned char* t, size_t tlen) {
        if (tag != 1 || tlen < 24) return true;
        uint64_t ft = Le64(t);
        e->mtime = static_cast<int64_t>(ft / 10000000ULL) - 11644473600LL;
        e->dos_time_only = false;
        return false;
      });
    }
    return true;
  });
}

// Whether libzip refuses a record of method 99 for its AES field, and with it the archive.
bool LibzipRefusesAes(const unsigned char* extra, size_t n) {
  bool taken = false;
  ForEachExtra(extra, n, [&](uint16_t id, const unsigned char* d, size_t len) {
    if (id != kExtraWinZipAes) return true;
    taken = len == 7 && (Le16(d) == 1 || Le16(d) == 2) && d[2] == 'A' && d[3] == 'E' && d[4] >= 1 &&
            d[4] <= 3;
    return false;
  });
  return !taken;
}

// A read-only libzip source over [start, start + length) of fd, in which the 2-byte method
// of every central record at the file offsets `masked` reads as 0 (stored).
struct MaskedSource {
  int fd;
  uint64_t start, length;
  std::vector<uint64_t> masked;
  uint64_t pos = 0;
  zip_error_t error;

  static zip_int64_t Call(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* self = static_cast<MaskedSource*>(state);
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
        self->pos = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        const uint64_t n = std::min<uint64_t>(len, self->length - self->pos);
        if (n > 0 && !PReadAll(self->fd, data, n, self->start + self->pos)) {
          zip_error_set(&self->error, ZIP_ER_READ, errno);
          return -1;
        }
        const uint64_t from = self->start + self->pos;
        for (uint64_t record : self->masked) {
          for (uint64_t byte = record + 10; byte < record + 12; ++byte)
            if (byte >= from && byte < from + n) static_cast<unsigned char*>(data)[byte - from] = 0;
        }
        self->pos += n;
        return static_cast<zip_int64_t>(n);
      }
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = self->length;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof *st;
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->error, data, len);
      case ZIP_SOURCE_FREE:
        zip_error_fini(&self->error);
        close(self->fd);
        delete self;
        return 0;
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t to =
            zip_source_seek_compute_offset(self->pos, self->length, data, len, &self->error);
        if (to < 0) return -1;
        self->pos = static_cast<uint64_t>(to);
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(self->pos);
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
      default:
        zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }
};

// The local headers lie between their entries' data, so for a folder of small files dozens
// of them fall within a few KiB. One read takes the header asked for and every later one
// that ends within kHeaderSpan of it, instead of two reads for each header.
class HeaderReader {
 public:
  static constexpr uint64_t kHeaderSpan = 64u << 10;

  explicit HeaderReader(int fd) : fd_(fd) {}
  // Reads [offset, offset + n); a read that must go to the file covers up to reach (the end
  // of the later headers worth taking along) when that is within kHeaderSpan.
  bool Read(void* out, size_t n, uint64_t offset, uint64_t reach) {
    if (offset >= start_ && offset - start_ <= held_.size() &&
        n <= held_.size() - (offset - start_)) {
      std::memcpy(out, held_.data() + (offset - start_), n);
      return true;
    }
    if (reach > offset + n && reach - offset <= kHeaderSpan) {
      held_.resize(static_cast<size_t>(reach - offset));
      if (PReadAll(fd_, held_.data(), held_.size(), offset)) {
        start_ = offset;
        std::memcpy(out, held_.data(), n);
        return true;
      }
      held_.clear();  // the span runs past the end: the exact read decides
    }
    return static_cast<bool>(PReadAll(fd_, out, n, offset));
  }

 private:
  int fd_;
  uint64_t start_ = 0;
  std::vector<unsigned char> held_;
};

}  // namespace

ArchiveIndex::~ArchiveIndex() {
  if (zip_ != nullptr) zip_discard(zip_);
}

Outcome ArchiveIndex::Open(const std::string& path, const std::string& code_page,
                           std::unique_ptr<ArchiveIndex>* opened) {
  std::unique_ptr<ArchiveIndex> index(new ArchiveIndex());
  // O_NONBLOCK: a FIFO given as the archive must be refused, not waited on.
  index->fd_.Reset(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!index->fd_.Valid()) {
    return Outcome(IoErrorCode(errno), IoErrorMessage("Cannot open archive " + path, errno));
  }
  struct stat st {};
  if (fstat(index->fd_.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return Outcome(kCodeNotFound, "Cannot open archive " + path + ": not a file");
  }
  fcntl(index->fd_.Get(), F_SETFL, fcntl(index->fd_.Get(), F_GETFL) & ~O_NONBLOCK);
  // The reader and the zip engine take the same lock; wait a little for a short holder.
  int tries = 0;
  while (flock(index->fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || ++tries > 40) {
      return Outcome(kCodeRefused, "Cannot lock archive " + path + ": it is in use");
    }
    usleep(50000);
  }
  index->file_size_ = static_cast<uint64_t>(st.st_size);

  // A failure to read the archive's directory, named after the archive.
  const auto unreadable = [&path](const Outcome& why) {
    return Outcome(why.code(), "Error reading archive " + path + ": " + why.message(), why.err());
  };
  Directory where;
  if (Outcome located = index->LocateDirectory(&where); !located) return unreadable(located);
  int dup_fd = fcntl(index->fd_.Get(), F_DUPFD_CLOEXEC, 0);
  if (dup_fd < 0) {
    return Outcome(IoErrorCode(errno), IoErrorMessage("Cannot open archive " + path, errno));
  }
  // libzip reads the same directory for the cross-check, on a thread of its own while ours is
  // read and the local headers are checked. It sets aside room for every claimed entry before
  // it reads one, so beside ours it starts only for a claim whose room is small; a larger one
  // must first be found by our reading to hold its records.
  int zerr = 0;
  std::jthread beside;  // joined on every way out, a throw from our reading too
  if (where.count <= kLibzipBeside) {
    try {
      beside = std::jthread([&] { index->zip_ = index->OpenLibzip(dup_fd, &zerr); });
    } catch (const std::system_error&) {
      // No thread to spare: libzip reads after ours.
    }
  }
  const Outcome ours = index->ReadEntries(where, code_page);
  if (ours) index->CheckRanges();
  if (beside.joinable()) {
    beside.join();
  } else if (ours) {
    index->zip_ = index->OpenLibzip(dup_fd, &zerr);
  } else {
    close(dup_fd);
  }
  if (!ours) return unreadable(ours);
  if (index->zip_ == nullptr && !index->aes_refused_.empty() &&
      (zerr == ZIP_ER_ENCRNOTSUPP || zerr == ZIP_ER_INCONS))
    index->zip_ = index->OpenLibzipMasked(&zerr);
  if (index->zip_ == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, zerr);
    Outcome failed(kCodeFailed,
                   "Error reading archive " + path + ": " + zip_error_strerror(&error));
    zip_error_fini(&error);
    return failed;
  }
  if (Outcome checked = index->CrossCheck(); !checked) return unreadable(checked);
  *opened = std::move(index);
  return Outcome();
}

// libzip's handle on the archive, reading through dup_fd (which it owns from here on); null
// with *zerr when libzip cannot read it.
zip_t* ArchiveIndex::OpenLibzip(int dup_fd, int* zerr) const {
  zip_t* zip = nullptr;
  if (shift_ == 0) {
    zip = zip_fdopen(dup_fd, 0, zerr);
    if (zip == nullptr) close(dup_fd);
    return zip;
  }
  // libzip sees the archive as it was before the program was put in front of it, so that
  // its offsets are right again and its reading still checks ours.
  zip_error_t error;
  zip_error_init(&error);
  FILE* file = fdopen(dup_fd, "rb");
  zip_source_t* source =
      file == nullptr ? nullptr
                      : zip_source_filep_create(
                            file, shift_, static_cast<zip_int64_t>(file_size_ - shift_), &error);
  if (source == nullptr) {
    if (file != nullptr)
      fclose(file);
    else
      close(dup_fd);
  } else {
    zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (zip == nullptr) zip_source_free(source);
  }
  *zerr = zip_error_code_zip(&error);
  zip_error_fini(&error);
  return zip;
}

zip_t* ArchiveIndex::OpenLibzipMasked(int* zerr) const {
  const int fd = fcntl(fd_.Get(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  std::vector<uint64_t> records;
  for (const auto& refused : aes_refused_) records.push_back(refused.second);
  auto* state = new MaskedSource{fd, shift_, file_size_ - shift_, std::move(records), 0, {}};
  zip_error_init(&state->error);
  zip_error_t error;
  zip_error_init(&error);
  zip_t* zip = nullptr;
  zip_source_t* source = zip_source_function_create(&MaskedSource::Call, state, &error);
  if (source == nullptr) {
    MaskedSource::Call(state, nullptr, 0, ZIP_SOURCE_FREE);
  } else {
    zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (zip == nullptr) zip_source_free(source);
  }
  *zerr = zip_error_code_zip(&error);
  zip_error_fini(&error);
  return zip;
}

Outcome ArchiveIndex::LocateDirectory(Directory* where) {
  const DirectoryPlace place = format::LocateDirectory(PReader(fd_.Get()), file_size_);
  switch (place.fault) {
    case DirectoryFault::kNone:
      break;
    case DirectoryFault::kReadError:
      return Outcome(kCodeFailed, "read error");
    case DirectoryFault::kNoEndRecord:
      return Outcome(kCodeFailed, "not a zip archive");
    case DirectoryFault::kBadZip64End:
      return Outcome(kCodeFailed, "bad Zip64 end record");
    case DirectoryFault::kDoesNotFit:
      return Outcome(kCodeFailed, "the central directory does not fit in the file");
  }
  shift_ = place.shift;
  cd_start_ = place.at;
  where->count = place.count;
  where->size = place.size;
  return {};
}

bool ArchiveIndex::SameDecidedName(const EntryInfo& e, const std::string& local_name,
                                   uint16_t local_flags, std::string_view local_extra) const {
  names::NameFacts f;
  f.stored = local_name;
  f.flags = local_flags;
  f.host = e.host;
  f.extra = local_extra;
  f.has_data = e.size > 0;
  // Only a name the local header gives in Unicode is taken for the same: two legacy
  // spellings of different bytes are a disagreement.
  const names::EntryName local = names::DecideName(f, name_page_);
  if (local.source != names::NameSource::kUnicodePath) return false;
  std::string path = local.disk;
  if (e.folder && (path.empty() || path.back() != '/')) path += '/';
  return path == e.path;
}

Outcome ArchiveIndex::ReadEntries(const Directory& where, const std::string& code_page) {
  const uint64_t count = where.count;
  // Read only as far as it holds records: the claimed size and count decide no allocation.
  RegionBytes cd(fd_.Get(), cd_start_, where.size);
  entries_.reserve(static_cast<size_t>(std::min<uint64_t>(count, 1u << 16)));
  std::vector<names::NameFacts> facts;
  std::vector<size_t> extra_at;  // where each record's extra field starts in cd
  facts.reserve(entries_.capacity());
  extra_at.reserve(entries_.capacity());
  DosTimeConverter dos_times;
  size_t at = 0;
  for (uint64_t i = 0; i < count; ++i) {
    CentralRecord c;
    if (!ReadCentralAt(cd, at, &c)) return Outcome(kCodeFailed, "bad central directory");
    EntryInfo e;
    e.flags = c.flags;
    e.method = c.method;
    e.mtime = dos_times.Convert(c.dos_time);
    e.crc = c.crc;
    const CentralValues values = ReadCentralValues(c);
    e.comp_size = values.comp_size;
    e.size = values.size;
    e.header_offset = values.header_at;
    uint8_t system = static_cast<uint8_t>(c.made_by >> 8);
    // Unix and macOS writers; 7-Zip on other systems marks Unix bits with 0x8000.
    bool unix_bits = system == 3 || system == 19 || (system == 0 && (c.external & 0x8000) != 0);
    if (unix_bits && (c.external >> 16) != 0) {
      e.unix_mode = true;
      e.mode = c.external >> 16;
    }
    e.encrypted = (e.flags & kFlagEncrypted) != 0;
    e.name.assign(reinterpret_cast<const char*>(c.name), c.name_size);
    ParseExtra(c.extra, c.extra_size, &e);
    if (c.method == 99 && LibzipRefusesAes(c.extra, c.extra_size))
      aes_refused_.emplace_back(entries_.size(), cd_start_ + at);
    if (e.method == 99 && e.encrypted && e.aes_version != 0) {
      e.method = e.aes_method;
    } else {
      e.aes_strength = 0;
      e.aes_version = 0;
    }
    e.header_offset += shift_;
    e.host = system;
    names::NameFacts f;
    f.flags = e.flags;
    f.host = system;
    f.external = c.external;
    f.extra = std::string_view(nullptr, c.extra_size);  // placed once cd stops moving
    f.has_data = e.size > 0;
    facts.push_back(f);
    extra_at.push_back(at + kCentralHeaderSize + c.name_size);
    entries_.push_back(std::move(e));
    at += c.length();
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    facts[i].stored = entries_[i].name;
    facts[i].extra = std::string_view(reinterpret_cast<const char*>(cd.data() + extra_at[i]),
                                      facts[i].extra.size());
  }
  std::vector<names::EntryName> decided = names::DecideNames(facts, code_page, &name_page_);
  for (size_t i = 0; i < entries_.size(); ++i) {
    entries_[i].shown = std::move(decided[i].display);
    entries_[i].path = std::move(decided[i].disk);
    entries_[i].folder = decided[i].folder;
  }
  return {};
}

Outcome ArchiveIndex::CrossCheck() {
  zip_int64_t n = zip_get_num_entries(zip_, 0);
  if (n < 0 || static_cast<uint64_t>(n) != entries_.size())
    return Outcome(kCodeFailed, "inconsistent central directory");
  for (size_t i = 0; i < entries_.size(); ++i) {
    EntryInfo& e = entries_[i];
    const char* raw = zip_get_name(zip_, i, ZIP_FL_ENC_RAW);
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip puts the name of a Unicode Path field in place of the stored one.
    if (raw == nullptr || (e.name != raw && e.shown != raw) ||
        zip_stat_index(zip_, i, ZIP_FL_ENC_RAW, &st) != 0 || st.comp_size != e.comp_size ||
        st.size != e.size ||
        ((st.valid & ZIP_STAT_COMP_METHOD) != 0 && st.comp_method != e.method &&
         std::none_of(aes_refused_.begin(), aes_refused_.end(),
                      [i](const auto& refused) { return refused.first == i; }))) {
      // Before any fault of its range: the record itself is not to be trusted.
      e.range_fault = "its central directory record is malformed";
    }
  }
  return {};
}

void ArchiveIndex::CheckRanges() {
  struct Range {
    uint64_t start, end;
    size_t entry;
  };
  std::vector<Range> ranges;
  ranges.reserve(entries_.size());
  HeaderReader reader(fd_.Get());
  // Where entry i's header and name end if its local name is as long as its central one.
  auto header_end = [&](size_t i) {
    return entries_[i].header_offset + kLocalHeaderSize + entries_[i].name.size();
  };
  size_t reach_entry = 0;  // the last header the current read reaches
  for (size_t i = 0; i < entries_.size(); ++i) {
    EntryInfo& e = entries_[i];
    // The headers that follow this one in the file, in the directory's order, and end close by.
    if (reach_entry < i) reach_entry = i;
    while (reach_entry + 1 < entries_.size() &&
           entries_[reach_entry + 1].header_offset > entries_[reach_entry].header_offset &&
           header_end(reach_entry + 1) - e.header_offset <= HeaderReader::kHeaderSpan)
      ++reach_entry;
    const uint64_t reach = header_end(reach_entry);
    unsigned char lh[kLocalHeaderSize];
    LocalHeader local;
    if (e.header_offset > cd_start_ || !reader.Read(lh, sizeof lh, e.header_offset, reach) ||
        ReadLocalHeader(lh, sizeof lh, &local) != ReadResult::kOk) {
      if (e.range_fault.empty()) e.range_fault = "its local header is missing or damaged";
      continue;
    }
    // The listing reads names from the local headers and the extraction from the directory:
    // an entry whose two names differ would be shown under one and written under the other.
    std::string local_name(local.name_size, '\0');
    if (local.name_size > 0 && !reader.Read(local_name.data(), local.name_size,
                                            e.header_offset + kLocalHeaderSize, reach)) {
      if (e.range_fault.empty()) e.range_fault = "its local header is missing or damaged";
      continue;
    }
    if (local_name != e.name) {
      std::string local_extra(local.extra_size, '\0');
      const bool same = local.extra_size > 0 &&
                        reader.Read(local_extra.data(), local_extra.size(),
                                    e.header_offset + kLocalHeaderSize + local.name_size, reach) &&
                        SameDecidedName(e, local_name, local.flags, local_extra);
      if (!same) {
        if (e.range_fault.empty())
          e.range_fault = "its local header names it " + local_name + " instead";
        e.local_name = std::move(local_name);
      }
    }
    e.local_time = static_cast<uint16_t>(local.dos_time & 0xffff);
    uint64_t start = e.header_offset + local.length();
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
