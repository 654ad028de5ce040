#include "engine/zip/AddPipeline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>
#include <utility>

#include "engine/common/FileIo.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/UniqueFd.h"
#include "engine/common/WorkerCount.h"
#include "engine/format/DosTime.h"
#include "engine/zip/Messages.h"
#include "engine/zip/SourceFile.h"

namespace tarvil::engine::zip {

AddPipeline::AddPipeline(std::vector<std::string> specs, const AddOptions& options,
                         Reporter& reporter, EntrySink& sink)
    : options_(options), reporter_(reporter), sink_(sink), specs_(std::move(specs)) {}

AddPipeline::AddPipeline(EntryStream& stream, const AddOptions& options, Reporter& reporter,
                         EntrySink& sink)
    : options_(options), reporter_(reporter), sink_(sink), stream_(&stream) {}

AddPipeline::~AddPipeline() = default;

bool AddPipeline::Failed(const Outcome& outcome) {
  outcome.Report(reporter_);
  return false;
}

void AddPipeline::Submit(Pending& p, std::unique_ptr<Block> b) {
  b->charged = std::max<uint64_t>(b->in.size(), b->source.size);
  inflight_ += b->charged;
  workers_->Submit(b.get());
  p.blocks.push_back(std::move(b));
}

// Takes finished work from the front until `need` more bytes fit in the window.
bool AddPipeline::MakeRoom(uint64_t need) {
  while (inflight_ > 0 && inflight_ + need > window_) {
    Step s = ConsumeFront(true);
    if (s == Step::kHalt) return false;
    if (s == Step::kIdle) break;
  }
  return true;
}

bool AddPipeline::Drain(bool blocking) {
  for (;;) {
    Step s = ConsumeFront(blocking);
    if (s == Step::kHalt) return false;
    if (s == Step::kIdle) return true;
  }
}

// The source's reading ended in a failure: nothing more is read, and the add ends when the
// queue reaches it (so the reports before it come out as they would have).
bool AddPipeline::SourceFailed(Pending& p, Outcome failure) {
  p.source_failure = std::move(failure);
  p.produced = true;
  source_failed_ = true;
  return true;
}

// Reads one file, exactly the size it was found with, into blocks and submits them; a small
// file is read by the worker that packs it. False when the add must stop at once; a failing
// source sets source_failed_ instead (or, read by a worker, the block's fields).
bool AddPipeline::Produce(Pending& p) {
  const AddItem& item = *p.item;
  if (item.size <= kWholeLimit) {
    if (!MakeRoom(item.size)) return false;
    auto b = std::make_unique<Block>();
    b->kind = Block::Kind::kWhole;
    b->source = AsFound(item);
    p.produced = true;
    Submit(p, std::move(b));
    return true;
  }
  // A large file is read here, its reports going out between its chunks: the walk ends
  // first.
  if (!FinishWalk()) return false;
  const SourceFile found = AsFound(item);
  auto unreadable = [&](int err) { return SourceFailed(p, SourceFailure(item.path, err, false)); };
  auto changed = [&] { return SourceFailed(p, SourceFailure(item.path, 0, true)); };
  struct stat st;
  UniqueFd file;
  if (Outcome opened = OpenAsFound(found, &st, &file); !opened) return SourceFailed(p, opened);
  const int fd = file.Get();
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  const uint64_t listed = item.size;
  p.chunked = true;
  const bool crc_only = options_.level == 0;
  for (uint64_t done = 0; done < listed;) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(kChunkBytes, listed - done));
    if (!MakeRoom(want)) return false;
    auto b = std::make_unique<Block>();
    b->kind = crc_only ? Block::Kind::kCrcOnly : Block::Kind::kChunk;
    b->in.resize(want);
    size_t got = 0;
    if (IoStatus s = ReadFull(fd, b->in.data(), want, &got); !s) return unreadable(s.err());
    if (got != want) return changed();  // ended early
    done += want;
    Submit(p, std::move(b));
    if (!Drain(false)) return false;
  }
  unsigned char more;
  size_t got = 0;
  if (IoStatus s = ReadFull(fd, &more, 1, &got); !s) return unreadable(s.err());
  if (got > 0) return changed();  // longer than when it was found
  if (Outcome still = StillAsOpened(found, fd, st); !still) return SourceFailed(p, still);
  p.produced = true;
  return true;
}

