// The pane table, the fit rule, showing and hiding panes, the default layout sizes and the F6
// order.
#include "app/AppCommandIds.h"
#include "app/PaneLayoutLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zev {
namespace {

// Each entry's index must equal its place in the table, and its toggle command must map back to
// that pane. A command that toggles no pane, such as ID_FILE_OPEN, gives -1.
TEST(PaneTable, CaptionsCommandsAndCreationOrder) {
  EXPECT_EQ(std::u16string(kPaneTable[PANE_GRAPH].caption), u"Channel Graph");
  EXPECT_EQ(std::u16string(kPaneTable[PANE_TABLE].caption), u"Channel Sensor Readings");
  EXPECT_EQ(std::u16string(kPaneTable[PANE_HARDWARE_STATE].caption), u"Hardware State");
  for (int i = 0; i < PANE_COUNT; ++i) {
    EXPECT_EQ(kPaneTable[i].index, i);
    EXPECT_EQ(PaneOfToggleCommand(kPaneTable[i].toggleCommand), i);
  }
  EXPECT_EQ(PaneOfToggleCommand(ID_BUTTON_VIEW_EVENT), PANE_EVENT);
  EXPECT_EQ(PaneOfToggleCommand(ID_BUTTON_VIEW_CALIBRATION), PANE_CALIBRATION);
  EXPECT_EQ(PaneOfToggleCommand(ID_FILE_OPEN), -1);
  EXPECT_EQ(kPaneCreationOrder.front(), PANE_HARDWARE_STATE);
  EXPECT_EQ(kPaneCreationOrder.back(), PANE_EVENT);
}

// --- fit rule -------------------------------------------------------------------------------------

PaneGeometry Docked(int alignment, int top, int height, int minHeight, int left = 0, int width = 300) {
  // Builds a counted pane geometry from a position and size, with right = left + width and bottom
  // = top + height. Unless given, left is 0 and width is 300.
  PaneGeometry g;
  g.counted = true;
  g.alignment = alignment;
  g.left = left;
  g.right = left + width;
  g.top = top;
  g.bottom = top + height;
  g.minHeight = minHeight;
  return g;
}

// The view's 200 is above the least list height of 100, so the frame fits and nothing needs
// redocking.
TEST(PaneFit, PanesAtTheirLeastHeightsFit) {
  PaneFitInput in;
  in.viewHeight = 200;
  in.leastListHeight = 100;
  in.availableHeight = 600;
  in.panes[PANE_GRAPH] = Docked(PANE_ALIGN_BOTTOM, 300, 150, 150);
  const PaneFitResult r = CheckPaneFit(in);
  EXPECT_TRUE(r.fits);
  EXPECT_FALSE(r.redock);
}

// Panes held at their least heights by the dock layout never measure too small; a frame smaller
// than their least sizes together is found by the overflow instead.
TEST(PaneFit, AnOverflowingFrameCountsAsTooSmall) {
  PaneFitInput in;
  in.viewHeight = 100;
  in.leastListHeight = 100;
  in.panes[PANE_GRAPH] = Docked(PANE_ALIGN_BOTTOM, 300, 150, 150);
  in.panes[PANE_TABLE] = Docked(PANE_ALIGN_BOTTOM, 450, 100, 100);
  in.overflowing = true;
  // At exactly the need the frame does not fit, so the room must exceed the need. At 351 it fits,
  // and because the frame overflowed, a redock is asked for. Without the overflow, a view at its
  // least height asks for none.
  in.availableHeight = 350;  // need 100 + 150 + 100
  EXPECT_FALSE(CheckPaneFit(in).fits);
  in.availableHeight = 351;
  const PaneFitResult r = CheckPaneFit(in);
  EXPECT_TRUE(r.fits);
  EXPECT_TRUE(r.redock);
  in.overflowing = false;
  EXPECT_FALSE(CheckPaneFit(in).redock);
}

// The view is 50 high, under the least list height of 100, but the 600 available is enough for
// everything. So the panes fit and must be redocked, each side in its own order.
TEST(PaneFit, TooSmallButRoomForAllRedocksNearestTheCentreFirst) {
  PaneFitInput in;
  in.viewHeight = 50;  // below the least list height
  in.leastListHeight = 100;
  in.availableHeight = 600;
  in.panes[PANE_GRAPH] = Docked(PANE_ALIGN_BOTTOM, 400, 150, 150);
  in.panes[PANE_TABLE] = Docked(PANE_ALIGN_BOTTOM, 300, 100, 90);
  in.panes[PANE_CALIBRATION] = Docked(PANE_ALIGN_BOTTOM, 300, 100, 90);  // same top: pane order kept
  in.panes[PANE_EVENT] = Docked(PANE_ALIGN_RIGHT, 100, 200, 120, 600);
  in.panes[PANE_SYSTEM_SETTING] = Docked(PANE_ALIGN_RIGHT, 100, 200, 120, 500);
  in.panes[PANE_CONFIGURATION] = Docked(PANE_ALIGN_TOP, 50, 80, 60);
  in.panes[PANE_HARDWARE_STATE] = Docked(PANE_ALIGN_TOP, 10, 40, 60);
  in.panes[PANE_MAIN_RELAYS_CONFIGURATIONS] = Docked(PANE_ALIGN_LEFT, 100, 300, 100, 0);
  in.panes[PANE_CARD_RELAYS_CONFIGURATIONS] = Docked(PANE_ALIGN_LEFT, 100, 300, 100, 300);
  const PaneFitResult r = CheckPaneFit(in);
  ASSERT_TRUE(r.fits);
  ASSERT_TRUE(r.redock);
  EXPECT_EQ(r.bottom, (std::vector<int>{PANE_TABLE, PANE_CALIBRATION, PANE_GRAPH}));  // top smallest first
  EXPECT_EQ(r.top, (std::vector<int>{PANE_CONFIGURATION, PANE_HARDWARE_STATE}));     // top largest first
  EXPECT_EQ(r.right, (std::vector<int>{PANE_SYSTEM_SETTING, PANE_EVENT}));           // right smallest first
  // Left panes go largest left first: the card relays at 300 before the main relays at 0.
  EXPECT_EQ(r.left, (std::vector<int>{PANE_CARD_RELAYS_CONFIGURATIONS, PANE_MAIN_RELAYS_CONFIGURATIONS}));
}

TEST(PaneFit, SidePanesCountByTheTallestTopAndBottomBySum) {
  PaneFitInput in;
  in.viewHeight = 50;
  in.leastListHeight = 100;
  // The graph measures 100 but counts its least height of 150. The side panes count their least
  // heights of 300 and 250, not a sum.
  in.panes[PANE_EVENT] = Docked(PANE_ALIGN_RIGHT, 0, 300, 300, 600);
  in.panes[PANE_SYSTEM_SETTING] = Docked(PANE_ALIGN_LEFT, 0, 300, 250, 0);
  in.panes[PANE_GRAPH] = Docked(PANE_ALIGN_BOTTOM, 300, 100, 150);
  // Need = max(100, 300, 250) + 150 = 450.
  in.availableHeight = 451;
  EXPECT_TRUE(CheckPaneFit(in).fits);
  // A frame that cannot fit asks for no redock, since redocking would not help.
  in.availableHeight = 450;
  const PaneFitResult r = CheckPaneFit(in);
  EXPECT_FALSE(r.fits);
  EXPECT_FALSE(r.redock);
}

// A minimised frame is not measured: it fits with zero room and a pane far below its least height.
TEST(PaneFit, AMinimisedFrameAlwaysFits) {
  PaneFitInput in;
  in.minimized = true;
  in.viewHeight = 0;
  in.leastListHeight = 100;
  in.availableHeight = 0;
  in.panes[PANE_GRAPH] = Docked(PANE_ALIGN_BOTTOM, 0, 10, 150);
  const PaneFitResult r = CheckPaneFit(in);
  EXPECT_TRUE(r.fits);
  EXPECT_FALSE(r.redock);
}

// The least list height here is 128. WantedListHeight never goes below it, whether there are no
// rows or a few. With 32 rows of 18 it asks 576 + 38 = 614.
TEST(PaneFit, ListHeights) {
  EXPECT_EQ(LeastListHeight(20, 16, 1), 5 * 20 + 10 + 16 + 2);
  EXPECT_EQ(WantedListHeight(0, 18, 20, 16, 1, 128), 128);
  EXPECT_EQ(WantedListHeight(3, 18, 20, 16, 1, 128), 128);           // 54 + 38 < L
  EXPECT_EQ(WantedListHeight(32, 18, 20, 16, 1, 128), 32 * 18 + 38);
}

// --- toggling -------------------------------------------------------------------------------------

// A frame of panes that records what is done to it. The panes fit while at most `room` top- or
// bottom-docked panes are visible.
class FakeHost : public IPaneLayoutHost {
public:
  // Holds which panes the host shows, indexed by pane number; all start hidden.
  std::array<bool, PANE_COUNT> visible{};
  // The constructor docks every pane at the bottom, so every pane counts as stacked unless a test
  // changes it.
  std::array<int, PANE_COUNT> alignment{};
  // The largest number of visible top- or bottom-docked panes that RecalcPaneLayout reports as
  // fitting. A value of 0 fits only with none stacked; -1 never fits.
  int room = 9;
  int focused = -2;  // -2: the frame, -1: the view
  // Each ShowPane call adds "show n" or "hide n", so a test can check the order of calls.
  std::vector<std::string> log;

