// The compression work of an add, cut into blocks that worker threads handle in any order
// while the calling thread keeps reading, reporting and writing in order.
//
// A small file is one block, deflated as a whole buffer; a large file is a run of chunks,
// each deflated into its part of one stream (codec/DeflateEncoder.h). What a block produces
// depends only on its bytes and the level, never on the thread or the timing: the archive
// comes out the same at any thread count.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/codec/ByteBuffer.h"
#include "engine/codec/DeflateEncoder.h"
#include "engine/common/ThreadPool.h"
#include "engine/zip/SourceFile.h"

namespace tarvil::engine::zip {

// A large file's unit of work. Each chunk is a deflate stream of its own and starts with an
// empty window: 0.3% to 0.45% on text against one stream over the whole file, nothing
// measurable on mixed data. Larger chunks cost less (0.1% at 4 MiB) but hold more memory
// per worker, beside level 10's own 7.7 MB: with two chunks a worker in flight, 4 MiB
// chunks on 15 workers took 334 MB for a 1 GiB file, 2 MiB 235 MB, 1 MiB 192 MB.
constexpr size_t kChunkBytes = 1u << 20;
constexpr uint64_t kWholeLimit = 4u << 20;  // files up to this are one block
using codec::ByteBuffer;
using codec::kChunkedTrailer;

struct Block {
  enum class Kind {
    kWhole,    // a whole file: out is its deflate stream when deflated, else it is stored
    kChunk,    // part of a large file: out is always its part of the stream
    kCrcOnly,  // level 0, a large file: only the CRC (the file is copied from its source)
  };
  Kind kind = Kind::kWhole;
  // Chunk, CrcOnly: the chunk (a deflated chunk's worker lets it go). Whole: the file's bytes
  // when it is stored; a file the worker read and deflated leaves it empty.
  ByteBuffer in;
  size_t bytes = 0;  // the data's length; set by the worker
  ByteBuffer out;
  // Whole: when set, the worker reads the file first. A file that cannot be read whole and
  // unchanged leaves source_failure, and no data.
  SourceFile source;
  Outcome source_failure;
  bool deflated = false;
  bool failed = false;   // out of memory on the worker; read once done
  uint32_t crc = 0;      // of the data bytes
  Completion done;       // the worker has finished with it: the fields above are its result
  uint64_t charged = 0;  // what it counts against the add's memory window

  size_t data_size() const { return bytes; }
  // The data itself, where it is kept: a chunk, or a whole file that is stored.
  const unsigned char* data() const { return in.data(); }
};

// One worker's job on a block: the file read, its CRC, the deflate encoder's work.
class Codec {
 public:
  explicit Codec(int level);
  ~Codec();
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;
  void Run(Block& b);

 private:
  void RunWhole(Block& b, const unsigned char* data, size_t n);
  bool ReadSource(Block& b);

  std::unique_ptr<codec::DeflateEncoder> encoder_;  // none at level 0
  // A whole file is read into read_ and deflated into deflated_; the block keeps only the
  // result, at its size. Reused from file to file, so that thousands of small files cost
  // no allocation of their size (and no fresh pages) each.
  ByteBuffer read_;
  ByteBuffer deflated_;
};

// The add's worker threads running Codec::Run on submitted blocks, each thread with a Codec
// of its own, made on that thread at its first block. Submit, IsDone and Wait are for the
// thread of the engine call; the blocks must outlive this.
class Workers {
 public:
  Workers(unsigned count, int level);
  ~Workers();  // drops the blocks no thread has started and joins the threads

  void Submit(Block* b);
  bool IsDone(const Block* b) const { return b->done.IsDone(); }
  void Wait(const Block* b) const { b->done.Wait(); }

 private:
  // A thread's compressors; only that thread touches its slot.
  struct Slot {
    std::unique_ptr<Codec> codec;
    bool failed = false;  // could not be made: every block of this thread fails
  };
  void Run(unsigned worker, Block& b);

  int level_;
  std::vector<Slot> slots_;
  ThreadPool pool_;  // after slots_: its threads are joined before the slots go
};

}  // namespace tarvil::engine::zip
