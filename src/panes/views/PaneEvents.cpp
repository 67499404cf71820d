/*
 * Builds the events pane's rows as a shared, read-only CEventRows made from the given context.
 */
#include "panes/views/PaneEvents.h"

namespace zev {

std::shared_ptr<const CListRowSource> CPaneSensorEvents::CreateRowSource(const RowSourceContext& context) const {
  return std::make_shared<const CEventRows>(context);
}

} // namespace zev
