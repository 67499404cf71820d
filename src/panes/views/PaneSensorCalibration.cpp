#include "panes/views/PaneSensorCalibration.h"

namespace zev {

std::shared_ptr<const CListRowSource> CPaneSensorCalibration::CreateRowSource(const RowSourceContext& context) const {
  return std::make_shared<const CCalibrationRows>(context);
}

} // namespace zev
