// The graph's layout and drawing plan, measured with fixed glyph sizes.
#include "panes/views/GraphLayout.h"

#include "document/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>

namespace zev {
namespace {

// Every character is 8 units wide and 16 high (or the sizes given).
class FixedGlyphs final : public IGraphTextMeasurer {
public:
  FixedGlyphs(int width = 8, int height = 16) : m_width(width), m_height(height) {}
  GraphSize Measure(std::u16string_view text) const override {
    return {static_cast<int>(text.size()) * m_width, m_height};
  }

private:
  int m_width, m_height;
};

class FunctionReadings final : public IGraphReadingSource {
public:
  explicit FunctionReadings(std::function<int32_t(int64_t second)> f) : m_f(std::move(f)) {}
  // Readings by whole second of the window; records every second asked for.
  int32_t ReadingAt(CMillisecondTime time) const override {
    const int64_t second = (time - m_start) / 1000;
    asked.push_back(second);
    return m_f(second);
  }
  CMillisecondTime m_start;
  mutable std::vector<int64_t> asked;

private:
  std::function<int32_t(int64_t)> m_f;
};

CMillisecondTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return CMillisecondTime::FromFieldsLocal(year, month, day, hour, minute, second);
}

// A 2-hour window of a combustible sensor, 0 .. 25.0 at one decimal, on an 800 x 400 target.
GraphInputs TwoHourInputs() {
  GraphInputs in;
  in.rcGraph = {0, 0, 800, 400};
  in.bLogLoaded = true;
  in.timeDisplayStart = Local(2024, 3, 5, 10, 7, 0);
  in.timeDisplayStop = in.timeDisplayStart + 7199 * 1000;
  in.timeCursor = in.timeDisplayStart + 3600 * 1000;
  in.displaySeconds = 7200;
  in.zoomIndex = 8;
  in.timeFormat = 1;
  in.range = 25000;
  in.resolution = 2;
  in.alarmLevel[0] = 5000;
  in.alarmLevel[1] = 10000;
  in.alarmLevel[2] = 20000;
  in.cursorReading = u"12.5 %LEL";
  return in;
}

std::vector<const GraphPrimitive*> Items(const GraphPlan& plan, GraphPrimitive::Kind kind) {
  std::vector<const GraphPrimitive*> out;
  for (const GraphPrimitive& p : plan.items) {
    if (p.kind == kind) out.push_back(&p);
  }
  return out;
}

std::vector<const GraphPrimitive*> Lines(const GraphPlan& plan, GraphPen pen) {
  std::vector<const GraphPrimitive*> out;
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Line)) {
    if (p->pen == pen) out.push_back(p);
  }
  return out;
}

std::vector<std::vector<GraphPoint>> Traces(const GraphPlan& plan) {
  std::vector<std::vector<GraphPoint>> out;
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Polyline)) {
    if (p->pen != GraphPen::Data) continue;
    out.emplace_back(plan.points.begin() + p->firstPoint,
                     plan.points.begin() + p->firstPoint + p->pointCount);
  }
  return out;
}

GraphPlan Plan(
    const GraphInputs& in, std::function<int32_t(int64_t)> f = [](int64_t) { return INT_MIN; },
    const IGraphTextMeasurer& measurer = FixedGlyphs()) {
  FunctionReadings readings(std::move(f));
  readings.m_start = in.timeDisplayStart;
  return BuildGraphPlan(in, measurer, readings);
}

TEST(GraphLayoutTest, LabelBoxesPlotAndStepsFollowTheTargetFont) {
  GraphInputs in = TwoHourInputs();
  GraphLayout l = CalcGraphLayout(in, FixedGlyphs());
  // "25.0" is 32 x 16, "12/29/20" 64 x 16; each grows by about a tenth.
  EXPECT_EQ(l.sizeValueLabel, (GraphSize{35, 18}));
  EXPECT_EQ(l.sizeTimeLabel, (GraphSize{70, 18}));
  EXPECT_EQ(l.rcPlot, (GraphRect{35, 9, 800, 382}));
  EXPECT_EQ(l.timeStepIndex, 10); // 800 / 70 = 11 labels, 654 s each: 15 minutes
  EXPECT_EQ(l.valueStep, 5000);   // 373 / 18 = 20 labels, 1250 each: 5000 is the first to divide
  EXPECT_EQ(l.axis.axisMin, -2500);

  // The 12-hour clock needs the wider sample.
  in.timeFormat = 0;
  l = CalcGraphLayout(in, FixedGlyphs());
  EXPECT_EQ(l.sizeTimeLabel, (GraphSize{97, 18})); // "10:39:39 AM"
  EXPECT_EQ(l.timeStepIndex, 11);                  // 8 labels, 900 s each: 30 minutes
}

