/*
 * Keeps the visible panes as a packed prefix of a fixed array: the first m_nVisiblePaneCount slots
 * hold pane indexes in display order. Every method reads that count through UsedCount first, so a
 * count out of range never indexes past the array.
 */
#include "panes/framework/VisiblePaneList.h"

#include <algorithm>

namespace zev {

namespace {
// The stored count is clamped to [0, array size], so a negative count reads as 0.
int UsedCount(const CVisiblePaneList& list) {
  return std::clamp(list.m_nVisiblePaneCount, 0, static_cast<int>(list.m_nVisiblePanes.size()));
}
} // namespace

bool CVisiblePaneList::Remove(int paneIndex) {
  const int count = UsedCount(*this);
  for (int i = 0; i < count; ++i) {
    if (m_nVisiblePanes[i] != paneIndex) continue;
    // Later entries move one slot left. The last used slot keeps its old value, which now lies
    // beyond the count.
    for (int j = i + 1; j < count; ++j) m_nVisiblePanes[j - 1] = m_nVisiblePanes[j];
    m_nVisiblePaneCount = count - 1;
    return true;
  }
  return false;
}

bool CVisiblePaneList::Add(int paneIndex) {
  const int count = UsedCount(*this);
  // A pane already listed is refused, so no index appears twice.
  if (Contains(paneIndex) || count >= static_cast<int>(m_nVisiblePanes.size())) return false;
  m_nVisiblePanes[count] = paneIndex;
  m_nVisiblePaneCount = count + 1;
  return true;
}

bool CVisiblePaneList::Contains(int paneIndex) const {
  const int count = UsedCount(*this);
  return std::find(m_nVisiblePanes.begin(), m_nVisiblePanes.begin() + count, paneIndex) !=
         m_nVisiblePanes.begin() + count;
}

} // namespace zev
