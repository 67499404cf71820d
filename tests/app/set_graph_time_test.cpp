// The display-window commands: dialog texts, the picked time, and how Start, Cursor and Stop are
// applied to the document (with the refusal of a start after the stop).
#include "app/AppCommandIds.h"
#include "app/SetGraphTime.h"
#include "document/Texts.h"
#include "support/LogBuilder.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

using testing::LogBuilder;
using testing::RecordingObserver;
using testing::TempFile;

// Each case goes through FormatRecordDuration. The day part appears only from 86400 seconds on,
// with "day" for one and "days" for more, and the clock part starts again after 24 hours: 90061 is
// 86400 + 3600 + 60 + 1, which gives "1 day, 1:01:01".
TEST(SetGraphTime, RecordLengthText) {
  const struct {
    uint32_t seconds;
    const char16_t* text;
  } cases[] = {{0, u"0:00:00"},        {59, u"0:00:59"},           {3600, u"1:00:00"},
               {86399, u"23:59:59"},   {86400, u"1 day, 0:00:00"}, {90061, u"1 day, 1:01:01"},
               {172800, u"2 days, 0:00:00"}, {7776000, u"90 days, 0:00:00"}};
  // Streaming the seconds names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(FormatRecordDuration(c.seconds), c.text) << c.seconds;
}

TEST(SetGraphTime, Titles) {
  EXPECT_EQ(std::u16string(SetGraphTimeTitle(ID_EDIT_DISPLAY_START)), u"Set Channel Start Time");
  EXPECT_EQ(std::u16string(SetGraphTimeTitle(ID_EDIT_DISPLAY_CURSOR)), u"Set Channel Cursor Time");
  EXPECT_EQ(std::u16string(SetGraphTimeTitle(ID_EDIT_DISPLAY_END)), u"Set Channel Stop Time");
  // The result is wrapped in std::u16string, so a command with no title must still give a non-null
  // pointer; here it points to an empty text.
  EXPECT_EQ(std::u16string(SetGraphTimeTitle(ID_FILE_OPEN)), u"");
}

// PickerFields turns a time into the controller zone's local fields. GetPickedTime turns picked
// fields back into a time, and because the pickers carry no milliseconds, the round trip lands 250
// ms before t.
TEST(SetGraphTime, PickersShowLocalTimeAndGiveItBackWithoutMilliseconds) {
  // 2024-07-04 20:05:07.250 UTC is 13:05:07 daylight time (UTC-7) in the controller's zone.
  const CMillisecondTime t = CMillisecondTime::FromFieldsUtc(2024, 7, 4, 20, 5, 7, 250);
  const auto fields = PickerFields(t);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->year, 2024);
  EXPECT_EQ(fields->month, 7);
  EXPECT_EQ(fields->day, 4);
  EXPECT_EQ(fields->hour, 13);
  EXPECT_EQ(fields->minute, 5);
  EXPECT_EQ(fields->second, 7);
  const PickedFields picked{true, 2024, 7, 4, true, 13, 5, 7};
  EXPECT_EQ(GetPickedTime(picked), t - 250);
  // In winter the zone is UTC-8.
  EXPECT_EQ(GetPickedTime({true, 2024, 1, 15, true, 0, 0, 0}), CMillisecondTime::FromFieldsUtc(2024, 1, 15, 8));
  // Time zero lies outside the pickers' range, so PickerFields gives an empty result rather than
  // fields.
  EXPECT_FALSE(PickerFields(CMillisecondTime(0)));  // 1970: outside what the pickers show
}

// A 4-hour log; the window is the last 2 hours, the cursor one hour before the end.
class DisplayCommands : public ::testing::Test {
protected:
  // The observer is added only after the open, so updates sent while opening are never recorded.
  // The window and cursor taken right after the open are the reference values for every test.
  void SetUp() override {
    LogBuilder log;
    log.Duration(4 * 3600).Channels({0}).Configuration(0, 0, testing::OxygenConfiguration()).Event(0, 0, 0);
    file_ = std::make_unique<TempFile>(log.WriteTemp());
    ASSERT_TRUE(doc_.OnOpenDocument(file_->path()));
    doc_.AddObserver(&observer_);
    start_ = doc_.m_timeDisplayStart;
    stop_ = doc_.m_timeDisplayStop;
    cursor_ = doc_.m_timeCursor;
  }
  // Keeps only the second element of each recorded update, the hint code, in the order the updates
  // were sent.
  std::vector<int> Hints() const {
    std::vector<int> hints;
    for (const auto& u : observer_.updates) hints.push_back(u.second);
    return hints;
  }
  testing::RecordingMessageSink sink_;
  // doc_ takes the sink's address, so sink_ must stay declared above it: members are built in
  // declaration order.
  CZevSensorLogsDoc doc_{&sink_};
  RecordingObserver observer_;
  // Keeps the temporary log file alive for as long as the fixture is alive.
  std::unique_ptr<TempFile> file_;
  CMillisecondTime start_, stop_, cursor_;
};

