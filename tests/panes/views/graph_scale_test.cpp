// The graph's step choices, value positions, time flooring and grid labels.
#include "panes/views/GraphScale.h"

#include <gtest/gtest.h>

#include <climits>

namespace zev {
namespace {

CMillisecondTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       int ms = 0) {
  return CMillisecondTime::FromFieldsLocal(year, month, day, hour, minute, second, ms);
}

TEST(GraphScaleTest, TimeStepTableHas28CalendarSteps) {
  EXPECT_EQ(g_nTimeGridSteps[0], 1);
  EXPECT_EQ(g_nTimeGridSteps[10], 900);
  EXPECT_EQ(g_nTimeGridSteps[15], 43200);
  EXPECT_EQ(g_nTimeGridSteps[21], 2592000);
  EXPECT_EQ(g_nTimeGridSteps[27], 126144000);
  for (int i = 1; i < kTimeGridStepCount; ++i)
    EXPECT_LT(g_nTimeGridSteps[i - 1], g_nTimeGridSteps[i]);
  EXPECT_EQ(g_nValueGridSteps[0], 10);
  EXPECT_EQ(g_nValueGridSteps[15], 10000);
  EXPECT_EQ(g_nValueGridSteps[35], 100000000);
}

TEST(GraphScaleTest, TimeStepIsTheFirstLongerThanOneLabelsShare) {
  struct Case {
    int64_t seconds, labels;
    int index;
  };
  const Case cases[] = {
      {7200, 12, 10},   // 600 s per label: 15 minutes
      {7200, 0, 14},    // no room counts as one label: 7200 s -> 4 hours
      {60 * 11, 11, 7}, // exactly 60 s per label needs the next step (2 minutes)
      {0, 10, 0},
      {628992000, 1, 27}, // 20 years on a narrow graph keep the 4-year step
      {126143999, 1, 27},
      {126144000, 1, 27},
      {int64_t{1} << 40, 1, 27}, // longer than any 32-bit window
      {10, 100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseTimeStepIndex(c.seconds, c.labels), c.index) << c.seconds << " / " << c.labels;
  }
}

TEST(GraphScaleTest, ValueStepPrefersOneThatDividesTheRange) {
  struct Case {
    int32_t range;
    int64_t labels;
    int32_t step;
  };
  const Case cases[] = {
      {100000, 15, 10000},       // v = 6666, 10000 divides 100000
      {25000, 9, 5000},          // v = 2777: 3000 does not divide, 5000 does
      {1234567, 10, 150000},     // no candidate divides: the smallest one
      {5, 1, 10},                // below the table
      {INT_MAX, 1, 100000000},   // beyond the table: the last step alone
      {100000000, 0, 100000000}, // no room counts as one label; k = 35 and it divides
      {2000, 20, 200},           // v = 100: 150 does not divide, 200 does
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseValueStep(c.range, c.labels), c.step) << c.range << " / " << c.labels;
  }
}

TEST(GraphScaleTest, ValueAxisRunsFromATenthBelowZeroToTheRange) {
  const GraphValueAxis axis = GraphValueAxis::ForRange(1000);
  EXPECT_EQ(axis.axisMin, -100);
  EXPECT_EQ(axis.span, 1100);
  EXPECT_EQ(GraphValueAxis::ForRange(5).axisMin, 0);
  EXPECT_TRUE(GraphValueAxis::ForRange(1).IsUsable());
  // A range near the 32-bit limit has a span beyond it.
  EXPECT_EQ(GraphValueAxis::ForRange(INT_MAX).span, int64_t{INT_MAX} + INT_MAX / 10);
  // No range and a negative range both give no axis.
  EXPECT_FALSE(GraphValueAxis::ForRange(0).IsUsable());
  EXPECT_FALSE(GraphValueAxis::ForRange(-1000).IsUsable());
  EXPECT_FALSE(GraphValueAxis::ForRange(INT_MIN).IsUsable());
}

TEST(GraphScaleTest, ValueToYRoundsAndMapsTheAxisOntoThePlotEdges) {
  const GraphValueAxis axis = GraphValueAxis::ForRange(1000); // -100 .. 1000 on 110 pixels
  struct Case {
    int64_t v, y;
  };
  const Case cases[] = {
      {1000, 10},                          // the range on the top edge
      {-100, 120},                         // the axis minimum on the bottom edge
      {0, 110},    {500, 60}, {-110, 120}, // q = -1 rounds back onto the bottom edge
      {-120, 121},                         // q = -2 lies below it
      {1010, 9},                           // above the top edge
  };
  for (const Case& c : cases) EXPECT_EQ(axis.ValueToY(c.v, 10, 120), c.y) << c.v;
}

TEST(GraphScaleTest, ValueToYDoesNotOverflowAtTheLimits) {
  const GraphValueAxis axis = GraphValueAxis::ForRange(INT_MAX);
  const int64_t top = 0, bottom = 2'000'000'000;
  EXPECT_EQ(axis.ValueToY(INT_MAX, top, bottom), top);
  EXPECT_EQ(axis.ValueToY(axis.axisMin, top, bottom), bottom);
  // Far below the axis: a large but exact position, not a wrapped one.
  EXPECT_GT(axis.ValueToY(INT_MIN, top, bottom), bottom);
  EXPECT_LT(axis.ValueToY(INT_MIN, top, bottom), 3 * bottom);
}

