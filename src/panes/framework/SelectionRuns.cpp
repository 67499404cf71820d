/*
 * Keeps the runs of CSelectionRuns in step with the list's change reports. A newly selected row
 * merges two runs, extends one, or becomes a new single-row run placed before the first run lying
 * past it. A deselected row trims or splits the run that holds it. Contains finds a row by binary
 * search over the ascending runs.
 */
#include "panes/framework/SelectionRuns.h"

#include <algorithm>

namespace zev {

void CSelectionRuns::OnItemChanged(int item, bool selectedNow, bool selectedBefore, int rowCount) {
  if (selectedNow && !selectedBefore) {
    if (item == -1) {
      // Select All collapses every run into one run from 0 to rowCount - 1. With rowCount 0 that
      // run is 0 .. -1, which CountRows counts as 0.
      m_runs.assign(1, SELECTION_RANGE{0, rowCount - 1});
      return;
    }
    const std::size_t count = m_runs.size();
    for (std::size_t k = 0; k < count; ++k) {
      SELECTION_RANGE& run = m_runs[k];
      // Tests in this order for one run: fills the gap to the next run, extends the run
      // downward, extends it upward, lies before it.
      if (k + 1 < count && run.last + 1 == item && m_runs[k + 1].first - 1 == item) {
        // Example: runs {2..4},{6..8} with item 5 become {2..8}.
        run.last = m_runs[k + 1].last;
        m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(k + 1));
        return;
      }
      if (item == run.first - 1) {
        run.first = item;
        return;
      }
      if (item == run.last + 1) {
        run.last = item;
        return;
      }
      if (item < run.first) {
        m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(k), SELECTION_RANGE{item, item});
        return;
      }
    }
    // Reached only when the item lies past every run. For example, runs {2..4} with item 9 become
    // {2..4},{9..9}.
    m_runs.push_back(SELECTION_RANGE{item, item});
    return;
  }
  if (!selectedNow && selectedBefore) {
    if (item == -1) {
      Clear();
      return;
    }
    for (std::size_t k = 0; k < m_runs.size(); ++k) {
      SELECTION_RANGE& run = m_runs[k];
      if (run.first > item || item > run.last) continue;
      if (item == run.first && item == run.last) {
        m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(k));
      } else if (item == run.first) {
        run.first = item + 1;
      } else if (item == run.last) {
        run.last = item - 1;
      } else {
        // Example: deselecting 5 from {2..8} leaves {2..4} and {6..8}.
        const SELECTION_RANGE upper{item + 1, run.last};
        run.last = item - 1;
        m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(k + 1), upper);
      }
      return;
    }
  }
}

void CSelectionRuns::OnBlockStateChanged(int from, int to, bool selectedNow, bool selectedBefore) {
  if (selectedNow && !selectedBefore) m_runs.assign(1, SELECTION_RANGE{from, to});
}

void CSelectionRuns::Clear() {
  // Swapping with an empty vector frees the capacity, which clear() alone would keep.
  std::vector<SELECTION_RANGE>().swap(m_runs);
}

bool CSelectionRuns::Contains(int row) const {
  // Runs are ascending and disjoint: the candidate is the last run starting at or before row.
  auto it = std::upper_bound(m_runs.begin(), m_runs.end(), row,
                             [](int r, const SELECTION_RANGE& run) { return r < run.first; });
  if (it == m_runs.begin()) return false;
  --it;
  return row <= it->last;
}

int64_t CSelectionRuns::CountRows() const {
  int64_t total = 0;
  // Summed in 64 bits so a run spanning most of the int range cannot overflow the total.
  for (const SELECTION_RANGE& run : m_runs) {
    if (run.last >= run.first) total += static_cast<int64_t>(run.last) - run.first + 1;
  }
  return total;
}

} // namespace zev
