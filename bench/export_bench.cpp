// CSV export of 1,000,000 rows of a four-column table: rows per second of the export job, and
// its time against one buffered stream writing the same bytes, measured in the same run. Also
// the whole export through the progress dialog, counting how often progress reaches it.
//
// Run with QT_QPA_PLATFORM=offscreen (scripts/bench.sh sets it).
#include "panes/framework/SyntheticListPane.h"

#include "panes/framework/ListJobs.h"
#include "support/TempFile.h"

#include <QApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>

using namespace zev;
using namespace zev::testing;

namespace {

// Each benchmark generates this many rows, and main divides by it to get rows per second.
constexpr int kRows = 1'000'000;

// Times are per-iteration real times in milliseconds, copied in by SummaryReporter; bytes, reports
// and reportsPerSecond are set by the benchmarks themselves.
struct Figures {
  double jobMs = 0, formatMs = 0, streamMs = 0, dialogMs = 0, reportsPerSecond = 0;
  int64_t reports = 0;
  std::size_t bytes = 0;
};
// Benchmark functions and the reporter cannot return values to main, so they write into this one
// shared instance, which main reads only after RunSpecifiedBenchmarks returns.
Figures g;

// Discards progress, errors and state changes, so the timed job pays nothing for reporting.
struct NullReporter final : IJobReporter {
  void ReportProgress(int64_t) override {}
  void ReportError(const std::u16string&) override {}
  void ReportState(int) override {}
};

// Each call builds a fresh synthetic source of kRows rows in column order 0..3; with 60-row chunks
// the job asks the source 16,667 times, the last chunk holding 40 rows (1,000,000 - 16,666 x 60).
ListJobInput Input() {
  SyntheticOptions options;
  options.rowCount = kRows;
  ListJobInput input;
  input.source = std::make_shared<CSyntheticRowSource>(options);
  input.rowCount = kRows;
  input.columnOrder = {0, 1, 2, 3};
  input.columnTitles = {u"Time", u"Reading", u"Event", u"Gas"};
  input.chunkRows = 60;  // the readings pane's chunk
  return input;
}

// Reads the whole file as bytes; an unopenable file gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The export job on this thread: formatting, UTF-8 conversion and writing.
void BM_ExportJob(benchmark::State& state) {
  TempFile out(".csv");
  for (auto _ : state) {
    CExportFile file;
    file.Open(out.path(), {});
    CListExportJob job(Input(), std::move(file));
    NullReporter reporter;
    std::atomic<bool> cancel{false};
    RunBackgroundJob(job, reporter, cancel);
  }
  // Read once after the loop, so the size is that of the last iteration's file.
  g.bytes = ReadAll(out.path()).size();
  // kIsRate divides by the total elapsed time, so this is rows from all iterations per second of
  // wall time.
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(kRows) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
  state.counters["MB"] = static_cast<double>(g.bytes) / 1e6;
}

// The table's own formatting alone (FillRows of every row), to tell it from the export's cost.
void BM_FormatRowsOnly(benchmark::State& state) {
  const ListJobInput input = Input();
  // Holds one chunk: chunkRows rows of kSyntheticRowWidth UTF-16 units each, reused for every
  // call.
  std::vector<char16_t> rows(static_cast<std::size_t>(input.chunkRows) * kSyntheticRowWidth);
  for (auto _ : state) {
    for (int first = 0; first < kRows; first += input.chunkRows)
      input.source->FillRows(rows.data(), first, std::min(input.chunkRows, kRows - first));
    // Keeps the compiler from discarding the buffer writes as unused.
    benchmark::DoNotOptimize(rows.data());
  }
}

// Baseline: the same bytes written through one buffered stream.
void BM_BufferedStreamSameBytes(benchmark::State& state) {
  // The export runs once, untimed, only to obtain exactly the bytes the job writes.
  TempFile source(".csv");
  {
    CExportFile file;
    file.Open(source.path(), {});
    CListExportJob job(Input(), std::move(file));
    NullReporter reporter;
    std::atomic<bool> cancel{false};
    RunBackgroundJob(job, reporter, cancel);
  }
  const std::string bytes = ReadAll(source.path());
  TempFile out(".csv");
  for (auto _ : state) {
    // Truncating makes each iteration write the whole file from empty rather than append to it.
    std::ofstream stream(out.path(), std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

// The whole export as the user starts it: worker thread, queued progress, dialog.
void BM_ExportThroughDialog(benchmark::State& state) {
  CTestPaneFrame frame;
  auto* pane = new CSyntheticListPane(&frame);
  frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
  CFakePaneDocument doc;
  pane->SetDocument(&doc);
  // Create comes first, and RefreshRows runs after rowCount is set, so the pane lists kRows rows
  // before the export starts.
  pane->Create();
  pane->options.rowCount = kRows;
  pane->RefreshRows();
  TempFile out(".csv");
  int64_t reports = 0;
  double seconds = 0;
  for (auto _ : state) {
    QEventLoop loop;
    // The loop exits when the dialog signals that the job ended; the connection dies with the loop
    // each iteration.
    QObject::connect(&frame.dialog, &CDlgBackgroundStatus::JobEnded, &loop, &QEventLoop::quit);
    const auto start = std::chrono::steady_clock::now();
    // The loop only waits when the export actually started; if it did not, the iteration adds
    // almost no time.
    if (pane->ExportToCsv(QString::fromStdString(out.path()))) loop.exec();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The counts are summed over all iterations and averaged afterwards.
    reports += frame.dialog.GetProgressReportCount();
  }
  // The max keeps a zero iteration count from dividing by zero.
  g.reports = reports / std::max<int64_t>(state.iterations(), 1);
  g.reportsPerSecond = static_cast<double>(reports) / std::max(seconds, 1e-9);
  state.counters["progress_reports_per_s"] = g.reportsPerSecond;
}

// Fixed iteration counts bypass the library's automatic calibration, so each run has a known,
// small number of full exports.
BENCHMARK(BM_ExportJob)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FormatRowsOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BufferedStreamSameBytes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportThroughDialog)->Unit(benchmark::kMillisecond)->Iterations(3);

// Before the normal console output, it matches each run's name by substring and stores its
// adjusted real time in g.
class SummaryReporter final : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      if (name.find("BM_ExportJob") != std::string::npos) g.jobMs = run.GetAdjustedRealTime();
      if (name.find("FormatRowsOnly") != std::string::npos) g.formatMs = run.GetAdjustedRealTime();
      if (name.find("BufferedStream") != std::string::npos) g.streamMs = run.GetAdjustedRealTime();
      if (name.find("ThroughDialog") != std::string::npos) g.dialogMs = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Each ratio prints 0 when its denominator is 0, for example when a benchmark was filtered out
  // on the command line.
  std::printf("\nexport of %d rows x 4 columns (%.1f MB): %.1f ms, %.0f rows/s\n", kRows, g.bytes / 1e6, g.jobMs,
              g.jobMs > 0 ? kRows / (g.jobMs / 1000.0) : 0.0);
  std::printf("one buffered stream writing the same bytes: %.1f ms; ratio export / stream: %.1f\n", g.streamMs,
              g.streamMs > 0 ? g.jobMs / g.streamMs : 0.0);
  // Subtracting formatMs from jobMs estimates the export's own cost, without the table's
  // formatting.
  std::printf("of which the table's own row formatting: %.1f ms; export without it / stream: %.1f\n", g.formatMs,
              g.streamMs > 0 ? (g.jobMs - g.formatMs) / g.streamMs : 0.0);
  std::printf("through the dialog: %.1f ms, %lld progress reports reached the dialog (%.1f per second)\n",
              g.dialogMs, static_cast<long long>(g.reports), g.reportsPerSecond);
  benchmark::Shutdown();
  return 0;
}
