// BZip2 (method 12), through libbz2: one stream or several one after another.
//
// A large entry is decoded on several threads. A bzip2 stream is a run of blocks, each
// starting with a 48-bit magic number at any bit position and decodable on its own; the
// blocks' boundaries are found by that number, and each block is copied, shifted to a byte
// boundary, into a stream of its own ("BZh" and the level, the block, the end marker with
// the block's CRC as the stream's), which libbz2 decodes on a worker. The stream's own end
// marker is checked against the blocks' CRCs combined as libbz2 combines them. Anything
// that is not a well-formed stream header is handed to one libbz2 decoder as it stands, so
// that it fails as libbz2 fails.
#include <bzlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <deque>

#include "engine/codec/BufferDecoder.h"
#include "engine/codec/ByteBuffer.h"
#include "engine/codec/Methods.h"
#include "engine/common/ThreadPool.h"
#include "engine/common/WorkerCount.h"

namespace tarvil::engine::codec {

namespace {

class Bzip2Decoder : public BufferDecoder {
 public:
  explicit Bzip2Decoder(ByteSource& in) : BufferDecoder(in) { ready_ = Init(); }
  ~Bzip2Decoder() override {
    if (ready_) BZ2_bzDecompressEnd(&s_);
  }
  bool Ready() const { return ready_; }

 protected:
  StepResult Step(const unsigned char* in, size_t in_len, size_t* used, unsigned char* out,
                  size_t out_len, size_t* made) override {
    s_.next_in = const_cast<char*>(reinterpret_cast<const char*>(in));
    s_.avail_in = static_cast<unsigned>(std::min<size_t>(in_len, 1u << 30));
    s_.next_out = reinterpret_cast<char*>(out);
    s_.avail_out = static_cast<unsigned>(std::min<size_t>(out_len, 1u << 30));
    const unsigned in_before = s_.avail_in, out_before = s_.avail_out;
    int rc = BZ2_bzDecompress(&s_);
    *used = in_before - s_.avail_in;
    *made = out_before - s_.avail_out;
    if (rc == BZ_STREAM_END) return StepResult::kFrameEnd;
    if (rc == BZ_OK) return StepResult::kMore;
    return StepFail(rc == BZ_MEM_ERROR ? Status::kNoMemory : Status::kDamaged);
  }
  bool Multiple() const override { return true; }
  bool Restart() override {
    BZ2_bzDecompressEnd(&s_);
    ready_ = Init();
    if (!ready_) StepFail(Status::kNoMemory);
    return ready_;
  }

