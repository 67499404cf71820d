// The selected rows of an owner-data list, kept as ascending runs of consecutive rows: a table of
// hundreds of millions of rows costs one run after Select All, never a flag per row.
//
// The list reports changes the way a report list does: one row's selected bit changed (item -1
// meaning every row), or a block selected with Shift. The runs follow those reports; they stay
// ascending and never overlap.
#pragma once

#include <cstdint>
#include <vector>

namespace zev {

struct SELECTION_RANGE {
  int first;  // first selected row
  int last;   // last selected row, inclusive
  friend bool operator==(const SELECTION_RANGE&, const SELECTION_RANGE&) = default;
};

class CSelectionRuns {
public:
  // Selected bit of item changed (item -1: all rows of a table of rowCount rows).
  void OnItemChanged(int item, bool selectedNow, bool selectedBefore, int rowCount);
  // A block from .. to reported at once (Shift selection): a newly selected block replaces every
  // earlier run; any other block change changes nothing.
  void OnBlockStateChanged(int from, int to, bool selectedNow, bool selectedBefore);
  // Drops every run and releases the storage.
  void Clear();

  bool Contains(int row) const;
  bool Empty() const { return m_runs.empty(); }
  // Rows in all runs (a run last < first counts 0).
  int64_t CountRows() const;
  const std::vector<SELECTION_RANGE>& Runs() const { return m_runs; }

private:
  std::vector<SELECTION_RANGE> m_runs;
};

} // namespace zev
