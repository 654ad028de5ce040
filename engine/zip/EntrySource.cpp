#include "engine/zip/EntrySource.h"

#include "engine/codec/Crc32.h"
#include "engine/codec/WinZipAesEncrypt.h"
#include "engine/zip/SourceFile.h"

#include "engine/common/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace tarvil::engine::zip {

namespace {

constexpr size_t kReadAhead = 1u << 20;

struct EntryState {
  Packed packed;
  int spill_fd;
  time_t mtime;
  UniqueFd source;  // from_source: the file, while open
  uint64_t pos = 0;
  uint32_t crc = 0;
  // Read ahead; held only while open, sized to the entry, never zero-filled (ten thousand
  // small entries would otherwise clear a megabyte each).
  std::unique_ptr<unsigned char[]> buf;
  size_t buf_cap = 0;
  uint64_t buf_at = 0;  // entry offset of buf[0]
  size_t buf_len = 0;
  zip_error_t error;
  // Encrypted: the keys (made once, so every read gives the same bytes), the encryption of
  // the read under way, and how far the salt before the data and the code after it went.
  std::unique_ptr<codec::AesEntryKeys> keys;
  std::unique_ptr<codec::AesEntryEncryptor> encryptor;
  size_t header_sent = 0;
  bool data_done = false;
  unsigned char auth[codec::kAesAuthBytes] = {};
  size_t auth_sent = 0;
};

zip_int64_t Fail(EntryState* s, int zip_code, int err) {
  zip_error_set(&s->error, zip_code, err);
  return -1;
}

// The source read again at write time is not what was packed, or cannot be read: the
// archive must not be written.
zip_int64_t SourceFailed(EntryState* s, bool changed, int err) {
  SourceFault* f = s->packed.fault;
  if (f != nullptr && f->path.empty()) {
    f->path = s->packed.source_path;
    f->changed = changed;
    f->err = err;
  }
  return Fail(s, changed ? ZIP_ER_CHANGED : ZIP_ER_READ, err);
}

bool StillAsPacked(int fd, const Packed& p) {
  struct stat st;
  return fstat(fd, &st) == 0 && IsAsFound(st, SourceFile{p.source_path.c_str(), p.source_dev,
                                                         p.source_ino, p.size, p.source_mtim});
}

// The packed bytes from the current position, as they were packed.
zip_int64_t ReadPacked(EntryState* s, void* data, zip_uint64_t len) {
  uint64_t left = s->packed.comp_size - s->pos;
  size_t n = static_cast<size_t>(std::min<uint64_t>(len, left));
  if (n == 0) {
    // A file read again at write time must still be the file that was packed.
    if (s->packed.from_source &&
        (s->crc != s->packed.crc || !StillAsPacked(s->source.Get(), s->packed)))
      return SourceFailed(s, true, 0);
    return 0;
  }
  int fd;
  uint64_t base;
  if (s->packed.raw_fd >= 0) {
    fd = s->packed.raw_fd;
    base = s->packed.raw_offset;
  } else if (s->packed.from_source) {
    fd = s->source.Get();
    base = 0;
  } else {
    fd = s->spill_fd;
    base = s->packed.spill_offset;
  }
  // libzip asks for 8 KiB at a time; read ahead in large pieces.
  if (s->pos < s->buf_at || s->pos >= s->buf_at + s->buf_len) {
    if (!s->buf) {
      s->buf_cap = static_cast<size_t>(std::min<uint64_t>(kReadAhead, left));
      s->buf.reset(new unsigned char[s->buf_cap]);
    }
    size_t want = static_cast<size_t>(std::min<uint64_t>(s->buf_cap, left));
    ssize_t got;
    do got = pread(fd, s->buf.get(), want, static_cast<off_t>(base + s->pos));
    while (got < 0 && errno == EINTR);
    if (got < 0)
      return s->packed.from_source ? SourceFailed(s, false, errno) : Fail(s, ZIP_ER_READ, errno);
    if (got == 0)
      return s->packed.from_source ? SourceFailed(s, true, 0) : Fail(s, ZIP_ER_READ, EIO);
    s->buf_at = s->pos;
    s->buf_len = static_cast<size_t>(got);
  }
  n = std::min(n, static_cast<size_t>(s->buf_at + s->buf_len - s->pos));
  std::memcpy(data, s->buf.get() + (s->pos - s->buf_at), n);
  if (s->packed.from_source) s->crc = codec::Crc32(s->crc, data, n);
  s->pos += n;
  return static_cast<zip_int64_t>(n);
}

// The salt and password check, the packed bytes encrypted, then the authentication code.
zip_int64_t ReadEncrypted(EntryState* s, void* data, zip_uint64_t len) {
  auto* out = static_cast<unsigned char*>(data);
  if (s->header_sent < codec::kAesHeaderBytes) {
    size_t n = std::min<size_t>(len, codec::kAesHeaderBytes - s->header_sent);
    std::memcpy(out, s->keys->Header() + s->header_sent, n);
    s->header_sent += n;
    return static_cast<zip_int64_t>(n);
  }
  if (!s->data_done) {
    zip_int64_t n = ReadPacked(s, data, len);
    if (n < 0) return n;
    if (n > 0) {
      if (!s->encryptor->Encrypt(out, static_cast<size_t>(n))) return Fail(s, ZIP_ER_INTERNAL, 0);
      return n;
    }
    if (!s->encryptor->Finish(s->auth)) return Fail(s, ZIP_ER_INTERNAL, 0);
    s->data_done = true;
  }
  size_t n = std::min<size_t>(len, codec::kAesAuthBytes - s->auth_sent);
  std::memcpy(out, s->auth + s->auth_sent, n);
  s->auth_sent += n;
  return static_cast<zip_int64_t>(n);
}

zip_int64_t Handle(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* s = static_cast<EntryState*>(state);
  switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    case ZIP_SOURCE_STAT: {
      if (len < sizeof(zip_stat_t)) return Fail(s, ZIP_ER_INVAL, 0);
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = s->packed.size;
      st->comp_size = s->packed.comp_size + (s->keys ? codec::kAesOverhead : 0);
      st->crc = s->keys ? 0 : s->packed.crc;  // AE-2 leaves it 0
      // Encrypted stored data is said to be deflated, so that libzip takes the sizes and
      // the CRC given here; the commit marks it stored again (FixZip64Markers).
      st->comp_method = s->packed.deflated || s->keys ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
      st->encryption_method = s->keys ? ZIP_EM_AES_256 : ZIP_EM_NONE;
      st->mtime = s->mtime;
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                  ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
      s->pos = 0;
      s->buf_len = 0;
      s->crc = 0;
      if (s->keys) {
        s->encryptor = std::make_unique<codec::AesEntryEncryptor>();
        if (!s->encryptor->Start(*s->keys)) return Fail(s, ZIP_ER_INTERNAL, 0);
        s->header_sent = s->auth_sent = 0;
        s->data_done = false;
      }
      if (s->packed.from_source) {
        s->source.Reset(open(s->packed.source_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (!s->source.Valid()) return SourceFailed(s, false, errno);
        if (!StillAsPacked(s->source.Get(), s->packed)) return SourceFailed(s, true, 0);
      }
      return 0;
    case ZIP_SOURCE_READ:
      return s->keys ? ReadEncrypted(s, data, len) : ReadPacked(s, data, len);
    case ZIP_SOURCE_CLOSE:
      s->encryptor.reset();
      s->buf.reset();
      s->buf_cap = 0;
      s->buf_len = 0;
      s->source.Reset();
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&s->error, data, len);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&s->error);
      delete s;
      return 0;
    default:
      return Fail(s, ZIP_ER_OPNOTSUPP, 0);
  }
}

}  // namespace

zip_source_t* NewEntrySource(zip_t* archive, const Packed& packed, int spill_fd, time_t mtime,
                             const char* password) {
  auto state = std::make_unique<EntryState>();
  state->packed = packed;
  state->spill_fd = spill_fd;
  state->mtime = mtime;
  if (password != nullptr && password[0] != '\0') {
    state->keys = std::make_unique<codec::AesEntryKeys>();
    if (!state->keys->Derive(password, std::strlen(password))) {
      zip_error_set(zip_get_error(archive), ZIP_ER_INTERNAL, 0);
      return nullptr;
    }
  }
  zip_error_init(&state->error);
  zip_source_t* src = zip_source_function(archive, &Handle, state.get());
  if (src != nullptr) state.release();
  return src;
}

}  // namespace tarvil::engine::zip
