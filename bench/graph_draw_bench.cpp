// The graph pane's Draw into a 1920 x 1080 image at the 2-hour, 1-week and 20-year rungs of a
// 90-day log, against filling the same image in the same run; then Ctrl+wheel through all 23
// rungs with the pane on screen (offscreen platform) and the slowest repaint.
//
//   ZEV_BENCH_LOG=big.ZEV graph_draw_bench   (make one with: zev-make-sample-log big.ZEV --channels 32 --days 90)
//   graph_draw_bench                         (builds a one-channel 90-day log in a temporary file)
#include "panes/views/PaneSensorGraph.h"

#include "support/SampleLog.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

struct Timing {
  double best = 0;
  double median = 0;
};

// Makes one untimed warm-up call, then times `rounds` calls and returns the fastest and the
// median. For 30 rounds the median is the sorted element at index 15. `rounds` must be at least 1,
// because front() on an empty vector is undefined.
template <class F>
Timing Measure(int rounds, F&& f) {
  std::vector<double> ms;
  f();  // warm
  for (int i = 0; i < rounds; ++i) {
    const auto begin = Clock::now();
    f();
    ms.push_back(Ms(begin));
  }
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2]};
}

// Builds a vertical wheel event at the widget's centre; sendEvent delivers it synchronously, so
// the zoom has already happened when this returns.
void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers mods) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  // Keeps the generated log on disk until main returns; when ZEV_BENCH_LOG is set, nothing is
  // generated.
  std::optional<zev::testing::TempFile> generated;
  std::string path;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("ZEV_BENCH_LOG"); env != nullptr && *env != 0) {
    path = env;
  } else {
    std::printf("ZEV_BENCH_LOG not set: generating a one-channel 90-day log\n");
    zev::testing::SampleLogOptions options;
    options.channels = 1;
    options.days = 90;
    generated.emplace(zev::testing::MakeSampleLog(options).WriteTemp());
    path = generated->path();
  }

  zev::CZevSensorLogsDoc doc;
  auto begin = Clock::now();
  if (!doc.OnOpenDocument(path)) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }
  std::printf("log %s: %d s, %d channels, opened in %.0f ms\n", path.c_str(),
              doc.Log().m_nRecordSeconds, doc.Log().m_nPresentChannelCount, Ms(begin));

  zev::CPaneSensorGraph pane;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(9);
  pane.setFont(font);
  pane.SetDocument(&doc, [] { return 1; });
  // The pane is registered as an observer before the initial-update hint, so it builds its state
  // from the open log before any Draw.
  doc.AddObserver(&pane);
  doc.UpdateAllViews(nullptr, zev::HINT_INITIAL_UPDATE);

  QImage image(1920, 1080, QImage::Format_RGB32);
  // Same image and same round count as the Draw measurements, so the ratio "fill x" compares like
  // with like.
  const Timing fill = Measure(30, [&] {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
  });
  std::printf("baseline: fill the 1920 x 1080 image        best %7.3f ms  median %7.3f ms\n",
              fill.best, fill.median);

  struct Rung {
    const char* name;
    int64_t seconds;
  };
  const Rung rungs[] = {{"2 hours", 7200}, {"1 week", 604800}, {"20 years", 628992000}};
  double first = 0;
  for (const Rung& rung : rungs) {
    // The printout reads m_nDisplaySeconds back, so it shows the window the document actually
    // chose.
    doc.ZoomDisplay(rung.seconds);
    const Timing draw = Measure(30, [&] {
      QPainter painter(&image);
      pane.Draw(painter, image.rect(), font);
    });
    // Planning is timed separately so its share of Draw can be seen; the plan itself is thrown
    // away.
    const Timing plan = Measure(30, [&] { (void)pane.PlanDrawing(image, image.rect(), font); });
    // The rungs run in order, so this keeps the 2-hour median as the divisor for the later rungs.
    if (first == 0) first = draw.median;
    std::printf("Draw at %-9s (%9lld s window)         best %7.3f ms  median %7.3f ms  = fill x %.1f, "
                "2-hour x %.2f\n",
                rung.name, static_cast<long long>(doc.m_nDisplaySeconds), draw.best, draw.median,
                draw.median / fill.median, draw.median / first);
    std::printf("   of which planning (layout, labels, one reading per column)  median %7.3f ms\n",
                plan.median);
  }

  // On screen: Ctrl+wheel from the shortest rung to the longest, one repaint each; five sweeps,
  // each rung's median repaint kept.
  pane.resize(1920, 1080 + pane.GetCaptionHeight());
  pane.show();
  QApplication::processEvents();
  QWidget* canvas = pane.GetCanvas();
  constexpr int kSweeps = 5;
  std::vector<std::vector<double>> perRung(zev::kZoomRungCount);
  double worstSingle = 0;
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    // Every sweep restarts from a 10-second window, so the 22 wheel steps below always walk the
    // same rungs.
    doc.ZoomDisplay(10);
    // Painting the reset here keeps its cost out of the first timed step.
    canvas->repaint();
    for (int step = 0; step < zev::kZoomRungCount - 1; ++step) {
      const auto t0 = Clock::now();
      Wheel(canvas, -120, Qt::ControlModifier);  // towards the user: one rung longer
      // repaint() paints right away, unlike a queued update, so the timed span includes the paint.
      canvas->repaint();
      const double ms = Ms(t0);
      // Times are filed under the rung reached after the wheel, so a step that did not change rung
      // adds to that same rung again.
      perRung[doc.m_nZoomIndex].push_back(ms);
      worstSingle = std::max(worstSingle, ms);
    }
  }
  double slowest = 0, sum = 0;
  int slowestRung = 0, rungsSeen = 0;
  for (int rung = 0; rung < zev::kZoomRungCount; ++rung) {
    std::vector<double>& ms = perRung[rung];
    // Rungs never reached after a wheel step, such as the starting one, have no samples and are
    // skipped.
    if (ms.empty()) continue;
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    sum += median;
    ++rungsSeen;
    if (median > slowest) {
      slowest = median;
      slowestRung = rung;
    }
  }
  // The final zoom index is printed so the output shows where the last sweep stopped.
  std::printf("Ctrl+wheel through the 23 rungs on a %d x %d pane (wheel, zoom, update, repaint):\n"
              "   slowest rung %.3f ms (\"%s\", median of %d sweeps), mean over rungs %.3f ms, "
              "worst single repaint %.3f ms; ends at rung %d\n",
              canvas->width(), canvas->height(), slowest,
              QString::fromUtf16(zev::g_pszDisplayDurationNames[slowestRung]).toUtf8().constData(),
              kSweeps, sum / std::max(rungsSeen, 1), worstSingle, doc.m_nZoomIndex);
  // The pane is detached while both it and the document still exist; the pane, declared later, is
  // destroyed first.
  doc.RemoveObserver(&pane);
  return 0;
}
