#include "engine/zip/ArchiveFile.h"

#include "engine/zip/Zip64Fix.h"

#include "engine/common/FileIo.h"
#include "engine/common/RegionBytes.h"
#include "engine/common/StaleTemps.h"
#include "engine/format/ArchiveEnd.h"
#include "engine/format/Records.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tarvil::engine::zip {

namespace {

constexpr size_t kIoBuffer = 4u << 20;
constexpr uint64_t kWritebackStep = 32u << 20;

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

IoStatus RenameNoReplace(const char* from, const char* to) {
  if (syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return IoStatus::FromErrno();
  // A file system without RENAME_NOREPLACE: link refuses an existing name just the same.
  if (link(from, to) != 0) return IoStatus::FromErrno();
  unlink(from);
  return {};
}

IoStatus Rename(const char* from, const char* to) {
  return rename(from, to) == 0 ? IoStatus() : IoStatus::FromErrno();
}

}  // namespace

ArchiveFile::ArchiveFile(std::string path) : path_(std::move(path)), folder_(FolderOf(path_)) {
  zip_error_init(&error_);
}

ArchiveFile::~ArchiveFile() {
  RollbackWrite();
  if (fd_ >= 0) close(fd_);  // releases the lock
  zip_error_fini(&error_);
}

IoStatus ArchiveFile::Open() {
  // An archive reached through a symbolic link is replaced where it lives; renaming over
  // the link would turn the link into a copy and leave the real archive as it was.
  struct stat link;
  if (lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path_.c_str(), resolved) != nullptr) {
      path_ = resolved;
      folder_ = FolderOf(path_);
    }
  }
  // O_NONBLOCK: a FIFO given as the archive must be refused, not waited on.
  int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return {};  // a new archive
    return IoStatus::FromErrno();
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    IoStatus failed = IoStatus::FromErrno();
    close(fd);
    return failed;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return IoStatus::Error(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    IoStatus failed = IoStatus::Error(errno == EWOULDBLOCK ? EBUSY : errno);
    close(fd);
    return failed;
  }
  // Another writer may have committed between the open and the lock: its archive is a new
  // file under the name, and changing the old one would silently undo its work.
  struct stat now;
  if (stat(path_.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
    close(fd);
    if (++reopened_ > 8) return IoStatus::Error(EBUSY);
    return Open();
  }
  fd_ = fd;
  size_ = static_cast<uint64_t>(st.st_size);
  mtime_ = st.st_mtime;
  return {};
}

std::string ArchiveFile::FindPrefix() {
  using namespace format;
  prefix_ = 0;
  clone_ok_ = false;
  header_offsets_.clear();
  if (fd_ < 0 || size_ < kEndRecordSize) return std::string();
  ArchiveEnd ends = ReadArchiveEnd(PReader(fd_), size_, CommentRule::kReachesEnd);
  if (!ends.end.ok()) return std::string();
  uint64_t count = ends.end.record.entries;
  uint64_t cd_size = ends.end.record.dir_size;
  uint64_t cd_off = ends.end.record.dir_at;
  if (ends.locator.ok() && ends.zip64.ok()) {
    count = ends.zip64.record.entries;
    cd_size = ends.zip64.record.dir_size;
    cd_off = ends.zip64.record.dir_at;
  }
  const std::string damaged = "its central directory does not hold the entries it claims";
  // The sizes are the archive's claims: checked against the file before anything is read,
  // and the directory read only as far as it really holds records.
  if (cd_off > size_ || cd_size > size_ - cd_off || count > cd_size / kCentralHeaderSize)
    return damaged;
  uint64_t first = cd_off;  // with no entries, everything before the directory
  bool descriptors = false;
  tarvil::engine::RegionBytes cd(fd_, cd_off, cd_size);
  struct Span {
    uint64_t start, end;
  };
  std::vector<Span> spans;
  spans.reserve(static_cast<size_t>(std::min<uint64_t>(count, 1u << 16)));
  header_offsets_.reserve(spans.capacity());
  uint64_t pos = 0;
  for (uint64_t n = 0; n < count; ++n) {
    CentralRecord c;
    if (!ReadCentralAt(cd, pos, &c)) return damaged;
    uint64_t comp = c.comp_size;
    uint64_t offset = c.header_at;
    if (c.flags & kFlagDataDescriptor) descriptors = true;
    const unsigned char* z = nullptr;
    size_t z_size = 0;
    if ((offset == kMarker32 || comp == kMarker32) &&
        FindExtra(c.extra, c.extra_size, kExtraZip64, &z, &z_size)) {
      Zip64Values v = ReadZip64Values(z, z_size, c.size == kMarker32, c.comp_size == kMarker32,
                                      c.header_at == kMarker32);
      if (v.has_comp_size) comp = v.comp_size;
      if (v.has_header_at) offset = v.header_at;
    }
    first = std::min(first, offset);
    header_offsets_.push_back(offset);
    // A local header is at least 30 bytes before its data: the least an entry can cover.
    spans.push_back({offset, comp > UINT64_MAX - kLocalHeaderSize - offset
                                 ? UINT64_MAX
                                 : offset + kLocalHeaderSize + comp});
    pos += c.length();
  }
  // Entries that share their bytes would each be copied whole by a rewrite: a small archive
  // would grow by its data once per record.
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.start < b.start; });
  uint64_t covered = 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (i > 0 && spans[i].start < covered) return "entries in it share their data";
    covered = std::max(covered, spans[i].end);
  }
  prefix_ = first;
  // Kept entries are copied as they stand only when libzip would not have rewritten them:
  // an entry with a data descriptor gets a local header with the real sizes instead.
  clone_ok_ = !descriptors;
  return std::string();
}

