// A gzip file inflated here and handed to libarchive as the archive it holds: ISA-L inflates
// at about twice the speed of the zlib libarchive uses, and a .tar.gz spends nearly all of
// its listing, extraction and conversion there.
#pragma once

#include <archive.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct inflate_state;

namespace tarvil::engine::foreign {

class GzipFeed {
 public:
  // Whether this build inflates gzip itself, and whether the bytes start a gzip member.
  static bool Available();
  static bool StartsGzip(const unsigned char* head, size_t n);

  // Reads the open descriptor from its current position.
  explicit GzipFeed(int fd);
  ~GzipFeed();
  GzipFeed(const GzipFeed&) = delete;
  GzipFeed& operator=(const GzipFeed&) = delete;

  // The read callback of archive_read_open, with this as its client data.
  static la_ssize_t Read(archive* a, void* self, const void** buffer);
  // Inflates what libarchive left unread once the archive ended (the rest of the stream and
  // its trailers, whose checksums only then are checked): "" when intact, else what is wrong.
  std::string CheckRest();

 private:
  // Fills out_ with what comes next: its length, 0 at the end, or ARCHIVE_FATAL with
  // failure_ set.
  la_ssize_t Fill();
  // More input once what was read is used up; the one byte left kept before what comes next.
  bool Refill();
  bool KeepAndRead();
  // Reads into in_ after the first `kept` bytes, which stay.
  bool ReadAfter(size_t kept);

  int fd_;
  std::vector<unsigned char> in_, out_;
  std::unique_ptr<inflate_state> state_;
  bool input_ended_ = false;
  bool finished_ = false;
  std::string failure_;  // once met, after the bytes last handed over
};

}  // namespace tarvil::engine::foreign
