// The words every pane, list, graph, export and printout shares: date and time texts, reading
// texts, channel and channel-state names, and the 8-bit texts of log records.
//
// The *To writers fill a caller's buffer without allocating (row formatting runs them for every
// row of an export); each writes at most capacity - 1 characters and a NUL, and returns the number
// of characters written before the NUL. The string forms return the same text.
#pragma once

#include "document/LogFormat.h"
#include "document/MillisecondTime.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zev {

// Time format preference: 0 shows 12-hour times (with Midnight and Noon), anything else 24-hour.
inline constexpr int kTimeFormat12Hour = 0;
inline constexpr int kTimeFormat24Hour = 1;

// Longest text of each writer, NUL excluded.
inline constexpr std::size_t kMaxDateTimeChars = 22;  // "12/31/2099 11:59:59 PM"
inline constexpr std::size_t kMaxReadingChars = 7;    // "-999990", "999.999", "N/A"

// Local date and time of t; empty outside 2000-01-01 .. 2100-01-01 07:59:59 UTC.
std::size_t FormatDateTimeTo(char16_t* out, std::size_t capacity, CMillisecondTime t,
                             int timeFormat);
std::size_t FormatDateTo(char16_t* out, std::size_t capacity, CMillisecondTime t);
std::size_t FormatTimeTo(char16_t* out, std::size_t capacity, CMillisecondTime t, int timeFormat);
// A reading in thousandths of its units at a resolution code (0..4; any other code is "N/A").
std::size_t FormatReadingTo(char16_t* out, std::size_t capacity, int32_t value, uint8_t code);

std::u16string FormatDateTime(CMillisecondTime t, int timeFormat);
std::u16string FormatDate(CMillisecondTime t);
std::u16string FormatTime(CMillisecondTime t, int timeFormat);
std::u16string FormatReading(int32_t value, uint8_t code);

// Channel-state (TIME_EVENT) names and whether a reading is shown in that state.
inline constexpr int kTimeEventNameCount = 35;
extern const char16_t* const g_pszTimeEventNames[kTimeEventNameCount];
extern const bool g_bTimeEventShowsReading[kTimeEventNameCount];
const char16_t* TimeEventName(int code);  // u"" outside 0..34
bool TimeEventShowsReading(int code);     // false outside 0..34

// "1A" .. "8D" for channels 0..31, empty otherwise.
std::u16string ChannelNameOf(int channel);

// An 8-bit text field of a log record (Windows-1252): up to its first NUL, never past width.
// Bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their value as
// code points, as the system's own conversion does.
std::u16string DecodeAnsiText(const char* field, std::size_t width);

// "<type>: <gas> <range> <units>", or empty for a sensor type outside the seven known ones.
std::u16string FormatSensorDescription(const _DEVICE_PACKET_SENSOR_CONFIGURATION& record);

} // namespace zev
