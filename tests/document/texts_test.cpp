/*
 * Checks the document's text helpers: readings held in thousandths and printed at a resolution
 * code, date and time strings, time-event and channel names, decoding of fixed-width 8-bit fields,
 * and sensor descriptions built from a configuration record. Each string-returning formatter is
 * compared with its buffer-writing twin. The reading formatter is also checked against a
 * printf-based model over random and edge values. The buffer writers must cut their text to a
 * capacity that counts the terminating NUL.
 */
#include "document/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace zev {
namespace {

// Copies each byte to one char16_t, which is right only for ASCII; the printf model only yields
// digits, sign, point or "N/A".
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// ---------------------------------------------------------------------------------------------
// Readings

struct ReadingCase {
  int32_t value;
  // Resolution code: 1 to 4 print 0 to 3 decimals, 0 prints whole tens, and anything above 4
  // prints "N/A".
  int code;
  const char16_t* expected;
};

// Traced examples: 20'900 at code 2 is 20.9 with one decimal. -4 at code 3 is -0.004, which rounds
// to "-0.00" before the sign is dropped. INT_MAX at code 2 is clamped to 99'999'900 and prints
// "99999.9".
const ReadingCase kReadingCases[] = {
    {1'234, 2, u"1.2"},
    {-4, 3, u"0.00"},  // "-0.00" loses its sign
    {-4, 0, u"0"},
    {-1'500, 2, u"-1.5"},
    {-400, 1, u"0"},
    {0, 4, u"0.000"},
    {20'900, 2, u"20.9"},
    {25'000, 2, u"25.0"},
    {1'000, 1, u"1"},
    {-5, 4, u"-0.005"},
    // Code 0: whole tens; positive values round half up, negative ones are cut toward zero.
    {12'345'678, 0, u"12350"},
    {4'999, 0, u"0"},
    {5'000, 0, u"10"},
    {-5'000, 0, u"0"},
    {-15'000, 0, u"-10"},
    {-14'999, 0, u"-10"},
    {15'000, 0, u"20"},
    // Clamps: the lower one has one digit fewer than the upper for codes 2..4.
    {2'000'000'000, 4, u"999.999"},
    {-2'000'000'000, 4, u"-99.999"},
    {-2'000'000'000, 2, u"-9999.9"},
    {INT_MAX, 2, u"99999.9"},
    {INT_MAX, 3, u"9999.99"},
    {INT_MIN, 3, u"-999.99"},
    {INT_MAX, 0, u"999990"},
    {INT_MIN, 0, u"-999990"},
    {INT_MAX, 1, u"999999"},
    {INT_MIN, 1, u"-999999"},
    // No valid resolution.
    {1'234, 5, u"N/A"},
    {0, 255, u"N/A"},
    {INT_MIN, 128, u"N/A"},
};

// The writer must give the same text and return its length without the NUL, which may not exceed
// kMaxReadingChars.
TEST(TextsTest, FormatReadingCases) {
  for (const ReadingCase& c : kReadingCases) {
    SCOPED_TRACE(testing::Message() << c.value << " at code " << c.code);
    EXPECT_EQ(FormatReading(c.value, static_cast<uint8_t>(c.code)), c.expected);
    char16_t out[16];
    const std::size_t n = FormatReadingTo(out, 16, c.value, static_cast<uint8_t>(c.code));
    EXPECT_EQ(std::u16string(out), c.expected);
    EXPECT_EQ(n, std::char_traits<char16_t>::length(c.expected));
    EXPECT_LE(n, kMaxReadingChars);
  }
}

// The text printf gives for the same steps: single-precision division, "%0.Nf", "-0" stripped.
std::string PrintfReading(int32_t value, int code) {
  // Clamp bounds per code, in thousandths, each the widest value whose text still fits. For
  // example, upper[4] 999'999 prints "999.999", while lower[4] -99'999 prints "-99.999" because
  // the sign takes a digit's place.
  static const int32_t lower[5] = {-999'990'000, -999'999'000, -9'999'900, -999'990, -99'999};
  static const int32_t upper[5] = {999'990'000, 999'999'000, 99'999'900, 9'999'990, 999'999};
  if (code > 4) return "N/A";
  // Clamping comes before rounding, so INT_MIN at code 0 becomes -999'990'000 and prints
  // "-999990".
  value = std::min(std::max(value, lower[code]), upper[code]);
  char text[64];
  if (code == 0) {
    // Integer division truncates toward zero, so for a negative value r is zero or negative and
    // never reaches 5'000. For example, -15'000 gives q -1 and r -5'000 and prints -10, which is
    // why negatives are cut rather than rounded.
    const int32_t q = value / 10'000, r = value - q * 10'000;
    std::snprintf(text, sizeof text, "%d", r >= 5'000 ? (q + 1) * 10 : q * 10);
  } else {
    static const char* const formats[5] = {"", "%0.0f", "%0.1f", "%0.2f", "%0.3f"};
    // The value becomes a float before dividing, so above 2^24 its low digits are already rounded
    // away. printf then rounds the exact double of that float quotient.
    std::snprintf(text, sizeof text, formats[code],
                  static_cast<double>(static_cast<float>(value) / 1000.0f));
  }
  // True when every character after a leading '-' is '0' or '.', that is, a negative value that
  // rounded to zero. memmove shifts the rest left by one, NUL included, so "-0.00" becomes "0.00".
  if (text[0] == '-' && std::strspn(text + 1, "0.") == std::strlen(text + 1))
    std::memmove(text, text + 1, std::strlen(text));
  return text;
}

// The reading digits are produced without printf; they must agree with it everywhere, including
// ties (printf rounds them to even) and the float rounding of values beyond 2^24.
TEST(TextsTest, FormatReadingAgreesWithPrintf) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int32_t> any(INT_MIN, INT_MAX);
  std::uniform_int_distribution<int32_t> small(-20'000'000, 20'000'000);
  for (int code = 0; code <= 5; ++code) {
    SCOPED_TRACE(code);
    for (int i = 0; i < 100'000; ++i) {
      // Odd iterations draw from the whole int32 range, reaching the clamps and the float
      // rounding. Even ones stay within ±20'000'000, so values inside the clamps come up more
      // often.
      const int32_t value = i % 2 ? any(random) : small(random);
      ASSERT_EQ(FormatReading(value, static_cast<uint8_t>(code)), Widen(PrintfReading(value, code)))
          << value;
    }
    // Around zero, the ties and the clamps.
    for (int32_t centre : {0, 500, 1'500, 2'500, -2'500, 50, 5, -999'990'000, 999'999'000,
                           -9'999'900, 99'999'900, -999'990, 9'999'990, -99'999, 999'999}) {
      // Sweeps 4'001 consecutive values around each centre. 500, 1'500 and 2'500 hold the
      // half-unit ties at code 1, 50 and 5 the ties at codes 2 and 3, and the large centres the
      // clamp of each code.
      for (int32_t value = centre - 2'000; value <= centre + 2'000; ++value)
        ASSERT_EQ(FormatReading(value, static_cast<uint8_t>(code)),
                  Widen(PrintfReading(value, code)))
            << value;
    }
  }
}

// Capacity counts the terminating NUL: 4 leaves room for "999" of "999.999", 1 leaves only the
// NUL, and 0 writes nothing at all. The returned count excludes the NUL. The 'x' fill shows
// whether anything was written.
TEST(TextsTest, WritersCutToCapacity) {
  char16_t out[8] = {u'x', u'x', u'x', u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(FormatReadingTo(out, 4, 999'999, 4), 3u);
  EXPECT_EQ(std::u16string(out), u"999");
  EXPECT_EQ(FormatReadingTo(out, 1, 999'999, 4), 0u);
  EXPECT_EQ(out[0], u'\0');
  out[0] = u'x';
  EXPECT_EQ(FormatReadingTo(out, 0, 999'999, 4), 0u);
  EXPECT_EQ(out[0], u'x');  // nothing written

  const CMillisecondTime t = CMillisecondTime::FromFieldsLocal(2024, 3, 10, 14, 5, 9);
  char16_t date[6];
  EXPECT_EQ(FormatDateTimeTo(date, 6, t, kTimeFormat24Hour), 5u);
  EXPECT_EQ(std::u16string(date), u"03/10");
  EXPECT_EQ(FormatTimeTo(date, 6, t, kTimeFormat12Hour), 5u);
  EXPECT_EQ(std::u16string(date), u"02:05");
  EXPECT_EQ(FormatDateTo(date, 6, t), 5u);
  EXPECT_EQ(FormatTimeTo(date, 0, t, kTimeFormat12Hour), 0u);
}

// ---------------------------------------------------------------------------------------------
// Dates and times

struct TimeCase {
  const char* name;
  CMillisecondTime time;
  // Expected texts. An empty string marks a time outside the convertible range, for which every
  // formatter returns an empty text.
  const char16_t* dateTime24;
  const char16_t* dateTime12;
  const char16_t* date;
  const char16_t* time24;
  const char16_t* time12;
};

TEST(TextsTest, DateAndTimeTexts) {
  auto local = [](int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return CMillisecondTime::FromFieldsLocal(y, mo, d, h, mi, s, ms);
  };
  // The range test applies to the UTC value: 946'684'800'000 is 2000-01-01 00:00 UTC, the first
  // valid instant, yet it prints as 1999 local, eight hours behind. In 12-hour form only exactly
  // 00:00:00 and 12:00:00 become "Midnight" and "Noon". Milliseconds are ignored, so 00:00:00.999
  // stays "Midnight", while 00:00:30 is 12:00:30 AM.
  const TimeCase cases[] = {
      {"before 2000 UTC", CMillisecondTime(946'684'799'999), u"", u"", u"", u"", u""},
      {"after the last valid second", CMillisecondTime(kMaxFieldsMs + 1), u"", u"", u"", u"", u""},
      {"shift after the range test", CMillisecondTime(946'684'800'000), u"12/31/1999 16:00:00",
       u"12/31/1999 04:00:00 PM", u"12/31/1999", u"16:00:00", u"04:00:00 PM"},
      {"last valid second", CMillisecondTime(kMaxFieldsMs), u"12/31/2099 23:59:59",
       u"12/31/2099 11:59:59 PM", u"12/31/2099", u"23:59:59", u"11:59:59 PM"},
      {"afternoon in daylight time", local(2024, 3, 10, 14, 5, 9), u"03/10/2024 14:05:09",
       u"03/10/2024 02:05:09 PM", u"03/10/2024", u"14:05:09", u"02:05:09 PM"},
      {"midnight", local(2024, 7, 1, 0, 0, 0), u"07/01/2024 00:00:00", u"07/01/2024 Midnight",
       u"07/01/2024", u"00:00:00", u"Midnight"},
      {"midnight, milliseconds not shown", local(2024, 1, 5, 0, 0, 0, 999),
       u"01/05/2024 00:00:00", u"01/05/2024 Midnight", u"01/05/2024", u"00:00:00", u"Midnight"},
      {"just after midnight", local(2024, 7, 1, 0, 0, 30), u"07/01/2024 00:00:30",
       u"07/01/2024 12:00:30 AM", u"07/01/2024", u"00:00:30", u"12:00:30 AM"},
      {"noon", local(2024, 12, 25, 12, 0, 0), u"12/25/2024 12:00:00", u"12/25/2024 Noon",
       u"12/25/2024", u"12:00:00", u"Noon"},
      {"just after noon", local(2024, 12, 25, 12, 0, 1), u"12/25/2024 12:00:01",
       u"12/25/2024 12:00:01 PM", u"12/25/2024", u"12:00:01", u"12:00:01 PM"},
      {"just before noon", local(2024, 12, 25, 11, 59, 59), u"12/25/2024 11:59:59",
       u"12/25/2024 11:59:59 AM", u"12/25/2024", u"11:59:59", u"11:59:59 AM"},
      {"repeated hour, standard", CMillisecondTime(1'730'624'400'000), u"11/03/2024 01:00:00",
       u"11/03/2024 01:00:00 AM", u"11/03/2024", u"01:00:00", u"01:00:00 AM"},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatDateTime(c.time, kTimeFormat24Hour), c.dateTime24);
    EXPECT_EQ(FormatDateTime(c.time, 7), c.dateTime24);  // any non-zero preference is 24-hour
    EXPECT_EQ(FormatDateTime(c.time, kTimeFormat12Hour), c.dateTime12);
    EXPECT_EQ(FormatDate(c.time), c.date);
    EXPECT_EQ(FormatTime(c.time, kTimeFormat24Hour), c.time24);
    EXPECT_EQ(FormatTime(c.time, kTimeFormat12Hour), c.time12);
    // The 12-hour date-time is the longest of the five texts and must fit kMaxDateTimeChars.
    EXPECT_LE(std::char_traits<char16_t>::length(c.dateTime12), kMaxDateTimeChars);
  }
}

// ---------------------------------------------------------------------------------------------
// Names

TEST(TextsTest, TimeEventNamesAndReadingFlags) {
  EXPECT_EQ(std::u16string(TimeEventName(0)), u"OK");
  EXPECT_EQ(std::u16string(TimeEventName(7)), u"Alarm 1/Alarm 2/Alarm 3");
  EXPECT_EQ(std::u16string(TimeEventName(17)), u"Configuration Change");
  EXPECT_EQ(std::u16string(TimeEventName(25)), u"");
  EXPECT_EQ(std::u16string(TimeEventName(31)), u"Not Recorded");
  EXPECT_EQ(std::u16string(TimeEventName(34)), u"Need Air/Gas Calibration");
  // Codes outside the table, negative ones included, give an empty name and show no reading.
  for (int code : {-1, 35, 255, INT_MAX, INT_MIN}) {
    EXPECT_EQ(std::u16string(TimeEventName(code)), u"") << code;
    EXPECT_FALSE(TimeEventShowsReading(code)) << code;
  }
  // Within the table only code 25 has an empty name, and readings are shown just for codes 0 to 7,
  // 9, 15 and 16.
  for (int code = 0; code < kTimeEventNameCount; ++code) {
    const bool shows = code <= 7 || code == 9 || code == 15 || code == 16;
    EXPECT_EQ(TimeEventShowsReading(code), shows) << code;
    EXPECT_EQ(g_bTimeEventShowsReading[code], shows) << code;
    EXPECT_EQ(std::u16string(TimeEventName(code)).empty(), code == 25) << code;
  }
}

// Index i names board i / 4 + 1 and letter A to D from i % 4. For example, 30 gives board 7 + 1 =
// 8 and letter C. Indexes outside 0..31 give an empty name.
TEST(TextsTest, ChannelNames) {
  EXPECT_EQ(ChannelNameOf(0), u"1A");
  EXPECT_EQ(ChannelNameOf(3), u"1D");
  EXPECT_EQ(ChannelNameOf(4), u"2A");
  EXPECT_EQ(ChannelNameOf(30), u"8C");
  EXPECT_EQ(ChannelNameOf(31), u"8D");
  EXPECT_EQ(ChannelNameOf(-1), u"");
  EXPECT_EQ(ChannelNameOf(32), u"");
}

// ---------------------------------------------------------------------------------------------
// 8-bit texts

TEST(TextsTest, DecodeAnsiTextStopsAtNulOrWidth) {
  const char full[6] = {'p', 'p', 'm', 'L', 'E', 'L'};  // no NUL inside the field
  EXPECT_EQ(DecodeAnsiText(full, 6), u"ppmLEL");
  EXPECT_EQ(DecodeAnsiText(full, 3), u"ppm");
  EXPECT_EQ(DecodeAnsiText(full, 0), u"");
  // Decoding stops at the first NUL, so the bytes after it are dropped.
  const char early[6] = {'%', '\0', 'x', 'y', 'z', '\0'};
  EXPECT_EQ(DecodeAnsiText(early, 6), u"%");
}

TEST(TextsTest, DecodeAnsiTextIsWindows1252) {
  const char bytes[] = "\x80\x81\x8a\x8d\x8f\x90\x92\x96\x99\x9d\x9f\xa0\xb0\xb5\xe9\xff";
  const std::u16string expected = {0x20AC, 0x0081, 0x0160, 0x008D, 0x008F, 0x0090,
                                   0x2019, 0x2013, 0x2122, 0x009D, 0x0178, 0x00A0,
                                   0x00B0, 0x00B5, 0x00E9, 0x00FF};
  // sizeof bytes counts the literal's terminating NUL, so the width is one past the sixteen mapped
  // bytes. The result has sixteen code units only if decoding stops at that NUL.
  EXPECT_EQ(DecodeAnsiText(bytes, sizeof bytes), expected);
}

// ---------------------------------------------------------------------------------------------
// Sensor description

_DEVICE_PACKET_SENSOR_CONFIGURATION Record(uint8_t type, const char* gas, int32_t range,
                                           uint8_t resolution, const char* units) {
  // Zeroed first so that strncpy's padding and the fields not set are all zero. strncpy leaves no
  // NUL when the source fills the field, which the full-width test relies on.
  _DEVICE_PACKET_SENSOR_CONFIGURATION record;
  std::memset(&record, 0, sizeof record);
  record.sensorType = type;
  std::strncpy(record.gasName, gas, sizeof record.gasName);
  record.range = range;
  record.resolution = resolution;
  std::strncpy(record.units, units, sizeof record.units);
  return record;
}

// The text is "<type>: <gas> <range> <units>", the range formatted by the reading rules: 25'000 at
// resolution 2 is "25.0", and resolution 255 is "N/A". Empty gas and units keep their separating
// spaces. Types 7 and 255 give an empty text.
TEST(TextsTest, FormatSensorDescription) {
  EXPECT_EQ(FormatSensorDescription(Record(1, "O2", 25'000, 2, "%")), u"Oxygen: O2 25.0 %");
  EXPECT_EQ(FormatSensorDescription(Record(0, "CO", 500'000, 1, "ppm")), u"Pre Amp: CO 500 ppm");
  EXPECT_EQ(FormatSensorDescription(Record(6, "VOC", 100'000, 255, "ppm")), u"VOC: VOC N/A ppm");
  EXPECT_EQ(FormatSensorDescription(Record(3, "", 20'000, 3, "")), u"4-20:  20.00 ");
  EXPECT_EQ(FormatSensorDescription(Record(7, "O2", 25'000, 2, "%")), u"");
  EXPECT_EQ(FormatSensorDescription(Record(255, "O2", 25'000, 2, "%")), u"");
}

TEST(TextsTest, FormatSensorDescriptionKeepsFullWidthFieldsInside) {
  // Gas name and units fill their fields with no NUL: each ends at its own field's end.
  _DEVICE_PACKET_SENSOR_CONFIGURATION record = Record(2, "", 1'000, 1, "");
  // Fills the 20-byte gas field and the 6-byte units field with no NUL. Each decode must stop at
  // its own field's width rather than run into the next field.
  std::memset(record.gasName, 'G', sizeof record.gasName);
  std::memset(record.units, 'u', sizeof record.units);
  EXPECT_EQ(FormatSensorDescription(record),
            u"RWGB: " + std::u16string(20, u'G') + u" 1 " + std::u16string(6, u'u'));
}

} // namespace
} // namespace zev
