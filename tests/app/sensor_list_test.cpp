// The sensor list's row texts and column widths, and the ribbon's display-time texts.
#include "app/SensorListRows.h"
#include "document/Texts.h"
#include "document/ZevSensorLogsDoc.h"
#include "support/LogBuilder.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

using testing::LogBuilder;
using testing::TempFile;

// Channels 1A (oxygen) and 2B (methane, failed at the cursor), 2 hours from 2024-01-01 00:00 local.
class SensorListRows : public ::testing::Test {
protected:
  // Channels 0 and 5 show as rows 1A and 2B; channel 5 gets an OK event at second 1 and a failure
  // at second 3000.
  void SetUp() override {
    auto oxygen = testing::OxygenConfiguration();
    testing::SetText(oxygen.location, "Boiler Room");
    LogBuilder log;
    log.Duration(7200).Channels({0, 5})
        .Configuration(0, 0, oxygen)
        .Configuration(5, 0, testing::CombustibleConfiguration())
        .Event(0, 1, testing::kEventOk)
        .Event(5, 1, testing::kEventOk)
        .Event(5, 3000, testing::kEventFail)
        .Readings(0, [](uint32_t) { return 20'900; })
        .Readings(5, [](uint32_t) { return 3'000; });
    file_ = std::make_unique<TempFile>(log.WriteTemp());
    ASSERT_TRUE(doc_.OnOpenDocument(file_->path()));
    // The initial cursor stands one hour before the end: second 3600, inside the 2B failure.
  }
  testing::RecordingMessageSink sink_;
  // sink_ is declared before doc_, and members are built in declaration order, so the sink exists
  // when the document takes its address.
  CZevSensorLogsDoc doc_{&sink_};
  std::unique_ptr<TempFile> file_;
};

TEST_F(SensorListRows, EveryColumnAtTheCursor) {
  const SensorListRow oxygen = FormatSensorListRow(doc_, 0);
  EXPECT_EQ(oxygen[0], u"1A");
  // The Gas column is the document's own description of the configuration in force at the cursor.
  EXPECT_EQ(oxygen[1], doc_.FormatSensorDescription(*doc_.m_pCurrentConfiguration[0]));
  EXPECT_FALSE(oxygen[1].empty());
  EXPECT_EQ(oxygen[2], doc_.FormatCursorReading(0));
  EXPECT_EQ(oxygen[2].substr(0, 4), u"20.9");
  // At second 3600 channel 0's latest event is the OK at second 1, so its status is OK.
  EXPECT_EQ(oxygen[3], u"OK");
  EXPECT_EQ(oxygen[4], u"Boiler Room");
  const auto& cfg = *doc_.m_pCurrentConfiguration[0];
  for (int n = 0; n < 3; ++n) {
    const int32_t setpoint = cfg.alarm[n].setpoint;
    // Each alarm column is the setpoint formatted at the configuration's resolution, one space,
    // then the channel's units.
    EXPECT_EQ(oxygen[5 + n], FormatReading(setpoint, cfg.resolution) + u" " + doc_.GetChannelUnits(0));
  }

  const SensorListRow methane = FormatSensorListRow(doc_, 1);
  EXPECT_EQ(methane[0], u"2B");
  // The failure at second 3000 is channel 5's latest event before the cursor at 3600, so its
  // status is Fail.
  EXPECT_EQ(methane[3], u"Fail");
  EXPECT_EQ(methane[2], u"");  // a failed sensor shows no reading

  // Outside the present channels: nothing.
  for (const auto& text : FormatSensorListRow(doc_, 2)) EXPECT_TRUE(text.empty());
  for (const auto& text : FormatSensorListRow(doc_, -1)) EXPECT_TRUE(text.empty());
}

TEST_F(SensorListRows, NoConfigurationAtTheCursorGivesEmptyGasAndNotAvailableAlarms) {
  // The test edits the state returned by Snapshot and formats the row from that state, not from
  // doc_.
  DocumentState state = doc_.Snapshot();
  state.m_pCurrentConfiguration[0] = nullptr;
  const SensorListRow row = FormatSensorListRow(state, 0);
  EXPECT_EQ(row[1], u"");
  // Each alarm column holds N/A followed by one space and nothing more.
  for (int n = 5; n < 8; ++n) EXPECT_EQ(row[n], u"N/A ");
}

TEST_F(SensorListRows, AStateCodeOutsideTheNameTableShowsNoName) {
  DocumentState state = doc_.Snapshot();
  // Codes from 35 up to 255 all give an empty status text.
  for (uint8_t code : {uint8_t{35}, uint8_t{127}, uint8_t{200}, uint8_t{255}}) {
    state.m_nCursorEvent[0] = code;
    EXPECT_EQ(FormatSensorListRow(state, 0)[3], u"") << int{code};
  }
}

TEST_F(SensorListRows, DisplayTimeTexts) {
  const auto texts = DisplayTimeButtonTexts(doc_, 1);
  EXPECT_EQ(texts[0], u"Start: " + FormatDateTime(doc_.m_timeDisplayStart, 1));
  EXPECT_EQ(texts[1], u"Cursor: " + FormatDateTime(doc_.m_timeCursor, 1));
  EXPECT_EQ(texts[2], u"Stop: " + FormatDateTime(doc_.m_timeDisplayStop, 1));
  EXPECT_NE(DisplayTimeButtonTexts(doc_, 0)[1], texts[1]);  // the 12-hour form differs

  // A document with no log open gives fixed captions in place of times.
  CZevSensorLogsDoc empty;
  const auto none = DisplayTimeButtonTexts(empty, 1);
  EXPECT_EQ(none[0], u"Display Start Time");
  EXPECT_EQ(none[1], u"Display Cursor Time");
  EXPECT_EQ(none[2], u"Display Stop Time");
}

TEST(SensorListColumns, WidthsFollowTheAverageCharacterWidth) {
  EXPECT_EQ(SensorListColumnWidths(7), (std::array<int, 8>{43, 217, 86, 162, 108, 86, 86, 86}));
  EXPECT_EQ(SensorListColumnWidths(0), (std::array<int, 8>{}));
  EXPECT_EQ(std::u16string(g_pszSensorListTitles[0]), u"Chan");
  EXPECT_EQ(std::u16string(g_pszSensorListTitles[7]), u"Alarm 3");
}

// A column fitted to its texts: at least its scaled width, at most three times it.
TEST(SensorListColumns, FittedWidthStaysWithinThreeTimesTheScaledWidth) {
  const struct {
    int scaled, needed, fitted;
  } cases[] = {{86, 40, 86}, {86, 86, 86}, {86, 200, 200}, {86, 258, 258}, {86, 1500, 258},
               {0, 50, 0}, {30000, 99999, 65535}};
  for (const auto& c : cases)
    EXPECT_EQ(FitSensorListColumnWidth(c.scaled, c.needed), c.fitted) << c.scaled << " " << c.needed;
}

} // namespace
} // namespace zev
