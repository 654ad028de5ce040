#include "engine/zip/StreamWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/zip/Bytes.h"
#include "engine/zip/EndRecords.h"

namespace tarvil::engine::zip {

namespace {

constexpr size_t kBuffer = 4u << 20;
constexpr uint64_t kWritebackStep = 4u << 20;  // every buffer that goes out
constexpr uint16_t kMadeBy = (3u << 8) | 63;   // Unix, format version 6.3
constexpr size_t kLocalZip64Extra = 4 + 16;    // sizes only

// Names that are UTF-8 and not plain ASCII carry the UTF-8 flag; other bytes are stored as
// they are, without it.
bool NeedsUtf8Flag(const std::string& name) {
  bool beyond_ascii = false;
  const auto* p = reinterpret_cast<const unsigned char*>(name.data());
  const auto* end = p + name.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    beyond_ascii = true;
    size_t len;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) < len) return false;
    for (size_t i = 1; i < len; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    p += len;
  }
  return beyond_ascii;
}

// The fields that the local header (from its byte 6) and the directory record (from its
// byte 8) have in common: flags, method, time, CRC, both sizes and the name's length.
void PutSharedFields(unsigned char* p, uint16_t flags, uint16_t method, uint32_t dos, uint32_t crc,
                     bool zip64, uint64_t comp_size, uint64_t size, size_t name_len) {
  Put16(p, flags);
  Put16(p + 2, method);
  Put32(p + 4, dos);
  Put32(p + 8, crc);
  Put32(p + 12, zip64 ? kMarker32 : comp_size);
  Put32(p + 16, zip64 ? kMarker32 : size);
  Put16(p + 20, name_len);
}

}  // namespace

bool StreamWriter::Begin() {
  fd_ = archive_.BeginTemp();
  if (fd_ < 0) return false;
  pos_ = buf_at_ = writeback_from_ = 0;
  buf_len_ = 0;
  buf_.resize(kBuffer);
  return true;
}

void StreamWriter::Discard() {
  if (fd_ < 0) return;
  archive_.DiscardTemp();
  fd_ = -1;
}

bool StreamWriter::Flush() {
  if (buf_len_ == 0) return true;
  if (!PWriteAll(fd_, buf_.data(), buf_len_, buf_at_)) return false;
  buf_at_ += buf_len_;
  buf_len_ = 0;
  if (buf_at_ >= writeback_from_ + kWritebackStep) {
    // Only a hint to start the disk writes early; the commit's fsync makes it safe.
    sync_file_range(fd_, static_cast<off_t>(writeback_from_),
                    static_cast<off_t>(buf_at_ - writeback_from_), SYNC_FILE_RANGE_WRITE);
    writeback_from_ = buf_at_;
  }
  return true;
}

bool StreamWriter::Append(const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (n > 0) {
    if (buf_len_ == buf_.size() && !Flush()) return false;
    size_t take = std::min(n, buf_.size() - buf_len_);
    std::memcpy(buf_.data() + buf_len_, p, take);
    buf_len_ += take;
    pos_ += take;
    p += take;
    n -= take;
  }
  return true;
}

bool StreamWriter::PutAt(uint64_t offset, const unsigned char* data, size_t n) {
  // What is still in the buffer is changed there; what went out is written again.
  size_t in_file = 0;
  if (offset < buf_at_) {
    in_file = static_cast<size_t>(std::min<uint64_t>(n, buf_at_ - offset));
    if (!PWriteAll(fd_, data, in_file, offset)) return false;
  }
  if (in_file < n)
    std::memcpy(buf_.data() + (offset + in_file - buf_at_), data + in_file, n - in_file);
  return true;
}