TEST_F(DisplayCommands, StartOrStopMovesOnlyThatEdge) {
  EXPECT_EQ(DisplayTimeOfCommand(doc_, ID_EDIT_DISPLAY_START), start_);
  EXPECT_EQ(DisplayTimeOfCommand(doc_, ID_EDIT_DISPLAY_CURSOR), cursor_);
  EXPECT_EQ(DisplayTimeOfCommand(doc_, ID_EDIT_DISPLAY_END), stop_);

  // Moving the start an hour earlier widens the window from 2 to 3 hours, and m_nDisplaySeconds
  // follows it: 3 * 3600 = 10800. A stop 30 minutes earlier then gives 10800 - 1800 = 9000.
  ASSERT_TRUE(ApplyPickedDisplayTime(doc_, ID_EDIT_DISPLAY_START, start_ - 3600'000, 1));
  EXPECT_EQ(doc_.m_timeDisplayStart, start_ - 3600'000);
  EXPECT_EQ(doc_.m_timeDisplayStop, stop_);
  EXPECT_EQ(doc_.m_timeCursor, cursor_);
  EXPECT_EQ(doc_.m_nDisplaySeconds, 3 * 3600);
  ASSERT_TRUE(ApplyPickedDisplayTime(doc_, ID_EDIT_DISPLAY_END, stop_ - 1800'000, 1));
  EXPECT_EQ(doc_.m_timeDisplayStop, stop_ - 1800'000);
  EXPECT_EQ(doc_.m_nDisplaySeconds, 3 * 3600 - 1800);
  // Each applied edge sends exactly one window-changed hint.
  EXPECT_EQ(Hints(), (std::vector<int>{HINT_DISPLAY_WINDOW_CHANGED, HINT_DISPLAY_WINDOW_CHANGED}));
}

// A cursor inside the window moves only the cursor and sends HINT_CURSOR_MOVED. A cursor 10
// minutes before the start shifts the window earlier and sends HINT_DISPLAY_WINDOW_CHANGED
// instead.
TEST_F(DisplayCommands, CursorInsideMovesTheCursorOutsideMovesTheWindow) {
  ASSERT_TRUE(ApplyPickedDisplayTime(doc_, ID_EDIT_DISPLAY_CURSOR, cursor_ + 60'000, 1));
  EXPECT_EQ(doc_.m_timeCursor, cursor_ + 60'000);
  EXPECT_EQ(doc_.m_timeDisplayStart, start_);
  ASSERT_TRUE(ApplyPickedDisplayTime(doc_, ID_EDIT_DISPLAY_CURSOR, start_ - 600'000, 1));
  EXPECT_LT(doc_.m_timeDisplayStart, start_);
  EXPECT_EQ(Hints(), (std::vector<int>{HINT_CURSOR_MOVED, HINT_DISPLAY_WINDOW_CHANGED}));
}

// CheckPickedDisplayTime returns the message text, empty when the time is accepted.
// ApplyPickedDisplayTime refuses the same input and returns false.
TEST_F(DisplayCommands, AStartAfterTheStopOrAStopBeforeTheStartIsRefused) {
  const std::string startError = CheckPickedDisplayTime(doc_, ID_EDIT_DISPLAY_START, stop_ + 1000, 1);
  EXPECT_NE(startError.find("The start time cannot be later than the stop time"), std::string::npos);
  // Names the stop, its date and time joined by no-break spaces: a message box never wraps it.
  std::string stopText;
  // Builds the expected stop text from FormatDateTime. Each space becomes the two UTF-8 bytes of a
  // no-break space, and every other char16_t is narrowed to a single byte.
  for (char16_t c : FormatDateTime(stop_, 1)) stopText += c == u' ' ? std::string("\xC2\xA0") : std::string(1, static_cast<char>(c));
  EXPECT_NE(startError.find("(" + stopText + ")"), std::string::npos) << startError;
  EXPECT_FALSE(ApplyPickedDisplayTime(doc_, ID_EDIT_DISPLAY_START, stop_ + 1000, 1));

  EXPECT_NE(CheckPickedDisplayTime(doc_, ID_EDIT_DISPLAY_END, start_ - 1000, 1)
                .find("The stop time cannot be earlier than the start time"),
            std::string::npos);
  EXPECT_FALSE(ApplyPickedDisplayTime(doc_, ID_EDIT_DISPLAY_END, start_ - 1000, 1));

  // After both refusals, neither edge has moved and the observer has received nothing.
  EXPECT_EQ(doc_.m_timeDisplayStart, start_);
  EXPECT_EQ(doc_.m_timeDisplayStop, stop_);
  EXPECT_TRUE(observer_.updates.empty());

  // Edges that meet, and any cursor, are accepted.
  EXPECT_EQ(CheckPickedDisplayTime(doc_, ID_EDIT_DISPLAY_START, stop_, 1), "");
  // A cursor far past the stop passes, because the check compares only the two edges with each
  // other.
  EXPECT_EQ(CheckPickedDisplayTime(doc_, ID_EDIT_DISPLAY_CURSOR, stop_ + 99'000'000, 1), "");
}

// A document that has opened no log refuses both Start and Cursor and notifies nothing.
TEST_F(DisplayCommands, NothingIsAppliedWithoutALog) {
  CZevSensorLogsDoc empty;
  RecordingObserver observer;
  empty.AddObserver(&observer);
  EXPECT_FALSE(ApplyPickedDisplayTime(empty, ID_EDIT_DISPLAY_START, start_, 1));
  EXPECT_FALSE(ApplyPickedDisplayTime(empty, ID_EDIT_DISPLAY_CURSOR, start_, 1));
  EXPECT_TRUE(observer.updates.empty());
}

} // namespace
} // namespace zev
