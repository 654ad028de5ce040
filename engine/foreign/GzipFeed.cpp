/*
 * Inflates a gzip file with ISA-L, one output buffer at a time. libarchive calls Read, which lends
 * it out_ as filled by Fill; Fill takes compressed bytes through Refill and steps from one gzip
 * member into the next. Unread input stays in in_ between calls. A failure is kept in failure_ and
 * ends the feed, which is how CheckRest can report it after draining the stream.
 */
#include "engine/foreign/GzipFeed.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#if TARVIL_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

namespace tarvil::engine::foreign {

namespace {

constexpr size_t kInput = 1u << 20;
constexpr size_t kOutput = 1u << 20;

}  // namespace

bool GzipFeed::StartsGzip(const unsigned char* head, size_t n) {
  return n >= 2 && head[0] == 0x1f && head[1] == 0x8b;
}

la_ssize_t GzipFeed::Read(archive* a, void* self, const void** buffer) {
  GzipFeed& feed = *static_cast<GzipFeed*>(self);
  *buffer = feed.out_.data();
  const la_ssize_t n = feed.Fill();
  if (n < 0) archive_set_error(a, EILSEQ, "%s", feed.failure_.c_str());
  return n;
}

std::string GzipFeed::CheckRest() {
  // Each pass overwrites the buffer lent to libarchive, so this must wait until libarchive reads
  // no more.
  while (Fill() > 0) {
  }
  return failure_;
}

#if TARVIL_HAVE_ISAL

bool GzipFeed::Available() {
  return true;
}

GzipFeed::GzipFeed(int fd) : fd_(fd), in_(kInput), out_(kOutput), state_(new inflate_state) {
  isal_inflate_init(state_.get());
  state_->crc_flag = ISAL_GZIP;  // the header read, the trailer's CRC and size checked
}

GzipFeed::~GzipFeed() = default;

bool GzipFeed::Refill() {
  // Once the input has ended this is true even with nothing left: the inflater may still hold
  // output, and Fill decides what the end means.
  if (state_->avail_in > 0 || input_ended_) return true;
  return ReadAfter(0);
}

bool GzipFeed::KeepAndRead() {
  // The two signature bytes can straddle two reads, so the first is moved to the front before the
  // read overwrites in_.
  in_[0] = *state_->next_in;
  return ReadAfter(1);
}

bool GzipFeed::ReadAfter(size_t kept) {
  ssize_t r;
  do r = ::read(fd_, in_.data() + kept, in_.size() - kept);
  while (r < 0 && errno == EINTR);
  if (r < 0) {
    failure_ = std::strerror(errno);
    return false;
  }
  if (r == 0) input_ended_ = true;
  state_->next_in = in_.data();
  state_->avail_in = static_cast<uint32_t>(kept + static_cast<size_t>(r));
  return true;
}

la_ssize_t GzipFeed::Fill() {
  if (!failure_.empty()) return ARCHIVE_FATAL;
  inflate_state& st = *state_;
  st.next_out = out_.data();
  st.avail_out = static_cast<uint32_t>(out_.size());
  // Goes on until there is output, because returning 0 tells libarchive the stream is over; an
  // empty member gives none and the next is tried.
  while (!finished_ && st.avail_out == out_.size()) {
    if (!Refill()) return ARCHIVE_FATAL;
    const uint32_t in_before = st.avail_in;
    const int rc = isal_inflate(&st);
    if (rc < 0) {
      failure_ = rc == ISAL_INCORRECT_CHECKSUM ? "the gzip data's checksum is wrong"
                                               : "the gzip data is damaged";
      // What came out before the fault is handed over first, as a stream reader would have
      // it, and the failure with the next read.
      if (st.avail_out < out_.size()) break;
      return ARCHIVE_FATAL;
    }
    if (st.block_state == ISAL_BLOCK_FINISH) {
      // gzip writes members one after another; anything else after one is left unread, as
      // gzip -d leaves trailing bytes.
      if (!Refill() || (st.avail_in == 1 && !KeepAndRead())) return ARCHIVE_FATAL;
      if (!StartsGzip(st.next_in, st.avail_in)) {
        finished_ = true;
        break;
      }
      // Input and output positions are carried over the reset, so the next member starts at its
      // first unread byte.
      uint8_t* next = st.next_in;
      const uint32_t left = st.avail_in;
      uint8_t* out = st.next_out;
      const uint32_t room = st.avail_out;
      isal_inflate_reset(&st);
      st.crc_flag = ISAL_GZIP;
      st.next_in = next;
      st.avail_in = left;
      st.next_out = out;
      st.avail_out = room;
      continue;
    }
    // Cut short only after a call that began without input and gave no output: an earlier one may
    // have left bytes to flush.
    if (input_ended_ && st.avail_in == 0 && in_before == 0 && st.avail_out == out_.size()) {
      failure_ = "the gzip data is cut short";
      return ARCHIVE_FATAL;
    }
  }
  return static_cast<la_ssize_t>(out_.size() - st.avail_out);
}

#else

bool GzipFeed::Available() {
  return false;
}

GzipFeed::GzipFeed(int fd) : fd_(fd) {}

GzipFeed::~GzipFeed() = default;

bool GzipFeed::Refill() {
  return false;
}

bool GzipFeed::KeepAndRead() {
  return false;
}

bool GzipFeed::ReadAfter(size_t) {
  return false;
}

la_ssize_t GzipFeed::Fill() {
  return ARCHIVE_FATAL;
}

#endif

}  // namespace tarvil::engine::foreign
