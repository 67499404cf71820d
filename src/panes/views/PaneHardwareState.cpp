/*
 * Builds the hardware state pane's rows as a shared, read-only CHardwareStateRows from the
 * context.
 */
#include "panes/views/PaneHardwareState.h"

namespace zev {

std::shared_ptr<const CListRowSource> CPaneHardwareState::CreateRowSource(const RowSourceContext& context) const {
  return std::make_shared<const CHardwareStateRows>(context);
}

} // namespace zev
