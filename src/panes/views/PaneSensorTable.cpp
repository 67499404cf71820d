#include "panes/views/PaneSensorTable.h"

namespace zev {

bool CPaneSensorTable::RebuildsRowsOnHint(int hint) const {
  return hint == HINT_DISPLAY_WINDOW_CHANGED || CHistoryPane::RebuildsRowsOnHint(hint);
}

std::shared_ptr<const CListRowSource> CPaneSensorTable::CreateRowSource(const RowSourceContext& context) const {
  return std::make_shared<const CSensorTableRows>(context);
}

std::vector<std::u16string> CPaneSensorTable::GetColumnSampleTexts(int column, int timeFormat) const {
  // The reading is the number this pane exists for: its width in the font's units was chosen for
  // a narrower font, and "20.92 %VOL" came out as "20.92 %V...". A signed seven-character number
  // and the common units are what a reading column has to hold whole.
  if (column == 1) return {u"-100.00 %VOL", u"-100.00 %LEL", u"-100.00 PPM"};
  return CHistoryPane::GetColumnSampleTexts(column, timeFormat);
}

} // namespace zev
