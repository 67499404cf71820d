// The calibration pane: the calibrations of the channel chosen in the sensor list, each read
// under the configuration in force when it was logged.
#pragma once

#include "panes/views/HistoryPane.h"  // first: moc needs the Qt headers before the standard ones
#include "panes/views/CalibrationRows.h"

namespace zev {

class CPaneSensorCalibration final : public CHistoryPane {
  Q_OBJECT
public:
  explicit CPaneSensorCalibration(QWidget* parent = nullptr) : CHistoryPane(kCalibrationLayout, parent) {}

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override;
  // Time, Install Date and Calibration Date all hold date-times; AutoCal a reading with its units.
  std::vector<std::u16string> GetColumnSampleTexts(int column, int timeFormat) const override;
};

} // namespace zev
