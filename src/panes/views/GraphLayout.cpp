#include "panes/views/GraphLayout.h"

#include "document/Texts.h"
#include "document/ZevSensorLogsDoc.h"

#include <algorithm>
#include <climits>

namespace zev {

namespace {

// Coordinates handed to the painter stay within this distance of the graph rectangle. A line
// further out (an alarm level far beyond the axis, a cursor far outside the window) is off any
// real target either way, and painters misbehave on coordinates near the integer limits.
constexpr int64_t kOffTargetMargin = int64_t{1} << 20;

int ClampTo(int64_t v, int64_t lo, int64_t hi) {
  return static_cast<int>(
      std::clamp(v, std::max<int64_t>(lo, INT_MIN), std::min<int64_t>(hi, INT_MAX)));
}

int Sat32(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// About a tenth more room around a measured label.
int Grow(int d) { return Sat32(int64_t{d} + (int64_t{d} + 5) / 10); }

GraphSize Grow(GraphSize s) { return {Grow(s.cx), Grow(s.cy)}; }

std::u16string ReadingText(int32_t value, uint8_t resolution) {
  char16_t buffer[kMaxReadingChars + 1];
  const std::size_t n =
      FormatReadingTo(buffer, sizeof buffer / sizeof buffer[0], value, resolution);
  return std::u16string(buffer, n);
}

// Truncating a * b / c without overflow for any 64-bit inputs (c != 0); saturates.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
  const __int128 q = static_cast<__int128>(a) * b / c;
  if (q > INT64_MAX) return INT64_MAX;
  if (q < INT64_MIN) return INT64_MIN;
  return static_cast<int64_t>(q);
}

class PlanWriter {
public:
  explicit PlanWriter(GraphPlan& plan) : m_plan(plan) {
    const GraphRect& g = plan.layout.rcGraph;
    m_xLo = int64_t{g.left} - kOffTargetMargin;
    m_xHi = int64_t{g.right} + kOffTargetMargin;
    m_yLo = int64_t{g.top} - kOffTargetMargin;
    m_yHi = int64_t{g.bottom} + kOffTargetMargin;
  }

  GraphPoint Pt(int64_t x, int64_t y) const {
    return {ClampTo(x, m_xLo, m_xHi), ClampTo(y, m_yLo, m_yHi)};
  }
  GraphRect Rect(int64_t l, int64_t t, int64_t r, int64_t b) const {
    return {ClampTo(l, m_xLo, m_xHi), ClampTo(t, m_yLo, m_yHi), ClampTo(r, m_xLo, m_xHi),
            ClampTo(b, m_yLo, m_yHi)};
  }

  void Fill(const GraphRect& rect, GraphColor color) {
    GraphPrimitive& p = Add(GraphPrimitive::Kind::FillRect);
    p.rect = rect;
    p.color = color;
  }
  void Line(GraphPen pen, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    GraphPrimitive& p = Add(GraphPrimitive::Kind::Line);
    p.pen = pen;
    p.from = Pt(x1, y1);
    p.to = Pt(x2, y2);
  }
  void Text(const GraphRect& box, std::u16string text, GraphPrimitive::Align align) {
    GraphPrimitive& p = Add(GraphPrimitive::Kind::Text);
    p.rect = box;
    p.text = std::move(text);
    p.align = align;
  }

  // Polylines: points are collected between BeginPolyline and EndPolyline; a run of fewer than
  // two points draws nothing and is dropped.
  void BeginPolyline() { m_runStart = m_plan.points.size(); }
  void AddPoint(GraphPoint pt) { m_plan.points.push_back(pt); }
  bool InPolyline() const { return m_runStart != kNoRun; }
  void EndPolyline(GraphPen pen) {
    if (m_runStart == kNoRun) return;
    const std::size_t count = m_plan.points.size() - m_runStart;
    if (count < 2) {
      m_plan.points.resize(m_runStart);
    } else {
      GraphPrimitive& p = Add(GraphPrimitive::Kind::Polyline);
      p.pen = pen;
      p.firstPoint = static_cast<uint32_t>(m_runStart);
      p.pointCount = static_cast<uint32_t>(count);
    }
    m_runStart = kNoRun;
  }

private:
  GraphPrimitive& Add(GraphPrimitive::Kind kind) {
    m_plan.items.emplace_back();
    m_plan.items.back().kind = kind;
    return m_plan.items.back();
  }

