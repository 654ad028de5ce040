// xz entries (method 95): the xz container read here, every stream of the entry in turn with
// the padding the format allows between them, as xz -dc reads a file. A block of one LZMA2
// filter under no check, CRC32 or CRC64 is decoded by LzmaCore: in the caller's thread into a
// ring, or, when its header gives both its sizes (as xz's threads write them), on a thread
// of its own, several at once, into a buffer of its size. Any other block (other filters,
// other checks) goes to liblzma's block decoder. The index and the stream footer are checked
// against the blocks read.
#include <lzma.h>

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

#include "engine/codec/Crc32.h"
#include "engine/codec/LzmaWindow.h"
#include "engine/codec/Methods.h"
#include "engine/common/WorkerCount.h"

namespace tarvil::engine::codec {

namespace {

constexpr uint8_t kStreamMagic[6] = {0xFD, '7', 'z', 'X', 'Z', 0};
constexpr size_t kStreamHeader = 12;
constexpr uint64_t kUnknown = ~uint64_t{0};
constexpr uint64_t kLzma2 = 0x21;
// What an LZMA2 dictionary may claim (liblzma's own largest is 1.5 GiB).
constexpr uint64_t kDictionaryLimit = 1536ull << 20;
// Blocks decoded on threads: up to this many at once, within this much memory for their
// input and output, each no larger than the last figure.
constexpr unsigned kBlockThreads = 8;
constexpr uint64_t kThreadedMemory = 512ull << 20;
constexpr uint64_t kThreadedBlockLimit = 128ull << 20;

uint32_t Le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The xz format's variable-length integer at p (up to n bytes there): its length, 0 when it
// is malformed or longer.
size_t Vli(const uint8_t* p, size_t n, uint64_t* value) {
  *value = 0;
  for (size_t i = 0; i < std::min<size_t>(n, 9); ++i) {
    *value |= static_cast<uint64_t>(p[i] & 0x7F) << (7 * i);
    if ((p[i] & 0x80) == 0) return i > 0 && p[i] == 0 ? 0 : i + 1;
  }
  return 0;
}

// The size of a stream's check field by its type, and whether we compute it here.
size_t CheckSize(unsigned check) {
  static const uint8_t kSizes[16] = {0, 4, 4, 4, 8, 8, 8, 16, 16, 16, 32, 32, 32, 64, 64, 64};
  return kSizes[check & 15];
}
bool OwnCheck(unsigned check) {
  return check == LZMA_CHECK_NONE || check == LZMA_CHECK_CRC32 || check == LZMA_CHECK_CRC64;
}

// A block's check, computed as its bytes come.
struct Check {
  unsigned type = 0;
  uint32_t crc32 = 0;
  uint64_t crc64 = 0;
  void Add(const uint8_t* p, size_t n) {
    if (type == LZMA_CHECK_CRC32) crc32 = codec::Crc32(crc32, p, n);
    if (type == LZMA_CHECK_CRC64) crc64 = lzma_crc64(p, n, crc64);
  }
  bool Matches(const uint8_t* field) const {
    if (type == LZMA_CHECK_CRC32) return Le32(field) == crc32;
    if (type == LZMA_CHECK_CRC64)
      return (Le32(field) | static_cast<uint64_t>(Le32(field + 4)) << 32) == crc64;
    return true;
  }
};

// What a block header says.
struct BlockHeader {
  std::vector<uint8_t> bytes;  // the whole header, for liblzma's block decoder
  uint64_t compressed = kUnknown, uncompressed = kUnknown;
  bool own = false;  // one LZMA2 filter, decoded here (when the check is ours too)
  uint64_t dictionary = 0;
};

// Parses the block header in h (its size from its first byte); false when it is damaged.
bool ParseBlockHeader(const uint8_t* h, BlockHeader* b) {
  const size_t size = (size_t{h[0]} + 1) * 4;
  b->bytes.assign(h, h + size);
  if (codec::Crc32(0, h, size - 4) != Le32(h + size - 4)) return false;
  const uint8_t flags = h[1];
  if (flags & 0x3C) return false;
  const unsigned filters = (flags & 3) + 1;
  size_t at = 2;
  const size_t end = size - 4;
  auto vli = [&](uint64_t* v) {
    const size_t n = Vli(h + at, end - at, v);
    at += n;
    return n > 0;
  };
  if ((flags & 0x40) && (!vli(&b->compressed) || b->compressed == 0)) return false;
  if ((flags & 0x80) && !vli(&b->uncompressed)) return false;
  b->own = filters == 1;
  for (unsigned i = 0; i < filters; ++i) {
    uint64_t id = 0, props = 0;
    if (!vli(&id) || !vli(&props) || props > end - at) return false;
    if (filters == 1 && (id != kLzma2 || props != 1 || h[at] > 40)) b->own = false;
    if (filters == 1 && b->own) {
      const unsigned d = h[at];
      b->dictionary = d == 40 ? 0xFFFFFFFFu : static_cast<uint64_t>(2 | (d & 1)) << (d / 2 + 11);
    }
    at += static_cast<size_t>(props);
  }
  for (; at < end; ++at)
    if (h[at] != 0) return false;
  return true;
}

// One block's LZMA2 chunks, decoded by LzmaCore into a window.
class Lzma2Chunks {
 public:
  enum class Step { kMore, kEnd, kRestart };
  explicit Lzma2Chunks(uint64_t dictionary) : dictionary_(dictionary) {}