TEST(GraphLayoutTest, ColumnsSampleTheNearestSecondAtTheirLeftEdge) {
  for (int64_t i : {0, 1, 2, 599}) EXPECT_EQ(GraphColumnSecond(i, 600, 3600), 6 * i);
  const int64_t narrow[] = {0, 1, 3, 4, 6, 7, 9};
  for (int64_t i = 0; i < 7; ++i) EXPECT_EQ(GraphColumnSecond(i, 7, 10), narrow[i]);
  // A 20-year window on a wide plot: no 32-bit product.
  EXPECT_EQ(GraphColumnSecond(1919, 1920, 628992000), (int64_t{1919} * 628992000 + 960) / 1920);
}

TEST(GraphLayoutTest, OnlyTheBackgroundWithoutSomethingToDraw) {
  struct Case {
    const char* what;
    std::function<void(GraphInputs&)> change;
  };
  const Case cases[] = {
      {"no log", [](GraphInputs& in) { in.bLogLoaded = false; }},
      {"empty window", [](GraphInputs& in) { in.displaySeconds = 0; }},
      {"inverted window", [](GraphInputs& in) { in.displaySeconds = -5; }},
      {"no configuration", [](GraphInputs& in) { in.range = 0; }},
      {"negative range", [](GraphInputs& in) { in.range = -25000; }},
  };
  for (const Case& c : cases) {
    GraphInputs in = TwoHourInputs();
    in.background = {1, 2, 3};
    c.change(in);
    const GraphPlan plan = Plan(in);
    EXPECT_FALSE(plan.bDrawn) << c.what;
    ASSERT_EQ(plan.items.size(), 1u) << c.what;
    EXPECT_EQ(plan.items[0].kind, GraphPrimitive::Kind::FillRect);
    EXPECT_EQ(plan.items[0].rect, in.rcGraph);
    EXPECT_EQ(plan.items[0].color, (GraphColor{1, 2, 3}));
    // The legend height follows the font even when nothing else is drawn.
    EXPECT_EQ(plan.layout.legendHeight, (16 + 1) * 5 + 5) << c.what;
  }
}

// What each primitive belongs to, in the order the drawing stacks them.
enum Layer { Background, ValueAxis, AlarmLines, CursorLine, TimeAxis, Trace, Legend, CursorBox };

Layer LayerOf(const GraphPlan& plan, const GraphPrimitive& p, bool first) {
  using K = GraphPrimitive::Kind;
  if (first) return Background;
  if (p.kind == K::FillRect) return p.color == kGraphCursorBoxFill ? CursorBox : Legend;
  if (p.kind == K::Polyline) {
    if (p.pen == GraphPen::Data) return Trace;
    // Outlines: the legend's at the plot's right, the cursor box's at its centre.
    return plan.points[p.firstPoint].x > 600 ? Legend : CursorBox;
  }
  if (p.kind == K::Text) {
    if (p.align == GraphPrimitive::Align::Right) return ValueAxis;
    if (p.text.rfind(u"Alarm", 0) == 0) return Legend;
    return p.rect.top >= 382 ? TimeAxis : CursorBox;
  }
  switch (p.pen) {
    case GraphPen::Alarm1:
    case GraphPen::Alarm2:
    case GraphPen::Alarm3: return AlarmLines;
    case GraphPen::Cursor: return CursorLine;
    case GraphPen::Frame: return CursorBox; // separators
    default: return p.from.y == p.to.y ? ValueAxis : TimeAxis;
  }
}

TEST(GraphLayoutTest, PrimitivesStackInDrawingOrder) {
  const GraphPlan plan = Plan(TwoHourInputs(), [](int64_t s) { return int32_t(s * 2); });
  ASSERT_TRUE(plan.bDrawn);
  std::vector<Layer> layers;
  for (std::size_t i = 0; i < plan.items.size(); ++i)
    layers.push_back(LayerOf(plan, plan.items[i], i == 0));
  EXPECT_TRUE(std::is_sorted(layers.begin(), layers.end())) << ::testing::PrintToString(layers);
  for (Layer layer :
       {Background, ValueAxis, AlarmLines, CursorLine, TimeAxis, Trace, Legend, CursorBox}) {
    EXPECT_NE(std::find(layers.begin(), layers.end(), layer), layers.end()) << layer;
  }
}

