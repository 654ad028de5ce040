#include "engine/zip/Packer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/zip/ArchiveFile.h"

namespace tarvil::zipeng {

namespace {

constexpr size_t kReadChunk = 1u << 20;

// Reads up to n bytes; returns bytes read, or -1 with errno set.
ssize_t ReadSome(int fd, unsigned char* buf, size_t n) {
  size_t total = 0;
  while (total < n) {
    ssize_t got = read(fd, buf + total, n - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(total);
}

}  // namespace

Spill::~Spill() {
  if (fd_ >= 0) close(fd_);
}

bool Spill::Create(const std::string& folder) {
  // Beside the archive, so that a full disk shows before the archive is touched.
  fd_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0) return true;
  std::string templ = folder + "/.tarvil-spill-XXXXXX";
  fd_ = mkostemp(templ.data(), O_CLOEXEC);
  if (fd_ < 0) return false;
  unlink(templ.c_str());
  return true;
}

bool Spill::Append(const void* data, size_t n) {
  if (!PWriteAll(fd_, data, n, end_)) return false;
  end_ += n;
  return true;
}

Packer::Packer(int level) : level_(level) {
  if (level_ > 0) compressor_ = libdeflate_alloc_compressor(level_);
}

Packer::~Packer() {
  if (compressor_ != nullptr) libdeflate_free_compressor(compressor_);
}

PackOutcome Packer::Pack(const std::string& path, Spill& spill,
                         tarvil::engine::Reporter& reporter, Packed* out, int* err) {
  // O_NONBLOCK: a name that turned into a FIFO since it was listed must not hang us.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *err = errno;
    return PackOutcome::SourceError;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    close(fd);
    return PackOutcome::SourceError;
  }
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  *out = Packed{};
  PackOutcome outcome;
  if (static_cast<uint64_t>(st.st_size) <= kWholeBufferLimit)
    outcome = PackWhole(fd, static_cast<uint64_t>(st.st_size), spill, reporter, out, err);
  else
    outcome = PackStream(fd, path, spill, reporter, out, err);
  close(fd);
  return outcome;
}

PackOutcome Packer::PackWhole(int fd, uint64_t size_hint, Spill& spill,
                              tarvil::engine::Reporter& reporter, Packed* out, int* err) {
  in_.resize(static_cast<size_t>(size_hint) + 1);
  size_t have = 0;
  for (;;) {
    if (have == in_.size()) {
      // The file grew since it was listed: keep reading what is there now.
      if (have >= kWholeBufferLimit * 2) break;
      in_.resize(in_.size() * 2);
    }
    size_t want = std::min(kReadChunk, in_.size() - have);
    ssize_t got = ReadSome(fd, in_.data() + have, want);
    if (got < 0) {
      *err = errno;
      return PackOutcome::SourceError;
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
    if (reporter.Advance(static_cast<uint64_t>(got))) return PackOutcome::Stopped;
  }
  out->size = have;
  out->crc = static_cast<uint32_t>(libdeflate_crc32(0, in_.data(), have));
  out->spill_offset = spill.end();
  if (compressor_ != nullptr && have > 0) {
    out_.resize(libdeflate_deflate_compress_bound(compressor_, have));
    // Output limited to have - 1 bytes: a file that does not shrink is stored.
    size_t n = libdeflate_deflate_compress(compressor_, in_.data(), have, out_.data(), have - 1);
    if (n > 0) {
      out->deflated = true;
      out->comp_size = n;
      if (!spill.Append(out_.data(), n)) {
        *err = errno;
        return PackOutcome::SpillError;
      }
      return PackOutcome::Done;
    }
  }
  out->comp_size = have;
  if (!spill.Append(in_.data(), have)) {
    *err = errno;
    return PackOutcome::SpillError;
  }
  return PackOutcome::Done;
}

PackOutcome Packer::PackStream(int fd, const std::string& path, Spill& spill,
                               tarvil::engine::Reporter& reporter, Packed* out, int* err) {
  in_.resize(kReadChunk);
  out_.resize(kReadChunk);
  out->spill_offset = spill.end();
  const bool deflating = level_ > 0;
  z_stream zs{};
  if (deflating && deflateInit2(&zs, level_, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    *err = ENOMEM;
    return PackOutcome::SpillError;
  }
  struct ZEnd {
    z_stream* zs;
    bool on;
    ~ZEnd() {
      if (on) deflateEnd(zs);
    }
  } zend{&zs, deflating};
  uint32_t crc = 0;
  uint64_t size = 0;
  uint64_t comp = 0;
  bool shrinking = deflating;
  for (;;) {
    ssize_t got = ReadSome(fd, in_.data(), in_.size());
    if (got < 0) {
      *err = errno;
      spill.Rewind(out->spill_offset);
      return PackOutcome::SourceError;
    }
    crc = static_cast<uint32_t>(libdeflate_crc32(crc, in_.data(), static_cast<size_t>(got)));
    size += static_cast<uint64_t>(got);
    if (shrinking) {
      zs.next_in = in_.data();
      zs.avail_in = static_cast<uInt>(got);
      int flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
      int rc;
      do {
        zs.next_out = out_.data();
        zs.avail_out = static_cast<uInt>(out_.size());
        rc = deflate(&zs, flush);
        size_t n = out_.size() - zs.avail_out;
        comp += n;
        if (n > 0 && !spill.Append(out_.data(), n)) {
          *err = errno;
          spill.Rewind(out->spill_offset);
          return PackOutcome::SpillError;
        }
      } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
      // Already as large as the input: it will not shrink; stop spending time on it.
      if (comp >= size && size > 0) shrinking = false;
    }
    if (got > 0 && reporter.Advance(static_cast<uint64_t>(got))) {
      spill.Rewind(out->spill_offset);
      return PackOutcome::Stopped;
    }
    if (got == 0) break;
  }
  out->size = size;
  out->crc = crc;
  if (shrinking && comp < size) {
    out->deflated = true;
    out->comp_size = comp;
  } else {
    spill.Rewind(out->spill_offset);
    out->comp_size = size;
    out->from_source = true;
    out->source_path = path;
  }
  return PackOutcome::Done;
}

}  // namespace tarvil::zipeng
