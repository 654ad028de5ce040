// The entry job: a file decoded, checksummed and written on a worker (see EntryJob.h).
#include "engine/unzip/EntryJob.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

#include "engine/codec/Crc32.h"
#include "engine/codec/Decoder.h"
#include "engine/common/FileIo.h"
#include "engine/common/IoError.h"
#include "engine/common/MessageCodes.h"
#include "engine/common/Printable.h"
#include "engine/unzip/EntryDecoder.h"

namespace tarvil::engine::unzip {

namespace {

constexpr size_t kWriteChunk = 256u << 10;
// The calling thread hears of a file's progress in steps of this size rather than at every
// chunk: each time it is woken costs both threads a few microseconds in the kernel.
constexpr uint64_t kProgressStep = 2u << 20;
// Files from this size on are written by a thread of their own while they are decoded.
constexpr uint64_t kPipelineFrom = 16u << 20;

// Full blocks from a decoding thread to a writing one, in order, in bounded memory.
struct Pipe {
  static constexpr size_t kBlock = 4u << 20;
  static constexpr size_t kBlocks = 6;
  struct Block {
    std::unique_ptr<unsigned char[]> data{new unsigned char[kBlock]};
    size_t size = 0;
  };

  Pipe() : blocks(kBlocks) {
    for (Block& b : blocks) empty.push_back(&b);
  }
  // A block to fill, or null once the writer has failed.
  Block* Empty() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return !empty.empty() || err != 0; });
    if (err != 0) return nullptr;
    Block* b = empty.front();
    empty.pop_front();
    return b;
  }
  void Put(Block* b, size_t size) {
    b->size = size;
    {
      std::lock_guard<std::mutex> lock(mutex);
      full.push_back(b);
    }
    changed.notify_all();
  }
  void Close() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      closed = true;
    }
    changed.notify_all();
  }
  // On the writing thread: checksums and writes each block, counts it in the job's progress.
  void Drain(EntryJob& job);

  std::vector<Block> blocks;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Block*> empty, full;
  bool closed = false;
  int err = 0;       // set by the writer
  uint32_t crc = 0;  // the writer's, valid after it ends
};

void Pipe::Drain(EntryJob& job) {
  for (;;) {
    Block* b;
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return !full.empty() || closed; });
      if (full.empty()) return;
      b = full.front();
      full.pop_front();
    }
    if (b->size > 0 && err == 0) {
      crc = codec::Crc32(crc, b->data.get(), b->size);
      IoStatus io = job.test ? IoStatus() : job.out.Write(b->data.get(), b->size);
      if (!io) {
        std::lock_guard<std::mutex> lock(mutex);
        err = io.err();
      } else {
        job.done.Publish([&] { job.written += b->size; });
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      empty.push_back(b);
    }
    changed.notify_all();
  }
}

}  // namespace

void MemoryBudget::Take(uint64_t n) {
  std::unique_lock<std::mutex> lock(mutex_);
  freed_.wait(lock, [&] { return left_ >= n; });
  left_ -= n;
}

void MemoryBudget::Give(uint64_t n) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    left_ += n;
  }
  freed_.notify_all();
}

int ExistingPolicy::ExistsCode() const {
  return overwrite ? kCodeRefused : kCodeKept;
}

// On a worker, first (or on the calling thread with few workers): what is already at the
// file's name decides whether it is written and whether it replaces.
bool ExistingPolicy::Check(EntryJob& job, Deferred* message) const {
  const EntryInfo& e = *job.entry;
  auto skip = [&](int code, const std::string& why) {
    *message = {false, code, "Skipped " + Printable(e.shown) + ": " + why};
    return false;
  };
  auto info = [&](int32_t kind, const std::string& why) {
    *message = {true, 0, "Skipped " + Printable(e.shown) + ": " + why, {kind, -1}};
    return false;
  };
  struct stat st {};
  bool exists = !job.known_free &&
                fstatat(job.dir->fd.Get(), job.leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists && S_ISDIR(st.st_mode))
    return skip(kCodeRefused, "a folder of that name is in the way");
  if (update || freshen) {
    if (!exists && freshen) return info(TARVIL_MESSAGE_NO_FILE_TO_FRESHEN, "no file to freshen");
    if (exists) {
      // A DOS time is the file's time rounded down to 2 seconds, so a file the entry was made
      // from, or restored from it, never counts as older.
      if (e.mtime <= static_cast<int64_t>(st.st_mtim.tv_sec))
        return info(TARVIL_MESSAGE_NOT_OLDER, "the file on disk is not older");
      job.replace = true;
    }
  } else if (exists) {
    if (!overwrite) return info(TARVIL_MESSAGE_KEPT_EXISTING, "a file of that name exists");
    job.replace = true;
  }
  return true;
}