TEST(GraphLayoutTest, ValueGridLabelsAndAlarmLines) {
  const GraphInputs in = TwoHourInputs();
  const GraphPlan plan = Plan(in);
  const GraphLayout& l = plan.layout;
  std::vector<std::u16string> labels;
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Text)) {
    if (p->align != GraphPrimitive::Align::Right) continue;
    labels.push_back(p->text);
    const int64_t y = l.axis.ValueToY(0, l.rcPlot.top, l.rcPlot.bottom);
    if (p->text == u"0.0") {
      EXPECT_EQ(p->rect, (GraphRect{0, int(y - 9), 35 - 1, int(y + 9)}));
    }
  }
  // Axis from -2.5: no line below zero fits above it.
  EXPECT_EQ(labels,
            (std::vector<std::u16string>{u"0.0", u"5.0", u"10.0", u"15.0", u"20.0", u"25.0"}));

  const GraphPen alarms[] = {GraphPen::Alarm1, GraphPen::Alarm2, GraphPen::Alarm3};
  for (int k = 0; k < 3; ++k) {
    const auto lines = Lines(plan, alarms[k]);
    ASSERT_EQ(lines.size(), 1u);
    const int y = int(l.axis.ValueToY(in.alarmLevel[k], l.rcPlot.top, l.rcPlot.bottom));
    EXPECT_EQ(lines[0]->from, (GraphPoint{35, y}));
    EXPECT_EQ(lines[0]->to, (GraphPoint{800, y}));
  }
}

TEST(GraphLayoutTest, NegativeValueLinesAndLevelsFarOutsideTheAxis) {
  GraphInputs in = TwoHourInputs();
  in.range = 100000; // axis from -10
  in.resolution = 1;
  in.rcGraph = {0, 0, 800, 800};
  in.alarmLevel[0] = INT_MIN; // far below: drawn off the plot, at a coordinate a painter takes
  in.alarmLevel[1] = INT_MAX;
  const GraphPlan plan = Plan(in);
  std::vector<std::u16string> labels;
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Text)) {
    if (p->align == GraphPrimitive::Align::Right) labels.push_back(p->text);
  }
  EXPECT_EQ(plan.layout.valueStep, 5000);
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels.front(), u"-5"); // only steps strictly above the axis minimum
  const auto low = Lines(plan, GraphPen::Alarm1);
  const auto high = Lines(plan, GraphPen::Alarm2);
  ASSERT_EQ(low.size(), 1u);
  ASSERT_EQ(high.size(), 1u);
  EXPECT_GT(low[0]->from.y, plan.layout.rcPlot.bottom);
  EXPECT_LT(high[0]->from.y, plan.layout.rcPlot.top);
}

TEST(GraphLayoutTest, CursorLineStandsAtItsSecondAlsoOutsideTheWindow) {
  GraphInputs in = TwoHourInputs();
  GraphPlan plan = Plan(in);
  auto cursor = Lines(plan, GraphPen::Cursor);
  ASSERT_EQ(cursor.size(), 1u);
  EXPECT_EQ(cursor[0]->from, (GraphPoint{35 + 765 * 3600 / 7200, 10}));
  EXPECT_EQ(cursor[0]->to, (GraphPoint{35 + 765 * 3600 / 7200, 382}));

  in.timeCursor = in.timeDisplayStart - 7200 * 1000;
  plan = Plan(in);
  cursor = Lines(plan, GraphPen::Cursor);
  ASSERT_EQ(cursor.size(), 1u);
  EXPECT_EQ(cursor[0]->from.x, 35 - 765);
}

TEST(GraphLayoutTest, TimeGridFallsOnQuarterHoursWithinTheWindow) {
  const GraphPlan plan = Plan(TwoHourInputs());
  std::vector<std::u16string> labels;
  std::vector<int> xs;
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Text)) {
    if (p->align == GraphPrimitive::Align::Center && p->rect.bottom == 400) {
      labels.push_back(p->text);
      xs.push_back((p->rect.left + p->rect.right) / 2);
      EXPECT_EQ(p->rect.top, 400 - 18);
      EXPECT_EQ(p->rect.right - p->rect.left, 70);
    }
  }
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"10:15", u"10:30", u"10:45", u"11:00", u"11:15",
                                                 u"11:30", u"11:45", u"12:00"}));
  ASSERT_FALSE(xs.empty());
  EXPECT_EQ(xs[0], 35 + 765 * 480 / 7200); // 10:15 is 480 s into the window
  // Plot left and right edges bracket the vertical grid lines.
  int verticals = 0;
  for (const GraphPrimitive* p : Lines(plan, GraphPen::Grid)) verticals += p->from.x == p->to.x;
  EXPECT_EQ(verticals, 8 + 2);
}

