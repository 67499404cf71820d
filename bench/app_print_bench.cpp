// Printing the sensor readings pane at the 20-year rung (628,992,000 rows, 32767 pages after the
// cap), offscreen:
//  - the print preview from the command to the first page painted, and a jump to the last page
//    with its paint, each against the same at the 2-hour rung (7,200 rows) in the same run, with
//    the memory the preview adds;
//  - printing to a PDF file: pages per second, and page 32767 alone against page 1 alone.
//
//   QT_QPA_PLATFORM=offscreen app_print_bench [LOG.ZEV]
#include <QApplication>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/AppCommandIds.h"
#include "app/MainFrame.h"
#include "app/PrintLayout.h"
#include "app/PrintPage.h"
#include "app/PrintPreview.h"
#include "app/ZevSensorLogsApp.h"
#include "app/ZevSensorLogsView.h"
#include "panes/framework/ListControlVirtualPane.h"
#include "support/RecordingMessageSink.h"
#include "support/SampleLog.h"

#include "AppBenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace zev;

constexpr int64_t kTwentyYears = 628'992'000;
constexpr int64_t kTwoHours = 7'200;

double MsSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double RssMB() {
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs the event loop until the widget has been painted.
class PaintWait : public QObject {
public:
  explicit PaintWait(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
  ~PaintWait() override {
    if (m_widget != nullptr) m_widget->removeEventFilter(this);
  }
  bool Wait() {
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!m_painted && Clock::now() < limit) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return m_painted;
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) m_painted = true;
    return false;
  }

private:
  QWidget* m_widget;
  bool m_painted = false;
};

QWidget* Canvas(CMainFrame& frame) {
  return frame.GetPrintPreview()->findChild<QAbstractScrollArea*>(QStringLiteral("PrintPreviewCanvas"))->viewport();
}

struct PreviewFigures {
  double open = 0, jump = 0, rssOpen = 0, rssJump = 0;
  int pages = 0;
};

// The preview of the readings pane at a window of `seconds`: the command to the first page
// painted, then a jump to the last page with its paint (medians of `runs`).
PreviewFigures BenchPreview(CZevSensorLogsApp& app, int64_t seconds, int runs) {
  CMainFrame& frame = *app.GetMainFrame();
  app.GetDocument().ZoomDisplay(seconds);
  QCoreApplication::processEvents();
  std::vector<double> open, jump;
  PreviewFigures f;
  for (int run = 0; run < runs; ++run) {
    const double rssBefore = RssMB();
    auto begin = Clock::now();
    frame.ExecuteIfEnabled(ID_FILE_PRINT_PREVIEW_TABLE);
    if (!frame.IsPrintPreviewOpen()) {
      std::printf("the preview did not open\n");
      return f;
    }
    {
      PaintWait wait(Canvas(frame));
      if (!wait.Wait()) std::printf("first page: no paint\n");
    }
    open.push_back(MsSince(begin));
    f.rssOpen = std::max(f.rssOpen, RssMB() - rssBefore);
    CPrintPreview* preview = frame.GetPrintPreview();
    f.pages = preview->GetPageCount();
    begin = Clock::now();
    {
      PaintWait wait(Canvas(frame));
      preview->SetCurrentPage(preview->GetPageCount());
      if (!wait.Wait()) std::printf("last page: no paint\n");
    }
    jump.push_back(MsSince(begin));
    f.rssJump = std::max(f.rssJump, RssMB() - rssBefore);
    frame.ClosePrintPreview();
    QCoreApplication::processEvents();
  }
  f.open = Median(open);
  f.jump = Median(jump);
  return f;
}

// Prints pages from .. to of the readings pane at 20 years to a PDF file as the print dialog's
// "Print to File (PDF)" does (the file checked as an export's, the printout laid out for it);
// milliseconds.
double PrintToPdf(CZevSensorLogsView& view, const QString& path, int from, int to) {
  view.SetPrintDialogHook([&](QPrinter& printer, int, int& first, int& last) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    first = from;
    last = to;
    return true;
  });
  const auto begin = Clock::now();
  view.OnFilePrintFromPreview();
  return MsSince(begin);
}

void BenchLog(const QString& log) {
  testing::RecordingMessageSink sink;
  auto app = std::make_unique<CZevSensorLogsApp>(&sink);
  app->InitInstance({QStringLiteral("ZevSensorLogs"), log});
  CMainFrame& frame = *app->GetMainFrame();
  frame.resize(1200, 1000);
  QCoreApplication::processEvents();

  const PreviewFigures small = BenchPreview(*app, kTwoHours, 5);
  const PreviewFigures huge = BenchPreview(*app, kTwentyYears, 5);
  std::printf("preview, command to first page painted: %.1f ms at 20 years (%d pages), %.1f ms at 2 hours (%d pages); "
              "ratio %.2f\n",
              huge.open, huge.pages, small.open, small.pages, small.open > 0 ? huge.open / small.open : 0.0);
  std::printf("preview, jump to the last page with its paint: %.1f ms at 20 years, %.1f ms at 2 hours; ratio %.2f\n",
              huge.jump, small.jump, small.jump > 0 ? huge.jump / small.jump : 0.0);
  std::printf("preview at 20 years adds %.1f MB resident when open, %.1f MB after the jump (2 hours: %.1f, %.1f)\n",
              huge.rssOpen, huge.rssJump, small.rssOpen, small.rssJump);

  QTemporaryDir dir;
  CZevSensorLogsView& view = *frame.GetActiveView();
  view.m_nPrintKind = PRINT_TABLE;
  constexpr int kPages = 200;
  const double many = PrintToPdf(view, dir.filePath(QStringLiteral("many.pdf")), 1, kPages);
  std::vector<double> first, last;
  for (int i = 0; i < 7; ++i) {
    first.push_back(PrintToPdf(view, dir.filePath(QStringLiteral("first.pdf")), 1, 1));
    last.push_back(PrintToPdf(view, dir.filePath(QStringLiteral("last.pdf")), kMaxPrintPages, kMaxPrintPages));
  }
  const double f = Median(first), l = Median(last);
  std::printf("printing to PDF at 20 years: %d pages in %.0f ms, %.0f pages/s; page 32767 alone %.2f ms, page 1 alone "
              "%.2f ms; ratio %.2f\n",
              kPages, many, many > 0 ? kPages * 1000.0 / many : 0.0, l, f, f > 0 ? l / f : 0.0);
  frame.close();
  app->ExitInstance();
}

} // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const zev::bench::AppBenchEnvironment environment;
  for (const QString& log : environment.Logs()) {
    std::printf("log: %s\n", qPrintable(log));
    BenchLog(log);
  }
  return 0;
}
