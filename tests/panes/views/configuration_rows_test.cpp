// Rows of the sensor configuration pane.
#include "panes/views/ConfigurationRows.h"

#include "DevicePaneTestLog.h"
#include "document/Texts.h"
#include "support/LogRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zev {
namespace {

using namespace zev::testing;

// The expected titles, widths and field units are built below: ten leading columns, then six per
// alarm for three alarms, so every field has its own column.
TEST(ConfigurationRowsTest, Columns) {
  const HistoryPaneLayout& layout = kConfigurationLayout;
  EXPECT_EQ(layout.columnCount, 28);
  EXPECT_EQ(layout.fieldCount, 28);
  EXPECT_EQ(layout.RowWidth(), 411);
  EXPECT_EQ(layout.MaxRowLength(), 823);
  const Cells alarm1 = {"Alarm 1 Setpoint", "Alarm 1 Trigger", "Alarm 1 Type", "Alarm 1 On Delay",
                        "Alarm 1 Off Delay", "Alarm 1 Strobe"};
  Cells titles = {"Time",          "Gas",    "State",    "Dead Band", "Noise Filter",
                  "Zero Correction", "Zero Follower", "Strobe", "Location", "Address"};
  for (char n : {'1', '2', '3'}) {
    for (std::string title : alarm1) {
      // Index 6 is the alarm digit, right after the six characters of "Alarm ", so one template
      // yields the titles of all three alarms.
      title[6] = n;
      titles.push_back(title);
    }
  }
  EXPECT_EQ(Titles(layout), titles);
  std::vector<int> widths = {140, 200, 65, 70, 70, 90, 85, 85, 120, 60};
  // A cell keeps at most its field units minus one characters. The odd record below shows this:
  // Location has 21 units and shows 20 letters, and the on delay has 12 units and shows 11.
  std::vector<int> fields = {23, 44, 9, 20, 11, 4, 4, 16, 21, 4};
  for (int a = 0; a < 3; ++a) {
    widths.insert(widths.end(), {95, 90, 85, 100, 100, 95});
    fields.insert(fields.end(), {20, 11, 15, 12, 12, 15});
  }
  EXPECT_EQ(Widths(layout), widths);
  EXPECT_EQ(FieldUnits(layout), fields);
}

TEST(ConfigurationRowsTest, FormatDelay) {
  const std::pair<int, const char*> cases[] = {
      {-1, ""},           {0, "0 seconds"},  {59, "59 seconds"},   {-2, "-2 seconds"},
      {1, "1 second"},    {60, "1 minute"},  {61, "1 minutes"},    {90, "1 minutes"},
      {120, "2 minutes"}, {600, "10 minutes"}, {32767, "546 minutes"}, {-32768, "-32768 seconds"},
  };
  // From 60 seconds up the text is whole minutes rounded down (90 gives 1 minutes, 32767 gives 546
  // minutes), and only exactly 60 reads "1 minute". -1 reads empty. Any other value below 60,
  // negatives included, reads as seconds.
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Utf8(FormatDelay(seconds)), text) << seconds;
}

class ConfigurationLogTest : public ::testing::Test {
protected:
  // Channel 1A: an addressed M2A sensor, then an oxygen sensor without a valid resolution, then a
  // record whose every code lies outside its table and whose texts fill their fields.
  void SetUp() override {
    // Values are stored as thousandths. Resolution 1 shows whole numbers, so the setpoints 10,000,
    // 20,000 and 50,000 read 10, 20 and 50 %LEL.
    auto m2a = MakeSensorConfiguration(kSensorM2A, "Methane", "%LEL", 100'000, 1, {10'000, 20'000, 50'000});
    m2a.address = 17;
    // The byte 0x80 is not read as UTF-8: the expected Location cell holds it as a three-byte
    // UTF-8 sequence.
    SetText(m2a.location, "Boiler Room \x80");
    // An on delay of -1 reads as an empty cell. An off delay of 1 reads as the singular "1
    // second".
    m2a.alarm[0].onDelay = -1;
    m2a.alarm[0].offDelay = 1;
    m2a.alarm[1].type = kAlarmLatching;
    m2a.alarm[1].onDelay = 90;
    m2a.alarm[1].offDelay = 30;  // a latching alarm has no off delay
    m2a.alarm[2].onDelay = 600;
    m2a.alarm[2].offDelay = 60;