 private:
  bool Init() {
    std::memset(&s_, 0, sizeof s_);
    return BZ2_bzDecompressInit(&s_, 0, 0) == BZ_OK;
  }
  bz_stream s_;
  bool ready_ = false;
};

constexpr uint64_t kBlockMagic = 0x314159265359ull;
constexpr uint64_t kEndMagic = 0x177245385090ull;
constexpr size_t kReadStep = 1u << 20;
// What a worker decodes of one block before it leaves the rest to the reader: a block of
// 900 kB can stand for 45 MB of runs.
constexpr size_t kOutputAhead = 4u << 20;
// No block's Huffman codes take more than 900,000 symbols of 20 bits and their tables.
constexpr uint64_t kLongestBlockBits = uint64_t{4} << 23;
// Entries from this size are worth the threads.
constexpr uint64_t kParallelFrom = 4u << 20;
// A block being decoded walks 4.5 MB of libbz2's tables at random: more than this many at
// once no longer fit the processor's cache together, and each thread then runs slower than
// one alone (on 15 CPUs with a 32 MB cache: 8 threads 0.72 s, 15 threads 1.4 s and twice
// the CPU time, for a 60 MB entry).
constexpr unsigned kMostThreads = 8;

// For the two bytes after a byte at which a magic number may begin: which of the 8 bit
// shifts of either magic they fit (bit s set: a magic may begin s bits into that byte).
const std::array<uint8_t, 65536>& MagicShifts() {
  static const std::array<uint8_t, 65536> table = [] {
    std::array<uint8_t, 65536> t{};
    for (uint64_t magic : {kBlockMagic, kEndMagic}) {
      for (unsigned s = 0; s < 8; ++s) {
        unsigned b1 = static_cast<unsigned>(magic >> (32 + s)) & 0xff;
        unsigned b2 = static_cast<unsigned>(magic >> (24 + s)) & 0xff;
        t[b1 << 8 | b2] |= static_cast<uint8_t>(1u << s);
      }
    }
    return t;
  }();
  return table;
}

// Bits [bit, bit + k) of p, most significant first (k <= 56); p must hold 8 bytes from
// bit / 8.
uint64_t Bits(const unsigned char* p, uint64_t bit, unsigned k) {
  const unsigned char* b = p + bit / 8;
  uint64_t w = 0;
  for (int i = 0; i < 8; ++i) w = w << 8 | b[i];
  return (w << (bit % 8)) >> (64 - k);
}

// Appends bits to a byte vector, most significant first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<unsigned char>& out) : out_(out) {}
  void Put(uint64_t value, unsigned k) {  // k <= 56
    for (unsigned i = k; i > 0;) {
      unsigned take = std::min(i, 8u - fill_);
      i -= take;
      acc_ = static_cast<unsigned char>(acc_ << take | ((value >> i) & ((1u << take) - 1)));
      fill_ += take;
      if (fill_ == 8) {
        out_.push_back(acc_);
        acc_ = 0;
        fill_ = 0;
      }
    }
  }
  // Bits [bit, bit + count) of src, which must hold 8 bytes past the last one of them.
  void Copy(const unsigned char* src, uint64_t bit, uint64_t count) {
    while (count > 0 && fill_ != 0) {
      Put(Bits(src, bit, 1), 1);
      ++bit, --count;
    }
    // Byte aligned here: whole bytes, each from two of the source's.
    size_t bytes = static_cast<size_t>(count / 8);
    size_t at = out_.size();
    out_.resize(at + bytes);
    const unsigned char* b = src + bit / 8;
    const unsigned s = bit % 8;
    unsigned char* o = out_.data() + at;
    if (s == 0) {
      std::memcpy(o, b, bytes);
    } else {
      for (size_t i = 0; i < bytes; ++i)
        o[i] = static_cast<unsigned char>(b[i] << s | b[i + 1] >> (8 - s));
    }
    bit += uint64_t{bytes} * 8;
    count -= uint64_t{bytes} * 8;
    if (count > 0) Put(Bits(src, bit, static_cast<unsigned>(count)), static_cast<unsigned>(count));
  }
  void Finish() {
    if (fill_ > 0) Put(0, 8 - fill_);
  }

 private:
  std::vector<unsigned char>& out_;
  unsigned char acc_ = 0;
  unsigned fill_ = 0;
};

// The bytes already read, then the rest of the source.
class PrefixSource : public ByteSource {
 public:
  PrefixSource(std::vector<unsigned char> prefix, ByteSource& rest)
      : prefix_(std::move(prefix)), rest_(rest) {}
  IoStatus Read(unsigned char* out, size_t n, size_t* got) override {
    if (at_ < prefix_.size()) {
      *got = std::min(n, prefix_.size() - at_);
      std::memcpy(out, prefix_.data() + at_, *got);
      at_ += *got;
      return {};
    }
    return rest_.Read(out, n, got);
  }

 private:
  std::vector<unsigned char> prefix_;
  size_t at_ = 0;
  ByteSource& rest_;
};

class ParallelBzip2Decoder : public Decoder {
 public:
  ParallelBzip2Decoder(ByteSource& in, unsigned threads)
      : in_(in), in_flight_(threads + 2), pool_(threads) {}

  Status Read(unsigned char* out, size_t n, size_t* got) override {
    const unsigned char* data = nullptr;
    Status s = ReadView(out, n, &data, got);
    if (s == Status::kData && data != out) std::memcpy(out, data, *got);
    return s;
  }

