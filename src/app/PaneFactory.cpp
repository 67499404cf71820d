#include "app/PaneFactory.h"

#include "panes/framework/PaneIds.h"
#include "panes/views/PaneEvents.h"
#include "panes/views/PaneHardwareState.h"
#include "panes/views/PaneRelaysConfiguration.h"
#include "panes/views/PaneSensorCalibration.h"
#include "panes/views/PaneSensorConfiguration.h"
#include "panes/views/PaneSensorGraph.h"
#include "panes/views/PaneSensorTable.h"
#include "panes/views/PaneSystemSettings.h"

// Every pane slot is filled. A pane class that is taken out of the build gets nullptr in its
// slot here (the frame then runs without it, its toggle and export commands disabled).

namespace zev {

CDockablePaneEx* CreatePane(int paneIndex, QWidget* parent) {
  switch (paneIndex) {
    case PANE_GRAPH: return new CPaneSensorGraph(parent);
    case PANE_TABLE: return new CPaneSensorTable(parent);
    case PANE_EVENT: return new CPaneSensorEvents(parent);
    case PANE_CALIBRATION: return new CPaneSensorCalibration(parent);
    case PANE_CONFIGURATION: return new CPaneSensorConfiguration(parent);
    case PANE_MAIN_RELAYS_CONFIGURATIONS: return new CPaneChannelMainRelaysConfiguration(parent);
    case PANE_CARD_RELAYS_CONFIGURATIONS: return new CPaneChannelCardRelaysConfiguration(parent);
    case PANE_SYSTEM_SETTING: return new CPaneSystemSettings(parent);
    case PANE_HARDWARE_STATE: return new CPaneHardwareState(parent);
    default: return nullptr;
  }
}

} // namespace zev
