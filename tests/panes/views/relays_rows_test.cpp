// Rows of the main-relay and card-relay configuration panes.
#include "panes/views/RelaysRows.h"

#include "DevicePaneTestLog.h"
#include "document/Texts.h"
#include "support/LogRecords.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

using namespace zev::testing;

constexpr uint64_t kAll = ~uint64_t{0};

// Row width is the sum of the field units, 23+23+23+20+20 = 109 for main relays and 23+64×4 = 279
// for card relays; the maximum row length works out to twice the width plus one, giving 219 and
// 559.
TEST(RelaysRowsTest, Columns) {
  for (const HistoryPaneLayout* layout : {&kMainRelaysLayout, &kCardRelaysLayout}) {
    EXPECT_EQ(layout->columnCount, 5);
    EXPECT_EQ(layout->fieldCount, 5);
    EXPECT_EQ(Titles(*layout), (Cells{"Time", "Alarm 1 Relays", "Alarm 2 Relays", "Alarm 3 Relays", "Fail Relays"}));
    EXPECT_EQ(Widths(*layout), (std::vector<int>{140, 95, 95, 95, 95}));
  }
  EXPECT_EQ(FieldUnits(kMainRelaysLayout), (std::vector<int>{23, 23, 23, 20, 20}));
  EXPECT_EQ(kMainRelaysLayout.RowWidth(), 109);
  EXPECT_EQ(kMainRelaysLayout.MaxRowLength(), 219);
  EXPECT_EQ(FieldUnits(kCardRelaysLayout), (std::vector<int>{23, 64, 64, 64, 64}));
  EXPECT_EQ(kCardRelaysLayout.RowWidth(), 279);
  EXPECT_EQ(kCardRelaysLayout.MaxRowLength(), 559);
}

TEST(RelaysRowsTest, MainRelayTexts) {
  // Only 255 reads as "Common"; any other value shows its low three bits as R1, R2 and R3, and
  // higher bits are dropped, so 0xFE shows "R2,R3" while 8 and 0xF8 show nothing.
  const std::pair<uint8_t, const char*> cases[] = {
      {255, "Common"}, {1, "R1"}, {6, "R2,R3"}, {5, "R1,R3"}, {7, "R1,R2,R3"},
      {0, ""},         {8, ""},   {0xF8, ""},   {0xFE, "R2,R3"},
  };
  for (const auto& [relays, text] : cases) EXPECT_EQ(Utf8(FormatMainRelays(relays)), text) << int(relays);
}

// Bit (card-1)*8 + (relay-1) names a relay, so bit 8 is "2-1" and 0b10'0000'0011 (bits 0, 1 and 9)
// is "1-1,1-2,2-2".
TEST(RelaysRowsTest, CardRelayTextsRunInBitOrder) {
  EXPECT_EQ(Utf8(FormatCardRelays(0)), "");
  EXPECT_EQ(Utf8(FormatCardRelays(CardRelayBit(8, 8))), "8-8");
  EXPECT_EQ(Utf8(FormatCardRelays(uint64_t{1} << 8)), "2-1");
  EXPECT_EQ(Utf8(FormatCardRelays(0b10'0000'0011)), "1-1,1-2,2-2");
  std::string all;
  for (int card = 1; card <= 8; ++card) {
    for (int relay = 1; relay <= 8; ++relay) {
      if (!all.empty()) all += ',';
      all += std::to_string(card) + '-' + std::to_string(relay);
    }
  }
  EXPECT_EQ(Utf8(FormatCardRelays(kAll)), all);  // 255 characters before the field cuts it
}

TEST(RelaysRowsTest, RowsOfALog) {
  LogBuilder builder = LocalMidnightLog();
  // Main-relay records at seconds 10 and 20 become the main pane's two rows, and card-relay
  // records at 15 and 25 become the card pane's rows; each record's four values fill the four
  // relay columns in order.
  builder.Configuration(0, 0, CombustibleConfiguration())
      .Configuration(3, 0, OxygenConfiguration())
      .MainRelays(0, 10, MakeMainRelays(255, 1, 6, 0))
      .CardRelays(0, 15, MakeCardRelays(0, CardRelayBit(8, 8), CardRelayBit(2, 1), kAll))
      .MainRelays(0, 20, MakeMainRelays(0xF8, 5, 7, 8))
      .CardRelays(0, 25, MakeCardRelays(0b10'0000'0011, CardRelayBit(3, 4) | CardRelayBit(1, 8), 0x00FF'0000, 1));
  const auto state = OpenBuiltLog(builder);
  ASSERT_NE(state, nullptr);
  // Channel 4A (present index 1) has no relay record: both its panes are empty.
  EXPECT_EQ(CMainRelaysRows(ContextOf(state, 1)).GetRowCount(), 0);
  EXPECT_EQ(CCardRelaysRows(ContextOf(state, 1)).GetRowCount(), 0);

  EXPECT_EQ(AllRowsOf(CMainRelaysRows(ContextOf(state, 0, kTimeFormat24Hour))),
            (std::vector<Cells>{{"01/01/2024 00:00:10", "Common", "R1", "R2,R3", ""},
                                {"01/01/2024 00:00:20", "", "R1,R3", "R1,R2,R3", ""}}));

  // All 64 relays: the sixteen entries of cards 1 and 2 fill the field, without a trailing comma.
  const std::string cardsOneAndTwo = "1-1,1-2,1-3,1-4,1-5,1-6,1-7,1-8,2-1,2-2,2-3,2-4,2-5,2-6,2-7,2-8";
  // Sixteen three-character entries plus fifteen commas make 63 units, leaving the 64-unit field
  // one unit for its NUL, so a seventeenth entry is cut whole.
  ASSERT_EQ(cardsOneAndTwo.size(), 63u);
  // 0x00FF'0000 sets bits 16 to 23, which are card 3's eight relays, and "1-8,3-4" follows bit
  // order rather than argument order.
  EXPECT_EQ(AllRowsOf(CCardRelaysRows(ContextOf(state, 0, kTimeFormat12Hour))),
            (std::vector<Cells>{{"01/01/2024 12:00:15 AM", "", "8-8", "2-1", cardsOneAndTwo},
                                {"01/01/2024 12:00:25 AM", "1-1,1-2,2-2", "1-8,3-4", "3-1,3-2,3-3,3-4,3-5,3-6,3-7,3-8",
                                 "1-1"}}));
}

} // namespace
} // namespace zev