// The labels under the plot, left to right.
std::vector<std::u16string> TimeLabels(const GraphPlan& plan) {
  std::vector<std::u16string> out;
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Text)) {
    if (p->align == GraphPrimitive::Align::Center && p->rect.bottom == plan.layout.rcGraph.bottom)
      out.push_back(p->text);
  }
  return out;
}

// Day, month and year lines stand on the calendar: every month or year once, in order, and every
// date once across the night daylight time ends. A fixed number of seconds per step would label
// January twice and skip February, label a year twice after a leap year, and give the 25-hour
// day two lines.
TEST(GraphLayoutTest, CalendarStepsLandOnEveryBoundaryOnce) {
  struct Case {
    const char* name;
    CMillisecondTime start;
    int64_t displaySeconds;
    int stepIndex;
    std::vector<std::u16string> labels;
  };
  const Case cases[] = {
      // From the 31st of January the 1st lies more than 30 days back: the first line is Feb 1.
      {"30-day step", Local(2024, 1, 31, 12), 22'000'000, 21,
       {u"2/24", u"3/24", u"4/24", u"5/24", u"6/24", u"7/24", u"8/24", u"9/24", u"10/24"}},
      {"90-day step", Local(2023, 11, 20), 60'000'000, 23,
       {u"1/24", u"4/24", u"7/24", u"10/24", u"1/25", u"4/25", u"7/25", u"10/25"}},
      {"1-year step", Local(2015, 6, 1), 10 * 31'536'000, 25,
       {u"2016", u"2017", u"2018", u"2019", u"2020", u"2021", u"2022", u"2023", u"2024", u"2025"}},
      {"1-day step", Local(2024, 10, 30, 6), 660'000, 16,
       {u"10/31/24", u"11/01/24", u"11/02/24", u"11/03/24", u"11/04/24", u"11/05/24",
        u"11/06/24"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphInputs in = TwoHourInputs();
    in.displaySeconds = c.displaySeconds;
    in.timeDisplayStart = c.start;
    in.timeDisplayStop = in.timeDisplayStart + (in.displaySeconds - 1) * 1000;
    in.timeCursor = in.timeDisplayStart;
    const GraphPlan plan = Plan(in);
    ASSERT_EQ(plan.layout.timeStepIndex, c.stepIndex);
    EXPECT_EQ(TimeLabels(plan), c.labels);
    int lines = 0;
    for (const GraphPrimitive* p : Lines(plan, GraphPen::Grid)) {
      if (p->from.x != p->to.x) continue;
      EXPECT_GE(p->from.x, plan.layout.rcPlot.left);
      EXPECT_LE(p->from.x, plan.layout.rcPlot.right);
      ++lines;
    }
    EXPECT_EQ(lines, 2 + static_cast<int>(c.labels.size())); // the plot edges and one per label
  }
}

TEST(GraphLayoutTest, HourGridInTheRepeatedHourStartsInsideTheWindow) {
  GraphInputs in = TwoHourInputs();
  // 01:30 standard time on the day daylight time ends: the hour boundary read back as local time
  // is 01:00 daylight time, 90 minutes earlier.
  in.displaySeconds = 22000;  // 2000 s per label: hour steps
  in.timeDisplayStart = CMillisecondTime::FromFieldsUtc(2024, 11, 3, 9, 30);
  in.timeDisplayStop = in.timeDisplayStart + (in.displaySeconds - 1) * 1000;
  in.timeCursor = in.timeDisplayStart;
  const GraphPlan plan = Plan(in);
  ASSERT_EQ(plan.layout.timeStepIndex, 12);
  const auto texts = Items(plan, GraphPrimitive::Kind::Text);
  const auto first = std::find_if(texts.begin(), texts.end(), [](const GraphPrimitive* p) {
    return p->align == GraphPrimitive::Align::Center && p->rect.bottom == 400;
  });
  ASSERT_NE(first, texts.end());
  EXPECT_EQ((*first)->text, u"2:00");
  EXPECT_GE(((*first)->rect.left + (*first)->rect.right) / 2, plan.layout.rcPlot.left);
}

TEST(GraphLayoutTest, WindowsTheCalendarCannotConvertDrawABoundedGrid) {
  for (int64_t start : {int64_t{0}, kMaxFieldsMs + 1000, int64_t{-4'000'000'000'000}}) {
    GraphInputs in = TwoHourInputs();
    in.timeDisplayStart = CMillisecondTime(start);
    in.timeDisplayStop = in.timeDisplayStart + 7199 * 1000;
    in.timeCursor = in.timeDisplayStart;
    const auto began = std::chrono::steady_clock::now();
    const GraphPlan plan = Plan(in);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
    int labels = 0;
    for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Text)) {
      if (p->align == GraphPrimitive::Align::Center && p->rect.bottom == 400) {
        EXPECT_EQ(p->text, u"N/A");
        ++labels;
      }
    }
    EXPECT_EQ(labels, 8); // from the window start, every 15 minutes
    // The cursor box shows no date or time for such a cursor.
    EXPECT_EQ(FormatDate(in.timeCursor), u"");
  }
}

