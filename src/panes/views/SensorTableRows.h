// Rows of the sensor readings pane: one row per second of the display window, with the time, the
// reading and its units, the channel state in force and the sensor configured at that second.
//
// The row source takes the window (start and length) from its document state copy, so a refresh
// fixes the rows it describes; the rows are plain arithmetic on that window.
#pragma once

#include "panes/views/HistoryRows.h"

#include <climits>

namespace zev {

inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL_TABLE = 32824;

inline constexpr HistoryColumn kSensorTableColumns[] = {
    {u"Time", 140, 23},
    {u"Reading", 80, 20},
    {u"Event", 160, 25},
    {u"Gas", 200, 44},
};

// Row width 112 units, so the largest copied row is 225 characters.
inline constexpr HistoryPaneLayout kSensorTableLayout{
    kSensorTableColumns,           4, 4, u"Sensor Readings", u"Channel %s Sensor Readings",
    u"Channel Sensor Readings",    60, ID_BUTTON_EXPORT_TO_EXCEL_TABLE, false, 60};

// Most rows a window gives. A window typed in the time dialog can hold more seconds than a row
// index (int) can count; its rows then stop after this many (about 68 years from its start):
// the count is capped, never wrapped to a small or negative number.
inline constexpr int kMaxSensorTableRows = INT_MAX;

// Rows of a window of `displaySeconds`: none for zero or a negative length (a start after the
// stop), at most kMaxSensorTableRows.
int SensorTableRowCount(int64_t displaySeconds);

class CSensorTableRows final : public CListRowSource {
public:
  explicit CSensorTableRows(const RowSourceContext& context);

  int GetRowWidth() const override { return kRowWidth; }
  int GetColumnCount() const override { return 4; }
  int GetRowCount() const override { return m_nRowCount; }
  // Rows must be asked for in rising order within one call (the framework always does).
  void FillRows(char16_t* rows, int first, int count) const override;
  const char16_t* GetCellText(const char16_t* row, int column) const override;
  // Window start + row seconds. Any row: no document data is read.
  CMillisecondTime GetRowTime(int row) const override;
  // Whole seconds from the window start (each counted from the log start, truncated toward zero).
  // Not clamped to the table: a time before the window gives a negative row, one after it a row
  // at or past the row count; saturated to the int range.
  int FindRowByTime(CMillisecondTime time) const override;

  // The window as the rows describe it.
  CMillisecondTime FirstRowTime() const { return m_timeFirstRow; }
  // Channel number whose readings and histories the rows show: the pane's present-channel index
  // (-1: the document's current channel), resolved once; a stale index falls back to channel 0,
  // as in the history panes, for the readings as for the histories.
  int Channel() const { return m_nChannel; }

  static constexpr int kRowWidth = 112;
  static constexpr int kFieldOffsets[4] = {0, 23, 43, 68};
  static constexpr int kFieldUnits[4] = {23, 20, 25, 44};

private:
  std::shared_ptr<const DocumentState> m_state;
  CMillisecondTime m_timeFirstRow;
  int m_nRowCount = 0;
  int m_nTimeFormat = 1;
  int m_nChannel = 0;        // channel number of the histories and readings
  int m_nPresentIndex = -1;  // its present-channel index, -1 when it has none (no readings)
};

} // namespace zev
