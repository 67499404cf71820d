// The system settings pane: the controller's device-wide settings as they changed over the log.
// The channel chosen in the sensor list changes neither its rows nor its caption.
#pragma once

#include "panes/views/HistoryPane.h"  // first: moc needs the Qt headers before the standard ones
#include "panes/views/SystemSettingsRows.h"

namespace zev {

class CPaneSystemSettings final : public CHistoryPane {
  Q_OBJECT
public:
  explicit CPaneSystemSettings(QWidget* parent = nullptr) : CHistoryPane(kSystemSettingsLayout, parent) {}

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override;
};

} // namespace zev
