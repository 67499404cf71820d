// The sensor configuration pane: every configuration record of the channel chosen in the sensor
// list, with all its settings.
#pragma once

#include "panes/views/HistoryPane.h"  // first: moc needs the Qt headers before the standard ones
#include "panes/views/ConfigurationRows.h"

namespace zev {

class CPaneSensorConfiguration final : public CHistoryPane {
  Q_OBJECT
public:
  explicit CPaneSensorConfiguration(QWidget* parent = nullptr) : CHistoryPane(kConfigurationLayout, parent) {}

  static std::u16string FormatDelay(int seconds) { return zev::FormatDelay(seconds); }

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override;
};

} // namespace zev
