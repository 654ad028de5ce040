// levels_measure: what each deflate encoder gives on our kinds of input, per core.
//
//   levels_measure [-j N] tree DIR...
//       Every regular file under each DIR is deflated as one whole buffer (what a worker does
//       with a file up to 4 MiB), by libdeflate at levels 1 to 12 and by zlib at 1 to 9. A
//       file that does not shrink counts at its own size (it would be stored).
//   levels_measure [-j N] [-m MiB] [-s LIST] [-l LIST] chunks FILE...
//       The first MiB (default 256) of each FILE cut into chunks of each size in LIST (MiB,
//       default 1,2,4,8), each chunk a libdeflate stream of its own with its end opened (the
//       engine's large-file path) at each libdeflate level in LIST (default 7,9,10,11,12);
//       beside them zlib 9 with the 32 KiB before each chunk as its dictionary, and one
//       libdeflate stream over the whole prefix for the cost of the cuts.
//
// Each encoder runs on one thread; N of them (default 4) run at a time. Time is the thread's
// CPU time, so "MB/s per core" is input bytes over CPU seconds and holds on a busy machine
// better than wall time does. Output: one tab-separated row per encoder.
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/codec/StreamEnd.h"

namespace fs = std::filesystem;
using Buffer = std::vector<unsigned char>;

namespace {

double ThreadSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

Buffer ReadFile(const std::string& path, size_t limit = SIZE_MAX) {
  std::ifstream in(path, std::ios::binary);
  Buffer data;
  char piece[1 << 16];
  while (data.size() < limit && in.read(piece, sizeof piece).gcount() > 0)
    data.insert(data.end(), piece, piece + in.gcount());
  if (data.size() > limit) data.resize(limit);
  return data;
}

struct Result {
  std::string input, encoder;
  int level = 0;
  size_t chunk = 0;  // 0: whole buffers
  uint64_t in = 0, out = 0;
  double seconds = 0;
};

// libdeflate over one buffer; 0 when it does not shrink.
size_t LibdeflateWhole(libdeflate_compressor* c, const Buffer& data, Buffer& out) {
  if (data.empty()) return 0;
  out.resize(data.size());
  return libdeflate_deflate_compress(c, data.data(), data.size(), out.data(), data.size() - 1);
}

size_t ZlibWhole(z_stream* zs, const Buffer& data, Buffer& out) {
  if (data.empty()) return 0;
  deflateReset(zs);
  out.resize(deflateBound(zs, data.size()));
  zs->next_in = const_cast<unsigned char*>(data.data());
  zs->avail_in = static_cast<uInt>(data.size());
  zs->next_out = out.data();
  zs->avail_out = static_cast<uInt>(out.size());
  if (deflate(zs, Z_FINISH) != Z_STREAM_END) return 0;
  size_t m = out.size() - zs->avail_out;
  return m < data.size() ? m : 0;
}

Result Tree(const std::string& name, const std::vector<Buffer>& files, bool zlib, int level) {
  Result r{name, zlib ? "zlib" : "libdeflate", level};
  Buffer out;
  libdeflate_compressor* c = zlib ? nullptr : libdeflate_alloc_compressor(level);
  z_stream zs{};
  if (zlib) deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  double t0 = ThreadSeconds();
  for (const Buffer& f : files) {
    size_t m = zlib ? ZlibWhole(&zs, f, out) : LibdeflateWhole(c, f, out);
    r.in += f.size();
    r.out += m > 0 ? m : f.size();
  }
  r.seconds = ThreadSeconds() - t0;
  if (c != nullptr) libdeflate_free_compressor(c);
  if (zlib) deflateEnd(&zs);
  return r;
}

// The engine's large-file path: chunks of `chunk` bytes, each a whole libdeflate stream with
// its end opened, joined and closed by the 2-byte empty final block.
Result LibdeflateChunks(const std::string& name, const Buffer& data, int level, size_t chunk) {
  Result r{name, "libdeflate", level, chunk};
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  Buffer out;
  double t0 = ThreadSeconds();
  for (size_t at = 0; at < data.size(); at += chunk) {
    size_t n = std::min(chunk, data.size() - at);
    out.resize(libdeflate_deflate_compress_bound(c, n) + 8);
    size_t m = libdeflate_deflate_compress(c, data.data() + at, n, out.data(), out.size() - 8);
    size_t opened = tarvil::engine::codec::OpenStreamEnd(out.data(), m);
    if (opened == 0) {
      std::fprintf(stderr, "a chunk's end could not be opened\n");
      std::exit(1);
    }
    r.out += opened;
  }
  r.seconds = ThreadSeconds() - t0;
  r.in = data.size();
  r.out += 2;
  libdeflate_free_compressor(c);
  return r;
}

// zlib's chunks, each started from the 32 KiB before it, ended by a sync flush.
Result ZlibChunks(const std::string& name, const Buffer& data, int level, size_t chunk) {
  Result r{name, "zlib+dict", level, chunk};
  z_stream zs{};
  deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  Buffer out;
  double t0 = ThreadSeconds();
  for (size_t at = 0; at < data.size(); at += chunk) {
    size_t n = std::min(chunk, data.size() - at);
    deflateReset(&zs);
    size_t dict = std::min<size_t>(at, 32768);
    if (dict > 0) deflateSetDictionary(&zs, data.data() + at - dict, static_cast<uInt>(dict));
    out.resize(deflateBound(&zs, n) + 16);
    zs.next_in = const_cast<unsigned char*>(data.data() + at);
    zs.avail_in = static_cast<uInt>(n);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_SYNC_FLUSH);
    r.out += out.size() - zs.avail_out;
  }
  r.seconds = ThreadSeconds() - t0;
  r.in = data.size();
  r.out += 2;
  deflateEnd(&zs);
  return r;
}

