// The main frame's list of visible panes in display order (PANE_INDEX values).
#pragma once

#include "panes/framework/PaneIds.h"

#include <array>

namespace zev {

struct CVisiblePaneList {
  std::array<int, PANE_COUNT> m_nVisiblePanes{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int m_nVisiblePaneCount = 0;

  // Removes the first entry equal to paneIndex, closing the gap; false when there is none.
  bool Remove(int paneIndex);
  // Appends paneIndex when it is not listed and there is room; false otherwise.
  bool Add(int paneIndex);
  bool Contains(int paneIndex) const;
};

} // namespace zev
