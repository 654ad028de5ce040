#include "archive/LocalHeaderReader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "archive/Archiver.h"
#include "rtl/Exceptions.h"

namespace tarvil {

namespace {

constexpr uint32_t kLocalHeader = 0x04034B50;
constexpr uint32_t kCentralHeader = 0x02014B50;
constexpr uint32_t kEndRecord = 0x06054B50;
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

// A read-only file taken forward through one buffer; moves that land inside the buffer
// cost nothing, longer ones seek.
class BufferedFile {
 public:
  explicit BufferedFile(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    struct stat st;
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd_, &st) != 0) {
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
void ApplyZip64(const std::string& extra, ZipDirEntry& entry) {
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

}  // namespace

void ReadLocalHeaders(const std::string& path, std::vector<ZipDirEntry>& entries) {
  BufferedFile file(path);
  const __int128 dataLimit = static_cast<__int128>(file.Size()) - kEndRecordSize;
  for (;;) {
    uint8_t sig[4];
    if (file.Read(sig, 4) < 4) Fail(1);
    const uint32_t signature = Le32(sig);
    if (signature == kCentralHeader || signature == kEndRecord) break;
    if (signature != kLocalHeader) continue;  // passed over in steps of 4

    uint8_t h[26];
    if (file.Read(h, sizeof h) < sizeof h) Fail(2);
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
    if (file.Read(entry.FileName.data(), entry.FileNameLength) < entry.FileNameLength) Fail(2);
    const size_t nul = entry.FileName.find('\0');
    if (nul != std::string::npos) entry.FileName.resize(nul);
    entries.push_back(std::move(entry));
    ZipDirEntry& e = entries.back();

    const uint64_t p = file.Position();
    const uint64_t m = e.ExtraFieldLength;
    bool extraPassed = false;
    if (m > 0 && (e.CompressedSize == kZip64Marker || e.UncompressedSize == kZip64Marker)) {
      // The one case in which the extra field is read: a Zip64 entry keeps its real sizes
      // there.
      std::string extra(m, '\0');
      if (file.Read(extra.data(), m) < m) Fail(3);  // the field itself runs past the end
      ApplyZip64(extra, e);
      extraPassed = true;
    }
    if (static_cast<__int128>(p) + m + e.CompressedSize > dataLimit) Fail(3);
    if (m > 0 && !extraPassed && !file.Skip(m)) Fail(4);
    if (!file.Skip(e.CompressedSize)) Fail(5);
  }
}

}  // namespace tarvil
