/*
 * Checks CMillisecondTime, a signed millisecond count since 1970 UTC, against calendar fields. The
 * fields are in UTC or in a fixed local zone of UTC-8, with daylight time from the second Sunday
 * of March to the first Sunday of November. Value-to-fields conversion is tested on fixed cases,
 * against an independent civil calendar over the whole valid range, and by local round trips.
 * Fields-to-value conversion is tested on fixed cases, out-of-range fields and hostile inputs.
 * DayOfNthWeekday, the per-thread daylight bounds, the value type's operators and the layout of
 * DATE_TIME_FIELDS are checked as well.
 */
#include "document/MillisecondTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace zev {
namespace {

// Values passed as the local argument.
constexpr int kUtc = 0;
constexpr int kLocal = 1;

// DATE_TIME_FIELDS in plain ints. dayOfWeek counts from Sunday as 0, as 2024-03-10 shows.
struct Fields {
  int year, month, day, hour, minute, second, millisecond, dayOfWeek;
};

void ExpectFields(const DATE_TIME_FIELDS& f, const Fields& e) {
  EXPECT_EQ(f.year, e.year);
  EXPECT_EQ(f.month, e.month);
  EXPECT_EQ(f.day, e.day);
  EXPECT_EQ(f.hour, e.hour);
  EXPECT_EQ(f.minute, e.minute);
  EXPECT_EQ(f.second, e.second);
  EXPECT_EQ(f.millisecond, e.millisecond);
  EXPECT_EQ(f.dayOfWeek, e.dayOfWeek);
}

// A rejected conversion must set every byte of the fields to 0xFF. The struct has no padding (see
// the static_assert at the end), so every byte belongs to a field.
bool AllBytesFF(const DATE_TIME_FIELDS& f) {
  unsigned char bytes[sizeof f];
  std::memcpy(bytes, &f, sizeof f);
  for (unsigned char b : bytes)
    if (b != 0xFF) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Value -> fields

struct ToFieldsCase {
  const char* name;
  int64_t value;
  int local;
  Fields expected;
};

// The valid range runs from 2000-01-01 00:00 UTC, a Saturday, to 2100-01-01 07:59:59 UTC, which is
// 2099-12-31 23:59:59 local. For local fields the range test comes before the eight-hour shift, so
// the first value comes out in 1999.
const ToFieldsCase kToFieldsCases[] = {
    {"first valid value", 946'684'800'000, kUtc, {2000, 1, 1, 0, 0, 0, 0, 6}},
    {"last valid value", 4'102'473'599'000, kUtc, {2100, 1, 1, 7, 59, 59, 0, 5}},
    {"range test before shift", 946'684'800'000, kLocal, {1999, 12, 31, 16, 0, 0, 0, 5}},
    {"last valid value local", 4'102'473'599'000, kLocal, {2099, 12, 31, 23, 59, 59, 0, 4}},
    {"milliseconds kept", 946'684'800'999, kLocal, {1999, 12, 31, 16, 0, 0, 999, 5}},
    {"leap day 2000", 951'825'600'000, kUtc, {2000, 2, 29, 12, 0, 0, 0, 2}},
    {"end of 2024", 1'735'689'599'000, kUtc, {2024, 12, 31, 23, 59, 59, 0, 2}},
    // Daylight time starts at 02:00 standard on the 2nd Sunday of March (2024-03-10).
    {"last standard second in March", 1'710'064'799'000, kLocal, {2024, 3, 10, 1, 59, 59, 0, 0}},
    {"first daylight second", 1'710'064'800'000, kLocal, {2024, 3, 10, 3, 0, 0, 0, 0}},
    // ... and ends at 02:00 daylight on the 1st Sunday of November (2024-11-03).
    {"last daylight second", 1'730'624'399'000, kLocal, {2024, 11, 3, 1, 59, 59, 0, 0}},
    {"first standard second in November", 1'730'624'400'000, kLocal, {2024, 11, 3, 1, 0, 0, 0, 0}},
    {"summer is UTC-7", 1'719'860'400'000, kLocal, {2024, 7, 1, 12, 0, 0, 0, 1}},
    {"winter is UTC-8", 1'736'971'200'000, kLocal, {2025, 1, 15, 12, 0, 0, 0, 3}},
};

TEST(MillisecondTimeTest, MsToFieldsConvertsCases) {
  for (const ToFieldsCase& c : kToFieldsCases) {
    SCOPED_TRACE(c.name);
    DATE_TIME_FIELDS f;
    ASSERT_TRUE(CMillisecondTime::MsToFields(c.value, f, c.local));
    ExpectFields(f, c.expected);
    DATE_TIME_FIELDS g;
    ASSERT_TRUE(CMillisecondTime(c.value).GetFields(g, c.local));
    // The static form and GetFields on an instance must fill byte-identical fields.
    EXPECT_EQ(std::memcmp(&f, &g, sizeof f), 0);
  }
}

TEST(MillisecondTimeTest, MsToFieldsRejectsValuesOutsideRange) {
  // One millisecond before and after the range, the epoch, a negative value and both 64-bit
  // extremes.
  const int64_t outside[] = {946'684'799'999, 4'102'473'599'001, 0, -1, INT64_MIN, INT64_MAX};
  for (int64_t value : outside) {
    for (int local : {kUtc, kLocal}) {
      SCOPED_TRACE(value);
      // Zeroed first, so the 0xFF check proves that the failed call wrote the fields.
      DATE_TIME_FIELDS f{};
      EXPECT_FALSE(CMillisecondTime::MsToFields(value, f, local));
      EXPECT_TRUE(AllBytesFF(f));
    }
  }
}

// Days since 1970-01-01 to a civil date by an independent method (H. Hinnant's algorithm).
Fields CivilFromMs(int64_t ms) {
  const int64_t secs = ms / 1000;
  int64_t z = secs / 86400;
  const int64_t rest = secs % 86400;
  const int dow = static_cast<int>((z + 4) % 7);  // 1970-01-01 was a Thursday
  // Shifts day 0 to 0000-03-01, so each computed year starts in March and its leap day falls last;
  // an era is a 400-year block of 146'097 days. For 1970-01-01: z is 719'468, era 4, doe 135'080,
  // yoe 369, doy 306 and mp 10. That gives day 1, month 1 and year 369 + 1'600 + 1 = 1970.
  z += 719468;
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year,
          month,
          day,
          static_cast<int>(rest / 3600),
          static_cast<int>(rest % 3600 / 60),
          static_cast<int>(rest % 60),
          static_cast<int>(ms % 1000),
          dow};
}

// 200'000 random instants across the inclusive valid range must match the independent calendar in
// UTC and convert back exactly.
TEST(MillisecondTimeTest, UtcFieldsMatchIndependentCalendarOverWholeRange) {
  std::mt19937_64 random(12345);
  std::uniform_int_distribution<int64_t> pick(kMinFieldsMs, kMaxFieldsMs);
  for (int i = 0; i < 200'000; ++i) {
    const int64_t value = pick(random);
    DATE_TIME_FIELDS f;
    ASSERT_TRUE(CMillisecondTime::MsToFields(value, f, kUtc));
    const Fields e = CivilFromMs(value);
    ASSERT_TRUE(f.year == e.year && f.month == e.month && f.day == e.day && f.hour == e.hour &&
                f.minute == e.minute && f.second == e.second &&
                f.millisecond == e.millisecond && f.dayOfWeek == e.dayOfWeek)
        << value;
    // And back: UTC fields give the value again.
    ASSERT_EQ(CMillisecondTime::FromFieldsUtc(f.year, f.month, f.day, f.hour, f.minute, f.second,
                                              f.millisecond)
                  .Ms(),
              value);
  }
}

// Local fields and back give the same instant, except the hour repeated when daylight time ends,
// whose standard-time readings are taken as daylight time and so come back one hour early.
TEST(MillisecondTimeTest, LocalFieldsRoundTripEveryQuarterHour) {
  // 2000 and 2099 reach the ends of the valid range, where from and to are clamped to it. 2038
  // crosses 2^31 seconds since 1970.
  for (int year : {2000, 2007, 2024, 2025, 2038, 2099}) {
    SCOPED_TRACE(year);
    const int64_t from = std::max(kMinFieldsMs, CMillisecondTime::FromFieldsUtc(year, 1, 1).Ms());
    const int64_t to = std::min(kMaxFieldsMs, CMillisecondTime::FromFieldsUtc(year + 1, 1, 1).Ms());
    int repeated = 0;
    // Steps of 900'000 ms, a quarter hour.
    for (int64_t value = from; value < to; value += 900'000) {
      DATE_TIME_FIELDS f;
      ASSERT_TRUE(CMillisecondTime::MsToFields(value, f, kLocal));
      const CMillisecondTime back(f);
      // After daylight time ends, the clock reads 01:00 to 01:59 again, and converting those
      // standard-time fields back picks daylight time, one hour earlier. Its quarter hours 01:00,
      // 01:15, 01:30 and 01:45 are the four mismatches expected per year.
      if (back.Ms() != value) {
        ASSERT_EQ(back.Ms(), value - 3'600'000) << value;
        ASSERT_EQ(f.month, 11);
        ASSERT_EQ(f.hour, 1);
        ++repeated;
      }
    }
    EXPECT_EQ(repeated, 4);
  }
}

// ---------------------------------------------------------------------------------------------
// Fields -> value

struct FromFieldsCase {
  const char* name;
  int year, month, day, hour, minute, second, millisecond, local;
  int64_t expected;
};

// Fields need not be in range: day 32 of January is 2024-02-01, month 13 is the next January, and
// month 0 is the December before. Years before 1970 count as zero years. On the day daylight time
// starts, 02:00 is read as daylight (UTC-7), giving 09:00 UTC, an hour before 01:59:59 standard
// maps to. On the day it ends, 01:30 is read as daylight (08:30 UTC) and 02:00 as standard (10:00
// UTC).
const FromFieldsCase kFromFieldsCases[] = {
    {"epoch", 1970, 1, 1, 0, 0, 0, 0, kUtc, 0},
    {"years before 1970 add nothing", 1969, 1, 1, 0, 0, 0, 0, kUtc, 0},
    {"first valid value", 2000, 1, 1, 0, 0, 0, 0, kUtc, 946'684'800'000},
    {"last valid value", 2100, 1, 1, 7, 59, 59, 0, kUtc, 4'102'473'599'000},
    {"leap day", 2000, 2, 29, 12, 0, 0, 0, kUtc, 951'825'600'000},
    {"daylight starts at 02:00", 2024, 3, 10, 2, 0, 0, 0, kLocal, 1'710'061'200'000},
    {"standard until 01:59:59", 2024, 3, 10, 1, 59, 59, 0, kLocal, 1'710'064'799'000},
    {"repeated hour taken as daylight", 2024, 11, 3, 1, 30, 0, 0, kLocal, 1'730'622'600'000},
    {"standard again at 02:00", 2024, 11, 3, 2, 0, 0, 0, kLocal, 1'730'628'000'000},
    {"milliseconds", 2024, 7, 1, 12, 0, 0, 250, kLocal, 1'719'860'400'250},
    {"midwinter", 2025, 1, 15, 12, 0, 0, 0, kLocal, 1'736'971'200'000},
    {"days count on", 2024, 1, 32, 0, 0, 0, 0, kUtc, 1'706'745'600'000},  // 2024-02-01
    {"month 13 is next January", 2024, 13, 1, 0, 0, 0, 0, kUtc, 1'735'689'600'000},
    {"month 0 is last December", 2025, 0, 1, 0, 0, 0, 0, kUtc, 1'733'011'200'000},
};

TEST(MillisecondTimeTest, FromFieldsConvertsCases) {
  for (const FromFieldsCase& c : kFromFieldsCases) {
    SCOPED_TRACE(c.name);
    CMillisecondTime t;
    EXPECT_EQ(t.FromFields(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond,
                           c.local)
                  .Ms(),
              c.expected);
  }
}

// Only 1 selects local time: local argument 2 gives the same instant as 0.
TEST(MillisecondTimeTest, OnlyLocalOneShifts) {
  CMillisecondTime utc, other;
  utc.FromFields(2024, 7, 1, 12, 0, 0, 0, 0);
  other.FromFields(2024, 7, 1, 12, 0, 0, 0, 2);
  EXPECT_EQ(utc, other);
}

TEST(MillisecondTimeTest, ConstructorFromFieldsReadsLocalAndIgnoresDayOfWeek) {
  // The aggregate follows declaration order: year 2024, millisecond 250, month 7, day 1, hour 12,
  // minute 0, second 0, dayOfWeek 3. The fields are read as local time. 2024-07-01 was a Monday,
  // not weekday 3, yet the result is that Monday's noon.
  DATE_TIME_FIELDS f{2024, 250, 7, 1, 12, 0, 0, 3};
  EXPECT_EQ(CMillisecondTime(f).Ms(), 1'719'860'400'250);
}

// 2000 is a leap year (divisible by 400), and 2100 is not (divisible by 100 only). So February 28
// to March 1 spans two days in the first and one day in the second.
TEST(MillisecondTimeTest, GregorianLeapYears) {
  const int64_t day = 86'400'000;
  EXPECT_EQ(CMillisecondTime::FromFieldsUtc(2000, 3, 1) - CMillisecondTime::FromFieldsUtc(2000, 2, 28),
            2 * day);
  EXPECT_EQ(CMillisecondTime::FromFieldsUtc(2100, 3, 1) - CMillisecondTime::FromFieldsUtc(2100, 2, 28),
            day);
  EXPECT_EQ(CMillisecondTime::FromFieldsUtc(2001, 1, 1) - CMillisecondTime::FromFieldsUtc(2000, 1, 1),
            366 * day);
  EXPECT_EQ(CMillisecondTime::FromFieldsUtc(2101, 1, 1) - CMillisecondTime::FromFieldsUtc(2100, 1, 1),
            365 * day);
}

// Fields nobody checked must neither overflow nor loop for long; a result past the 64-bit range
// sticks at its limit.
TEST(MillisecondTimeTest, HostileFieldsNeitherOverflowNorHang) {
  // Every combination of these values for year, month and the remaining fields, once in UTC and
  // once local: 2 × 9 × 9 × 9 = 1'458 conversions, which must all finish within five seconds.
  const int extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 12, 13, INT_MAX - 1, INT_MAX};
  const auto started = std::chrono::steady_clock::now();
  for (int local : {kUtc, kLocal}) {
    for (int year : extremes)
      for (int month : extremes)
        for (int other : extremes) {
          CMillisecondTime t;
          t.FromFields(year, month, other, other, other, other, other, local);
          DATE_TIME_FIELDS f;
          (void)t.GetFields(f, local);
        }
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

  CMillisecondTime t;
  // INT_MAX years exceed the 64-bit range, so the result sticks at INT64_MAX.
  EXPECT_EQ(t.FromFields(INT_MAX, 1, 1, 0, 0, 0, 0, kUtc).Ms(), INT64_MAX);
  EXPECT_EQ(t.FromFields(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, kLocal).Ms(),
            INT64_MAX);
  // A huge year that still fits: 292,000,000 is about 9.2e18 ms, within the 64-bit range.
  EXPECT_EQ(t.FromFields(292'000'000, 1, 1, 0, 0, 0, 0, kUtc).Ms() -
                t.FromFields(291'999'999, 1, 1, 0, 0, 0, 0, kUtc).Ms(),
            365LL * 86'400'000);
  // Every year up to 1970 counts no years: only the day fields remain.
  EXPECT_EQ(t.FromFields(INT_MIN, 1, 2, 0, 0, 0, 0, kUtc).Ms(), 86'400'000);
}

// ---------------------------------------------------------------------------------------------
// Day of the n-th weekday

TEST(MillisecondTimeTest, DayOfNthWeekday) {
  struct Case {
    int year, month, week, weekday, expected;
  };
  // Week 5 means the last such weekday when the month has only four, and the weekday counts from
  // Sunday as 0. A month outside 1..12 gives 0.
  const Case cases[] = {
      {2024, 3, 2, 0, 10},  // daylight start
      {2024, 11, 1, 0, 3},  // daylight end
      {2024, 9, 5, 0, 29},  // a fifth Sunday exists
      {2024, 2, 5, 0, 25},  // February 2024 has four Sundays: the last
      {2024, 2, 5, 4, 29},  // ... and five Thursdays, the last on the leap day
      {2023, 2, 5, 2, 28},  // the last Tuesday of a common February
      {2024, 3, 1, 5, 1},   // 2024-03-01 was a Friday
      {2024, 3, 1, 6, 2},
      {2024, 3, 1, 4, 7},   // weekday before the 1st: the following week
      {2025, 3, 2, 0, 9},
      {2025, 11, 1, 0, 2},
      {2024, 0, 1, 0, 0},   // no such month
      {2024, 13, 1, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DayOfNthWeekday(c.year, c.month, c.week, c.weekday), c.expected)
        << c.year << "-" << c.month << " week " << c.week << " weekday " << c.weekday;
}

// ---------------------------------------------------------------------------------------------
// The daylight bounds are kept per thread: threads converting different years at the same time
// always get their own year's bounds.

TEST(MillisecondTimeTest, ConcurrentConversionsOfDifferentYearsStayCorrect) {
  struct Probe {
    int year;
    int64_t utcNoon;  // 12:00 local daylight time on July 1st, as UTC
  };
  const Probe probes[] = {
      {2024, CMillisecondTime::FromFieldsUtc(2024, 7, 1, 19).Ms()},
      {2025, CMillisecondTime::FromFieldsUtc(2025, 7, 1, 19).Ms()},
      {2031, CMillisecondTime::FromFieldsUtc(2031, 7, 1, 19).Ms()},
      {2042, CMillisecondTime::FromFieldsUtc(2042, 7, 1, 19).Ms()},
  };
  std::atomic<int> failures{0};
  // All threads spin on this flag, so their conversions start together and overlap.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (const Probe& p : probes) {
    threads.emplace_back([&failures, &go, p] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 20'000; ++i) {
        DATE_TIME_FIELDS f;
        if (!CMillisecondTime::MsToFields(p.utcNoon, f, kLocal) || f.year != p.year ||
            f.hour != 12 || f.minute != 0)
          ++failures;
        if (CMillisecondTime::FromFieldsLocal(p.year, 7, 1, 12).Ms() != p.utcNoon) ++failures;
        // Moves this thread's bounds to the next year, so each iteration must set them again for
        // p.year. If the bounds were shared between threads, one thread's update could put
        // another's conversion on the wrong year.
        CMillisecondTime::UpdateDaylightBounds(p.year + 1);
      }
    });
  }
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

// ---------------------------------------------------------------------------------------------
// The value type

static_assert(CMillisecondTime(5) + 3 == CMillisecondTime(8));
// Subtracting two instants yields a plain signed millisecond count.
static_assert(CMillisecondTime(5) - CMillisecondTime(8) == -3);
static_assert(CMillisecondTime(-1) < CMillisecondTime(0));  // signed
static_assert(CMillisecondTime().Ms() == 0);
// Ten bytes, with month at offset 4 and dayOfWeek last at 9. With no padding, memcmp and the 0xFF
// check see only field bytes.
static_assert(sizeof(DATE_TIME_FIELDS) == 10 && offsetof(DATE_TIME_FIELDS, month) == 4 &&
              offsetof(DATE_TIME_FIELDS, dayOfWeek) == 9);
// Offsets in minutes: -480 matches the UTC-8 standard time of the cases, and -60 the one-hour
// daylight shift between the March and November rules.
static_assert(g_timeZoneRule.bias == -480 && g_timeZoneRule.daylightBias == -60 &&
              g_timeZoneRule.daylightStart.month == 3 && g_timeZoneRule.daylightEnd.month == 11);

} // namespace
} // namespace zev
