// The texts of the sensor list's Copy and Export: the column titles first, then the rows, each
// line in the column order the user has arranged in the list's header. Copy takes the selected
// rows as TAB-separated Unicode text for the clipboard; Export takes every row as a CSV line in
// the panes' export format (UTF-8, quoted where a cell needs it, CR LF).
#pragma once

#include "app/SensorListRows.h"

#include <string>
#include <vector>

namespace zev {

// The clipboard text: titles, then each row whose selected[row] is set, in row order. Entries of
// columnOrder outside 0..7 are passed over.
std::u16string SensorListCopyText(const std::vector<int>& columnOrder, const std::vector<SensorListRow>& rows,
                                  const std::vector<bool>& selected);
// The export file's bytes: titles, then every row.
std::string SensorListExportText(const std::vector<int>& columnOrder, const std::vector<SensorListRow>& rows);

} // namespace zev