  // Decodes up to `most` bytes more into the window. kEnd at the end of the chunks; kRestart
  // when a dictionary reset comes after bytes this window must still keep (where
  // `can_restart`, the window restarts instead: everything in it is handed out). A failure
  // sets *failure.
  Step Decode(CoreInput& in, Window& w, size_t most, bool can_restart, Status* failure,
              IoStatus* io) {
    const size_t limit = std::min(w.Capacity(), w.pos + most);
    const size_t start = w.pos;
    auto fail = [&](Status s) {
      *failure = s;
      return Step::kMore;
    };
    while (w.pos < limit) {
      if (unpacked_left_ == 0) {
        if (started_ && (packed_left_ != 0 || !core_.RangeFinished() || core_.Pending() != 0))
          return fail(Status::kDamaged);
        // A chunk's header: its control byte, sizes and (for an LZMA chunk with new
        // properties) the properties.
        if (!in.Fill(6, io)) return fail(Status::kReadError);
        if (in.Available() < 1) return fail(Status::kTruncated);
        const uint8_t* h = in.Data();
        const unsigned control = h[0];
        if (control == 0) {
          in.Skip(1);
          return Step::kEnd;
        }
        if (control >= 3 && control < 0x80) return fail(Status::kDamaged);
        const bool reset_dictionary = control == 1 || control >= 0xE0;
        if (!reset_dictionary && !dictionary_reset_) return fail(Status::kDamaged);
        if (reset_dictionary && (w.pos > 0 || dictionary_reset_)) {
          if (w.pos > start || !can_restart) return w.pos > start ? Step::kMore : Step::kRestart;
          w.Restart();
        }
        const size_t header = control < 0x80 ? 3 : control >= 0xC0 ? 6 : 5;
        if (in.Available() < header) return fail(Status::kTruncated);
        if (control < 0x80) {
          copy_ = true;
          unpacked_left_ = (size_t{h[1]} << 8 | h[2]) + 1;
        } else {
          copy_ = false;
          unpacked_left_ = ((size_t{control} & 0x1F) << 16 | size_t{h[1]} << 8 | h[2]) + 1;
          packed_left_ = (size_t{h[3]} << 8 | h[4]) + 1;
          if (control >= 0xC0) {
            LzmaCore::Properties props;
            if (!LzmaCore::ParseProperties(h[5], &props) || props.lc + props.lp > 4)
              return fail(Status::kDamaged);
            core_.Reset(props, static_cast<uint32_t>(std::min<uint64_t>(dictionary_, w.History())));
            have_props_ = true;
          } else if (!have_props_) {
            return fail(Status::kDamaged);
          } else if (control >= 0xA0) {
            core_.ResetState();
          }
        }
        dictionary_reset_ = true;
        in.Skip(header);
        if (!copy_) {
          // The chunk's packed bytes whole in the buffer, and the margin after them.
          if (!in.Fill(packed_left_, io)) return fail(Status::kReadError);
          if (in.Available() < packed_left_ || packed_left_ < LzmaCore::kRangeInit)
            return fail(in.Available() < packed_left_ ? Status::kTruncated : Status::kDamaged);
          if (!core_.StartRange(in.Data())) return fail(Status::kDamaged);
          in.Skip(LzmaCore::kRangeInit);
          packed_left_ -= LzmaCore::kRangeInit;
          started_ = true;
        } else {
          started_ = false;
        }
      }
      const size_t want = std::min(limit - w.pos, unpacked_left_);
      if (copy_) {
        if (!in.Fill(0, io)) return fail(Status::kReadError);
        const size_t n = std::min(want, in.Available());
        if (n == 0) return fail(Status::kTruncated);
        std::memcpy(w.Data() + w.pos, in.Data(), n);
        in.Skip(n);
        w.pos += n;
        unpacked_left_ -= n;
        continue;
      }
      // Symbols may start up to the chunk's end (the last ones read no more bytes); one that
      // reads past it, or a chunk whose bytes end before its size, is damaged.
      const uint8_t* from = in.Data();
      const uint8_t* p = from;
      const size_t before = w.pos;
      const LzmaCore::Step step =
          core_.Decode(&p, from + packed_left_ + 1, w.Ring(), &w.pos, w.pos + want);
      const size_t used = static_cast<size_t>(p - from);
      if (step != LzmaCore::Step::kMore || used > packed_left_ || w.pos - before < want)
        return fail(Status::kDamaged);
      in.Skip(used);
      packed_left_ -= used;
      unpacked_left_ -= want;
    }
    return Step::kMore;
  }