  static constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
  GraphPlan& m_plan;
  std::size_t m_runStart = kNoRun;
  int64_t m_xLo, m_xHi, m_yLo, m_yHi;
};

void PlanValueAxis(const GraphInputs& in, const GraphLayout& l, PlanWriter& w) {
  const GraphRect& p = l.rcPlot;
  w.Line(GraphPen::Grid, p.left, p.bottom, p.right, p.bottom);
  w.Line(GraphPen::Grid, p.left, p.top, p.right, p.top);

  const int64_t labelW = l.sizeValueLabel.cx;
  const int64_t labelH = l.sizeValueLabel.cy;
  const auto gridLine = [&](int64_t v) {
    const int64_t y = l.axis.ValueToY(v, p.top, p.bottom);
    w.Line(GraphPen::Grid, p.left, y, p.right, y);
    const GraphRect box = w.Rect(l.rcGraph.left, y - labelH / 2,
                                 int64_t{l.rcGraph.left} + labelW - labelW / 20, y + labelH / 2);
    w.Text(box, ReadingText(static_cast<int32_t>(v), in.resolution), GraphPrimitive::Align::Right);
  };

  // The step leaves fewer lines than labels fit, plus the tenth below zero: never more than
  // about 1.1 lines per pixel row. The cap only guards a target whose labels measure nothing.
  const int64_t step = std::max<int32_t>(l.valueStep, 1);
  const int64_t maxLines = 2 * std::max<int64_t>(l.PlotHeight(), 1) + 4;
  int64_t lines = 0;
  for (int64_t v = -step; v > l.axis.axisMin && lines < maxLines; v -= step, ++lines) gridLine(v);
  for (int64_t v = 0; v <= l.axis.range && lines < maxLines; v += step, ++lines) gridLine(v);

  static constexpr GraphPen kAlarmPens[3] = {GraphPen::Alarm1, GraphPen::Alarm2, GraphPen::Alarm3};
  for (int k = 0; k < 3; ++k) {
    const int64_t y = l.axis.ValueToY(in.alarmLevel[k], p.top, p.bottom);
    w.Line(kAlarmPens[k], p.left, y, p.right, y);
  }
}

// The grid line after t. Lines of day, month and year steps stand on the local calendar: a
// fixed number of seconds would drift off it (months and years differ in length, and the day on
// which daylight time starts or ends is not 86,400 s), leaving a month or a year labelled twice
// and the next one skipped. Stepping a little past the nominal length and flooring lands on the
// next boundary: the slack covers the longest month, year or daylight shift and stays well short
// of the boundary after that.
CMillisecondTime NextGridTime(CMillisecondTime t, int timeStepIndex, int64_t stepMs) {
  constexpr int kFirstDayStep = 16, kLastDayStep = 20;
  if (timeStepIndex < kFirstDayStep) return t + stepMs;
  const bool daySteps = timeStepIndex <= kLastDayStep;
  // Day steps keep their spacing in whole days: only the midnight is re-found.
  const int floorIndex = daySteps ? kFirstDayStep : timeStepIndex;
  const int64_t slack = daySteps ? int64_t{3 * 3600 * 1000} : stepMs / 8;
  const CMillisecondTime next = FloorToGridStep(t + (stepMs + slack), floorIndex);
  // Outside the calendar's years flooring changes nothing; the grid still moves on.
  return next > t ? next : t + stepMs;
}

void PlanTimeAxis(const GraphInputs& in, const GraphLayout& l, const IGraphTextMeasurer& measurer,
                  PlanWriter& w) {
  const GraphRect& p = l.rcPlot;
  const int64_t stepMs = int64_t{TimeGridStepSeconds(l.timeStepIndex)} * 1000;

  // The first line is the first boundary inside the window. A calendar boundary lies less than
  // one (long) month or year before the start, so a step or two reaches the window; a time the
  // calendar cannot convert, or an hour repeated by daylight time, may lie further back and is
  // brought forward in whole steps.
  CMillisecondTime t = FloorToGridStep(in.timeDisplayStart, l.timeStepIndex);
  for (int i = 0; i < 2 && t < in.timeDisplayStart && t.Ms() <= INT64_MAX - 2 * stepMs; ++i)
    t = NextGridTime(t, l.timeStepIndex, stepMs);
  if (t < in.timeDisplayStart) {
    const int64_t behind = in.timeDisplayStart - t;
    t += ((behind + stepMs - 1) / stepMs) * stepMs;
  }

  w.Line(GraphPen::Grid, p.left, p.top, p.left, p.bottom);
  // At most one line per label width fits the chosen step; the cap keeps a window whose times
  // do not match its length from running long.
  const int64_t maxLines = std::max<int64_t>(l.rcGraph.Width(), 0) + 2;
  // All lines first: whether the first label may move in depends on where the second stands.
  std::vector<GraphTimeLabel> labels;
  for (int64_t lines = 0; t < in.timeDisplayStop && lines < maxLines; ++lines) {
    GraphTimeLabel& label = labels.emplace_back();
    label.x = GraphTimeToX(l, t, in.timeDisplayStart, in.displaySeconds);
    label.text = FormatGridLabel(t, l.timeStepIndex, in.timeFormat != 0);
    if (t.Ms() > INT64_MAX - 2 * stepMs) break;
    t = NextGridTime(t, l.timeStepIndex, stepMs);
  }
  PlaceTimeLabels(labels, l.sizeTimeLabel.cx, l.rcGraph.left, l.rcGraph.right, measurer);

  const int64_t labelTop = int64_t{l.rcGraph.bottom} - l.sizeTimeLabel.cy;
  for (GraphTimeLabel& label : labels) {
    w.Line(GraphPen::Grid, label.x, p.top, label.x, p.bottom);
    if (label.shown)
      w.Text(w.Rect(label.left, labelTop, label.right, l.rcGraph.bottom), std::move(label.text),
             GraphPrimitive::Align::Center);
  }
  w.Line(GraphPen::Grid, p.right, p.top, p.right, p.bottom);
}

void PlanTrace(const GraphInputs& in, const GraphLayout& l, const IGraphReadingSource& readings,
               PlanWriter& w) {
  const GraphRect& p = l.rcPlot;
  const int64_t width = l.PlotWidth();
  for (int64_t i = 0; i < width; ++i) {
    const int64_t s = GraphColumnSecond(i, width, in.displaySeconds);
    const int32_t v = readings.ReadingAt(in.timeDisplayStart + s * 1000);
    const int64_t y = v == INT32_MIN ? 0 : l.axis.ValueToY(v, p.top, p.bottom);
    if (v == INT32_MIN || y > p.bottom || y < p.top) {
      w.EndPolyline(GraphPen::Data);
      continue;
    }
    if (!w.InPolyline()) w.BeginPolyline();
    w.AddPoint(w.Pt(p.left + i, y));
  }
  w.EndPolyline(GraphPen::Data);
}

// A box of rows under a frame outline: the legend and the cursor box.
void PlanRows(PlanWriter& w, int64_t left, int64_t top, int64_t right, int64_t rowH,
              const GraphColor* fills, const std::u16string* texts, int rows) {
  for (int k = 0; k < rows; ++k) {
    const GraphRect row = w.Rect(left + 1, top + 1 + k * rowH, right - 1, top + 1 + (k + 1) * rowH);
    w.Fill(row, fills[k]);
    w.Text(row, texts[k], GraphPrimitive::Align::Center);
  }
  const int64_t bottom = top + rows * rowH;
  w.BeginPolyline();
  w.AddPoint(w.Pt(left, top));
  w.AddPoint(w.Pt(right - 1, top));
  w.AddPoint(w.Pt(right - 1, bottom));
  w.AddPoint(w.Pt(left, bottom));
  w.AddPoint(w.Pt(left, top));
  w.EndPolyline(GraphPen::Frame);
}

void PlanLegend(const GraphInputs& in, const GraphLayout& l, const IGraphTextMeasurer& measurer,
                PlanWriter& w) {
  const GraphSize text = measurer.Measure(u"Alarm 3");
  const int64_t cx = text.cx, cy = text.cy;
  const int64_t right = l.rcPlot.right;
  const int64_t left = right - (cx + 2 * (cx / 5));
  const int64_t top = in.bOxygen ? l.rcPlot.bottom - 3 * cy : l.rcPlot.top;
  static constexpr GraphColor kFills[3] = {kGraphAlarm3Fill, kGraphAlarm2Fill, kGraphAlarm1Fill};
  const std::u16string texts[3] = {u"Alarm 3", u"Alarm 2", u"Alarm 1"};
  PlanRows(w, left, top, right, cy, kFills, texts, 3);
}

void PlanCursorInfo(const GraphInputs& in, const GraphLayout& l, const IGraphTextMeasurer& measurer,
                    PlanWriter& w) {
  const int timeFormat = in.timeFormat;
  const int zoom = std::clamp(in.zoomIndex, 0, kZoomRungCount - 1);
  const std::u16string texts[4] = {
      FormatDate(in.timeCursor), FormatTime(in.timeCursor, timeFormat),
      in.cursorReading.empty() ? std::u16string(u"N/A") : in.cursorReading,
      g_pszDisplayDurationNames[zoom]};

  const GraphSize text = measurer.Measure(u"30 minutes");
  const int64_t cx = text.cx, cy = text.cy;
  const int64_t boxWidth = cx + 2 * (cx / 5);
  const int64_t centre = l.rcPlot.left + l.PlotWidth() / 2;
  const int64_t left = centre - boxWidth / 2;
  const int64_t right = left + boxWidth;
  const int64_t top = in.bOxygen ? l.rcPlot.bottom - 4 * cy : l.rcPlot.top;
  const GraphColor fills[4] = {kGraphCursorBoxFill, kGraphCursorBoxFill, kGraphCursorBoxFill,
                               kGraphCursorBoxFill};
  PlanRows(w, left, top, right, cy, fills, texts, 4);
  for (int k = 1; k <= 3; ++k) w.Line(GraphPen::Frame, left, top + k * cy, right - 1, top + k * cy);
}

} // namespace

GraphPenSpec GraphPenFor(GraphPen pen, int penScale) {
  const int w = std::max(penScale, 1);
  const int w2 = Sat32(int64_t{w} * 2);
  switch (pen) {
    case GraphPen::Frame: return {{0, 0, 0}, w, true};
    case GraphPen::Cursor: return {{0, 0, 255}, w2, true};
    case GraphPen::Data: return {{0, 0, 0}, w2, false};
    case GraphPen::Grid: return {{192, 192, 192}, w, false};
    case GraphPen::Alarm1: return {kGraphAlarm1Fill, w, true};
    case GraphPen::Alarm2: return {kGraphAlarm2Fill, w, true};
    case GraphPen::Alarm3: return {kGraphAlarm3Fill, w, true};
  }
  return {{0, 0, 0}, w, false};
}

int GraphPenScale(int targetDpiY, int screenDpiY) {
  if (screenDpiY <= 0 || targetDpiY <= 0) return 1;
  return std::max(targetDpiY / screenDpiY, 1);
}

int GraphLegendHeight(int textHeight) {
  const int64_t h = textHeight;
  return Sat32((h + h / 10) * 5 + 5);
}

GraphLayout CalcGraphLayout(const GraphInputs& in, const IGraphTextMeasurer& measurer) {
  GraphLayout l;
  l.rcGraph = in.rcGraph;
  l.axis = GraphValueAxis::ForRange(in.range);

  l.sizeValueLabel = Grow(measurer.Measure(ReadingText(l.axis.range, in.resolution)));
  l.sizeTimeLabel = Grow(measurer.Measure(in.timeFormat == 0 ? u"10:39:39 AM" : u"12/29/20"));

  const GraphRect& g = in.rcGraph;
  const int64_t labelH = l.sizeValueLabel.cy;
  l.rcPlot.left = Sat32(int64_t{g.left} + l.sizeValueLabel.cx);
  l.rcPlot.top = Sat32(int64_t{g.top} + labelH / 2);
  l.rcPlot.right = g.right;
  l.rcPlot.bottom = Sat32(int64_t{g.bottom} - labelH);

  // A font that measures nothing (zero size) still yields a step: one label per unit.
  const int64_t timeLabels = g.Width() / std::max(l.sizeTimeLabel.cx, 1);
  l.timeStepIndex = ChooseTimeStepIndex(in.displaySeconds, timeLabels);

  const int64_t valueLabels = l.PlotHeight() / std::max<int64_t>(labelH, 1);
  l.valueStep = l.axis.IsUsable() ? ChooseValueStep(l.axis.range, valueLabels) : 0;
  return l;
}

int64_t GraphColumnSecond(int64_t column, int64_t plotWidth, int64_t displaySeconds) {
  if (plotWidth <= 0) return 0;
  const __int128 s = (static_cast<__int128>(column) * displaySeconds + plotWidth / 2) / plotWidth;
  return s > INT64_MAX ? INT64_MAX : s < INT64_MIN ? INT64_MIN : static_cast<int64_t>(s);
}

int64_t GraphTimeToX(const GraphLayout& layout, CMillisecondTime t, CMillisecondTime displayStart,
                     int64_t displaySeconds) {
  if (displaySeconds <= 0) return layout.rcPlot.left;
  const __int128 diff = static_cast<__int128>(t.Ms()) - displayStart.Ms();
  const int64_t seconds = static_cast<int64_t>(diff / 1000 > INT64_MAX   ? INT64_MAX
                                               : diff / 1000 < INT64_MIN ? INT64_MIN
                                                                         : diff / 1000);
  // Bounded well inside 64 bits; anything this far out is off the target anyway.
  constexpr int64_t kFar = int64_t{1} << 40;
  const int64_t offset =
      std::clamp(MulDiv(layout.PlotWidth(), seconds, displaySeconds), -kFar, kFar);
  return layout.rcPlot.left + offset;
}

void PlaceTimeLabels(std::vector<GraphTimeLabel>& labels, int64_t labelWidth, int64_t bandLeft,
                     int64_t bandRight, const IGraphTextMeasurer& measurer) {
  const auto inBand = [&](const GraphTimeLabel& a) {
    return a.left >= bandLeft && a.right <= bandRight;
  };
  for (GraphTimeLabel& label : labels) {
    label.left = label.x - labelWidth / 2;
    label.right = label.x + labelWidth / 2;
    label.shown = true;
    label.moved = false;
    if (inBand(label)) continue;
    // The box is measured for the widest label; a shorter text may still show whole where it is.
    const int64_t half = Grow(measurer.Measure(label.text).cx) / 2;
    label.left = label.x - half;
    label.right = label.x + half;
    if (inBand(label)) continue;
    if (label.right - label.left > bandRight - bandLeft) {
      label.shown = false;
      continue;
    }
    const int64_t shift = label.left < bandLeft ? bandLeft - label.left : bandRight - label.right;
    label.left += shift;
    label.right += shift;
    label.moved = true;
  }

  const auto overlap = [](const GraphTimeLabel& a, const GraphTimeLabel* b) {
    return b != nullptr && a.left < b->right && b->left < a.right;
  };
  const GraphTimeLabel* previous = nullptr;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    GraphTimeLabel& label = labels[i];
    if (!label.shown) continue;
    if (label.moved) {
      const GraphTimeLabel* next = nullptr;
      for (std::size_t j = i + 1; j < labels.size() && next == nullptr; ++j)
        if (labels[j].shown) next = &labels[j];
      if (overlap(label, previous) || overlap(label, next)) {
        label.shown = false;
        continue;
      }
    }
    previous = &label;
  }
}

