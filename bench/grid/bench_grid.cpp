// The listing's grid at archive scale: filling 100,000 rows, and sorting them by name, by
// size and by date-time, on a shown grid (offscreen platform) so that the view's work counts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <memory>
#include <random>

#include "toolkit/QtDesktop.h"
#include "toolkit/TSortGrid.h"

namespace {

using tarvil::TSortGrid;

constexpr int kRows = 100000;

struct Entry {
  QByteArray bytes;
  QString name, packed, size, dateTime;
};

// Built once, on the first call, and shared by both benchmarks. The fixed seed repeats the same
// random draws on each run, so timings compare like with like.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = [] {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> sizes(0, 50000000);
    std::uniform_int_distribution<int> days(0, 16000);
    std::uniform_int_distribution<int> minutes(0, 24 * 60 - 1);
    QLocale locale;
    std::vector<Entry> out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      Entry e;
      e.name = QString("src/module%1/File_%2.cpp").arg(rng() % 500).arg(rng() % 1000000);
      e.bytes = e.name.toUtf8();
      int size = sizes(rng);
      e.size = QString::number(size);
      e.packed = QString::number(size / 3);
      // The largest draw of minutes, 1439, gives 86340 seconds, or 23:59, so the time never wraps
      // past midnight. Days run from 1985 into October 2028.
      QDateTime dt(QDate(1985, 1, 1).addDays(days(rng)), QTime(0, 0).addSecs(minutes(rng) * 60));
      e.dateTime = locale.toString(dt.date(), QLocale::ShortFormat) + "  " +
                   locale.toString(dt.time(), QLocale::ShortFormat);
      out.push_back(std::move(e));
    }
    return out;
  }();
  return entries;
}

// Cuts the grid back to one row before appending, so it can refill a grid that an earlier round
// filled or sorted.
void Fill(TSortGrid& grid) {
  grid.SetFixedRows(0);
  grid.SetRowCount(1);
  grid.BeginUpdate();
  for (const Entry& e : Entries()) {
    grid.AppendRow(e.bytes, e.name, e.packed, e.size, e.dateTime);
    grid.SetFixedRows(1);
  }
  grid.EndUpdate();
}

std::unique_ptr<TSortGrid> MakeGrid() {
  auto grid = std::make_unique<TSortGrid>();
  grid->SetColCount(4);
  grid->resize(600, 283);
  grid->show();
  QApplication::processEvents();
  return grid;
}

void BM_Fill(benchmark::State& state) {
  auto grid = MakeGrid();
  // Builds the rows before the loop, which keeps their cost out of the first timed round.
  Entries();
  for (auto _ : state) {
    Fill(*grid);
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
  const int col = int(state.range(0));
  auto grid = MakeGrid();
  for (auto _ : state) {
    state.PauseTiming();
    Fill(*grid);  // archive order again
    // Handles the events left by the refill while the clock is stopped, so they are not charged to
    // the sort.
    QApplication::processEvents();
    state.ResumeTiming();
    grid->SortColumn(col, false);
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
// Columns 0, 2 and 3 are name, size and date-time. Packed, column 1, is a third of the size.
BENCHMARK(BM_Sort)->Arg(0)->Arg(2)->Arg(3)->ArgNames({"col"})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when QApplication is constructed, so this must come first.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Must precede the first call of Entries, whose date texts use the default locale and are then
  // kept.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  tarvil::QtDesktop desktop(QStringLiteral("Tarvil Archive Manager"));
  tarvil::SetDesktop(&desktop);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Clears the pointer before desktop, a local, is destroyed.
  tarvil::SetDesktop(nullptr);
  return 0;
}