 private:
  uint64_t dictionary_;
  LzmaCore core_;
  size_t unpacked_left_ = 0, packed_left_ = 0;
  bool copy_ = false, started_ = false, have_props_ = false, dictionary_reset_ = false;
};

// A block decoded on a thread of its own from its bytes in memory.
struct BlockJob {
  BlockHeader header;
  unsigned check = 0;
  std::vector<uint8_t> payload;  // compressed data, padding, check
  Window out;
  Status status = Status::kData;
  std::thread thread;

  ~BlockJob() {
    if (thread.joinable()) thread.join();
  }

  void Run() {
    if (!out.Allocate(header.uncompressed, header.uncompressed)) {
      status = Status::kNoMemory;
      return;
    }
    if (header.own && OwnCheck(check) && RunOwn()) return;
    RunLiblzma();
  }

  // false when the block must go to liblzma after all (a dictionary reset inside it).
  bool RunOwn() {
    MemorySource source(payload.data(), static_cast<size_t>(header.compressed));
    CoreInput in(source);
    Lzma2Chunks chunks(header.dictionary);
    Check sum{check};
    IoStatus io;
    for (;;) {
      const size_t before = out.pos;
      Status failure = Status::kData;
      const Lzma2Chunks::Step step =
          chunks.Decode(in, out, out.Capacity() - out.pos, false, &failure, &io);
      if (failure != Status::kData) {
        status = failure;
        return true;
      }
      if (step == Lzma2Chunks::Step::kRestart) {
        out.pos = 0;
        return false;
      }
      sum.Add(out.Data() + before, out.pos - before);
      if (step == Lzma2Chunks::Step::kEnd) break;
      if (out.pos == before) {
        status = Status::kDamaged;  // more than its header said
        return true;
      }
    }
    const bool whole = in.Available() == 0 && out.pos == header.uncompressed;
    const uint8_t* tail = payload.data() + header.compressed;
    const size_t pad = static_cast<size_t>((4 - header.compressed % 4) % 4);
    bool padded = true;
    for (size_t i = 0; i < pad; ++i) padded = padded && tail[i] == 0;
    status = whole && padded && sum.Matches(tail + pad) ? Status::kEnd : Status::kDamaged;
    return true;
  }

