// The graph pane's copy of the document, caption, scroll bar and minimum height.
#include "panes/views/GraphPaneLogic.h"

#include "document/ZevSensorLogsDoc.h"
#include "support/LogRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace zev {
namespace {

using testing::MakeSensorConfiguration;
using testing::SetText;

TEST(GraphPaneLogicTest, OxygenIsTheWordAloneInAnyCase) {
  struct Case {
    const char* name;
    bool oxygen;
  };
  const Case cases[] = {
      {"Oxygen", true}, {"OXYGEN", true},   {"oxygen", true}, {"oXyGeN", true}, {"Oxygen 2", false},
      {"Oxyge", false}, {" Oxygen", false}, {"", false},      {"O2", false},
  };
  for (const Case& c : cases) {
    char field[20];
    SetText(field, c.name);
    EXPECT_EQ(IsOxygenGasName(field, sizeof field), c.oxygen) << c.name;
  }
  // A field filled to its width without a NUL is read to its width only.
  char full[6];
  // Only the first six bytes of the literal are copied, so the array holds the letters of Oxygen
  // with no terminator, and the check passes only if reading stops at the given size.
  std::memcpy(full, "OxygenXX", sizeof full);
  EXPECT_TRUE(IsOxygenGasName(full, sizeof full));
}

TEST(GraphPaneLogicTest, ConfigurationCopyAndTheValuesWithoutOne) {
  GraphDocumentCopy copy;
  const auto oxygen = MakeSensorConfiguration(testing::kSensorOxygen, "Oxygen", "%VOL", 25000, 2,
                                              {19500, 18000, 23500});
  CopyGraphConfiguration(&oxygen, copy);
  EXPECT_EQ(copy.range, 25000);
  EXPECT_EQ(copy.resolution, 2);
  EXPECT_EQ(copy.alarmLevel[0], 19500);
  EXPECT_EQ(copy.alarmLevel[1], 18000);
  EXPECT_EQ(copy.alarmLevel[2], 23500);
  EXPECT_TRUE(copy.bOxygen);

  // A null configuration overwrites every field the previous call set, so nothing of the oxygen
  // configuration survives into the copy.
  CopyGraphConfiguration(nullptr, copy);
  EXPECT_EQ(copy.range, 0);
  EXPECT_EQ(copy.resolution, 0xFF);
  EXPECT_FALSE(copy.bOxygen);
  for (int32_t level : copy.alarmLevel) EXPECT_EQ(level, INT_MIN);
}

TEST(GraphPaneLogicTest, DocumentCopyTakesTheCurrentChannelsConfigurationAtTheCursor) {
  auto log = std::make_shared<SensorLog>();
  log->m_nPresentChannelCount = 2;
  log->m_nPresentChannels[0] = 2;
  // The present-channel list maps a position to a channel number; these tests show channel 5 named
  // "2B" and channel 2 named "1C".
  log->m_nPresentChannels[1] = 5; // "2B"
  const auto combustible = MakeSensorConfiguration(testing::kSensorRwgb, "Methane", "%LEL", 100000,
                                                   1, {10000, 20000, 50000});
  DocumentState doc;
  doc.m_log = log;
  doc.m_bLogLoaded = true;
  doc.m_timeDisplayStart = CMillisecondTime::FromFieldsLocal(2024, 3, 5, 10);
  // The stop is 7199 seconds after the start, so the window covers 7200 whole seconds, matching
  // m_nDisplaySeconds.
  doc.m_timeDisplayStop = doc.m_timeDisplayStart + 7199 * 1000;
  doc.m_timeCursor = doc.m_timeDisplayStart + 60 * 1000;
  doc.m_nDisplaySeconds = 7200;
  doc.m_nCurrentChannel = 1;
  // Configurations are indexed by channel number (5), not by the current channel's position (1) in
  // the present list.
  doc.m_pCurrentConfiguration[5] = &combustible;

  GraphDocumentCopy copy = CopyGraphDocument(doc);
  EXPECT_EQ(copy.channelName, u"2B");
  EXPECT_EQ(copy.timeDisplayStart, doc.m_timeDisplayStart);
  EXPECT_EQ(copy.timeDisplayStop, doc.m_timeDisplayStop);
  EXPECT_EQ(copy.timeCursor, doc.m_timeCursor);
  EXPECT_EQ(copy.displaySeconds, 7200);
  EXPECT_EQ(copy.range, 100000);
  EXPECT_EQ(copy.alarmLevel[2], 50000);
  EXPECT_FALSE(copy.bOxygen);

  // The other present channel has no configuration at the cursor; no current channel has none.
  doc.m_nCurrentChannel = 0;
  copy = CopyGraphDocument(doc);
  EXPECT_EQ(copy.channelName, u"1C");
  EXPECT_EQ(copy.range, 0);
  doc.m_nCurrentChannel = -1;
  copy = CopyGraphDocument(doc);
  EXPECT_EQ(copy.channelName, u"");
  EXPECT_EQ(copy.resolution, 0xFF);
  // Position 2 equals the present count of 2, so it has no channel, and the copy gets the values
  // used without a configuration.
  doc.m_nCurrentChannel = 2; // past the present channels
  EXPECT_EQ(CopyGraphDocument(doc).range, 0);
}

TEST(GraphPaneLogicTest, Caption) {
  EXPECT_EQ(GraphCaption(false, u"3B"), u"Channel Graph");
  EXPECT_EQ(GraphCaption(true, u"3B"), u"Channel 3B Graph");
  // An empty name is not trimmed, so the caption keeps both spaces.
  EXPECT_EQ(GraphCaption(true, u""), u"Channel  Graph");
}

TEST(GraphPaneLogicTest, ScrollBarCountsWholeSecondsFromTheRecordStart) {
  const CMillisecondTime r = CMillisecondTime::FromFieldsLocal(2024, 3, 1);
  // Arguments are record start, record stop, display start, display stop and cursor; the results
  // are 0, then 86,400,000 ms as 86400 s, then 7,299 − 100 = 7199 s of page, then the cursor at
  // 500 s.
  EXPECT_EQ(ComputeGraphScrollInfo(r, r + 86'400'000, r + 100'000, r + 7'299'000, r + 500'000),
            (GraphScrollInfo{0, 86400, 7199, 500}));
  // Differences truncate toward zero: the 999 ms before the start count as second 0.
  EXPECT_EQ(ComputeGraphScrollInfo(r, r + 10'999, r - 999, r + 1'500, r - 999),
            (GraphScrollInfo{0, 10, 1, 0}));
  // Beyond 32 bits the values saturate instead of wrapping.
  const GraphScrollInfo far =
      ComputeGraphScrollInfo(r, r + (int64_t{1} << 50), r, r + 1000, r - (int64_t{1} << 50));
  // 2^50 ms is about 1.1 × 10^12 seconds, far above INT_MAX, so max clamps to INT_MAX and pos
  // clamps to INT_MIN.
  EXPECT_EQ(far.max, INT_MAX);
  EXPECT_EQ(far.pos, INT_MIN);
}

TEST(GraphPaneLogicTest, MinimumHeight) {
  // The three heights add up directly, and a last argument of 1 adds 2 more.
  EXPECT_EQ(GraphMinimumHeight(20, 115, 17, 1), 20 + 115 + 17 + 2);
  // The sum INT_MAX + INT_MAX would overflow an int, so the result is clamped to INT_MAX.
  EXPECT_EQ(GraphMinimumHeight(INT_MAX, INT_MAX, 0, 0), INT_MAX);
}

} // namespace
} // namespace zev
