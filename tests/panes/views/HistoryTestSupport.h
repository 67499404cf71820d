// Helpers of the history and readings pane tests: a document opened on a built log, row sources
// over a copy of its state, and the cell texts of formatted rows.
#pragma once

#include "document/ZevSensorLogsDoc.h"
#include "panes/framework/ListRowSource.h"
#include "support/LogBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace zev::testing {

using Row = std::vector<std::u16string>;

// The cells of rows first .. first + count - 1, columns 0 .. columns - 1 (default: the source's
// column count), formatted into a buffer that starts filled with 'x' so a missing NUL shows.
inline std::vector<Row> CellsOf(const CListRowSource& source, int first, int count, int columns = -1) {
  if (columns < 0) columns = source.GetColumnCount();
  const int width = source.GetRowWidth();
  std::vector<char16_t> buffer(static_cast<std::size_t>(count > 0 ? count : 1) * static_cast<std::size_t>(width), u'x');
  source.FillRows(buffer.data(), first, count);
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) {
    const char16_t* row = buffer.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    Row cells;
    for (int c = 0; c < columns; ++c) cells.emplace_back(source.GetCellText(row, c));
    rows.push_back(std::move(cells));
  }
  return rows;
}

inline std::vector<Row> AllCells(const CListRowSource& source) {
  return CellsOf(source, 0, source.GetRowCount());
}

// A document opened on a built log; the file stays until the fixture ends.
struct OpenedLog {
  explicit OpenedLog(const LogBuilder& log) : file(log.WriteTemp()) { opened = doc.OnOpenDocument(file.path()); }
  TempFile file;
  CZevSensorLogsDoc doc;
  bool opened = false;

  std::shared_ptr<const DocumentState> State() const { return std::make_shared<const DocumentState>(doc.Snapshot()); }
  RowSourceContext Context(int channel = -1, int timeFormat = 1) const { return RowSourceContext{State(), channel, timeFormat}; }
  CMillisecondTime Start() const { return doc.Log().m_timeRecordStart; }
  // The log start plus whole seconds.
  CMillisecondTime At(int64_t seconds) const { return Start() + seconds * 1000; }
};

} // namespace zev::testing
