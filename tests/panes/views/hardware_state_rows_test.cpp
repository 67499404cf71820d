// Rows of the hardware state pane.
#include "panes/views/HardwareStateRows.h"

#include "DevicePaneTestLog.h"
#include "document/Texts.h"
#include "support/LogRecords.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

using namespace zev::testing;

// RowWidth 305 is the sum of the field units 23 + 256 + 14 + 8 + 4 checked below.
TEST(HardwareStateRowsTest, Columns) {
  const HistoryPaneLayout& layout = kHardwareStateLayout;
  EXPECT_EQ(layout.columnCount, 5);
  EXPECT_TRUE(layout.deviceWide);
  EXPECT_EQ(layout.RowWidth(), 305);
  EXPECT_EQ(layout.MaxRowLength(), 611);
  EXPECT_EQ(Titles(layout), (Cells{"Time", "Card Relays", "Main Relays", "Buzzer", "Strobe"}));
  EXPECT_EQ(Widths(layout), (std::vector<int>{140, 140, 95, 85, 70}));
  EXPECT_EQ(FieldUnits(layout), (std::vector<int>{23, 256, 14, 8, 4}));
}

TEST(HardwareStateRowsTest, Texts) {
  // Bits 0x01, 0x02, 0x04 and 0x08 give R1, R2, R3 and Fail in that order; the high nibble is
  // ignored, so 0xF0 shows nothing and 0xFF shows the same as 0x0F.
  const std::pair<uint8_t, const char*> mains[] = {
      {0x0F, "R1 R2 R3 Fail"}, {0x08, "Fail"}, {0x05, "R1 R3"}, {0xF0, ""}, {0, ""}, {0xFF, "R1 R2 R3 Fail"},
  };
  for (const auto& [relays, text] : mains) EXPECT_EQ(Utf8(FormatHardwareMainRelays(relays)), text) << int(relays);
  EXPECT_EQ(Utf8(FormatHardwareCardRelays(0)), "");
  EXPECT_EQ(Utf8(FormatHardwareCardRelays(CardRelayBit(1, 1) | CardRelayBit(2, 2))), "1-1 2-2");

  // Only codes 0 to 2 have names; every other code, up to 255, reads Unknown.
  const std::pair<int, const char*> buzzers[] = {{0, "Off"}, {1, "Pulsing"}, {2, "On"}, {3, "Unknown"}, {255, "Unknown"}};
  for (const auto& [code, text] : buzzers) EXPECT_EQ(Utf8(HardwareBuzzerName(code)), text) << code;
  EXPECT_EQ(Utf8(HardwareStrobeName(0)), "Off");
  EXPECT_EQ(Utf8(HardwareStrobeName(1)), "On");
  // Any nonzero strobe code reads On.
  EXPECT_EQ(Utf8(HardwareStrobeName(200)), "On");
}

TEST(HardwareStateRowsTest, RowsOfALog) {
  LogBuilder builder = LocalMidnightLog();
  // The second state sets every card relay bit; the third sets only relay 8 of card 8 and uses
  // buzzer code 3.
  builder.Configuration(0, 0, CombustibleConfiguration())
      .HardwareState(kWholeDevice, 10, MakeHardwareState(0, 0, 0, 0))
      .HardwareState(kWholeDevice, 20, MakeHardwareState(~uint64_t{0}, 0x0F, 1, 200))
      .HardwareState(kWholeDevice, 30, MakeHardwareState(CardRelayBit(8, 8), 0x08, 3, 1));
  const auto state = OpenBuiltLog(builder);
  ASSERT_NE(state, nullptr);
  std::string all;
  // The expected card text for all 64 relays, from 1-1 to 8-8.
  for (int card = 1; card <= 8; ++card) {
    for (int relay = 1; relay <= 8; ++relay) {
      if (!all.empty()) all += ' ';
      all += std::to_string(card) + '-' + std::to_string(relay);
    }
  }
  // 64 three-character names plus 63 spaces make 255 characters, within the card column's 256
  // field units.
  ASSERT_EQ(all.size(), 255u);
  EXPECT_EQ(AllRowsOf(CHardwareStateRows(ContextOf(state, -1, kTimeFormat24Hour))),
            (std::vector<Cells>{{"01/01/2024 00:00:10", "", "", "Off", "Off"},
                                {"01/01/2024 00:00:20", all, "R1 R2 R3 Fail", "Pulsing", "On"},  // all 64, whole
                                {"01/01/2024 00:00:30", "8-8", "Fail", "Unknown", "On"}}));
}

} // namespace
} // namespace zev
