/*
 * Gives the calibration pane its rows and the sample texts that size its columns, picked by column
 * index and the current time format.
 */
#include "panes/views/PaneSensorCalibration.h"

namespace zev {

std::shared_ptr<const CListRowSource> CPaneSensorCalibration::CreateRowSource(const RowSourceContext& context) const {
  return std::make_shared<const CCalibrationRows>(context);
}

std::vector<std::u16string> CPaneSensorCalibration::GetColumnSampleTexts(int column, int timeFormat) const {
  if (column == 3) return ReadingSampleTexts();
  // Columns outside 0 to 3 have no sample texts, so for example column 4 or -1 gets an empty list.
  if (column < 0 || column > 2) return {};
  return DateTimeSampleTexts(timeFormat);
}

} // namespace zev
