// Numbers shared by the panes and the main frame: pane indexes, the commands the list panes
// handle, and the ids of the list control and its context menu.
#pragma once

namespace zev {

enum PANE_INDEX : int {
  PANE_GRAPH = 0,
  PANE_TABLE = 1,
  PANE_EVENT = 2,
  PANE_CALIBRATION = 3,
  PANE_CONFIGURATION = 4,
  PANE_MAIN_RELAYS_CONFIGURATIONS = 5,
  PANE_CARD_RELAYS_CONFIGURATIONS = 6,
  PANE_SYSTEM_SETTING = 7,
  PANE_HARDWARE_STATE = 8,
  PANE_COUNT = 9,
};

// Commands a list pane handles (the framework's part of the command table).
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EXPORT_TO_EXCEL = 32831;
inline constexpr int ID_RESET_COLUMN_ORDER = 33067;

inline constexpr int IDR_POPUP_EDIT = 352;   // the list panes' context menu
inline constexpr int IDC_PANE_LIST = 53;     // the list control of a list pane

} // namespace zev
