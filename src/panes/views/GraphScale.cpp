/*
 * Holds the grid step tables and the arithmetic that turns them into a time axis and a value axis.
 * It picks steps for a given label count, maps values to y, snaps a time down to a step boundary
 * and formats that boundary's label. A time step index addresses g_nTimeGridSteps. FloorToGridStep
 * and FormatGridLabel clamp the index and split it into the same bands: 0–5 seconds, 6–11 minutes,
 * 12–15 hours, 16–20 days, 21–24 months and 25 upward years. Values are in thousandths, like the
 * range.
 */
#include "panes/views/GraphScale.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace zev {

// Steps in seconds, ascending. ChooseTimeStepIndex relies on that order.
const int32_t g_nTimeGridSteps[kTimeGridStepCount] = {
    1,          2,          5,          10,         15,        30,    // seconds
    60,         120,        300,        600,        900,       1'800, // minutes
    3'600,      7'200,      14'400,     43'200,                       // hours
    86'400,     172'800,    432'000,    864'000,    1'296'000,        // days
    2'592'000,  5'184'000,  7'776'000,  15'552'000,                   // months
    31'536'000, 63'072'000, 126'144'000};                             // years

// Value steps in thousandths, ascending in a 1, 1.5, 2, 3, 5 pattern per decade.
const int32_t g_nValueGridSteps[kValueGridStepCount] = {
    10,      15,      20,      30,       50,       100,      150,      200,      300,
    500,     1000,    1500,    2000,     3000,     5000,     10000,    15000,    20000,
    30000,   50000,   100000,  150000,   200000,   300000,   500000,   1000000,  1500000,
    2000000, 3000000, 5000000, 10000000, 15000000, 20000000, 30000000, 50000000, 100000000};

int32_t TimeGridStepSeconds(int timeStepIndex) {
  // Clamping lets callers pass any index.
  return g_nTimeGridSteps[std::clamp(timeStepIndex, 0, kTimeGridStepCount - 1)];
}

int ChooseTimeStepIndex(int64_t displaySeconds, int64_t labelCount) {
  // s is seconds per label, and the first step strictly larger than s is chosen. A 3600 s window
  // with 10 labels gives s = 360, and 600 is picked. A label count of zero or less counts as 1.
  const int64_t s = displaySeconds / std::max<int64_t>(labelCount, 1);
  for (int i = 0; i < kTimeGridStepCount; ++i) {
    if (g_nTimeGridSteps[i] > s) return i;
  }
  return kTimeGridStepCount - 1;
}

int32_t ChooseValueStep(int32_t range, int64_t labelCount) {
  // The first step above range per label is a candidate. It or one of up to three larger steps is
  // used if it divides the range, so a grid line falls on the range itself. For range 45000 and 4
  // labels, v = 11250 and 15000 divides evenly.
  const int64_t v = range / std::max<int64_t>(labelCount, 1);
  int k = kValueGridStepCount - 1;
  for (int i = 0; i < kValueGridStepCount; ++i) {
    if (g_nValueGridSteps[i] > v) {
      k = i;
      break;
    }
  }
  for (int i = k; i < k + 4 && i < kValueGridStepCount; ++i) {
    if (range % g_nValueGridSteps[i] == 0) return g_nValueGridSteps[i];
  }
  return g_nValueGridSteps[k];
}

GraphValueAxis GraphValueAxis::ForRange(int32_t range) {
  GraphValueAxis axis;
  // A negative range is a configuration we cannot draw, the same as none.
  if (range <= 0) return axis;
  axis.range = range;
  // The axis reaches a tenth of the range below zero, truncated: range 1000 gives axisMin -100 and
  // span 1100.
  axis.axisMin = -(range / 10);
  axis.span = int64_t{range} - axis.axisMin;
  return axis;
}

int64_t GraphValueAxis::ValueToY(int64_t v, int64_t plotTop, int64_t plotBottom) const {
  // A default axis with span 0 puts every value on the plot bottom.
  if (span <= 0) return plotBottom;
  const __int128 height = static_cast<__int128>(plotBottom) - plotTop;
  // Worked in 128 bits so that the product cannot overflow. With range 1000 and a plot from 0 to
  // 110, v = 0 gives q = 100*110/1100 = 10, so y = 100. v = 1000 gives y = 0.
  const __int128 q = (static_cast<__int128>(v) - axisMin) * height / span;
  const __int128 r = q >= 0 ? q : q + 1;
  const __int128 y = static_cast<__int128>(plotTop) + height - r;
  constexpr int64_t lo = std::numeric_limits<int64_t>::min();
  constexpr int64_t hi = std::numeric_limits<int64_t>::max();
  return y < lo ? lo : y > hi ? hi : static_cast<int64_t>(y);
}

namespace {

// For zero-based fields. FloorOneBased does the same for days and months: day 17 with step 5 gives
// 16/5*5+1 = 16.
int FloorField(int x, int n) { return (x / n) * n; }
// Days and months count from 1.
int FloorOneBased(int x, int n) { return ((x - 1) / n) * n + 1; }

} // namespace

