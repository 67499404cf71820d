// The main frame's pane arithmetic, without widgets: the table of the nine panes, the rule that
// keeps the visible panes fitting in the frame when one more is shown, the sizes of the default
// layout, and the order in which F6 / Shift+F6 move the focus.
#pragma once

#include "panes/framework/PaneIds.h"
#include "panes/framework/VisiblePaneList.h"

#include <array>
#include <vector>

namespace zev {

struct PaneDescriptor {
  int index;                  // PANE_INDEX
  const char16_t* caption;    // caption before any log is open
  int toggleCommand;          // the ribbon's show/hide button; also the pane's control id
  const char16_t* buttonText; // text of that button
  const char* objectName;     // names the pane in the saved layout
  int exportCommand;          // the ribbon's per-pane export item, 0 for none
  const char16_t* exportText; // text of that item
};

extern const std::array<PaneDescriptor, PANE_COUNT> kPaneTable;
// The panes are created in this order (the events pane last).
inline constexpr std::array<int, PANE_COUNT> kPaneCreationOrder = {
    PANE_HARDWARE_STATE, PANE_SYSTEM_SETTING, PANE_CARD_RELAYS_CONFIGURATIONS,
    PANE_MAIN_RELAYS_CONFIGURATIONS, PANE_CALIBRATION, PANE_CONFIGURATION, PANE_GRAPH, PANE_TABLE,
    PANE_EVENT};
// PANE_INDEX of a toggle command, -1 for any other command.
int PaneOfToggleCommand(int id);

inline constexpr int kPaneMinWidth = 300;
inline constexpr int kPaneMinHeight = 100;
inline constexpr int kDefaultFrameWidth = 940;
inline constexpr int kDefaultReadingsWidth = 590;
inline constexpr int kDefaultEventsWidth = 310;

// Where a docked pane sits.
enum PaneAlignment : int {
  PANE_ALIGN_LEFT = 0x1000,
  PANE_ALIGN_TOP = 0x2000,
  PANE_ALIGN_RIGHT = 0x4000,
  PANE_ALIGN_BOTTOM = 0x8000,
};

// --- the fit rule --------------------------------------------------------------------------------

struct PaneGeometry {
  bool counted = false;  // visible and docked
  int alignment = PANE_ALIGN_BOTTOM;
  int left = 0, top = 0, right = 0, bottom = 0;  // window rectangle, screen coordinates
  int minHeight = 0;                              // the pane's GetMinimumHeight
};

struct PaneFitInput {
  bool minimized = false;
  int viewHeight = 0;
  int leastListHeight = 0;   // L
  int availableHeight = 0;   // A: frame height - ribbon height - 20
  // The frame is smaller than the least size of its view and visible panes: the dock layout can
  // keep each at its least height only by running past the frame's edge. Counts as too small.
  bool overflowing = false;
  std::array<PaneGeometry, PANE_COUNT> panes{};
};

struct PaneFitResult {
  bool fits = true;
  // The panes fit once re-docked at their least heights: every counted pane is docked again,
  // top, bottom, left and right lists in this order, each nearest the centre first.
  bool redock = false;
  std::vector<int> top, bottom, left, right;
};

// 5 header heights + 10 + a scroll bar + the two borders: the least height of the sensor list.
int LeastListHeight(int headerHeight, int scrollBarExtent, int borderHeight);
// The sensor list's height for all its rows (at least the least height; that alone without rows).
int WantedListHeight(int rows, int rowHeight, int headerHeight, int scrollBarExtent, int borderHeight,
                     int leastListHeight);

PaneFitResult CheckPaneFit(const PaneFitInput& input);

// --- showing and hiding a pane --------------------------------------------------------------------

class IPaneLayoutHost {
public:
  virtual ~IPaneLayoutHost() = default;
  virtual bool IsPaneVisible(int pane) const = 0;
  virtual int GetPaneAlignment(int pane) const = 0;
  // delay: the frame's layout is recalculated later; activate: the pane becomes the active one.
  virtual void ShowPane(int pane, bool show, bool delay, bool activate) = 0;
  virtual void RecalcLayout() = 0;
  // True when the visible panes fit (possibly after re-docking them at their least heights).
  virtual bool RecalcPaneLayout() = 0;
  virtual void FocusFrame() = 0;
  virtual void FocusPane(int pane) = 0;
  virtual void FocusView() = 0;
  virtual int GetFocusedPaneIndex() const = 0;
};

// Shows a hidden pane or hides a visible one, keeping the visible-pane list. Hiding re-shows and
// focuses the pane that became visible last among the rest. Showing hides the oldest top- or
// bottom-docked panes until the panes fit, never the pane being shown; panes docked left or right
// are never hidden. The focus ends in a pane, or in the view when no pane has it.
void TogglePane(IPaneLayoutHost& host, CVisiblePaneList& list, int pane);

// --- the default layout ----------------------------------------------------------------------------

struct DefaultLayoutInput {
  int availableHeight = 0;   // A: frame height - ribbon height - 20
  int graphMin = 0;          // G
  int readingsMin = 0;       // S
  int leastListHeight = 0;   // L
  int wantedListHeight = 0;  // V
};

struct DefaultLayout {
  bool showGraph = false;
  bool showReadings = false;
  int graphHeight = 0;
  int readingsHeight = 0;
  int eventsHeight = 0;  // the events pane at the right, always shown
};

// The graph and the readings at the bottom (the readings a third of their shared height, at least
// their minimum) when the frame has room for both, the graph alone when it has room for that, and
// the events pane at the right in the height that remains.
DefaultLayout ComputeDefaultLayout(const DefaultLayoutInput& input);

// --- F6 and Shift+F6 ---------------------------------------------------------------------------------

// The next stop after the focused pane (-1: the view has the focus): a pane index, or -1 for the
// view. The cycle is view, graph, readings, .. hardware state, view.
int NextPaneTarget(int focusedPane);
int PrevPaneTarget(int focusedPane);

} // namespace zev
