// Where a command (or the query whether it is enabled) goes, in order. Select All, Copy and
// Export to Excel belong to the pane that has the keyboard focus and to nobody else among the
// panes; every other command is offered to each pane that has a window, hidden ones included,
// in pane order, so that a ribbon item reaches the one pane that knows it. After the panes come
// the view, its document, the frame and the application.
#pragma once

#include "panes/framework/PaneIds.h"

#include <array>
#include <vector>

namespace zev {

enum class CommandTarget { Pane, View, Document, Frame, Application };

struct CommandRouteStep {
  CommandTarget target;
  int pane = -1;  // PANE_INDEX for CommandTarget::Pane
  friend bool operator==(const CommandRouteStep&, const CommandRouteStep&) = default;
};

// Commands that only the focused pane may take.
bool IsFocusedPaneCommand(int id);

// The targets a command is offered to, in order; the first that takes it ends the routing.
// focusedPane: PANE_INDEX of the pane holding the keyboard focus, -1 for none.
std::vector<CommandRouteStep> RouteCommand(int id, int focusedPane,
                                           const std::array<bool, PANE_COUNT>& paneHasWindow);

} // namespace zev
