// Command numbers of the application shell: the menus, the ribbon and the accelerators send
// them to the main frame, which routes them (CommandRouting.h). The list panes' own commands
// are in panes/framework/PaneIds.h and the graph's in panes/views/GraphInteractionLogic.h.
#pragma once

#include "panes/framework/PaneIds.h"

namespace zev {

// File and application.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;  // .. ID_FILE_MRU_FILE1 + 3
inline constexpr int kRecentFileCount = 4;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_PREFERENCES = 32980;
inline constexpr int ID_APP_ABOUT = 57664;

// Printing. ID_FILE_PRINT (Ctrl+P) is in panes/framework/PaneIds.h. The ten "Print pane" items
// of the Print split button preview one kind each; the graph's id lies below the readings'.
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_PRINT_PREVIEW_SENSOR_LIST = 32841;
inline constexpr int ID_FILE_PRINT_PREVIEW_EVENT = 32842;
inline constexpr int ID_FILE_PRINT_PREVIEW_GRAPH = 32843;
inline constexpr int ID_FILE_PRINT_PREVIEW_TABLE = 32844;
inline constexpr int ID_FILE_PRINT_PREVIEW_CONFIGURATION = 32845;
inline constexpr int ID_FILE_PRINT_PREVIEW_CALIBRATION = 32846;
inline constexpr int ID_FILE_PRINT_PREVIEW_CHANNEL_MAIN_RELAYS_CONFIGURATION = 32847;
inline constexpr int ID_FILE_PRINT_PREVIEW_CHANNEL_CARD_RELAYS_CONFIGURATION = 32848;
inline constexpr int ID_FILE_PRINT_PREVIEW_SYSTEM_SETTING = 32849;
inline constexpr int ID_FILE_PRINT_PREVIEW_HARDWARE_STATE = 32850;
inline constexpr int ID_FILE_PRINT_FROM_PREVIEW = 3224;
// The print preview's buttons.
inline constexpr int ID_PREVIEW_PRINT_SETUP = 33070;
inline constexpr int AFX_ID_PREVIEW_CLOSE = 58112;
inline constexpr int AFX_ID_PREVIEW_NUMPAGE = 58113;
inline constexpr int AFX_ID_PREVIEW_NEXT = 58114;
inline constexpr int AFX_ID_PREVIEW_PREV = 58115;
inline constexpr int AFX_ID_PREVIEW_PRINT = 58116;
inline constexpr int AFX_ID_PREVIEW_ZOOMIN = 58117;
inline constexpr int AFX_ID_PREVIEW_ZOOMOUT = 58118;

// Focus cycling through the view and the panes (F6, Shift+F6).
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// Window panel and the nine pane toggles (the toggle of a pane is also its control id).
inline constexpr int ID_BUTTON_WINDOW_RESET_LAYOUT = 32783;
inline constexpr int ID_BUTTON_VIEW_EVENT = 32802;
inline constexpr int ID_BUTTON_VIEW_GRAPH = 32803;
inline constexpr int ID_BUTTON_VIEW_TABLE = 32804;
inline constexpr int ID_BUTTON_VIEW_CONFIGURATION = 32805;
inline constexpr int ID_BUTTON_VIEW_CALIBRATION = 32806;
inline constexpr int ID_BUTTON_VIEW_MAIN_RELAYS_CONFIGURATIONS = 32807;
inline constexpr int ID_BUTTON_VIEW_CARD_RELAYS_CONFIGURATIONS = 32808;
inline constexpr int ID_BUTTON_VIEW_SYSTEM_SETTING = 32809;
inline constexpr int ID_BUTTON_VIEW_HARDWARE_STATE = 32810;

// Export to Excel: the ribbon's split button and its sensor-list item. The per-pane items are the
// panes' own commands (ID_BUTTON_EXPORT_TO_EXCEL_EVENTS and the like, in panes/views/*Rows.h).
inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL = 32820;
inline constexpr int ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST = 32821;

// Display panel: the window start, the cursor and the window stop.
inline constexpr int ID_EDIT_DISPLAY_START = 32960;
inline constexpr int ID_EDIT_DISPLAY_CURSOR = 32961;
inline constexpr int ID_EDIT_DISPLAY_END = 32962;

// Settings category combos.
inline constexpr int ID_COMBO_FONT_NAME = 32988;
inline constexpr int ID_COMBO_FONT_SIZE = 32989;
inline constexpr int ID_COMBO_TIME_FORMAT = 32990;

// Application looks.
inline constexpr int ID_VIEW_APPLOOK_WIN_2000 = 205;
inline constexpr int ID_VIEW_APPLOOK_OFF_XP = 206;
inline constexpr int ID_VIEW_APPLOOK_WIN_XP = 207;
inline constexpr int ID_VIEW_APPLOOK_OFF_2003 = 208;
inline constexpr int ID_VIEW_APPLOOK_VS_2005 = 209;
inline constexpr int ID_VIEW_APPLOOK_VS_2008 = 210;
inline constexpr int ID_VIEW_APPLOOK_OFF_2007_BLUE = 215;
inline constexpr int ID_VIEW_APPLOOK_OFF_2007_BLACK = 216;
inline constexpr int ID_VIEW_APPLOOK_OFF_2007_SILVER = 217;
inline constexpr int ID_VIEW_APPLOOK_OFF_2007_AQUA = 218;
inline constexpr int ID_VIEW_APPLOOK_WINDOWS_7 = 219;

} // namespace zev
