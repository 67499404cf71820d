// Rows of the system settings pane and the device-wide export titles.
#include "panes/views/SystemSettingsRows.h"

#include "DevicePaneTestLog.h"
#include "document/Texts.h"
#include "support/LogRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zev {
namespace {

using namespace zev::testing;

TEST(SystemSettingsRowsTest, Columns) {
  const HistoryPaneLayout& layout = kSystemSettingsLayout;
  EXPECT_EQ(layout.columnCount, 19);
  EXPECT_EQ(layout.fieldCount, 19);
  EXPECT_TRUE(layout.deviceWide);
  // The units listed below add up to this width: 23 + 12 + 14 + … + 4 + 4 = 212.
  EXPECT_EQ(layout.RowWidth(), 212);
  EXPECT_EQ(layout.MaxRowLength(), 425);
  EXPECT_EQ(Titles(layout), (Cells{"Time", "Strobe", "Buzzer", "Relays", "Data Log", "Main Relays", "Time Format",
                                   "Time Zone", "DHCP", "Static IP", "Subnet Mask", "Static Gateway",
                                   "Master Baudrate", "Master Parity", "Slave ID", "Slave Baudrate", "Slave Parity",
                                   "Setup Timeout", "Calibrate Timeout"}));
  EXPECT_EQ(Widths(layout),
            (std::vector<int>{140, 70, 85, 140, 100, 75, 80, 120, 60, 95, 95, 95, 100, 80, 65, 90, 80, 90, 105}));
  EXPECT_EQ(FieldUnits(layout), (std::vector<int>{23, 12, 14, 22, 16, 8, 8, 21, 4, 16, 16, 16, 7, 5, 4, 7, 5, 4, 4}));
}

TEST(SystemSettingsRowsTest, CodeTablesEndAtTheirLastEntry) {
  EXPECT_EQ(Utf8(BaudRateName(3)), "38400");
  EXPECT_EQ(Utf8(BaudRateName(4)), "");
  EXPECT_EQ(Utf8(ParityName(2)), "Even");
  EXPECT_EQ(Utf8(ParityName(3)), "");
  // Code 1 of each two-entry table must have a name, while 2, one past the end, and -1 both give
  // empty text.
  for (auto name : {SystemStrobeName, BuzzerModeName, RelaysModeName, DataLogName, MainRelaysModeName, TimeFormatName}) {
    EXPECT_NE(Utf8(name(1)), "");
    EXPECT_EQ(Utf8(name(2)), "");
    EXPECT_EQ(Utf8(name(-1)), "");
  }
  // Codes pass through int8_t, so 127 and -128 are the ends of what the byte can hold: -1 and
  // 0..63 are named, while 64, 127, -2 and -128 are not.
  const std::pair<int, const char*> zones[] = {
      {-1, "Custom"},   {0, "-10 Aleutian"}, {27, "+0 GMT"},  {55, "+9 Cen Australia"},
      {63, "+12 NewZealand"}, {64, ""},      {127, ""},       {-2, ""},  {-128, ""},
  };
  for (const auto& [code, text] : zones) EXPECT_EQ(Utf8(TimeZoneName(static_cast<int8_t>(code))), text) << code;
}

TEST(SystemSettingsRowsTest, RowsOfALog) {
  auto first = MakeSystemSettings();
  const uint8_t ip[4] = {192, 168, 1, 20};
  std::memcpy(first.staticIp, ip, 4);
  first.timeZone = TIME_ZONE_CUSTOM;
  // Flags 4 sets only bit 2 and this row shows DHCP On; odd's 0xFFFB clears only that bit and
  // shows Off, so the DHCP column follows that bit alone.
  first.flags = 4;
  first.dataLog = 0;
  first.slaveId = 0;
  // The largest byte value is printed as a plain number.
  first.setupTimeout = 255;

  // Every code outside its table.
  auto odd = MakeSystemSettings();
  // All four address bytes at 255 still print as an ordinary dotted address.
  std::memset(odd.staticIp, 255, 4);
  odd.timeZone = 0;
  odd.flags = 0xFFFB;
  odd.strobe = 2;
  odd.buzzer = 2;
  odd.relays = 255;
  odd.dataLog = 2;
  odd.mainRelays = 2;
  odd.timeFormat = 2;
  odd.masterBaudrate = 4;
  odd.masterParity = 3;
  odd.slaveBaudrate = 255;
  odd.slaveParity = 255;

  auto far = MakeSystemSettings();
  far.timeZone = 55;
  auto beyond = MakeSystemSettings();
  beyond.timeZone = -2;

  // Records are stamped 10, 20, 30 and 40 seconds after the log's local midnight start, which
  // gives the times in the first column.
  LogBuilder builder = LocalMidnightLog();
  builder.Configuration(0, 0, CombustibleConfiguration())
      .SystemSettings(kWholeDevice, 10, first)
      .SystemSettings(kWholeDevice, 20, odd)
      .SystemSettings(kWholeDevice, 30, far)
      .SystemSettings(kWholeDevice, 40, beyond);
  const auto state = OpenBuiltLog(builder);
  ASSERT_NE(state, nullptr);
  // Channel -1 asks for the whole device; the same rows are expected again below for channel 7.
  const std::vector<Cells> rows = AllRowsOf(CSystemSettingsRows(ContextOf(state, -1, kTimeFormat24Hour)));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (Cells{"01/01/2024 00:00:10", "Installed", "Can Silence", "Normally De-Energized",
                            "Don't Overwrite", "Channel", "24 Hour", "Custom", "On", "192.168.1.20", "255.255.255.0",
                            "192.168.1.1", "19200", "None", "0", "19200", "None", "255", "30"}));
  // Each out-of-table code prints empty, while fields with no table (addresses, slave ID,
  // timeouts) keep the defaults from MakeSystemSettings.
  EXPECT_EQ(rows[1], (Cells{"01/01/2024 00:00:20", "", "", "", "", "", "", "-10 Aleutian", "Off", "255.255.255.255",
                            "255.255.255.0", "192.168.1.1", "", "", "1", "", "", "15", "30"}));
  EXPECT_EQ(rows[2][7], "+9 Cen Australia");
  EXPECT_EQ(rows[3][7], "");
  // The device's settings, whatever channel the pane was refreshed for.
  EXPECT_EQ(AllRowsOf(CSystemSettingsRows(ContextOf(state, 7, kTimeFormat24Hour))), rows);
}

// A log holding only a configuration record gives no rows rather than an error.
TEST(SystemSettingsRowsTest, LogWithoutSettingsHasAnEmptyHistory) {
  LogBuilder builder = LocalMidnightLog();
  builder.Configuration(0, 0, CombustibleConfiguration());
  const auto state = OpenBuiltLog(builder);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(CSystemSettingsRows(ContextOf(state)).GetRowCount(), 0);
}

} // namespace
} // namespace zev
