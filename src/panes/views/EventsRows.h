// Rows of the events pane: the channel-state history of the resolved channel, one row per entry,
// with its time and the state's name. The history opens with "Not Recorded" one second before
// the log start and has a "Not Recorded" entry at the log end; both are rows.
#pragma once

#include "panes/views/HistoryRows.h"

namespace zev {

inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL_EVENTS = 32822;

inline constexpr HistoryColumn kEventsColumns[] = {
    {u"Time", 140, 23},
    {u"Event", 160, 25},
};

inline constexpr HistoryPaneLayout kEventsLayout{
    kEventsColumns, 2, 2, u"Events", u"Channel %s Events", u"Channel Events", 38,
    ID_BUTTON_EXPORT_TO_EXCEL_EVENTS, false};

class CEventRows final : public CHistoryRowSource {
public:
  explicit CEventRows(const RowSourceContext& context);

protected:
  void FormatCells(char16_t* row, int index) const override;

private:
  const std::vector<TIME_EVENT>* m_events;
};

} // namespace zev
