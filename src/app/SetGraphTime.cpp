/*
 * Serves the Set Graph Time dialog for the three display-window commands. It maps a command to its
 * title and to the document time it edits, and turns that time into picker fields and picked
 * fields back into a time. It also checks a picked time against the opposite window edge and
 * applies it to the document. ApplyPickedDisplayTime repeats the check itself, so a caller may
 * apply without checking first. The check's message carries the other edge's date and time with
 * its spaces made unbreakable.
 */
#include "app/SetGraphTime.h"

#include "app/AppCommandIds.h"
#include "document/Texts.h"

#include <cstdio>

namespace zev {

namespace {

// UTF-16 to UTF-8: a high surrogate followed by a low one is joined into one code point, so
// 0xD83D, 0xDE00 gives 0x1F600 and four bytes; a surrogate without its partner is written alone as
// a three-byte sequence.
std::string ToUtf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Widens each byte to one char16_t, so only ASCII comes through unchanged; the texts built here
// are digits and ASCII words.
std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

} // namespace

bool IsDisplayTimeCommand(int command) {
  return command == ID_EDIT_DISPLAY_START || command == ID_EDIT_DISPLAY_CURSOR || command == ID_EDIT_DISPLAY_END;
}

const char16_t* SetGraphTimeTitle(int command) {
  switch (command) {
    case ID_EDIT_DISPLAY_START: return u"Set Channel Start Time";
    case ID_EDIT_DISPLAY_CURSOR: return u"Set Channel Cursor Time";
    case ID_EDIT_DISPLAY_END: return u"Set Channel Stop Time";
    default: return u"";
  }
}

// The count is taken as seconds and split into days, hours, minutes and seconds: 90061 gives "1
// day, 1:01:01", 3599 gives "0:59:59" and 172800 gives "2 days, 0:00:00".
std::u16string FormatRecordDuration(uint32_t readingsPerChannel) {
  const int32_t s = static_cast<int32_t>(readingsPerChannel);
  const int32_t days = s / 86400;
  int32_t r = s - days * 86400;
  const int32_t hours = r / 3600;
  r -= hours * 3600;
  const int32_t minutes = r / 60;
  const int32_t seconds = r - minutes * 60;
  char text[64];
  if (days == 0)
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, seconds);
  else if (days == 1)
    std::snprintf(text, sizeof text, "1 day, %d:%02d:%02d", hours, minutes, seconds);
  else
    std::snprintf(text, sizeof text, "%d days, %d:%02d:%02d", days, hours, minutes, seconds);
  return Ascii(text);
}

CMillisecondTime DisplayTimeOfCommand(const DocumentState& doc, int command) {
  switch (command) {
    case ID_EDIT_DISPLAY_START: return doc.m_timeDisplayStart;
    case ID_EDIT_DISPLAY_END: return doc.m_timeDisplayStop;
    // Any command other than start and stop falls to the cursor, including commands that are not
    // display-time commands at all.
    default: return doc.m_timeCursor;
  }
}

std::optional<DATE_TIME_FIELDS> PickerFields(CMillisecondTime time) {
  DATE_TIME_FIELDS fields{};
  // A failed GetFields gives an empty optional instead of partly filled fields.
  if (!time.GetFields(fields, 1)) return std::nullopt;
  return fields;
}

CMillisecondTime GetPickedTime(const PickedFields& p) {
  CMillisecondTime time;
  // A picker without a valid value passes -1 for all three of its fields to FromFields;
  // milliseconds are always 0.
  time.FromFields(p.dateValid ? p.year : -1, p.dateValid ? p.month : -1, p.dateValid ? p.day : -1,
                  p.timeValid ? p.hour : -1, p.timeValid ? p.minute : -1, p.timeValid ? p.second : -1, 0, 1);
  return time;
}

// A date and time in a message, kept on one line however the message is wrapped.
static std::string UnbrokenDateTime(CMillisecondTime time, int timeFormat) {
  // Each space becomes the two UTF-8 bytes of U+00A0; the search resumes at the replaced position,
  // which no longer holds a space, so it moves on to the next one.
  std::string text = ToUtf8(FormatDateTime(time, timeFormat));
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at))
    text.replace(at, 1, "\xC2\xA0");  // no-break space
  return text;
}

std::string CheckPickedDisplayTime(const DocumentState& doc, int command, CMillisecondTime picked,
                                   int timeFormat) {
  // Only a strict excess is refused, so a start equal to the stop, or a stop equal to the start,
  // passes.
  if (command == ID_EDIT_DISPLAY_START && picked > doc.m_timeDisplayStop)
    return "The start time cannot be later than the stop time (" +
           UnbrokenDateTime(doc.m_timeDisplayStop, timeFormat) + ").\nChoose an earlier start time.";
  if (command == ID_EDIT_DISPLAY_END && picked < doc.m_timeDisplayStart)
    return "The stop time cannot be earlier than the start time (" +
           UnbrokenDateTime(doc.m_timeDisplayStart, timeFormat) + ").\nChoose a later stop time.";
  return {};
}

bool ApplyPickedDisplayTime(CZevSensorLogsDoc& doc, int command, CMillisecondTime picked, int timeFormat) {
  // The check runs again here, so a refused time returns false with the document untouched even
  // when the caller skipped CheckPickedDisplayTime.
  if (!doc.m_bLogLoaded || !IsDisplayTimeCommand(command)) return false;
  if (!CheckPickedDisplayTime(doc, command, picked, timeFormat).empty()) return false;
  // The cursor path returns before UpdateDisplaySpan and the window hint, since neither window
  // edge moves; SetCursorTime gets null as its first argument.
  if (command == ID_EDIT_DISPLAY_CURSOR) {
    doc.SetCursorTime(nullptr, picked);
    return true;
  }
  if (command == ID_EDIT_DISPLAY_START)
    doc.m_timeDisplayStart = picked;
  else
    doc.m_timeDisplayStop = picked;
  // The span is recomputed before the views are told, so panes that read the window length during
  // the update see the new one.
  doc.UpdateDisplaySpan();
  doc.UpdateAllViews(nullptr, HINT_DISPLAY_WINDOW_CHANGED);
  return true;
}

} // namespace zev
