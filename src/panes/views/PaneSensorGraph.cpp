/*
 * Shows the chosen channel's readings over a time window in a dockable pane, with a horizontal
 * scroll bar under the drawing canvas, and turns clicks, wheel turns, scroll-bar actions, zoom
 * commands and a context menu into changes of the document's display window or cursor. OnUpdate
 * copies the document's window, cursor and channel into m_copy and resets the scroll bar from
 * them. Each drawing first builds a GraphPlan from that copy and the target's font and resolution,
 * then PaintPlan replays its primitives through a QPainter. Only the screen paint keeps its layout
 * in m_screenLayout, which the click, wheel and scroll handlers read together with m_copy.
 * SetDocument must come first; with no document or no loaded log, the mouse, wheel, scroll and
 * zoom handlers change nothing.
 */
#include "panes/views/PaneSensorGraph.h"

#include "panes/framework/PaneIds.h"
#include "panes/views/GraphPaneLogic.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace zev {

namespace {

// The length is passed explicitly, so the view needs no terminating null.
QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(GraphColor c) { return QColor(c.r, c.g, c.b); }

// Alpha is dropped; Qt channel values run 0 to 255, so each fits in a uint8_t.
GraphColor ToGraphColor(const QColor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
          static_cast<uint8_t>(c.blue())};
}

// A negative width or height is clamped to 0, so an inverted rectangle becomes an empty one
// instead of a negative-sized one (a width of -3 gives 0).
QRect ToQRect(const GraphRect& r) {
  return QRect(r.left, r.top, static_cast<int>(std::max<int64_t>(r.Width(), 0)),
               static_cast<int>(std::max<int64_t>(r.Height(), 0)));
}

// Text measured in the target's font on the target itself, so a printer page or an image of
// another resolution lays out its labels for its own pixels.
class DeviceTextMeasurer final : public IGraphTextMeasurer {
public:
  // Giving QFontMetrics the paint device makes it measure at that device's resolution, not the
  // screen's.
  DeviceTextMeasurer(const QFont& font, const QPaintDevice& device)
      : m_metrics(font, &device) {}
  // Width is the horizontal advance and height the font's line height whatever the text, so an
  // empty string measures 0 wide but a full line high.
  GraphSize Measure(std::u16string_view text) const override {
    return {m_metrics.horizontalAdvance(ToQString(text)), m_metrics.height()};
  }

private:
  QFontMetrics m_metrics;
};

// Adapts the document to the reading source the planner asks; with a null document, every time
// reads as kNoReading.
class DocumentReadings final : public IGraphReadingSource {
public:
  explicit DocumentReadings(const DocumentState* doc) : m_doc(doc) {}
  int32_t ReadingAt(CMillisecondTime time) const override {
    return m_doc != nullptr ? m_doc->GetReading(time, -1) : kNoReading;
  }

private:
  const DocumentState* m_doc;
};

const QColor kGraphBackground(255, 255, 255);
const QColor kGraphText(0, 0, 0);

