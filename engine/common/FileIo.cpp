#include "engine/common/FileIo.h"

#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "engine/common/UniqueFd.h"

namespace tarvil::engine {

IoStatus PReadAll(int fd, void* buf, size_t n, uint64_t offset) {
  auto* p = static_cast<unsigned char*>(buf);
  while (n > 0) {
    ssize_t got = pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return IoStatus::FromErrno();
    // pread reports end of file without setting errno, so it is set here along with the status.
    if (got == 0) return IoStatus::Error(errno = EIO);
    p += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return {};
}

namespace {

// Hands buf to `call` (a write or pwrite) in calls of at most kWriteCallLimit until all of it
// is written, retrying on EINTR.
template <class Call>
IoStatus WriteInCalls(const void* buf, size_t n, Call call) {
  const auto* p = static_cast<const unsigned char*>(buf);
  while (n > 0) {
    ssize_t put = call(p, std::min(n, kWriteCallLimit));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return IoStatus::FromErrno();
    p += put;
    n -= static_cast<size_t>(put);
  }
  return {};
}

}  // namespace

IoStatus PWriteAll(int fd, const void* buf, size_t n, uint64_t offset) {
  return WriteInCalls(buf, n, [&](const unsigned char* p, size_t len) {
    ssize_t put = pwrite(fd, p, len, static_cast<off_t>(offset));
    // Advances by what was written, not by len, so a short write resumes at the right byte; a
    // failed call leaves offset as it was for the retry.
    if (put > 0) offset += static_cast<uint64_t>(put);
    return put;
  });
}

IoStatus WriteAll(int fd, const void* buf, size_t n) {
  return WriteInCalls(buf, n,
                      [fd](const unsigned char* p, size_t len) { return write(fd, p, len); });
}

IoStatus ReadFull(int fd, void* buf, size_t n, size_t* got) {
  auto* p = static_cast<unsigned char*>(buf);
  *got = 0;
  while (*got < n) {
    ssize_t step = read(fd, p + *got, n - *got);
    if (step < 0 && errno == EINTR) continue;
    if (step < 0) return IoStatus::FromErrno();
    // The file's end is no error here: the caller learns of it from *got being below n.
    if (step == 0) break;
    *got += static_cast<size_t>(step);
  }
  return {};
}

namespace {

// Whether copy_file_range can share or copy blocks without passing them through the page
// cache of the destination: file systems that reflink, and network ones that copy on the
// server. Elsewhere (ext4, tmpfs) it copies page by page, slower than a buffer of 1 MiB
// (a third slower on ext4 where the two offsets are not aligned alike, as when a delete
// moves entries down).
bool CopiesInKernel(int out) {
  struct statfs fs;
  if (fstatfs(out, &fs) != 0) return true;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x9123683Eul:  // btrfs
    case 0x58465342ul:  // XFS
    case 0xCA451A4Eul:  // bcachefs
    case 0x6969ul:      // NFS
    case 0xFF534D42ul:  // CIFS
    case 0xFE534D42ul:  // SMB2
    case 0x65735546ul:  // FUSE
      return true;
    default:
      return false;
  }
}

}  // namespace

IoStatus CopyRange(int in, uint64_t from, int out, uint64_t at, uint64_t len) {
  constexpr uint64_t kCopyStep = 64u << 20;
  constexpr size_t kBuffer = 1u << 20;
  bool kernel = CopiesInKernel(out);
  // Where the bytes pass through a buffer, a large range's room is allocated in one go
  // before it is written: ext4 then writes into blocks it already has instead of reserving
  // and mapping every page of a delayed allocation (900 MB copied in 0.15 s instead of 0.21).
  // It is a hint: a file system that cannot do it, or a full disk, is left to the writes,
  // which report what fails.
  constexpr uint64_t kAllocateFrom = 1u << 20;
  if (!kernel && len >= kAllocateFrom)
    (void)fallocate(out, 0, static_cast<off_t>(at), static_cast<off_t>(len));
  // Taken on the first buffered step, never cleared: every byte is read into before use.
  std::unique_ptr<unsigned char[]> buf;
  const size_t buf_size = static_cast<size_t>(std::min<uint64_t>(len, kBuffer));
  while (len > 0) {
    size_t step = static_cast<size_t>(std::min(len, kCopyStep));
    ssize_t n = -1;
    if (kernel) {
      loff_t src = static_cast<loff_t>(from), dst = static_cast<loff_t>(at);
      n = copy_file_range(in, &src, out, &dst, step, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        kernel = false;
        continue;
      }
      if (n < 0) return IoStatus::FromErrno();
      if (n == 0) return IoStatus::Error(errno = EIO);
    } else {
      if (buf == nullptr) buf.reset(new unsigned char[buf_size]);
      for (size_t done = 0; done < step;) {
        const size_t part = std::min(step - done, buf_size);
        if (IoStatus s = PReadAll(in, buf.get(), part, from + done); !s) return s;
        if (IoStatus s = PWriteAll(out, buf.get(), part, at + done); !s) return s;
        done += part;
      }
      n = static_cast<ssize_t>(step);
    }
    sync_file_range(out, static_cast<off_t>(at), n, SYNC_FILE_RANGE_WRITE);
    from += static_cast<uint64_t>(n);
    at += static_cast<uint64_t>(n);
    len -= static_cast<uint64_t>(n);
  }
  return {};
}

IoStatus SyncFolder(const std::string& folder) {
  UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.Valid()) return IoStatus::FromErrno();
  if (fsync(dir.Get()) != 0) return IoStatus::FromErrno();
  return {};
}

mode_t ProcessUmask() {
  FILE* f = std::fopen("/proc/self/status", "re");
  mode_t mask = 022;
  if (f == nullptr) return mask;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    unsigned value;
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = static_cast<mode_t>(value & 0777);
      break;
    }
  }
  std::fclose(f);
  return mask;
}

}  // namespace tarvil::engine