  Status ReadView(unsigned char* out, size_t n, const unsigned char** data, size_t* got) override {
    *got = 0;
    *data = out;
    if (Failed(Failure())) return Failure();
    if (serial_) {
      Status s = serial_->ReadView(out, n, data, got);
      return Failed(s) ? FailAs(*serial_) : s;
    }
    for (;;) {
      Pump();
      if (items_.empty()) return Fail(Status::kDamaged);  // not expected: the parse ends with one
      Item& item = items_.front();
      switch (item.kind) {
        case Item::kEnd:
          return Status::kEnd;
        case Item::kFail:
          return Fail(item.failure, read_failure_);
        case Item::kSerial:
          serial_ = MakeReady<Bzip2Decoder>(*serial_source_);
          if (!serial_) return Fail(Status::kNoMemory);
          items_.clear();
          return ReadView(out, n, data, got);
        case Item::kStreamEnd:
          if (combined_ != item.crc) return Fail(Status::kDamaged);
          combined_ = 0;
          items_.pop_front();
          continue;
        case Item::kBlock:
          break;
      }
      Job& job = *item.job;
      Await(job);
      if (!job.here && job.done.Failed()) return Fail(Status::kNoMemory);
      if (Failed(job.status) && !Remerge()) return Fail(items_.front().job->status);
      Job& ready = *items_.front().job;
      if (ready.out_pos == ready.out.size() && ready.status == Status::kData) {
        ready.out.clear();
        ready.out_pos = 0;
        Decode(ready);  // what the worker left of a long block
        if (Failed(ready.status)) return Fail(ready.status);
      }
      if (ready.out_pos < ready.out.size()) {
        *got = std::min(n, ready.out.size() - ready.out_pos);
        *data = ready.out.data() + ready.out_pos;
        ready.out_pos += *got;
        return Status::kData;
      }
      if (ready.status == Status::kEnd) {
        combined_ = (combined_ << 1 | combined_ >> 31) ^ ready.crc;
        Retire();
      }
    }
  }

 private:
  struct Job {
    std::vector<unsigned char> stream;  // the block as a stream of its own
    uint64_t bits = 0;                  // the block's own bits in it, after the 32 of "BZh9"
    uint32_t crc = 0;                   // the CRC the block's header gives
    bool ends_at_block = false;         // a block magic followed it (not a stream's end)
    bool ended = false;                 // it carries an end marker
    // The result: the block's bytes, kEnd once all are here, kData while a long block has
    // more to come (bz still holds its state), else the failure.
    ByteBuffer out;
    size_t out_pos = 0;
    Status status = Status::kData;
    bz_stream bz{};
    bool bz_live = false;
    // Taken by the worker that decodes it, or by the reader, which decodes queued blocks
    // itself rather than wait (`here`) when no worker has come to them.
    std::atomic<bool> claimed{false};
    bool here = false;
    Completion done;
    ~Job() {
      if (bz_live) BZ2_bzDecompressEnd(&bz);
    }
  };
  struct Item {
    enum Kind { kBlock, kStreamEnd, kFail, kSerial, kEnd } kind;
    std::unique_ptr<Job> job;
    uint32_t crc = 0;  // kStreamEnd: the stream's combined CRC
    Status failure = Status::kDamaged;
  };

  // The front block, decoded: by the reader itself when no worker has taken it yet (on a
  // busy machine the workers may not come to it for a while), else by its worker. The
  // reader takes no later block: it would keep the front's bytes waiting.
  void Await(Job& front) {
    if (front.here || front.done.IsDone()) return;
    if (!front.claimed.exchange(true)) {
      try {
        Decode(front);
      } catch (...) {
        front.status = Status::kNoMemory;
      }
      front.here = true;
      return;
    }
    front.done.Wait();
  }

  // The front block is done with. Its worker's call may not have returned yet (the reader
  // took the block): then it waits among the retired, without its memory, until it has.
  void Retire() {
    std::unique_ptr<Job> job = std::move(items_.front().job);
    items_.pop_front();
    std::erase_if(retired_, [](const std::unique_ptr<Job>& j) { return j->done.IsDone(); });
    if (job->done.IsDone()) return;
    job->out = ByteBuffer();
    job->stream = std::vector<unsigned char>();
    retired_.push_back(std::move(job));
  }

