// The rows of one list pane, as a read-only object that the user-interface thread and an export
// or copy worker can use at the same time.
//
// A list pane never formats rows from the live document. At every RefreshRows the pane asks its
// derived class for a row source (CListControlVirtualPane::CreateRowSource) built from a copy of
// the document state taken at that moment; the display caches and every export or copy started
// afterwards format their rows through that object. A job keeps its own reference, so a channel
// change, a new log or a window move on the user-interface thread cannot change what it writes.
//
// Rules for implementations (the concrete list panes):
//  - Every member is const and may run on any thread at once: read only the object's own data
//    (the DocumentState copy, the channel, the time format, values captured at creation) and
//    write only the buffer passed in. No caches, no mutable members, no globals.
//  - Rows are fixed-width records of GetRowWidth() char16_t units: one field per column, each
//    holding the cell text cut to its field width - 1 units and ended by a NUL (CopyCellField).
//  - The framework calls FillRows, GetRowTime only with rows in [0, GetRowCount()); an
//    implementation may still check and throw std::out_of_range (a worker then fails cleanly).
//  - GetCellText never returns null; a column at or past GetColumnCount() gives u"".
#pragma once

#include "document/MillisecondTime.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace zev {

class DocumentState;

// What a row source is built from, taken on the user-interface thread.
struct RowSourceContext {
  // Copy of the document (log pointer, window, cursor state). Never null when the pane has a
  // document; null only for panes that need none (the framework's own test pane).
  std::shared_ptr<const DocumentState> state;
  // The pane's m_nChannel: the document's current channel (a present-channel index) at the
  // refresh, or -1 before a log is loaded.
  int channel = -1;
  // The time-format preference (m_preferencesTimeFormat) at the refresh.
  int timeFormat = 1;
};

class CListRowSource {
public:
  virtual ~CListRowSource() = default;

  // char16_t units in one formatted row; > 0 and the same for every row of the pane.
  virtual int GetRowWidth() const = 0;
  virtual int GetColumnCount() const = 0;
  // Rows of the table. Fixed for the life of the object.
  virtual int GetRowCount() const = 0;
  // Formats rows first .. first + count - 1 into rows, rows + width, ... (count may be 0).
  virtual void FillRows(char16_t* rows, int first, int count) const = 0;
  // The text of one cell of a formatted row, a pointer into that row (or a constant u"").
  virtual const char16_t* GetCellText(const char16_t* row, int column) const = 0;
  // Time stamp of a row: a click on the row moves the document's cursor there.
  virtual CMillisecondTime GetRowTime(int row) const = 0;
  // The row that belongs to a time. May lie outside [0, GetRowCount()) (the readings pane does
  // not clamp); the framework then marks no cursor row.
  virtual int FindRowByTime(CMillisecondTime time) const = 0;
};

// Reads cells of any rows of a row source through its own buffer, a block of rows at a time:
// for readers on the user-interface thread that walk many rows (printing) without disturbing a
// pane's display caches. Holds the source, so its rows stay those of the moment it was taken.
class CRowReader {
public:
  explicit CRowReader(std::shared_ptr<const CListRowSource> source, int blockRows = 64);
  int GetRowCount() const;
  // The text of a cell; u"" outside the table. Valid until the next call.
  const char16_t* GetCellText(int row, int column);

private:
  std::shared_ptr<const CListRowSource> m_source;
  std::vector<char16_t> m_rows;
  int m_nBlockRows;
  int m_nRowWidth = 1;
  int m_nFirst = -1;
  int m_nCount = 0;
};

// Copies text into a field of width units: at most width - 1 units, then a NUL. Units after the
// NUL are left as they were. Nothing is written for width <= 0.
void CopyCellField(char16_t* field, int width, std::u16string_view text);
// The same for a NUL-terminated text (null counts as empty).
void CopyCellField(char16_t* field, int width, const char16_t* text);

} // namespace zev
