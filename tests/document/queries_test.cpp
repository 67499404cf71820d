// The document's queries: the entry in force at a second, readings, the cursor state, the
// display window, the cursor and the zoom ladder, with the hints they send.
#include "document/Texts.h"
#include "document/ZevSensorLogsDoc.h"
#include "support/LogBuilder.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <climits>

namespace zev {
namespace {

using testing::LogBuilder;
using testing::RecordingObserver;
using testing::TempFile;

TEST(FindTimeIndex, LastEntryNotAfterTheSecond) {
  const std::vector<int32_t> times = {INT32_MIN, 0, 10, 10, 20, INT32_MAX};
  const struct {
    int64_t t;
    int index;
  } cases[] = {{-5, 0}, {INT32_MIN, 0}, {0, 1}, {10, 3}, {19, 3}, {20, 4}, {INT32_MAX, 5},
               {int64_t{INT32_MIN} - 1, 0}, {int64_t{INT32_MAX} + 1, 5}};
  for (const auto& c : cases) EXPECT_EQ(FindTimeIndex(times, c.t), c.index) << c.t;
  EXPECT_EQ(FindTimeIndex({42}, -100), 0);
  EXPECT_EQ(FindTimeIndex({42}, 100), 0);
  EXPECT_EQ(FindTimeIndex({}, 0), 0);
  EXPECT_EQ(FindTimeIndex({5, 7}, 1), 0);  // every time later: 0
}

// A 1,000-second log of channel 0: oxygen configured just before the start, a second configuration at 500;
// readings = second x 10; Fail from 100 to 199, Offline at 300, Warming Up 400..449.
class DocumentQueries : public ::testing::Test {
protected:
  void SetUp() override {
    LogBuilder log;
    auto second = testing::OxygenConfiguration();
    second.resolution = 3;
    testing::SetText(second.units, "ppm");
    testing::SetText(second.location, "Boiler room");
    log.Duration(1000).ReadingsPerChannel(900).Channels({0, 4})
        .Configuration(0, -1, testing::OxygenConfiguration())
        .Configuration(4, 0, testing::CombustibleConfiguration())
        .Event(0, 0, 0)
        .Event(4, 1, 0)
        .Event(0, 100, 11)
        .Event(0, 200, 0)
        .Event(0, 300, 9)
        .Event(0, 400, 10)
        .Event(0, 450, 0)
        .Configuration(0, 500, second)
        .Event(0, 501, 0)
        .Readings(0, [](uint32_t s) { return int32_t(s * 10); })
        .Readings(4, [](uint32_t s) { return s == 7 ? INT32_MIN : int32_t(5000 + s); });
    file_ = std::make_unique<TempFile>(log.WriteTemp());
    ASSERT_TRUE(doc_.OnOpenDocument(file_->path()));
    start_ = doc_.Log().m_timeRecordStart;
    doc_.AddObserver(&observer_);
  }

  CMillisecondTime At(int64_t second, int64_t ms = 0) const { return start_ + second * 1000 + ms; }
  void CursorTo(int64_t second) { doc_.SetCursorTime(nullptr, At(second)); }