  void RunLiblzma() {
    lzma_filter filters[LZMA_FILTERS_MAX + 1];
    lzma_block block{};
    block.version = 1;
    block.check = static_cast<lzma_check>(check);
    block.filters = filters;
    block.header_size = static_cast<uint32_t>(header.bytes.size());
    if (lzma_block_header_decode(&block, nullptr, header.bytes.data()) != LZMA_OK) {
      status = Status::kDamaged;
      return;
    }
    size_t in_pos = 0, out_pos = 0;
    const lzma_ret rc =
        lzma_block_buffer_decode(&block, nullptr, payload.data(), &in_pos, payload.size(),
                                 out.Data(), &out_pos, static_cast<size_t>(header.uncompressed));
    lzma_filters_free(filters, nullptr);
    out.pos = out_pos;
    if (rc == LZMA_MEM_ERROR)
      status = Status::kNoMemory;
    else if (rc == LZMA_MEMLIMIT_ERROR)
      status = Status::kMemoryLimit;
    else if (rc != LZMA_OK || in_pos != payload.size() || out_pos != header.uncompressed)
      status = Status::kDamaged;
    else
      status = Status::kEnd;
  }
};

class XzDecoder : public ViewDecoder {
 public:
  XzDecoder(ByteSource& in, uint64_t size) : input_(in), size_(size) {}
  ~XzDecoder() override { EndLiblzma(); }

 protected:
  Status Produce() override {
    IoStatus io;
    for (;;) {
      switch (phase_) {
        case Phase::kStreamHeader: {
          if (!input_.Fill(kStreamHeader, &io)) return Fail(Status::kReadError, io);
          const uint8_t* h = input_.Data();
          if (input_.Available() < kStreamHeader) return Fail(Status::kTruncated);
          if (!std::equal(kStreamMagic, kStreamMagic + 6, h) || h[6] != 0 || (h[7] & 0xF0) ||
              codec::Crc32(0, h + 6, 2) != Le32(h + 8))
            return Fail(Status::kDamaged);
          check_ = h[7];
          std::copy(h + 6, h + 8, flags_);
          records_.clear();
          input_.Skip(kStreamHeader);
          phase_ = Phase::kBlockHeader;
          break;
        }
        case Phase::kBlockHeader: {
          if (!jobs_.empty() && (jobs_.size() >= threads_ || in_flight_ >= kThreadedMemory))
            return HandFront();
          if (!input_.Fill(1024 + 8, &io)) return Fail(Status::kReadError, io);
          if (input_.Available() < 1) return Fail(Status::kTruncated);
          const uint8_t* h = input_.Data();
          if (h[0] == 0) {
            if (!jobs_.empty()) return HandFront();
            phase_ = Phase::kIndex;
            break;
          }
          const size_t header_size = (size_t{h[0]} + 1) * 4;
          if (input_.Available() < header_size) return Fail(Status::kTruncated);
          BlockHeader b;
          if (!ParseBlockHeader(h, &b)) return Fail(Status::kDamaged);
          const uint64_t dictionary = b.own ? b.dictionary : 0;
          if (dictionary > kDictionaryLimit) return Fail(Status::kMemoryLimit);
          if (b.compressed != kUnknown && b.uncompressed != kUnknown &&
              b.compressed <= kThreadedBlockLimit && b.uncompressed <= kThreadedBlockLimit) {
            input_.Skip(header_size);
            const Status s = Launch(std::move(b));
            if (Failed(s)) return s;
            break;
          }
          if (!jobs_.empty()) return HandFront();  // their bytes come first
          input_.Skip(header_size);
          if (!StartBlock(std::move(b))) return Failure();
          break;
        }
        case Phase::kBlockData:
          return DecodeBlock();
        case Phase::kBlockTail: {
          // Padding to four bytes, then the check.
          const size_t pad = static_cast<size_t>((4 - packed_ % 4) % 4);
          const size_t tail = pad + CheckSize(check_);
          if (!input_.Fill(tail, &io)) return Fail(Status::kReadError, io);
          if (input_.Available() < tail) return Fail(Status::kTruncated);
          const uint8_t* t = input_.Data();
          for (size_t i = 0; i < pad; ++i)
            if (t[i] != 0) return Fail(Status::kDamaged);
          if (!sum_.Matches(t + pad)) return Fail(Status::kDamaged);
          input_.Skip(tail);
          records_.push_back({header_size_ + packed_ + CheckSize(check_), unpacked_});
          phase_ = Phase::kBlockHeader;
          break;
        }
        case Phase::kIndex:
          if (!ReadIndex()) return Failure();
          phase_ = Phase::kPadding;
          break;
        case Phase::kPadding: {
          // Zeros in fours between streams; the entry ends with its input.
          if (!input_.Fill(4, &io)) return Fail(Status::kReadError, io);
          if (input_.Available() == 0) {
            finished_ = true;
            return Status::kEnd;
          }
          if (input_.Available() < 4) return Fail(Status::kDamaged);
          if (Le32(input_.Data()) == 0) {
            input_.Skip(4);
            break;
          }
          phase_ = Phase::kStreamHeader;
          break;
        }
      }
    }
  }

