#include "panes/views/EventsRows.h"

#include "document/Texts.h"

namespace zev {

CEventRows::CEventRows(const RowSourceContext& context) : CHistoryRowSource(context, kEventsLayout) {
  const auto channel = static_cast<std::size_t>(Channel());
  m_events = &Log().m_arrEvents[channel];
  SetHistory(Log().m_arrEventTimes[channel], m_events->size());
}

void CEventRows::FormatCells(char16_t* row, int index) const {
  // The code byte is read as a signed 8-bit index: the end marker 255 (-1) and any code past the
  // name table give an empty cell.
  const auto code = static_cast<int8_t>((*m_events)[static_cast<std::size_t>(index)]);
  Writer(row, 1).Append(TimeEventName(code));
}

} // namespace zev
