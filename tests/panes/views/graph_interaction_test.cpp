// Clicks, wheel, scroll bar, zoom and duration commands of the graph pane.
#include "panes/views/GraphInteractionLogic.h"

#include "document/ZevSensorLogsDoc.h"

#include <gtest/gtest.h>

#include <climits>

namespace zev {
namespace {

// Every expected time below is written as whole seconds from this fixed local-time base, so Nav
// and W only add offsets to it.
const CMillisecondTime kRecordStart = CMillisecondTime::FromFieldsLocal(2024, 3, 1);

// A record of `recordSeconds` seconds with window [start, stop] and the cursor, all in seconds.
GraphNavigation Nav(int64_t recordSeconds, int64_t start, int64_t stop, int64_t cursor,
                    int timeStepIndex = 10, int zoomIndex = 8) {
  // Seconds become milliseconds by multiplying by 1000; stop and cursor are inclusive seconds, so
  // a window 100..7299 spans 7200 seconds.
  GraphNavigation nav;
  nav.timeRecordStart = kRecordStart;
  nav.timeRecordEnd = kRecordStart + recordSeconds * 1000;
  nav.timeDisplayStart = kRecordStart + start * 1000;
  nav.timeDisplayStop = kRecordStart + stop * 1000;
  nav.timeCursor = kRecordStart + cursor * 1000;
  nav.timeStepIndex = timeStepIndex;
  nav.zoomIndex = zoomIndex;
  return nav;
}

// Expected window offsets in the order start, stop, cursor, compared as a whole against the
// action's seconds field.
GraphWindowSeconds W(int64_t start, int64_t stop, int64_t cursor) { return {start, stop, cursor}; }

TEST(GraphInteractionTest, WheelSlidesTheWindowAndHoldsItInsideTheRecord) {
  struct Case {
    const char* what;
    GraphNavigation nav;
    int zDelta;
    bool shift;
    GraphWindowSeconds expected;
  };
  const Case cases[] = {
      // One notch towards the user with a 15-minute step: S' = -800, held at the record start.
      {"held at start", Nav(86400, 100, 7299, 500), -120, false, W(0, 7199, 400)},
      // Shift, one notch away: T' = 93599 > 86400, held at the record end.
      {"held at end", Nav(86400, 79200, 86399, 80000), 120, true, W(79201, 86400, 80001)},
      {"two notches later", Nav(86400, 1000, 8199, 2000), 240, false, W(2800, 9999, 3800)},
      // A high-resolution wheel's 60 moves nothing but still sets the window.
      {"part of a notch", Nav(86400, 1000, 8199, 2000), 60, false, W(1000, 8199, 2000)},
      {"shift back", Nav(86400, 20000, 27199, 21000), -120, true, W(12800, 19999, 13800)},
  };
  // The third argument is false here and true only in the Ctrl-wheel test. A plain notch moves by
  // the time step, a Shift notch by the window's width, and in every case the cursor shifts by the
  // same amount as the clamped window. Trace for "held at end": 86399 + 7200 overshoots, so stop
  // is pinned at 86400, start at 86400 - 7199 = 79201 and the cursor at 80000 + 1.
  for (const Case& c : cases) {
    const auto action = GraphWheelAction(c.nav, c.zDelta, false, c.shift);
    ASSERT_TRUE(action) << c.what;
    EXPECT_EQ(action->kind, GraphAction::Kind::SetDisplayWindow) << c.what;
    EXPECT_EQ(action->seconds, c.expected) << c.what;
    EXPECT_EQ(action->start, kRecordStart + c.expected.start * 1000) << c.what;
    EXPECT_EQ(action->stop, kRecordStart + c.expected.stop * 1000) << c.what;
    EXPECT_EQ(action->cursor, kRecordStart + c.expected.cursor * 1000) << c.what;
  }
}

// Four Shift notches move four window widths, about 2.5e12 ms, a product that would wrap in 32
// bits; the reverse move overshoots to minus two widths and is pinned at zero, with the cursor
// dragged along to 0.
TEST(GraphInteractionTest, FourNotchesOfATwentyYearWindowDoNotWrap) {
  const int64_t twenty = 628'992'000;
  const int64_t record = 10 * twenty;
  const auto action = GraphWheelAction(Nav(record, 0, twenty - 1, 100), 480, false, true);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->seconds, W(4 * twenty, 5 * twenty - 1, 4 * twenty + 100));
  // And back from the far end: held at the record start.
  const auto back =
      GraphWheelAction(Nav(record, 2 * twenty, 3 * twenty - 1, 2 * twenty), -480, false, true);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seconds, W(0, twenty - 1, 0));
}

