#include "engine/zip/ArchiveFile.h"

#include "engine/zip/Bytes.h"

#include "engine/zip/Zip64Fix.h"
#include "engine/common/RegionBytes.h"
#include "engine/common/StaleTemps.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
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

int RenameNoReplace(const char* from, const char* to) {
  if (syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without RENAME_NOREPLACE: link refuses an existing name just the same.
  if (link(from, to) != 0) return -1;
  unlink(from);
  return 0;
}

}  // namespace

bool PWriteAll(int fd, const void* buf, size_t n, uint64_t offset) {
  const auto* p = static_cast<const unsigned char*>(buf);
  while (n > 0) {
    ssize_t put = pwrite(fd, p, n, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    p += put;
    n -= static_cast<size_t>(put);
    offset += static_cast<uint64_t>(put);
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return false;
  bool ok = fsync(dfd) == 0;
  int saved = errno;
  close(dfd);
  errno = saved;
  return ok;
}

ArchiveFile::ArchiveFile(std::string path) : path_(std::move(path)), folder_(FolderOf(path_)) {
  zip_error_init(&error_);
}

ArchiveFile::~ArchiveFile() {
  RollbackWrite();
  if (fd_ >= 0) close(fd_);  // releases the lock
  zip_error_fini(&error_);
}

bool ArchiveFile::Open(int* err) {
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
    if (errno == ENOENT) return true;  // a new archive
    *err = errno;
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    close(fd);
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    *err = errno == EWOULDBLOCK ? EBUSY : errno;
    close(fd);
    return false;
  }
  // Another writer may have committed between the open and the lock: its archive is a new
  // file under the name, and changing the old one would silently undo its work.
  struct stat now;
  if (stat(path_.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
    close(fd);
    if (++reopened_ > 8) {
      *err = EBUSY;
      return false;
    }
    return Open(err);
  }
  fd_ = fd;
  size_ = static_cast<uint64_t>(st.st_size);
  mtime_ = st.st_mtime;
  return true;
}

std::string ArchiveFile::FindPrefix() {
  prefix_ = 0;
  clone_ok_ = false;
  header_offsets_.clear();
  if (fd_ < 0 || size_ < 22) return std::string();
  uint64_t tail = std::min<uint64_t>(size_, 22 + 65535);
  std::vector<unsigned char> buf(tail);
  if (!PReadAll(fd_, buf.data(), tail, size_ - tail)) return std::string();
  int64_t eocd = FindEndRecord(buf);
  if (eocd < 0) return std::string();
  const unsigned char* e = &buf[static_cast<size_t>(eocd)];
  uint64_t eocd_pos = size_ - tail + static_cast<uint64_t>(eocd);
  uint64_t count = Le16(e + 10);
  uint64_t cd_size = Le32(e + 12);
  uint64_t cd_off = Le32(e + 16);
  if (eocd_pos >= 20) {
    unsigned char loc[20];
    if (PReadAll(fd_, loc, 20, eocd_pos - 20) && Le32(loc) == 0x07064b50) {
      unsigned char z[56];
      uint64_t z_pos = Le64(loc + 8);
      if (z_pos <= size_ && size_ - z_pos >= 56 && PReadAll(fd_, z, 56, z_pos) &&
          Le32(z) == 0x06064b50) {
        count = Le64(z + 32);
        cd_size = Le64(z + 40);
        cd_off = Le64(z + 48);
      }
    }
  }
  const std::string damaged = "its central directory does not hold the entries it claims";
  // The sizes are the archive's claims: checked against the file before anything is read,
  // and the directory read only as far as it really holds records.
  if (cd_off > size_ || cd_size > size_ - cd_off || count > cd_size / 46) return damaged;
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
    if (!cd.Ensure(pos + 46)) return damaged;
    const unsigned char* c = cd.data() + pos;
    if (Le32(c) != 0x02014b50) return damaged;
    size_t name_len = Le16(c + 28), extra_len = Le16(c + 30), comment_len = Le16(c + 32);
    if (!cd.Ensure(pos + 46 + name_len + extra_len + comment_len)) return damaged;
    c = cd.data() + pos;
    uint64_t comp = Le32(c + 20);
    uint64_t offset = Le32(c + 42);
    if (Le16(c + 8) & 0x08) descriptors = true;
    if (offset == 0xFFFFFFFFu || comp == 0xFFFFFFFFu) {
      // Zip64 extra: the 64-bit values present are those whose 32-bit field is all ones.
      const unsigned char* x = c + 46 + name_len;
      const unsigned char* x_end = x + extra_len;
      while (x + 4 <= x_end) {
        uint16_t id = Le16(x), len = Le16(x + 2);
        if (x + 4 + len > x_end) break;
        if (id == 0x0001) {
          size_t at = 4;
          if (Le32(c + 24) == 0xFFFFFFFFu) at += 8;
          if (Le32(c + 20) == 0xFFFFFFFFu) {
            if (at + 8 <= 4u + len) comp = Le64(x + at);
            at += 8;
          }
          if (Le32(c + 42) == 0xFFFFFFFFu && at + 8 <= 4u + len) offset = Le64(x + at);
          break;
        }
        x += 4 + len;
      }
    }
    first = std::min(first, offset);
    header_offsets_.push_back(offset);
    // A local header is at least 30 bytes before its data: the least an entry can cover.
    spans.push_back({offset, comp > UINT64_MAX - 30 - offset ? UINT64_MAX : offset + 30 + comp});
    pos += 46 + name_len + extra_len + comment_len;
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
  unsigned char h[30];
  if (!PReadAll(fd_, h, sizeof h, header_offsets_[i]) || Le32(h) != 0x04034b50) return false;
  *offset = header_offsets_[i] + 30 + Le16(h + 26) + Le16(h + 28);
  return true;
}

bool ArchiveFile::CopyPrefix(int out) {
  std::vector<unsigned char> buf(1 << 20);
  for (uint64_t at = 0; at < prefix_;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(buf.size(), prefix_ - at));
    if (!PReadAll(fd_, buf.data(), n, at) || !PWriteAll(out, buf.data(), n, at)) return false;
    at += n;
  }
  return true;
}

bool ArchiveFile::CreateTemp() {
  RollbackWrite();
  RemoveStaleTemps();
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[40];
    std::snprintf(name, sizeof name, "/.tarvil-%08x%08x.tmp", rd(), rd());
    std::string candidate = folder_ + name;
    // 0666 under the umask, as any new file; an existing archive's mode is copied at commit.
    int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Held until the file is committed or removed: a file of this naming that nobody
      // holds was left by a writer that was killed.
      flock(fd, LOCK_EX | LOCK_NB);
      temp_fd_ = fd;
      temp_path_ = candidate;
      break;
    }
    if (errno != EEXIST) return false;
  }
  return temp_fd_ >= 0;
}