// Reads a stream's entry into blocks: one whole block up to kWholeLimit, else chunks, each
// read once there is room for it in the window.
bool AddPipeline::ProduceStreamed(Pending& p) {
  std::vector<std::unique_ptr<Block>> held;  // until the entry is known to be large
  uint64_t total = 0;
  for (;;) {
    if (!MakeRoom(kChunkBytes)) return false;
    auto b = std::make_unique<Block>();
    b->in.resize(kChunkBytes);
    size_t filled = 0;
    while (filled < kChunkBytes) {
      size_t got = 0;
      p.source_failure = stream_->Read(b->in.data() + filled, kChunkBytes - filled, &got);
      if (!p.source_failure) {
        p.produced = true;
        source_failed_ = true;
        return true;
      }
      if (got == 0) break;
      filled += got;
    }
    b->in.resize(filled);
    total += filled;
    const bool ended = filled < kChunkBytes;
    if (filled > 0) held.push_back(std::move(b));
    if (!p.chunked && ended && total <= kWholeLimit) {
      // A small entry: one block, packed whole.
      auto whole = std::make_unique<Block>();
      whole->kind = Block::Kind::kWhole;
      whole->in.reserve(total);
      for (const auto& h : held) whole->in.insert(whole->in.end(), h->in.begin(), h->in.end());
      held.clear();
      // Its header is not yet reserved: it gets the size the data has.
      streamed_.back().size = total;
      Submit(p, std::move(whole));
      break;
    }
    if (p.chunked || total > kWholeLimit) {
      p.chunked = true;
      for (auto& h : held) {
        h->kind = options_.level == 0 ? Block::Kind::kCrcOnly : Block::Kind::kChunk;
        Submit(p, std::move(h));
      }
      held.clear();
      if (!Drain(false)) return false;
    }
    if (ended) break;
  }
  // A large entry's local header was laid out for its declared size, without Zip64 below
  // 4 GiB (less what encryption adds): data that is longer must still fit it.
  if (total > p.item->size && total >= 0xFFFFFFFFull - 4096) {
    p.source_failure = Outcome(kCodeFailed, p.item->name + ": its data is longer than declared");
    source_failed_ = true;
  }
  p.produced = true;
  return true;
}

const AddItem* AddPipeline::NextItem(size_t i, bool* halt) {
  if (!stream_) {
    if (!walk_finished_ && !collector_->Relay(reporter_)) {
      *halt = true;
      return nullptr;
    }
    return collector_->Item(i);
  }
  for (;;) {
    AddItem item;
    int code = 0;
    std::string text;
    int32_t kind = TARVIL_MESSAGE_OTHER;
    switch (stream_->Next(&item, &code, &text, &kind)) {
      case EntryStream::Step::kEntry:
        item.path = item.name;  // what its messages call it; it is never opened
        streamed_.push_back(std::move(item));
        return &streamed_.back();
      case EntryStream::Step::kMessage: {
        Pending p;
        p.kind = Pending::Kind::kMessage;
        p.error = code > 0;
        p.message = std::move(text);
        p.tag.kind = kind;
        pending_.push_back(std::move(p));
        if (!Drain(false)) {
          *halt = true;
          return nullptr;
        }
        continue;
      }
      case EntryStream::Step::kEnd:
        return nullptr;
      case EntryStream::Step::kFailed: {
        Pending p;
        p.kind = Pending::Kind::kMessage;
        p.error = true;
        p.message = std::move(text);
        p.tag.kind = kind;
        pending_.push_back(std::move(p));
        Drain(true);
        *halt = true;
        return nullptr;
      }
    }
  }
}

