/*
 * Adapts the history pane to the readings table: its row source, an extra rebuild hint and the
 * sample texts of the reading column.
 */
#include "panes/views/PaneSensorTable.h"

namespace zev {

// A window move changes every row's time, so the rows are rebuilt too.
bool CPaneSensorTable::RebuildsRowsOnHint(int hint) const {
  return hint == HINT_DISPLAY_WINDOW_CHANGED || CHistoryPane::RebuildsRowsOnHint(hint);
}

std::shared_ptr<const CListRowSource> CPaneSensorTable::CreateRowSource(const RowSourceContext& context) const {
  return std::make_shared<const CSensorTableRows>(context);
}

std::vector<std::u16string> CPaneSensorTable::GetColumnSampleTexts(int column, int timeFormat) const {
  if (column == 1) return ReadingSampleTexts();
  return CHistoryPane::GetColumnSampleTexts(column, timeFormat);
}

} // namespace zev