// Labels on a band from 0 to 800, boxes 70 wide for 8-unit glyphs: "12:49:58" needs 70 of room,
// "2024" 34, "10:15" 44.
TEST(GraphLayoutTest, TimeLabelsAtTheEdgesMoveInsideOrAreLeftOut) {
  struct Expect {
    int64_t left, right;
    bool shown, moved;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<int64_t, std::u16string>> lines;
    std::vector<Expect> expected;
    int64_t bandRight = 800;
  };
  const Case cases[] = {
      {"fits: stays centred", {{400, u"10:15"}}, {{365, 435, true, false}}},
      {"box crosses, the short text shows whole where it is",
       {{20, u"2024"}, {780, u"2025"}},
       {{3, 37, true, false}, {763, 797, true, false}}},
      {"long text at the left edge moves right", {{10, u"12:49:58"}, {120, u"12:49:59"}},
       {{0, 70, true, true}, {85, 155, true, false}}},
      {"long text at the right edge moves left", {{680, u"12:49:58"}, {790, u"12:49:59"}},
       {{645, 715, true, false}, {730, 800, true, true}}},
      {"moved onto its neighbour: left out, the neighbour stays",
       {{10, u"12:49:58"}, {90, u"12:49:59"}},
       {{0, 70, false, true}, {55, 125, true, false}}},
      {"wider than the band: left out", {{25, u"12:49:58"}}, {{-10, 60, false, false}}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GraphTimeLabel> labels;
    for (const auto& [x, text] : c.lines) labels.push_back({x, text});
    PlaceTimeLabels(labels, 70, 0, c.bandRight, FixedGlyphs());
    ASSERT_EQ(labels.size(), c.expected.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const Expect& e = c.expected[i];
      if (e.shown) {
        EXPECT_EQ(labels[i].left, e.left) << i;
        EXPECT_EQ(labels[i].right, e.right) << i;
      }
      EXPECT_EQ(labels[i].shown, e.shown) << i;
      EXPECT_EQ(labels[i].moved, e.moved) << i;
    }
  }
}

// Windows whose first grid line stands on the plot's left edge (a narrow value label puts it
// close to the graph's left) or whose last one stands at the right: every label drawn lies inside
// the graph, none overlaps another, and a label with room stays centred on its line. The graph
// also sits inside a printed page's margin, where the band starts away from the target's left.
TEST(GraphLayoutTest, TimeLabelsStayWholeInsideTheGraph) {
  struct Case {
    const char* what;
    CMillisecondTime start;
    int64_t displaySeconds;
    int timeFormat;
    int graphWidth;
    std::u16string first, last; // the outermost labels drawn
  };
  const Case cases[] = {
      {"seconds from the left edge", Local(2024, 3, 5, 12, 49, 58), 10, 1, 1000, u"12:49:58",
       u"12:50:06"},
      {"seconds, the edge label would overlap", Local(2024, 3, 5, 12, 49, 58), 10, 1, 800,
       u"12:49:59", u"12:50:06"},
      {"seconds to the right edge, 12-hour", Local(2024, 3, 5, 12, 49, 32), 60, 0, 800,
       u"12:49:40 PM", u"12:50:30 PM"},
      {"quarter hours on both edges", Local(2024, 3, 5, 10, 0, 2), 7200, 1, 800, u"10:15",
       u"12:00"},
      {"quarter hours from the left edge", Local(2024, 3, 5, 10), 7200, 1, 800, u"10:00",
       u"11:45"},
      {"days from the left edge", Local(2024, 4, 1), 7 * 86400, 1, 800, u"4/01/24", u"4/07/24"},
  };
  for (const Case& c : cases) {
    for (const int graphLeft : {0, 150}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", graph from " << graphLeft);
      GraphInputs in = TwoHourInputs();
      in.rcGraph = {graphLeft, 0, graphLeft + c.graphWidth, 400};
      in.range = 100000; // "100": a value label much narrower than half a time label
      in.resolution = 1;
      in.timeFormat = c.timeFormat;
      in.displaySeconds = c.displaySeconds;
      in.timeDisplayStart = c.start;
      in.timeDisplayStop = c.start + (c.displaySeconds - 1) * 1000;
      in.timeCursor = c.start;
      const GraphPlan plan = Plan(in);
      const GraphRect& g = plan.layout.rcGraph;
      const int half = plan.layout.sizeTimeLabel.cx / 2;

      // Each time label follows the grid line it names.
      std::vector<const GraphPrimitive*> drawn;
      for (std::size_t i = 1; i < plan.items.size(); ++i) {
        const GraphPrimitive& p = plan.items[i];
        if (p.kind != GraphPrimitive::Kind::Text || p.align != GraphPrimitive::Align::Center ||
            p.rect.bottom != 400)
          continue;
        drawn.push_back(&p);
        EXPECT_GE(p.rect.left, g.left) << ::testing::PrintToString(p.text);
        EXPECT_LE(p.rect.right, g.right) << ::testing::PrintToString(p.text);
        const int x = plan.items[i - 1].from.x;
        if (x - half >= g.left && x + half <= g.right) {
          EXPECT_EQ(p.rect, (GraphRect{x - half, 400 - 18, x + half, 400}))
              << ::testing::PrintToString(p.text);
        }
      }
      ASSERT_FALSE(drawn.empty());
      for (std::size_t i = 1; i < drawn.size(); ++i)
        EXPECT_LE(drawn[i - 1]->rect.right, drawn[i]->rect.left) << i;
      EXPECT_EQ(drawn.front()->text, c.first);
      EXPECT_EQ(drawn.back()->text, c.last);
    }
  }
}