// Draws the plan's primitives in their order, so later items paint over earlier ones; save and
// restore leave the caller's painter state as it was.
void PaintPlan(QPainter& painter, const GraphPlan& plan, int penScale, const QFont& font,
               const QColor& textColor) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(font);
  painter.setBrush(Qt::NoBrush);
  // Transparent mode keeps text from being drawn over a filled background box.
  painter.setBackgroundMode(Qt::TransparentMode);

  // One pen per GraphPen value, indexed by that value, with widths from penScale and round caps
  // unless the spec asks for square ones.
  QPen pens[kGraphPenCount];
  for (int k = 0; k < kGraphPenCount; ++k) {
    const GraphPenSpec spec = GraphPenFor(static_cast<GraphPen>(k), penScale);
    pens[k] = QPen(ToQColor(spec.color), spec.width, Qt::SolidLine,
                   spec.squareCap ? Qt::SquareCap : Qt::RoundCap, Qt::RoundJoin);
  }
  const QPen textPen(textColor);
  // An out-of-range pen value is clamped to the nearest valid index; kGraphPenCount + 2, for
  // example, uses the last pen.
  const auto penOf = [&pens](GraphPen pen) -> const QPen& {
    return pens[std::clamp(static_cast<int>(pen), 0, kGraphPenCount - 1)];
  };

  // Vector targets (SVG, printer) keep the trace as one polyline.
  const bool segmentsFaster =
      painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster;
  // Both buffers are reused across primitives instead of being reallocated for each polyline.
  std::vector<QPoint> points;
  std::vector<QLine> segments;
  for (const GraphPrimitive& item : plan.items) {
    switch (item.kind) {
      case GraphPrimitive::Kind::FillRect:
        painter.fillRect(ToQRect(item.rect), ToQColor(item.color));
        break;
      case GraphPrimitive::Kind::Line:
        painter.setPen(penOf(item.pen));
        painter.drawLine(QPoint(item.from.x, item.from.y), QPoint(item.to.x, item.to.y));
        break;
      case GraphPrimitive::Kind::Polyline: {
        const std::size_t first = item.firstPoint, count = item.pointCount;
        // Skips a polyline whose point range leaves plan.points or that has fewer than two points;
        // comparing count with size minus first avoids overflowing first + count. With 10 points,
        // first 8 and count 3, 3 > 2 and nothing is drawn.
        if (first > plan.points.size() || count > plan.points.size() - first || count < 2) break;
        points.clear();
        for (std::size_t i = first; i < first + count; ++i)
          points.emplace_back(plan.points[i].x, plan.points[i].y);
        const QPen& pen = penOf(item.pen);
        painter.setPen(pen);
        if (segmentsFaster && pen.capStyle() == Qt::RoundCap) {
          // Round caps at both ends of each segment cover exactly what round joins cover, and
          // the raster engine strokes short separate segments several times faster than one
          // long wide polyline (the trace has a point per pixel column).
          segments.clear();
          // n points give n - 1 segments: 5 points make 4 lines.
          for (std::size_t i = 1; i < points.size(); ++i) segments.emplace_back(points[i - 1], points[i]);
          painter.drawLines(segments.data(), static_cast<int>(segments.size()));
        } else {
          painter.drawPolyline(points.data(), static_cast<int>(points.size()));
        }
        break;
      }
      case GraphPrimitive::Kind::Text: {
        // Any alignment other than Right is centred.
        const int align = item.align == GraphPrimitive::Align::Right
                              ? Qt::AlignRight | Qt::AlignVCenter
                              : Qt::AlignHCenter | Qt::AlignVCenter;
        painter.setPen(textPen);
        // TextSingleLine keeps a line break in the text from wrapping it onto a second line.
        painter.drawText(ToQRect(item.rect), align | Qt::TextSingleLine, ToQString(item.text));
        break;
      }
    }
  }
  painter.restore();
}

// Saturates instead of wrapping: 3,000,000,000 becomes INT_MAX.
int ToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

} // namespace

// --- the drawing surface ------------------------------------------------------------------------

CGraphCanvas::CGraphCanvas(CPaneSensorGraph& pane, QWidget* parent) : QWidget(parent), m_pane(pane) {
  // Every pixel is painted by the graph itself: no background erase, so no flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The canvas takes keyboard focus when clicked, not by tabbing.
  setFocusPolicy(Qt::ClickFocus);
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

// Preferred size only; the layout may give the canvas any other size.
QSize CGraphCanvas::sizeHint() const { return QSize(480, 240); }

// The event's region is ignored; PaintScreen redraws the whole canvas each time.
void CGraphCanvas::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(this);
  m_pane.PaintScreen(painter);
}

// Acts only on a left-button press, then lets the base class handle the event as usual.
void CGraphCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && (event->buttons() & Qt::LeftButton))
    m_pane.OnLButtonDown(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

void CGraphCanvas::wheelEvent(QWheelEvent* event) {
  // Only the vertical wheel steps the graph; a horizontal turn or a gesture's start or end
  // (no vertical delta) is not a notch either way.
  const int zDelta = event->angleDelta().y();
  // An ignored wheel event goes on to the parent widget.
  if (zDelta == 0) {
    event->ignore();
    return;
  }
  const Qt::KeyboardModifiers mods = event->modifiers();
  m_pane.OnMouseWheel(zDelta, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier));
  event->accept();
}

