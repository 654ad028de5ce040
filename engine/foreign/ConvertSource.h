// Any archive libarchive reads (a ZIP too) as the zip engine's stream of entries, for
// ZipEngConvert: each entry's name decided as the listing decides it, its time and mode, and
// its data read from the archive as the engine asks for it.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/EngineRecords.h"

namespace tarvil::engine::foreign {

class Reader;

class ConvertSource {
 public:
  // Opens path; null with *error when it cannot be read. code_page: that of legacy names
  // ("" or a page of names::CodePages()); password: for encrypted ZIP entries (may be null;
  // it must outlive the source).
  static std::unique_ptr<ConvertSource> Open(const std::string& path, const std::string& code_page,
                                             const char* password, std::string* error);
  ~ConvertSource();
  ConvertSource(const ConvertSource&) = delete;
  ConvertSource& operator=(const ConvertSource&) = delete;

  ZipEntrySource* Source() { return &source_; }

 private:
  ConvertSource() = default;
  static int32_t Next(void* context, ZipSourceEntry* entry);
  static int64_t Read(void* context, void* buffer, uint64_t n, ZipSourceEntry* entry);
  int32_t NextEntry(ZipSourceEntry* entry);
  int64_t ReadData(unsigned char* buffer, uint64_t n, ZipSourceEntry* entry);
  int32_t Message(ZipSourceEntry* entry, int code, std::string text);

  std::unique_ptr<Reader> reader_;
  ZipEntrySource source_{};
  std::string path_;
  std::string code_page_;
  bool have_password_ = false;
  std::unordered_set<std::string> links_;  // "a/b/" of every symbolic-link entry
  // The current entry's texts, which the record points into.
  std::string name_;
  std::string message_;
  // The current entry's data: a symbolic link's target, or libarchive's block as it goes.
  std::string link_;
  size_t link_at_ = 0;
  const unsigned char* block_ = nullptr;
  size_t block_left_ = 0;
  uint64_t at_ = 0;     // bytes of the entry given so far
  uint64_t holes_ = 0;  // zeros owed before the block (a sparse file's hole)
  bool data_ended_ = false;
};

}  // namespace tarvil::engine::foreign
