// The add as a pipeline: the walk (Collector) finds the items on a thread of its own; the
// calling thread reads each file into blocks that the workers (Workers) pack, deflated or
// stored, in any order; the items leave the queue in list order, each with its reports, and
// go to the entry sink, which is all the pipeline knows of where entries go. Memory is
// bounded by a window of bytes read but not yet handed over; what the callback sees does
// not depend on the number of workers.
//
// The sources are those found when the add starts; what is missing or unreadable then is
// reported and skipped. Each one found must then be read whole and unchanged (the size and
// time it was found with, the same at the end of the read): one that cannot be opened or
// read, ends early, runs longer or changes ends the add at that item.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/common/Reporter.h"
#include "engine/zip/Collector.h"
#include "engine/zip/EntrySink.h"
#include "engine/zip/EntryStream.h"
#include "engine/zip/Workers.h"

namespace tarvil::engine::zip {

struct AddOptions {
  CollectOptions walk;   // what is collected, under which names
  int level = 9;         // 0: stored
  bool update = false;   // only items newer than the entry they replace, and new ones
  bool freshen = false;  // only items newer than the entry they replace
};

class AddPipeline {
 public:
  AddPipeline(std::vector<std::string> specs, const AddOptions& options, Reporter& reporter,
              EntrySink& sink);
  // The entries of a stream instead of a walk: packed and handed to the sink in the stream's
  // order. A large entry that does not shrink keeps its deflate stream of stored blocks (it
  // cannot be read again to be stored); a stream that fails ends the add without a commit.
  AddPipeline(EntryStream& stream, const AddOptions& options, Reporter& reporter, EntrySink& sink);
  ~AddPipeline();
  AddPipeline(const AddPipeline&) = delete;
  AddPipeline& operator=(const AddPipeline&) = delete;

  // Hands every item to the sink in list order and reports the end of the batch. False when
  // the add must end without a commit: an error was reported, or the callback asked to stop.
  bool Run();

  int32_t added() const { return added_; }
  // The newest DOS time among the items added (0: none).
  uint32_t newest() const { return newest_; }
  // The files added, as their paths on disk.
  const std::vector<std::string>& added_files() const { return added_files_; }

 private:
  // One item of the add, in list order. The calling thread reads a file's bytes into blocks
  // that the workers pack; when the item reaches the front of the queue its reports go out
  // and it goes to the sink.
  struct Pending {
    enum class Kind { kMessage, kFolder, kFile };
    Kind kind = Kind::kFile;
    const AddItem* item = nullptr;
    std::string message;
    MessageTag tag;         // what the message is
    bool error = false;     // the message reports a source that was not added
    bool replaces = false;  // an entry of that name is in the archive
    uint32_t dos = 0;
    bool chunked = false;
    std::deque<std::unique_ptr<Block>> blocks;  // not yet taken, in order
    bool produced = false;                      // every block submitted
    // Its file could not be read whole and unchanged (not the file found, changed while it
    // was read, a failed read), or a stream's entry could not be read: why.
    Outcome source_failure;
    bool started = false;
    bool deflated = false;
    uint32_t crc = 0;
    uint64_t size = 0, comp = 0;
  };
  enum class Step { kProgress, kIdle, kHalt };

  void Submit(Pending& p, std::unique_ptr<Block> b);
  bool MakeRoom(uint64_t need);
  bool Drain(bool blocking);
  bool SourceFailed(Pending& p, Outcome failure);
  bool Produce(Pending& p);
  bool ProduceStreamed(Pending& p);
  // The next item of the walk or the stream (null at the end); messages of the stream are
  // queued in their turn. False in *halt when the add must end.
  const AddItem* NextItem(size_t i, bool* halt);
  bool FinishWalk();
  Step ConsumeFront(bool blocking);
  bool Take(Pending& p, const Block& b);
  bool Finish(Pending& p);
  Outcome CloseFile(const Pending& p, EntryData data);
  bool Failed(const Outcome& outcome);

  const AddOptions options_;
  Reporter& reporter_;
  EntrySink& sink_;
  std::vector<std::string> specs_;  // until the walk takes them
  EntryStream* stream_ = nullptr;
  std::deque<AddItem> streamed_;  // the stream's items, which never move
  // Declared in this order so that the threads are joined before the blocks they work on
  // go, and the blocks before the items they point into.
  std::unique_ptr<Collector> collector_;
  std::deque<Pending> pending_;
  std::unique_ptr<Workers> workers_;
  bool walk_finished_ = false;
  uint64_t inflight_ = 0;
  uint64_t window_ = 0;
  bool source_failed_ = false;  // a source could not be read whole and unchanged
  std::vector<std::string> added_files_;
  uint32_t newest_ = 0;
  int32_t added_ = 0;
};

}  // namespace tarvil::engine::zip
