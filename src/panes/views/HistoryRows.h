// Rows of the history panes, without Qt: the pane layout table, the row source over one history of
// the document, a forward scan over a history by time, and a field writer. See HistoryPane.h for
// how a history pane is put together from these.
//
// A history is a pair of parallel arrays of the document: signed seconds from the log start and
// one record per entry. A history that received records ends with the closing entry (time
// INT_MAX, a copy of the last record), which is never a row; an empty history has no entries at
// all. The events history opens with INT_MIN ("Not Recorded") and has an entry at the log end.
#pragma once

#include "document/MillisecondTime.h"
#include "document/ZevSensorLogsDoc.h"
#include "panes/framework/ListRowSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace zev {

// One field of a formatted row. Fields are laid end to end in the order given; the first
// `columnCount` of them are the pane's columns, any after them are held in the row but never
// shown, exported or copied.
struct HistoryColumn {
  const char16_t* title;  // column title (also for hidden fields)
  int width;              // column width in font units (before the font scale)
  int fieldUnits;         // field width in char16_t units, the NUL included
};

// Everything constant about one pane of the family.
struct HistoryPaneLayout {
  const HistoryColumn* fields;     // fieldCount entries (a static table)
  int fieldCount;
  int columnCount;                 // <= fieldCount
  const char16_t* exportName;      // "Events", ...
  // Caption with the channel: a text with one "%s" for the channel name (per-channel panes), or
  // a plain text (device-wide panes).
  const char16_t* channelCaption;
  const char16_t* plainCaption;    // the title before the first log is loaded
  int averageRowLength;            // characters one copied row takes on average
  int exportCommand;               // the pane's own ribbon export command (0: none)
  bool deviceWide;                 // ignores the channel; own export title and file name
  int chunkRows = 80;              // chunk capacity

  // Sum of the field widths: the row width in units.
  int RowWidth() const;
  // Unit offset of a field inside a row.
  int FieldOffset(int field) const;
  // Upper bound of the characters one copied row takes: 2 x row width + 1.
  int MaxRowLength() const { return 2 * RowWidth() + 1; }
  // The field's entry; null outside 0 .. fieldCount - 1.
  const HistoryColumn* Field(int field) const {
    return field >= 0 && field < fieldCount && fields != nullptr ? fields + field : nullptr;
  }
};

// Milliseconds of a history time: INT_MIN (before the log) is one second before the log start,
// INT_MAX (the closing entry) one second after the log end (start + (D + 1) s), any other time
// start + t s. Formed in 64 bits.
CMillisecondTime HistoryTimeToMs(const SensorLog& log, int32_t time);

// The channel number whose histories a per-channel pane shows: the pane's stored present-channel
// index (-1 meaning the document's current channel); an index that names no present channel falls
// back to channel 0.
int ResolveHistoryChannel(const DocumentState& state, int paneChannel);

// Writes one cell into a field of `width` units: the same result as formatting the whole text and
// copying it with CopyCellField (at most width - 1 units, then a NUL), without a temporary text.
class CFieldWriter {
public:
  // Nothing is written for width <= 0 or a null field.
  CFieldWriter(char16_t* field, int width)
      : m_field(width > 0 ? field : nullptr), m_limit(width > 0 ? width - 1 : 0) {
    if (m_field != nullptr) m_field[0] = u'\0';
  }
  CFieldWriter& Append(std::u16string_view text);
  CFieldWriter& Append(const char16_t* text);  // NUL-terminated; null appends nothing
  CFieldWriter& Append(char16_t unit);
  CFieldWriter& AppendInt(int64_t value);      // "%d"
  // FormatReading of a value at a resolution code ("N/A" for a code outside 0..4).
  CFieldWriter& AppendReading(int32_t value, uint8_t resolution);
  // FormatDateTime of a time (empty outside the range it can show).
  CFieldWriter& AppendDateTime(CMillisecondTime time, int timeFormat);
  // Units written so far.
  int Length() const { return m_length; }

private:
  char16_t* m_field;
  int m_limit;
  int m_length = 0;
};

// A position in a history's time array that only moves forward: the entry in force at a time,
// for rows that come in rising time order (the configuration or state in force at each row).
//
// It never steps onto the closing entry (INT_MAX counts as later than every time) and never past
// the array, whatever time it is asked for; an empty history has no entry in force.
class CHistoryScan {
public:
  CHistoryScan() = default;
  // `recordCount`: entries of the parallel record array; an index beyond it is never in force.
  CHistoryScan(const SensorLog& log, const std::vector<int32_t>& times, std::size_t recordCount);