bool StreamWriter::StartEntry(const std::string& name, uint64_t size) {
  name_ = name;
  zip64_ = size >= kMarker32;
  header_at_ = pos_;
  size_t header = 30 + name.size() + (zip64_ ? kLocalZip64Extra : 0);
  // Written in full when the entry is finished; zeros hold its place.
  static const unsigned char kZeros[64] = {};
  for (size_t left = header; left > 0;) {
    size_t n = std::min(left, sizeof kZeros);
    if (!Append(kZeros, n)) return false;
    left -= n;
  }
  data_at_ = pos_;
  return true;
}

void StreamWriter::RewindData() {
  if (data_at_ >= buf_at_) {
    buf_len_ = static_cast<size_t>(data_at_ - buf_at_);
  } else {
    // Already written out: the bytes that follow overwrite it, and the commit cuts the
    // file at its end.
    buf_at_ = data_at_;
    buf_len_ = 0;
  }
  pos_ = data_at_;
}

bool StreamWriter::FinishEntry(bool deflated, uint32_t crc, uint64_t size, uint64_t comp_size,
                               uint32_t dos, uint32_t external_attributes, bool folder) {
  const uint16_t method = deflated ? 8 : 0;
  const uint16_t needed = zip64_ ? 45 : (deflated || folder) ? 20 : 10;
  const uint16_t flags = NeedsUtf8Flag(name_) ? 0x0800 : 0;

  std::vector<unsigned char> local(30 + name_.size() + (zip64_ ? kLocalZip64Extra : 0));
  unsigned char* h = local.data();
  Put32(h, kLocalSig);
  Put16(h + 4, needed);
  PutSharedFields(h + 6, flags, method, dos, crc, zip64_, comp_size, size, name_.size());
  Put16(h + 28, zip64_ ? kLocalZip64Extra : 0);
  std::memcpy(h + 30, name_.data(), name_.size());
  if (zip64_) {
    unsigned char* x = h + 30 + name_.size();
    Put16(x, 0x0001);
    Put16(x + 2, 16);
    Put64(x + 4, size);
    Put64(x + 12, comp_size);
  }
  if (!PutAt(header_at_, local.data(), local.size())) return false;

  // The directory record: Zip64 values for the fields that do not fit.
  const bool far = header_at_ >= kMarker32;
  const size_t extra = (zip64_ ? 16 : 0) + (far ? 8 : 0);
  const size_t rec = directory_.size();
  directory_.resize(rec + 46 + name_.size() + (extra > 0 ? 4 + extra : 0));
  unsigned char* c = directory_.data() + rec;
  Put32(c, kCentralSig);
  Put16(c + 4, kMadeBy);
  Put16(c + 6, extra > 0 ? 45 : needed);
  PutSharedFields(c + 8, flags, method, dos, crc, zip64_, comp_size, size, name_.size());
  Put16(c + 30, extra > 0 ? 4 + extra : 0);
  // Comment length, disk number and internal attributes stay zero.
  Put32(c + 38, external_attributes);
  Put32(c + 42, far ? kMarker32 : header_at_);
  std::memcpy(c + 46, name_.data(), name_.size());
  if (extra > 0) {
    unsigned char* x = c + 46 + name_.size();
    Put16(x, 0x0001);
    Put16(x + 2, extra);
    x += 4;
    if (zip64_) {
      Put64(x, size);
      Put64(x + 8, comp_size);
      x += 16;
    }
    if (far) Put64(x, header_at_);
    any_zip64_ = true;
  }
  ++entries_;
  return true;
}

bool StreamWriter::Commit() {
  const uint64_t dir_at = pos_, dir_size = directory_.size();
  const bool zip64 = any_zip64_ || EndNeedsZip64(entries_, dir_at, dir_size);
  AppendEndRecords(directory_, entries_, dir_at, dir_size, zip64, kMadeBy, 45, {});
  if (!Flush() || !PWriteAll(fd_, directory_.data(), directory_.size(), dir_at)) return false;
  if (!archive_.CommitTemp(dir_at + directory_.size())) return false;
  fd_ = -1;  // the file is the archive now
  return true;
}

}  // namespace tarvil::engine::zip
