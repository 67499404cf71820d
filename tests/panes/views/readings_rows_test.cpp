// The readings pane's rows: one per second of the display window, over small built logs, cell by
// cell; windows before, across and far beyond the log; channel resolution; chunks anywhere.
#include "HistoryTestSupport.h"

#include "document/Texts.h"
#include "panes/views/SensorTableRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <stdexcept>

namespace zev {
namespace {

using testing::CellsOf;
using testing::LogBuilder;
using testing::OpenedLog;
using testing::Row;

// A 300-second log starting 2024-01-01 00:00:00 UTC (12/31/2023 16:00:00 local).
// Channel 0: oxygen at 0, OK at 1, Alarm 1 at 20, OK at 30, Fail at 50, OK at 60, carbon monoxide
// from 100, OK at 101; readings 20.000 + 0.1 per second. Channel 3: methane with a resolution code
// outside 0..4 at 0, OK at 1; readings 0.5.
_DEVICE_PACKET_SENSOR_CONFIGURATION BadResolution() {
  auto record = testing::CombustibleConfiguration();
  record.resolution = 9;
  return record;
}

LogBuilder ReadingsLog() {
  LogBuilder log;
  log.Duration(300)
      .Channels({0, 3})
      .Configuration(0, 0, testing::OxygenConfiguration())
      .Configuration(3, 0, BadResolution())
      .Event(0, 1, testing::kEventOk)
      .Event(3, 1, testing::kEventOk)
      .Event(0, 20, testing::kEventAlarm1)
      .Event(0, 30, testing::kEventOk)
      .Event(0, 50, testing::kEventFail)
      .Event(0, 60, testing::kEventOk)
      .Configuration(0, 100, testing::CarbonMonoxideConfiguration())
      .Event(0, 101, testing::kEventOk)
      .Readings(0, [](uint32_t s) { return int32_t(20'000 + 100 * s); })
      .Readings(3, [](uint32_t) { return 500; });
  return log;
}

const std::u16string kOxygen = u"Oxygen: Oxygen 25.0 %VOL";
const std::u16string kCarbonMonoxide = u"T3A: Carbon Monoxide 300 PPM";

class ReadingsRowsTest : public ::testing::Test {
protected:
  OpenedLog log_{ReadingsLog()};
  void SetUp() override { ASSERT_TRUE(log_.opened); }

  // Window from second `from` to second `to` of the log, cursor at second `cursor`.
  void Window(int64_t from, int64_t to, int64_t cursor) {
    log_.doc.SetDisplayWindow(log_.At(from), log_.At(to), log_.At(cursor));
  }
};

TEST_F(ReadingsRowsTest, SecondsBeforeAcrossAndAfterTheLog) {
  Window(-10, 309, 5);  // the cursor's configuration is the oxygen one
  const CSensorTableRows rows(log_.Context(0));
  ASSERT_EQ(rows.GetRowCount(), 320);
  EXPECT_EQ(rows.GetRowWidth(), 112);
  const auto cells = CellsOf(rows, 0, 320);
  const struct {
    int row;
    Row cells;
  } cases[] = {
      // Before the log: no reading, "Not Recorded", the first configuration.
      {0, {u"12/31/2023 15:59:50", u"", u"Not Recorded", kOxygen}},
      {9, {u"12/31/2023 15:59:59", u"", u"Not Recorded", kOxygen}},
      // The configuration record is a state that shows no reading.
      {10, {u"12/31/2023 16:00:00", u"", u"Configuration Change", kOxygen}},
      {11, {u"12/31/2023 16:00:01", u"20.1 %VOL", u"OK", kOxygen}},
      {30, {u"12/31/2023 16:00:20", u"22.0 %VOL", u"Alarm 1", kOxygen}},
      {60, {u"12/31/2023 16:00:50", u"", u"Fail", kOxygen}},
      {70, {u"12/31/2023 16:01:00", u"26.0 %VOL", u"OK", kOxygen}},
      // The configuration change at second 100: the old sensor up to 99, the new one from 100.
      // Second 101 lies outside the cursor's configuration: no reading there (the document's rule).
      {109, {u"12/31/2023 16:01:39", u"29.9 %VOL", u"OK", kOxygen}},
      {110, {u"12/31/2023 16:01:40", u"", u"Configuration Change", kCarbonMonoxide}},
      {111, {u"12/31/2023 16:01:41", u"", u"OK", kCarbonMonoxide}},
      // At and after the log end.
      {310, {u"12/31/2023 16:05:00", u"", u"Not Recorded", kCarbonMonoxide}},
      {319, {u"12/31/2023 16:05:09", u"", u"Not Recorded", kCarbonMonoxide}},
  };
  for (const auto& c : cases) EXPECT_EQ(cells[static_cast<std::size_t>(c.row)], c.cells) << c.row;
  EXPECT_EQ(rows.GetRowTime(0), log_.At(-10));
  EXPECT_EQ(rows.GetRowTime(319), log_.At(309));

  // With the cursor under the new configuration its seconds read, with its units.
  Window(-10, 309, 150);
  const CSensorTableRows later(log_.Context(0));
  const auto moved = CellsOf(later, 109, 3);
  EXPECT_EQ(moved[0][1], u"");
  EXPECT_EQ(moved[2][1], u"30 PPM");  // whole numbers: resolution code 1
  EXPECT_EQ(moved[2][3], kCarbonMonoxide);
}

TEST_F(ReadingsRowsTest, ResolutionOutsideTheTableAndCellsOutsideTheColumns) {
  Window(0, 9, 5);
  const CSensorTableRows rows(log_.Context(1));  // channel 3
  EXPECT_EQ(rows.Channel(), 3);
  const auto cells = CellsOf(rows, 0, 10, 5);
  EXPECT_EQ(cells[2], (Row{u"12/31/2023 16:00:02", u"N/A %LEL", u"OK", u"Pre Amp: Methane N/A %LEL", u""}));
  std::vector<char16_t> row(112, u'x');
  rows.FillRows(row.data(), 0, 1);
  EXPECT_EQ(std::u16string(rows.GetCellText(row.data(), 4)), u"");
  EXPECT_EQ(std::u16string(rows.GetCellText(row.data(), -1)), u"");
  EXPECT_EQ(row[23], u'\0');  // no reading at second 0: an empty field ...
  EXPECT_EQ(row[24], u'x');   // ... and nothing after its NUL touched
  EXPECT_THROW(rows.FillRows(row.data(), 10, 1), std::out_of_range);
  EXPECT_THROW(rows.FillRows(row.data(), -1, 1), std::out_of_range);
  EXPECT_THROW(rows.FillRows(row.data(), 5, 6), std::out_of_range);
}

TEST_F(ReadingsRowsTest, RowUnderATimeIsWindowArithmetic) {
  Window(100, 7299, 150);  // 7,200 seconds
  const CSensorTableRows rows(log_.Context(0));
  ASSERT_EQ(rows.GetRowCount(), 7200);
  EXPECT_EQ(rows.GetRowTime(7199), log_.At(7299));
  EXPECT_EQ(rows.FindRowByTime(log_.At(150)), 50);
  EXPECT_EQ(rows.FindRowByTime(log_.At(150) + 999), 50);
  EXPECT_EQ(rows.FindRowByTime(log_.At(100)), 0);
  // Not clamped: before the window negative, after it at or past the row count.
  EXPECT_EQ(rows.FindRowByTime(log_.At(90)), -10);
  EXPECT_EQ(rows.FindRowByTime(log_.At(7300)), 7200);
  // Half a second before the log start counts as second 0, like the start itself.
  EXPECT_EQ(rows.FindRowByTime(log_.Start() - 500), -100);
  EXPECT_EQ(rows.FindRowByTime(log_.Start() - 1500), -101);
  // Times beyond the int range saturate instead of wrapping.
  EXPECT_EQ(rows.FindRowByTime(CMillisecondTime(INT64_MAX)), INT_MAX);
  EXPECT_EQ(rows.FindRowByTime(CMillisecondTime(INT64_MIN)), INT_MIN);
}

TEST_F(ReadingsRowsTest, WindowLengths) {
  const struct {
    const char* name;
    int64_t from, to;
    int rows;
  } cases[] = {
      {"one second", 5, 5, 1},
      {"no length: the stop one second before the start", 5, 4, 0},
      {"negative: the start after the stop", 50, 10, 0},
      {"twenty years", 0, 628'991'999, 628'992'000},
      {"a century typed in the time dialog: capped, not wrapped", 0, int64_t{3'155'760'000} - 1, INT_MAX},
  };
  for (const auto& c : cases) {
    Window(c.from, c.to, 5);
    const CSensorTableRows rows(log_.Context(0));
    EXPECT_EQ(rows.GetRowCount(), c.rows) << c.name;
  }
  EXPECT_EQ(SensorTableRowCount(INT64_MAX), INT_MAX);
  EXPECT_EQ(SensorTableRowCount(INT64_MIN), 0);
  EXPECT_EQ(SensorTableRowCount(int64_t{INT_MAX} + 1), INT_MAX);

  // The last rows of the capped window, 68 years on, are formatted like any other: the state
  // "Not Recorded", the configuration the last one.
  Window(0, int64_t{3'155'760'000} - 1, 5);
  const CSensorTableRows rows(log_.Context(0));
  const auto last = CellsOf(rows, INT_MAX - 60, 60);
  EXPECT_EQ(last.back(), (Row{u"01/18/2092 19:14:06", u"", u"Not Recorded", kCarbonMonoxide}));
  EXPECT_EQ(rows.GetRowTime(INT_MAX - 1), log_.At(int64_t{INT_MAX} - 1));
}

TEST_F(ReadingsRowsTest, WindowsFarFromTheLogNeverReadPastTheHistories) {
  // Seconds past INT_MAX from the log start (decades away) would step onto the closing entries of
  // a plain scan; the rows keep the last real entries.
  for (int64_t from : {int64_t{INT_MAX} - 30, int64_t{INT_MAX} + 10, int64_t{1} << 40, -(int64_t{1} << 40)}) {
    Window(from, from + 59, 5);
    const CSensorTableRows rows(log_.Context(0));
    ASSERT_EQ(rows.GetRowCount(), 60);
    for (const Row& row : CellsOf(rows, 0, 60)) {
      EXPECT_EQ(row[1], u"");
      EXPECT_EQ(row[2], u"Not Recorded");
      EXPECT_EQ(row[3], from < 0 ? kOxygen : kCarbonMonoxide) << from;
    }
  }
}

TEST_F(ReadingsRowsTest, AnyChunkEqualsTheSameRowsFormattedInOnePass) {
  Window(-100, 1099, 150);
  const CSensorTableRows rows(log_.Context(0));
  const auto all = CellsOf(rows, 0, 1200);
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    const int first = static_cast<int>(random() % 1200);
    const int count = std::min(1 + static_cast<int>(random() % 60), 1200 - first);
    const auto chunk = CellsOf(rows, first, count);
    for (int r = 0; r < count; ++r) ASSERT_EQ(chunk[static_cast<std::size_t>(r)], all[static_cast<std::size_t>(first + r)]) << first + r;
  }
}

TEST_F(ReadingsRowsTest, OneResolvedChannelForReadingsAndStates) {
  Window(0, 59, 5);
  auto state = std::make_shared<DocumentState>(log_.doc.Snapshot());
  state->m_nCurrentChannel = 1;  // channel 3
  // -1: the document's current channel, for readings and states alike.
  const CSensorTableRows current(RowSourceContext{state, -1, 1});
  EXPECT_EQ(current.Channel(), 3);
  EXPECT_EQ(CellsOf(current, 2, 1)[0], (Row{u"12/31/2023 16:00:02", u"N/A %LEL", u"OK", u"Pre Amp: Methane N/A %LEL"}));
  // An index that names no present channel: channel 0, its readings as well as its states.
  const CSensorTableRows stale(RowSourceContext{state, 5, 1});
  EXPECT_EQ(stale.Channel(), 0);
  EXPECT_EQ(CellsOf(stale, 2, 1)[0], (Row{u"12/31/2023 16:00:02", u"20.2 %VOL", u"OK", kOxygen}));
}

TEST(ReadingsRowsFallback, ChannelZeroNotPresentOrAFailedOpenReadsNothing) {
  // Channel 0 has no block and no histories: the fallback shows the time and "Not Recorded".
  LogBuilder builder;
  builder.Duration(60).Channels({4}).Configuration(4, 0, testing::OxygenConfiguration()).Event(4, 1, 0)
      .Readings(4, [](uint32_t) { return 20'900; });
  OpenedLog log(builder);
  ASSERT_TRUE(log.opened);
  log.doc.SetDisplayWindow(log.At(0), log.At(9), log.At(5));
  const CSensorTableRows stale(log.Context(3));
  EXPECT_EQ(stale.Channel(), 0);
  EXPECT_EQ(CellsOf(stale, 2, 1)[0], (Row{u"12/31/2023 16:00:02", u"", u"Not Recorded", u""}));

  // After a failed open the histories are empty; a source made then reads nothing out of them.
  LogBuilder bad = builder;
  bad.SystemLogSize(1'000'000);
  const testing::TempFile badFile = bad.WriteTemp();
  ASSERT_FALSE(log.doc.OnOpenDocument(badFile.path()));
  auto state = std::make_shared<DocumentState>(log.doc.Snapshot());
  state->m_nDisplaySeconds = 30;
  for (int channel : {-1, 0, 7}) {
    const CSensorTableRows rows(RowSourceContext{state, channel, 1});
    ASSERT_EQ(rows.GetRowCount(), 30);
    for (const Row& row : CellsOf(rows, 0, 30)) {
      EXPECT_EQ(row[1], u"");
      EXPECT_EQ(row[2], u"Not Recorded");
      EXPECT_EQ(row[3], u"");
    }
  }
  EXPECT_EQ(CSensorTableRows(RowSourceContext{}).GetRowCount(), 0);  // no document state at all
}

} // namespace
} // namespace zev
