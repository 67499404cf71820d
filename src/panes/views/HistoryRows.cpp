/*
 * Implements the history machinery: the layout arithmetic, the conversion of history times, the
 * truncating field writer, the forward scan and the row source. A row source cleans its copy of
 * the layout, works out the field offsets, and then the derived constructor calls SetHistory.
 * FillRows checks the range, writes each row's time cell and lets FormatCells fill the rest, and
 * GetCellText reads fields back by offset. Shared empty arrays serve before SetHistory and for
 * device-wide panes, so the row source never reads through a dangling array pointer.
 */
#include "panes/views/HistoryRows.h"

#include "document/Texts.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace zev {

namespace {

// A function-local static, so the reference outlives every row source that points at it.
const std::vector<int32_t>& EmptyTimes() {
  static const std::vector<int32_t> empty;
  return empty;
}

const std::vector<_DEVICE_PACKET_SENSOR_CONFIGURATION>& EmptyConfigurations() {
  static const std::vector<_DEVICE_PACKET_SENSOR_CONFIGURATION> empty;
  return empty;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Layout

int HistoryPaneLayout::RowWidth() const {
  return FieldOffset(fieldCount);
}

int HistoryPaneLayout::FieldOffset(int field) const {
  int offset = 0;
  // Negative field widths count as zero, and the loop stops at fieldCount, so
  // FieldOffset(fieldCount) is the row width: fields of 23 and 25 units give offsets 0 and 23 and
  // a width of 48.
  for (int i = 0; i < field && i < fieldCount && fields != nullptr; ++i) offset += std::max(fields[i].fieldUnits, 0);
  return offset;
}

// ---------------------------------------------------------------------------------------------
// Times and channels

CMillisecondTime HistoryTimeToMs(const SensorLog& log, int32_t time) {
  // The seconds are widened to 64 bits before multiplying by 1000, and each sum goes through
  // SaturatingAdd, so 2,000,000 s gives 2,000,000,000 ms with no 32-bit overflow.
  if (time == INT32_MIN) return CMillisecondTime(SaturatingAdd(log.m_timeRecordStart.Ms(), -1000));
  if (time == INT32_MAX)
    return CMillisecondTime(SaturatingAdd(log.m_timeRecordStart.Ms(), (int64_t{log.m_nRecordSeconds} + 1) * 1000));
  return CMillisecondTime(SaturatingAdd(log.m_timeRecordStart.Ms(), int64_t{time} * 1000));
}

int ResolveHistoryChannel(const DocumentState& state, int paneChannel) {
  const int channel = state.ResolveChannel(paneChannel);
  // Any channel the state resolves to outside the channel table, such as -1, falls back to channel
  // 0.
  return channel >= 0 && channel < kChannelCount ? channel : 0;
}

// ---------------------------------------------------------------------------------------------
// Field writer

CFieldWriter& CFieldWriter::Append(std::u16string_view text) {
  for (char16_t unit : text) {
    // A NUL in the text ends the copy, as it would for a C string. With a limit of 4, "ABCDEF"
    // writes "ABCD" and then the NUL at unit 4.
    if (unit == u'\0' || m_length >= m_limit) break;
    m_field[m_length++] = unit;
  }
  if (m_field != nullptr) m_field[m_length] = u'\0';
  return *this;
}

CFieldWriter& CFieldWriter::Append(const char16_t* text) {
  if (text == nullptr || m_field == nullptr) return *this;
  while (*text != u'\0' && m_length < m_limit) m_field[m_length++] = *text++;
  m_field[m_length] = u'\0';
  return *this;
}

CFieldWriter& CFieldWriter::Append(char16_t unit) {
  return Append(std::u16string_view(&unit, 1));
}

CFieldWriter& CFieldWriter::AppendInt(int64_t value) {
  char16_t text[24];
  int n = 0;
  // Digits from the magnitude as unsigned, so INT64_MIN needs no special case.
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char16_t digits[20];
  int d = 0;
  // A do-while, so 0 still yields one digit. For -305 the digits come out as "503", and they are
  // then written reversed after the sign as "-305".
  do {
    digits[d++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text[n++] = u'-';
  while (d > 0) text[n++] = digits[--d];
  return Append(std::u16string_view(text, static_cast<std::size_t>(n)));
}

CFieldWriter& CFieldWriter::AppendReading(int32_t value, uint8_t resolution) {
  char16_t text[kMaxReadingChars + 8];
  // The formatter writes into a local buffer sized for the longest reading, and Append then cuts
  // the result to the field.
  const std::size_t n = FormatReadingTo(text, sizeof text / sizeof *text, value, resolution);
  return Append(std::u16string_view(text, n));
}

CFieldWriter& CFieldWriter::AppendDateTime(CMillisecondTime time, int timeFormat) {
  char16_t text[kMaxDateTimeChars + 1];
  const std::size_t n = FormatDateTimeTo(text, sizeof text / sizeof *text, time, timeFormat);
  return Append(std::u16string_view(text, n));
}

// ---------------------------------------------------------------------------------------------
// Forward scan

CHistoryScan::CHistoryScan(const SensorLog& log, const std::vector<int32_t>& times, std::size_t recordCount)
    : m_log(&log), m_times(times.data()) {
  // Entries past the shorter of the two arrays are never in force.
  std::size_t count = std::min(times.size(), recordCount);
  // The closing entry is never in force: it stands for "after everything".
  while (count > 0 && times[count - 1] == INT32_MAX) --count;
  // Clamped to INT_MAX so the count fits an int index.
  m_count = static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

bool CHistoryScan::AtOrBefore(int entry, CMillisecondTime time) const {
  const int32_t t = m_times[entry];
  // This check stays although the constructor trims trailing closing entries, so an INT32_MAX
  // entry never counts as in force.
  if (t == INT32_MAX) return false;
  return HistoryTimeToMs(*m_log, t) <= time;
}

int CHistoryScan::Advance(CMillisecondTime time) {
  if (m_count <= 0) return -1;
  while (m_index + 1 < m_count && AtOrBefore(m_index + 1, time)) ++m_index;
  return m_index;
}

int CHistoryScan::Seek(CMillisecondTime time) {
  if (m_count <= 0) return -1;
  // If the next entry is already later, the current one stays in force, just as with Advance.
  if (m_index + 1 >= m_count || !AtOrBefore(m_index + 1, time)) return m_index;
  // Entries after the first rise, so "at or before" holds for a prefix of them: find its end.
  int lo = m_index + 1;  // holds
  int hi = m_count;      // first entry known not to hold (or the end)
  // The loop keeps lo holding and hi not holding. With entries at 0, 10, 20 and 30 s, time 25 s
  // and index 0, it starts at lo 1 and hi 4. Mid 2 holds, so lo becomes 2; mid 3 does not, so hi
  // becomes 3. The result is entry 2.
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (AtOrBefore(mid, time))
      lo = mid;
    else
      hi = mid;
  }
  m_index = lo;
  return m_index;
}

// ---------------------------------------------------------------------------------------------
// Row source

CHistoryRowSource::CHistoryRowSource(const RowSourceContext& context, const HistoryPaneLayout& layout)
    : m_state(context.state != nullptr ? context.state : std::make_shared<const DocumentState>()),
      m_layout(layout),
      m_nTimeFormat(context.timeFormat) {
  // A null table has no fields, negative counts become zero, and columnCount never exceeds
  // fieldCount, so every later index by field stays inside the table.
  if (m_layout.fields == nullptr) m_layout.fieldCount = 0;
  m_layout.fieldCount = std::max(m_layout.fieldCount, 0);
  m_layout.columnCount = std::clamp(m_layout.columnCount, 0, m_layout.fieldCount);
  m_fieldOffsets.reserve(static_cast<std::size_t>(m_layout.fieldCount));
  for (int i = 0; i < m_layout.fieldCount; ++i) m_fieldOffsets.push_back(m_layout.FieldOffset(i));
  // At least 1, so the row stride in FillRows is never zero.
  m_nRowWidth = std::max(m_layout.RowWidth(), 1);
  // -1 for device-wide panes, which makes ConfigurationTimes and Configurations return empty
  // arrays.
  m_nChannel = m_layout.deviceWide ? -1 : ResolveHistoryChannel(*m_state, context.channel);
  // Until SetHistory is called, the row source points at an empty array, so it has no rows.
  m_times = &EmptyTimes();
}

void CHistoryRowSource::SetHistory(const std::vector<int32_t>& times, std::size_t recordCount) {
  m_times = &times;
  // Entries before the closing one; an array shorter than its partner limits both.
  const std::size_t entries = std::min(times.size(), recordCount);
  // The last time entry is taken as the closing one. Five times and five records give 4 rows, five
  // times and three records give 3, and an empty time array gives 0.
  const std::size_t rows = times.empty() ? 0 : std::min(entries, times.size() - 1);
  m_nRowCount = static_cast<int>(std::min<std::size_t>(rows, INT_MAX));
}

void CHistoryRowSource::CheckRows(int first, int count) const {
  if (count <= 0) return;
  // Written as count > rowCount - first so that first + count cannot overflow. With 10 rows, first
  // 8 and count 3, 3 > 2 and the call throws.
  if (first < 0 || first >= m_nRowCount || count > m_nRowCount - first)
    throw std::out_of_range("history row " + std::to_string(first) + " + " + std::to_string(count) +
                            " outside 0 .. " + std::to_string(m_nRowCount - 1));
}

int32_t CHistoryRowSource::RowHistoryTime(int row) const {
  CheckRows(row, 1);
  // The row count never exceeds either array, so a checked row indexes the time array safely.
  return (*m_times)[static_cast<std::size_t>(row)];
}

CMillisecondTime CHistoryRowSource::WriteTimeCell(char16_t* row, int index) const {
  const CMillisecondTime time = HistoryTimeToMs(Log(), (*m_times)[static_cast<std::size_t>(index)]);
  Writer(row, 0).AppendDateTime(time, m_nTimeFormat);
  return time;
}

void CHistoryRowSource::WriteField(char16_t* row, int field, std::u16string_view text) const {
  CopyCellField(Field(row, field), FieldUnits(field), text);
}

void CHistoryRowSource::FillRows(char16_t* rows, int first, int count) const {
  if (count <= 0) return;
  CheckRows(first, count);
  for (int i = 0; i < count; ++i) {
    // The product is formed in size_t so that a large first row and a large width cannot overflow
    // an int.
    char16_t* row = rows + static_cast<std::size_t>(i) * static_cast<std::size_t>(m_nRowWidth);
    WriteTimeCell(row, first + i);
    FormatCells(row, first + i);
  }
}

const char16_t* CHistoryRowSource::GetCellText(const char16_t* row, int column) const {
  if (row == nullptr || column < 0 || column >= static_cast<int>(m_fieldOffsets.size())) return u"";
  // Hidden fields after the columns are reachable too, because the offsets cover every field.
  return row + m_fieldOffsets[static_cast<std::size_t>(column)];
}

CMillisecondTime CHistoryRowSource::GetRowTime(int row) const {
  return HistoryTimeToMs(Log(), RowHistoryTime(row));
}

int CHistoryRowSource::FindRowByTime(CMillisecondTime time) const {
  // An empty table answers row 0.
  if (m_nRowCount <= 0) return 0;
  // Whole seconds from the log start, truncated toward zero (half a second before the start is
  // second 0); kept in 64 bits, so a time decades away finds the last row instead of wrapping.
  const int64_t second = WholeSecondsFrom(Log().m_timeRecordStart, time);
  const int index = FindTimeIndex(*m_times, second);
  // Whatever FindTimeIndex returns, the clamp keeps it a row. An index at the closing entry
  // becomes the last row, and one below 0 becomes row 0.
  return std::clamp(index, 0, m_nRowCount - 1);
}

const std::vector<int32_t>& CHistoryRowSource::ConfigurationTimes() const {
  // Device-wide panes (channel -1) have no configuration history and get the shared empty arrays.
  if (m_nChannel < 0 || m_nChannel >= kChannelCount) return EmptyTimes();
  return Log().m_arrConfigurationTimes[static_cast<std::size_t>(m_nChannel)];
}

const std::vector<_DEVICE_PACKET_SENSOR_CONFIGURATION>& CHistoryRowSource::Configurations() const {
  if (m_nChannel < 0 || m_nChannel >= kChannelCount) return EmptyConfigurations();
  return Log().m_arrConfigurations[static_cast<std::size_t>(m_nChannel)];
}

} // namespace zev
