#include "panes/views/PaneSensorTable.h"

namespace zev {

bool CPaneSensorTable::RebuildsRowsOnHint(int hint) const {
  return hint == HINT_DISPLAY_WINDOW_CHANGED || CHistoryPane::RebuildsRowsOnHint(hint);
}

std::shared_ptr<const CListRowSource> CPaneSensorTable::CreateRowSource(const RowSourceContext& context) const {
  return std::make_shared<const CSensorTableRows>(context);
}

} // namespace zev