bool ArchiveFile::DataOffset(size_t i, uint64_t* offset) const {
  if (i >= header_offsets_.size()) return false;
  unsigned char h[format::kLocalHeaderSize];
  format::LocalHeader local;
  if (!PReadAll(fd_, h, sizeof h, header_offsets_[i]) ||
      format::ReadLocalHeader(h, sizeof h, &local) != format::ReadResult::kOk)
    return false;
  *offset = header_offsets_[i] + local.length();
  return true;
}

IoStatus ArchiveFile::CopyPrefix(int out) {
  return CopyRange(fd_, 0, out, 0, prefix_);
}

IoStatus ArchiveFile::CreateTemp() {
  RollbackWrite();
  RemoveStaleTemps();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = folder_ + "/" + NewTempName(".tmp");
    // 0666 under the umask, as any new file; an existing archive's mode is copied at commit.
    int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Held until the file is committed or removed: a file of this naming that nobody
      // holds was left by a writer that was killed.
      flock(fd, LOCK_EX | LOCK_NB);
      temp_fd_ = fd;
      temp_path_ = candidate;
      return {};
    }
    if (errno != EEXIST) return IoStatus::FromErrno();
  }
  return IoStatus::Error(EEXIST);
}

void ArchiveFile::RemoveStaleTemps() {
  int dir_fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return;
  tarvil::engine::RemoveStaleTemps(
      dir_fd, ".tmp", [](int fd, const std::string&) { return flock(fd, LOCK_EX | LOCK_NB) == 0; });
  close(dir_fd);
}

IoStatus ArchiveFile::BeginTemp() {
  return CreateTemp();
}

IoStatus ArchiveFile::BeginWrite() {
  if (IoStatus s = CreateTemp(); !s) return s;
  if (IoStatus s = CopyPrefix(temp_fd_); !s) {
    RollbackWrite();
    return s;
  }
  write_pos_ = write_end_ = prefix_;
  writeback_from_ = 0;
  return {};
}

IoStatus ArchiveFile::CommitWrite() {
  if (temp_fd_ < 0) return IoStatus::Error(EBADF);
  if (IoStatus s = FlushWrites(); !s) return s;
  if (IoStatus s = FixZip64Markers(temp_fd_, write_end_, &write_end_, stored_aes_); !s) return s;
  return CommitTemp(write_end_);
}

