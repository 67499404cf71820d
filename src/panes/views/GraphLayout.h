// What the graph pane draws and where, worked out without a display.
//
// BuildGraphPlan takes plain copies of what the pane holds (window, cursor, range, setpoints,
// resolution, time format, target rectangle and pen scale), a text measurer for the target's
// font and a reading source, and returns a GraphPlan: the layout (plot rectangle, chosen steps,
// label boxes, legend height) and an ordered list of primitives (fills, lines, polylines, text
// boxes) in the order they stack. The widget paints the list on any QPainter device; tests read
// it with fixed glyph sizes.
//
// Coordinates are in the target's logical units. Rectangles are half-open like a Windows RECT:
// they cover x in [left, right) and y in [top, bottom).
#pragma once

#include "panes/views/GraphScale.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zev {

struct GraphPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

struct GraphSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const GraphSize&, const GraphSize&) = default;
};

struct GraphRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int64_t Width() const { return int64_t{right} - left; }
  int64_t Height() const { return int64_t{bottom} - top; }
  friend bool operator==(const GraphRect&, const GraphRect&) = default;
};

struct GraphColor {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  friend bool operator==(const GraphColor&, const GraphColor&) = default;
};

// The seven pens of a drawing.
enum class GraphPen : uint8_t { Frame, Cursor, Data, Grid, Alarm1, Alarm2, Alarm3 };
inline constexpr int kGraphPenCount = 7;

struct GraphPenSpec {
  GraphColor color;
  int width = 1;          // in device pixels of the target, at least 1
  bool squareCap = false; // square line ends (outlines, cursor, alarm lines); else round
};

// The pen for a drawing target whose pen scale is penScale (see GraphPenScale).
GraphPenSpec GraphPenFor(GraphPen pen, int penScale);

// Pen scale of a target: its vertical resolution over the screen's, whole times, at least 1 (a
// target coarser than the screen still gets visible lines).
int GraphPenScale(int targetDpiY, int screenDpiY);

// Fixed colours of the drawing.
inline constexpr GraphColor kGraphAlarm3Fill{255, 0, 0};
inline constexpr GraphColor kGraphAlarm2Fill{255, 128, 0};
inline constexpr GraphColor kGraphAlarm1Fill{240, 240, 0};
inline constexpr GraphColor kGraphCursorBoxFill{230, 240, 255};

// Measures text in the target's font, in the target's logical units.
class IGraphTextMeasurer {
public:
  virtual ~IGraphTextMeasurer() = default;
  virtual GraphSize Measure(std::u16string_view text) const = 0;
};

// Gives the reading shown at a time (thousandths), or INT_MIN for none. The graph calls it once
// per plot column.
class IGraphReadingSource {
public:
  virtual ~IGraphReadingSource() = default;
  virtual int32_t ReadingAt(CMillisecondTime time) const = 0;
};

// The pane's own copy of what it draws from the document, refreshed on every update.
struct GraphDocumentCopy {
  std::u16string channelName; // "1A".."8D", empty without a current channel
  CMillisecondTime timeDisplayStart;
  CMillisecondTime timeDisplayStop;
  CMillisecondTime timeCursor;
  int64_t displaySeconds = 0; // stop second - start second + 1

  int32_t range = 0;         // thousandths; 0 without a configuration
  uint8_t resolution = 0xFF; // 0xFF without a configuration
  bool bOxygen = false;      // the gas is oxygen: legend and cursor box sit at the bottom
  int32_t alarmLevel[3] = {INT32_MIN, INT32_MIN, INT32_MIN}; // setpoints of alarms 1, 2, 3
};

// Everything a drawing reads: the pane's copies, what it asks the document at drawing time, and
// the target.
struct GraphInputs : GraphDocumentCopy {
  GraphRect rcGraph; // the whole rectangle to draw in
  GraphColor background{255, 255, 255};
  int penScale = 1;

