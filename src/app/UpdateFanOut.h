// What the view does with each document update (hint), and in which order the panes hear it.
// Without a loaded log only the ribbon's three display-time texts are renewed.
#pragma once

#include "panes/framework/PaneIds.h"

#include <array>

namespace zev {

struct HintFanOut {
  bool refillSensorList;   // the Gas .. Alarm 3 cells of every row (values at the cursor)
  bool updateGraph;        // the graph pane's OnUpdate with the same hint
  bool rebuildReadings;    // the readings pane's rows (the seconds of the display window)
  bool rebuildOtherLists;  // the rows of the seven history panes
  bool syncCursorAndCaption;  // every list pane's cursor row and caption
};

HintFanOut FanOutForHint(int hint);

// The list panes in the order the view updates them (configuration before calibration).
inline constexpr std::array<int, 8> kListPaneUpdateOrder = {
    PANE_TABLE, PANE_EVENT, PANE_CONFIGURATION, PANE_CALIBRATION,
    PANE_MAIN_RELAYS_CONFIGURATIONS, PANE_CARD_RELAYS_CONFIGURATIONS, PANE_SYSTEM_SETTING,
    PANE_HARDWARE_STATE};

// Whether a list pane rebuilds its rows on a hint.
bool ListPaneRebuildsOnHint(int paneIndex, int hint);

} // namespace zev
