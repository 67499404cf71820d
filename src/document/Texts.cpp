/*
 * Builds the texts shared by the views: dates, times and readings are first written into a small
 * local buffer by pointer-advancing helpers, then cut and NUL-terminated into the caller's buffer
 * by CopyOut, while the std::u16string forms run the same writers into a stack buffer sized for
 * the longest text. Readings go through ReadingChars, which clamps the value per resolution code
 * and rounds it into ASCII digits. The file also holds the channel-state name and
 * reading-visibility tables, channel naming, Windows-1252 decoding of record text fields and the
 * one-line sensor description.
 */
#include "document/Texts.h"

#include "document/SensorConfiguration.h"

#include <cmath>
#include <cstring>

namespace zev {
namespace {

// Copies a text of length n into the caller's buffer, cut to capacity - 1, NUL-terminated.
template <typename Char>
std::size_t CopyOut(char16_t* out, std::size_t capacity, const Char* text, std::size_t n) {
  // With zero capacity there is no room even for the NUL, so out is left untouched.
  if (capacity == 0) return 0;
  // Example: n = 22 with capacity 10 writes 9 characters and the NUL at out[9], and returns 9.
  if (n > capacity - 1) n = capacity - 1;
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char16_t>(text[i]);
  out[n] = 0;
  return n;
}

std::size_t EmptyOut(char16_t* out, std::size_t capacity) {
  if (capacity != 0) out[0] = 0;
  return 0;
}

// "%02d" of a non-negative number.
char16_t* PutTwoOrMore(char16_t* p, int value) {
  // Twelve slots cover every digit of a non-negative int plus the padding zero.
  char16_t digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  // Digits were gathered lowest first and are written back reversed. Example: 7 gives "07"; 123
  // stays "123".
  if (n < 2) digits[n++] = u'0';
  while (n > 0) *p++ = digits[--n];
  return p;
}

char16_t* PutText(char16_t* p, const char16_t* text) {
  while (*text) *p++ = *text++;
  return p;
}

// Month and day are padded to two digits; the year is written with as many digits as it has.
char16_t* PutDate(char16_t* p, const DATE_TIME_FIELDS& f) {
  p = PutTwoOrMore(p, f.month);
  *p++ = u'/';
  p = PutTwoOrMore(p, f.day);
  *p++ = u'/';
  return PutTwoOrMore(p, f.year);
}

// The time of day; in the 12-hour format midnight and noon are words.
char16_t* PutTime(char16_t* p, const DATE_TIME_FIELDS& f, int timeFormat) {
  // Only the value kTimeFormat12Hour selects 12-hour text; any other value falls through to
  // 24-hour.
  if (timeFormat == kTimeFormat12Hour) {
    // Only an exact full hour becomes a word: 00:00:01 still prints "12:00:01 AM".
    if (f.minute == 0 && f.second == 0) {
      if (f.hour == 0) return PutText(p, u"Midnight");
      if (f.hour == 12) return PutText(p, u"Noon");
    }
    // Example: hour 13 gives 1, hour 0 gives 0 and then 12, hour 12 gives 12 - 12 = 0 and then 12.
    int hour12 = f.hour < 12 ? f.hour : f.hour - 12;
    if (hour12 == 0) hour12 = 12;
    p = PutTwoOrMore(p, hour12);
    *p++ = u':';
    p = PutTwoOrMore(p, f.minute);
    *p++ = u':';
    p = PutTwoOrMore(p, f.second);
    // The suffix comes from the 24-hour hour, so 12:30:00 reads "12:30:00 PM".
    return PutText(p, f.hour < 12 ? u" AM" : u" PM");
  }
  p = PutTwoOrMore(p, f.hour);
  *p++ = u':';
  p = PutTwoOrMore(p, f.minute);
  *p++ = u':';
  return PutTwoOrMore(p, f.second);
}

struct ReadingClamp {
  int32_t lower;
  int32_t upper;
};
// One lower and upper bound per resolution code 0..4, applied to the raw value before it is scaled
// and rounded.
constexpr ReadingClamp kReadingClamps[5] = {
    {-999'990'000, 999'990'000}, {-999'999'000, 999'999'000}, {-9'999'900, 99'999'900},
    {-999'990, 9'999'990},       {-99'999, 999'999}};
// 10 to the power of the decimals count, which is 0..3 for codes 1..4.
constexpr double kPow10[4] = {1.0, 10.0, 100.0, 1000.0};

// The digits of a reading into buf (at least 16 chars); returns the length.
//
// Codes 1..4 print value / 1000 (divided in single precision) with code - 1 decimals, as
// printf("%0.Nf") does. The float times 10^N is exact in double (24 + 10 bits), so rounding it
// to the nearest integer, ties to even, gives printf's correctly rounded digits without its cost.
// A negative value that rounds to zero gets no sign ("-0.00" would be shown as "0.00").
std::size_t ReadingChars(char* buf, int32_t value, uint8_t code) {
  // Codes 5..255 give "N/A" with no NUL; callers rely on the returned length.
  if (code > 4) {
    std::memcpy(buf, "N/A", 3);
    return 3;
  }
  const ReadingClamp clamp = kReadingClamps[code];
  if (value < clamp.lower) value = clamp.lower;
  if (value > clamp.upper) value = clamp.upper;

  int64_t number;
  int decimals;
  if (code == 0) {
    // Whole tens of the unit: positive values round half up, negative ones are cut toward zero.
    const int32_t q = value / 10'000;
    const int32_t r = value - q * 10'000;
    // Example: 12'345'678 gives q = 1234, r = 5678, so 12350; -12'345'678 gives q = -1234, r =
    // -5678, below 5000, so -12340.
    number = static_cast<int64_t>(r >= 5'000 ? q + 1 : q) * 10;
    decimals = 0;
  } else {
    decimals = code - 1;
    const float units = static_cast<float>(value) / 1000.0f;
    // Example: value 1'500 at code 1 gives 1.5, which rounds to 2; value 2'500 gives 2.5, which
    // also rounds to 2 by ties to even.
    number = static_cast<int64_t>(std::nearbyint(static_cast<double>(units) * kPow10[decimals]));
  }

  char digits[24];
  int n = 0;
  // The sign is taken apart from the digits so it is written once, ahead of them.
  uint64_t magnitude = number < 0 ? static_cast<uint64_t>(-number) : static_cast<uint64_t>(number);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (n < decimals + 1) digits[n++] = '0';

  std::size_t len = 0;
  if (number < 0) buf[len++] = '-';
  // Example: number 5 with decimals 2 is padded to digits 5,0,0 and prints "0.05"; with decimals 0
  // the point is never written, as n is never 0 inside the loop.
  while (n > 0) {
    if (n == decimals) buf[len++] = '.';
    buf[len++] = digits[--n];
  }
  return len;
}

// Windows-1252 0x80..0x9F; the five undefined bytes map to themselves.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::size_t FormatDateTimeTo(char16_t* out, std::size_t capacity, CMillisecondTime t,
                             int timeFormat) {
  DATE_TIME_FIELDS f;
  // A time that GetFields refuses gives the empty text rather than a text built from unset fields.
  if (!t.GetFields(f, 1)) return EmptyOut(out, capacity);
  // Forty characters leave room past the 22 of the longest date and time.
  char16_t text[40];
  char16_t* p = PutDate(text, f);
  *p++ = u' ';
  p = PutTime(p, f, timeFormat);
  return CopyOut(out, capacity, text, static_cast<std::size_t>(p - text));
}

std::size_t FormatDateTo(char16_t* out, std::size_t capacity, CMillisecondTime t) {
  DATE_TIME_FIELDS f;
  if (!t.GetFields(f, 1)) return EmptyOut(out, capacity);
  char16_t text[24];
  const char16_t* end = PutDate(text, f);
  return CopyOut(out, capacity, text, static_cast<std::size_t>(end - text));
}

std::size_t FormatTimeTo(char16_t* out, std::size_t capacity, CMillisecondTime t, int timeFormat) {
  DATE_TIME_FIELDS f;
  if (!t.GetFields(f, 1)) return EmptyOut(out, capacity);
  char16_t text[24];
  const char16_t* end = PutTime(text, f, timeFormat);
  return CopyOut(out, capacity, text, static_cast<std::size_t>(end - text));
}

std::size_t FormatReadingTo(char16_t* out, std::size_t capacity, int32_t value, uint8_t code) {
  char text[24];
  const std::size_t n = ReadingChars(text, value, code);
  return CopyOut(out, capacity, text, n);
}

std::u16string FormatDateTime(CMillisecondTime t, int timeFormat) {
  char16_t text[kMaxDateTimeChars + 1];
  // The buffer holds kMaxDateTimeChars plus the NUL, so the longest text is not cut; the returned
  // length sizes the string.
  return std::u16string(text, FormatDateTimeTo(text, sizeof text / sizeof *text, t, timeFormat));
}

std::u16string FormatDate(CMillisecondTime t) {
  char16_t text[kMaxDateTimeChars + 1];
  return std::u16string(text, FormatDateTo(text, sizeof text / sizeof *text, t));
}

std::u16string FormatTime(CMillisecondTime t, int timeFormat) {
  char16_t text[kMaxDateTimeChars + 1];
  return std::u16string(text, FormatTimeTo(text, sizeof text / sizeof *text, t, timeFormat));
}

std::u16string FormatReading(int32_t value, uint8_t code) {
  char text[24];
  const std::size_t n = ReadingChars(text, value, code);
  // The ASCII chars widen one to one through the iterator constructor.
  return std::u16string(text, text + n);
}

// Indexed by the channel-state code. Codes 1..7 read as a bit set of alarms 1, 2 and 3 (for
// example 5 = 1 + 4 is "Alarm 1/Alarm 3"); entry 25 has no text.
const char16_t* const g_pszTimeEventNames[kTimeEventNameCount] = {
    u"OK",
    u"Alarm 1",
    u"Alarm 2",
    u"Alarm 1/Alarm 2",
    u"Alarm 3",
    u"Alarm 1/Alarm 3",
    u"Alarm 2/Alarm 3",
    u"Alarm 1/Alarm 2/Alarm 3",
    u"Not Used",
    u"Offline",
    u"Warming Up",
    u"Fail",
    u"Post Calibration",
    u"Communication Failed",
    u"Not Installed",
    u"Zero Follower Change",
    u"Zero Correction Change",
    u"Configuration Change",
    u"Calibration Change",
    u"Main Relays Configure",
    u"Card Relays Configure",
    u"System Settings Change",
    u"Hardware State Change",
    u"Power On",
    u"Testing",
    u"",
    u"Setup Mode",
    u"Calibrate Mode",
    u"Low Power",
    u"System Fail",
    u"Power Off",
    u"Not Recorded",
    u"Need Air Calibration",
    u"Need Gas Calibration",
    u"Need Air/Gas Calibration",
};

// Must stay in step with the name table entry for entry; beyond the alarm states, only Offline (9)
// and the two zero changes show a reading.
const bool g_bTimeEventShowsReading[kTimeEventNameCount] = {
    true,  true,  true,  true,  true,  true,  true,  true,  // 0..7: OK and the alarm levels
    false, true,  false, false, false, false, false,        // 8..14
    true,  true,                                            // 15, 16: zero changes
    false, false, false, false, false, false, false, false, false, false,  // 17..26
    false, false, false, false, false, false, false, false,                // 27..34
};

const char16_t* TimeEventName(int code) {
  // A negative or too-large code gives u"" instead of indexing past the table.
  return code >= 0 && code < kTimeEventNameCount ? g_pszTimeEventNames[code] : u"";
}

bool TimeEventShowsReading(int code) {
  return code >= 0 && code < kTimeEventNameCount && g_bTimeEventShowsReading[code];
}

std::u16string ChannelNameOf(int channel) {
  if (channel < 0 || channel >= kChannelCount) return {};
  // Example: channel 5 gives '1' + 1 and 'A' + 1, so "2B"; channel 31 gives "8D".
  return {static_cast<char16_t>(u'1' + channel / 4), static_cast<char16_t>(u'A' + channel % 4)};
}

std::u16string DecodeAnsiText(const char* field, std::size_t width) {
  std::size_t n = 0;
  while (n < width && field[n] != '\0') ++n;
  std::u16string text(n, u'\0');
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    // Only 0x80..0x9F go through the table; every other byte is the same number as a code point,
    // where Windows-1252 and Latin-1 agree.
    text[i] = byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : char16_t{byte};
  }
  return text;
}

std::u16string FormatSensorDescription(const _DEVICE_PACKET_SENSOR_CONFIGURATION& record) {
  const char16_t* type = SensorTypeName(record.sensorType);
  // An empty type name means a code outside 0..6, so no partial description is built.
  if (*type == u'\0') return {};
  std::u16string text = type;
  text += u": ";
  text += ConfigurationGasName(record);
  text += u' ';
  // The range takes the record's resolution code, so an unknown resolution puts "N/A" in the
  // middle of the text.
  text += FormatReading(record.range, record.resolution);
  text += u' ';
  text += ConfigurationUnits(record);
  return text;
}

} // namespace zev