void CGraphCanvas::contextMenuEvent(QContextMenuEvent* event) {
  // A keyboard-opened menu has no meaningful mouse position, so OnContextMenu substitutes its own
  // point.
  m_pane.OnContextMenu(event->pos(), event->reason() == QContextMenuEvent::Keyboard);
  event->accept();
}

// --- the pane -----------------------------------------------------------------------------------

CPaneSensorGraph::CPaneSensorGraph(QWidget* parent)
    : CDockablePaneEx(QStringLiteral("Channel Graph"), parent) {
  // The body stacks the canvas over the scroll bar and becomes the dock pane's content.
  m_body = new QWidget(this);
  m_canvas = new CGraphCanvas(*this, m_body);
  m_canvas->setObjectName(QStringLiteral("graph"));
  m_scrollBar = new QScrollBar(Qt::Horizontal, m_body);
  m_scrollBar->setObjectName(QStringLiteral("graphScrollBar"));
  // The bar's own menu would set its position without moving the window.
  m_scrollBar->setContextMenuPolicy(Qt::NoContextMenu);
  // An empty range until a log's extent is known.
  m_scrollBar->setRange(0, 0);
  // The filter sends wheel turns over the bar through OnMouseWheel instead of letting the bar
  // scroll itself.
  m_scrollBar->installEventFilter(this);
  // actionTriggered fires only for user actions on the bar, not for the setValue calls made while
  // the bar is reset.
  connect(m_scrollBar, &QAbstractSlider::actionTriggered, this, &CPaneSensorGraph::OnScrollAction);

  auto* layout = new QVBoxLayout(m_body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The canvas takes all spare height; the bar keeps its own thickness.
  layout->addWidget(m_canvas, 1);
  layout->addWidget(m_scrollBar, 0);
  setWidget(m_body);
  // Sets the legend height now, so GetMinimumHeight has a value before the first paint.
  OnFontChanged();
}

CPaneSensorGraph::~CPaneSensorGraph() = default;

// The document may be null; without a time-format callback, TimeFormat falls back to 1.
void CPaneSensorGraph::SetDocument(CZevSensorLogsDoc* doc, std::function<int()> timeFormat) {
  m_pDocument = doc;
  m_timeFormat = std::move(timeFormat);
}

bool CPaneSensorGraph::IsLogLoaded() const {
  return m_pDocument != nullptr && m_pDocument->m_bLogLoaded;
}

int CPaneSensorGraph::TimeFormat() const { return m_timeFormat ? m_timeFormat() : 1; }

// The screen's resolution is the base that other devices' pen scales are measured against.
int CPaneSensorGraph::ScreenDpiY() const { return m_canvas->logicalDpiY(); }

// Only schedules a repaint; several calls before the next paint give one paint.
void CPaneSensorGraph::Invalidate() { m_canvas->update(); }

// --- updates ------------------------------------------------------------------------------------

void CPaneSensorGraph::OnUpdate(IDocumentObserver* sender, int hint) {
  (void)sender;
  if (!IsLogLoaded()) {
    // An emptied document (a failed open) leaves no record to scroll through: the bar shows no
    // range, as before the first log, instead of the thumb of the log that is gone.
    const QSignalBlocker block(m_scrollBar);
    m_scrollBar->setRange(0, 0);
    m_scrollBar->setValue(0);
    setWindowTitle(ToQString(GraphCaption(false, {})));
    Invalidate();
    return;
  }
  // Only these hints recopy the document and reset the scroll bar; any other hint refreshes just
  // the cursor time and the caption below.
  if (hint == HINT_INITIAL_UPDATE || hint == HINT_CHANNEL_CHANGED ||
      hint == HINT_DISPLAY_WINDOW_CHANGED || hint == HINT_TIME_FORMAT_CHANGED)
    UpdateFromDocument();
  // The cursor is copied on every update, so its line follows the document even when the rest of
  // m_copy is kept.
  m_copy.timeCursor = m_pDocument->m_timeCursor;
  setWindowTitle(ToQString(GraphCaption(true, m_copy.channelName)));
  Invalidate();
}

void CPaneSensorGraph::UpdateFromDocument() {
  if (!IsLogLoaded()) return;
  const CZevSensorLogsDoc& doc = *m_pDocument;
  // From here on, drawing and navigation read this snapshot, not the document, until the next full
  // update.
  m_copy = CopyGraphDocument(doc);
  const GraphScrollInfo info =
      ComputeGraphScrollInfo(doc.Log().m_timeRecordStart, doc.Log().m_timeRecordEnd,
                             m_copy.timeDisplayStart, m_copy.timeDisplayStop, m_copy.timeCursor);
  // Blocks the bar's value and range signals while it is reset.
  const QSignalBlocker block(m_scrollBar);
  // max is raised to at least min, so an inverted range becomes a single value: min 10 and max 4
  // give 10..10.
  m_scrollBar->setRange(info.min, std::max(info.min, info.max));
  // A negative page step is set as 0.
  m_scrollBar->setPageStep(std::max(info.page, 0));
  m_scrollBar->setSingleStep(1);
  m_scrollBar->setValue(info.pos);
}

// --- drawing ------------------------------------------------------------------------------------

GraphPlan CPaneSensorGraph::PlanDrawing(const QPaintDevice& device, const QRect& rect,
                                        const QFont& font) const {
  GraphInputs in;
  // GraphInputs derives from GraphDocumentCopy, so this assigns just the copied document fields;
  // the rest are filled below.
  static_cast<GraphDocumentCopy&>(in) = m_copy;
  // Right and bottom are computed in 64 bits and then saturated: left 10 and width 480 give a
  // right edge of 490.
  in.rcGraph = {rect.left(), rect.top(), ToInt(int64_t{rect.left()} + rect.width()),
                ToInt(int64_t{rect.top()} + rect.height())};
  // The trace, frame and grid pens have fixed dark colours and the legend and cursor box fixed
  // light fills, so the graph keeps the window colours of a light scheme whatever the look.
  in.background = ToGraphColor(kGraphBackground);
  // On the screen both resolutions match; a printer or an image of another resolution gets a scale
  // from GraphPenScale.
  in.penScale = GraphPenScale(device.logicalDpiY(), ScreenDpiY());
  in.timeFormat = TimeFormat();
  in.bLogLoaded = IsLogLoaded();
  // The zoom index and cursor reading come only from a loaded document; otherwise they keep their
  // defaults.
  if (in.bLogLoaded) {
    in.zoomIndex = m_pDocument->m_nZoomIndex;
    in.cursorReading = m_pDocument->FormatCursorReading(-1);
  }
  const DeviceTextMeasurer measurer(font, device);
  const DocumentReadings readings(in.bLogLoaded ? m_pDocument : nullptr);
  return BuildGraphPlan(in, measurer, readings);
}

// Returns an empty plan without drawing when the painter is inactive or has no device. The pen
// scale is worked out as in PlanDrawing, so the pens match the layout.
GraphPlan CPaneSensorGraph::DrawPlan(QPainter& painter, const QRect& rect, const QFont& font) const {
  const QPaintDevice* device = painter.device();
  if (device == nullptr || !painter.isActive()) return GraphPlan{};
  GraphPlan plan = PlanDrawing(*device, rect, font);
  const int penScale = GraphPenScale(device->logicalDpiY(), ScreenDpiY());
  PaintPlan(painter, plan, penScale, font, kGraphText);
  return plan;
}

// Used for targets other than the screen; being const, it leaves m_screenLayout untouched.
GraphLayout CPaneSensorGraph::Draw(QPainter& painter, const QRect& rect, const QFont& font) const {
  return DrawPlan(painter, rect, font).layout;
}

void CPaneSensorGraph::PaintScreen(QPainter& painter) {
  // Only this paint keeps its geometry: clicks, the wheel and the minimum height refer to what
  // the user sees, never to the last printed page or clipboard picture.
  const GraphPlan plan = DrawPlan(painter, m_canvas->rect(), GetSharedFont());
  if (plan.bDrawn) {
    m_screenLayout = plan.layout;
  } else {
    // A background-only paint (no log, no configuration) lays nothing out: the plot and the
    // time step of the last graph stay for clicks, the wheel and the scroll bar.
    m_screenLayout.rcGraph = plan.layout.rcGraph;
    m_screenLayout.legendHeight = plan.layout.legendHeight;
  }
}

// --- CDockablePaneEx ----------------------------------------------------------------------------

void CPaneSensorGraph::OnFontChanged() {
  // The least height follows the new font at once: the frame works out its least size from it
  // before the next paint would measure the legend again.
  m_screenLayout.legendHeight = GraphLegendHeight(DeviceTextMeasurer(GetSharedFont(), *m_canvas).Measure(u"Alarm 3").cy);
  // Tells the layout that the canvas's size constraints have changed.
  m_canvas->updateGeometry();
  Invalidate();
}

int CPaneSensorGraph::GetMinimumHeight() const {
  // The scroll bar's thickness comes from the current style, so it follows the look.
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar);
  constexpr int kBorder = 1;
  return GraphMinimumHeight(GetCaptionHeight(), m_screenLayout.legendHeight, scrollBar, kBorder);
}

