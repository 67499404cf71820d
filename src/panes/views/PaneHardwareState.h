// The hardware state pane: the controller's relays, buzzer and strobe as they changed over the
// log. The channel chosen in the sensor list changes neither its rows nor its caption.
#pragma once

#include "panes/views/HistoryPane.h"  // first: moc needs the Qt headers before the standard ones
#include "panes/views/HardwareStateRows.h"

namespace zev {

class CPaneHardwareState final : public CHistoryPane {
  Q_OBJECT
public:
  explicit CPaneHardwareState(QWidget* parent = nullptr) : CHistoryPane(kHardwareStateLayout, parent) {}

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override;
};

} // namespace zev
