// One instant of the viewer: milliseconds since 1970-01-01 00:00:00 UTC, with the conversions to
// and from calendar fields on the Gregorian calendar, with or without the shift to the controller's
// fixed local time zone (UTC-8, daylight time UTC-7 from the 2nd Sunday of March to the 1st Sunday
// of November). No platform time-zone service is consulted.
#pragma once

#include <compare>
#include <cstdint>

namespace zev {

// Broken-down time. A record whose conversion failed has all ten bytes 0xFF.
struct DATE_TIME_FIELDS {
  int16_t year;
  int16_t millisecond;
  int8_t month;
  int8_t day;
  int8_t hour;
  int8_t minute;
  int8_t second;
  int8_t dayOfWeek;  // 0 = Sunday
};
static_assert(sizeof(DATE_TIME_FIELDS) == 10);

// A daylight transition: the week-th weekday of month (week 5 = the last one) at the given time.
struct TIME_ZONE_TRANSITION {
  uint8_t month;  // 1..12; 0 = no daylight time
  uint8_t week;   // 1..5
  uint8_t weekday;  // 0 = Sunday
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
};
static_assert(sizeof(TIME_ZONE_TRANSITION) == 6);

struct TIME_ZONE_RULE {
  int16_t bias;          // minutes added to UTC to give standard local time
  int16_t standardBias;  // not read
  int16_t daylightBias;  // minutes; daylight time is standard time minus this
  TIME_ZONE_TRANSITION daylightStart;
  TIME_ZONE_TRANSITION daylightEnd;
  uint8_t reserved[2];
};
static_assert(sizeof(TIME_ZONE_RULE) == 20);

// The controller's time zone. Never written.
inline constexpr TIME_ZONE_RULE g_timeZoneRule = {
    -480, 0, -60, {3, 2, 0, 2, 0, 0}, {11, 1, 0, 2, 0, 0}, {0, 0}};

// Valid range of MsToFields (UTC): 2000-01-01 00:00:00 .. 2100-01-01 07:59:59.
inline constexpr int64_t kMinFieldsMs = 946'684'800'000;
inline constexpr int64_t kMaxFieldsMs = 4'102'473'599'000;

class CMillisecondTime {
public:
  constexpr CMillisecondTime() = default;
  explicit constexpr CMillisecondTime(int64_t ms) : m_ms(ms) {}
  // The fields read as local time; the day of week is ignored.
  explicit CMillisecondTime(const DATE_TIME_FIELDS& fields);

  // Sets the value from calendar fields, read as local time when local is 1 and as UTC
  // otherwise. The fields are not range-checked: out-of-range days, hours and so on count on
  // linearly, a month outside 1..12 carries into the year, and a result beyond the 64-bit range
  // saturates at its limit instead of wrapping.
  CMillisecondTime& FromFields(int year, int month, int day, int hour, int minute, int second,
                               int millisecond, int local);
  static CMillisecondTime FromFieldsUtc(int year, int month, int day, int hour = 0,
                                        int minute = 0, int second = 0, int millisecond = 0);
  static CMillisecondTime FromFieldsLocal(int year, int month, int day, int hour = 0,
                                          int minute = 0, int second = 0, int millisecond = 0);

  bool GetFields(DATE_TIME_FIELDS& fields, int local) const {
    return MsToFields(m_ms, fields, local);
  }
  // False (and all bytes 0xFF) for a value outside kMinFieldsMs .. kMaxFieldsMs.
  static bool MsToFields(int64_t value, DATE_TIME_FIELDS& fields, int local);

  // Brings the calling thread's daylight-bounds cache to the year. Each thread keeps its own
  // cache, so a conversion never sees the bounds of a year another thread asked for.
  static void UpdateDaylightBounds(int year);

  constexpr int64_t Ms() const { return m_ms; }

  friend constexpr bool operator==(CMillisecondTime, CMillisecondTime) = default;
  friend constexpr auto operator<=>(CMillisecondTime, CMillisecondTime) = default;

  constexpr CMillisecondTime operator+(int64_t ms) const { return CMillisecondTime(m_ms + ms); }
  constexpr CMillisecondTime operator-(int64_t ms) const { return CMillisecondTime(m_ms - ms); }
  constexpr int64_t operator-(CMillisecondTime other) const { return m_ms - other.m_ms; }
  constexpr CMillisecondTime& operator+=(int64_t ms) {
    m_ms += ms;
    return *this;
  }
  constexpr CMillisecondTime& operator-=(int64_t ms) {
    m_ms -= ms;
    return *this;
  }

private:
  int64_t m_ms = 0;
};

// Day of the month (1..31) of the week-th weekday (0 = Sunday) of the month; week 5 gives the
// last such weekday. 0 for a month outside 1..12.
int DayOfNthWeekday(int year, int month, int week, int weekday);

// Overflow-free time arithmetic: times from a hostile header, a typed window or a caller of the
// document can lie anywhere in the 64-bit range, and a result past it sticks at the limit
// (far outside any time that can be shown) instead of wrapping.
int64_t SaturatingAdd(int64_t a, int64_t b);
int64_t SaturatingMul(int64_t a, int64_t b);
// time + seconds x 1,000 ms, saturated.
inline CMillisecondTime AddSeconds(CMillisecondTime time, int64_t seconds) {
  return CMillisecondTime(SaturatingAdd(time.Ms(), SaturatingMul(seconds, 1000)));
}
// Whole seconds from `from` to `time`, truncated toward zero (half a second before is second 0);
// exact for any two times (the difference is formed without overflow).
int64_t WholeSecondsFrom(CMillisecondTime from, CMillisecondTime time);

bool IsLeapYear(int64_t year);

} // namespace zev