// Returns true for the commands it handles; every other id goes to the base class. Zoom ids and
// the duration-command range go to ZoomTo.
bool CPaneSensorGraph::OnCommand(int id) {
  if (id == ID_EDIT_SELECT_ALL) {
    // Nothing to select in a graph; the command stays here so it reaches no other pane.
  } else if (id == ID_EDIT_COPY) {
    OnEditCopy();
  } else if (id == ID_FILE_PRINT) {
    // Printing is left to the frame; with no frame the command does nothing but is still handled.
    if (IPaneFrame* frame = GetPaneFrame()) frame->OnFilePrint();
  } else if (id == kIdGraphZoomIn || id == kIdGraphZoomOut || id == kIdGraphZoomReset ||
             (id >= kIdGraphDurationFirst && id <= kIdGraphDurationLast)) {
    ZoomTo(id);
  } else {
    return CDockablePaneEx::OnCommand(id);
  }
  return true;
}

// Sets enabled for the ids it knows and returns true; other ids go to the base class.
bool CPaneSensorGraph::OnUpdateCommand(int id, bool& enabled) const {
  const bool loaded = IsLogLoaded();
  if (id == ID_EDIT_SELECT_ALL) {
    enabled = false;
  } else if (id == ID_EDIT_COPY) {
    // Copy stays enabled with no log; it then copies the background-only picture.
    enabled = true;
  } else if (id == ID_FILE_PRINT) {
    const IPaneFrame* frame = GetPaneFrame();
    enabled = frame != nullptr && frame->OnUpdatePrintCommands();
  } else if (id == kIdGraphZoomIn) {
    // With no log, the helper gets 0 display seconds.
    enabled = GraphZoomInEnabled(loaded, loaded ? m_pDocument->m_nDisplaySeconds : 0);
  } else if (id == kIdGraphZoomOut) {
    enabled = GraphZoomOutEnabled(loaded, loaded ? m_pDocument->m_nDisplaySeconds : 0);
  } else if (id == kIdGraphZoomReset || (id >= kIdGraphDurationFirst && id <= kIdGraphDurationLast)) {
    enabled = loaded;
  } else {
    return CDockablePaneEx::OnUpdateCommand(id, enabled);
  }
  return true;
}