TEST(GraphLayoutTest, TraceBreaksAtMissingReadingsAndOutsideTheAxis) {
  GraphInputs in = TwoHourInputs();
  in.rcGraph = {0, 0, 35 + 10, 400}; // a plot 10 columns wide
  in.displaySeconds = 10;
  in.timeDisplayStop = in.timeDisplayStart + 9000;
  const GraphLayout l = CalcGraphLayout(in, FixedGlyphs());
  const auto y = [&](int64_t v) { return int(l.axis.ValueToY(v, l.rcPlot.top, l.rcPlot.bottom)); };
  const int32_t belowByOne = -2500 - 1; // q = 0: on the bottom edge
  // seconds: 0,1 readable; 2 missing; 3 alone; 4 missing; 5 above the range; 6..9 readable.
  const int32_t readings[10] = {1000,  2000,  INT_MIN, 3000,       INT_MIN,
                                26000, 25000, 0,       belowByOne, 4000};
  FunctionReadings source([&](int64_t s) { return s >= 0 && s < 10 ? readings[s] : INT_MIN; });
  source.m_start = in.timeDisplayStart;
  const GraphPlan plan = BuildGraphPlan(in, FixedGlyphs(), source);
  EXPECT_EQ(source.asked, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  const auto traces = Traces(plan);
  ASSERT_EQ(traces.size(), 2u); // the lone reading at second 3 only moves the pen
  EXPECT_EQ(traces[0], (std::vector<GraphPoint>{{35, y(1000)}, {36, y(2000)}}));
  EXPECT_EQ(traces[1], (std::vector<GraphPoint>{
                           {41, l.rcPlot.top}, {42, y(0)}, {43, l.rcPlot.bottom}, {44, y(4000)}}));
}

TEST(GraphLayoutTest, OxygenPutsLegendAndCursorBoxAtTheBottom) {
  for (bool oxygen : {false, true}) {
    GraphInputs in = TwoHourInputs();
    in.bOxygen = oxygen;
    const GraphPlan plan = Plan(in);
    const GraphRect& p = plan.layout.rcPlot; // 35, 9, 800, 382
    std::vector<GraphRect> legendRows, cursorRows;
    for (const GraphPrimitive* f : Items(plan, GraphPrimitive::Kind::FillRect)) {
      if (f == &plan.items[0]) continue;
      (f->color == kGraphCursorBoxFill ? cursorRows : legendRows).push_back(f->rect);
    }
    // Legend: "Alarm 3" is 56 x 16, so the box is 56 + 2 x 11 wide and three rows tall.
    const int legendTop = oxygen ? p.bottom - 48 : p.top;
    ASSERT_EQ(legendRows.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(legendRows[k], (GraphRect{800 - 78 + 1, legendTop + 1 + 16 * k, 799,
                                          legendTop + 1 + 16 * (k + 1)}));
    }
    // Cursor box: "30 minutes" is 80 x 16, so 80 + 2 x 16 = 112 wide, centred on the plot.
    const int centre = 35 + 765 / 2;
    const int boxTop = oxygen ? p.bottom - 64 : p.top;
    ASSERT_EQ(cursorRows.size(), 4u);
    EXPECT_EQ(cursorRows[0],
              (GraphRect{centre - 56 + 1, boxTop + 1, centre + 56 - 1, boxTop + 17}));
    EXPECT_EQ(cursorRows[3].bottom, boxTop + 65);
  }
}

TEST(GraphLayoutTest, LegendAndCursorBoxTexts) {
  GraphInputs in = TwoHourInputs();
  GraphPlan plan = Plan(in);
  std::vector<std::u16string> boxTexts;
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Text)) {
    if (p->align == GraphPrimitive::Align::Center && p->rect.bottom != 400)
      boxTexts.push_back(p->text);
  }
  EXPECT_EQ(boxTexts,
            (std::vector<std::u16string>{u"Alarm 3", u"Alarm 2", u"Alarm 1", u"03/05/2024",
                                         u"11:07:00", u"12.5 %LEL", u"2 hours"}));
  // The fills sit behind their rows' texts: red, orange, yellow from the top.
  const auto fills = Items(plan, GraphPrimitive::Kind::FillRect);
  EXPECT_EQ(fills[1]->color, kGraphAlarm3Fill);
  EXPECT_EQ(fills[2]->color, kGraphAlarm2Fill);
  EXPECT_EQ(fills[3]->color, kGraphAlarm1Fill);
  // Three separators between the cursor box's four rows.
  EXPECT_EQ(Lines(plan, GraphPen::Frame).size(), 3u);

  in.cursorReading.clear();
  in.timeFormat = 0;
  in.zoomIndex = 22;
  plan = Plan(in);
  boxTexts.clear();
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Text)) {
    if (p->align == GraphPrimitive::Align::Center && p->rect.bottom != 400)
      boxTexts.push_back(p->text);
  }
  ASSERT_EQ(boxTexts.size(), 7u);
  EXPECT_EQ(boxTexts[4], u"11:07:00 AM");
  EXPECT_EQ(boxTexts[5], u"N/A");
  EXPECT_EQ(boxTexts[6], u"20 years");
}