 private:
  enum class Phase { kStreamHeader, kBlockHeader, kBlockData, kBlockTail, kIndex, kPadding };
  struct Record {
    uint64_t unpadded, uncompressed;
  };

  // A block with both sizes known: its bytes read whole and decoded on a thread.
  Status Launch(BlockHeader b) {
    auto job = std::make_unique<BlockJob>();
    const uint64_t pad = (4 - b.compressed % 4) % 4;
    const uint64_t payload = b.compressed + pad + CheckSize(check_);
    IoStatus io;
    if (!input_.Fill(static_cast<size_t>(payload), &io)) return Fail(Status::kReadError, io);
    if (input_.Available() < payload) return Fail(Status::kTruncated);
    job->payload.assign(input_.Data(), input_.Data() + payload);
    input_.Skip(static_cast<size_t>(payload));
    job->header = std::move(b);
    job->check = check_;
    in_flight_ += payload + job->header.uncompressed;
    BlockJob* j = job.get();
    if (threads_ == 0) threads_ = std::max(1u, std::min(WorkerCount(), kBlockThreads));
    try {
      if (threads_ > 1) j->thread = std::thread([j] { j->Run(); });
    } catch (...) {  // no thread: it runs when its bytes are wanted
    }
    jobs_.push_back(std::move(job));
    return Status::kData;
  }

  // Hands out the oldest block decoded on a thread, once it is done.
  Status HandFront() {
    BlockJob& j = *jobs_.front();
    if (j.thread.joinable())
      j.thread.join();
    else if (j.status == Status::kData)
      j.Run();
    if (Failed(j.status)) return Fail(j.status);
    records_.push_back(
        {j.header.bytes.size() + j.header.compressed + CheckSize(check_), j.header.uncompressed});
    in_flight_ -= j.payload.size() + j.header.uncompressed;
    held_ = std::move(jobs_.front());
    jobs_.pop_front();
    View(held_->out.Data(), held_->out.pos);
    return Status::kData;
  }

