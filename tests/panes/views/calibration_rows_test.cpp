// Rows of the calibration pane: each calibration read under the configuration in force when it
// was logged.
#include "panes/views/CalibrationRows.h"

#include "DevicePaneTestLog.h"
#include "document/Texts.h"
#include "support/LogRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace zev {
namespace {

using namespace zev::testing;

TEST(CalibrationRowsTest, ColumnsAndTheFourFieldsNoColumnShows) {
  const HistoryPaneLayout& layout = kCalibrationLayout;
  EXPECT_EQ(layout.columnCount, 8);
  EXPECT_EQ(layout.fieldCount, 12);
  EXPECT_EQ(layout.RowWidth(), 266);
  EXPECT_EQ(layout.MaxRowLength(), 533);
  EXPECT_EQ(Titles(layout), (Cells{"Time", "Install Date", "Calibration Date", "AutoCal", "Reason", "Min Adjustment",
                                   "Max Adjustment", "LEL Current", "ADC Zero", "ADC Span", "Reading Zero",
                                   "Reading Span"}));
  EXPECT_EQ(Widths(layout), (std::vector<int>{140, 140, 140, 85, 140, 95, 100, 75, 65, 65, 85, 85}));
  EXPECT_EQ(FieldUnits(layout), (std::vector<int>{23, 23, 23, 20, 37, 20, 20, 20, 20, 20, 20, 20}));
}

TEST(CalibrationRowsTest, ReasonTable) {
  const std::pair<int, const char*> cases[] = {
      {0, ""}, {1, "Set install date"}, {9, "Gas Adjust: passed"}, {17, "Calibration not completed"},
      {18, ""}, {127, ""}, {-1, ""}, {255, ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(Utf8(CalibrationReasonName(code)), text) << code;
}

class CalibrationLogTest : public ::testing::Test {
protected:
  // Channel 1A: an RWGB sensor from second 100, oxygen from 200, a 4-20 sensor from 300; six
  // calibrations, the first older than every configuration, two just after a change.
  void SetUp() override {
    const auto rwgb = MakeSensorConfiguration(kSensorRwgb, "Methane", "%LEL", 100'000, 1, {10'000, 20'000, 50'000});
    const auto oxygen = MakeSensorConfiguration(kSensorOxygen, "Oxygen", "%VOL", 25'000, 2, {19'500, 18'000, 23'500});
    const auto analog = MakeSensorConfiguration(kSensor4to20, "Hydrogen Sulfide", "PPM", 100'000, 2, {1, 2, 3});

    auto calibration = [](uint8_t reason) {
      auto c = MakeCalibration(EpochMilliseconds(2021, 6, 1, 19), reason);
      c.lelCurrent = 150;
      return c;
    };
    auto neverSet = calibration(0x09);
    neverSet.installDate = 0;
    neverSet.calibrationDate = INT64_MIN;

    LogBuilder builder = LocalMidnightLog();
    // One channel's records rise strictly in time, whatever their kind.
    builder.Calibration(0, 50, calibration(0x89))
        .Configuration(0, 100, rwgb)
        .Calibration(0, 150, neverSet)
        .Configuration(0, 200, oxygen)
        .Calibration(0, 201, calibration(0x12))
        .Calibration(0, 250, calibration(0x8C))
        .Configuration(0, 300, analog)
        .Calibration(0, 301, calibration(0x89))
        .Calibration(0, 350, calibration(0x03));
    state = OpenBuiltLog(builder);
    ASSERT_NE(state, nullptr);
  }

  // Rows first .. first + count - 1 formatted in one call.
  std::vector<Cells> Rows(int first, int count) {
    return RowsOf(CCalibrationRows(ContextOf(state, 0, kTimeFormat24Hour)), first, count);
  }

  std::shared_ptr<const DocumentState> state;
};

TEST_F(CalibrationLogTest, EachRowUnderTheConfigurationInForce) {
  ASSERT_EQ(CCalibrationRows(ContextOf(state)).GetRowCount(), 6);
  const std::string installed = "06/12/2023 02:30:00", calibrated = "06/01/2021 12:00:00";
  const std::vector<Cells> expected = {
      // Older than every configuration: the first one (RWGB) applies. Adjusted: both adjustments.
      {"01/01/2024 00:00:50", installed, calibrated, "50 %LEL", "Gas Adjust: passed", "-5 %LEL", "5 %LEL",
       "150 mA", "410", "2380", "0 %LEL", "50 %LEL"},
      // Dates never set read n/a; not adjusted: no adjustments.
      {"01/01/2024 00:02:30", "n/a", "n/a", "50 %LEL", "Gas Adjust: passed", "n/a", "n/a", "150 mA", "410", "2380",
       "0 %LEL", "50 %LEL"},
      // Logged just after the change to oxygen: its units and decimals, no LEL current; code 18 has no text.
      {"01/01/2024 00:03:21", installed, calibrated, "50.0 %VOL", "", "n/a", "n/a", "n/a", "410", "2380",
       "0.0 %VOL", "50.0 %VOL"},
      // The longest reason, whole.
      {"01/01/2024 00:04:10", installed, calibrated, "50.0 %VOL", "Gas Adjust: sensor too strong", "-5.0 %VOL",
       "5.0 %VOL", "n/a", "410", "2380", "0.0 %VOL", "50.0 %VOL"},
      // A 4-20 sensor is not calibrated by the controller: everything from AutoCal on is n/a.
      {"01/01/2024 00:05:01", installed, calibrated, "n/a", "n/a", "n/a", "n/a", "n/a", "n/a", "n/a", "n/a", "n/a"},
      {"01/01/2024 00:05:50", installed, calibrated, "n/a", "n/a", "n/a", "n/a", "n/a", "n/a", "n/a", "n/a", "n/a"},
  };
  EXPECT_EQ(Rows(0, 6), expected);
  // A call that starts in the middle finds its configurations the same way.
  EXPECT_EQ(Rows(3, 2), std::vector<Cells>(expected.begin() + 3, expected.begin() + 5));
  EXPECT_EQ(Rows(2, 1), std::vector<Cells>(expected.begin() + 2, expected.begin() + 3));
}

TEST_F(CalibrationLogTest, RowsOutsideTheHistoryAreRefused) {
  const CCalibrationRows source(ContextOf(state));
  std::vector<char16_t> rows(static_cast<std::size_t>(source.GetRowWidth()) * 2, u'#');
  EXPECT_THROW(source.FillRows(rows.data(), -1, 1), std::out_of_range);
  EXPECT_THROW(source.FillRows(rows.data(), 5, 2), std::out_of_range);  // the closing entry is no row
  EXPECT_THROW(source.FillRows(rows.data(), INT_MAX, 2), std::out_of_range);
  EXPECT_NO_THROW(source.FillRows(rows.data(), 99, 0));  // nothing asked, nothing read
  EXPECT_EQ(rows[0], u'#');
}

TEST(CalibrationRowsTest, ChannelWithoutConfigurationShowsOnlyTimesAndDates) {
  // A document never keeps calibrations for a channel without configuration, but a pane index
  // left over from an earlier log falls back to channel 1A, whatever it holds: without a
  // configuration there is no sensor type, units or decimals to read the values with.
  auto log = std::make_shared<SensorLog>();
  log->m_timeRecordStart = CMillisecondTime(EpochMilliseconds(2024, 1, 1, 8));
  log->m_nRecordSeconds = 3600;
  const auto record = MakeCalibration(EpochMilliseconds(2021, 6, 1, 19), 0x89);
  log->m_arrCalibrationTimes[0] = {10, INT_MAX};
  log->m_arrCalibrations[0] = {record, record};
  auto state = std::make_shared<DocumentState>();
  state->m_log = log;
  state->m_bLogLoaded = true;

  const CCalibrationRows source(ContextOf(state, 3, kTimeFormat24Hour));
  ASSERT_EQ(source.Channel(), 0);
  EXPECT_EQ(AllRowsOf(source), (std::vector<Cells>{{"01/01/2024 00:00:10", "06/12/2023 02:30:00",
                                                    "06/01/2021 12:00:00", "n/a", "n/a", "n/a", "n/a", "n/a",
                                                    "n/a", "n/a", "n/a", "n/a"}}));
}

} // namespace
} // namespace zev