    auto oxygen = OxygenConfiguration();
    // Resolution 255 gives no decimals to format with, so every scaled value, the dead band and
    // all setpoints included, reads N/A followed by its units.
    oxygen.resolution = 255;
    oxygen.state = 1;
    oxygen.zeroFollower = 0;
    oxygen.address = 9;  // not an addressed sensor: not shown
    // Nineteen letters fit the 20-character Location cell whole.
    SetText(oxygen.location, "ABCDEFGHIJKLMNOPQRS");
    oxygen.alarm[1].strobe = 1;
    oxygen.alarm[2].strobe = 2;

    // Type 7 lies outside the sensor table, so the Gas cell is empty. Resolution 3 gives two
    // decimals: setpoint 10,000 reads 10.00, while 1 and -1 both round to 0.00.
    auto odd = MakeSensorConfiguration(7, "Unknown", "", 10'000, 3, {10'000, 1, -1});
    odd.state = 3;
    odd.noiseFilter = 10;
    odd.zeroCorrection = 2;
    odd.strobe = 4;
    // -1,500 thousandths with two decimals reads -1.50.
    odd.deadBand = -1'500;
    // Neither array ends in NUL. The cells stop at their fields: Location after 20 letters, and
    // the units after six.
    std::memcpy(odd.location, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", sizeof odd.location);  // no NUL
    std::memcpy(odd.units, "ABCDEFGH", sizeof odd.units);                          // no NUL
    odd.alarm[0].trigger = 2;
    odd.alarm[0].type = 2;
    odd.alarm[0].strobe = 3;
    odd.alarm[0].onDelay = -100;  // "-100 seconds" is longer than the field
    odd.alarm[0].offDelay = 59;
    // 255 lies outside the trigger, type and strobe tables, so those three cells read empty.
    odd.alarm[1].trigger = 255;
    odd.alarm[1].type = 255;
    odd.alarm[1].strobe = 255;
    odd.alarm[1].onDelay = -2;
    odd.alarm[2].onDelay = 120;
    odd.alarm[2].offDelay = 61;

    LogBuilder builder = LocalMidnightLog();
    // Records at seconds 0, 100 and 200 after local midnight give the times 00:00:00, 00:01:40 and
    // 00:03:20.
    builder.Configuration(0, 0, m2a).Configuration(0, 100, oxygen).Configuration(0, 200, odd);
    state = OpenBuiltLog(builder);
    ASSERT_NE(state, nullptr);
  }

  Cells Row(int r, int timeFormat = kTimeFormat24Hour) {
    // A fresh row source over the shared state on channel 0 formats only row r, so each test picks
    // out one record.
    const CConfigurationRows rows(ContextOf(state, 0, timeFormat));
    return RowsOf(rows, r, 1).at(0);
  }

  std::shared_ptr<const DocumentState> state;
};

TEST_F(ConfigurationLogTest, AddressedSensorShowsItsAddressAndNoAnalogSettings) {
  EXPECT_EQ(CConfigurationRows(ContextOf(state)).GetRowCount(), 3);  // the closing entry is no row
  EXPECT_EQ(Row(0), (Cells{"01/01/2024 00:00:00", "M2A: Methane 100 %LEL", "Online", "", "", "", "",
                           "Alarms and Fail", "Boiler Room \xE2\x82\xAC", "17",
                           // alarm 1: no on delay, a one-second off delay
                           "10 %LEL", "Increasing", "Self Resetting", "", "1 second", "No Strobe",
                           // alarm 2: latching, its off delay not shown
                           "20 %LEL", "Increasing", "Latching", "1 minutes", "", "No Strobe",
                           "50 %LEL", "Increasing", "Self Resetting", "10 minutes", "1 minute", "No Strobe"}));
  // In the 12-hour format, exactly midnight is written as a word instead of a clock time.
  EXPECT_EQ(Row(0, kTimeFormat12Hour)[0], "01/01/2024 Midnight");
}