void ArchiveFile::RemoveStaleTemps() {
  int dir_fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return;
  tarvil::engine::RemoveStaleTemps(dir_fd, ".tarvil-", ".tmp", [](int fd, const std::string&) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0;
  });
  close(dir_fd);
}

int ArchiveFile::BeginTemp() {
  return CreateTemp() ? temp_fd_ : -1;
}

bool ArchiveFile::BeginWrite() {
  if (!CreateTemp()) return false;
  if (!CopyPrefix(temp_fd_)) {
    int saved = errno;
    RollbackWrite();
    errno = saved;
    return false;
  }
  write_pos_ = write_end_ = prefix_;
  writeback_from_ = 0;
  return true;
}

bool ArchiveFile::CommitWrite() {
  if (temp_fd_ < 0) return false;
  if (!FlushWrites()) return false;
  if (!FixZip64Markers(temp_fd_, write_end_, &write_end_)) return false;
  return CommitTemp(write_end_);
}

bool ArchiveFile::CommitTemp(uint64_t end) {
  if (temp_fd_ < 0) return false;
  if (ftruncate(temp_fd_, static_cast<off_t>(end)) != 0) return false;
  if (fd_ >= 0) {
    struct stat st;
    if (fstat(fd_, &st) == 0) fchmod(temp_fd_, st.st_mode & 07777);
  }
  // Without this a crash after the rename could leave a renamed but empty archive.
  if (fsync(temp_fd_) != 0) return false;
  // A new archive never replaces one that another writer committed meanwhile (EEXIST).
  if ((fd_ >= 0 ? rename(temp_path_.c_str(), path_.c_str())
                : RenameNoReplace(temp_path_.c_str(), path_.c_str())) != 0)
    return false;
  close(temp_fd_);
  temp_fd_ = -1;
  temp_path_.clear();
  SyncFolder(folder_);  // the rename is done; a failing folder sync cannot undo it
  return true;
}

