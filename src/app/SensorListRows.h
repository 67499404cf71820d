// The sensor list of the view: one row per present channel of the open log, eight columns,
// every value taken at the cursor. Texts only; the view shows them.
#pragma once

#include "document/ZevSensorLogsDoc.h"

#include <array>
#include <string>

namespace zev {

inline constexpr int kSensorListColumns = 8;
extern const char16_t* const g_pszSensorListTitles[kSensorListColumns];
extern const int g_nSensorListWidths[kSensorListColumns];   // before the font's scale
extern const int g_nSensorListFormats[kSensorListColumns];  // all centred

using SensorListRow = std::array<std::u16string, kSensorListColumns>;

// The texts of row i (a present-channel index) at the cursor: channel name, sensor description
// of the configuration in force, reading, state, location and the three alarm levels with units.
// A row outside the present channels is all empty.
SensorListRow FormatSensorListRow(const DocumentState& doc, int i);

// Column widths for a font whose average character is averageCharWidth pixels wide: the base
// widths times averageCharWidth x 0.155, truncated, the low 16 bits of the result.
std::array<int, kSensorListColumns> SensorListColumnWidths(int averageCharWidth);
// The width of a sensor-list column that fits a text needing `needed` pixels: never narrower than
// its scaled width, nor wider than three times it (a longer text is cut with an ellipsis).
int FitSensorListColumnWidth(int scaledWidth, int needed);

// The ribbon's display-time button texts: "Start: ", "Cursor: ", "Stop: " and the date-time with
// a loaded log, "Display Start Time", "Display Cursor Time", "Display Stop Time" without.
std::array<std::u16string, 3> DisplayTimeButtonTexts(const DocumentState& doc, int timeFormat);

} // namespace zev
