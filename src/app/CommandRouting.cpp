/*
 * Builds the route in a vector reserved for every pane plus the four fixed targets, so pushing
 * never reallocates.
 */
#include "app/CommandRouting.h"

namespace zev {

bool IsFocusedPaneCommand(int id) {
  return id == ID_EDIT_SELECT_ALL || id == ID_EXPORT_TO_EXCEL || id == ID_EDIT_COPY;
}

std::vector<CommandRouteStep> RouteCommand(int id, int focusedPane,
                                           const std::array<bool, PANE_COUNT>& paneHasWindow) {
  std::vector<CommandRouteStep> route;
  route.reserve(PANE_COUNT + 4);
  if (IsFocusedPaneCommand(id)) {
    // A focusedPane of -1, one out of range, or one without a window puts no pane on the route, so
    // the command starts at the view.
    if (focusedPane >= 0 && focusedPane < PANE_COUNT && paneHasWindow[focusedPane])
      route.push_back({CommandTarget::Pane, focusedPane});
  } else {
    for (int pane = 0; pane < PANE_COUNT; ++pane)
      if (paneHasWindow[pane]) route.push_back({CommandTarget::Pane, pane});
  }
  route.push_back({CommandTarget::View});
  route.push_back({CommandTarget::Document});
  route.push_back({CommandTarget::Frame});
  route.push_back({CommandTarget::Application});
  return route;
}

} // namespace zev
