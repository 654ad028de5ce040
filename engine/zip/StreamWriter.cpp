#include "engine/zip/StreamWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/common/FileIo.h"
#include "engine/format/Records.h"

namespace tarvil::engine::zip {

using namespace format;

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

}  // namespace

IoStatus StreamWriter::Begin() {
  if (IoStatus s = archive_.BeginTemp(); !s) return s;
  fd_ = archive_.temp_fd();
  pos_ = buf_at_ = writeback_from_ = 0;
  buf_len_ = 0;
  buf_.resize(kBuffer);
  return {};
}

void StreamWriter::Discard() {
  if (fd_ < 0) return;
  archive_.DiscardTemp();
  fd_ = -1;
}

IoStatus StreamWriter::Flush() {
  if (buf_len_ == 0) return {};
  if (IoStatus s = PWriteAll(fd_, buf_.data(), buf_len_, buf_at_); !s) return s;
  buf_at_ += buf_len_;
  buf_len_ = 0;
  if (buf_at_ >= writeback_from_ + kWritebackStep) {
    // Only a hint to start the disk writes early; the commit's fsync makes it safe.
    sync_file_range(fd_, static_cast<off_t>(writeback_from_),
                    static_cast<off_t>(buf_at_ - writeback_from_), SYNC_FILE_RANGE_WRITE);
    writeback_from_ = buf_at_;
  }
  return {};
}

void StreamWriter::SetPassword(const char* password) {
  password_ = password != nullptr && password[0] != '\0' ? password : nullptr;
}

IoStatus StreamWriter::Append(const void* data, size_t n) {
  return AppendBytes(data, n, encrypted_);
}

IoStatus StreamWriter::StartEncryption() {
  if (!keys_.Derive(password_, std::strlen(password_)) || !encryptor_.Start(keys_))
    return IoStatus::Error(EIO);
  return AppendBytes(keys_.Header(), codec::kAesHeaderBytes, false);
}

IoStatus StreamWriter::AppendBytes(const void* data, size_t n, bool encrypt) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (n > 0) {
    if (buf_len_ == buf_.size())
      if (IoStatus s = Flush(); !s) return s;
    size_t take = std::min(n, buf_.size() - buf_len_);
    std::memcpy(buf_.data() + buf_len_, p, take);
    // Encrypted where it lies, before it can go out.
    if (encrypt && !encryptor_.Encrypt(buf_.data() + buf_len_, take)) return IoStatus::Error(EIO);
    buf_len_ += take;
    pos_ += take;
    p += take;
    n -= take;
  }
  return {};
}

IoStatus StreamWriter::PutAt(uint64_t offset, const unsigned char* data, size_t n) {
  // What is still in the buffer is changed there; what went out is written again.
  size_t in_file = 0;
  if (offset < buf_at_) {
    in_file = static_cast<size_t>(std::min<uint64_t>(n, buf_at_ - offset));
    if (IoStatus s = PWriteAll(fd_, data, in_file, offset); !s) return s;
  }
  if (in_file < n)
    std::memcpy(buf_.data() + (offset + in_file - buf_at_), data + in_file, n - in_file);
  return {};
}

IoStatus StreamWriter::StartEntry(const std::string& name, uint64_t size, bool folder) {
  name_ = name;
  encrypted_ = password_ != nullptr && !folder;
  // Encryption adds its own bytes to the data, and deflate may add a few.
  zip64_ = encrypted_ ? size >= kMarker32 - 4096 : size >= kMarker32;
  header_at_ = pos_;
  size_t header = kLocalHeaderSize + name.size() + (zip64_ ? kLocalZip64Extra : 0) +
                  (encrypted_ ? codec::kAesExtraBytes : 0);
  // Written in full when the entry is finished; zeros hold its place.
  static const unsigned char kZeros[64] = {};
  for (size_t left = header; left > 0;) {
    size_t n = std::min(left, sizeof kZeros);
    if (IoStatus s = AppendBytes(kZeros, n, false); !s) return s;
    left -= n;
  }
  data_at_ = pos_;
  return encrypted_ ? StartEncryption() : IoStatus();
}

IoStatus StreamWriter::RewindData() {
  if (data_at_ >= buf_at_) {
    buf_len_ = static_cast<size_t>(data_at_ - buf_at_);
  } else {
    // Already written out: the bytes that follow overwrite it, and the commit cuts the
    // file at its end.
    buf_at_ = data_at_;
    buf_len_ = 0;
  }
  pos_ = data_at_;
  // Never the same key stream over other bytes: a new salt, new keys.
  return encrypted_ ? StartEncryption() : IoStatus();
}

