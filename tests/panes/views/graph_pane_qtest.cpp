// The graph pane as a widget: what it paints, the clipboard picture, clicks, the wheel, the
// scroll bar, the context menu, and that printing leaves the screen geometry alone.
#include "panes/views/GraphPaneLogic.h"
#include "panes/views/PaneSensorGraph.h"

#include "support/LogBuilder.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <climits>
#include <memory>

using namespace zev;

namespace {

// 20,000 seconds of a methane sensor (0 .. 100 %LEL, alarms 10, 20, 50) reading a steady 30 %LEL,
// except for ten minutes without readings inside the initial 2-hour window.
constexpr int32_t kDuration = 20'000;
constexpr int32_t kGapFirst = 14'000;
constexpr int32_t kGapEnd = 14'600;
constexpr int32_t kSteady = 30'000;

testing::TempFile WriteKnownLog() {
  testing::LogBuilder log;
  log.Duration(kDuration)
      .Channels({0})
      .Configuration(0, -1, testing::CombustibleConfiguration())
      .Event(0, 0, testing::kEventOk)
      .Readings(0, [](uint32_t s) {
        return s >= uint32_t{kGapFirst} && s < uint32_t{kGapEnd} ? INT32_MIN : kSteady;
      });
  return log.WriteTemp();
}

int64_t SecondOf(const CZevSensorLogsDoc& doc, CMillisecondTime t) {
  return (t - doc.Log().m_timeRecordStart) / 1000;
}

QRgb Rgb(GraphColor c) { return qRgb(c.r, c.g, c.b); }

// A wheel event as the mouse sends it.
void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &event);
}

} // namespace

class GraphPaneTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<testing::TempFile> m_file;
  std::unique_ptr<CZevSensorLogsDoc> m_doc;
  std::unique_ptr<CPaneSensorGraph> m_pane;
  QFont m_font;

  // The pane on screen with the known log opened and painted once.
  void ShowPane() {
    m_pane->resize(820, 440);
    m_pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    m_pane->GetCanvas()->repaint();
  }

