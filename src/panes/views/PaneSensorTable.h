// The sensor readings pane: the display window second by second for the channel chosen in the
// sensor list. Its rows follow the window, so it rebuilds them also when the window moves.
#pragma once

#include "panes/views/HistoryPane.h"  // first: moc needs the Qt headers before the standard ones
#include "panes/views/SensorTableRows.h"

namespace zev {

class CPaneSensorTable final : public CHistoryPane {
  Q_OBJECT
public:
  explicit CPaneSensorTable(QWidget* parent = nullptr) : CHistoryPane(kSensorTableLayout, parent) {}

  // Channel change, window change (start, stop, zoom, scroll, a cursor moved outside the window),
  // time format, and the initial update.
  bool RebuildsRowsOnHint(int hint) const override;

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override;
  // Column 0 the date-times; column 1 the reading with its units.
  std::vector<std::u16string> GetColumnSampleTexts(int column, int timeFormat) const override;
};

} // namespace zev