// Reports a finished block and hands its bytes to the sink.
bool AddPipeline::Take(Pending& p, const Block& b) {
  if (b.failed) return Failed(sink_.WriteFailure(IoStatus::Error(ENOMEM)));
  if (!b.source_failure) {
    // Its worker could not read it: the add ends at this item.
    p.source_failure = b.source_failure;
    return true;
  }
  size_t n = b.data_size();
  if (reporter_.Advance(n)) return false;
  Outcome handed;
  switch (b.kind) {
    case Block::Kind::kWhole: {
      p.deflated = b.deflated;
      const size_t len = b.deflated ? b.out.size() : n;
      if (len > 0) handed = sink_.Append(b.deflated ? b.out.data() : b.data(), len);
      p.comp += len;
      break;
    }
    case Block::Kind::kChunk:
      if (!b.out.empty()) handed = sink_.Append(b.out.data(), b.out.size());
      p.comp += b.out.size();
      break;
    case Block::Kind::kCrcOnly:
      // Stored as it is: the file's own bytes.
      if (n > 0) handed = sink_.AppendStored(b.data(), n);
      break;
  }
  if (!handed) return Failed(handed);
  p.crc = static_cast<uint32_t>(crc32_combine64(p.crc, b.crc, static_cast<z_off64_t>(n)));
  p.size += n;
  return true;
}

// The walk has ended and all its messages have gone out. False when the callback asked to
// stop.
bool AddPipeline::FinishWalk() {
  if (walk_finished_ || !collector_) return true;
  walk_finished_ = true;
  return collector_->Finish(reporter_);
}

AddPipeline::Step AddPipeline::ConsumeFront(bool blocking) {
  if (pending_.empty()) return Step::kIdle;
  // Reports on files wait for the end of the walk; until then nothing is taken unless the
  // caller must have room.
  if (!walk_finished_) {
    if (!blocking) return Step::kIdle;
    if (!FinishWalk()) return Step::kHalt;
  }
  Pending& p = pending_.front();
  if (p.kind == Pending::Kind::kFile) {
    if (!p.started) {
      if (Outcome started = sink_.StartFile(*p.item); !started) {
        Failed(started);
        return Step::kHalt;
      }
      p.started = true;
      if (reporter_.FileStarted(p.item->name, p.item->size)) return Step::kHalt;
    }
    if (!p.blocks.empty()) {
      Block* b = p.blocks.front().get();
      if (!workers_->IsDone(b)) {
        if (!blocking) return Step::kIdle;
        workers_->Wait(b);
      }
      inflight_ -= b->charged;
      if (!Take(p, *b)) return Step::kHalt;
      p.blocks.pop_front();
      return Step::kProgress;
    }
    if (!p.produced) return Step::kIdle;
  }
  bool ok = Finish(p);
  pending_.pop_front();
  return ok ? Step::kProgress : Step::kHalt;
}

// A file whose data has all gone to the sink becomes its entry. A large file keeps its
// chunks' deflate stream, closed by the empty final block, only when that comes out smaller
// than the file; otherwise the file is stored. (A whole file was decided by its worker.)
Outcome AddPipeline::CloseFile(const Pending& p, EntryData data) {
  data.deflated = p.deflated;
  data.crc = p.crc;
  data.size = p.size;
  data.comp_size = p.comp;
  if (p.chunked) {
    if (options_.level > 0 && (stream_ || p.comp + sizeof kChunkedTrailer < p.size)) {
      if (Outcome ended = sink_.Append(kChunkedTrailer, sizeof kChunkedTrailer); !ended)
        return ended;
      data.deflated = true;
      data.comp_size += sizeof kChunkedTrailer;
    } else {
      if (Outcome stored = sink_.StoreInstead(*p.item, p.crc, p.size); !stored) return stored;
      data.deflated = false;
      data.comp_size = p.size;
    }
  }
  return sink_.FinishFile(*p.item, data);
}