void ArchiveFile::RollbackWrite() {
  write_buf_len_ = 0;
  if (temp_fd_ >= 0) close(temp_fd_);
  temp_fd_ = -1;
  if (!temp_path_.empty()) unlink(temp_path_.c_str());
  temp_path_.clear();
}

bool ArchiveFile::WriteEmpty(int* err) {
  if (!BeginWrite()) {
    *err = errno;
    return false;
  }
  unsigned char eocd[22] = {0x50, 0x4b, 0x05, 0x06};
  // The directory (empty) starts right after the prefix.
  uint32_t off = static_cast<uint32_t>(std::min<uint64_t>(prefix_, 0xFFFFFFFFu));
  for (int i = 0; i < 4; ++i) eocd[16 + i] = static_cast<unsigned char>(off >> (8 * i));
  if (!PWriteAll(temp_fd_, eocd, sizeof eocd, prefix_)) {
    *err = errno;
    RollbackWrite();
    return false;
  }
  write_end_ = prefix_ + sizeof eocd;
  if (!CommitWrite()) {
    *err = errno;
    RollbackWrite();
    return false;
  }
  return true;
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

bool ArchiveFile::FlushWrites() {
  if (write_buf_len_ == 0) return true;
  bool ok = PWriteAll(temp_fd_, write_buf_.data(), write_buf_len_, write_buf_at_);
  write_buf_len_ = 0;
  if (ok && write_end_ >= writeback_from_ + kWritebackStep) StartWriteback();
  return ok;
}

void ArchiveFile::StartWriteback() {
  // Only a hint to start the disk writes early; the commit's fsync is what makes it safe.
  uint64_t end = std::max(write_end_, write_pos_);
  if (end <= writeback_from_) return;
  sync_file_range(temp_fd_, static_cast<off_t>(writeback_from_),
                  static_cast<off_t>(end - writeback_from_), SYNC_FILE_RANGE_WRITE);
  writeback_from_ = end;
}

bool ArchiveFile::BeginClone(uint64_t len) {
  if (fd_ < 0 || len > size_ || len < prefix_) {
    errno = EINVAL;
    return false;
  }
  if (!BeginWrite()) return false;
  uint64_t at = prefix_;  // BeginWrite copied the prefix
  while (at < len) {
    loff_t in = static_cast<loff_t>(at), out = static_cast<loff_t>(at);
    ssize_t n = copy_file_range(fd_, &in, temp_fd_, &out, static_cast<size_t>(len - at), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0 || errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
        break;
      int saved = errno;
      RollbackWrite();
      errno = saved;
      return false;
    }
    at += static_cast<uint64_t>(n);
  }
  // Where the kernel cannot copy between these files, copy through a buffer.
  std::vector<unsigned char> buf;
  while (at < len) {
    buf.resize(kIoBuffer);
    size_t n = static_cast<size_t>(std::min<uint64_t>(kIoBuffer, len - at));
    if (!PReadAll(fd_, buf.data(), n, at) || !PWriteAll(temp_fd_, buf.data(), n, at)) {
      int saved = errno;
      RollbackWrite();
      errno = saved;
      return false;
    }
    at += n;
  }
  write_pos_ = write_end_ = len;
  StartWriteback();
  return true;
}

bool ArchiveFile::Write(const void* data, uint64_t len) {
  if (write_buf_len_ > 0 &&
      (write_pos_ != write_buf_at_ + write_buf_len_ || write_buf_len_ + len > kIoBuffer)) {
    if (!FlushWrites()) return false;
  }
  if (len >= kIoBuffer) return PWriteAll(temp_fd_, data, static_cast<size_t>(len), write_pos_);
  if (write_buf_len_ == 0) {
    write_buf_.resize(kIoBuffer);
    write_buf_at_ = write_pos_;
  }
  std::memcpy(write_buf_.data() + write_buf_len_, data, static_cast<size_t>(len));
  write_buf_len_ += static_cast<size_t>(len);
  return true;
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
      if (!BeginWrite()) return Fail(ZIP_ER_TMPOPEN, errno);
      return 0;
    case ZIP_SOURCE_BEGIN_WRITE_CLONING:
      if (!BeginClone(len)) return Fail(ZIP_ER_TMPOPEN, errno);
      return 0;
    case ZIP_SOURCE_WRITE: {
      if (temp_fd_ < 0) return Fail(ZIP_ER_INTERNAL, 0);
      if (!Write(data, len)) return Fail(ZIP_ER_WRITE, errno);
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
      if (!CommitWrite()) return Fail(ZIP_ER_RENAME, errno);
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