TEST(GraphScaleTest, FloorToGridStepFallsOnLocalCalendarBoundaries) {
  struct Case {
    int index;
    CMillisecondTime from, expected;
  };
  const CMillisecondTime t = Local(2024, 8, 17, 14, 37, 12);
  const Case cases[] = {
      {0, t, t},
      {1, Local(2024, 8, 17, 14, 37, 13), Local(2024, 8, 17, 14, 37, 12)},
      {4, t, Local(2024, 8, 17, 14, 37, 0)},
      {5, Local(2024, 8, 17, 14, 37, 45), Local(2024, 8, 17, 14, 37, 30)},
      {6, t, Local(2024, 8, 17, 14, 37, 0)},
      {8, t, Local(2024, 8, 17, 14, 35, 0)},
      {11, t, Local(2024, 8, 17, 14, 30, 0)},
      {12, t, Local(2024, 8, 17, 14, 0, 0)},
      {13, t, Local(2024, 8, 17, 14, 0, 0)},
      {14, t, Local(2024, 8, 17, 12, 0, 0)},
      {15, Local(2024, 8, 17, 11, 59, 59), Local(2024, 8, 17, 0, 0, 0)},
      {16, t, Local(2024, 8, 17)},
      {17, Local(2024, 8, 18, 3), Local(2024, 8, 17)},  // days 1, 3, 5 ...
      {18, t, Local(2024, 8, 16)},                      // days 1, 6, 11, 16 ...
      {20, Local(2024, 8, 31, 23), Local(2024, 8, 31)}, // days 1, 16, 31
      {21, t, Local(2024, 8, 1)},
      {22, t, Local(2024, 7, 1)}, // months 1, 3, 5, 7 ...
      {23, t, Local(2024, 7, 1)}, // 90 days: quarters
      {24, t, Local(2024, 7, 1)},
      {25, t, Local(2024, 1, 1)},
      {26, t, Local(2024, 1, 1)},
      {26, Local(2023, 5, 2), Local(2022, 1, 1)},
      {27, Local(2023, 5, 2), Local(2020, 1, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloorToGridStep(c.from, c.index).Ms(), c.expected.Ms()) << "index " << c.index;
  }
}

TEST(GraphScaleTest, FloorToGridStepKeepsTheMillisecond) {
  EXPECT_EQ(FloorToGridStep(Local(2024, 8, 17, 14, 37, 12, 345), 12).Ms(),
            Local(2024, 8, 17, 14, 0, 0, 345).Ms());
}

TEST(GraphScaleTest, FloorToGridStepLeavesTimesTheCalendarCannotConvert) {
  const CMillisecondTime before2000(kMinFieldsMs - 1);
  const CMillisecondTime after2100(kMaxFieldsMs + 1);
  for (int index : {0, 12, 21, 27}) {
    EXPECT_EQ(FloorToGridStep(before2000, index), before2000);
    EXPECT_EQ(FloorToGridStep(after2100, index), after2100);
    EXPECT_EQ(FormatGridLabel(before2000, index, true), u"N/A");
    EXPECT_EQ(FormatGridLabel(after2100, index, false), u"N/A");
  }
}

TEST(GraphScaleTest, GridLabelsShowWhatTheStepClassNeeds) {
  struct Case {
    CMillisecondTime t;
    int index;
    const char16_t* h24;
    const char16_t* h12;
  };
  const Case cases[] = {
      {Local(2024, 3, 5), 3, u"0:00:00", u"Midnight"},
      {Local(2024, 3, 5), 8, u"3/05/24", u"3/05/24"},  // midnight with a minute step
      {Local(2024, 3, 5), 13, u"3/05/24", u"3/05/24"}, // and with an hour step
      {Local(2024, 3, 5, 12), 3, u"12:00:00", u"Noon"},
      {Local(2024, 3, 5, 12), 8, u"12:00", u"Noon"},
      {Local(2024, 3, 5, 12), 13, u"12:00", u"Noon"},
      {Local(2024, 3, 5, 14, 5, 9), 0, u"14:05:09", u"2:05:09 PM"},
      {Local(2024, 3, 5, 0, 0, 30), 5, u"0:00:30", u"12:00:30 AM"},
      {Local(2024, 3, 5, 12, 30), 11, u"12:30", u"12:30 PM"},
      {Local(2024, 3, 5, 0, 30), 11, u"0:30", u"12:30 AM"},
      {Local(2024, 3, 5, 9, 15), 10, u"9:15", u"9:15 AM"},
      {Local(2024, 3, 5, 14), 12, u"14:00", u"2 PM"},
      {Local(2024, 3, 5, 4), 14, u"4:00", u"4 AM"},
      {Local(2024, 8, 17), 16, u"8/17/24", u"8/17/24"},
      {Local(2024, 8, 17, 6), 20, u"8/17/24", u"8/17/24"}, // a day step shows the date alone
      {Local(2024, 7, 1), 23, u"7/24", u"7/24"},
      {Local(2024, 1, 1), 27, u"2024", u"2024"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGridLabel(c.t, c.index, true), c.h24) << "index " << c.index;
    EXPECT_EQ(FormatGridLabel(c.t, c.index, false), c.h12) << "index " << c.index;
  }
}

TEST(GraphScaleTest, LabelsOfTheLastLocalHoursOf1999KeepATwoDigitYear) {
  const CMillisecondTime t(kMinFieldsMs); // 1999-12-31 16:00:00 local
  EXPECT_EQ(FormatGridLabel(t, 16, true), u"12/31/99");
  EXPECT_EQ(FormatGridLabel(t, 22, true), u"12/99");
  EXPECT_EQ(FormatGridLabel(t, 25, true), u"1999");
}

} // namespace
} // namespace zev