  FakeHost() { alignment.fill(PANE_ALIGN_BOTTOM); }

  bool IsPaneVisible(int pane) const override { return visible[pane]; }
  int GetPaneAlignment(int pane) const override { return alignment[pane]; }
  // The two trailing flags are ignored; only visibility and the log change.
  void ShowPane(int pane, bool show, bool, bool) override {
    visible[pane] = show;
    log.push_back((show ? "show " : "hide ") + std::to_string(pane));
  }
  void RecalcLayout() override {}
  // Side panes are never counted, so hiding them cannot make the layout fit.
  bool RecalcPaneLayout() override {
    int stacked = 0;
    for (int i = 0; i < PANE_COUNT; ++i)
      if (visible[i] && (alignment[i] == PANE_ALIGN_TOP || alignment[i] == PANE_ALIGN_BOTTOM)) ++stacked;
    return stacked <= room;
  }
  void FocusFrame() override { focused = -2; }
  // Focusing a hidden pane leaves the focus where it was.
  void FocusPane(int pane) override { focused = visible[pane] ? pane : focused; }
  void FocusView() override { focused = -1; }
  // The frame (-2) and the view (-1) both report -1, as neither is a pane.
  int GetFocusedPaneIndex() const override { return focused >= 0 ? focused : -1; }
};

// Adds the panes to the list in the given order and marks each one visible, so the list and the
// host start in agreement.
CVisiblePaneList ListOf(std::initializer_list<int> panes, FakeHost& host) {
  CVisiblePaneList list;
  for (int p : panes) {
    list.Add(p);
    host.visible[p] = true;
  }
  return list;
}

// Only the first m_nVisiblePaneCount slots are live; the rest of the array is ignored.
std::vector<int> Entries(const CVisiblePaneList& list) {
  return {list.m_nVisiblePanes.begin(), list.m_nVisiblePanes.begin() + list.m_nVisiblePaneCount};
}

// With no pane left in the list, the focus falls back to the view (-1), not the frame (-2).
TEST(TogglePane, HidingTheOnlyPaneLeavesTheFocusInTheView) {
  FakeHost host;
  CVisiblePaneList list = ListOf({PANE_EVENT}, host);
  TogglePane(host, list, PANE_EVENT);
  EXPECT_FALSE(host.visible[PANE_EVENT]);
  EXPECT_EQ(list.m_nVisiblePaneCount, 0);
  EXPECT_EQ(host.focused, -1);
}

// Hiding the table leaves the graph and events in list order, and the focus goes to the events,
// the last entry. The last recorded call is a show of pane 2, not the hide.
TEST(TogglePane, HidingOneOfSeveralFocusesTheLastShownOfTheRest) {
  FakeHost host;
  CVisiblePaneList list = ListOf({PANE_GRAPH, PANE_EVENT, PANE_TABLE}, host);
  TogglePane(host, list, PANE_TABLE);
  EXPECT_EQ(Entries(list), (std::vector<int>{PANE_GRAPH, PANE_EVENT}));
  EXPECT_EQ(host.focused, PANE_EVENT);
  EXPECT_EQ(host.log.back(), "show 2");
}

// The calibration pane is visible on the host but was never added to the list. Toggling hides it,
// leaves the list alone, and focuses the list's last pane.
TEST(TogglePane, APaneNotInTheListIsHiddenWithoutChangingTheList) {
  FakeHost host;
  CVisiblePaneList list = ListOf({PANE_GRAPH}, host);
  host.visible[PANE_CALIBRATION] = true;  // shown by some other way
  TogglePane(host, list, PANE_CALIBRATION);
  EXPECT_FALSE(host.visible[PANE_CALIBRATION]);
  EXPECT_EQ(Entries(list), (std::vector<int>{PANE_GRAPH}));
  EXPECT_EQ(host.focused, PANE_GRAPH);
}

TEST(TogglePane, ShowingInASmallFrameHidesTheOldestStackedPanes) {
  FakeHost host;
  // With room for two, the graph and table already fill it, so showing calibration makes three
  // stacked panes.
  host.room = 2;
  host.alignment[PANE_EVENT] = PANE_ALIGN_RIGHT;
  CVisiblePaneList list = ListOf({PANE_EVENT, PANE_GRAPH, PANE_TABLE}, host);
  TogglePane(host, list, PANE_CALIBRATION);
  // The events pane at the right stays; the graph, oldest at the bottom, makes room.
  EXPECT_EQ(Entries(list), (std::vector<int>{PANE_EVENT, PANE_TABLE, PANE_CALIBRATION}));
  EXPECT_TRUE(host.visible[PANE_CALIBRATION]);
  EXPECT_FALSE(host.visible[PANE_GRAPH]);
  EXPECT_EQ(host.focused, PANE_CALIBRATION);
}

TEST(TogglePane, ShowingNeverHidesThePaneAskedFor) {
  // No room even for one stacked pane: the others go, the new one stays shown.
  FakeHost host;
  // Room 0 fails for any stacked pane, even the new one alone. Only the panes shown before it are
  // hidden.
  host.room = 0;
  CVisiblePaneList list = ListOf({PANE_GRAPH, PANE_TABLE}, host);
  TogglePane(host, list, PANE_CONFIGURATION);
  EXPECT_TRUE(host.visible[PANE_CONFIGURATION]);
  EXPECT_FALSE(host.visible[PANE_GRAPH]);
  EXPECT_FALSE(host.visible[PANE_TABLE]);
  EXPECT_EQ(Entries(list), (std::vector<int>{PANE_CONFIGURATION}));
  EXPECT_EQ(host.focused, PANE_CONFIGURATION);

  // With only side panes visible nothing is hidden, whether it fits or not.
  FakeHost sides;
  sides.room = -1;  // never fits
  // With every pane on the left, nothing is stacked, so there is nothing to hide. The toggle ends
  // with both panes shown although the layout never reports a fit.
  sides.alignment.fill(PANE_ALIGN_LEFT);
  CVisiblePaneList sideList = ListOf({PANE_EVENT}, sides);
  TogglePane(sides, sideList, PANE_GRAPH);
  EXPECT_TRUE(sides.visible[PANE_EVENT]);
  EXPECT_TRUE(sides.visible[PANE_GRAPH]);
  EXPECT_EQ(Entries(sideList), (std::vector<int>{PANE_EVENT, PANE_GRAPH}));
}

// --- default layout ---------------------------------------------------------------------------------

TEST(DefaultLayout, GraphAndReadingsShareTheRoomTheListLeaves) {
  // A = 700, V = 200: rest 500, readings max(166, 90) = 166, graph 334, events 200.
  DefaultLayout d = ComputeDefaultLayout({700, 150, 90, 120, 200});
  // The graph takes what the readings leave, 500 - 166 = 334, and the events get 700 - 500 = 200.
  EXPECT_TRUE(d.showGraph);
  EXPECT_TRUE(d.showReadings);
  EXPECT_EQ(d.readingsHeight, 166);
  EXPECT_EQ(d.graphHeight, 334);
  EXPECT_EQ(d.eventsHeight, 200);

  // A long list: rest is at least G + S, each at its minimum.
  d = ComputeDefaultLayout({400, 150, 90, 120, 390});
  // Here the rest becomes 150 + 90 = 240, so the events get 400 - 240 = 160.
  EXPECT_EQ(d.readingsHeight, 90);
  EXPECT_EQ(d.graphHeight, 150);
  EXPECT_EQ(d.eventsHeight, 160);
}

TEST(DefaultLayout, SmallFramesShowTheGraphAloneOrOnlyTheEvents) {
  DefaultLayout d = ComputeDefaultLayout({300, 150, 90, 120, 200});  // 300 > 270, not > 360
  EXPECT_TRUE(d.showGraph);
  EXPECT_FALSE(d.showReadings);
  // Only the graph is shown, at its least height of 150; the events take the other 300 - 150.
  EXPECT_EQ(d.graphHeight, 150);
  EXPECT_EQ(d.eventsHeight, 150);

  // At exactly 270 the frame is not above the threshold, so the graph is hidden and the events
  // take the whole 270.
  d = ComputeDefaultLayout({270, 150, 90, 120, 200});
  EXPECT_FALSE(d.showGraph);
  EXPECT_FALSE(d.showReadings);
  EXPECT_EQ(d.eventsHeight, 270);
}

// --- F6 ---------------------------------------------------------------------------------------------

TEST(NextPane, CyclesViewThenPanesInPaneOrder) {
  // F6 goes from the view (-1) through the panes in pane order, and from the last pane back to the
  // view. Shift+F6 runs the same cycle backwards.
  EXPECT_EQ(NextPaneTarget(-1), PANE_GRAPH);
  EXPECT_EQ(NextPaneTarget(PANE_GRAPH), PANE_TABLE);
  EXPECT_EQ(NextPaneTarget(PANE_SYSTEM_SETTING), PANE_HARDWARE_STATE);
  EXPECT_EQ(NextPaneTarget(PANE_HARDWARE_STATE), -1);
  EXPECT_EQ(PrevPaneTarget(-1), PANE_HARDWARE_STATE);
  EXPECT_EQ(PrevPaneTarget(PANE_TABLE), PANE_GRAPH);
  EXPECT_EQ(PrevPaneTarget(PANE_GRAPH), -1);
}

} // namespace
} // namespace zev