GraphPlan BuildGraphPlan(const GraphInputs& in, const IGraphTextMeasurer& measurer,
                         const IGraphReadingSource& readings) {
  GraphPlan plan;
  plan.layout.rcGraph = in.rcGraph;
  plan.layout.legendHeight = GraphLegendHeight(measurer.Measure(u"Alarm 3").cy);

  PlanWriter w(plan);
  w.Fill(in.rcGraph, in.background);

  if (!in.bLogLoaded || in.displaySeconds <= 0 || in.range <= 0) return plan;

  const int legendHeight = plan.layout.legendHeight;
  plan.layout = CalcGraphLayout(in, measurer);
  plan.layout.legendHeight = legendHeight;
  plan.bDrawn = true;
  const GraphLayout& l = plan.layout;

  PlanValueAxis(in, l, w);

  const int64_t x = GraphTimeToX(l, in.timeCursor, in.timeDisplayStart, in.displaySeconds);
  w.Line(GraphPen::Cursor, x, int64_t{l.rcPlot.top} + 1, x, l.rcPlot.bottom);

  PlanTimeAxis(in, l, measurer, w);
  PlanTrace(in, l, readings, w);
  PlanLegend(in, l, measurer, w);
  PlanCursorInfo(in, l, measurer, w);
  return plan;
}

} // namespace zev
