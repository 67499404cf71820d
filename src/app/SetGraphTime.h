// The display-window commands (Start, Cursor, Stop) and the arithmetic and texts of their Set
// Graph Time dialog, without the dialog: titles, the record length text, the local date and time
// the pickers show, the time they give back, and how the picked time is applied.
#pragma once

#include "document/MillisecondTime.h"
#include "document/ZevSensorLogsDoc.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zev {

// "Set Channel Start Time", "Set Channel Cursor Time", "Set Channel Stop Time"; "" for any other
// command.
const char16_t* SetGraphTimeTitle(int command);
bool IsDisplayTimeCommand(int command);

// The record length from the readings-per-channel count: "%d:%02d:%02d", "1 day, %d:%02d:%02d"
// or "%d days, %d:%02d:%02d".
std::u16string FormatRecordDuration(uint32_t readingsPerChannel);

// The document value a command edits: the window start, the cursor or the window stop.
CMillisecondTime DisplayTimeOfCommand(const DocumentState& doc, int command);

// Local date and time of day (fixed time-zone rule) shown by the pickers; nothing outside the
// range the conversion covers.
std::optional<DATE_TIME_FIELDS> PickerFields(CMillisecondTime time);

// Year/month/day of the date picker and hour/minute/second of the time picker, read as local
// time, milliseconds 0. A picker without a valid value gives -1 for its three fields.
struct PickedFields {
  bool dateValid = false;
  int year = 0, month = 0, day = 0;
  bool timeValid = false;
  int hour = 0, minute = 0, second = 0;
};
CMillisecondTime GetPickedTime(const PickedFields& picked);

// Why a picked time cannot be applied, or "" when it can: a start after the window's stop, or a
// stop before the window's start, would leave a window of no length.
std::string CheckPickedDisplayTime(const DocumentState& doc, int command, CMillisecondTime picked,
                                   int timeFormat);

// Applies a picked time: start or stop set alone (the other edge and the cursor stay) with the
// window length recomputed and a display-window update; the cursor through SetCursorTime, which
// tells the views itself. False, and nothing changed, when CheckPickedDisplayTime refuses it or no
// log is loaded.
bool ApplyPickedDisplayTime(CZevSensorLogsDoc& doc, int command, CMillisecondTime picked, int timeFormat);

} // namespace zev