// --- interaction --------------------------------------------------------------------------------

GraphNavigation CPaneSensorGraph::Navigation() const {
  // Requires a loaded log, as m_pDocument is dereferenced unchecked; both callers here check
  // IsLogLoaded first.
  GraphNavigation nav;
  nav.timeRecordStart = m_pDocument->Log().m_timeRecordStart;
  nav.timeRecordEnd = m_pDocument->Log().m_timeRecordEnd;
  nav.timeDisplayStart = m_copy.timeDisplayStart;
  nav.timeDisplayStop = m_copy.timeDisplayStop;
  nav.timeCursor = m_copy.timeCursor;
  nav.zoomIndex = m_pDocument->m_nZoomIndex;
  // The time step comes from the last screen layout, so wheel and scroll steps follow the grid the
  // user sees.
  nav.timeStepIndex = m_screenLayout.timeStepIndex;
  return nav;
}

// A zoom action changes only the duration; any other action sets start, stop and cursor in one
// call.
void CPaneSensorGraph::Apply(const GraphAction& action) {
  if (!IsLogLoaded()) return;
  if (action.kind == GraphAction::Kind::ZoomDisplay)
    m_pDocument->ZoomDisplay(action.zoomSeconds);
  else
    m_pDocument->SetDisplayWindow(action.start, action.stop, action.cursor);
}

