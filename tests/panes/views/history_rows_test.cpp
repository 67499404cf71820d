// The history family's base: the field writer, the forward scan over a history, history times,
// layouts, and the row source base over hand-made (also inconsistent) histories.
#include "HistoryTestSupport.h"

#include "document/Texts.h"
#include "panes/views/EventsRows.h"
#include "panes/views/HistoryRows.h"
#include "panes/views/SensorTableRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace zev {
namespace {

TEST(FieldWriter, CutsLikeTheFieldCopy) {
  const std::u16string texts[] = {u"", u"a", u"Need Air/Gas Calibration", u"Need Air/Gas Calibration!",
                                  std::u16string(40, u'z')};
  for (const std::u16string& text : texts) {
    for (int width : {1, 2, 24, 25, 26}) {
      std::u16string a(30, u'x');
      std::u16string b(30, u'x');
      CopyCellField(a.data(), width, text);
      // The same text written in three pieces gives the same units.
      CFieldWriter writer(b.data(), width);
      writer.Append(std::u16string_view(text).substr(0, text.size() / 2))
          .Append(std::u16string_view(text).substr(text.size() / 2));
      EXPECT_EQ(a, b) << width;
      EXPECT_EQ(writer.Length(), std::min<int>(static_cast<int>(text.size()), width - 1));
    }
  }
  // 24 characters stay whole in a 25-unit field; the 25th is lost.
  std::u16string field(25, u'x');
  CFieldWriter(field.data(), 25).Append(u"Need Air/Gas Calibration!");
  EXPECT_EQ(std::u16string(field.c_str()), u"Need Air/Gas Calibration");
  // A field of no width is never written.
  char16_t untouched = u'x';
  CFieldWriter(&untouched, 0).Append(u"abc").AppendInt(5);
  EXPECT_EQ(untouched, u'x');
}

TEST(FieldWriter, NumbersReadingsAndTimes) {
  char16_t field[40];
  CFieldWriter(field, 40).AppendInt(INT64_MIN);
  EXPECT_EQ(std::u16string(field), u"-9223372036854775808");
  CFieldWriter(field, 40).AppendInt(150).Append(u" mA");
  EXPECT_EQ(std::u16string(field), u"150 mA");
  CFieldWriter(field, 40).AppendReading(20'900, 2).Append(u' ').Append(u"%VOL");
  EXPECT_EQ(std::u16string(field), FormatReading(20'900, 2) + u" %VOL");
  CFieldWriter(field, 40).AppendReading(20'900, 7);
  EXPECT_EQ(std::u16string(field), u"N/A");
  const CMillisecondTime t = CMillisecondTime::FromFieldsLocal(2024, 12, 25, 12, 0, 0);
  CFieldWriter(field, 40).AppendDateTime(t, kTimeFormat12Hour);
  EXPECT_EQ(std::u16string(field), u"12/25/2024 Noon");
  CFieldWriter(field, 40).AppendDateTime(CMillisecondTime(0), kTimeFormat24Hour);  // 1970: no text
  EXPECT_EQ(std::u16string(field), u"");
}

// A log object made by hand: start 2024-01-01 00:00:00 UTC, D = 100.
std::shared_ptr<SensorLog> HandLog() {
  auto log = std::make_shared<SensorLog>();
  log->m_timeRecordStart = CMillisecondTime::FromFieldsUtc(2024, 1, 1);
  log->m_nRecordSeconds = 100;
  return log;
}

TEST(HistoryTime, OpeningAndClosingEntries) {
  const auto log = HandLog();
  const CMillisecondTime start = log->m_timeRecordStart;
  EXPECT_EQ(HistoryTimeToMs(*log, INT32_MIN), start - 1000);
  EXPECT_EQ(HistoryTimeToMs(*log, INT32_MAX), start + 101'000);
  EXPECT_EQ(HistoryTimeToMs(*log, -7), start - 7000);
  EXPECT_EQ(HistoryTimeToMs(*log, INT32_MAX - 1), start + (int64_t{INT32_MAX} - 1) * 1000);
  log->m_timeRecordStart = CMillisecondTime(INT64_MAX - 5);  // held at the limit, never wrapped
  EXPECT_EQ(HistoryTimeToMs(*log, 10).Ms(), INT64_MAX);
  EXPECT_EQ(WholeSecondsFrom(CMillisecondTime(INT64_MIN), CMillisecondTime(INT64_MAX)), INT64_MAX / 500);
  EXPECT_EQ(WholeSecondsFrom(CMillisecondTime(1000), CMillisecondTime(500)), 0);  // toward zero
  EXPECT_EQ(WholeSecondsFrom(CMillisecondTime(1000), CMillisecondTime(-1)), -1);
}

TEST(HistoryScan, EntryInForceNeverPastTheClosingEntry) {
  const auto log = HandLog();
  const CMillisecondTime start = log->m_timeRecordStart;
  const std::vector<int32_t> times = {INT32_MIN, -3, 0, 10, 10, 40, 100, INT32_MAX};
  // Entry in force: the last entry at or before the time, 0 before all; never the closing one.
  const struct {
    int64_t ms;  // from the start
    int entry;
  } cases[] = {{INT64_MIN / 2, 0}, {-5000, 0}, {-3000, 1}, {-1, 1}, {0, 2}, {9'999, 2}, {10'000, 4},
               {39'999, 4}, {40'000, 5}, {100'000, 6}, {int64_t{INT32_MAX} * 1000 + 1, 6},
               {INT64_MAX / 2, 6}};
  for (const auto& c : cases) {
    const CMillisecondTime t(SaturatingAdd(start.Ms(), c.ms));
    CHistoryScan advanced(*log, times, times.size());
    CHistoryScan sought(*log, times, times.size());
    EXPECT_EQ(advanced.Advance(t), c.entry) << c.ms;
    EXPECT_EQ(sought.Seek(t), c.entry) << c.ms;
  }
  // Forward only: after a late time an earlier one keeps the entry; a Seek continues from it.
  CHistoryScan scan(*log, times, times.size());
  EXPECT_EQ(scan.Seek(start + 40'000), 5);
  EXPECT_EQ(scan.Advance(start), 5);
  EXPECT_EQ(scan.Seek(start + 200'000), 6);
  // A record array shorter than the times limits the entries; an empty history has none.
  CHistoryScan shortRecords(*log, times, 3);
  EXPECT_EQ(shortRecords.Advance(CMillisecondTime(INT64_MAX)), 2);
  CHistoryScan empty(*log, {}, 0);
  EXPECT_FALSE(empty.HasEntry());
  EXPECT_EQ(empty.Advance(start), -1);
  EXPECT_EQ(empty.Seek(start), -1);
  const std::vector<int32_t> onlyOpening = {INT32_MIN};
  CHistoryScan opening(*log, onlyOpening, 1);
  EXPECT_EQ(opening.Seek(CMillisecondTime(INT64_MAX)), 0);
}

TEST(HistoryLayout, WidthsOffsetsAndRowLengths) {
  EXPECT_EQ(kEventsLayout.RowWidth(), 48);
  EXPECT_EQ(kEventsLayout.MaxRowLength(), 97);
  EXPECT_EQ(kEventsLayout.FieldOffset(1), 23);
  EXPECT_EQ(kEventsLayout.Field(2), nullptr);
  EXPECT_EQ(kSensorTableLayout.RowWidth(), 112);
  EXPECT_EQ(kSensorTableLayout.MaxRowLength(), 225);
  EXPECT_EQ(kSensorTableLayout.chunkRows, 60);
  for (int field = 0; field < 4; ++field)
    EXPECT_EQ(kSensorTableLayout.FieldOffset(field), CSensorTableRows::kFieldOffsets[field]);
}

// A pane with a hidden third field, over a history given by hand.
inline constexpr HistoryColumn kProbeColumns[] = {{u"Time", 140, 23}, {u"Value", 80, 6}, {u"Hidden", 60, 8}};
inline constexpr HistoryPaneLayout kProbeLayout{kProbeColumns, 3, 2, u"Probe", u"Probe", u"Probe", 20, 0, true};

class CProbeRows final : public CHistoryRowSource {
public:
  CProbeRows(const RowSourceContext& context, const std::vector<int32_t>& times, const std::vector<int>& values)
      : CHistoryRowSource(context, kProbeLayout), m_values(values) {
    SetHistory(times, values.size());
  }

protected:
  void FormatCells(char16_t* row, int index) const override {
    Writer(row, 1).AppendInt(m_values.at(static_cast<std::size_t>(index)));
    WriteField(row, 2, u"hidden text");
  }

private:
  const std::vector<int>& m_values;
};

TEST(HistoryRowSource, RowsNeverReachPastEitherArray) {
  auto state = std::make_shared<DocumentState>();
  state->m_log = HandLog();
  const RowSourceContext context{state, -1, 1};
  const std::vector<int32_t> times = {0, 5, 9, INT32_MAX};
  const std::vector<int> values = {1, 22, 333, 333};
  const CProbeRows rows(context, times, values);
  EXPECT_EQ(rows.Channel(), -1);  // device-wide: no channel resolved
  ASSERT_EQ(rows.GetRowCount(), 3);
  EXPECT_EQ(rows.GetColumnCount(), 2);
  const auto cells = testing::CellsOf(rows, 0, 3, 4);
  EXPECT_EQ(cells[2], (testing::Row{u"12/31/2023 16:00:09", u"333", u"hidden ", u""}));  // hidden field cut to 7
  EXPECT_EQ(rows.FindRowByTime(CMillisecondTime(INT64_MAX)), 2);

  // Fewer records than times (an inconsistent history): only entries both arrays hold are rows.
  const std::vector<int> fewer = {1, 22};
  const CProbeRows shortRows(context, times, fewer);
  EXPECT_EQ(shortRows.GetRowCount(), 2);
  EXPECT_EQ(shortRows.FindRowByTime(CMillisecondTime(INT64_MAX)), 1);
  char16_t buffer[37];
  EXPECT_THROW(shortRows.FillRows(buffer, 2, 1), std::out_of_range);
  // A history of the closing entry alone, or of nothing, has no rows.
  const std::vector<int32_t> closing = {INT32_MAX};
  EXPECT_EQ(CProbeRows(context, closing, values).GetRowCount(), 0);
  EXPECT_EQ(CProbeRows(context, {}, {}).GetRowCount(), 0);
  EXPECT_EQ(CProbeRows(context, {}, {}).FindRowByTime(CMillisecondTime(0)), 0);
}

} // namespace
} // namespace zev
