// The listing with 100,000 entries (TARVIL_BENCH_ENTRIES others): opening an archive into
// the window (read, fill, count) beside the entry-list read alone, the window shown with its
// first rows drawn (and the process's resident memory then), the click sorts by name and by
// size, and the filter field: one keystroke each round (the rows matched, the listing and
// the strip redrawn).
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_listing
//   TARVIL_BENCH_ENTRIES=1000000 build/bin/bench_listing --benchmark_filter=FirstRows
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "mainwindow/mainunit.h"
#include "toolkit/Desktop.h"
#include "toolkit/TSortGrid.h"

namespace {

const int kEntries = [] {
  const QByteArray n = qgetenv("TARVIL_BENCH_ENTRIES");
  return n.isEmpty() ? 100000 : n.toInt();
}();

// The resident memory now and the peak, in MiB, from /proc.
double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
  return 0;
}

class QuietDesktop : public tarvil::Desktop {
 public:
  void Notice(const QString& text) override {
    std::fprintf(stderr, "notice: %s\n", qPrintable(text));
  }
  Answer Confirm(const QString&, Buttons) override { return Answer::No; }
  void ErrorReport(const QString& m) override {
    std::fprintf(stderr, "error: %s\n", qPrintable(m));
  }
  std::optional<QString> OpenFileDialog(QWidget*, const OpenFileSettings&) override {
    return std::nullopt;
  }
  int ShowModal(QDialog*) override { return 0; }
  void BeginBusyCursor() override {}
  void EndBusyCursor() override {}
  void ProcessEvents() override {}
  bool OpenWithAssociatedProgram(const QString&) override { return false; }
  bool StartProgram(const QString&, const QStringList&) override { return false; }
  QString TextEditor() override { return {}; }
  bool DragFiles(QWidget*, const QStringList&) override { return false; }
};

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A stored archive of kEntries small entries in 500 folders, with varied sizes and times.
std::string MakeArchive() {
  std::string out, central;
  out.reserve(12 << 20);
  char name[64];
  for (int i = 0; i < kEntries; ++i) {
    std::snprintf(name, sizeof name, "folder%03u/File-%07u.txt",
                  static_cast<unsigned>(i) * 7919u % 500u,
                  static_cast<unsigned>(i) * 104729u % 1000003u);
    const std::string data(static_cast<size_t>((i * 37) % 61), 'x');
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const uint32_t date = ((10u + i % 30) << 9) | ((1u + i % 12) << 5) | (1u + i % 28);
    const uint32_t time = ((i % 24u) << 11) | ((i % 60u) << 5) | (i % 30u);
    const uint32_t dos = (date << 16) | time;
    const auto offset = static_cast<uint32_t>(out.size());
    const auto len = static_cast<uint32_t>(std::strlen(name));
    const auto size = static_cast<uint32_t>(data.size());
    Put32(out, 0x04034b50);
    Put16(out, 10);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, dos);
    Put32(out, crc);
    Put32(out, size);
    Put32(out, size);
    Put16(out, len);
    Put16(out, 0);
    out.append(name, len);
    out += data;
    Put32(central, 0x02014b50);
    Put16(central, 0x031E);
    Put16(central, 10);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, dos);
    Put32(central, crc);
    Put32(central, size);
    Put32(central, size);
    Put16(central, len);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put32(central, 0100644u << 16);
    Put32(central, offset);
    central.append(name, len);
  }
  const auto centralOffset = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, 0xFFFF);
  Put16(out, 0xFFFF);
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);
  return out;
}

std::string& ArchivePath() {
  static std::string path = [] {
    std::string p = "/tmp/tarvil-bench-listing-" + std::to_string(::getpid()) + ".zip";
    std::ofstream(p, std::ios::binary) << MakeArchive();
    return p;
  }();
  return path;
}

void BM_ReadDirectory(benchmark::State& state) {
  tarvil::TArchiver archiver;
  for (auto _ : state) {
    archiver.SetZipFilename(ArchivePath());
    if (archiver.EntryCount() != kEntries) state.SkipWithError("wrong entry count");
  }
  state.counters["entries"] = archiver.EntryCount();
}

void BM_OpenIntoListing(benchmark::State& state) {
  tarvil::TMainform form;
  const QString path = QString::fromStdString(ArchivePath());
  for (auto _ : state) {
    form.OpenArchive(path);
    if (form.FilesLabel->text() != QString::number(kEntries))
      state.SkipWithError("listing not filled");
  }
  state.counters["rows"] = form.StringGrid1->RowCount();
}

void BM_Sort(benchmark::State& state) {
  tarvil::TMainform form;
  form.OpenArchive(QString::fromStdString(ArchivePath()));
  const int col = static_cast<int>(state.range(0));
  bool descending = false;
  for (auto _ : state) {
    // Alternating directions, so that every round really reorders the rows.
    form.StringGrid1->SortColumn(col, descending);
    descending = !descending;
  }
}

// One round: a window made, shown, the archive opened and the first rows painted.
void BM_FirstRowsDrawn(benchmark::State& state) {
  const QString path = QString::fromStdString(ArchivePath());
  for (auto _ : state) {
    tarvil::TMainform form;
    form.show();
    form.OpenArchive(path);
    form.repaint();
    QApplication::processEvents();
    state.PauseTiming();
    state.counters["rss_MiB"] = StatusMiB("VmRSS:");
    state.counters["peak_MiB"] = StatusMiB("VmHWM:");
    state.counters["rows"] = form.StringGrid1->RowCount() - 1;
    state.ResumeTiming();
  }
}

// Each round is one keystroke in the filter field of the shown window, the window then
// painted. The texts are typed and taken back a character at a time; the first argument
// picks what is typed: a name's part (each character narrows the rows shown, backspace
// widens them again), or a pattern (every row matched again each time).
void BM_FilterKeystroke(benchmark::State& state) {
  tarvil::TMainform form;
  form.show();
  form.OpenArchive(QString::fromStdString(ArchivePath()));
  form.FindClick();
  QApplication::processEvents();
  const QString word =
      state.range(0) == 0 ? QStringLiteral("file-00123") : QStringLiteral("*3?.txt");
  QStringList texts;
  for (qsizetype n = 1; n <= word.size(); ++n) texts << word.left(n);
  for (qsizetype n = word.size() - 1; n >= 1; --n) texts << word.left(n);
  qsizetype at = 0;
  for (auto _ : state) {
    form.FilterEdit->setText(texts[at]);
    form.repaint();
    QApplication::processEvents();
    at = (at + 1) % texts.size();
  }
  state.counters["rows"] = form.StringGrid1->RowCount() - 1;
}

}  // namespace

BENCHMARK(BM_ReadDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenIntoListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstRowsDrawn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Sort)->Arg(0)->ArgName("name_col")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Arg(1)->ArgName("size_col")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeystroke)->Arg(0)->ArgName("name_part")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeystroke)->Arg(1)->ArgName("pattern")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window remembers what it opened; not in the user's own configuration.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  QApplication app(argc, argv);
  QuietDesktop desktop;
  tarvil::SetDesktop(&desktop);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(ArchivePath().c_str());
  tarvil::SetDesktop(nullptr);
  return 0;
}