  // A block read in this thread: by LzmaCore, or by liblzma's block decoder.
  bool StartBlock(BlockHeader b) {
    header_size_ = b.bytes.size();
    expect_packed_ = b.compressed;
    expect_unpacked_ = b.uncompressed;
    packed_ = unpacked_ = 0;
    sum_ = Check{check_};
    own_ = b.own && OwnCheck(check_);
    if (own_) {
      // No more history than the entry's size (and the byte past it) needs.
      const uint64_t history = std::min(b.dictionary, size_ + 1);
      if (window_.Capacity() == 0 || window_.History() < std::min<uint64_t>(history, 1u << 31)) {
        window_ = Window();
        if (!window_.Allocate(std::max<uint64_t>(history, 4096), size_ + 1)) {
          Fail(Status::kNoMemory);
          return false;
        }
      }
      window_.Restart();
      chunks_ = std::make_unique<Lzma2Chunks>(b.dictionary);
      block_start_ = input_.Offset();
    } else {
      if (window_.Capacity() == 0 && !window_.Allocate(kDecodeStep, kDecodeStep)) {
        Fail(Status::kNoMemory);
        return false;
      }
      window_.Restart();
      filters_[0].id = LZMA_VLI_UNKNOWN;
      block_ = lzma_block{};
      block_.version = 1;
      block_.check = static_cast<lzma_check>(check_);
      block_.filters = filters_;
      block_.header_size = static_cast<uint32_t>(b.bytes.size());
      if (lzma_block_header_decode(&block_, nullptr, b.bytes.data()) != LZMA_OK) {
        Fail(Status::kDamaged);
        return false;
      }
      filters_ready_ = true;
      const lzma_ret rc = lzma_block_decoder(&lz_, &block_);
      if (rc != LZMA_OK && rc != LZMA_UNSUPPORTED_CHECK) {
        Fail(rc == LZMA_MEM_ERROR ? Status::kNoMemory : Status::kDamaged);
        return false;
      }
    }
    phase_ = Phase::kBlockData;
    return true;
  }

  Status DecodeBlock() {
    window_.MakeRoom();
    const size_t before = window_.pos;
    IoStatus io;
    if (own_) {
      Status failure = Status::kData;
      const Lzma2Chunks::Step step =
          chunks_->Decode(input_, window_, kDecodeStep, true, &failure, &io);
      if (failure != Status::kData) return Fail(failure, io);
      sum_.Add(window_.Data() + before, window_.pos - before);
      unpacked_ += window_.pos - before;
      if (step == Lzma2Chunks::Step::kEnd) {
        packed_ = input_.Offset() - block_start_;
        if ((expect_packed_ != kUnknown && packed_ != expect_packed_) ||
            (expect_unpacked_ != kUnknown && unpacked_ != expect_unpacked_))
          return Fail(Status::kDamaged);
        phase_ = Phase::kBlockTail;
      }
    } else {
      if (!input_.Fill(0, &io)) return Fail(Status::kReadError, io);
      lz_.next_in = input_.Data();
      lz_.avail_in = input_.Available();
      lz_.next_out = window_.Data() + before;
      lz_.avail_out = std::min(window_.Capacity() - before, kDecodeStep);
      const lzma_ret rc = lzma_code(&lz_, LZMA_RUN);
      input_.Skip(input_.Available() - lz_.avail_in);
      window_.pos = static_cast<size_t>(lz_.next_out - window_.Data());
      unpacked_ += window_.pos - before;
      if (rc == LZMA_STREAM_END) {
        records_.push_back({lzma_block_unpadded_size(&block_), block_.uncompressed_size});
        EndLiblzma();
        phase_ = Phase::kBlockHeader;
      } else if (rc == LZMA_MEM_ERROR) {
        return Fail(Status::kNoMemory);
      } else if (rc == LZMA_MEMLIMIT_ERROR) {
        return Fail(Status::kMemoryLimit);
      } else if (rc == LZMA_BUF_ERROR) {
        return Fail(Status::kTruncated);
      } else if (rc != LZMA_OK) {
        return Fail(Status::kDamaged);
      } else if (window_.pos == before && input_.Ended() && input_.Available() == 0) {
        return Fail(Status::kTruncated);
      }
    }
    if (expect_unpacked_ != kUnknown && unpacked_ > expect_unpacked_) return Fail(Status::kDamaged);
    View(window_.Data() + before, window_.pos - before);
    return Status::kData;
  }

