// The folder view with 100,000 entries: building the folder index once per listing, and
// switching folders (the listing refilled with one folder's rows). Two layouts: 100 folders
// of 10 folders of 100 files (as archives of projects and photos are), and one folder of all
// 100,000 files, where a switch fills as many rows as the flat listing does and is the
// measure to compare with (BM_Switch/one_folder is the flat listing's fill of the same rows).
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_folders
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <unordered_map>
#include <vector>

#include "mainwindow/FolderIndex.h"
#include "mainwindow/FolderRows.h"
#include "toolkit/TSortGrid.h"

namespace {

constexpr int kEntries = 100000;

std::vector<tarvil::ZipDirEntry> Entries(bool nested) {
  static tarvil::NameStore names;  // the entries' names live as long as the benchmark
  std::vector<tarvil::ZipDirEntry> out;
  out.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    tarvil::ZipDirEntry e;
    e.FileName = names.Add(nested ? "project-" + std::to_string(i / 1000) + "/part-" +
                                        std::to_string((i / 100) % 10) + "/file-" +
                                        std::to_string(i) + ".txt"
                                  : "all/file-" + std::to_string(i) + ".txt");
    e.DisplayName = e.FileName;
    e.CompressedSize = static_cast<uint64_t>(i % 5000);
    e.UncompressedSize = static_cast<uint64_t>(i % 9000);
    e.DateTime = 0x5A2B0000u + static_cast<uint32_t>(i % 3000);
    out.push_back(std::move(e));
  }
  return out;
}

void BM_BuildIndex(benchmark::State& state) {
  const auto entries = Entries(state.range(0) != 0);
  for (auto _ : state) {
    tarvil::FolderIndex index;
    index.Build(entries);
    benchmark::DoNotOptimize(index.Count());
  }
}
BENCHMARK(BM_BuildIndex)->Arg(1)->Arg(0)->ArgNames({"nested"})->Unit(benchmark::kMillisecond);

// Alternates between two folders of the layout, each round one switch.
void BM_Switch(benchmark::State& state, bool nested, const char* a, const char* b) {
  const auto entries = Entries(nested);
  tarvil::FolderIndex index;
  index.Build(entries);
  tarvil::TSortGrid grid;
  grid.SetColCount(4);
  std::unordered_map<std::string, int> folderRows;
  const int first = index.Find(a), second = index.Find(b);
  bool flip = false;
  for (auto _ : state) {
    tarvil::FillFolderRows(grid, entries, index, flip ? first : second, &folderRows);
    flip = !flip;
    benchmark::DoNotOptimize(grid.RowCount());
  }
}
BENCHMARK_CAPTURE(BM_Switch, nested_files, true, "project-3/part-4/", "project-97/part-1/")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Switch, nested_top_and_project, true, "", "project-50/")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Switch, one_folder, false, "", "all/")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