  // False for an empty history.
  bool HasEntry() const { return m_count > 0; }
  // Index of the entry in force at `time`: the last entry whose time (HistoryTimeToMs) is at or
  // before it, or entry 0 when none is. Moves forward only: an earlier time than the previous
  // call's keeps the previous entry. -1 for an empty history.
  int Advance(CMillisecondTime time);
  // The same, found by a binary search from the current entry; used for the first row of a call
  // so that a row far into a long window costs no walk over the entries before it.
  int Seek(CMillisecondTime time);
  int Index() const { return m_count > 0 ? m_index : -1; }

private:
  bool AtOrBefore(int entry, CMillisecondTime time) const;

  const SensorLog* m_log = nullptr;
  const int32_t* m_times = nullptr;
  int m_count = 0;  // entries that can be in force: the closing entry excluded
  int m_index = 0;
};

// The rows of one pane of the history family: entry r of one history is row r; the closing entry
// is never a row. Column 0 is the time of the entry; the derived class writes the other cells of
// each row from its record (FormatCells), or takes over FillRows for a scan across rows.
//
// Holds the document state copy, so the history stays alive while any cache or job uses it.
// Every index is checked against both arrays of the history: a row outside [0, row count) is
// refused with std::out_of_range, and nothing is read.
class CHistoryRowSource : public CListRowSource {
public:
  int GetRowWidth() const final { return m_nRowWidth; }
  int GetColumnCount() const final { return m_layout.columnCount; }
  int GetRowCount() const final { return m_nRowCount; }
  void FillRows(char16_t* rows, int first, int count) const override;
  // The field of a column; fields beyond the columns (hidden fields) are reachable too; any other
  // index gives "".
  const char16_t* GetCellText(const char16_t* row, int column) const final;
  CMillisecondTime GetRowTime(int row) const final;
  // The row in force at a time: the last record at or before its whole second (truncated toward
  // zero from the log start), row 0 before the first; always inside the table (0 for an empty one).
  int FindRowByTime(CMillisecondTime time) const final;

  const HistoryPaneLayout& Layout() const { return m_layout; }
  // The channel number whose histories are shown (-1 for a device-wide pane).
  int Channel() const { return m_nChannel; }
  const DocumentState& State() const { return *m_state; }
  const SensorLog& Log() const { return m_state->Log(); }
  int TimeFormat() const { return m_nTimeFormat; }
  // History time of a row (checked).
  int32_t RowHistoryTime(int row) const;

protected:
  // Resolves the channel (unless the layout is device-wide) from the context. The derived
  // constructor then calls SetHistory with the arrays of that channel (or the device's).
  CHistoryRowSource(const RowSourceContext& context, const HistoryPaneLayout& layout);

  // The history shown: its time array and the size of its record array. Rows are the entries
  // before the closing one, and never more than both arrays hold.
  void SetHistory(const std::vector<int32_t>& times, std::size_t recordCount);

  // Writes cells 1 .. of one row from record `index` (inside both arrays). The time cell is
  // already written. Default FillRows calls it for each row in order.
  virtual void FormatCells(char16_t* row, int index) const = 0;

  // For a derived FillRows: throws std::out_of_range unless rows first .. first + count - 1 are
  // rows of the table (count 0 or less is always accepted).
  void CheckRows(int first, int count) const;
  // Writes the time cell of a row (field 0) and returns the row's time in milliseconds.
  CMillisecondTime WriteTimeCell(char16_t* row, int index) const;
  char16_t* Field(char16_t* row, int field) const { return row + m_fieldOffsets[field]; }
  int FieldUnits(int field) const { return m_layout.fields[field].fieldUnits; }  // field < fieldCount
  CFieldWriter Writer(char16_t* row, int field) const { return CFieldWriter(Field(row, field), FieldUnits(field)); }
  // Field copy of a whole text.
  void WriteField(char16_t* row, int field, std::u16string_view text) const;
  // The configuration history of the resolved channel (empty for a device-wide pane).
  const std::vector<int32_t>& ConfigurationTimes() const;
  const std::vector<_DEVICE_PACKET_SENSOR_CONFIGURATION>& Configurations() const;

private:
  std::shared_ptr<const DocumentState> m_state;
  HistoryPaneLayout m_layout;
  std::vector<int> m_fieldOffsets;
  int m_nRowWidth = 1;
  int m_nChannel = -1;
  int m_nTimeFormat = 1;
  const std::vector<int32_t>* m_times = nullptr;
  int m_nRowCount = 0;
};

} // namespace zev