TEST(GraphInteractionTest, CtrlWheelStepsAlongTheZoomLadder) {
  struct Case {
    int zoomIndex, zDelta;
    int64_t seconds;
  }; // 0: nothing
  // From rung 8, a turn away from the user zooms to 3600 seconds and a turn towards it to 18000;
  // rung 0 has nothing shorter and rung 22 nothing longer, so those turns give no action.
  const Case cases[] = {
      {8, 120, 3600}, {8, -120, 18000}, {8, 0, 18000}, // a zero turn counts as towards the user
      {0, 120, 0},    {0, -120, 30},    {22, -120, 0}, {22, 120, 314496000},
      {23, 120, 0},   {-1, -120, 0}, // rungs outside the ladder
  };
  for (const Case& c : cases) {
    const auto action =
        GraphWheelAction(Nav(86400, 0, 7199, 0, 10, c.zoomIndex), c.zDelta, true, false);
    // A zero in the table marks a case where no zoom action may be produced.
    if (c.seconds == 0) {
      EXPECT_FALSE(action) << c.zoomIndex << " " << c.zDelta;
      continue;
    }
    ASSERT_TRUE(action) << c.zoomIndex << " " << c.zDelta;
    EXPECT_EQ(action->kind, GraphAction::Kind::ZoomDisplay);
    EXPECT_EQ(action->zoomSeconds, c.seconds);
  }
}

TEST(GraphInteractionTest, ScrollBarMovesTheCursorSecondWithinTheBar) {
  struct Case {
    const char* what;
    GraphNavigation nav;
    GraphScrollCode code;
    GraphScrollBarState bar;
    bool moves;
    GraphWindowSeconds expected;
  };
  // Step index 6 is a one-minute step, so a line moves 60 seconds and a page one 7200-second
  // window, each pinned at the record start.
  const GraphScrollBarState bar30{0, 86400, 30, 30};
  const Case cases[] = {
      // Start and cursor at 30 with a one-minute step: the left arrow goes back 30 seconds only.
      {"line left limited", Nav(86400, 30, 7229, 30, 6), GraphScrollCode::LineLeft, bar30, true,
       W(0, 7199, 0)},
      {"line right", Nav(86400, 30, 7229, 30, 6), GraphScrollCode::LineRight, bar30, true,
       W(90, 7289, 90)},
      {"page right", Nav(86400, 30, 7229, 30, 6), GraphScrollCode::PageRight, bar30, true,
       W(7230, 14429, 7230)},
      {"page left limited", Nav(86400, 30, 7229, 30, 6), GraphScrollCode::PageLeft, bar30, true,
       W(0, 7199, 0)},
      {"thumb track",
       Nav(86400, 1000, 8199, 2000),
       GraphScrollCode::ThumbTrack,
       {0, 86400, 2000, 5000},
       true,
       W(4000, 11199, 5000)},
      {"track to the end",
       Nav(86400, 1000, 8199, 2000),
       GraphScrollCode::ThumbTrack,
       {0, 86400, 2000, 90000},
       true,
       W(79201, 86400, 80201)},
      {"thumb position",
       Nav(86400, 1000, 8199, 2000),
       GraphScrollCode::ThumbPosition,
       {0, 86400, 2000, 5000},
       false,
       {}},
      {"other code",
       Nav(86400, 1000, 8199, 2000),
       GraphScrollCode::Other,
       {0, 86400, 2000, 5000},
       false,
       {}},
      {"at the left end",
       Nav(86400, 0, 7199, 0),
       GraphScrollCode::LineLeft,
       {0, 86400, 0, 0},
       false,
       {}},
  };
  // Thumb track moves the cursor to the bar's last value and the window by the same delta, e.g.
  // 2000 to 5000 shifts 1000..8199 by 3000; tracking to 90000 is pinned at the record end, so the
  // cursor only reaches 2000 + 78201. ThumbPosition, other codes and a move that changes nothing
  // yield no action.
  for (const Case& c : cases) {
    const auto action = GraphScrollAction(c.nav, c.code, c.bar);
    ASSERT_EQ(action.has_value(), c.moves) << c.what;
    if (!action) continue;
    EXPECT_EQ(action->kind, GraphAction::Kind::SetDisplayWindow) << c.what;
    EXPECT_EQ(action->seconds, c.expected) << c.what;
  }
}

