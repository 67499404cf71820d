// The whole program, offscreen: start-up to the first painted frame with a log named on the command
// line, against opening the same log in a bare document; and a click on another channel in the
// sensor list until every pane has repainted, against repainting the same panes unchanged.
//
//   QT_QPA_PLATFORM=offscreen app_shell_bench [LOG.ZEV]
// The default sample log is generated into a temporary file and measured first; LOG (or the
// ZEV_BENCH_LOG variable) is measured after it.
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/MainFrame.h"
#include "app/ZevSensorLogsApp.h"
#include "app/ZevSensorLogsView.h"
#include "panes/framework/ListControlVirtualPane.h"
#include "panes/views/PaneSensorGraph.h"
#include "support/RecordingMessageSink.h"
#include "support/SampleLog.h"

#include "AppBenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace zev;

double MsSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Waits until each watched widget has received a paint event.
class PaintWatch : public QObject {
public:
  void Watch(QWidget* widget) {
    if (widget == nullptr || !widget->isVisible()) return;
    widget->installEventFilter(this);
    m_pending.insert(widget);
    m_watched.push_back(widget);
  }
  const std::vector<QWidget*>& Watched() const { return m_watched; }
  // False when the paints did not all come within the time limit.
  bool Wait() {
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!m_pending.empty() && Clock::now() < limit) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const bool done = m_pending.empty();
    m_pending.clear();
    return done;
  }
  std::size_t Count() const { return m_pending.size(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* widget = static_cast<QWidget*>(watched);
      m_pending.erase(widget);
      widget->removeEventFilter(this);
    }
    return false;
  }

private:
  std::set<QWidget*> m_pending;
  std::vector<QWidget*> m_watched;
};

// Every surface that shows the log: the sensor list, the graph, the visible list panes.
void WatchWholeFrame(PaintWatch& watch, CMainFrame& frame) {
  watch.Watch(frame.GetActiveView()->GetSensorList().viewport());
  if (CPaneSensorGraph* graph = frame.GetGraphPane(); graph != nullptr && frame.IsPaneVisible(PANE_GRAPH))
    watch.Watch(graph->GetCanvas());
  for (int pane = PANE_TABLE; pane < PANE_COUNT; ++pane)
    if (CListControlVirtualPane* list = frame.GetListPane(pane); list != nullptr && frame.IsPaneVisible(pane))
      watch.Watch(list->GetList().viewport());
}

void ClearSettings() {
  QSettings settings(QStringLiteral("ZEV"), QStringLiteral("ZevSensorLogs"));
  settings.clear();
  settings.sync();
}

void BenchStartup(const QString& log, int runs) {
  std::vector<double> open, startup;
  for (int run = 0; run < runs; ++run) {
    {
      testing::RecordingMessageSink sink;
      CZevSensorLogsDoc doc(&sink);
      const auto begin = Clock::now();
      if (!doc.OnOpenDocument(log.toStdString())) {
        std::printf("the log does not open\n");
        return;
      }
      open.push_back(MsSince(begin));
    }
    ClearSettings();  // a first run each time: the default layout is laid out too
    testing::RecordingMessageSink sink;
    PaintWatch watch;
    const auto begin = Clock::now();
    auto app = std::make_unique<CZevSensorLogsApp>(&sink);
    app->InitInstance({QStringLiteral("ZevSensorLogs"), log});
    WatchWholeFrame(watch, *app->GetMainFrame());
    const bool painted = watch.Wait();
    startup.push_back(MsSince(begin));
    if (!painted) std::printf("start-up: not every surface painted\n");
    app->GetMainFrame()->close();
    app->ExitInstance();
    app.reset();
    QCoreApplication::processEvents();
  }
  const double o = Median(open), s = Median(startup);
  std::printf("start-up to first painted frame: %.1f ms (median of %d); open alone: %.1f ms; ratio %.2f\n", s, runs, o,
              o > 0 ? s / o : 0.0);
}

void BenchChannelClick(const QString& log, int clicks) {
  ClearSettings();
  testing::RecordingMessageSink sink;
  auto app = std::make_unique<CZevSensorLogsApp>(&sink);
  app->InitInstance({QStringLiteral("ZevSensorLogs"), log});
  CMainFrame& frame = *app->GetMainFrame();
  frame.resize(1600, 1400);
  QCoreApplication::processEvents();
  for (int pane = 0; pane < PANE_COUNT; ++pane)
    if (!frame.IsPaneVisible(pane)) frame.TogglePane(pane);
  PaintWatch settle;
  WatchWholeFrame(settle, frame);
  settle.Wait();

  CZevSensorLogsView& view = *frame.GetActiveView();
  CMFCListCtrlEx& list = view.GetSensorList();
  int visible = 0;
  for (int pane = 0; pane < PANE_COUNT; ++pane) visible += frame.IsPaneVisible(pane) ? 1 : 0;

  std::vector<double> click, repaint;
  for (int i = 0; i < clicks; ++i) {
    const int row = (i % 2 == 0) ? 1 : 0;  // always another channel than the current one
    const QPoint at = list.GetItemRect(row).center();
    PaintWatch watch;
    WatchWholeFrame(watch, frame);
    const auto begin = Clock::now();
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(list.viewport(), &press);
    QApplication::sendEvent(list.viewport(), &release);
    if (!watch.Wait()) std::printf("click: not every pane repainted\n");
    click.push_back(MsSince(begin));

    // The baseline: the same surfaces repainted with nothing changed.
    PaintWatch again;
    WatchWholeFrame(again, frame);
    const auto repaintBegin = Clock::now();
    for (QWidget* surface : again.Watched()) surface->update();
    again.Wait();
    repaint.push_back(MsSince(repaintBegin));
  }
  const double c = Median(click), r = Median(repaint);
  std::printf("channel click until %d panes and the sensor list repainted: %.2f ms (median of %d); "
              "repaint alone: %.2f ms; ratio %.2f\n",
              visible, c, clicks, r, r > 0 ? c / r : 0.0);
  frame.close();
  app->ExitInstance();
}

} // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const zev::bench::AppBenchEnvironment environment;
  for (const QString& log : environment.Logs()) {
    std::printf("log: %s (%lld bytes)\n", qPrintable(log), static_cast<long long>(QFileInfo(log).size()));
    BenchStartup(log, 5);
    BenchChannelClick(log, 20);
  }
  return 0;
}
