/*
 * Checks CSelectionRuns, which keeps a list's selected rows as ordered, disjoint, inclusive
 * SELECTION_RANGE runs and updates them one change notification at a time. Single-row selects
 * either merge into a neighbouring run or open a new run in order. Single-row deselects shrink,
 * split or remove a run. Row -1 stands for every row, and a selected block replaces all earlier
 * runs. Contains and CountRows are checked against the runs these changes leave.
 */
#include "panes/framework/SelectionRuns.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace zev {
namespace {

using Runs = std::vector<SELECTION_RANGE>;

// Selects each row in the given order as its own single-row change. The flags true, false are the
// ones these tests pass for a select, and deselects pass false, true. rowCount defaults to 100,
// which is above every row used here.
void Select(CSelectionRuns& runs, std::initializer_list<int> rows, int rowCount = 100) {
  for (int row : rows) runs.OnItemChanged(row, true, false, rowCount);
}

TEST(SelectionRuns, SingleRowsMergeExtendAndInsertInOrder) {
  CSelectionRuns runs;
  Select(runs, {5, 7, 6});
  EXPECT_EQ(runs.Runs(), (Runs{{5, 7}}));  // 6 fills the gap: one run
  Select(runs, {4});
  EXPECT_EQ(runs.Runs(), (Runs{{4, 7}}));
  Select(runs, {8});
  EXPECT_EQ(runs.Runs(), (Runs{{4, 8}}));
  Select(runs, {2});
  // Row 2 is not next to 4 because row 3 stays unselected, so it opens a separate run that is kept
  // ahead of 4..8.
  EXPECT_EQ(runs.Runs(), (Runs{{2, 2}, {4, 8}}));
  Select(runs, {20, 10});
  EXPECT_EQ(runs.Runs(), (Runs{{2, 2}, {4, 8}, {10, 10}, {20, 20}}));
  // CountRows adds last - first + 1 over the runs: 1 + 5 + 1 + 1 = 8.
  EXPECT_EQ(runs.CountRows(), 8);
}

TEST(SelectionRuns, DeselectShrinksSplitsAndRemoves) {
  struct Case {
    int row;
    Runs expected;
  };
  const Case cases[] = {
      {6, {{4, 5}, {7, 8}}},  // split, lower part first
      {4, {{5, 8}}},          // shrink from below
      {8, {{4, 7}}},          // shrink from above
      {9, {{4, 8}}},          // not selected: nothing changes
  };
  for (const Case& c : cases) {
    CSelectionRuns runs;
    // Every case starts from the same run 4..8, selected as one block.
    runs.OnBlockStateChanged(4, 8, true, false);
    runs.OnItemChanged(c.row, false, true, 100);
    EXPECT_EQ(runs.Runs(), c.expected) << "row " << c.row;
  }
  CSelectionRuns single;
  Select(single, {3});
  single.OnItemChanged(3, false, true, 100);
  EXPECT_TRUE(single.Empty());
}

TEST(SelectionRuns, AllRowsAndBlocks) {
  CSelectionRuns runs;
  Select(runs, {1, 50});
  // Row -1 selects every row: the earlier runs 1 and 50 give way to one run 0 .. rowCount - 1,
  // here 0 .. 628,991,999, and CountRows returns the whole count.
  runs.OnItemChanged(-1, true, false, 628'992'000);
  EXPECT_EQ(runs.Runs(), (Runs{{0, 628'991'999}}));
  EXPECT_EQ(runs.CountRows(), 628'992'000);
  EXPECT_TRUE(runs.Contains(628'991'999));

  // Clearing with row -1 empties the runs, here with a rowCount of 0.
  runs.OnItemChanged(-1, false, true, 0);
  EXPECT_TRUE(runs.Empty());

  CSelectionRuns empty;
  empty.OnItemChanged(-1, true, false, 0);  // Select All with no rows
  // With no rows, select-all still stores one run, 0 .. -1, which counts 0 rows and contains no
  // row.
  EXPECT_EQ(empty.Runs(), (Runs{{0, -1}}));
  EXPECT_EQ(empty.CountRows(), 0);
  EXPECT_FALSE(empty.Contains(0));

  Select(runs, {1, 3, 40});
  runs.OnBlockStateChanged(10, 20, true, false);
  EXPECT_EQ(runs.Runs(), (Runs{{10, 20}}));  // a Shift block replaces every earlier run
  runs.OnBlockStateChanged(10, 20, false, true);
  EXPECT_EQ(runs.Runs(), (Runs{{10, 20}}));  // a deselected block changes nothing
}

TEST(SelectionRuns, ContainsFollowsTheRuns) {
  CSelectionRuns runs;
  Select(runs, {2, 3, 4, 9, 11});
  // Rows -1 through 13 cover a negative row, every run's edges and the gaps between runs.
  for (int row = -1; row < 14; ++row) {
    const bool expected = (row >= 2 && row <= 4) || row == 9 || row == 11;
    EXPECT_EQ(runs.Contains(row), expected) << row;
  }
}

} // namespace
} // namespace zev
