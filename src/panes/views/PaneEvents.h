// The events pane: the channel states of the channel chosen in the sensor list, one row per
// state change, with the "Not Recorded" entries before the log start and at its end.
#pragma once

#include "panes/views/HistoryPane.h"  // first: moc needs the Qt headers before the standard ones
#include "panes/views/EventsRows.h"

namespace zev {

class CPaneSensorEvents final : public CHistoryPane {
  Q_OBJECT
public:
  explicit CPaneSensorEvents(QWidget* parent = nullptr) : CHistoryPane(kEventsLayout, parent) {}

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override;
};

} // namespace zev
