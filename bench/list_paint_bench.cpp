// The virtual list over the 20-year readings window (628,992,000 rows): setting the row count
// with the first paint, and a jump to any row with its repaint; beside it, in the same run, a
// stock QTableView over 10,000,000 rows as the baseline.
//
// Run with QT_QPA_PLATFORM=offscreen (scripts/bench.sh sets it).
#include "panes/framework/SyntheticListPane.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <random>
#include <unistd.h>

using namespace zev;
using namespace zev::testing;

namespace {

constexpr int kTwentyYears = 628'992'000;
constexpr int kBaselineRows = 10'000'000;

// Heap bytes in use as glibc reports them: uordblks counts blocks allocated inside the arenas and
// hblkhd counts blocks mapped on their own, so a large single allocation is included as well. Only
// memory obtained through malloc is counted.
double HeapMB() {
  const struct mallinfo2 info = mallinfo2();  // small blocks + blocks mapped on their own
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Reads the second field of /proc/self/statm, which is the number of resident pages, and
// multiplies it by the page size. If the file cannot be read, both values stay 0 and the result is
// 0 MB.
double RssMB() {
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Each benchmark fills in its own heapMB and rssMB. SummaryReporter fills in ms. main prints all
// of them after every benchmark has run.
struct Figures {
  double ms = 0, heapMB = 0, rssMB = 0;
};
// g_jump only ever receives ms, because BM_VirtualList_JumpAndRepaint records no memory figures.
Figures g_virtual, g_jump, g_table;

// The document is set before Create. The frame is then shown and pending events are processed, so
// the window is laid out before any measurement starts. Members are destroyed in reverse order, so
// doc goes before frame. The pane is created with the frame as its parent and is never deleted
// here.
struct PaneSetup {
  CTestPaneFrame frame;
  CSyntheticListPane* pane;
  CFakePaneDocument doc;
  PaneSetup() {
    pane = new CSyntheticListPane(&frame);
    frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
    pane->SetDocument(&doc);
    pane->Create();
    frame.resize(1000, 800);
    frame.show();
    QApplication::processEvents();
  }
};

// Row count and first paint of a fresh pane over 628,992,000 rows.
void BM_VirtualList_SetCountAndFirstPaint(benchmark::State& state) {
  // These keep the largest growth seen across iterations, not the sum and not the last value.
  double heap = 0, rss = 0;
  for (auto _ : state) {
    // Building and tearing down the pane run with timing paused. Only RefreshRows and the forced
    // repaint are timed. The memory baselines are taken after rowCount is set.
    state.PauseTiming();
    auto setup = std::make_unique<PaneSetup>();
    setup->pane->options.rowCount = kTwentyYears;
    const double heapBefore = HeapMB(), rssBefore = RssMB();
    state.ResumeTiming();
    setup->pane->RefreshRows();
    setup->pane->GetList().viewport()->repaint();
    state.PauseTiming();
    // Memory is read while the pane is still alive, so the difference is what the pane holds for
    // 628,992,000 rows after its first paint.
    heap = std::max(heap, HeapMB() - heapBefore);
    rss = std::max(rss, RssMB() - rssBefore);
    setup.reset();
    state.ResumeTiming();
  }
  state.counters["extra_heap_MB"] = heap;
  state.counters["extra_rss_MB"] = rss;
  g_virtual.heapMB = heap;
  g_virtual.rssMB = rss;
}

// A jump to a random row of the 628,992,000 and the repaint.
void BM_VirtualList_JumpAndRepaint(benchmark::State& state) {
  // The pane is built and painted once, outside the loop, so each iteration times only one jump
  // and its repaint.
  PaneSetup setup;
  setup.pane->options.rowCount = kTwentyYears;
  setup.pane->RefreshRows();
  CMFCListCtrlEx& list = setup.pane->GetList();
  list.viewport()->repaint();
  // The fixed seed gives the same sequence of target rows in every run. The distribution includes
  // both 0 and the last row.
  std::mt19937 random(42);
  std::uniform_int_distribution<int> row(0, kTwentyYears - 1);
  for (auto _ : state) {
    list.EnsureVisible(row(random), false);
    list.viewport()->repaint();
  }
}

// The model stores nothing per row. It is a flat table: a valid parent has no children. Text is
// built only for the display role, on request; for example, row 12, column 3 gives "12/3".
class BigModel final : public QAbstractTableModel {
public:
  int rows = 0;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows; }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return QStringLiteral("%1/%2").arg(index.row()).arg(index.column());
  }
};

// The stock item view: model with 10,000,000 rows set and the first paint.
void BM_QTableView_SetModelAndFirstPaint(benchmark::State& state) {
  double heap = 0, rss = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Unlike the pane, the view is shown and settled before it gets a model, so setModel and the
    // repaint are the only timed steps.
    auto model = std::make_unique<BigModel>();
    model->rows = kBaselineRows;
    auto view = std::make_unique<QTableView>();
    view->resize(1000, 800);
    view->show();
    QApplication::processEvents();
    const double heapBefore = HeapMB(), rssBefore = RssMB();
    state.ResumeTiming();
    view->setModel(model.get());
    view->viewport()->repaint();
    state.PauseTiming();
    heap = std::max(heap, HeapMB() - heapBefore);
    rss = std::max(rss, RssMB() - rssBefore);
    // The view is destroyed before the model it refers to.
    view.reset();
    model.reset();
    state.ResumeTiming();
  }
  state.counters["extra_heap_MB"] = heap;
  state.counters["extra_rss_MB"] = rss;
  g_table.heapMB = heap;
  g_table.rssMB = rss;
}

// Iteration counts are fixed rather than chosen by the library. The QTableView run gets only 3
// iterations.
BENCHMARK(BM_VirtualList_SetCountAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_VirtualList_JumpAndRepaint)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_QTableView_SetModelAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps the per-iteration times of each run for the summary below.
class SummaryReporter final : public benchmark::ConsoleReporter {
public:
  // Runs are matched by substrings of their names. GetAdjustedRealTime is the time per iteration
  // in the benchmark's unit, which is milliseconds for all three. The runs are then passed on so
  // the console output stays as usual.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double ms = run.GetAdjustedRealTime();  // in the benchmark's unit: ms
      if (run.benchmark_name().find("SetCountAndFirstPaint") != std::string::npos) g_virtual.ms = ms;
      if (run.benchmark_name().find("JumpAndRepaint") != std::string::npos) g_jump.ms = ms;
      if (run.benchmark_name().find("QTableView") != std::string::npos) g_table.ms = ms;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace

int main(int argc, char** argv) {
  // The platform must be chosen before QApplication is constructed. A value already set in the
  // environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nvirtual list, %d rows: set count + first paint %.2f ms (limit 50), extra heap %.2f MB, "
              "extra RSS %.2f MB (limit 20)\n",
              kTwentyYears, g_virtual.ms, g_virtual.heapMB, g_virtual.rssMB);
  std::printf("virtual list, %d rows: jump + repaint %.3f ms (limit 20)\n", kTwentyYears, g_jump.ms);
  std::printf("QTableView, %d rows: set model + first paint %.2f ms, extra heap %.2f MB, extra RSS %.2f MB\n",
              kBaselineRows, g_table.ms, g_table.heapMB, g_table.rssMB);
  // If the virtual-list benchmark did not run, g_virtual.ms stays 0 and the ratio is skipped.
  if (g_virtual.ms > 0)
    std::printf("ratio QTableView(10M) / virtual list(629M), first paint time: %.1f\n", g_table.ms / g_virtual.ms);
  benchmark::Shutdown();
  return 0;
}
