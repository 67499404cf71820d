/*
 * Gives the system settings pane a CSystemSettingsRows built from each refresh's context.
 */
#include "panes/views/PaneSystemSettings.h"

namespace zev {

std::shared_ptr<const CListRowSource> CPaneSystemSettings::CreateRowSource(const RowSourceContext& context) const {
  return std::make_shared<const CSystemSettingsRows>(context);
}

} // namespace zev
