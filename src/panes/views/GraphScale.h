// The graph's scales: the value grid steps, the calendar-aligned time grid with its 28 steps, the
// flooring of a time to the current grid step, the grid labels, and the vertical position of a
// value on the plot. Plain arithmetic, no display: the graph pane and its tests share it.
#pragma once

#include "document/MillisecondTime.h"

#include <cstdint>
#include <string>

namespace zev {

inline constexpr int kTimeGridStepCount = 28;
inline constexpr int kValueGridStepCount = 36;

// Time grid steps in seconds. The index also selects the flooring rule and the label class.
extern const int32_t g_nTimeGridSteps[kTimeGridStepCount];
// Value grid steps in thousandths: 1, 1.5, 2, 3, 5 over eight decades (10 .. 100,000,000).
extern const int32_t g_nValueGridSteps[kValueGridStepCount];

// The time step of a grid index, clamped into the table (index 0 before any layout).
int32_t TimeGridStepSeconds(int timeStepIndex);

// Index of the time step for `displaySeconds` spread over `labelCount` labels (raised to 1): the
// smallest step strictly longer than displaySeconds / labelCount, or the last one (4 years).
int ChooseTimeStepIndex(int64_t displaySeconds, int64_t labelCount);

// Value grid step for a range drawn with room for `labelCount` labels (raised to 1): the first of
// the four steps from the smallest one above range / labelCount that divides the range evenly,
// else that smallest one.
int32_t ChooseValueStep(int32_t range, int64_t labelCount);

// The value axis: from -(range / 10) up to range. A range of zero or less has no axis.
struct GraphValueAxis {
  int32_t range = 0;
  int32_t axisMin = 0;
  int64_t span = 0; // range - axisMin, at least 1 for a usable axis

  static GraphValueAxis ForRange(int32_t range);
  bool IsUsable() const { return range > 0 && span > 0; }

  // Vertical position of value v on a plot from plotTop to plotBottom: axisMin lies on the
  // bottom edge, range on the top edge, rounding to the nearest pixel. Computed in 64 bits and
  // wider, so any 32-bit value and any plot height give an exact result (which may lie far
  // outside the plot for a value outside the axis).
  int64_t ValueToY(int64_t v, int64_t plotTop, int64_t plotBottom) const;
};

// The latest grid boundary of the step `timeStepIndex` at or before t, on the local calendar.
// The millisecond is carried over. A time the calendar cannot convert (before 2000 or after
// 2100) is returned unchanged, so the grid still starts at a bounded place.
CMillisecondTime FloorToGridStep(CMillisecondTime t, int timeStepIndex);

// The label of a grid time for the step class of `timeStepIndex`; "N/A" for a time the calendar
// cannot convert. b24Hour selects the 24-hour clock, else the 12-hour one with Midnight and Noon.
std::u16string FormatGridLabel(CMillisecondTime t, int timeStepIndex, bool b24Hour);

} // namespace zev