TEST(GraphLayoutTest, AZeroSizeFontStillGivesABoundedPlan) {
  GraphInputs in = TwoHourInputs();
  const GraphPlan plan = Plan(
      in, [](int64_t) { return 1000; }, FixedGlyphs(0, 0));
  ASSERT_TRUE(plan.bDrawn);
  EXPECT_EQ(plan.layout.rcPlot, (GraphRect{0, 0, 800, 400}));
  EXPECT_EQ(plan.layout.legendHeight, 5);
  // One label per unit of width: 7200 s / 800 = 9 s, the 10-second step.
  EXPECT_EQ(plan.layout.timeStepIndex, 3);
  EXPECT_LE(plan.items.size(), 4000u);
}

// Every value line from just above the axis minimum up to the range.
int64_t ExpectedValueLines(const GraphLayout& l) {
  const int64_t step = l.valueStep;
  return l.axis.range / step + 1 + (-int64_t{l.axis.axisMin} - 1) / step;
}

int64_t ValueLabelCount(const GraphPlan& plan) {
  int64_t labels = 0;
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Text))
    labels += p->align == GraphPrimitive::Align::Right;
  return labels;
}

TEST(GraphLayoutTest, AOnePixelFontKeepsEveryValueLine) {
  // 399 rows of one-pixel labels: 99 per label, the step 100, and with the tenth below zero
  // more lines than the plot has rows.
  GraphInputs in = TwoHourInputs();
  in.range = 39600;
  const GraphPlan plan = Plan(in, [](int64_t) { return INT_MIN; }, FixedGlyphs(1, 1));
  ASSERT_TRUE(plan.bDrawn);
  EXPECT_EQ(plan.layout.valueStep, 100);
  EXPECT_GT(ExpectedValueLines(plan.layout), plan.layout.PlotHeight());
  EXPECT_EQ(ValueLabelCount(plan), ExpectedValueLines(plan.layout));
}