void CPaneSensorGraph::OnLButtonDown(const QPoint& pos) {
  if (!IsLogLoaded()) return;
  const std::optional<CMillisecondTime> time = GraphClickTime(
      m_screenLayout.rcPlot, m_copy.timeDisplayStart, m_copy.displaySeconds, pos.x(), pos.y());
  // When GraphClickTime yields no time, the cursor stays where it was.
  if (time) m_pDocument->SetCursorTime(nullptr, *time);
}

void CPaneSensorGraph::OnMouseWheel(int zDelta, bool ctrl, bool shift) {
  if (!IsLogLoaded()) return;
  if (const std::optional<GraphAction> action = GraphWheelAction(Navigation(), zDelta, ctrl, shift))
    Apply(*action);
}

void CPaneSensorGraph::OnScrollAction(int action) {
  // The bar has already moved its slider for the action; the window decides where it ends up.
  const int before = m_scrollBar->value();
  GraphScrollCode code = GraphScrollCode::Other;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = GraphScrollCode::LineLeft; break;
    case QAbstractSlider::SliderSingleStepAdd: code = GraphScrollCode::LineRight; break;
    case QAbstractSlider::SliderPageStepSub: code = GraphScrollCode::PageLeft; break;
    case QAbstractSlider::SliderPageStepAdd: code = GraphScrollCode::PageRight; break;
    case QAbstractSlider::SliderMove: code = GraphScrollCode::ThumbTrack; break;
    default: code = GraphScrollCode::Other; break;
  }
  std::optional<GraphAction> move;
  if (IsLogLoaded()) {
    const GraphScrollBarState bar{m_scrollBar->minimum(), m_scrollBar->maximum(), before,
                                  m_scrollBar->sliderPosition()};
    move = GraphScrollAction(Navigation(), code, bar);
  }
  // With no log, or when the helper declines, the thumb goes back so it doesn't drift from the
  // displayed window.
  if (!move) {
    m_scrollBar->setSliderPosition(before);
    return;
  }
  Apply(*move);
  const QSignalBlocker block(m_scrollBar);
  // The bar's value follows the cursor, in the seconds the action reports, saturated to int.
  m_scrollBar->setValue(ToInt(move->seconds.cursor));
}

// Every wheel event over the bar is consumed, even one with no vertical delta, so the bar never
// scrolls itself; vertical turns go the canvas's way.
bool CPaneSensorGraph::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_scrollBar && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int zDelta = wheel->angleDelta().y();
    if (zDelta != 0) {
      const Qt::KeyboardModifiers mods = wheel->modifiers();
      OnMouseWheel(zDelta, mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier));
    }
    return true;
  }
  return CDockablePaneEx::eventFilter(watched, event);
}

void CPaneSensorGraph::ZoomTo(int commandId) {
  if (!IsLogLoaded()) return;
  // When no duration is returned for the command and current zoom index, the display stays
  // unchanged.
  if (const std::optional<int64_t> seconds =
          GraphCommandZoomSeconds(commandId, m_pDocument->m_nZoomIndex))
    m_pDocument->ZoomDisplay(*seconds);
}

void CPaneSensorGraph::OnZoomIn() { ZoomTo(kIdGraphZoomIn); }
void CPaneSensorGraph::OnZoomOut() { ZoomTo(kIdGraphZoomOut); }
void CPaneSensorGraph::OnZoomReset() { ZoomTo(kIdGraphZoomReset); }

void CPaneSensorGraph::OnContextMenu(const QPoint& pos, bool fromKeyboard) {
  // A keyboard-opened menu appears at (5, 5) in the canvas; the hit test then looks only at the y
  // coordinate.
  const QPoint at = fromKeyboard ? QPoint(5, 5) : pos;
  if (!GraphContextMenuHit(m_screenLayout.rcPlot, at.y())) return;
  // exec blocks until the menu closes and any chosen item has run OnCommand; only then does
  // unique_ptr delete the menu.
  std::unique_ptr<QMenu> menu(BuildContextMenu());
  menu->exec(m_canvas->mapToGlobal(at));
}

