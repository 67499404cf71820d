/*
 * Builds the sensor list's Copy and Export texts. It first filters the user's column order down to
 * valid column indexes. It then turns the titles, and each chosen row, into a list of cell
 * pointers in that order. AppendCopyLine or AppendExportLine writes each such list as one line.
 */
#include "app/SensorListText.h"

#include "panes/framework/TextLines.h"

namespace zev {

namespace {

// Keeps the order and any repeats of columnOrder and drops only indexes outside 0..7, so {7, 9, 0,
// -1} gives {7, 0}.
std::vector<int> ValidOrder(const std::vector<int>& columnOrder) {
  std::vector<int> order;
  for (int column : columnOrder)
    if (column >= 0 && column < kSensorListColumns) order.push_back(column);
  return order;
}

std::vector<const char16_t*> TitleCells(const std::vector<int>& order) {
  std::vector<const char16_t*> cells;
  for (int column : order) cells.push_back(g_pszSensorListTitles[column]);
  return cells;
}

std::vector<const char16_t*> RowCells(const std::vector<int>& order, const SensorListRow& row) {
  std::vector<const char16_t*> cells;
  // The pointers point into the row's own strings, so they stay usable only while rows is alive
  // and unchanged; both callers hand them on at once.
  for (int column : order) cells.push_back(row[static_cast<std::size_t>(column)].c_str());
  return cells;
}

} // namespace

std::u16string SensorListCopyText(const std::vector<int>& columnOrder, const std::vector<SensorListRow>& rows,
                                  const std::vector<bool>& selected) {
  const std::vector<int> order = ValidOrder(columnOrder);
  std::u16string text;
  AppendCopyLine(text, TitleCells(order));
  // Rows past the end of selected count as unselected: three rows with selected {true} copy the
  // titles and row 0 only.
  for (std::size_t r = 0; r < rows.size() && r < selected.size(); ++r)
    if (selected[r]) AppendCopyLine(text, RowCells(order, rows[r]));
  return text;
}

std::string SensorListExportText(const std::vector<int>& columnOrder, const std::vector<SensorListRow>& rows) {
  const std::vector<int> order = ValidOrder(columnOrder);
  std::string text;
  AppendExportLine(text, TitleCells(order));
  for (const SensorListRow& row : rows) AppendExportLine(text, RowCells(order, row));
  return text;
}

} // namespace zev
