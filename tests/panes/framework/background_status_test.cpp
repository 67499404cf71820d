/*
 * Tests the background-status helpers and model: formatting elapsed seconds and thousands,
 * rounding elapsed milliseconds from a tick counter, the model's texts through Start,
 * UpdateProgress, SetState and PressButton, and the progress throttle. The model takes the
 * counter's frequency when built, and every time it is given is in ticks of that counter, so the
 * tests pass nanosecond tick counts. Each test builds its own model or throttle, so nothing is
 * shared between tests.
 */
#include "panes/framework/BackgroundStatus.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

// Ticks per second. kSecond is one second in ticks, so 2 * kSecond means two seconds.
constexpr int64_t kFreq = 1'000'000'000;  // nanosecond counter
constexpr int64_t kSecond = kFreq;

TEST(BackgroundStatusTexts, SecondsAndThousands) {
  // Below 120 the text is plain seconds, singular only at 1; from 120 it is m:ss, and from 3600 it
  // is h:mm:ss with hours unbounded: 4294967295 s is 1193046 h, 28 min, 15 s.
  const std::pair<uint32_t, std::u16string> seconds[] = {
      {0, u"0 seconds"},   {1, u"1 second"},    {2, u"2 seconds"},  {59, u"59 seconds"},
      {60, u"60 seconds"}, {75, u"75 seconds"}, {119, u"119 seconds"}, {120, u"2:00"},
      {3599, u"59:59"},    {3600, u"1:00:00"},  {3660, u"1:01:00"}, {3665, u"1:01:05"},
      {4294967295u, u"1193046:28:15"}};
  for (const auto& [s, text] : seconds) EXPECT_EQ(FormatElapsedSeconds(s), text) << s;

  // Groups of three digits separated by commas, up to the largest uint32_t.
  const std::pair<uint32_t, std::u16string> numbers[] = {
      {0, u"0"},           {999, u"999"},         {1000, u"1,000"},     {1234567, u"1,234,567"},
      {1000000, u"1,000,000"}, {1000000000, u"1,000,000,000"}, {4294967295u, u"4,294,967,295"}};
  for (const auto& [n, text] : numbers) EXPECT_EQ(FormatThousands(n), text) << n;
}

TEST(BackgroundStatusTexts, ElapsedMsRoundsHalfDown) {
  // At a nanosecond frequency, 1,499,999 ticks is 1.499999 ms, which rounds to 1; an exact
  // 1,500,000 also gives 1; 1,500,001 gives 2.
  EXPECT_EQ(ElapsedMs(0, 1'499'999, kFreq), 1);
  EXPECT_EQ(ElapsedMs(0, 1'500'000, kFreq), 1);  // a half rounds down
  EXPECT_EQ(ElapsedMs(0, 1'500'001, kFreq), 2);
  EXPECT_EQ(ElapsedMs(100, 100, kFreq), 0);
  // Nanoseconds x 1000 would overflow 64 bits after about 106 days; the result must not.
  EXPECT_EQ(ElapsedMs(0, int64_t{200} * 86400 * kSecond, kFreq), int64_t{200} * 86400 * 1000);
  // At a frequency of 1000 each tick is a millisecond, so 1500 ticks is 1500 ms with no rounding.
  EXPECT_EQ(ElapsedMs(0, 1500, 1000), 1500);  // a millisecond counter
}

TEST(BackgroundStatusModel, StartShowsLineZeroAndAnHourLeft) {
  CBackgroundStatusModel model(kFreq);
  EXPECT_FALSE(model.Visible());
  EXPECT_EQ(model.ButtonText(), u"Finished");
  // The arguments are the title, the announced line total and the start tick; the total appears
  // comma-grouped in the left text.
  model.Start(u"Export Channel 1A Events To Excel", 2500, 0);
  EXPECT_TRUE(model.Visible());
  EXPECT_EQ(model.State(), BACKGROUND_STATE_RUNNING);
  EXPECT_EQ(model.Title(), u"Export Channel 1A Events To Excel");
  EXPECT_EQ(model.ButtonText(), u"Cancel");
  EXPECT_EQ(model.LeftText(), u"Line 0 of 2,500");
  EXPECT_EQ(model.RightText(), u"0 seconds   1:00:00 left");
  EXPECT_EQ(model.BarPosition(), 0);
}