  void EndLiblzma() {
    lzma_end(&lz_);
    lz_ = LZMA_STREAM_INIT;
    if (filters_ready_) lzma_filters_free(filters_, nullptr);
    filters_ready_ = false;
  }

  // The index (its records against the blocks read) and the stream footer.
  bool ReadIndex();

  CoreInput input_;
  const uint64_t size_;
  Phase phase_ = Phase::kStreamHeader;
  unsigned check_ = 0;
  uint8_t flags_[2] = {0, 0};
  std::vector<Record> records_;

  // The block read in this thread.
  Window window_;
  bool own_ = false;
  std::unique_ptr<Lzma2Chunks> chunks_;
  size_t header_size_ = 0;
  uint64_t expect_packed_ = kUnknown, expect_unpacked_ = kUnknown;
  uint64_t block_start_ = 0, packed_ = 0, unpacked_ = 0;
  Check sum_;
  lzma_stream lz_ = LZMA_STREAM_INIT;
  lzma_block block_{};
  lzma_filter filters_[LZMA_FILTERS_MAX + 1];
  bool filters_ready_ = false;

  // Blocks on threads, oldest first, and the one whose bytes are being handed out.
  std::deque<std::unique_ptr<BlockJob>> jobs_;
  std::unique_ptr<BlockJob> held_;
  unsigned threads_ = 0;
  uint64_t in_flight_ = 0;
};

bool XzDecoder::ReadIndex() {
  IoStatus io;
  // Reads n bytes at the input into the index's CRC and passes them.
  uint32_t crc = 0;
  uint64_t length = 0;
  auto take = [&](size_t n) {
    crc = codec::Crc32(crc, input_.Data(), n);
    input_.Skip(n);
    length += n;
  };
  auto vli = [&](uint64_t* v) {
    if (!input_.Fill(9, &io)) return Fail(Status::kReadError, io), false;
    const size_t n = Vli(input_.Data(), input_.Available(), v);
    if (n == 0) return Fail(input_.Available() < 9 ? Status::kTruncated : Status::kDamaged), false;
    take(n);
    return true;
  };
  take(1);  // the indicator, a zero
  uint64_t count = 0;
  if (!vli(&count)) return false;
  if (count != records_.size()) return Fail(Status::kDamaged), false;
  for (const Record& r : records_) {
    uint64_t unpadded = 0, uncompressed = 0;
    if (!vli(&unpadded) || !vli(&uncompressed)) return false;
    if (unpadded != r.unpadded || uncompressed != r.uncompressed)
      return Fail(Status::kDamaged), false;
  }
  const size_t pad = static_cast<size_t>((4 - length % 4) % 4);
  if (!input_.Fill(pad + 4 + kStreamHeader, &io)) return Fail(Status::kReadError, io), false;
  if (input_.Available() < pad + 4 + kStreamHeader) return Fail(Status::kTruncated), false;
  for (size_t i = 0; i < pad; ++i)
    if (input_.Data()[i] != 0) return Fail(Status::kDamaged), false;
  take(pad);
  if (Le32(input_.Data()) != crc) return Fail(Status::kDamaged), false;
  input_.Skip(4);
  length += 4;
  // The footer: its CRC, the index's size, the stream's flags again, the magic.
  const uint8_t* f = input_.Data();
  if (codec::Crc32(0, f + 4, 6) != Le32(f) || (uint64_t{Le32(f + 4)} + 1) * 4 != length ||
      f[8] != flags_[0] || f[9] != flags_[1] || f[10] != 'Y' || f[11] != 'Z')
    return Fail(Status::kDamaged), false;
  input_.Skip(kStreamHeader);
  return true;
}

}  // namespace

std::unique_ptr<Decoder> MakeXzDecoder(ByteSource& in, uint64_t size) {
  return std::make_unique<XzDecoder>(in, size);
}

}  // namespace tarvil::engine::codec
