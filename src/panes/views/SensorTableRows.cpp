#include "panes/views/SensorTableRows.h"

#include "document/Texts.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zev {

namespace {

// The cells that depend only on the configuration in force, formed once per configuration.
struct ConfigurationTexts {
  int index = -2;  // configuration they were formed for (-1: none)
  bool valid = false;
  uint8_t resolution = 0;
  std::u16string units;
  std::u16string description;

  void Update(int entry, const std::vector<_DEVICE_PACKET_SENSOR_CONFIGURATION>& records) {
    if (entry == index) return;
    index = entry;
    valid = entry >= 0 && static_cast<std::size_t>(entry) < records.size();
    if (!valid) {
      units.clear();
      description.clear();
      return;
    }
    const _DEVICE_PACKET_SENSOR_CONFIGURATION& record = records[static_cast<std::size_t>(entry)];
    resolution = record.resolution;
    units = DecodeAnsiText(record.units, sizeof record.units);
    description = FormatSensorDescription(record);
  }
};

} // namespace

int SensorTableRowCount(int64_t displaySeconds) {
  if (displaySeconds <= 0) return 0;
  return static_cast<int>(std::min<int64_t>(displaySeconds, kMaxSensorTableRows));
}

CSensorTableRows::CSensorTableRows(const RowSourceContext& context)
    : m_state(context.state != nullptr ? context.state : std::make_shared<const DocumentState>()),
      m_nTimeFormat(context.timeFormat) {
  const DocumentState& state = *m_state;
  m_timeFirstRow = state.m_timeDisplayStart;
  m_nRowCount = SensorTableRowCount(state.m_nDisplaySeconds);

  // One channel for the readings and both scans: the pane's index resolved by the document, or
  // channel 0 for an index that names no present channel (then its readings only if it is present).
  const int index = context.channel == -1 ? state.m_nCurrentChannel : context.channel;
  if (state.ResolveChannel(index) >= 0) {
    m_nChannel = state.ResolveChannel(index);
    m_nPresentIndex = index;
  } else {
    m_nChannel = 0;
    const SensorLog& log = state.Log();
    for (int i = 0; i < log.m_nPresentChannelCount && i < kChannelCount; ++i) {
      if (log.m_nPresentChannels[static_cast<std::size_t>(i)] == 0) {
        m_nPresentIndex = i;
        break;
      }
    }
  }
}

void CSensorTableRows::FillRows(char16_t* rows, int first, int count) const {
  if (count <= 0) return;
  if (first < 0 || first >= m_nRowCount || count > m_nRowCount - first)
    throw std::out_of_range("readings row " + std::to_string(first) + " + " + std::to_string(count) +
                            " outside 0 .. " + std::to_string(m_nRowCount - 1));
  const DocumentState& state = *m_state;
  const SensorLog& log = state.Log();
  const auto channel = static_cast<std::size_t>(m_nChannel);
  const auto& configurations = log.m_arrConfigurations[channel];
  const auto& events = log.m_arrEvents[channel];
  CHistoryScan configuration(log, log.m_arrConfigurationTimes[channel], configurations.size());
  CHistoryScan event(log, log.m_arrEventTimes[channel], events.size());
  // A binary search puts both scans at the first row, so a chunk far into a long window costs no
  // walk over the entries before it; the rows of the call then move them forward.
  configuration.Seek(GetRowTime(first));
  event.Seek(GetRowTime(first));
  ConfigurationTexts texts;

  for (int i = 0; i < count; ++i) {
    char16_t* row = rows + static_cast<std::size_t>(i) * kRowWidth;
    const CMillisecondTime time = GetRowTime(first + i);

    CFieldWriter(row + kFieldOffsets[0], kFieldUnits[0]).AppendDateTime(time, m_nTimeFormat);

    texts.Update(configuration.Advance(time), configurations);
    CFieldWriter reading(row + kFieldOffsets[1], kFieldUnits[1]);
    const int32_t value = m_nPresentIndex >= 0 ? state.GetReading(time, m_nPresentIndex) : kNoReading;
    if (value != kNoReading && texts.valid) reading.AppendReading(value, texts.resolution).Append(u' ').Append(texts.units);

    // The state code is read as a signed 8-bit index: the end marker and codes past the table
    // give an empty cell.
    const int e = event.Advance(time);
    CFieldWriter(row + kFieldOffsets[2], kFieldUnits[2])
        .Append(e >= 0 ? TimeEventName(static_cast<int8_t>(events[static_cast<std::size_t>(e)])) : u"");

    CFieldWriter(row + kFieldOffsets[3], kFieldUnits[3]).Append(texts.description);
  }
}

const char16_t* CSensorTableRows::GetCellText(const char16_t* row, int column) const {
  if (row == nullptr || column < 0 || column > 3) return u"";
  return row + kFieldOffsets[column];
}

CMillisecondTime CSensorTableRows::GetRowTime(int row) const {
  return CMillisecondTime(SaturatingAdd(m_timeFirstRow.Ms(), int64_t{row} * 1000));
}

int CSensorTableRows::FindRowByTime(CMillisecondTime time) const {
  const CMillisecondTime start = m_state->Log().m_timeRecordStart;
  const int64_t a = WholeSecondsFrom(start, m_timeFirstRow);
  const int64_t b = WholeSecondsFrom(start, time);
  return static_cast<int>(std::clamp<int64_t>(b - a, INT_MIN, INT_MAX));
}

} // namespace zev
