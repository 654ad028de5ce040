/*
 * Reads an archive on a thread of its own and hands its entries to the engine through the two
 * callbacks of source_, so that reading goes on while the engine works. On the reading thread
 * NextEntry and ReadData produce what ReadEntries packs into Items and pushes; on the engine's
 * side TakeEntry and TakeData pop them in the same order: a header, its data pieces, an end mark.
 * The queue, its byte count, stop_ and read_all_ are shared under lock_. Once the thread runs,
 * reader_, name_, message_ and the block fields are its own, while piece_ and the taken_ strings
 * belong to the engine's side.
 */
#include "engine/foreign/ConvertSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <system_error>

#include "engine/common/Printable.h"
#include "engine/foreign/Names.h"
#include "engine/foreign/Reader.h"
#include "engine/unzip/Destination.h"

namespace tarvil::engine::foreign {

Outcome ConvertSource::Open(const std::string& path, const std::string& code_page,
                            const char* password, std::unique_ptr<ConvertSource>* opened) {
  std::unique_ptr<ConvertSource> s(new ConvertSource());
  // Opened on the caller's thread, so that an archive that cannot be opened is reported as Open's
  // own result and no thread is started for it.
  if (Outcome read = Reader::Open(path, &s->reader_, true, password); !read) return read;
  s->path_ = path;
  s->code_page_ = code_page.empty() ? "CP437" : code_page;
  // An empty password counts as none, so NextEntry ends the conversion at the first encrypted
  // entry it would otherwise take.
  s->have_password_ = password != nullptr && *password != '\0';
  // The raw pointer stays good when the unique_ptr is moved to the caller, because the object
  // itself does not move.
  s->source_.Context = s.get();
  s->source_.Next = &ConvertSource::Next;
  s->source_.Read = &ConvertSource::Read;
  try {
    // Started last: ReadAhead uses reader_, path_, code_page_ and have_password_ without a lock,
    // so they must be set before the thread exists and left alone afterwards.
    s->reading_ = std::thread([raw = s.get()] { raw->ReadAhead(); });
  } catch (const std::system_error& e) {
    return Outcome(kCodeFailed, std::string("cannot start the thread that reads it: ") + e.what());
  }
  *opened = std::move(s);
  return {};
}

// Sets stop_ under the lock, so that a Push waiting for room cannot miss it, then joins before any
// member goes. The thread notices at its next Push, so a read already under way is finished first.
ConvertSource::~ConvertSource() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  changed_.notify_all();
  if (reading_.joinable()) reading_.join();
}

int32_t ConvertSource::Next(void* context, ZipSourceEntry* entry) {
  return static_cast<ConvertSource*>(context)->TakeEntry(entry);
}

int64_t ConvertSource::Read(void* context, void* buffer, uint64_t n, ZipSourceEntry* entry) {
  return static_cast<ConvertSource*>(context)->TakeData(static_cast<unsigned char*>(buffer), n,
                                                        entry);
}

namespace {
// How far the reading may run ahead of the engine: bytes of data, and items (an archive of
// many empty files queues headers only).
constexpr uint64_t kAheadBytes = 32ull << 20;
constexpr size_t kAheadItems = 8192;
// The most one data item carries; 32 full pieces reach kAheadBytes.
constexpr size_t kPieceBytes = 1u << 20;
}  // namespace

// Waits for room, then queues the item; false means the engine's side is going away and the
// reading thread must end. Room is checked before the item is added, so the queue may pass
// kAheadBytes by up to one piece, and a piece never waits for a gap of its own size.
bool ConvertSource::Push(Item item) {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(
      hold, [&] { return stop_ || (queued_bytes_ < kAheadBytes && queue_.size() < kAheadItems); });
  if (stop_) return false;
  queued_bytes_ += item.data.size();
  queue_.push_back(std::move(item));
  hold.unlock();
  // Both sides wait on the one condition variable, each for its own condition, so all waiters are
  // woken to check theirs.
  changed_.notify_all();
  return true;
}