  // Decodes up to kOutputAhead more bytes of the job's block into job.out.
  static void Decode(Job& job) {
    if (!job.bz_live) {
      std::memset(&job.bz, 0, sizeof job.bz);
      if (BZ2_bzDecompressInit(&job.bz, 0, 0) != BZ_OK) {
        job.status = Status::kNoMemory;
        return;
      }
      job.bz_live = true;
      job.bz.next_in = reinterpret_cast<char*>(job.stream.data());
      job.bz.avail_in = static_cast<unsigned>(job.stream.size());
    }
    size_t made = job.out.size();
    job.out.resize(made + std::max<size_t>(job.bits / 4, 256u << 10));
    for (;;) {
      job.bz.next_out = reinterpret_cast<char*>(job.out.data() + made);
      job.bz.avail_out = static_cast<unsigned>(job.out.size() - made);
      const unsigned in_before = job.bz.avail_in, out_before = job.bz.avail_out;
      int rc = BZ2_bzDecompress(&job.bz);
      made += out_before - job.bz.avail_out;
      if (rc == BZ_STREAM_END) {
        job.status = Status::kEnd;
        break;
      }
      if (rc != BZ_OK) {
        job.status = rc == BZ_MEM_ERROR ? Status::kNoMemory : Status::kDamaged;
        break;
      }
      if (job.bz.avail_in == 0 && job.bz.avail_out > 0 && in_before == job.bz.avail_in &&
          out_before == job.bz.avail_out) {
        job.status = Status::kTruncated;  // the input ended inside the block
        break;
      }
      if (job.bz.avail_out == 0) {
        if (made >= kOutputAhead) {
          job.out.resize(made);
          return;  // kData: the rest when the reader gets here
        }
        job.out.resize(std::min(made * 2, kOutputAhead));
      }
    }
    job.out.resize(made);
    BZ2_bzDecompressEnd(&job.bz);
    job.bz_live = false;
  }

  // The block at the front failed. When a block magic followed it, that one may have been
  // a chance pattern inside the block: the two decoded as one block instead. True when that
  // worked and the front is now the joined block.
  bool Remerge() {
    Job& first = *items_.front().job;
    if (!first.ends_at_block) return false;
    while (items_.size() < 2 && !parsed_) Parse();
    if (items_.size() < 2 || items_[1].kind != Item::kBlock) return false;
    Job& second = *items_[1].job;
    // No worker may be reading its stream: taken here, or waited for.
    if (second.claimed.exchange(true) && !second.here) second.done.Wait();
    auto joined = std::make_unique<Job>();
    joined->crc = first.crc;
    joined->ends_at_block = second.ends_at_block;
    joined->bits = first.bits + second.bits;
    joined->ended = second.ended;
    BitWriter w(joined->stream);
    first.stream.resize(first.stream.size() + 8);
    second.stream.resize(second.stream.size() + 8);
    w.Copy(first.stream.data(), 0, 32 + first.bits);
    w.Copy(second.stream.data(), 32, second.bits);
    if (joined->ended) {
      w.Put(kEndMagic, 48);
      w.Put(first.crc, 32);
    }
    w.Finish();
    joined->claimed = true;
    joined->here = true;
    Decode(*joined);
    if (Failed(joined->status)) return false;
    Retire();
    std::unique_ptr<Job> old = std::move(items_.front().job);
    items_.front().job = std::move(joined);
    items_.push_front(Item{Item::kBlock, std::move(old)});
    Retire();
    return true;
  }

  // More of the input into buf_ until it holds `bytes` from buf_base_ (or the input ends).
  bool Have(uint64_t bytes) {
    while (have_ < bytes && !in_end_) {
      if (buf_.size() < have_ + kReadStep + 8) buf_.resize(have_ + kReadStep + 8);
      size_t got = 0;
      if (IoStatus io = in_.Read(buf_.data() + have_, kReadStep, &got); !io) {
        read_failure_ = io;
        in_end_ = true;
        break;
      }
      if (got == 0) in_end_ = true;
      have_ += got;
      std::memset(buf_.data() + have_, 0, 8);
    }
    return have_ >= bytes;
  }

