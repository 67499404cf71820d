/*
 * Produces the sensor list's content from document state: one row of eight text cells per present
 * channel, column widths scaled from a font's average character width, a bound for fitted widths,
 * and the three display-time button captions. The title, width and format tables are indexed by
 * the same column numbers as the row cells.
 */
#include "app/SensorListRows.h"

#include "document/Texts.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace zev {

const char16_t* const g_pszSensorListTitles[kSensorListColumns] = {
    u"Chan", u"Gas", u"Reading", u"Status", u"Location", u"Alarm 1", u"Alarm 2", u"Alarm 3"};
const int g_nSensorListWidths[kSensorListColumns] = {40, 200, 80, 150, 100, 80, 80, 80};
const int g_nSensorListFormats[kSensorListColumns] = {2, 2, 2, 2, 2, 2, 2, 2};

SensorListRow FormatSensorListRow(const DocumentState& doc, int i) {
  SensorListRow row;
  // i is the list position; channel indexes the configuration and cursor event tables. A negative
  // channel returns an all-empty row.
  const int channel = doc.Log().PresentChannel(i);
  if (channel < 0) return row;
  const _DEVICE_PACKET_SENSOR_CONFIGURATION* cfg = doc.m_pCurrentConfiguration[channel];

  row[0] = doc.GetChannelName(i);
  if (cfg != nullptr) row[1] = DocumentState::FormatSensorDescription(*cfg);
  row[2] = doc.FormatCursorReading(i);
  // The state code is read as a signed byte; the name table answers "" outside its range.
  row[3] = TimeEventName(static_cast<int8_t>(doc.m_nCursorEvent[channel]));
  row[4] = doc.GetChannelLocation(i);
  const std::u16string units = doc.GetChannelUnits(i);
  // Cells 5 to 7 each hold one alarm's setpoint and the units; without a configuration
  // FormatReading is given INT32_MIN and 255 instead.
  for (int n = 0; n < 3; ++n) {
    std::u16string text;
    if (cfg != nullptr) {
      const int32_t setpoint = cfg->alarm[n].setpoint;
      text = FormatReading(setpoint, cfg->resolution);
    } else {
      text = FormatReading(INT32_MIN, 255);
    }
    text += u' ';
    text += units;
    row[5 + n] = std::move(text);
  }
  return row;
}

std::array<int, kSensorListColumns> SensorListColumnWidths(int averageCharWidth) {
  const double scale = averageCharWidth * 0.155;
  std::array<int, kSensorListColumns> widths{};
  for (int k = 0; k < kSensorListColumns; ++k)
    widths[k] = static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(g_nSensorListWidths[k] * scale)) & 0xFFFFu);
  return widths;
}

int FitSensorListColumnWidth(int scaledWidth, int needed) {
  // The result lies between scaledWidth (negative counts as 0) and three times it, capped at
  // 65535: scaled 50 with needed 400 gives 150, with needed 20 gives 50, and scaled 0 gives 0.
  const int64_t most = std::min<int64_t>(3 * int64_t{std::max(scaledWidth, 0)}, 65535);
  return static_cast<int>(std::clamp<int64_t>(needed, std::max(scaledWidth, 0), std::max<int64_t>(most, 0)));
}

std::array<std::u16string, 3> DisplayTimeButtonTexts(const DocumentState& doc, int timeFormat) {
  // Before a log is loaded the buttons carry fixed captions instead of times.
  if (!doc.m_bLogLoaded) return {u"Display Start Time", u"Display Cursor Time", u"Display Stop Time"};
  return {u"Start: " + FormatDateTime(doc.m_timeDisplayStart, timeFormat),
          u"Cursor: " + FormatDateTime(doc.m_timeCursor, timeFormat),
          u"Stop: " + FormatDateTime(doc.m_timeDisplayStop, timeFormat)};
}

} // namespace zev