// Blocks until there is an item or the reading thread has finished. Items still queued come out
// before read_all_ counts, so a failure pushed last is not lost behind the end.
ConvertSource::Item ConvertSource::Pop() {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [&] { return !queue_.empty() || read_all_; });
  Item item;
  if (queue_.empty()) {
    // Asked past the last item (the engine read on after a failure): the end again.
    item.step = TARVIL_SOURCE_END;
    return item;
  }
  item = std::move(queue_.front());
  queue_.pop_front();
  queued_bytes_ -= item.data.size();
  hold.unlock();
  changed_.notify_all();
  return item;
}

void ConvertSource::ReadAhead() {
  // An exception that left the thread's function would end the process, so it is turned into a
  // failed step that carries its text.
  try {
    ReadEntries();
  } catch (const std::exception& e) {
    Item failed;
    failed.step = TARVIL_SOURCE_FAILED;
    failed.text = "Cannot read " + Printable(path_) + ": " + e.what();
    Push(std::move(failed));
  }
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Set after the last Push, on every way out of ReadEntries; without it a Pop on an empty queue
    // would wait forever.
    read_all_ = true;
  }
  changed_.notify_all();
}

// The archive's entries as the engine would have asked for them, each entry's data read to
// its end, until the end of the archive, a failure, or the engine no longer wants them.
void ConvertSource::ReadEntries() {
  for (;;) {
    ZipSourceEntry e{};
    Item header;
    header.step = NextEntry(&e);
    if (header.step == TARVIL_SOURCE_ENTRY) {
      header.text = e.Name != nullptr ? e.Name : "";
      header.mtime = e.MTime;
      header.mode = e.Mode;
      header.size = e.Size;
    } else {
      header.code = e.MessageCode;
      header.message_kind = e.MessageKind;
      header.text = e.Message != nullptr ? e.Message : "";
    }
    // Kept aside because the header is moved into the queue before its step is tested.
    const int32_t step = header.step;
    if (!Push(std::move(header))) return;
    if (step == TARVIL_SOURCE_END || step == TARVIL_SOURCE_FAILED) return;
    // A message step has no data behind it, so the next entry is asked for at once.
    if (step != TARVIL_SOURCE_ENTRY) continue;
    for (;;) {
      scratch_.resize(kPieceBytes);
      const int64_t got = ReadData(scratch_.data(), kPieceBytes, &e);
      // Two items go out: the first makes the engine's current Read fail, the second is what its
      // following Next gets, so it hears of the failure even if it never read that far into the
      // data.
      if (got < 0) {
        Item failed;
        failed.kind = Item::Kind::kDataFailed;
        failed.text = e.Message != nullptr ? e.Message : "";
        Push(std::move(failed));
        Item end;
        end.step = TARVIL_SOURCE_FAILED;
        end.text = "Cannot read " + Printable(path_) + ": " + reader_->error();
        Push(std::move(end));
        return;
      }
      if (got == 0) {
        Item end;
        end.kind = Item::Kind::kDataEnd;
        if (!Push(std::move(end))) return;
        break;
      }
      Item piece;
      piece.kind = Item::Kind::kData;
      piece.data.assign(scratch_.begin(), scratch_.begin() + got);
      if (!Push(std::move(piece))) return;
    }
  }
}

int32_t ConvertSource::TakeEntry(ZipSourceEntry* entry) {
  // What the engine did not read of the entry before goes.
  while (in_entry_) {
    const Item::Kind kind = Pop().kind;
    if (kind == Item::Kind::kDataEnd || kind == Item::Kind::kDataFailed) in_entry_ = false;
  }
  // Bytes left over from the entry before must not be served as the start of the next one's data.
  piece_ = Item();
  piece_at_ = 0;
  Item header = Pop();
  while (header.kind != Item::Kind::kHeader) header = Pop();
  if (header.step == TARVIL_SOURCE_ENTRY) {
    // The engine gets a pointer into this string, so the text is kept in a member; it holds until
    // the next entry is taken.
    taken_name_ = std::move(header.text);
    entry->Name = taken_name_.c_str();
    entry->MTime = header.mtime;
    entry->Mode = header.mode;
    entry->Size = header.size;
    in_entry_ = true;
  } else {
    taken_message_ = std::move(header.text);
    entry->Message = taken_message_.c_str();
    entry->MessageCode = header.code;
    entry->MessageKind = header.message_kind;
  }
  return header.step;
}

