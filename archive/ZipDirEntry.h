// One entry of the archive's entry list, as the entry-list reader makes it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvil {

// A name of an entry: bytes kept once for the whole list in its NameStore (followed there by a
// NUL, for c_str()), read like a constant std::string and converted to one where a string is
// wanted. Valid as long as the list it belongs to.
class EntryText {
 public:
  constexpr EntryText() = default;
  EntryText(const char* data, size_t size) : data_(data), size_(static_cast<uint32_t>(size)) {}

  const char* data() const { return size_ == 0 ? "" : data_; }
  const char* c_str() const { return data(); }
  size_t size() const { return size_; }
  size_t length() const { return size_; }
  bool empty() const { return size_ == 0; }
  char back() const { return data_[size_ - 1]; }
  char operator[](size_t i) const { return data_[i]; }
  std::string_view view() const { return {data(), size_}; }
  operator std::string_view() const { return view(); }
  operator std::string() const { return std::string(view()); }
  std::string str() const { return std::string(view()); }

  size_t find(char c, size_t from = 0) const { return view().find(c, from); }
  size_t find(std::string_view s, size_t from = 0) const { return view().find(s, from); }
  size_t rfind(char c, size_t from = std::string::npos) const { return view().rfind(c, from); }
  bool starts_with(std::string_view s) const { return view().starts_with(s); }
  bool ends_with(std::string_view s) const { return view().ends_with(s); }
  std::string substr(size_t at, size_t n = std::string::npos) const {
    return std::string(view().substr(at, n));
  }
  int compare(size_t at, size_t n, std::string_view s) const {
    return view().substr(at, n).compare(s);
  }
  int compare(std::string_view s) const { return view().compare(s); }

  friend bool operator==(const EntryText& a, const EntryText& b) { return a.view() == b.view(); }
  friend bool operator==(const EntryText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const EntryText& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const EntryText& a, const char* b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& os, const EntryText& t) { return os << t.view(); }

 private:
  const char* data_ = nullptr;
  uint32_t size_ = 0;
};

// The bytes of a list's names, in blocks that never move once written.
class NameStore {
 public:
  EntryText Add(std::string_view bytes) {
    if (bytes.empty()) return {};
    const size_t need = bytes.size() + 1;
    if (blocks_.empty() || kBlock - used_ < need) {
      // Not zeroed: every byte handed out is written first.
      blocks_.emplace_back(new char[need > kBlock ? need : kBlock]);
      used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, bytes.data(), bytes.size());
    at[bytes.size()] = '\0';
    used_ = need > kBlock ? kBlock : used_ + need;
    return EntryText(at, bytes.size());
  }
  void Clear() {
    blocks_.clear();
    used_ = 0;
  }

 private:
  static constexpr size_t kBlock = 1u << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t used_ = 0;
};

// One archive entry as read from its local file header. Sizes are 64-bit in this build:
// a Zip64 local header carries the real sizes in its extra field.
struct ZipDirEntry {
  uint16_t VersionNeeded = 0;
  uint16_t GeneralFlags = 0;
  uint16_t CompressionMethod = 0;
  uint32_t DateTime = 0;  // MS-DOS date-time: time in the low 16 bits, date in the high
  uint32_t CRC32 = 0;
  uint64_t CompressedSize = 0;
  uint64_t UncompressedSize = 0;
  uint16_t FileNameLength = 0;
  uint16_t ExtraFieldLength = 0;
  EntryText FileName;  // the stored name's bytes, up to a NUL if it holds one
  // The name as people read it: UTF-8, "/" separators, a final "/" for a folder, U+FFFD
  // for bytes the archive's code page does not convert. Commands still act on FileName.
  // Most names read as they are stored, and then share FileName's bytes.
  EntryText DisplayName;
  // The name the extraction writes, where it differs from DisplayName (bytes that do not
  // convert are "%XX" there); empty otherwise. Read it through DiskName().
  EntryText DiskNameIfOther;
  EntryText DiskName() const { return DiskNameIfOther.empty() ? DisplayName : DiskNameIfOther; }
};

}  // namespace tarvil