// The caller owns the returned menu.
QMenu* CPaneSensorGraph::BuildContextMenu() {
  auto* menu = new QMenu(QStringLiteral("Graph"), this);
  // Each item's enabled state is taken once, when the menu is built; it stays true if
  // OnUpdateCommand leaves it unchanged.
  const auto add = [this](QMenu* to, const QString& text, int id) {
    QAction* action = to->addAction(text);
    action->setData(id);
    bool enabled = true;
    OnUpdateCommand(id, enabled);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  };
  QMenu* zoom = menu->addMenu(QStringLiteral("Zoom"));
  add(zoom, QStringLiteral("In"), kIdGraphZoomIn);
  add(zoom, QStringLiteral("Out"), kIdGraphZoomOut);
  add(zoom, QStringLiteral("Reset"), kIdGraphZoomReset);
  QMenu* duration = menu->addMenu(QStringLiteral("Duration"));
  // One item per entry in g_graphDurationCommands.
  for (const GraphDurationCommand& command : g_graphDurationCommands)
    add(duration, ToQString(command.menuText), command.id);
  menu->addSeparator();
  // Text after the tab shows in the menu's shortcut column; it binds no key.
  add(menu, QStringLiteral("&Copy\tCtrl+C"), ID_EDIT_COPY);
  add(menu, QStringLiteral("&Print\tCtrl+P"), ID_FILE_PRINT);
  return menu;
}

// --- clipboard ----------------------------------------------------------------------------------

QMimeData* CPaneSensorGraph::CreateClipboardData() const {
  // Returns null for an empty canvas or on any failure; the caller owns the returned data.
  const QRect rect = m_canvas->rect();
  if (rect.isEmpty()) return nullptr;
  const QFont font = GetSharedFont();
  // Both pictures are laid out at the screen's resolution, so text and lines measure as on
  // screen (pen scale 1) and the two formats show the same drawing.
  const int dpiX = m_canvas->logicalDpiX();
  const int dpiY = ScreenDpiY();

  QByteArray svg;
  {
    QBuffer buffer(&svg);
    if (!buffer.open(QIODevice::WriteOnly)) return nullptr;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(rect.size());
    // The view box equals the canvas rectangle, so SVG coordinates match the screen drawing.
    generator.setViewBox(rect);
    // The generator reports this resolution to the planner, so its pen scale equals the screen's.
    generator.setResolution(dpiY);
    generator.setTitle(windowTitle());
    QPainter painter;
    if (!painter.begin(&generator)) return nullptr;
    Draw(painter, rect, font);
    // end flushes the SVG into the buffer; if it fails, nothing is copied.
    if (!painter.end()) return nullptr;
  }

  QImage image(rect.size(), QImage::Format_RGB32);
  if (image.isNull()) return nullptr;
  // Dots per metre come from dots per inch: 96 / 0.0254 is 3779.5, stored as 3780.
  image.setDotsPerMeterX(qRound(dpiX / 0.0254));
  image.setDotsPerMeterY(qRound(dpiY / 0.0254));
  {
    QPainter painter;
    if (!painter.begin(&image)) return nullptr;
    Draw(painter, rect, font);
    // The painter is ended before the image is encoded, so the PNG holds the finished drawing.
    painter.end();
  }
  QByteArray png;
  {
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return nullptr;
  }

  auto* data = new QMimeData;
  // The clipboard gets three forms of the same drawing: a native image, SVG and PNG.
  data->setImageData(image);
  data->setData(QStringLiteral("image/svg+xml"), svg);
  data->setData(QStringLiteral("image/png"), png);
  return data;
}

// Returns false when there is nothing to copy or no clipboard; the data is then deleted here.
bool CPaneSensorGraph::OnEditCopy() {
  std::unique_ptr<QMimeData> data(CreateClipboardData());
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (data == nullptr || clipboard == nullptr) return false;
  // On success, ownership passes to the clipboard.
  clipboard->setMimeData(data.release());
  return true;
}

} // namespace zev
