// Builds the nine panes of the main frame by class.
#pragma once

#include "panes/framework/DockablePaneEx.h"

class QWidget;

namespace zev {

// The pane of a PANE_INDEX with parent as its owner, or null for a slot whose pane class is not
// part of the build yet (see the list in PaneFactory.cpp). The main frame runs without such a
// pane: its toggle and export commands stay disabled.
CDockablePaneEx* CreatePane(int paneIndex, QWidget* parent);

} // namespace zev
