// ReadDirectory over an archive of 100,000 entries. The archive is generated here (stored
// empty entries with real local headers, a central directory and an end record) unless
// TARVIL_BENCH_ARCHIVE names one to read instead.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "archive/Archiver.h"

namespace {

// More than the 65,535 a 16-bit count can hold, which is why the end record carries 0xFFFF in both
// count fields instead of this number.
constexpr int kEntries = 100000;

void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
// Low half first, and Put16 puts the low byte first, so 0x04034B50 is stored as the bytes 50 4B 03
// 04 on a host of either byte order.
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

std::string Generate() {
  std::string local, central;
  for (int i = 0; i < kEntries; ++i) {
    char name[64];
    // Entry 1234 becomes dir234/file001234.txt. Each name is 21 characters as long as kEntries
    // stays at or below 1,000,000.
    const int n = std::snprintf(name, sizeof name, "dir%03d/file%06d.txt", i % 1000, i);
    // Must be read before this entry's header is appended. It is also the offset in the finished
    // file, because the local part is written first: at 30 header bytes plus 21 of name, entry 2
    // starts at 102.
    const uint32_t offset = static_cast<uint32_t>(local.size());
    Put32(local, 0x04034B50);
    Put16(local, 10), Put16(local, 0), Put16(local, 0), Put32(local, 0x50B16000);
    Put32(local, 0), Put32(local, 0), Put32(local, 0);
    Put16(local, static_cast<uint16_t>(n)), Put16(local, 0);
    local.append(name, static_cast<size_t>(n));
    Put32(central, 0x02014B50);
    Put16(central, 0x031E), Put16(central, 10), Put16(central, 0), Put16(central, 0);
    Put32(central, 0x50B16000), Put32(central, 0), Put32(central, 0), Put32(central, 0);
    Put16(central, static_cast<uint16_t>(n)), Put16(central, 0), Put16(central, 0);
    Put16(central, 0), Put16(central, 0), Put32(central, 0100644u << 16), Put32(central, offset);
    central.append(name, static_cast<size_t>(n));
  }
  std::string end;
  Put32(end, 0x06054B50), Put16(end, 0), Put16(end, 0);
  Put16(end, 0xFFFF), Put16(end, 0xFFFF);  // more entries than the field holds, as Zip64 would say
  Put32(end, static_cast<uint32_t>(central.size())),
      Put32(end, static_cast<uint32_t>(local.size()));
  Put16(end, 0);
  return local + central + end;
}

const std::string& ArchivePath() {
  static const std::string path = [] {
    if (const char* given = std::getenv("TARVIL_BENCH_ARCHIVE")) return std::string(given);
    // A writable array, since mkstemp replaces the X's in place; the real name is then returned
    // from it.
    char tmpl[] = "/tmp/tarvil-reader-bench-XXXXXX";
    const int fd = ::mkstemp(tmpl);
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    const std::string bytes = Generate();
    // A short write counts as a failure too, so a truncated archive is not measured.
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("write failed");
    ::close(fd);
    std::atexit([] { ::unlink(ArchivePath().c_str()); });
    return std::string(tmpl);
  }();
  return path;
}

void BM_ReadDirectory(benchmark::State& state) {
  tarvil::TArchiver archiver;
  // Called before the loop so that generating the archive stays out of the measured time.
  archiver.SetZipFilename(ArchivePath());
  for (auto _ : state) {
    archiver.ReadDirectory();
    benchmark::DoNotOptimize(archiver.EntryCount());
  }
  // Taken from the archiver and not from kEntries, because an archive named in the environment may
  // hold another number.
  state.counters["entries"] = archiver.EntryCount();
  state.SetItemsProcessed(state.iterations() * archiver.EntryCount());
}
BENCHMARK(BM_ReadDirectory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