// Fills the buffer across piece borders, so a count below n means the entry's data has ended. With
// 1000 bytes left in piece_ and n = 4096, it copies those, pops the next piece and goes on at
// buffer + 1000. A failure returns -1 even when bytes were already copied in this call.
int64_t ConvertSource::TakeData(unsigned char* buffer, uint64_t n, ZipSourceEntry* entry) {
  uint64_t given = 0;
  while (given < n) {
    if (piece_at_ < piece_.data.size()) {
      const size_t take =
          static_cast<size_t>(std::min<uint64_t>(piece_.data.size() - piece_at_, n - given));
      std::memcpy(buffer + given, piece_.data.data() + piece_at_, take);
      piece_at_ += take;
      given += take;
      continue;
    }
    if (!in_entry_) break;
    Item item = Pop();
    if (item.kind == Item::Kind::kData) {
      piece_ = std::move(item);
      piece_at_ = 0;
      continue;
    }
    if (item.kind == Item::Kind::kHeader) {
      // The reading thread ended without the entry's end (the engine asks past it).
      in_entry_ = false;
      break;
    }
    // The entry's last item is gone from the queue: a further Read now returns 0, and TakeEntry
    // has nothing left to skip.
    in_entry_ = false;
    if (item.kind == Item::Kind::kDataFailed) {
      taken_message_ = std::move(item.text);
      entry->Message = taken_message_.c_str();
      return -1;
    }
  }
  return static_cast<int64_t>(given);
}

int32_t ConvertSource::Message(ZipSourceEntry* entry, int code, std::string text) {
  message_ = std::move(text);
  entry->Message = message_.c_str();
  entry->MessageCode = code;
  return TARVIL_SOURCE_MESSAGE;
}

// Advances to the next entry worth converting and sets up the state ReadData works from. A refused
// entry returns as a message and the conversion goes on; a reader failure, or an encrypted entry
// that cannot be opened, ends it.
int32_t ConvertSource::NextEntry(ZipSourceEntry* entry) {
  for (;;) {
    const Reader::Step step = reader_->Next();
    if (step == Reader::Step::kEnd) return TARVIL_SOURCE_END;
    if (step == Reader::Step::kFailed) {
      message_ = "Cannot read " + Printable(path_) + ": " + reader_->error();
      entry->Message = message_.c_str();
      return TARVIL_SOURCE_FAILED;
    }
    const ForeignEntry e = reader_->Describe();
    const names::EntryName name = DecideForeignName(e.name, code_page_);
    if (name.display.empty()) continue;  // "./": the tree's own root
    auto refuse = [&](const std::string& why) {
      return Message(entry, 1, "Not converted: " + Printable(name.display) + ": " + why);
    };
    // A name no extraction would write stays out of the new archive as well.
    unzip::TargetPath target;
    if (std::string why = unzip::SplitEntryName(name.disk, true, &target); !why.empty())
      return refuse(why);
    // Nor one below a link entry: an extraction that follows links would write through it.
    std::string folder;
    for (const std::string& part : target.folders) {
      folder += part + "/";
      // Links are stored with a closing slash, so only whole components match: after a link "a/b",
      // the entry "a/b/c" builds "a/", then "a/b/", and is refused, while "a/bc/d" is not.
      if (links_.count(folder) != 0)
        return refuse("it would pass through the symbolic link " + Printable(folder));
    }
    // Recorded before the checks below, so a link that is itself refused still keeps entries under
    // its name out.
    if (S_ISLNK(e.mode)) links_.insert(folder + target.leaf + "/");
    if (!e.hardlink.empty())
      return refuse("it is a hard link to " + Printable(DecideForeignName(e.hardlink, "").display));
    if (!S_ISREG(e.mode) && !S_ISDIR(e.mode) && !S_ISLNK(e.mode))
      return refuse("it is not a regular file");
    if (e.encrypted && !(reader_->IsZip() && have_password_)) {
      // A new archive without the source's files is not what was asked for: nothing is.
      const bool zip = reader_->IsZip();
      message_ = "Nothing converted: " + Printable(name.display) + ": " +
                 (zip ? "it is encrypted and no password was given"
                      : "encrypted archives of this format are not supported");
      entry->Message = message_.c_str();
      entry->MessageKind = zip ? TARVIL_MESSAGE_NO_PASSWORD : TARVIL_MESSAGE_OTHER;
      return TARVIL_SOURCE_FAILED;
    }
    // ReadData's state starts afresh here; a position or block left from the entry before would
    // mix its bytes into this one.
    encrypted_ = e.encrypted;
    name_ = name.disk;
    link_ = S_ISLNK(e.mode) ? e.symlink : std::string();
    link_at_ = 0;
    block_ = nullptr;
    block_left_ = 0;
    at_ = 0;
    holes_ = 0;
    // A folder has no data to read, and RAR 5's reader fails when asked for it.
    data_ended_ = S_ISDIR(e.mode);
    entry->Name = name_.c_str();
    entry->MTime = e.mtime;
    entry->Mode = static_cast<uint32_t>(e.mode);
    // A symbolic link is kept as ZIP keeps one: its target is the entry's data.
    entry->Size = S_ISLNK(e.mode) ? link_.size() : e.size;
    return TARVIL_SOURCE_ENTRY;
  }
}

