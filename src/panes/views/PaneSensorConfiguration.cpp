/*
 * Builds the sensor configuration pane's rows as a shared, read-only CConfigurationRows from the
 * context.
 */
#include "panes/views/PaneSensorConfiguration.h"

namespace zev {

std::shared_ptr<const CListRowSource> CPaneSensorConfiguration::CreateRowSource(const RowSourceContext& context) const {
  return std::make_shared<const CConfigurationRows>(context);
}

} // namespace zev
