#include "app/UpdateFanOut.h"

#include "document/ZevSensorLogsDoc.h"

namespace zev {

HintFanOut FanOutForHint(int hint) {
  HintFanOut f{};
  // A moved window may carry the cursor with it (a cursor set outside the window, the graph
  // scrolled or zoomed): the list shows values at the cursor, so it is refilled then too. At
  // most 32 rows, so this costs nothing worth saving.
  f.refillSensorList = hint == HINT_INITIAL_UPDATE || hint == HINT_CHANNEL_CHANGED ||
                       hint == HINT_DISPLAY_WINDOW_CHANGED || hint == HINT_CURSOR_MOVED ||
                       hint == HINT_TIME_FORMAT_CHANGED;
  f.updateGraph = true;
  f.rebuildReadings = hint == HINT_INITIAL_UPDATE || hint == HINT_CHANNEL_CHANGED ||
                      hint == HINT_DISPLAY_WINDOW_CHANGED || hint == HINT_TIME_FORMAT_CHANGED;
  f.rebuildOtherLists = hint == HINT_INITIAL_UPDATE || hint == HINT_CHANNEL_CHANGED ||
                        hint == HINT_TIME_FORMAT_CHANGED;
  f.syncCursorAndCaption = true;
  return f;
}

bool ListPaneRebuildsOnHint(int paneIndex, int hint) {
  if (paneIndex == PANE_GRAPH || paneIndex < 0 || paneIndex >= PANE_COUNT) return false;
  const HintFanOut f = FanOutForHint(hint);
  return paneIndex == PANE_TABLE ? f.rebuildReadings : f.rebuildOtherLists;
}

} // namespace zev