TEST(GraphLayoutTest, ExtremeRangeAndTallTargetStayExact) {
  GraphInputs in = TwoHourInputs();
  in.range = INT_MAX;
  in.resolution = 0;
  in.rcGraph = {0, 0, 1000, 1'000'000};
  in.alarmLevel[0] = INT_MIN;
  const GraphPlan plan = Plan(in, [](int64_t s) { return s % 2 ? INT_MAX : INT_MIN + 1; });
  ASSERT_TRUE(plan.bDrawn);
  // Every step from just above the axis minimum up to the range, with no wrap near INT_MAX.
  const int64_t step = plan.layout.valueStep;
  const int64_t expected = INT_MAX / step + 1 + (-int64_t{plan.layout.axis.axisMin} - 1) / step;
  int64_t labels = 0;
  for (const GraphPrimitive* p : Items(plan, GraphPrimitive::Kind::Text)) {
    labels += p->align == GraphPrimitive::Align::Right;
  }
  EXPECT_EQ(labels, expected);
  // Readings at the range lie on the top edge; the others are far below the axis and lift the pen.
  for (const auto& trace : Traces(plan)) {
    for (const GraphPoint& pt : trace) EXPECT_EQ(pt.y, plan.layout.rcPlot.top);
  }
}

TEST(GraphLayoutTest, PensScaleWithTheTargetAndNeverVanish) {
  EXPECT_EQ(GraphPenScale(600, 96), 6);
  EXPECT_EQ(GraphPenScale(96, 96), 1);
  EXPECT_EQ(GraphPenScale(72, 96), 1); // coarser than the screen
  EXPECT_EQ(GraphPenScale(96, 0), 1);
  EXPECT_EQ(GraphPenFor(GraphPen::Grid, 6).width, 6);
  EXPECT_EQ(GraphPenFor(GraphPen::Data, 6).width, 12);
  EXPECT_EQ(GraphPenFor(GraphPen::Cursor, 1).width, 2);
  EXPECT_EQ(GraphPenFor(GraphPen::Cursor, 1).color, (GraphColor{0, 0, 255}));
  EXPECT_EQ(GraphPenFor(GraphPen::Grid, 1).color, (GraphColor{192, 192, 192}));
  EXPECT_EQ(GraphPenFor(GraphPen::Alarm1, 1).color, (GraphColor{240, 240, 0}));
  EXPECT_TRUE(GraphPenFor(GraphPen::Frame, 1).squareCap);
  EXPECT_FALSE(GraphPenFor(GraphPen::Data, 1).squareCap);
  for (int pen = 0; pen < kGraphPenCount; ++pen) {
    EXPECT_GE(GraphPenFor(static_cast<GraphPen>(pen), 0).width, 1);
  }
}

TEST(GraphLayoutTest, OneReadingPerColumnAndFewPrimitivesWhateverTheWindow) {
  for (int64_t seconds : {int64_t{7200}, int64_t{604800}, int64_t{628992000}}) {
    GraphInputs in = TwoHourInputs();
    in.rcGraph = {0, 0, 1920, 1080};
    in.displaySeconds = seconds;
    in.timeDisplayStart = Local(2024, 1, 1);
    in.timeDisplayStop = in.timeDisplayStart + (seconds - 1) * 1000;
    FunctionReadings readings([](int64_t s) { return int32_t(s % 20000); });
    readings.m_start = in.timeDisplayStart;
    const GraphPlan plan = BuildGraphPlan(in, FixedGlyphs(), readings);
    EXPECT_EQ(int64_t(readings.asked.size()), plan.layout.PlotWidth()) << seconds;
    EXPECT_LT(plan.items.size(), 200u) << seconds;
  }
}

} // namespace
} // namespace zev