CMillisecondTime FloorToGridStep(CMillisecondTime t, int timeStepIndex) {
  DATE_TIME_FIELDS f{};
  // A time whose fields cannot be read is returned unchanged.
  if (!t.GetFields(f, 1)) return t;
  int year = f.year, month = f.month, day = f.day;
  int hour = f.hour, minute = f.minute, second = f.second;
  const int index = std::clamp(timeStepIndex, 0, kTimeGridStepCount - 1);

  static constexpr int kSecondSteps[] = {1, 2, 5, 10, 15, 30};
  static constexpr int kMinuteSteps[] = {1, 2, 5, 10, 15, 30};
  static constexpr int kHourSteps[] = {1, 2, 4, 12};
  static constexpr int kDaySteps[] = {1, 2, 5, 10, 15};
  static constexpr int kMonthSteps[] = {1, 2, 3, 6};
  static constexpr int kYearSteps[] = {1, 2, 4};

  if (index <= 5) {
    second = FloorField(second, kSecondSteps[index]);
  } else if (index <= 11) {
    minute = FloorField(minute, kMinuteSteps[index - 6]);
    second = 0;
  } else if (index <= 15) {
    hour = FloorField(hour, kHourSteps[index - 12]);
    minute = second = 0;
  } else if (index <= 20) {
    day = FloorOneBased(day, kDaySteps[index - 16]);
    hour = minute = second = 0;
  } else if (index == 21) {
    day = 1;
    hour = minute = second = 0;
  } else if (index <= 24) {
    month = FloorOneBased(month, kMonthSteps[index - 21]);
    day = 1;
    hour = minute = second = 0;
  } else {
    // Index 25..27 floors the year to a multiple of 1, 2 or 4, so 2023 with step 4 gives 2020.
    year = FloorField(year, kYearSteps[index - 25]);
    month = day = 1;
    hour = minute = second = 0;
  }
  CMillisecondTime result;
  result.FromFields(year, month, day, hour, minute, second, f.millisecond, 1);
  return result;
}

namespace {

std::u16string Widen(const char* text) {
  std::u16string out;
  // Each byte goes through unsigned char, so bytes of 0x80 and above become 0x80..0xFF rather than
  // negative values.
  for (const char* p = text; *p; ++p)
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  return out;
}

template <typename... Args>
std::u16string Format(const char* format, Args... args) {
  // snprintf cuts output longer than 63 characters.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return Widen(buffer);
}

// Two-digit year of a label. The calendar reaches back to the last hours of 1999 in local time;
// the remainder keeps those labels at 99 instead of a negative number.
int ShortYear(int year) { return ((year % 100) + 100) % 100; }

} // namespace

std::u16string FormatGridLabel(CMillisecondTime t, int timeStepIndex, bool b24Hour) {
  DATE_TIME_FIELDS f{};
  // "N/A" stands for a time whose fields cannot be read.
  if (!t.GetFields(f, 1)) return u"N/A";
  const int index = std::clamp(timeStepIndex, 0, kTimeGridStepCount - 1);
  const bool midnight = f.hour == 0 && f.minute == 0 && f.second == 0;
  const bool noon = f.hour == 12 && f.minute == 0 && f.second == 0;
  int hour = f.hour;
  const char* suffix = "";
  // Hour 0 reads as 12 AM, 12 as 12 PM and 13 as 1 PM.
  if (!b24Hour) {
    suffix = hour >= 12 ? " PM" : " AM";
    if (hour >= 12) hour -= 12;
    if (hour == 0) hour = 12;
  }
  const auto date = [&] { return Format("%d/%02d/%02d", f.month, f.day, ShortYear(f.year)); };

  // Second steps show h:mm:ss. On the 12-hour clock, exact midnight and noon read as words.
  if (index <= 5) {
    if (b24Hour) return Format("%d:%02d:%02d", hour, f.minute, f.second);
    if (midnight) return u"Midnight";
    if (noon) return u"Noon";
    return Format("%d:%02d:%02d%s", hour, f.minute, f.second, suffix);
  }
  if (index <= 11) {
    // A line at midnight shows the date in place of a time, marking where a new day begins.
    if (midnight) return date();
    if (!b24Hour && noon) return u"Noon";
    return Format("%d:%02d%s", hour, f.minute, suffix);
  }
  if (index <= 15) {
    if (midnight) return date();
    // Hour steps read like "13:00" on the 24-hour clock, and as the hour with AM or PM otherwise.
    if (b24Hour) return Format("%d:00", hour);
    if (noon) return u"Noon";
    return Format("%d%s", hour, suffix);
  }
  // Day steps show month/day/two-digit year, month steps month/two-digit year, and year steps the
  // full year.
  if (index <= 20) return date();
  if (index <= 24) return Format("%d/%02d", f.month, ShortYear(f.year));
  return Format("%d", f.year);
}

} // namespace zev