  // Drops what was read before the current position.
  void Compact() {
    size_t drop = static_cast<size_t>(pos_ / 8);
    if (drop < (8u << 20)) return;
    std::memmove(buf_.data(), buf_.data() + drop, have_ - drop + 8);
    have_ -= drop;
    pos_ -= uint64_t{drop} * 8;
  }

  // The bit of the next block or end magic at or after `from`, or of the end of what was
  // read when none is found within a block's length.
  uint64_t FindMagic(uint64_t from) {
    const auto& shifts = MagicShifts();
    uint64_t i = from / 8;
    for (;;) {
      // A magic beginning in byte i needs bytes i to i + 6 read.
      while (i + 7 > have_ && !in_end_) Have(have_ + kReadStep);
      const uint64_t limit =
          std::min<uint64_t>(have_ >= 7 ? have_ - 6 : 0, (from + kLongestBlockBits) / 8);
      const unsigned char* b = buf_.data();
      for (; i < limit; ++i) {
        uint8_t mask = shifts[b[i + 1] << 8 | b[i + 2]];
        if (mask == 0) continue;
        for (unsigned s = 0; s < 8; ++s) {
          if (!(mask & (1u << s))) continue;
          const uint64_t bit = i * 8 + s;
          if (bit < from || bit + 48 > have_ * 8) continue;
          const uint64_t v = Bits(b, bit, 48);
          if ((v == kBlockMagic || v == kEndMagic) && Plausible(bit, v)) return bit;
          b = buf_.data();  // Plausible may have read more
        }
      }
      if (in_end_ || i * 8 >= from + kLongestBlockBits)
        return std::min(have_ * 8, from + kLongestBlockBits);
    }
  }

  // Whether a magic found at `bit` can be what it says: a block's original pointer lies
  // within its block, and a stream's end is followed by the end of the input or another
  // stream. Chance patterns inside a block that pass are caught by Remerge.
  bool Plausible(uint64_t bit, uint64_t magic) {
    if (magic == kBlockMagic) {
      if (!Have((bit + 105) / 8 + 8)) return true;  // the input's end decides
      return Bits(buf_.data(), bit + 81, 24) < 100000u * level_;
    }
    const uint64_t next = (bit + 80 + 7) / 8;
    if (!Have(next + 4)) return have_ == next;
    return std::memcmp(buf_.data() + next, "BZh", 3) == 0 && buf_[next + 3] >= '1' &&
           buf_[next + 3] <= '9';
  }

  void Push(Item::Kind kind, Status failure = Status::kDamaged) {
    Item item{kind, nullptr};
    item.failure = failure;
    items_.push_back(std::move(item));
    if (kind != Item::kStreamEnd) parsed_ = true;
  }

