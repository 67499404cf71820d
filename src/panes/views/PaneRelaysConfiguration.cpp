/*
 * Supplies each relay configuration pane with its own row source, built from the context it is
 * given: main-relay rows for one pane and card-relay rows for the other.
 */
#include "panes/views/PaneRelaysConfiguration.h"

namespace zev {

std::shared_ptr<const CListRowSource> CPaneChannelMainRelaysConfiguration::CreateRowSource(
    const RowSourceContext& context) const {
  return std::make_shared<const CMainRelaysRows>(context);
}

std::shared_ptr<const CListRowSource> CPaneChannelCardRelaysConfiguration::CreateRowSource(
    const RowSourceContext& context) const {
  return std::make_shared<const CCardRelaysRows>(context);
}

} // namespace zev