  bool bLogLoaded = false;
  int zoomIndex = 0;            // the document's rung, 0..22, names the cursor box's duration
  int timeFormat = 1;           // 0 = 12-hour clock, else 24-hour
  std::u16string cursorReading; // the reading at the cursor with its units, or empty
};

// The layout of one drawing.
struct GraphLayout {
  GraphRect rcGraph;
  GraphRect rcPlot;
  GraphSize sizeValueLabel;
  GraphSize sizeTimeLabel;
  int legendHeight = 115;
  int timeStepIndex = 0;
  int32_t valueStep = 0;
  GraphValueAxis axis;

  int64_t PlotWidth() const { return rcPlot.Width(); }
  int64_t PlotHeight() const { return rcPlot.Height(); }
};

// Height of the alarm legend for a font whose "Alarm 3" is textHeight high.
int GraphLegendHeight(int textHeight);

// The layout for a target of rect rcGraph: label boxes, plot rectangle and both grid steps.
// Needs a usable range (GraphValueAxis::IsUsable).
GraphLayout CalcGraphLayout(const GraphInputs& in, const IGraphTextMeasurer& measurer);

// Second of the window sampled by plot column i of a plot plotWidth wide: the nearest whole second
// at the column's left edge.
int64_t GraphColumnSecond(int64_t column, int64_t plotWidth, int64_t displaySeconds);

// x of a time on the plot (any time, also outside the window), from its whole seconds after the
// window start. The result may lie outside the plot.
int64_t GraphTimeToX(const GraphLayout& layout, CMillisecondTime t, CMillisecondTime displayStart,
                     int64_t displaySeconds);

// A time label under the plot: the grid line it names, its text, and where along the band it is
// drawn (half-open, from left to right), unless it is left out.
struct GraphTimeLabel {
  int64_t x = 0;
  std::u16string text;
  int64_t left = 0;
  int64_t right = 0;
  bool shown = true;
  bool moved = false; // shifted off its line to stay inside the band
};

// Places the time labels (left to right by x) on the band from bandLeft to bandRight, the
// graph's own width: the painter clips a label at the target's edge, and a cut "12:49:58" reads
// as "2:49:58". Each label's box is labelWidth wide and centred on its line. A box that crosses
// an edge narrows to the label's own text (with the usual tenth more room) around the same
// centre; if that still crosses, it moves inward just far enough. A moved label that would then
// overlap a neighbour, and one wider than the band, is left out. A label that fits stays put.
void PlaceTimeLabels(std::vector<GraphTimeLabel>& labels, int64_t labelWidth, int64_t bandLeft,
                     int64_t bandRight, const IGraphTextMeasurer& measurer);

// One drawing step. Text is drawn in the target's current text colour with a transparent
// background, single line, vertically centred and clipped to its box.
struct GraphPrimitive {
  enum class Kind : uint8_t { FillRect, Line, Polyline, Text };
  enum class Align : uint8_t { Center, Right };

  Kind kind = Kind::Line;
  GraphPen pen = GraphPen::Grid; // Line, Polyline
  GraphColor color;              // FillRect
  GraphRect rect;                // FillRect, Text box
  GraphPoint from, to;           // Line
  uint32_t firstPoint = 0;       // Polyline: points[firstPoint .. firstPoint + pointCount)
  uint32_t pointCount = 0;
  Align align = Align::Center; // Text
  std::u16string text;         // Text
};

struct GraphPlan {
  GraphLayout layout;
  bool bDrawn = false; // false: only the background
  std::vector<GraphPrimitive> items;
  std::vector<GraphPoint> points; // of the polylines
};

// Plans one drawing. Background only without a loaded log, with an empty window or without a
// usable range (none, or a negative one); otherwise value grid and labels, alarm lines, cursor
// line, time grid and labels, trace, alarm legend and cursor box, in that stacking order.
GraphPlan BuildGraphPlan(const GraphInputs& in, const IGraphTextMeasurer& measurer,
                         const IGraphReadingSource& readings);

} // namespace zev