void JobRunner::Produce(EntryJob& job) {
  const EntryInfo& e = *job.entry;
  // The job's result: its completion, once this returns, shows it to the calling thread.
  auto done = [&](EntryJob::Result result, int code, int err, std::string why) {
    job.result = result;
    job.code = code;
    job.err = err;
    job.why = std::move(why);
  };
  auto cancelled = [this] { return Cancelled(); };
  if (cancelled()) return done(EntryJob::Result::kCancelled, 0, 0, {});
  if (names_on_workers_ && !job.test && !policy_.Check(job, &job.message))
    return done(EntryJob::Result::kNotWritten, 0, 0, {});

  uint64_t reserved = WholeBufferNeed(e);
  if (reserved > 0) budget_.Take(reserved);
  struct Release {
    MemoryBudget& budget;
    uint64_t n;
    ~Release() {
      if (n > 0) budget.Give(n);
    }
  } release{budget_, reserved};

  std::unique_ptr<codec::Decoder> decoder;
  const Outcome opened = OpenDecoder(archive_, job.index, job.keys.get(), &decoder);
  job.keys.reset();
  if (!opened) return done(EntryJob::Result::kNoDecoder, opened.code(), 0, opened.message());
  job.done.Publish([&] { job.started = true; });

  // A file that cannot be made or finished: the end of the batch when the destination is at
  // fault, else this file skipped with the system's reason.
  auto failed = [&](IoStatus io) {
    if (IsDestinationFault(io.err())) return done(EntryJob::Result::kFault, 0, io.err(), {});
    return done(EntryJob::Result::kSkip, IoErrorCode(io.err()), 0, std::strerror(io.err()));
  };
  if (!job.test) {
    if (IoStatus io = job.out.Create(*job.dir, job.leaf, job.mode, umask_); !io) return failed(io);
  }
  // One buffer per worker for its whole life; never initialised, only written into.
  thread_local std::unique_ptr<unsigned char[]> buffer(new unsigned char[kWriteChunk]);
  // Bytes done but not yet shown; whatever ends the job, they are counted before it ends.
  struct Progress {
    EntryJob& job;
    uint64_t held = 0;
    void Add(uint64_t n) {
      held += n;
      if (held < kProgressStep) return;
      job.done.Publish([&] { job.written += held; });
      held = 0;
    }
    ~Progress() {
      if (held > 0) job.done.Record([&] { job.written += held; });
    }
  } progress{job};
  // Never more than the central directory declares, whatever the data holds.
  uint64_t left = e.size;
  uint32_t crc = 0;
  if (!job.test && e.size >= kPipelineFrom && reserved == 0 && job.output < 0) {
    // A big file: decoding here, checksumming and writing on a second thread, so that one
    // file costs the slower of the two rather than their sum. Its room is set aside first
    // when the declared size is one its data can really have (deflate shrinks at most
    // 1032 to 1): a lying size is caught by the writes, not paid for on the disk.
    if (!job.test && e.size <= e.comp_size * 1032 + 64) job.out.Reserve(e.size);
    Pipe pipe;
    // Whatever ends the decoding (a decoder that throws too), the writer is told and joined
    // before the pipe it drains goes.
    struct Writer {
      Pipe& pipe;
      std::thread thread;
      ~Writer() {
        pipe.Close();
        if (thread.joinable()) thread.join();
      }
    } writer{pipe, std::thread([&] { pipe.Drain(job); })};
    EntryJob::Result result = EntryJob::Result::kOk;
    int code = 0;
    std::string why;
    while (left > 0 && result == EntryJob::Result::kOk) {
      Pipe::Block* block = pipe.Empty();
      if (block == nullptr || cancelled()) {
        result = block == nullptr ? EntryJob::Result::kFault : EntryJob::Result::kCancelled;
        if (block != nullptr) pipe.Put(block, 0);
        break;
      }
      size_t want = static_cast<size_t>(std::min<uint64_t>(left, Pipe::kBlock));
      size_t filled = 0;
      while (filled < want) {
        size_t got = 0;
        codec::Status status = decoder->Read(block->data.get() + filled, want - filled, &got);
        if (codec::Failed(status)) {
          result = EntryJob::Result::kSkip, code = kCodeFailed, why = decoder->Error();
          break;
        }
        if (status == codec::Status::kEnd) {
          result = EntryJob::Result::kSkip, code = kCodeFailed,
          why = "its data is shorter than declared";
          break;
        }
        filled += got;
      }
      left -= filled;
      pipe.Put(block, filled);
    }
    pipe.Close();
    writer.thread.join();
    if (pipe.err != 0) return done(EntryJob::Result::kFault, 0, pipe.err, {});
    if (result == EntryJob::Result::kCancelled) return done(result, 0, 0, {});
    if (result != EntryJob::Result::kOk) return done(result, code, 0, why);
    crc = pipe.crc;
  }
  while (left > 0) {
    if (cancelled()) return done(EntryJob::Result::kCancelled, 0, 0, {});
    size_t got = 0;
    size_t want = static_cast<size_t>(std::min<uint64_t>(left, kWriteChunk));
    const unsigned char* data = buffer.get();
    codec::Status status = decoder->ReadView(buffer.get(), want, &data, &got);
    if (codec::Failed(status))
      return done(EntryJob::Result::kSkip, kCodeFailed, 0, decoder->Error());
    if (status == codec::Status::kEnd)
      return done(EntryJob::Result::kSkip, kCodeFailed, 0, "its data is shorter than declared");
    if (!job.test) {
      if (IoStatus io = job.out.Write(data, got); !io)
        return done(EntryJob::Result::kFault, 0, io.err(), {});
    } else if (job.output >= 0) {
      if (IoStatus io = WriteAll(job.output, data, got); !io)
        return done(EntryJob::Result::kFault, 0, io.err(), {});
    }
    crc = codec::Crc32(crc, data, got);
    left -= got;
    progress.Add(got);
  }
  unsigned char extra = 0;
  size_t got = 0;
  if (codec::Failed(decoder->Read(&extra, 1, &got)))
    return done(EntryJob::Result::kSkip, kCodeFailed, 0, decoder->Error());
  if (got > 0)
    return done(EntryJob::Result::kSkip, kCodeFailed, 0, "its data is longer than declared");
  if (codec::Failed(decoder->Verify()))
    return done(EntryJob::Result::kSkip, kCodeFailed, 0, decoder->Error());
  // AE-2 keeps no CRC: its authentication code, just checked, stands for it.
  if (e.aes_version != 2 && crc != e.crc)
    return done(
        EntryJob::Result::kSkip, kCodeFailed, 0,
        e.encrypted ? "CRC error: the data is damaged or the password is wrong" : "CRC error");
  decoder.reset();
  if (job.test) return done(EntryJob::Result::kOk, 0, 0, {});
  if (IoStatus io = job.out.Finish(job.mode, e.mtime); !io) return failed(io);
  // With CPUs to spare a new name is made here rather than on the calling thread, which would
  // otherwise be what small files wait for; a stop before this entry's turn takes it back
  // (Abandon).
  if (names_on_workers_ && !job.replace && job.out.CanPlaceEarly()) {
    if (IoStatus io = job.out.PlaceEarly(); !io) {
      // A name taken since it was looked at (by another program, or thought free) is looked
      // at again on its turn, where the file stays unnamed till then.
      if (io.err() == EEXIST) return done(EntryJob::Result::kOk, 0, 0, {});
      return failed(io);
    }
  }
  done(EntryJob::Result::kOk, 0, 0, {});
}

}  // namespace tarvil::engine::unzip