TEST_F(ConfigurationLogTest, RecordWithoutResolutionReadsNotAvailableWithItsUnits) {
  EXPECT_EQ(Row(1), (Cells{"01/01/2024 00:01:40", "Oxygen: Oxygen N/A %VOL", "Offline", "N/A %VOL", "5 seconds",
                           "On", "Off", "Alarms and Fail", "ABCDEFGHIJKLMNOPQRS", "",
                           "N/A %VOL", "Decreasing", "Self Resetting", "0 seconds", "0 seconds", "No Strobe",
                           "N/A %VOL", "Decreasing", "Self Resetting", "0 seconds", "0 seconds", "Non-Resettable",
                           "N/A %VOL", "Increasing", "Self Resetting", "0 seconds", "0 seconds", "Resettable"}));
}

TEST_F(ConfigurationLogTest, CodesOutsideTheirTablesAreEmptyAndTextsEndAtTheirFields) {
  EXPECT_EQ(Row(2), (Cells{"01/01/2024 00:03:20", "", "", "-1.50 ABCDEF", "", "", "", "",
                           "ABCDEFGHIJKLMNOPQRST", "",
                           "10.00 ABCDEF", "", "", "-100 second", "59 seconds", "",
                           "0.00 ABCDEF", "", "", "-2 seconds", "0 seconds", "",
                           "0.00 ABCDEF", "Increasing", "Self Resetting", "2 minutes", "1 minutes", "No Strobe"}));
}

TEST(ConfigurationRowsTest, SettingsBySensorType) {
  // Types 0..2 show the zero settings; 3 shows dead band and filter only; 4..6 the address only.
  struct Case {
    uint8_t type;
    bool deadBand, zero, address;
  };
  const Case cases[] = {{0, true, true, false},  {1, true, true, false},  {2, true, true, false},
                        {3, true, false, false}, {4, false, false, true}, {5, false, false, true},
                        {6, false, false, true}};
  LogBuilder builder = LocalMidnightLog();
  for (const Case& c : cases) {
    // Each record is logged at second c.type, so the times rise strictly and row i holds type i.
    auto record = MakeSensorConfiguration(c.type, "Gas", "PPM", 100'000, 1, {1'000, 2'000, 3'000});
    record.address = 200;
    builder.Configuration(0, c.type, record);
  }
  const auto state = OpenBuiltLog(builder);
  ASSERT_NE(state, nullptr);
  const CConfigurationRows source(ContextOf(state));
  const std::vector<Cells> rows = AllRowsOf(source);
  ASSERT_EQ(rows.size(), std::size(cases));
  for (const Case& c : cases) {
    const Cells& cells = rows[c.type];
    // The built record's dead band reads 2 PPM at resolution 1. Types without that setting leave
    // the dead band and filter cells empty.
    EXPECT_EQ(cells[3], c.deadBand ? "2 PPM" : "") << int(c.type);
    EXPECT_EQ(cells[4], c.deadBand ? "5 seconds" : "") << int(c.type);
    EXPECT_EQ(cells[5], c.zero ? "On" : "") << int(c.type);
    EXPECT_EQ(cells[6], c.zero ? "On" : "") << int(c.type);
    EXPECT_EQ(cells[9], c.address ? "200" : "") << int(c.type);
  }
  std::vector<char16_t> row(static_cast<std::size_t>(source.GetRowWidth()));
  source.FillRows(row.data(), 0, 1);
  // Field 27, the third alarm's strobe, is the last one. Indices 28 and 1000 lie past the layout
  // and read empty instead of failing.
  EXPECT_EQ(Utf8(source.GetCellText(row.data(), 27)), "No Strobe");
  EXPECT_EQ(Utf8(source.GetCellText(row.data(), 28)), "");
  EXPECT_EQ(Utf8(source.GetCellText(row.data(), 1000)), "");
}

} // namespace
} // namespace zev