IoStatus ArchiveFile::CommitTemp(uint64_t end) {
  if (temp_fd_ < 0) return IoStatus::Error(EBADF);
  if (ftruncate(temp_fd_, static_cast<off_t>(end)) != 0) return IoStatus::FromErrno();
  if (fd_ >= 0) {
    struct stat st;
    if (fstat(fd_, &st) == 0) fchmod(temp_fd_, st.st_mode & 07777);
  }
  // Without this a crash after the rename could leave a renamed but empty archive.
  if (fsync(temp_fd_) != 0) return IoStatus::FromErrno();
  // A new archive never replaces one that another writer committed meanwhile (EEXIST).
  if (IoStatus s = fd_ >= 0 ? Rename(temp_path_.c_str(), path_.c_str())
                            : RenameNoReplace(temp_path_.c_str(), path_.c_str());
      !s)
    return s;
  close(temp_fd_);
  temp_fd_ = -1;
  temp_path_.clear();
  (void)SyncFolder(folder_);  // the rename is done; a failing folder sync cannot undo it
  return {};
}

void ArchiveFile::RollbackWrite() {
  write_buf_len_ = 0;
  if (temp_fd_ >= 0) close(temp_fd_);
  temp_fd_ = -1;
  if (!temp_path_.empty()) unlink(temp_path_.c_str());
  temp_path_.clear();
}

IoStatus ArchiveFile::WriteEmpty(uint64_t prefix, const std::vector<unsigned char>& comment) {
  // The directory (empty) starts right after the prefix.
  const std::vector<unsigned char> end = format::EmptyArchiveEnd(prefix, comment);
  IoStatus s = CreateTemp();
  if (s) s = CopyRange(fd_, 0, temp_fd_, 0, prefix);
  if (s) s = PWriteAll(temp_fd_, end.data(), end.size(), prefix);
  if (s) s = CommitTemp(prefix + end.size());
  if (!s) RollbackWrite();
  return s;
}

zip_int64_t ArchiveFile::Read(void* data, uint64_t len) {
  if (read_pos_ >= size_) return 0;
  size_t n = static_cast<size_t>(std::min<uint64_t>(len, size_ - read_pos_));
  if (read_pos_ < read_buf_at_ || read_pos_ >= read_buf_at_ + read_buf_len_) {
    if (n >= kIoBuffer) {
      ssize_t got;
      do got = pread(fd_, data, n, static_cast<off_t>(read_pos_));
      while (got < 0 && errno == EINTR);
      if (got < 0) return Fail(ZIP_ER_READ, errno);
      read_pos_ += static_cast<uint64_t>(got);
      return got;
    }
    read_buf_.resize(kIoBuffer);
    size_t want = static_cast<size_t>(std::min<uint64_t>(kIoBuffer, size_ - read_pos_));
    ssize_t got;
    do got = pread(fd_, read_buf_.data(), want, static_cast<off_t>(read_pos_));
    while (got < 0 && errno == EINTR);
    if (got < 0) return Fail(ZIP_ER_READ, errno);
    read_buf_at_ = read_pos_;
    read_buf_len_ = static_cast<size_t>(got);
    if (got == 0) return 0;
  }
  size_t at = static_cast<size_t>(read_pos_ - read_buf_at_);
  n = std::min(n, read_buf_len_ - at);
  std::memcpy(data, read_buf_.data() + at, n);
  read_pos_ += n;
  return static_cast<zip_int64_t>(n);
}

IoStatus ArchiveFile::FlushWrites() {
  if (write_buf_len_ == 0) return {};
  IoStatus s = PWriteAll(temp_fd_, write_buf_.data(), write_buf_len_, write_buf_at_);
  write_buf_len_ = 0;
  if (s && write_end_ >= writeback_from_ + kWritebackStep) StartWriteback();
  return s;
}

void ArchiveFile::StartWriteback() {
  // Only a hint to start the disk writes early; the commit's fsync is what makes it safe.
  uint64_t end = std::max(write_end_, write_pos_);
  if (end <= writeback_from_) return;
  sync_file_range(temp_fd_, static_cast<off_t>(writeback_from_),
                  static_cast<off_t>(end - writeback_from_), SYNC_FILE_RANGE_WRITE);
  writeback_from_ = end;
}

IoStatus ArchiveFile::BeginClone(uint64_t len) {
  if (fd_ < 0 || len > size_ || len < prefix_) return IoStatus::Error(EINVAL);
  if (IoStatus s = BeginWrite(); !s) return s;
  // BeginWrite copied the prefix.
  if (IoStatus s = CopyRange(fd_, prefix_, temp_fd_, prefix_, len - prefix_); !s) {
    RollbackWrite();
    return s;
  }
  write_pos_ = write_end_ = len;
  StartWriteback();
  return {};
}