  std::unique_ptr<TempFile> file_;
  CZevSensorLogsDoc doc_;
  RecordingObserver observer_;
  CMillisecondTime start_;
};

TEST_F(DocumentQueries, GetReadingFollowsStateConfigurationAndBounds) {
  CursorTo(50);  // first configuration in force: [-1, 500)
  const struct {
    int64_t second;
    int64_t ms;
    int32_t reading;
  } cases[] = {
      {0, 0, 0},          {0, -999, 0},          // the 999 ms before the start count as second 0
      {-1, 0, kNoReading}, {99, 0, 990},
      {100, 0, kNoReading},                      // Fail shows no reading
      {199, 0, kNoReading}, {200, 0, 2000},
      {300, 0, 3000},                            // Offline shows readings
      {420, 0, kNoReading},                      // Warming Up does not
      {499, 999, 4990},   {500, 0, kNoReading},  // the next configuration's interval
      {950, 0, kNoReading},                      // beyond N = 900
  };
  for (const auto& c : cases)
    EXPECT_EQ(doc_.GetReading(At(c.second, c.ms)), c.reading) << c.second << " " << c.ms;

  CursorTo(600);  // the second configuration: [500, INT_MAX)
  EXPECT_EQ(doc_.GetReading(At(499)), kNoReading);
  EXPECT_EQ(doc_.GetReading(At(600)), 6000);
  EXPECT_EQ(doc_.GetReading(At(899)), 8990);
  EXPECT_EQ(doc_.GetReading(At(900)), kNoReading);

  // Another present channel by index; its stored no-reading stays no reading.
  EXPECT_EQ(doc_.GetReading(At(6), 1), 5006);
  EXPECT_EQ(doc_.GetReading(At(7), 1), kNoReading);
  EXPECT_EQ(doc_.GetReading(At(6), 2), kNoReading);
  EXPECT_EQ(doc_.GetReading(At(6), -2), kNoReading);
}

TEST_F(DocumentQueries, ReadingAtLastSecondAndAtD) {
  LogBuilder log;
  log.Duration(100).Channels({0}).Configuration(0, 0, testing::OxygenConfiguration())
      .Event(0, 1, 0)
      .Readings(0, [](uint32_t s) { return int32_t(s + 1); });
  TempFile file = log.WriteTemp();
  CZevSensorLogsDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(file.path()));
  const auto start = doc.Log().m_timeRecordStart;
  EXPECT_EQ(doc.GetReading(start + 99'000), 100);
  EXPECT_EQ(doc.GetReading(start + 100'000), kNoReading);
  EXPECT_EQ(doc.m_nCursorEvent[0], 0);
  EXPECT_EQ(doc.m_nCursorReading[0], 6);
}

TEST_F(DocumentQueries, CursorStateAndTexts) {
  CursorTo(250);
  EXPECT_EQ(doc_.m_nCursorEvent[0], 0);
  EXPECT_EQ(doc_.m_nCursorReading[0], 2500);
  EXPECT_EQ(doc_.m_nConfigurationFrom[0], -1);
  EXPECT_EQ(doc_.m_nConfigurationTo[0], 500);
  EXPECT_EQ(doc_.FormatCursorReading(), u"2.5 %VOL");
  EXPECT_EQ(doc_.GetChannelUnits(), u"%VOL");

  CursorTo(150);
  EXPECT_EQ(doc_.m_nCursorEvent[0], 11);
  EXPECT_EQ(doc_.m_nCursorReading[0], kNoReading);
  EXPECT_EQ(doc_.FormatCursorReading(), u"");

  CursorTo(700);
  EXPECT_EQ(doc_.m_nConfigurationFrom[0], 500);
  EXPECT_EQ(doc_.m_nConfigurationTo[0], INT32_MAX);
  EXPECT_EQ(doc_.FormatCursorReading(), u"7.00 ppm");
  EXPECT_EQ(doc_.GetChannelLocation(), u"Boiler room");
  EXPECT_EQ(doc_.GetChannelName(1), u"2A");
  EXPECT_EQ(doc_.GetChannelName(2), u"");

  // Far before and far beyond the log: "Not Recorded", never the end marker.
  CursorTo(-5'000'000'000);
  EXPECT_EQ(doc_.m_nCursorEvent[0], kEventNotRecorded);
  EXPECT_EQ(doc_.m_nConfigurationFrom[0], -1);  // the first configuration, not covering the cursor
  CursorTo(int64_t{INT32_MAX});
  EXPECT_EQ(doc_.m_nCursorEvent[0], kEventNotRecorded);
  CursorTo(5'000'000'000);
  EXPECT_EQ(doc_.m_nCursorEvent[0], kEventNotRecorded);
  EXPECT_EQ(doc_.m_nCursorReading[0], kNoReading);
}

TEST_F(DocumentQueries, ZoomIndexFromWindowLength) {
  const struct {
    int64_t seconds;
    int index;
  } cases[] = {{0, 0},           {1, 0},          {10, 0},          {11, 1},        {7'200, 8},
               {7'201, 9},       {86'400, 11},    {628'992'000, 22}, {628'992'001, 22},
               {-5, 22},         {4'000'000'000, 22}};
  for (const auto& c : cases) {
    doc_.SetDisplayWindow(At(100), At(100 + c.seconds - 1), At(100));
    EXPECT_EQ(doc_.m_nDisplaySeconds, c.seconds);
    EXPECT_EQ(doc_.m_nZoomIndex, c.index) << c.seconds;
  }
  EXPECT_EQ(observer_.updates.back().second, HINT_DISPLAY_WINDOW_CHANGED);
}

TEST_F(DocumentQueries, SetCursorTimeMovesTheWindowOnlyWhenTheCursorLeavesIt) {
  doc_.SetDisplayWindow(At(10'000), At(17'199), At(12'000));  // 7,200 s
  observer_.updates.clear();

  doc_.SetCursorTime(nullptr, At(17'199));  // exactly the stop: nothing moves
  EXPECT_EQ(observer_.updates.back().second, HINT_CURSOR_MOVED);
  EXPECT_EQ(doc_.m_timeDisplayStart, At(10'000));

  doc_.SetCursorTime(nullptr, At(9'999));  // one second before: a quarter window to the left
  EXPECT_EQ(observer_.updates.back().second, HINT_DISPLAY_WINDOW_CHANGED);
  EXPECT_EQ(doc_.m_timeDisplayStart, At(9'999 - 1'800));
  EXPECT_EQ(doc_.m_timeDisplayStop, At(9'999 - 1'800 + 7'199));
  EXPECT_EQ(doc_.m_nDisplaySeconds, 7'200);
  EXPECT_EQ(doc_.m_nCursorSeconds, 9'999);

  doc_.SetCursorTime(nullptr, At(20'000));  // after the stop: a quarter window from the right
  EXPECT_EQ(doc_.m_timeDisplayStop, At(21'800));
  EXPECT_EQ(doc_.m_timeDisplayStart, At(21'800 - 7'199));
}

TEST_F(DocumentQueries, UpdatesSkipTheSender) {
  RecordingObserver other;
  doc_.AddObserver(&other);
  observer_.updates.clear();
  doc_.SetCursorTime(&observer_, doc_.m_timeCursor);
  EXPECT_TRUE(observer_.updates.empty());
  ASSERT_EQ(other.updates.size(), 1u);
  EXPECT_EQ(other.updates[0].first, &observer_);
  EXPECT_EQ(other.updates[0].second, HINT_CURSOR_MOVED);
  doc_.RemoveObserver(&other);
}

TEST_F(DocumentQueries, ZoomKeepsTheCursorsFraction) {
  // Cursor in the middle of a 7,200 s window; zoom to 3,600 s.
  doc_.SetDisplayWindow(At(0), At(7'199), At(3'600));
  doc_.ZoomDisplay(3'600);
  EXPECT_EQ(doc_.m_timeDisplayStart, At(1'800));
  EXPECT_EQ(doc_.m_timeDisplayStop, At(5'399));
  EXPECT_EQ(doc_.m_timeCursor, At(3'600));
  EXPECT_EQ(doc_.m_nZoomIndex, 7);

  doc_.SetDisplayWindow(At(100), At(7'299), At(100));  // cursor at the start
  doc_.ZoomDisplay(60);
  EXPECT_EQ(doc_.m_timeDisplayStart, At(100));
  EXPECT_EQ(doc_.m_nDisplaySeconds, 60);

  doc_.ZoomDisplay(5);
  EXPECT_EQ(doc_.m_nDisplaySeconds, 10);
  doc_.ZoomDisplay(1'000'000'000);
  EXPECT_EQ(doc_.m_nDisplaySeconds, 628'992'000);
  EXPECT_EQ(doc_.m_nZoomIndex, 22);
}

TEST_F(DocumentQueries, ZoomOnAWindowOfNoLengthDoesNotDivideByZero) {
  doc_.SetDisplayWindow(At(500), At(499), At(700));  // zero seconds long, cursor outside
  EXPECT_EQ(doc_.m_nDisplaySeconds, 0);
  doc_.ZoomDisplay(3'600);
  EXPECT_EQ(doc_.m_timeDisplayStart, At(700));
  EXPECT_EQ(doc_.m_nDisplaySeconds, 3'600);

  // A negative window with the cursor far outside: nothing wraps.
  doc_.SetDisplayWindow(At(500), At(-1'000'000), At(4'000'000'000));
  doc_.ZoomDisplay(628'992'000);
  EXPECT_EQ(doc_.m_nDisplaySeconds, 628'992'000);
  EXPECT_EQ(doc_.m_timeCursor, At(4'000'000'000));
}

// Times at the very ends of the 64-bit range, as another caller of the document may pass them:
// no arithmetic overflows (the sanitizer build fails on one), and a window that would reach past
// an end stops at it.
TEST_F(DocumentQueries, TimeEntryPointsSaturateAtTheInt64Ends) {
  const CMillisecondTime least(INT64_MIN), greatest(INT64_MAX);
  // Whole seconds from the log start, truncated toward zero, computed without overflow here too.
  const auto seconds = [&](CMillisecondTime t) {
    return static_cast<int64_t>((static_cast<__int128>(t.Ms()) - start_.Ms()) / 1000);
  };
  CursorTo(50);
  for (int index : {-1, 0, 1}) {
    EXPECT_EQ(doc_.GetReading(least, index), kNoReading) << index;
    EXPECT_EQ(doc_.GetReading(greatest, index), kNoReading) << index;
  }

  // The whole range as the window: its length in seconds, the longest rung; the cursor state stays.
  doc_.SetDisplayWindow(least, greatest, At(50));
  EXPECT_EQ(doc_.m_nDisplaySeconds, seconds(greatest) - seconds(least) + 1);
  EXPECT_EQ(doc_.m_nZoomIndex, 22);
  EXPECT_EQ(doc_.m_nCursorSeconds, 50);
  EXPECT_EQ(doc_.m_nCursorReading[0], 500);

  // The cursor to either end of a 7,200 s window: the window follows and stops at the end.
  const struct {
    CMillisecondTime cursor;
    CMillisecondTime start;
    CMillisecondTime stop;
  } moves[] = {{least, least, least + 7'199'000}, {greatest, greatest - 7'199'000, greatest}};
  for (const auto& m : moves) {
    doc_.SetDisplayWindow(At(10'000), At(17'199), At(12'000));
    observer_.updates.clear();
    doc_.SetCursorTime(nullptr, m.cursor);
    EXPECT_EQ(observer_.updates.back().second, HINT_DISPLAY_WINDOW_CHANGED);
    EXPECT_EQ(doc_.m_timeDisplayStart, m.start);
    EXPECT_EQ(doc_.m_timeDisplayStop, m.stop);
    EXPECT_EQ(doc_.m_nDisplaySeconds, 7'200);
    EXPECT_EQ(doc_.m_nCursorSeconds, seconds(m.cursor));
    EXPECT_EQ(doc_.m_nCursorReading[0], kNoReading);
    // Zooming out there keeps the cursor inside a window held at the end.
    doc_.ZoomDisplay(kMaxDisplaySeconds);
    EXPECT_LE(doc_.m_timeDisplayStart, m.cursor);
    EXPECT_GE(doc_.m_timeDisplayStop, m.cursor);
    EXPECT_EQ(doc_.m_timeCursor, m.cursor);
    EXPECT_EQ(doc_.m_nZoomIndex, 22);
  }
}

TEST_F(DocumentQueries, SnapshotIsUntouchedByLaterChanges) {
  CursorTo(250);
  const DocumentState snapshot = doc_.Snapshot();
  CursorTo(700);
  EXPECT_EQ(snapshot.m_nCursorSeconds, 250);
  EXPECT_EQ(snapshot.GetReading(At(300)), 3000);
  EXPECT_EQ(doc_.GetReading(At(300)), kNoReading);  // the cursor's configuration moved on

  // A new open replaces the log; the snapshot still reads the old one.
  LogBuilder other;
  other.Duration(10).Channels({1}).Configuration(1, 0, testing::OxygenConfiguration());
  TempFile file = other.WriteTemp();
  ASSERT_TRUE(doc_.OnOpenDocument(file.path()));
  EXPECT_EQ(snapshot.GetChannelName(), u"1A");
  EXPECT_EQ(snapshot.GetReading(At(300)), 3000);
  EXPECT_EQ(doc_.GetChannelName(), u"1B");
}

TEST(DisplayDurations, LadderOfTwentyThreeRungs) {
  EXPECT_EQ(g_nDisplayDurations[0], 10);
  EXPECT_EQ(g_nDisplayDurations[8], 7'200);
  EXPECT_EQ(g_nDisplayDurations[18], 31'449'600);
  EXPECT_EQ(g_nDisplayDurations[22], 628'992'000);
  EXPECT_EQ(std::u16string(g_pszDisplayDurationNames[8]), u"2 hours");
  EXPECT_EQ(std::u16string(g_pszDisplayDurationNames[22]), u"20 years");
  for (int i = 1; i < kZoomRungCount; ++i) EXPECT_LT(g_nDisplayDurations[i - 1], g_nDisplayDurations[i]);
}

} // namespace
} // namespace zev
