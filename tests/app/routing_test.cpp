// Where commands go, and what each document update reaches.
#include "app/AppCommandIds.h"
#include "app/CommandRouting.h"
#include "app/UpdateFanOut.h"
#include "document/ZevSensorLogsDoc.h"
#include "panes/views/HardwareStateRows.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

using Step = CommandRouteStep;
constexpr std::array<bool, PANE_COUNT> kAllPanes = {true, true, true, true, true, true, true, true, true};

const std::vector<Step> kTail = {{CommandTarget::View}, {CommandTarget::Document}, {CommandTarget::Frame},
                                 {CommandTarget::Application}};

std::vector<Step> Panes(std::initializer_list<int> panes) {
  std::vector<Step> route;
  for (int p : panes) route.push_back({CommandTarget::Pane, p});
  route.insert(route.end(), kTail.begin(), kTail.end());
  return route;
}

TEST(CommandRouting, SelectAllCopyAndExportGoOnlyToTheFocusedPane) {
  for (int id : {ID_EDIT_SELECT_ALL, ID_EDIT_COPY, ID_EXPORT_TO_EXCEL}) {
    EXPECT_EQ(RouteCommand(id, PANE_CALIBRATION, kAllPanes), Panes({PANE_CALIBRATION})) << id;
    // No pane focused (the sensor list has the focus): straight to the view.
    EXPECT_EQ(RouteCommand(id, -1, kAllPanes), kTail) << id;
  }
  std::array<bool, PANE_COUNT> withoutCalibration = kAllPanes;
  withoutCalibration[PANE_CALIBRATION] = false;
  EXPECT_EQ(RouteCommand(ID_EDIT_COPY, PANE_CALIBRATION, withoutCalibration), kTail);
}

TEST(CommandRouting, EveryOtherCommandVisitsEachPaneWithAWindowInPaneOrder) {
  // A ribbon export item reaches its pane whatever has the focus, hidden panes included.
  EXPECT_EQ(RouteCommand(ID_BUTTON_EXPORT_TO_EXCEL_HARDWARE_STATE, PANE_GRAPH, kAllPanes),
            Panes({0, 1, 2, 3, 4, 5, 6, 7, 8}));
  std::array<bool, PANE_COUNT> some{};
  some[PANE_EVENT] = some[PANE_GRAPH] = some[PANE_HARDWARE_STATE] = true;
  EXPECT_EQ(RouteCommand(ID_FILE_PRINT, -1, some), Panes({PANE_GRAPH, PANE_EVENT, PANE_HARDWARE_STATE}));
  EXPECT_EQ(RouteCommand(ID_NEXT_PANE, 3, {}), kTail);
}

TEST(UpdateFanOut, EachHintReachesWhatItChanges) {
  const struct {
    int hint;
    bool list, readings, others;
  } table[] = {
      {HINT_INITIAL_UPDATE, true, true, true},
      {HINT_CHANNEL_CHANGED, true, true, true},
      // The window may have moved with the cursor: the list's values at the cursor are renewed.
      {HINT_DISPLAY_WINDOW_CHANGED, true, true, false},
      {HINT_CURSOR_MOVED, true, false, false},
      {HINT_TIME_FORMAT_CHANGED, true, true, true},
      {7, false, false, false},
  };
  for (const auto& row : table) {
    const HintFanOut f = FanOutForHint(row.hint);
    EXPECT_EQ(f.refillSensorList, row.list) << row.hint;
    EXPECT_EQ(f.rebuildReadings, row.readings) << row.hint;
    EXPECT_EQ(f.rebuildOtherLists, row.others) << row.hint;
    EXPECT_TRUE(f.updateGraph) << row.hint;
    EXPECT_TRUE(f.syncCursorAndCaption) << row.hint;
    EXPECT_EQ(ListPaneRebuildsOnHint(PANE_TABLE, row.hint), row.readings);
    for (int pane = PANE_EVENT; pane < PANE_COUNT; ++pane) EXPECT_EQ(ListPaneRebuildsOnHint(pane, row.hint), row.others);
    EXPECT_FALSE(ListPaneRebuildsOnHint(PANE_GRAPH, row.hint));
  }
  // Readings first, configuration before calibration, the device panes last.
  EXPECT_EQ(kListPaneUpdateOrder,
            (std::array<int, 8>{PANE_TABLE, PANE_EVENT, PANE_CONFIGURATION, PANE_CALIBRATION,
                                PANE_MAIN_RELAYS_CONFIGURATIONS, PANE_CARD_RELAYS_CONFIGURATIONS,
                                PANE_SYSTEM_SETTING, PANE_HARDWARE_STATE}));
}

} // namespace
} // namespace zev
