#include "engine/zip/EntrySource.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace tarvil::zipeng {

namespace {

struct EntryState {
  Packed packed;
  int spill_fd;
  time_t mtime;
  int source_fd = -1;
  uint64_t pos = 0;
  uint32_t crc = 0;
  zip_error_t error;
};

zip_int64_t Fail(EntryState* s, int zip_code, int err) {
  zip_error_set(&s->error, zip_code, err);
  return -1;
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
      st->comp_size = s->packed.comp_size;
      st->crc = s->packed.crc;
      st->comp_method = s->packed.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
      st->encryption_method = ZIP_EM_NONE;
      st->mtime = s->mtime;
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                  ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
      s->pos = 0;
      s->crc = 0;
      if (s->packed.from_source) {
        s->source_fd = open(s->packed.source_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (s->source_fd < 0) return Fail(s, ZIP_ER_OPEN, errno);
      }
      return 0;
    case ZIP_SOURCE_READ: {
      uint64_t left = s->packed.comp_size - s->pos;
      size_t n = static_cast<size_t>(std::min<uint64_t>(len, left));
      if (n == 0) {
        // A file read again at write time must still be the file that was packed.
        if (s->packed.from_source && s->crc != s->packed.crc) return Fail(s, ZIP_ER_CHANGED, 0);
        return 0;
      }
      ssize_t got;
      if (s->packed.raw_fd >= 0) {
        do got = pread(s->packed.raw_fd, data, n, static_cast<off_t>(s->packed.raw_offset + s->pos));
        while (got < 0 && errno == EINTR);
        if (got == 0) return Fail(s, ZIP_ER_READ, EIO);
      } else if (s->packed.from_source) {
        do got = pread(s->source_fd, data, n, static_cast<off_t>(s->pos));
        while (got < 0 && errno == EINTR);
        if (got == 0) return Fail(s, ZIP_ER_CHANGED, 0);
      } else {
        do got = pread(s->spill_fd, data, n, static_cast<off_t>(s->packed.spill_offset + s->pos));
        while (got < 0 && errno == EINTR);
        if (got == 0) return Fail(s, ZIP_ER_READ, EIO);
      }
      if (got < 0) return Fail(s, ZIP_ER_READ, errno);
      if (s->packed.from_source)
        s->crc = static_cast<uint32_t>(libdeflate_crc32(s->crc, data, static_cast<size_t>(got)));
      s->pos += static_cast<uint64_t>(got);
      return got;
    }
    case ZIP_SOURCE_CLOSE:
      if (s->source_fd >= 0) close(s->source_fd);
      s->source_fd = -1;
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&s->error, data, len);
    case ZIP_SOURCE_FREE:
      if (s->source_fd >= 0) close(s->source_fd);
      zip_error_fini(&s->error);
      delete s;
      return 0;
    default:
      return Fail(s, ZIP_ER_OPNOTSUPP, 0);
  }
}

}  // namespace

zip_source_t* NewEntrySource(zip_t* archive, const Packed& packed, int spill_fd, time_t mtime) {
  auto state = std::make_unique<EntryState>();
  state->packed = packed;
  state->spill_fd = spill_fd;
  state->mtime = mtime;
  zip_error_init(&state->error);
  zip_source_t* src = zip_source_function(archive, &Handle, state.get());
  if (src != nullptr) state.release();
  return src;
}

}  // namespace tarvil::zipeng
