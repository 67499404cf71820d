/*
 * Maps graph input to document calls, working in whole seconds from the record start.
 * GraphNavigation converts the pane's times into a GraphWindowSeconds triple. Wheel and scroll
 * handlers compute a delta and slide that triple with GraphMoveAndHold, keeping it inside the
 * record; SetWindow converts the result back to times for a SetDisplayWindow action. Ctrl-wheel
 * and the zoom and duration commands instead give a ZoomDisplay length from the zoom ladder.
 * Products are formed in 128 bits and saturated to 64, and seconds pass through Bound before they
 * are added.
 */
#include "panes/views/GraphInteractionLogic.h"

#include "document/ZevSensorLogsDoc.h"

#include <algorithm>

namespace zev {

// The ids run contiguously from kIdGraphDurationFirst, so an id finds its entry by subtracting
// that first id. The order must stay in step with the ids.
const GraphDurationCommand g_graphDurationCommands[kGraphDurationCommandCount] = {
    {33020, u"10 Seconds", 10},      {33021, u"30 Seconds", 30},     {33022, u"1 Minute", 60},
    {33023, u"2 Minutes", 120},      {33024, u"5 Minutes", 300},     {33025, u"10 Minutes", 600},
    {33026, u"30 Minutes", 1800},    {33027, u"1 Hour", 3600},       {33028, u"2 Hours", 7200},
    {33029, u"5 Hours", 18000},      {33030, u"10 Hours", 36000},    {33031, u"1 Day", 86400},
    {33032, u"2 Days", 172800},      {33033, u"1 Week", 604800},     {33034, u"2 Weeks", 1209600},
    {33035, u"5 Weeks", 3024000},    {33036, u"10 Weeks", 6048000},  {33037, u"26 Weeks", 15724800},
    {33038, u"1 Year", 31449600},    {33039, u"2 Years", 62899200},  {33040, u"5 Years", 157248000},
    {33041, u"10 Years", 314496000}, {33042, u"20 Years", 628992000}};

namespace {

// Division truncates toward zero and the result saturates: -1500 ms gives -1 s, not -2.
int64_t SaturatingSeconds(__int128 ms) {
  const __int128 s = ms / 1000;
  return s > INT64_MAX ? INT64_MAX : s < INT64_MIN ? INT64_MIN : static_cast<int64_t>(s);
}

// The difference is taken in 128 bits, so two far-apart times cannot overflow before the division.
int64_t SecondsFrom(CMillisecondTime from, CMillisecondTime t) {
  return SaturatingSeconds(static_cast<__int128>(t.Ms()) - from.Ms());
}

// Ladder lengths of the rungs next to the current one, or nothing at either end (or for a rung
// outside the ladder).
std::optional<int64_t> ShorterRung(int zoomIndex) {
  // Rung 0 has no shorter rung, and an index off the ladder gives nothing instead of reading
  // outside g_nDisplayDurations.
  if (zoomIndex <= 0 || zoomIndex >= kZoomRungCount) return std::nullopt;
  return g_nDisplayDurations[zoomIndex - 1];
}
std::optional<int64_t> LongerRung(int zoomIndex) {
  if (zoomIndex < 0 || zoomIndex >= kZoomRungCount - 1) return std::nullopt;
  return g_nDisplayDurations[zoomIndex + 1];
}

GraphAction Zoom(int64_t seconds) {
  GraphAction action;
  action.kind = GraphAction::Kind::ZoomDisplay;
  action.zoomSeconds = seconds;
  return action;
}

GraphAction SetWindow(const GraphNavigation& nav, const GraphWindowSeconds& w) {
  GraphAction action;
  action.kind = GraphAction::Kind::SetDisplayWindow;
  action.seconds = w;
  action.start = nav.TimeOfSecond(w.start);
  action.stop = nav.TimeOfSecond(w.stop);
  action.cursor = nav.TimeOfSecond(w.cursor);
  return action;
}

// Seconds are bounded by what CMillisecondTime can hold; deltas by a few notches of 32-bit
// lengths. Keep every sum clear of the 64-bit limits all the same.
constexpr int64_t kSecondsLimit = INT64_MAX / 1000 / 4;
int64_t Bound(int64_t v) { return std::clamp(v, -kSecondsLimit, kSecondsLimit); }

} // namespace

std::optional<int64_t> GraphCommandZoomSeconds(int commandId, int zoomIndex) {
  if (commandId == kIdGraphZoomIn) return ShorterRung(zoomIndex);
  if (commandId == kIdGraphZoomOut) return LongerRung(zoomIndex);
  // Reset asks for 7200 seconds whatever the current rung, the same length as the "2 Hours" entry.
  if (commandId == kIdGraphZoomReset) return 7200;
  if (commandId >= kIdGraphDurationFirst && commandId <= kIdGraphDurationLast) {
    // The offset from the first duration id indexes the table: 33024 gives entry 4, which is 300
    // seconds.
    return g_graphDurationCommands[commandId - kIdGraphDurationFirst].seconds;
  }
  return std::nullopt;
}

bool GraphZoomInEnabled(bool logLoaded, int64_t displaySeconds) {
  // The comparison is strict, so at exactly kMinDisplaySeconds Zoom In is off.
  return logLoaded && displaySeconds > kMinDisplaySeconds;
}

bool GraphZoomOutEnabled(bool logLoaded, int64_t displaySeconds) {
  return logLoaded && displaySeconds < kMaxDisplaySeconds;
}

// Worked case: window 100..199, cursor 150, delta -150. The start would be -50, so the window
// becomes 0..99 with cursor 50. With recordEnd 250 and delta +100, the stop would be 299, so the
// window becomes 151..250 with cursor 201.
GraphWindowSeconds GraphMoveAndHold(const GraphWindowSeconds& window, int64_t recordEnd,
                                    int64_t delta) {
  const int64_t s = Bound(window.start), t = Bound(window.stop), k = Bound(window.cursor);
  const int64_t e = Bound(recordEnd);
  delta = Bound(delta);
  // The length is inclusive: a window of 100..199 is 100 seconds long.
  const int64_t length = t - s + 1;
  GraphWindowSeconds moved{s + delta, t + delta, k + delta};
  // The start is checked first; only a window that stays at or after second 0 is then held at the
  // record end.
  if (moved.start < 0) {
    moved = {0, length - 1, k - s};
  } else if (moved.stop > e) {
    moved.stop = e;
    moved.start = e - (length - 1);
    moved.cursor = moved.start + (k - s);
  }
  return moved;
}

GraphWindowSeconds GraphNavigation::WindowSeconds() const {
  return {SecondsFrom(timeRecordStart, timeDisplayStart),
          SecondsFrom(timeRecordStart, timeDisplayStop), SecondsFrom(timeRecordStart, timeCursor)};
}

int64_t GraphNavigation::RecordSeconds() const {
  return SecondsFrom(timeRecordStart, timeRecordEnd);
}

// Inverse of SecondsFrom: the record start plus second * 1000 ms, computed in 128 bits and
// saturated to the int64 range.
CMillisecondTime GraphNavigation::TimeOfSecond(int64_t second) const {
  const __int128 ms =
      static_cast<__int128>(timeRecordStart.Ms()) + static_cast<__int128>(second) * 1000;
  return CMillisecondTime(ms > INT64_MAX   ? INT64_MAX
                          : ms < INT64_MIN ? INT64_MIN
                                           : static_cast<int64_t>(ms));
}

std::optional<GraphAction> GraphWheelAction(const GraphNavigation& nav, int zDelta, bool ctrl,
                                            bool shift) {
  // A positive zDelta, a turn away from the user, takes the shorter rung.
  if (ctrl) {
    const std::optional<int64_t> seconds =
        zDelta > 0 ? ShorterRung(nav.zoomIndex) : LongerRung(nav.zoomIndex);
    if (!seconds) return std::nullopt;
    return Zoom(*seconds);
  }
  const GraphWindowSeconds w = nav.WindowSeconds();
  // Integer division truncates toward zero. A turn under 120 gives 0 notches and sets the same
  // window again, and -240 gives -2.
  const int64_t notches = zDelta / 120;
  // With Shift the unit is the inclusive window length, a page; otherwise it is the time grid step
  // of the last layout.
  const int64_t unit =
      shift ? Bound(w.stop) - Bound(w.start) + 1 : TimeGridStepSeconds(nav.timeStepIndex);
  return SetWindow(nav, GraphMoveAndHold(w, nav.RecordSeconds(), notches * unit));
}

std::optional<GraphAction> GraphScrollAction(const GraphNavigation& nav, GraphScrollCode code,
                                             const GraphScrollBarState& bar) {
  const GraphWindowSeconds w = nav.WindowSeconds();
  const int64_t length = Bound(w.stop) - Bound(w.start) + 1;
  const int64_t step = TimeGridStepSeconds(nav.timeStepIndex);
  const int64_t p = bar.pos;
  int64_t delta = 0;
  switch (code) {
    case GraphScrollCode::LineLeft: delta = -step; break;
    case GraphScrollCode::LineRight: delta = step; break;
    case GraphScrollCode::PageLeft: delta = -length; break;
    case GraphScrollCode::PageRight: delta = length; break;
    case GraphScrollCode::ThumbPosition: delta = 0; break;
    // A drag moves by the distance between the tracked position and the current one: pos 500 and
    // trackPos 620 give +120 seconds.
    case GraphScrollCode::ThumbTrack: delta = int64_t{bar.trackPos} - p; break;
    case GraphScrollCode::Other: return std::nullopt;
  }
  // Clamping keeps the bar's cursor position within [min, max]: pos 990, max 1000 and a page of
  // 3600 give a delta of 10.
  if (p + delta < bar.min)
    delta = int64_t{bar.min} - p;
  else if (p + delta > bar.max)
    delta = int64_t{bar.max} - p;
  // A delta of 0 after clamping, which includes every ThumbPosition, produces no action.
  if (delta == 0) return std::nullopt;
  return SetWindow(nav, GraphMoveAndHold(w, nav.RecordSeconds(), delta));
}

std::optional<CMillisecondTime> GraphClickTime(const GraphRect& plot, CMillisecondTime displayStart,
                                               int64_t displaySeconds, int x, int y) {
  if (x < plot.left || x >= plot.right || y < plot.top || y >= plot.bottom) return std::nullopt;
  const int64_t width = plot.Width();
  // Rounds to the nearest second; width is at least 1 here because x passed the half-open test.
  // With width 200 and 60 seconds shown, x 5 past left gives (300 + 100) / 200 = 2.
  const __int128 s =
      (static_cast<__int128>(displaySeconds) * (int64_t{x} - plot.left) + width / 2) / width;
  const __int128 ms = static_cast<__int128>(displayStart.Ms()) + s * 1000;
  return CMillisecondTime(ms > INT64_MAX   ? INT64_MAX
                          : ms < INT64_MIN ? INT64_MIN
                                           : static_cast<int64_t>(ms));
}

// A y equal to plot.top passes the click test but opens no menu here.
bool GraphContextMenuHit(const GraphRect& plot, int y) { return y > plot.top && y < plot.bottom; }

} // namespace zev
