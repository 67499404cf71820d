// The events pane's rows over small built logs: cells, row times, the row under a time, channel
// resolution, and a history emptied by a failed open.
#include "HistoryTestSupport.h"

#include "panes/views/EventsRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace zev {
namespace {

using testing::CellsOf;
using testing::LogBuilder;
using testing::OpenedLog;
using testing::Row;

// A 600-second log starting 2024-01-01 00:00:00 UTC (12/31/2023 16:00:00 local). Channel 0:
// configured at -1, Alarm 1 at 10, code 25 (no name) at 20, the longest name at 30, a device-wide
// Power On at 40, OK at 50. Channel 5: configured at 0, Fail at 7.
LogBuilder EventsLog() {
  LogBuilder log;
  log.Duration(600)
      .Channels({0, 5})
      .Configuration(0, -1, testing::OxygenConfiguration())
      .Configuration(5, 0, testing::CombustibleConfiguration())
      .Event(5, 7, testing::kEventFail)
      .Event(0, 10, testing::kEventAlarm1)
      .Event(0, 20, 25)
      .Event(0, 30, 34)
      .Event(testing::kWholeDevice, 40, testing::kEventPowerOn)
      .Event(0, 50, testing::kEventOk);
  return log;
}

class EventsRowsTest : public ::testing::Test {
protected:
  OpenedLog log_{EventsLog()};
  void SetUp() override { ASSERT_TRUE(log_.opened); }
};

TEST_F(EventsRowsTest, EveryEntryButTheClosingOneIsARow) {
  const CEventRows rows(log_.Context(0));
  ASSERT_EQ(rows.GetRowCount(), 8);
  EXPECT_EQ(rows.GetRowWidth(), 48);
  EXPECT_EQ(rows.GetColumnCount(), 2);
  const std::vector<Row> expected = {
      {u"12/31/2023 15:59:59", u"Not Recorded"},  // one second before the log start
      {u"12/31/2023 15:59:59", u"Configuration Change"},  // second -1
      {u"12/31/2023 16:00:10", u"Alarm 1"},
      {u"12/31/2023 16:00:20", u""},  // code 25 has no name
      {u"12/31/2023 16:00:30", u"Need Air/Gas Calibration"},  // 24 characters, whole
      {u"12/31/2023 16:00:40", u"Power On"},  // a device-wide record reaches every channel
      {u"12/31/2023 16:00:50", u"OK"},
      {u"12/31/2023 16:10:00", u"Not Recorded"},  // the log end
  };
  EXPECT_EQ(CellsOf(rows, 0, 8), expected);
  // Any run of rows gives the same cells; the 12-hour preference reaches the time cell.
  EXPECT_EQ(CellsOf(rows, 3, 2), std::vector<Row>(expected.begin() + 3, expected.begin() + 5));
  const CEventRows twelve(log_.Context(0, 0));
  EXPECT_EQ(CellsOf(twelve, 2, 1)[0][0], u"12/31/2023 04:00:10 PM");

  const int64_t seconds[] = {-1, -1, 10, 20, 30, 40, 50, 600};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(rows.GetRowTime(r), log_.At(seconds[r])) << r;
  EXPECT_EQ(rows.GetRowTime(0), log_.Start() - 1000);
}

TEST_F(EventsRowsTest, CellsOutsideTheColumnsAndRowsOutsideTheTable) {
  const CEventRows rows(log_.Context(0));
  std::vector<char16_t> buffer(48, u'x');
  rows.FillRows(buffer.data(), 2, 1);
  EXPECT_EQ(std::u16string(rows.GetCellText(buffer.data(), 2)), u"");
  EXPECT_EQ(std::u16string(rows.GetCellText(buffer.data(), -1)), u"");
  EXPECT_EQ(std::u16string(rows.GetCellText(nullptr, 0)), u"");
  EXPECT_EQ(buffer[23 + 7], u'\0');  // "Alarm 1" ended by a NUL ...
  EXPECT_EQ(buffer[23 + 8], u'x');   // ... and the units after it left as they were

  // The closing entry is never a row; nothing is read for a refused row.
  EXPECT_THROW(rows.FillRows(buffer.data(), 8, 1), std::out_of_range);
  EXPECT_THROW(rows.FillRows(buffer.data(), -1, 1), std::out_of_range);
  EXPECT_THROW(rows.FillRows(buffer.data(), 7, 2), std::out_of_range);
  EXPECT_THROW(rows.GetRowTime(8), std::out_of_range);
  rows.FillRows(nullptr, 0, 0);  // nothing to do
  rows.FillRows(nullptr, 100, -3);
}

TEST_F(EventsRowsTest, RowUnderATime) {
  const CEventRows rows(log_.Context(0));
  const CMillisecondTime start = log_.Start();
  const struct {
    const char* name;
    CMillisecondTime time;
    int row;
  } cases[] = {
      {"long before the log: the opening entry", start - 3'600'000, 0},
      {"one and a half seconds before the start", start - 1500, 1},
      {"half a second before the start counts as second 0", start - 500, 1},
      {"the start", start, 1},
      {"on a record", log_.At(10), 2},
      {"between two records: the earlier", log_.At(19) + 999, 2},
      {"the log end", log_.At(600), 7},
      {"after the log", log_.At(10'000), 7},
      {"decades away, past INT_MAX seconds: the last row, not the closing entry",
       log_.At(int64_t{INT_MAX} + 5), 7},
      {"the end of time", CMillisecondTime(INT64_MAX), 7},
      {"the start of time", CMillisecondTime(INT64_MIN), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(rows.FindRowByTime(c.time), c.row) << c.name;
}

TEST_F(EventsRowsTest, ChannelResolution) {
  // -1: the document's current channel (index 0, channel 0); index 1: channel 5; an index that
  // names no present channel: channel 0.
  auto state = std::make_shared<DocumentState>(log_.doc.Snapshot());
  state->m_nCurrentChannel = 1;
  const RowSourceContext current{state, -1, 1};
  EXPECT_EQ(CEventRows(current).Channel(), 5);
  EXPECT_EQ(CEventRows(log_.Context(1)).Channel(), 5);
  const CEventRows stale(log_.Context(2));
  EXPECT_EQ(stale.Channel(), 0);
  EXPECT_EQ(stale.GetRowCount(), 8);

  const CEventRows channel5(log_.Context(1));
  const std::vector<Row> expected = {
      {u"12/31/2023 15:59:59", u"Not Recorded"},
      {u"12/31/2023 16:00:00", u"Configuration Change"},
      {u"12/31/2023 16:00:07", u"Fail"},
      {u"12/31/2023 16:00:40", u"Power On"},
      {u"12/31/2023 16:10:00", u"Not Recorded"},
  };
  EXPECT_EQ(testing::AllCells(channel5), expected);
}

TEST(EventsRowsEmpty, HistoryEmptiedByAFailedOpenReadsNothing) {
  OpenedLog log(EventsLog());
  ASSERT_TRUE(log.opened);
  LogBuilder bad = EventsLog();
  bad.SystemLogSize(1'000'000);  // claims more bytes than the file has
  const testing::TempFile badFile = bad.WriteTemp();
  ASSERT_FALSE(log.doc.OnOpenDocument(badFile.path()));
  for (int channel : {-1, 0, 1, 31}) {
    const CEventRows rows(log.Context(channel));
    EXPECT_EQ(rows.GetRowCount(), 0) << channel;
    EXPECT_EQ(rows.FindRowByTime(log.Start()), 0);
    char16_t buffer[48];
    EXPECT_THROW(rows.FillRows(buffer, 0, 1), std::out_of_range);
  }
  // A source made without any document state (before the first log) is as empty.
  const CEventRows none(RowSourceContext{});
  EXPECT_EQ(none.GetRowCount(), 0);
}

} // namespace
} // namespace zev