TEST(BackgroundStatusModel, ProgressChangesOncePerElapsedSecond) {
  CBackgroundStatusModel model(kFreq);
  model.Start(u"t", 1000, 0);
  // 100 rows after 2 s: 2 s spent, 20 s in all, 18 left.
  EXPECT_TRUE(model.UpdateProgress(100, 2 * kSecond));
  EXPECT_EQ(model.LeftText(), u"Line 100 of 1,000");
  EXPECT_EQ(model.RightText(), u"2 seconds   18 seconds left");
  EXPECT_EQ(model.BarPosition(), 100);
  // Later in the same whole second: nothing changes.
  EXPECT_FALSE(model.UpdateProgress(150, 2 * kSecond + kSecond / 3));
  EXPECT_EQ(model.LeftText(), u"Line 100 of 1,000");
  EXPECT_EQ(model.BarPosition(), 100);
  // 600 of 1000 lines in 3 s projects 5 s in all, which leaves 2.
  EXPECT_TRUE(model.UpdateProgress(600, 3 * kSecond));
  EXPECT_EQ(model.RightText(), u"3 seconds   2 seconds left");
  // More rows than announced never shows a negative time left.
  EXPECT_TRUE(model.UpdateProgress(5000, 4 * kSecond));
  EXPECT_EQ(model.RightText(), u"4 seconds   0 seconds left");
}

TEST(BackgroundStatusModel, FinalStatesAndButton) {
  CBackgroundStatusModel model(kFreq);
  model.Start(u"t", 0, 0);
  model.SetState(BACKGROUND_STATE_FINISHED, kSecond / 2);
  EXPECT_EQ(model.State(), BACKGROUND_STATE_FINISHED);
  EXPECT_EQ(model.LeftText(), u"Finished - 0 lines");
  EXPECT_EQ(model.RightText(), u"1 second");  // elapsed rounded up
  EXPECT_EQ(model.ButtonText(), u"OK");
  EXPECT_EQ(model.BarPosition(), 0);
  EXPECT_FALSE(model.PressButton());  // OK hides
  EXPECT_EQ(model.State(), BACKGROUND_STATE_IDLE);
  EXPECT_FALSE(model.Visible());

  model.Start(u"t", 10, 0);
  EXPECT_TRUE(model.PressButton());  // Cancel asks for a stop...
  EXPECT_TRUE(model.PressButton());  // ...twice if pressed twice
  EXPECT_EQ(model.State(), BACKGROUND_STATE_RUNNING);  // and changes nothing else
  EXPECT_EQ(model.ButtonText(), u"Cancel");
  model.SetState(BACKGROUND_STATE_HIDDEN, kSecond);
  EXPECT_EQ(model.State(), BACKGROUND_STATE_IDLE);  // hidden is never stored
  EXPECT_FALSE(model.Visible());

  model.Start(u"t", 10, 0);
  model.SetError(u"Not enough memory");
  model.SetState(BACKGROUND_STATE_FAILED, 3 * kSecond);
  EXPECT_EQ(model.LeftText(), u"Failed - Not enough memory");
  EXPECT_EQ(model.RightText(), u"3 seconds");
  EXPECT_TRUE(model.Visible());

  model.Start(u"t", 10, 0);  // a new job forgets the old error
  model.SetState(BACKGROUND_STATE_FAILED, 0);
  // With no error text set, nothing follows the dash.
  EXPECT_EQ(model.LeftText(), u"Failed - ");
}

TEST(ProgressThrottle, PassesAtMostOncePerInterval) {
  // An interval of 50: a call passes when at least 50 has gone by since the last call that passed.
  CProgressThrottle throttle(50);
  EXPECT_TRUE(throttle.Due(1000));
  EXPECT_FALSE(throttle.Due(1010));
  EXPECT_FALSE(throttle.Due(1049));
  EXPECT_TRUE(throttle.Due(1050));
  int passed = 0;
  for (int t = 2000; t < 3000; ++t) passed += throttle.Due(t) ? 1 : 0;
  // The last pass was at 1050, so the passes land at 2000, 2050, and so on up to 2950, which makes
  // 20.
  EXPECT_EQ(passed, 20);
}

} // namespace
} // namespace zev
