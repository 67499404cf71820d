#include "document/MillisecondTime.h"

#include <cstring>
#include <limits>

namespace zev {
namespace {

constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kSakamotoOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};

constexpr int64_t kLeapYearSeconds = 31'622'400;
constexpr int64_t kCommonYearSeconds = 31'536'000;
constexpr int64_t kMsPerMinute = 60'000;

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Leap days in the years 1 .. y (y >= 0).
int64_t LeapDaysThrough(int64_t y) { return y / 4 - y / 100 + y / 400; }

// Seconds of the whole years from 1970 up to year - 1; nothing for a year of 1970 or less.
// Counted arithmetically so that a huge year costs no loop.
int64_t SecondsOfYearsBefore(int64_t year) {
  if (year <= 1970) return 0;
  const int64_t days = 365 * (year - 1970) + LeapDaysThrough(year - 1) - LeapDaysThrough(1969);
  return SaturatingMul(days, 86'400);
}

// Sakamoto's method, 0 = Sunday. month is 1..12.
int DayOfWeek(int64_t year, int month, int64_t day) {
  const int64_t y = month < 3 ? year - 1 : year;
  const int64_t w = (y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) +
                     kSakamotoOffset[month - 1] + day % 7) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

int64_t DaysInMonth(int64_t year, int month) {
  return kDaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int64_t DayOfNthWeekday64(int64_t year, int month, int64_t week, int64_t weekday) {
  if (month < 1 || month > 12) return 0;
  const int64_t length = DaysInMonth(year, month);
  const int64_t w1 = DayOfWeek(year, month, 1);
  int64_t day = weekday < w1 ? weekday - w1 + 1 + 7 * week : weekday - w1 + 1 + 7 * (week - 1);
  if (day > length) day -= 7;
  return day;
}

// The clock reading of the fields as a count of milliseconds, without any zone shift.
// A month outside 1..12 carries whole years into the year.
int64_t FieldsToMs(int64_t year, int month, int64_t day, int64_t hour, int64_t minute,
                   int64_t second, int64_t millisecond) {
  const int64_t monthIndex = static_cast<int64_t>(month) - 1;
  const int64_t carry = FloorDiv(monthIndex, 12);
  year += carry;
  const int m = static_cast<int>(monthIndex - carry * 12) + 1;

  int64_t daysBefore = kDaysBeforeMonth[m - 1];
  if (m > 2 && IsLeapYear(year)) ++daysBefore;

  int64_t seconds = (day - 1 + daysBefore) * 86'400 + hour * 3'600 + minute * 60;
  seconds = SaturatingAdd(seconds, SecondsOfYearsBefore(year));
  int64_t value = SaturatingMul(seconds, 1'000);
  value = SaturatingAdd(value, second * 1'000);
  return SaturatingAdd(value, millisecond);
}

// Daylight time as clock readings of local standard time: start <= t < end. Kept per thread so
// that a worker formatting times of one year never reads bounds another thread filled for another.
struct DaylightBounds {
  int64_t year = std::numeric_limits<int64_t>::min();  // no year yet
  int64_t start = 0;
  int64_t end = 0;
};
thread_local DaylightBounds t_daylight;

const DaylightBounds& DaylightBoundsFor(int64_t year) {
  DaylightBounds& cache = t_daylight;
  if (cache.year == year) return cache;
  cache.year = year;
  const TIME_ZONE_TRANSITION& s = g_timeZoneRule.daylightStart;
  const TIME_ZONE_TRANSITION& e = g_timeZoneRule.daylightEnd;
  if (s.month != 0 && e.month != 0) {
    cache.start = FieldsToMs(year, s.month, DayOfNthWeekday64(year, s.month, s.week, s.weekday),
                             s.hour, s.minute, s.second, 0);
    // The daylight end is a daylight clock reading: held as standard time.
    cache.end = SaturatingAdd(FieldsToMs(year, e.month, DayOfNthWeekday64(year, e.month, e.week, e.weekday),
                                         e.hour, e.minute, e.second, 0),
                              g_timeZoneRule.daylightBias * kMsPerMinute);
  } else {
    cache.start = 0;
    cache.end = 0;
  }
  return cache;
}

} // namespace

bool IsLeapYear(int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DayOfNthWeekday(int year, int month, int week, int weekday) {
  return static_cast<int>(DayOfNthWeekday64(year, month, week, weekday));
}

CMillisecondTime::CMillisecondTime(const DATE_TIME_FIELDS& fields) {
  FromFields(fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second,
             fields.millisecond, 1);
}

CMillisecondTime& CMillisecondTime::FromFields(int year, int month, int day, int hour, int minute,
                                               int second, int millisecond, int local) {
  int64_t value = FieldsToMs(year, month, day, hour, minute, second, millisecond);
  if (local == 1) {
    const int64_t month0 = static_cast<int64_t>(month) - 1;
    const DaylightBounds& bounds = DaylightBoundsFor(year + FloorDiv(month0, 12));
    const int64_t daylightBiasMs = g_timeZoneRule.daylightBias * kMsPerMinute;
    // A reading in the hour repeated at the end of daylight time is taken as daylight time.
    if (bounds.start <= value && value < SaturatingAdd(bounds.end, -daylightBiasMs))
      value = SaturatingAdd(value, daylightBiasMs);
    value = SaturatingAdd(value, -g_timeZoneRule.bias * kMsPerMinute);
  }
  m_ms = value;
  return *this;
}

CMillisecondTime CMillisecondTime::FromFieldsUtc(int year, int month, int day, int hour,
                                                 int minute, int second, int millisecond) {
  CMillisecondTime t;
  return t.FromFields(year, month, day, hour, minute, second, millisecond, 0);
}

CMillisecondTime CMillisecondTime::FromFieldsLocal(int year, int month, int day, int hour,
                                                   int minute, int second, int millisecond) {
  CMillisecondTime t;
  return t.FromFields(year, month, day, hour, minute, second, millisecond, 1);
}

bool CMillisecondTime::MsToFields(int64_t value, DATE_TIME_FIELDS& fields, int local) {
  if (value < kMinFieldsMs || value > kMaxFieldsMs) {
    std::memset(&fields, 0xFF, sizeof fields);
    return false;
  }
  if (local == 1) value += g_timeZoneRule.bias * kMsPerMinute;

  const int64_t wholeSeconds = value / 1'000;
  int64_t seconds = wholeSeconds;
  // The range check keeps this to at most ~130 steps.
  int64_t year = 1970;
  for (;;) {
    const int64_t length = IsLeapYear(year) ? kLeapYearSeconds : kCommonYearSeconds;
    if (seconds < length) break;
    seconds -= length;
    ++year;
  }

  if (local == 1) {
    const DaylightBounds& bounds = DaylightBoundsFor(year);
    // The rule never reaches the end of a year, so the year stays.
    if (bounds.start <= value && value < bounds.end)
      seconds -= g_timeZoneRule.daylightBias * 60;
  }

  int month = 1;
  while (month < 12 && seconds >= DaysInMonth(year, month) * 86'400) {
    seconds -= DaysInMonth(year, month) * 86'400;
    ++month;
  }
  const int64_t day = seconds / 86'400 + 1;
  const int64_t rest = seconds % 86'400;

  fields.year = static_cast<int16_t>(year);
  fields.millisecond = static_cast<int16_t>(value - wholeSeconds * 1'000);
  fields.month = static_cast<int8_t>(month);
  fields.day = static_cast<int8_t>(day);
  fields.hour = static_cast<int8_t>(rest / 3'600);
  fields.minute = static_cast<int8_t>(rest % 3'600 / 60);
  fields.second = static_cast<int8_t>(rest % 60);
  fields.dayOfWeek = static_cast<int8_t>(DayOfWeek(year, month, day));
  return true;
}

void CMillisecondTime::UpdateDaylightBounds(int year) { DaylightBoundsFor(year); }

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r))
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                              : std::numeric_limits<int64_t>::max();
  return r;
}

int64_t WholeSecondsFrom(CMillisecondTime from, CMillisecondTime time) {
  const __int128 difference = static_cast<__int128>(time.Ms()) - from.Ms();
  return static_cast<int64_t>(difference / 1000);
}

} // namespace zev