IoStatus ArchiveFile::Write(const void* data, uint64_t len) {
  if (write_buf_len_ > 0 &&
      (write_pos_ != write_buf_at_ + write_buf_len_ || write_buf_len_ + len > kIoBuffer)) {
    if (IoStatus s = FlushWrites(); !s) return s;
  }
  if (len >= kIoBuffer) return PWriteAll(temp_fd_, data, static_cast<size_t>(len), write_pos_);
  if (write_buf_len_ == 0) {
    write_buf_.resize(kIoBuffer);
    write_buf_at_ = write_pos_;
  }
  std::memcpy(write_buf_.data() + write_buf_len_, data, static_cast<size_t>(len));
  write_buf_len_ += static_cast<size_t>(len);
  return {};
}

zip_int64_t ArchiveFile::Fail(int zip_code, int err) {
  last_errno_ = err;
  zip_error_set(&error_, zip_code, err);
  return -1;
}

zip_source_t* ArchiveFile::NewSource(zip_error_t* error) {
  return zip_source_function_create(&ArchiveFile::Callback, this, error);
}

zip_int64_t ArchiveFile::Callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  return static_cast<ArchiveFile*>(state)->Handle(data, len, cmd);
}

zip_int64_t ArchiveFile::Handle(void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  switch (cmd) {
    case ZIP_SOURCE_SUPPORTS: {
      zip_int64_t bits = zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_BEGIN_WRITE,
          ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE,
          ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
      if (clone_ok_) bits |= ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_BEGIN_WRITE_CLONING);
      return bits;
    }
    case ZIP_SOURCE_STAT: {
      if (len < sizeof(zip_stat_t)) return Fail(ZIP_ER_INVAL, 0);
      if (fd_ < 0) return Fail(ZIP_ER_READ, ENOENT);
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = size_;
      st->mtime = static_cast<time_t>(mtime_);
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
      if (fd_ < 0) return Fail(ZIP_ER_OPEN, ENOENT);
      read_pos_ = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return Read(data, len);
    case ZIP_SOURCE_SEEK: {
      zip_int64_t at = zip_source_seek_compute_offset(read_pos_, size_, data, len, &error_);
      if (at < 0) return -1;
      read_pos_ = static_cast<uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(read_pos_);
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
      if (IoStatus s = BeginWrite(); !s) return Fail(ZIP_ER_TMPOPEN, s.err());
      return 0;
    case ZIP_SOURCE_BEGIN_WRITE_CLONING:
      if (IoStatus s = BeginClone(len); !s) return Fail(ZIP_ER_TMPOPEN, s.err());
      return 0;
    case ZIP_SOURCE_WRITE: {
      if (temp_fd_ < 0) return Fail(ZIP_ER_INTERNAL, 0);
      if (IoStatus s = Write(data, len); !s) return Fail(ZIP_ER_WRITE, s.err());
      write_pos_ += len;
      write_end_ = std::max(write_end_, write_pos_);
      return static_cast<zip_int64_t>(len);
    }
    case ZIP_SOURCE_SEEK_WRITE: {
      zip_int64_t at = zip_source_seek_compute_offset(write_pos_, write_end_, data, len, &error_);
      if (at < 0) return -1;
      // The prefix belongs to the original; libzip never writes into it.
      if (static_cast<uint64_t>(at) < prefix_) return Fail(ZIP_ER_SEEK, EINVAL);
      write_pos_ = static_cast<uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(write_pos_);
    case ZIP_SOURCE_COMMIT_WRITE:
      if (IoStatus s = CommitWrite(); !s) return Fail(ZIP_ER_RENAME, s.err());
      return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
      RollbackWrite();
      return 0;
    case ZIP_SOURCE_REMOVE:
      // The engine writes an empty archive itself and never lets libzip remove the file.
      return Fail(ZIP_ER_INTERNAL, 0);
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&error_, data, len);
    case ZIP_SOURCE_FREE:
      return 0;
    default:
      return Fail(ZIP_ER_OPNOTSUPP, 0);
  }
}

}  // namespace tarvil::engine::zip