// Fills the buffer from the link target or from the reader's blocks, writing zeros for the gaps
// between them; 0 means the end. A link's target goes out first, and the next call finds nothing
// left and returns 0.
int64_t ConvertSource::ReadData(unsigned char* buffer, uint64_t n, ZipSourceEntry* entry) {
  if (!link_.empty()) {
    const size_t give = static_cast<size_t>(std::min<uint64_t>(n, link_.size() - link_at_));
    std::memcpy(buffer, link_.data() + link_at_, give);
    link_at_ += give;
    return static_cast<int64_t>(give);
  }
  uint64_t given = 0;
  while (given < n) {
    // Tested before the block, because the zeros lie in front of it in the file.
    if (holes_ > 0) {
      const uint64_t zeros = std::min(holes_, n - given);
      std::memset(buffer + given, 0, static_cast<size_t>(zeros));
      holes_ -= zeros;
      given += zeros;
      at_ += zeros;
      continue;
    }
    if (block_left_ > 0) {
      const size_t take = static_cast<size_t>(std::min<uint64_t>(block_left_, n - given));
      std::memcpy(buffer + given, block_, take);
      block_ += take;
      block_left_ -= take;
      given += take;
      at_ += take;
      continue;
    }
    if (data_ended_) break;
    const void* data = nullptr;
    size_t size = 0;
    int64_t offset = 0;
    // Asked only once the last block is used up, since block_ points at the reader's bytes and not
    // at a copy.
    if (!reader_->Block(&data, &size, &offset)) {
      if (reader_->failed()) {
        // libarchive tells a password that does not open an entry by its words only.
        message_ = encrypted_ && reader_->error().find("assphrase") != std::string::npos
                       ? "Nothing converted: " + Printable(name_) + ": the password is wrong"
                       : "Cannot read " + Printable(name_) + ": " + reader_->error();
        entry->Message = message_.c_str();
        return -1;
      }
      // Remembered so that later calls do not ask the reader for a block past the end.
      data_ended_ = true;
      continue;
    }
    block_ = static_cast<const unsigned char*>(data);
    block_left_ = size;
    // A block that starts beyond at_ leaves a hole: with at_ = 4096 and offset = 10240, 6144 zeros
    // go out first and bring at_ to 10240, where the block's bytes belong.
    if (offset > 0 && static_cast<uint64_t>(offset) > at_) holes_ = offset - at_;
  }
  return static_cast<int64_t>(given);
}

}  // namespace tarvil::engine::foreign