  // Reads on until another item is queued (or the parse is over).
  void Parse() {
    const size_t before = items_.size();
    while (items_.size() == before && !parsed_) {
      Compact();
      if (!in_stream_) {
        const uint64_t at = pos_ / 8;
        Have(at + 4);
        if (have_ == at && streams_ > 0 && read_failure_.ok()) {
          Push(Item::kEnd);
        } else if (have_ >= at + 4 && std::memcmp(buf_.data() + at, "BZh", 3) == 0 &&
                   buf_[at + 3] >= '1' && buf_[at + 3] <= '9') {
          level_ = buf_[at + 3] - '0';
          pos_ += 32;
          in_stream_ = true;
          ++streams_;
        } else if (!read_failure_.ok()) {
          Push(Item::kFail, Status::kReadError);
        } else {
          // Not a stream's start: one libbz2 decoder gets it and says what it is.
          serial_source_ = std::make_unique<PrefixSource>(
              std::vector<unsigned char>(buf_.begin() + at, buf_.begin() + have_), in_);
          Push(Item::kSerial);
        }
        continue;
      }
      if (!Have((pos_ + 80 + 7) / 8)) {
        Push(Item::kFail, read_failure_.ok() ? Status::kTruncated : Status::kReadError);
        continue;
      }
      const uint64_t magic = Bits(buf_.data(), pos_, 48);
      const uint32_t crc = static_cast<uint32_t>(Bits(buf_.data(), pos_ + 48, 32));
      if (magic == kEndMagic) {
        Item item{Item::kStreamEnd, nullptr};
        item.crc = crc;
        items_.push_back(std::move(item));
        pos_ = (pos_ + 80 + 7) / 8 * 8;
        in_stream_ = false;
        continue;
      }
      if (magic != kBlockMagic) {
        Push(Item::kFail);
        continue;
      }
      const uint64_t end = FindMagic(pos_ + 80);
      const bool at_magic =
          end + 48 <= have_ * 8 && end < pos_ + kLongestBlockBits &&
          (Bits(buf_.data(), end, 48) == kBlockMagic || Bits(buf_.data(), end, 48) == kEndMagic);
      auto job = std::make_unique<Job>();
      job->crc = crc;
      job->bits = end - pos_;
      job->ended = at_magic;
      job->ends_at_block = at_magic && Bits(buf_.data(), end, 48) == kBlockMagic;
      job->stream.reserve(static_cast<size_t>(job->bits / 8 + 24));
      BitWriter w(job->stream);
      w.Put(0x425A68, 24);  // "BZh"
      w.Put(static_cast<unsigned char>('0' + level_), 8);
      w.Copy(buf_.data(), pos_, job->bits);
      if (at_magic) {
        w.Put(kEndMagic, 48);
        w.Put(crc, 32);
      }
      w.Finish();
      Job* raw = job.get();
      pool_.Submit(raw->done, [raw](unsigned) {
        if (!raw->claimed.exchange(true)) Decode(*raw);
      });
      Item item{Item::kBlock, std::move(job)};
      items_.push_back(std::move(item));
      pos_ = end;
      if (!at_magic) {
        // The input ended, or no block is this long: the block's decoder tells which.
        Push(Item::kFail, read_failure_.ok() ? Status::kTruncated : Status::kReadError);
      }
    }
  }

  // Keeps the workers busy: blocks queued up to the limit.
  void Pump() {
    while (!parsed_ && items_.size() < in_flight_) Parse();
    if (items_.empty() && !parsed_) Parse();
  }

  ByteSource& in_;
  const size_t in_flight_;
  std::vector<unsigned char> buf_;  // the input from the last compaction on, 8 zeros after it
  uint64_t have_ = 0;               // bytes of it read
  uint64_t pos_ = 0;                // the parse's bit in it
  bool in_end_ = false;
  IoStatus read_failure_;
  bool in_stream_ = false;
  bool parsed_ = false;
  unsigned streams_ = 0;
  unsigned level_ = 9;
  uint32_t combined_ = 0;
  std::unique_ptr<PrefixSource> serial_source_;
  std::unique_ptr<Decoder> serial_;
  std::deque<Item> items_;
  std::vector<std::unique_ptr<Job>> retired_;
  ThreadPool pool_;  // after the jobs: its threads are joined before they go
};

}  // namespace

std::unique_ptr<Decoder> MakeBzip2Decoder(ByteSource& in, uint64_t size) {
  const unsigned threads = std::min(WorkerCount(), kMostThreads);
  if (size >= kParallelFrom && threads > 1) {
    try {
      return MakeParallelBzip2Decoder(in, threads);
    } catch (...) {  // no thread could be started: one decoder on this thread
    }
  }
  return MakeReady<Bzip2Decoder>(in);
}

std::unique_ptr<Decoder> MakeParallelBzip2Decoder(ByteSource& in, unsigned threads) {
  return std::make_unique<ParallelBzip2Decoder>(in, std::max(1u, threads));
}

}  // namespace tarvil::engine::codec