IoStatus StreamWriter::FinishEntry(bool deflated, uint32_t crc, uint64_t size, uint64_t comp_size,
                                   uint32_t dos, uint32_t external_attributes, bool folder) {
  uint16_t method = deflated ? kMethodDeflated : kMethodStored;
  uint16_t needed = zip64_ ? 45 : (deflated || folder) ? 20 : 10;
  uint16_t flags = NeedsUtf8Flag(name_) ? kFlagUtf8 : 0;
  unsigned char aes_extra[codec::kAesExtraBytes];
  if (encrypted_) {
    unsigned char auth[codec::kAesAuthBytes];
    if (!encryptor_.Finish(auth)) return IoStatus::Error(EIO);
    if (IoStatus s = AppendBytes(auth, sizeof auth, false); !s) return s;
    keys_.Wipe();
    codec::PutAesExtra(aes_extra, method);
    comp_size += codec::kAesOverhead;
    method = codec::kAesMethod;
    needed = 51;
    flags |= 0x0001;
    crc = 0;  // AE-2: the authentication code checks the data
  }

  LocalHeader h;
  h.needed = needed;
  h.flags = flags;
  h.method = method;
  h.dos_time = dos;
  h.crc = crc;
  h.comp_size = zip64_ ? kMarker32 : static_cast<uint32_t>(comp_size);
  h.size = zip64_ ? kMarker32 : static_cast<uint32_t>(size);
  unsigned char sizes[16];
  Put64(sizes, size);
  Put64(sizes + 8, comp_size);
  std::vector<unsigned char> local_extra;
  if (zip64_) AppendExtraField(local_extra, kExtraZip64, sizes, sizeof sizes);
  if (encrypted_) local_extra.insert(local_extra.end(), aes_extra, aes_extra + sizeof aes_extra);
  std::vector<unsigned char> local(kLocalHeaderSize + name_.size() + local_extra.size());
  WriteLocalHeader(local.data(), h, name_, local_extra.data(), local_extra.size());
  if (IoStatus s = PutAt(header_at_, local.data(), local.size()); !s) return s;

  // The directory record: Zip64 values for the fields that do not fit.
  const bool far = header_at_ >= kMarker32;
  std::vector<unsigned char> values;
  if (zip64_) values.insert(values.end(), sizes, sizes + sizeof sizes);
  if (far) {
    unsigned char at[8];
    Put64(at, header_at_);
    values.insert(values.end(), at, at + sizeof at);
  }
  std::vector<unsigned char> extra;
  if (!values.empty()) {
    AppendExtraField(extra, kExtraZip64, values.data(), values.size());
    any_zip64_ = true;
  }
  const bool extra_zip64 = !extra.empty();
  if (encrypted_) extra.insert(extra.end(), aes_extra, aes_extra + sizeof aes_extra);
  CentralRecord c;
  c.made_by = kMadeBy;
  c.needed = extra_zip64 ? std::max<uint16_t>(45, needed) : needed;
  c.flags = flags;
  c.method = method;
  c.dos_time = dos;
  c.crc = crc;
  c.comp_size = h.comp_size;
  c.size = h.size;
  // Comment length, disk number and internal attributes stay zero.
  c.external = external_attributes;
  c.header_at = far ? kMarker32 : static_cast<uint32_t>(header_at_);
  AppendCentralRecord(directory_, c, name_, extra.data(), extra.size());
  ++entries_;
  return {};
}

IoStatus StreamWriter::Commit() {
  const uint64_t dir_at = pos_, dir_size = directory_.size();
  const bool zip64 = any_zip64_ || EndNeedsZip64(entries_, dir_at, dir_size);
  AppendEndRecords(directory_, entries_, dir_at, dir_size, zip64, kMadeBy, 45, {});
  if (IoStatus s = Flush(); !s) return s;
  if (IoStatus s = PWriteAll(fd_, directory_.data(), directory_.size(), dir_at); !s) return s;
  if (IoStatus s = archive_.CommitTemp(dir_at + directory_.size()); !s) return s;
  fd_ = -1;  // the file is the archive now
  return {};
}

}  // namespace tarvil::engine::zip