private slots:
  void init() {
    m_file = std::make_unique<testing::TempFile>(WriteKnownLog());
    m_doc = std::make_unique<CZevSensorLogsDoc>();
    m_pane = std::make_unique<CPaneSensorGraph>();
    m_font = QFont(QStringLiteral("DejaVu Sans"));
    m_font.setPixelSize(12);
    m_pane->setFont(m_font);
    m_pane->SetDocument(m_doc.get(), [] { return 1; });
    m_doc->AddObserver(m_pane.get());
    QCOMPARE(m_pane->windowTitle(), QStringLiteral("Channel Graph"));
    QVERIFY(m_doc->OnOpenDocument(m_file->path()));
    m_doc->UpdateAllViews(nullptr, HINT_INITIAL_UPDATE);
  }

  void cleanup() {
    if (m_doc) m_doc->RemoveObserver(m_pane.get());
    m_pane.reset();
    m_doc.reset();
    m_file.reset();
  }

  // Caption and scroll bar follow the document; a cursor move inside the window (hint 3)
  // refreshes the cursor but leaves the bar at the previous cursor second.
  void updatesCaptionAndScrollBar() {
    QCOMPARE(m_pane->windowTitle(), QStringLiteral("Channel 1A Graph"));
    const QScrollBar* bar = m_pane->GetScrollBar();
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), kDuration);
    QCOMPARE(int64_t{bar->pageStep()}, SecondOf(*m_doc, m_doc->m_timeDisplayStop) -
                                           SecondOf(*m_doc, m_doc->m_timeDisplayStart));
    const int cursorSecond = static_cast<int>(SecondOf(*m_doc, m_doc->m_timeCursor));
    QCOMPARE(bar->value(), cursorSecond);

    const CMillisecondTime inside = m_doc->m_timeCursor + 60'000;
    m_doc->SetCursorTime(nullptr, inside);
    QCOMPARE(m_pane->GetDocumentCopy().timeCursor, inside);
    QCOMPARE(bar->value(), cursorSecond);

    // Without a log the caption falls back, whatever the hint.
    m_doc->OnCloseDocument();
    m_pane->OnUpdate(nullptr, HINT_CURSOR_MOVED);
    QCOMPARE(m_pane->windowTitle(), QStringLiteral("Channel Graph"));
  }

  // A failed open empties the document: the bar keeps nothing of the log that is gone (no range,
  // no thumb), as before the first log.
  void failedOpenLeavesTheScrollBarWithoutRange() {
    const QScrollBar* bar = m_pane->GetScrollBar();
    QVERIFY(bar->maximum() > 0 && bar->value() > 0);
    testing::TempFile empty;  // no header at all
    QVERIFY(!m_doc->OnOpenDocument(empty.path()));
    QVERIFY(!m_doc->m_bLogLoaded);
    m_pane->OnUpdate(nullptr, HINT_INITIAL_UPDATE);  // what the view sends for an emptied document
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(m_pane->windowTitle(), QStringLiteral("Channel Graph"));
  }

  // The image of the known log: alarm lines on their rows, the cursor line in its column, and no
  // trace over the seconds without readings.
  void rendersAlarmLinesCursorAndGap() {
    QImage image(800, 400, QImage::Format_RGB32);
    image.setDotsPerMeterY(qRound(m_pane->GetCanvas()->logicalDpiY() / 0.0254));
    image.setDotsPerMeterX(image.dotsPerMeterY());
    QPainter painter(&image);
    const GraphLayout l = m_pane->Draw(painter, image.rect(), m_font);
    painter.end();

    const GraphRect& p = l.rcPlot;
    QVERIFY(p.Width() > 600 && p.Height() > 300);
    const auto yOf = [&](int64_t v) { return static_cast<int>(l.axis.ValueToY(v, p.top, p.bottom)); };

    // Alarm lines, one pixel high, at the left of the plot (clear of the legend and the box).
    const int x = p.left + 5;
    const int32_t levels[3] = {10'000, 20'000, 50'000};
    const GraphColor colours[3] = {kGraphAlarm1Fill, kGraphAlarm2Fill, kGraphAlarm3Fill};
    for (int k = 0; k < 3; ++k) {
      const int y = yOf(levels[k]);
      QCOMPARE(image.pixel(x, y), Rgb(colours[k]));
      QVERIFY(image.pixel(x, y - 2) != Rgb(colours[k]));
      QVERIFY(image.pixel(x, y + 2) != Rgb(colours[k]));
    }

    // Cursor line in its column, low in the plot where nothing else is drawn.
    const int64_t xCursor =
        GraphTimeToX(l, m_doc->m_timeCursor, m_doc->m_timeDisplayStart, m_doc->m_nDisplaySeconds);
    const int yLow = p.bottom - 4;
    QCOMPARE(image.pixel(static_cast<int>(xCursor), yLow), qRgb(0, 0, 255));
    QVERIFY(image.pixel(static_cast<int>(xCursor) + 4, yLow) != qRgb(0, 0, 255));
    QVERIFY(image.pixel(static_cast<int>(xCursor) - 4, yLow) != qRgb(0, 0, 255));

    // The trace: black at its row before and after the gap, nothing black inside it.
    const int yTrace = yOf(kSteady);
    const int64_t windowStart = SecondOf(*m_doc, m_doc->m_timeDisplayStart);
    const auto column = [&](int64_t second) {  // first plot column sampling at or after second
      for (int64_t i = 0; i < p.Width(); ++i) {
        if (windowStart + GraphColumnSecond(i, p.Width(), m_doc->m_nDisplaySeconds) >= second)
          return static_cast<int>(p.left + i);
      }
      return -1;
    };
    const auto blackNear = [&](int cx) {
      for (int y = yTrace - 3; y <= yTrace + 3; ++y) {
        if (image.pixel(cx, y) == qRgb(0, 0, 0)) return true;
      }
      return false;
    };
    const int gapFirst = column(kGapFirst), gapEnd = column(kGapEnd);
    QVERIFY(gapFirst > p.left + 20 && gapEnd < p.right - 20);
    QVERIFY(blackNear(gapFirst - 10));
    QVERIFY(blackNear(gapEnd + 10));
    for (int cx = gapFirst + 2; cx < gapEnd - 2; ++cx) QVERIFY2(!blackNear(cx), qPrintable(QString::number(cx)));
  }

  // Copy: SVG and a PNG of the same drawing the screen shows.
  void copyPutsSvgAndPngOnClipboard() {
    ShowPane();
    QVERIFY(m_pane->OnEditCopy());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY(data->hasFormat(QStringLiteral("image/svg+xml")));
    QVERIFY(data->hasFormat(QStringLiteral("image/png")));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains("Channel 1A Graph"));

    QImage png;
    QVERIFY(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    const QImage screen = m_pane->GetCanvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(png.size(), m_pane->GetCanvas()->size());
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32), screen);
  }

  // A click in the plot moves the cursor to the nearest second; the right and bottom edges are
  // outside the plot.
  void clickMovesCursor() {
    ShowPane();
    const GraphRect p = m_pane->GetScreenLayout().rcPlot;
    QVERIFY(p.Width() > 100);
    QWidget* canvas = m_pane->GetCanvas();
    const CMillisecondTime start = m_doc->m_timeDisplayStart;
    const int64_t seconds = m_doc->m_nDisplaySeconds;

    const QPoint at(p.left + static_cast<int>(p.Width() / 3), p.top + 20);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    const int64_t expected = (seconds * (at.x() - p.left) + p.Width() / 2) / p.Width();
    QCOMPARE(m_doc->m_timeCursor, start + expected * 1000);
    QCOMPARE(m_pane->GetDocumentCopy().timeCursor, m_doc->m_timeCursor);

    const CMillisecondTime before = m_doc->m_timeCursor;
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(p.right, p.top + 20));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(p.left + 10, p.bottom));
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, at);
    QCOMPARE(m_doc->m_timeCursor, before);
  }

  // Ctrl+wheel walks the zoom ladder; the plain wheel moves by the grid step, Shift+wheel by the
  // window; a turn below a notch moves nothing.
  void wheelZoomsAndScrolls() {
    ShowPane();
    QWidget* canvas = m_pane->GetCanvas();
    QCOMPARE(m_doc->m_nZoomIndex, 8);

    Wheel(canvas, 120, Qt::ControlModifier);
    QCOMPARE(m_doc->m_nZoomIndex, 7);
    QCOMPARE(m_doc->m_nDisplaySeconds, int64_t{3600});
    Wheel(canvas, -240, Qt::ControlModifier);  // one rung per event, however far the turn
    QCOMPARE(m_doc->m_nZoomIndex, 8);
    QCOMPARE(m_doc->m_nDisplaySeconds, int64_t{7200});
    m_pane->GetCanvas()->repaint();

    const int64_t step = TimeGridStepSeconds(m_pane->GetScreenLayout().timeStepIndex);
    const CMillisecondTime start = m_doc->m_timeDisplayStart, cursor = m_doc->m_timeCursor;
    Wheel(canvas, -120);
    QCOMPARE(m_doc->m_timeDisplayStart, start - step * 1000);
    QCOMPARE(m_doc->m_timeCursor, cursor - step * 1000);
    QCOMPARE(m_doc->m_nDisplaySeconds, int64_t{7200});

    Wheel(canvas, 60);
    QCOMPARE(m_doc->m_timeDisplayStart, start - step * 1000);

    Wheel(canvas, -120, Qt::ShiftModifier);
    QCOMPARE(m_doc->m_timeDisplayStart, start - (step + 7200) * 1000);
    // The bar follows the cursor second.
    QCOMPARE(int64_t{m_pane->GetScrollBar()->value()}, SecondOf(*m_doc, m_doc->m_timeCursor));
  }

  // The scroll bar: a page is one window length, and the thumb may not leave the record.
  void scrollBarMovesWindow() {
    ShowPane();
    QScrollBar* bar = m_pane->GetScrollBar();
    const CMillisecondTime start = m_doc->m_timeDisplayStart;
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(m_doc->m_timeDisplayStart, start - 7200 * 1000);
    QCOMPARE(int64_t{bar->value()}, SecondOf(*m_doc, m_doc->m_timeCursor));

    // Left edge: not a move of the window; the bar stays where the cursor is.
    const int value = bar->value();
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(bar->value(), value);
    QCOMPARE(m_doc->m_timeDisplayStart, start - 7200 * 1000);

    // Dragging the thumb to the far right holds the window at the record end.
    bar->setSliderPosition(bar->maximum());
    QCOMPARE(SecondOf(*m_doc, m_doc->m_timeDisplayStop), int64_t{kDuration});
    QCOMPARE(m_doc->m_nDisplaySeconds, int64_t{7200});
  }

  // A channel whose configuration has no range shows only the background; the last graph's plot
  // and time step still serve clicks and the wheel, and the legend height stays the font's.
  void backgroundOnlyKeepsTheLastPlot() {
    ShowPane();
    const GraphLayout drawn = m_pane->GetScreenLayout();
    QVERIFY(drawn.timeStepIndex > 0 && drawn.rcPlot.Width() > 100);

    auto noRange = testing::CombustibleConfiguration();
    noRange.range = 0;
    testing::LogBuilder log;
    log.Duration(kDuration)
        .Channels({0, 1})
        .Configuration(0, -1, testing::CombustibleConfiguration())
        .Configuration(1, -1, noRange)
        .Readings(0, [](uint32_t) { return kSteady; })
        .Readings(1, [](uint32_t) { return kSteady; });
    const testing::TempFile file = log.WriteTemp();
    QVERIFY(m_doc->OnOpenDocument(file.path()));
    m_doc->UpdateAllViews(nullptr, HINT_INITIAL_UPDATE);
    m_doc->m_nCurrentChannel = 1;
    m_doc->UpdateCursorState();
    m_doc->UpdateAllViews(nullptr, HINT_CHANNEL_CHANGED);
    QCOMPARE(m_pane->GetDocumentCopy().range, 0);
    m_pane->GetCanvas()->repaint();

    const GraphLayout& now = m_pane->GetScreenLayout();
    QCOMPARE(now.rcPlot, drawn.rcPlot);
    QCOMPARE(now.timeStepIndex, drawn.timeStepIndex);
    QCOMPARE(now.legendHeight, drawn.legendHeight);

    const int64_t step = TimeGridStepSeconds(drawn.timeStepIndex);
    const CMillisecondTime start = m_doc->m_timeDisplayStart;
    Wheel(m_pane->GetCanvas(), -120);
    QCOMPARE(m_doc->m_timeDisplayStart, start - step * 1000);

    const GraphRect& p = drawn.rcPlot;
    QTest::mouseClick(m_pane->GetCanvas(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(p.left, p.top + 20));
    QCOMPARE(m_doc->m_timeCursor, m_doc->m_timeDisplayStart);
  }

  // Menu 349 with its exact items; a duration item zooms the document.
  void contextMenuItemsAndDuration() {
    std::unique_ptr<QMenu> menu(m_pane->BuildContextMenu());
    const QList<QAction*> top = menu->actions();
    QCOMPARE(top.size(), 5);
    QCOMPARE(top[0]->text(), QStringLiteral("Zoom"));
    QCOMPARE(top[1]->text(), QStringLiteral("Duration"));
    QVERIFY(top[2]->isSeparator());
    QCOMPARE(top[3]->text(), QStringLiteral("&Copy\tCtrl+C"));
    QCOMPARE(top[4]->text(), QStringLiteral("&Print\tCtrl+P"));

    const QList<QAction*> zoom = top[0]->menu()->actions();
    QCOMPARE(zoom.size(), 3);
    QCOMPARE(zoom[0]->text(), QStringLiteral("In"));
    QCOMPARE(zoom[1]->text(), QStringLiteral("Out"));
    QCOMPARE(zoom[2]->text(), QStringLiteral("Reset"));
    QVERIFY(zoom[0]->isEnabled() && zoom[1]->isEnabled());

    const QList<QAction*> durations = top[1]->menu()->actions();
    QCOMPARE(durations.size(), kGraphDurationCommandCount);
    QCOMPARE(durations.front()->text(), QStringLiteral("10 Seconds"));
    QCOMPARE(durations[13]->text(), QStringLiteral("1 Week"));
    QCOMPARE(durations.back()->text(), QStringLiteral("20 Years"));
    durations[13]->trigger();
    QCOMPARE(m_doc->m_nDisplaySeconds, int64_t{604'800});
    QVERIFY(m_pane->OnCommand(kIdGraphZoomReset));
    QCOMPARE(m_doc->m_nDisplaySeconds, int64_t{7200});

    // Without a log only Copy stays available.
    m_doc->OnCloseDocument();
    std::unique_ptr<QMenu> empty(m_pane->BuildContextMenu());
    QVERIFY(!empty->actions()[0]->menu()->actions()[0]->isEnabled());
    QVERIFY(!empty->actions()[1]->menu()->actions()[8]->isEnabled());
    QVERIFY(empty->actions()[3]->isEnabled());
  }

  // A 600-dpi page gets six-pixel lines and its own layout; the screen keeps its own geometry
  // for clicks, the wheel and the minimum height.
  void printingLeavesScreenGeometry() {
    ShowPane();
    const GraphLayout screen = m_pane->GetScreenLayout();
    const int minimumHeight = m_pane->GetMinimumHeight();
    QCOMPARE(m_pane->GetCanvas()->logicalDpiY(), 96);

    QImage page(4800, 3000, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(600 / 0.0254));
    page.setDotsPerMeterY(qRound(600 / 0.0254));
    QFont printFont(m_font);
    printFont.setPointSize(9);
    QPainter painter(&page);
    const GraphLayout printed = m_pane->Draw(painter, page.rect(), printFont);
    painter.end();
    QVERIFY(printed.legendHeight > screen.legendHeight);

    QCOMPARE(m_pane->GetScreenLayout().rcPlot, screen.rcPlot);
    QCOMPARE(m_pane->GetScreenLayout().legendHeight, screen.legendHeight);
    QCOMPARE(m_pane->GetMinimumHeight(), minimumHeight);

    // The alarm-3 line is 6 device pixels high on the page.
    const int x = printed.rcPlot.left + 12;
    int rows = 0;
    for (int y = printed.rcPlot.top; y < printed.rcPlot.bottom; ++y)
      rows += page.pixel(x, y) == Rgb(kGraphAlarm3Fill) ? 1 : 0;
    QCOMPARE(rows, 6);
  }
};

QTEST_MAIN(GraphPaneTest)
#include "graph_pane_qtest.moc"