std::vector<int> ParseList(const char* s) {
  std::vector<int> v;
  for (const char* p = s; *p;) {
    v.push_back(std::atoi(p));
    p = std::strchr(p, ',');
    if (p == nullptr) break;
    ++p;
  }
  return v;
}

void Print(const Result& r) {
  double mb = static_cast<double>(r.in) / 1e6;
  std::printf("%s\t%s\t%d\t%s\t%llu\t%llu\t%.4f\t%.2f\t%.1f\n", r.input.c_str(), r.encoder.c_str(),
              r.level, r.chunk ? (std::to_string(r.chunk >> 20) + "MiB").c_str() : "whole",
              static_cast<unsigned long long>(r.in), static_cast<unsigned long long>(r.out),
              static_cast<double>(r.out) / static_cast<double>(r.in), r.seconds,
              r.seconds > 0 ? mb / r.seconds : 0.0);
  std::fflush(stdout);
}

// Runs the jobs, `threads` at a time, printing each result as it comes.
void RunAll(std::vector<std::function<Result()>>& jobs, unsigned threads) {
  std::atomic<size_t> next{0};
  std::mutex mu;
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < jobs.size();) {
        Result r = jobs[i]();
        std::lock_guard<std::mutex> lock(mu);
        Print(r);
      }
    });
  for (auto& t : pool) t.join();
}

int Usage() {
  std::fprintf(stderr,
               "usage: levels_measure [-j N] tree DIR...\n"
               "       levels_measure [-j N] [-m MiB] [-s MiB,...] [-l L,...] chunks FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned threads = 4;
  size_t limit = 256u << 20;
  std::vector<int> sizes = {1, 2, 4, 8}, levels = {7, 9, 10, 11, 12};
  int i = 1;
  for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
    if (!std::strcmp(argv[i], "-j"))
      threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i + 1])));
    else if (!std::strcmp(argv[i], "-m"))
      limit = static_cast<size_t>(std::atoi(argv[i + 1])) << 20;
    else if (!std::strcmp(argv[i], "-s"))
      sizes = ParseList(argv[i + 1]);
    else if (!std::strcmp(argv[i], "-l"))
      levels = ParseList(argv[i + 1]);
    else
      return Usage();
  }
  if (i + 1 >= argc) return Usage();
  std::string mode = argv[i++];
  std::printf("input\tencoder\tlevel\tunit\tbytes_in\tbytes_out\tratio\tcpu_s\tMB/s/core\n");

  std::vector<std::function<Result()>> jobs;
  if (mode == "tree") {
    static std::vector<std::pair<std::string, std::vector<Buffer>>> trees;
    for (; i < argc; ++i) {
      std::vector<std::string> paths;
      for (auto& e : fs::recursive_directory_iterator(argv[i]))
        if (e.is_regular_file() && !e.is_symlink()) paths.push_back(e.path());
      std::sort(paths.begin(), paths.end());
      std::vector<Buffer> files;
      for (auto& p : paths) files.push_back(ReadFile(p));
      trees.emplace_back(argv[i], std::move(files));
    }
    // The slowest first, so that the pool ends together.
    for (int level = 12; level >= 1; --level)
      for (auto& [name, files] : trees) {
        const auto* f = &files;
        std::string n = name;
        jobs.push_back([n, f, level] { return Tree(n, *f, false, level); });
        if (level <= 9) jobs.push_back([n, f, level] { return Tree(n, *f, true, level); });
      }
  } else if (mode == "chunks") {
    static std::vector<std::pair<std::string, Buffer>> inputs;
    for (; i < argc; ++i) inputs.emplace_back(argv[i], ReadFile(argv[i], limit));
    std::sort(levels.rbegin(), levels.rend());
    for (int level : levels)
      for (auto& [name, data] : inputs) {
        const Buffer* d = &data;
        std::string n = name;
        for (int mib : sizes)
          jobs.push_back([n, d, level, mib] {
            return LibdeflateChunks(n, *d, level, static_cast<size_t>(mib) << 20);
          });
        // One stream over the whole input (within libdeflate's limits): what cutting costs.
        jobs.push_back([n, d, level] { return LibdeflateChunks(n, *d, level, d->size()); });
      }
    for (auto& [name, data] : inputs) {
      const Buffer* d = &data;
      std::string n = name;
      for (int mib : sizes)
        jobs.push_back(
            [n, d, mib] { return ZlibChunks(n, *d, 9, static_cast<size_t>(mib) << 20); });
    }
  } else {
    return Usage();
  }
  RunAll(jobs, threads);
  return 0;
}