TEST(GraphInteractionTest, ClickMovesTheCursorOnlyInsideThePlot) {
  // Plot rectangle in left, top, right, bottom order: 765 columns wide, with the left and top
  // edges inside and the right and bottom edges outside.
  const GraphRect plot{35, 9, 800, 382};
  const CMillisecondTime start = kRecordStart;
  struct Case {
    int x, y;
    int64_t second;
  }; // -1: no move
  // The second is 7200 times the column offset, plus 382 to round to nearest, divided by 765; at x
  // 36 that is 7582 / 765 = 9.
  const Case cases[] = {
      {35, 9, 0},
      {36, 200, (7200 * 1 + 382) / 765},
      {799, 381, (int64_t{7200} * 764 + 382) / 765},
      {800, 200, -1}, // the right edge
      {400, 382, -1}, // the bottom edge
      {34, 200, -1},
      {400, 8, -1},
  };
  for (const Case& c : cases) {
    const auto t = GraphClickTime(plot, start, 7200, c.x, c.y);
    if (c.second < 0) {
      EXPECT_FALSE(t) << c.x << "," << c.y;
    } else {
      ASSERT_TRUE(t) << c.x << "," << c.y;
      EXPECT_EQ(*t, start + c.second * 1000) << c.x << "," << c.y;
    }
  }
  // A 20-year window on a wide plot: no 32-bit product.
  const auto far = GraphClickTime({0, 0, 1920, 1000}, start, 628992000, 1919, 10);
  // Here the product 628992000 x 1919 needs 64 bits; adding 960, half the width, rounds it to the
  // nearest second.
  ASSERT_TRUE(far);
  EXPECT_EQ(*far, start + ((int64_t{628992000} * 1919 + 960) / 1920) * 1000);
}

TEST(GraphInteractionTest, ContextMenuOpensInsideThePlotsVerticalBand) {
  const GraphRect plot{35, 9, 800, 382};
  // Unlike a click, the menu excludes the plot's top row as well as its bottom one: only y from 10
  // to 381 hits.
  EXPECT_FALSE(GraphContextMenuHit(plot, 9));
  EXPECT_TRUE(GraphContextMenuHit(plot, 10));
  EXPECT_TRUE(GraphContextMenuHit(plot, 381));
  EXPECT_FALSE(GraphContextMenuHit(plot, 382)); // over the time labels
}

TEST(GraphInteractionTest, DurationCommandsFollowTheDocumentsLadder) {
  // Each duration command has a consecutive id from kIdGraphDurationFirst and the same seconds as
  // the document's duration ladder at its index, regardless of the current rung passed as the
  // second argument.
  for (int i = 0; i < kGraphDurationCommandCount; ++i) {
    EXPECT_EQ(g_graphDurationCommands[i].id, kIdGraphDurationFirst + i);
    EXPECT_EQ(g_graphDurationCommands[i].seconds, g_nDisplayDurations[i]);
    EXPECT_EQ(GraphCommandZoomSeconds(g_graphDurationCommands[i].id, 8), g_nDisplayDurations[i]);
  }
  EXPECT_EQ(std::u16string(g_graphDurationCommands[0].menuText), u"10 Seconds");
  EXPECT_EQ(std::u16string(g_graphDurationCommands[22].menuText), u"20 Years");
  // "2 Hours" and Zoom Reset give the same window.
  EXPECT_EQ(GraphCommandZoomSeconds(33028, 3), 7200);
  EXPECT_EQ(GraphCommandZoomSeconds(kIdGraphZoomReset, 3), 7200);
  EXPECT_EQ(GraphCommandZoomSeconds(kIdGraphZoomIn, 8), 3600);
  EXPECT_EQ(GraphCommandZoomSeconds(kIdGraphZoomOut, 8), 18000);
  // The second argument is the current rung; Zoom In and Zoom Out step one rung from it and give
  // nothing past the ladder's ends, matching the Ctrl-wheel cases.
  EXPECT_FALSE(GraphCommandZoomSeconds(kIdGraphZoomIn, 0));
  EXPECT_FALSE(GraphCommandZoomSeconds(kIdGraphZoomOut, 22));
  EXPECT_FALSE(GraphCommandZoomSeconds(33019, 8));
  EXPECT_FALSE(GraphCommandZoomSeconds(33043, 8));

  // Zoom In needs a loaded log and a window longer than the 10-second first rung; Zoom Out needs
  // one shorter than the 628992000-second top rung.
  EXPECT_TRUE(GraphZoomInEnabled(true, 11));
  EXPECT_FALSE(GraphZoomInEnabled(true, 10));
  EXPECT_FALSE(GraphZoomInEnabled(false, 7200));
  EXPECT_TRUE(GraphZoomOutEnabled(true, 628991999));
  EXPECT_FALSE(GraphZoomOutEnabled(true, 628992000));
  EXPECT_FALSE(GraphZoomOutEnabled(false, 7200));
}

} // namespace
} // namespace zev
