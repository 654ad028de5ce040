// Any archive libarchive reads (a ZIP too) as the zip engine's stream of entries, for
// ZipEngConvert: each entry's name decided as the listing decides it, its time and mode, and
// its data read from the archive as the engine asks for it. The archive is read (and
// decompressed) on a thread of its own, a bounded queue ahead of the engine, so that
// libarchive's decompression and the engine's packing run at the same time.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/codec/ByteBuffer.h"
#include "engine/common/Outcome.h"

namespace tarvil::engine::foreign {

class Reader;

class ConvertSource {
 public:
  // Opens path into *opened; a failure says why it cannot be read. code_page: that of legacy
  // names ("" or a page of names::CodePages()); password: for encrypted ZIP entries (may be
  // null; it must outlive the source).
  static Outcome Open(const std::string& path, const std::string& code_page, const char* password,
                      std::unique_ptr<ConvertSource>* opened);
  ~ConvertSource();
  ConvertSource(const ConvertSource&) = delete;
  ConvertSource& operator=(const ConvertSource&) = delete;

  ZipEntrySource* Source() { return &source_; }

 private:
  ConvertSource() = default;
  // What the reading thread hands on: an entry's header (or a message, the end, a failure),
  // then, for an entry, its data in pieces and how the data ended.
  struct Item {
    enum class Kind { kHeader, kData, kDataEnd, kDataFailed } kind = Kind::kHeader;
    int32_t step = 0;  // a header's TARVIL_SOURCE_*
    int code = 0;
    int32_t message_kind = 0;  // TARVIL_MESSAGE_* of a message or failure
    std::string text;          // the name of an entry; the words of a message or failure
    int64_t mtime = 0;
    uint32_t mode = 0;
    uint64_t size = 0;
    codec::ByteBuffer data;
  };

  static int32_t Next(void* context, ZipSourceEntry* entry);
  static int64_t Read(void* context, void* buffer, uint64_t n, ZipSourceEntry* entry);
  // The engine's side: the queue's next header, and the current entry's data.
  int32_t TakeEntry(ZipSourceEntry* entry);
  int64_t TakeData(unsigned char* buffer, uint64_t n, ZipSourceEntry* entry);
  Item Pop();
  // The reading thread's side.
  void ReadAhead();
  void ReadEntries();
  bool Push(Item item);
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
  bool encrypted_ = false;     // the current entry is
  codec::ByteBuffer scratch_;  // what one read gives, before it is queued at its own size

  // The queue between the two.
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Item> queue_;
  uint64_t queued_bytes_ = 0;
  bool stop_ = false;      // the engine is done: the reading thread ends
  bool read_all_ = false;  // the reading thread has handed on its last item
  std::thread reading_;

  // The engine's current entry, whose texts the record points into.
  std::string taken_name_;
  std::string taken_message_;
  bool in_entry_ = false;  // its data items are still queued
  Item piece_;
  size_t piece_at_ = 0;
};

}  // namespace tarvil::engine::foreign