// Hands a fully packed item to the sink. False when the add must end.
bool AddPipeline::Finish(Pending& p) {
  // A stream's message stands for no item.
  if (p.kind == Pending::Kind::kMessage)
    return !(p.error ? reporter_.Error(kCodeFailed, p.message, p.tag)
                     : reporter_.Info(p.message, p.tag));
  const AddItem& item = *p.item;
  if (p.kind == Pending::Kind::kFile && !p.source_failure) return Failed(p.source_failure);
  EntryData data;
  data.dos = p.dos;
  data.attributes = (static_cast<uint32_t>(item.mode) << 16) | (item.folder ? 0x10u : 0u);
  Outcome handed =
      p.kind == Pending::Kind::kFolder ? sink_.AddFolder(item, data) : CloseFile(p, data);
  if (!handed) return Failed(handed);
  if (p.kind == Pending::Kind::kFile) added_files_.push_back(item.path);
  newest_ = std::max(newest_, p.dos);
  if (reporter_.Verbose() && reporter_.Info((p.replaces ? "Replaced: " : "Added: ") + item.name))
    return false;
  ++added_;
  return true;
}

bool AddPipeline::Run() {
  // The files found first are packed while the walk goes on; nothing is reported on them
  // before the walk has ended and its messages have gone out.
  if (stream_)
    walk_finished_ = true;
  else
    collector_ = std::make_unique<Collector>(std::move(specs_), options_.walk);

  unsigned threads = tarvil::engine::WorkerCount();
  // Bytes read but not yet handed to the sink: bounds the memory whatever the files' sizes.
  // Two chunks a worker keep every worker busy while the oldest is written.
  window_ =
      std::clamp<uint64_t>(uint64_t{threads} * 2 * kChunkBytes, 4 * kChunkBytes, 32 * kChunkBytes);
  // Each stored name is taken by the first item that gives it.
  std::unordered_map<std::string, const AddItem*> seen;
  for (size_t i = 0;; ++i) {
    bool halt = false;
    const AddItem* found_item = NextItem(i, &halt);
    if (halt) return false;
    if (found_item == nullptr) break;
    const AddItem& item = *found_item;
    // Items of any kind queue behind the files being packed; this bounds their number.
    while (pending_.size() >= 4096)
      if (ConsumeFront(true) == Step::kHalt) return false;
    Pending p;
    p.item = &item;
    auto [taken, first] = seen.emplace(item.name, &item);
    if (!first) {
      const AddItem& other = *taken->second;
      p.kind = Pending::Kind::kMessage;
      if (item.folder || (item.dev == other.dev && item.ino == other.ino)) {
        p.message = "Given twice, added once: " + item.path;
      } else {
        // Another file under a name already taken: it is not in the archive, and says so.
        p.error = true;
        p.message = "Not added: " + item.path + " would be stored as " + item.name +
                    ", the name of " + other.path;
      }
      pending_.push_back(std::move(p));
      continue;
    }
    const std::optional<uint32_t> replaced = sink_.Replaces(item.name);
    p.replaces = replaced.has_value();
    p.dos = format::DosTimeFromUnix(item.mtime);
    bool newer = !replaced || p.dos > *replaced;
    if ((options_.update && !newer) || (options_.freshen && (!replaced || !newer))) {
      p.kind = Pending::Kind::kMessage;
      p.message = "Not changed: " + item.name;
      p.tag = About(TARVIL_MESSAGE_UNCHANGED, "Not changed: ");
      pending_.push_back(std::move(p));
      continue;
    }
    if (item.folder) {
      p.kind = Pending::Kind::kFolder;
      pending_.push_back(std::move(p));
      continue;
    }
    if (!workers_) workers_ = std::make_unique<Workers>(threads, options_.level);
    pending_.push_back(std::move(p));
    if (!(stream_ ? ProduceStreamed(pending_.back()) : Produce(pending_.back()))) return false;
    if (source_failed_) {
      Drain(true);  // reports what is ahead of it, then its error; the add ends there
      return false;
    }
    if (!Drain(false)) return false;
  }
  if (!FinishWalk() || !Drain(true)) return false;
  workers_.reset();
  return !reporter_.BatchFinished();
}

}  // namespace tarvil::engine::zip
