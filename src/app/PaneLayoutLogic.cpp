/*
 * Implements the widget-free pane arithmetic of the header. CheckPaneFit groups the visible docked
 * panes by side and compares their least heights with the room the frame has. TogglePane drives an
 * IPaneLayoutHost and keeps the caller's CVisiblePaneList in step with what the host shows. It
 * shows the pane first, recalculates the layout, then asks RecalcPaneLayout, hiding older panes
 * until the panes fit. ComputeDefaultLayout splits the available height among graph, readings and
 * events, and the two target functions give the F6 cycle.
 */
#include "app/PaneLayoutLogic.h"

#include "app/AppCommandIds.h"
#include "panes/views/CalibrationRows.h"
#include "panes/views/ConfigurationRows.h"
#include "panes/views/EventsRows.h"
#include "panes/views/HardwareStateRows.h"
#include "panes/views/RelaysRows.h"
#include "panes/views/SensorTableRows.h"
#include "panes/views/SystemSettingsRows.h"

#include <algorithm>

namespace zev {

// PaneOfToggleCommand reads each entry's own index field, so it does not depend on where an entry
// sits in the array. The graph has export command 0 and empty text: it gets no export item.
const std::array<PaneDescriptor, PANE_COUNT> kPaneTable = {{
    {PANE_GRAPH, u"Channel Graph", ID_BUTTON_VIEW_GRAPH, u"Graph", "PaneSensorGraph", 0, u""},
    {PANE_TABLE, u"Channel Sensor Readings", ID_BUTTON_VIEW_TABLE, u"Readings", "PaneSensorTable",
     ID_BUTTON_EXPORT_TO_EXCEL_TABLE, u"Sensor Readings"},
    {PANE_EVENT, u"Channel Events", ID_BUTTON_VIEW_EVENT, u"Events", "PaneSensorEvents",
     ID_BUTTON_EXPORT_TO_EXCEL_EVENTS, u"Events"},
    {PANE_CALIBRATION, u"Channel Calibration", ID_BUTTON_VIEW_CALIBRATION, u"Calibrations",
     "PaneSensorCalibration", ID_BUTTON_EXPORT_TO_EXCEL_CALIBRATION, u"Calibrations"},
    {PANE_CONFIGURATION, u"Channel Configuration", ID_BUTTON_VIEW_CONFIGURATION, u"Configurations",
     "PaneSensorConfiguration", ID_BUTTON_EXPORT_TO_EXCEL_CONFIGURATION, u"Configurations"},
    {PANE_MAIN_RELAYS_CONFIGURATIONS, u"Channel Main Relays Configurations",
     ID_BUTTON_VIEW_MAIN_RELAYS_CONFIGURATIONS, u"Channel Main Relays Configurations",
     "PaneChannelMainRelaysConfiguration", ID_BUTTON_EXPORT_TO_EXCEL_MAIN_RELAYS,
     u"Channel Main Relay Configurations"},
    {PANE_CARD_RELAYS_CONFIGURATIONS, u"Channel Card Relays Configurations",
     ID_BUTTON_VIEW_CARD_RELAYS_CONFIGURATIONS, u"Channel Card Relays Configurations",
     "PaneChannelCardRelaysConfiguration", ID_BUTTON_EXPORT_TO_EXCEL_CARD_RELAYS,
     u"Channel Card Relay Configurations"},
    {PANE_SYSTEM_SETTING, u"System Settings", ID_BUTTON_VIEW_SYSTEM_SETTING, u"System Settings",
     "PaneSystemSettings", ID_BUTTON_EXPORT_TO_EXCEL_SYSTEM_SETTINGS, u"System Settings"},
    {PANE_HARDWARE_STATE, u"Hardware State", ID_BUTTON_VIEW_HARDWARE_STATE, u"Hardware State",
     "PaneHardwareState", ID_BUTTON_EXPORT_TO_EXCEL_HARDWARE_STATE, u"Hardware State"},
}};

int PaneOfToggleCommand(int id) {
  for (const PaneDescriptor& pane : kPaneTable)
    if (pane.toggleCommand == id) return pane.index;
  return -1;
}

int LeastListHeight(int headerHeight, int scrollBarExtent, int borderHeight) {
  // Example: header 20, scroll bar 17, border 1 gives 100 + 10 + 17 + 2 = 129.
  return 5 * headerHeight + 10 + scrollBarExtent + 2 * borderHeight;
}

int WantedListHeight(int rows, int rowHeight, int headerHeight, int scrollBarExtent, int borderHeight,
                     int leastListHeight) {
  // With no rows the header and scroll bar are not added again: the least height alone is
  // returned. Example: 10 rows of 18 with the values above give 180 + 20 + 17 + 2 = 219, above
  // 129, so 219.
  if (rows <= 0) return leastListHeight;
  return std::max(leastListHeight, rows * rowHeight + headerHeight + scrollBarExtent + 2 * borderHeight);
}

namespace {

// Inserts pane before the first entry whose key it strictly passes (equal keys keep pane order).
template <typename Passes>
void InsertSorted(std::vector<int>& list, int pane, Passes passes) {
  // Entries with an equal key are not passed, so the new pane lands after them; panes arrive in
  // index order, and equal keys keep that order.
  auto at = std::find_if(list.begin(), list.end(), [&](int other) { return passes(pane, other); });
  list.insert(at, pane);
}

} // namespace

PaneFitResult CheckPaneFit(const PaneFitInput& input) {
  PaneFitResult result;
  // A minimized frame counts as fitting, with nothing to re-dock.
  if (input.minimized) return result;

  bool tooSmall = input.viewHeight < input.leastListHeight || input.overflowing;
  int need = input.leastListHeight;
  const auto& p = input.panes;
  for (int i = 0; i < PANE_COUNT; ++i) {
    if (!p[i].counted) continue;
    const int m = p[i].minHeight;
    if (p[i].bottom - p[i].top < m) tooSmall = true;
    // Left and right panes stand beside the sensor list, so only the tallest of their least
    // heights and the list's counts. Top and bottom panes stack and are summed after the loop.
    switch (p[i].alignment) {
      case PANE_ALIGN_LEFT:
        // Each side list is ordered nearest the centre first: the largest left, the smallest
        // right, the largest top for top panes, and the smallest top for bottom panes.
        InsertSorted(result.left, i, [&](int a, int b) { return p[a].left > p[b].left; });
        need = std::max(need, m);
        break;
      case PANE_ALIGN_RIGHT:
        InsertSorted(result.right, i, [&](int a, int b) { return p[a].right < p[b].right; });
        need = std::max(need, m);
        break;
      case PANE_ALIGN_TOP:
        InsertSorted(result.top, i, [&](int a, int b) { return p[a].top > p[b].top; });
        break;
      default:
        InsertSorted(result.bottom, i, [&](int a, int b) { return p[a].top < p[b].top; });
        break;
    }
  }
  // When nothing is too small, the lists built above are dropped: the result is fits with no
  // re-dock.
  if (!tooSmall) {
    result.top.clear();
    result.bottom.clear();
    result.left.clear();
    result.right.clear();
    return result;
  }
  // Example: L 129, a left pane of least height 150 and two bottom panes of 100 give max(129, 150)
  // + 200 = 350. An available height of 340 fails; 400 re-docks. Equality also fails.
  for (int i : result.top) need += p[i].minHeight;
  for (int i : result.bottom) need += p[i].minHeight;
  if (need >= input.availableHeight) {
    result.fits = false;
    result.top.clear();
    result.bottom.clear();
    result.left.clear();
    result.right.clear();
    return result;
  }
  result.redock = true;
  return result;
}

void TogglePane(IPaneLayoutHost& host, CVisiblePaneList& list, int n) {
  if (n < 0 || n >= PANE_COUNT) return;
  // The focus goes to the frame first, so no focus is left inside a pane about to be hidden.
  host.FocusFrame();
  if (host.IsPaneVisible(n)) {
    list.Remove(n);
    if (list.m_nVisiblePaneCount == 0) {
      host.ShowPane(n, false, false, false);
    } else {
      // The layout is delayed here, because the most recently shown remaining pane is shown and
      // activated right after.
      host.ShowPane(n, false, true, false);
      const int last = list.m_nVisiblePanes[list.m_nVisiblePaneCount - 1];
      host.ShowPane(last, true, false, true);
      host.FocusPane(last);
    }
  } else {
    list.Add(n);
    host.ShowPane(n, true, true, true);
    host.RecalcLayout();
    // Each round hides one victim. The loop stops once the panes fit, or when no top- or
    // bottom-docked pane other than n remains.
    while (!host.RecalcPaneLayout() && list.m_nVisiblePaneCount > 0) {
      // The oldest top- or bottom-docked pane makes room; never the pane just asked for.
      int victim = -1;
      for (int k = 0; k < list.m_nVisiblePaneCount; ++k) {
        const int p = list.m_nVisiblePanes[k];
        if (p == n) continue;
        const int alignment = host.GetPaneAlignment(p);
        if (alignment == PANE_ALIGN_TOP || alignment == PANE_ALIGN_BOTTOM) {
          victim = p;
          break;
        }
      }
      if (victim < 0) break;
      host.ShowPane(victim, false, false, false);
      list.Remove(victim);
    }
    host.FocusPane(n);
  }
  // Ends in the view when no pane ended up with the focus.
  if (host.GetFocusedPaneIndex() == -1) host.FocusView();
}

DefaultLayout ComputeDefaultLayout(const DefaultLayoutInput& in) {
  DefaultLayout out;
  const int A = in.availableHeight, G = in.graphMin, S = in.readingsMin, L = in.leastListHeight;
  // Example: A 600, G 150, S 100, L 129, V 219. rest = max(381, 250) = 381, readings = max(127,
  // 100) = 127, graph = 254, events = 600 - 381 = 219.
  if (A > G + S + L) {
    const int rest = std::max(A - in.wantedListHeight, G + S);
    out.readingsHeight = std::max(rest / 3, S);
    out.graphHeight = std::max(rest - out.readingsHeight, G);
    out.showReadings = out.showGraph = true;
    out.eventsHeight = A - out.graphHeight - out.readingsHeight;
  } else if (A > G + L) {
    out.graphHeight = std::max(A - in.wantedListHeight, G);
    out.showGraph = true;
    out.eventsHeight = A - out.graphHeight;
  } else {
    out.eventsHeight = A;
  }
  return out;
}

int NextPaneTarget(int focusedPane) {
  // Any negative focus counts as the view. With nine panes, -1 goes to 0 and 8 goes back to the
  // view.
  const int n = (focusedPane < 0 ? -1 : focusedPane) + 1;
  return n >= PANE_COUNT ? -1 : n;
}

int PrevPaneTarget(int focusedPane) {
  // From the view or an out-of-range index, the previous stop is the last pane; from pane 0 it is
  // the view.
  if (focusedPane == 0) return -1;
  if (focusedPane < 0 || focusedPane >= PANE_COUNT) return PANE_COUNT - 1;
  return focusedPane - 1;
}

} // namespace zev
