// The printout's arithmetic: titles, page areas, printed widths, column groups, page counts and
// which blocks each page shows, on a made-up printer of round numbers.
#include "app/PrintLayout.h"
#include "app/AppCommandIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace zev {
namespace {

// 100 pixels per inch, 850 x 1100 printable. Body: 50..800 across (B = 750), 100..1000 down.
// List line 11 + 1 = 12, row 20, a printed row 25: R = 900 / 25 = 36.
PrintDeviceMeasures Printer() {
  PrintDeviceMeasures d;
  d.logPixelsX = d.logPixelsY = 100;
  d.pageWidth = 850;
  d.pageHeight = 1100;
  d.titleHeight = 30;
  d.footerHeight = 10;
  d.listHeight = 11;
  d.listAverageCharWidth = 8;
  d.screenAverageCharWidth = 8;
  return d;
}

PrintContentShape List(std::vector<int> widths, int rows) {
  PrintContentShape s;
  for (int k = 0; k < static_cast<int>(widths.size()); ++k) s.columnOrder.push_back(k);
  s.screenWidths = std::move(widths);
  s.rowCount = rows;
  return s;
}

std::vector<std::vector<int>> Groups(const PrintPlan& plan) {
  std::vector<std::vector<int>> groups;
  for (const PRINT_COLUMN_GROUP& g : plan.arrColumnGroups) {
    EXPECT_EQ(g.nColumnCount, static_cast<int>(g.arrColumnIndex.size()));
    groups.push_back(g.arrColumnIndex);
  }
  return groups;
}

TEST(PrintTitle, DocumentNameKindAndFooter) {
  struct Case {
    const char16_t* title;
    const char16_t* name;
  } cases[] = {
      {u"LOG0001.ZEV", u"LOG0001"},
      {u"log0001.zev", u"log0001"},  // the extension in any letter case
      {u"Log0001.Zev", u"Log0001"},
      {u"LOG0001", u"LOG0001"},  // no extension: the whole title
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintDocumentName(c.title), c.name);

  EXPECT_EQ(FormatPrintTitle(PRINT_EVENT, u"LOG0001", u"2B"), u"LOG0001 Channel 2B Events");
  EXPECT_EQ(FormatPrintTitle(PRINT_TABLE, u"LOG0001", u"2B"), u"LOG0001 Channel 2B Sensor Readings");
  EXPECT_EQ(FormatPrintTitle(PRINT_CHANNEL_CARD_RELAYS_CONFIGURATION, u"L", u"1A"),
            u"L Channel 1A Card Relay Configurations");
  EXPECT_EQ(FormatPrintTitle(PRINT_SYSTEM_SETTING, u"LOG0001", u"2B"), u"LOG0001 System Settings");
  EXPECT_EQ(FormatPrintTitle(PRINT_HARDWARE_STATE, u"LOG0001", u""), u"LOG0001 Hardware State");
  EXPECT_EQ(FormatPrintTitle(PRINT_SENSOR_LIST, u"LOG0001", u"01/02/2024 13:00:00"),
            u"LOG0001 Sensor List on 01/02/2024 13:00:00");
  EXPECT_EQ(FormatPrintFooter(3, 7), u"Page 3 of 7");
  EXPECT_EQ(FormatPageCapMessage(40000),
            "Changing number of pages from 40000 to 32767.\r\nThe maximum number of pages is 32767.");
}

TEST(PrintKind, FromTheCommands) {
  // Each item sets its own kind: the graph's id lies below the readings', its kind above.
  EXPECT_EQ(PrintKindOfCommand(ID_FILE_PRINT_PREVIEW_GRAPH), PRINT_GRAPH);
  EXPECT_EQ(PrintKindOfCommand(ID_FILE_PRINT_PREVIEW_TABLE), PRINT_TABLE);
  EXPECT_LT(ID_FILE_PRINT_PREVIEW_GRAPH, ID_FILE_PRINT_PREVIEW_TABLE);
  EXPECT_EQ(PrintKindOfCommand(ID_FILE_PRINT), -1);
  std::vector<int> kinds;
  for (const PrintPaneCommand& c : kPrintPaneCommands) kinds.push_back(PrintKindOfCommand(c.id));
  EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(PrintKind, FromPaneAndBack) {
  EXPECT_EQ(PrintKindOfPane(-1), PRINT_SENSOR_LIST);
  EXPECT_EQ(PrintKindOfPane(PANE_GRAPH), PRINT_GRAPH);
  EXPECT_EQ(PrintKindOfPane(PANE_TABLE), PRINT_TABLE);
  EXPECT_EQ(PrintKindOfPane(PANE_CALIBRATION), PRINT_CALIBRATION);
  EXPECT_EQ(PrintKindOfPane(PANE_CONFIGURATION), PRINT_CONFIGURATION);
  EXPECT_EQ(PrintKindOfPane(PANE_MAIN_RELAYS_CONFIGURATIONS), PRINT_CHANNEL_MAIN_RELAYS_CONFIGURATION);
  for (int kind = 1; kind < kPrintKindCount; ++kind) EXPECT_EQ(PrintKindOfPane(PaneOfPrintKind(kind)), kind);
  EXPECT_EQ(PaneOfPrintKind(PRINT_SENSOR_LIST), -1);
}

TEST(PrintLayout, PageAreas) {
  const PrintPlan plan = PlanPrintout(Printer(), List({100, 100}, 10));
  EXPECT_EQ(plan.rectTitle, (PrintRect{50, 50, 750, 81}));
  EXPECT_EQ(plan.rectBody, (PrintRect{50, 100, 800, 1000}));
  EXPECT_EQ(plan.rectFooter, (PrintRect{50, 1039, 750, 1050}));
  EXPECT_EQ(plan.nLineHeight, 12);
  EXPECT_EQ(plan.nRowHeight, 20);
  EXPECT_EQ(plan.nColumnGap, 5);
  EXPECT_EQ(plan.nBodyRows, 36);
}

TEST(PrintLayout, OneGroupPagesOfRMinusOneRows) {
  const PrintPlan plan = PlanPrintout(Printer(), List({100, 100, 100}, 100));
  EXPECT_EQ(Groups(plan), (std::vector<std::vector<int>>{{0, 1, 2}}));
  EXPECT_FALSE(plan.bGroupsStacked);
  EXPECT_EQ(plan.nRowsPerPage, 35);
  EXPECT_EQ(plan.nPageCount, 3);
  EXPECT_EQ(BlocksOfPage(plan, 1), (std::vector<PrintBlock>{{0, 0, 35}}));
  EXPECT_EQ(BlocksOfPage(plan, 3), (std::vector<PrintBlock>{{0, 70, 100}}));
  EXPECT_TRUE(BlocksOfPage(plan, 4).empty());
  EXPECT_TRUE(BlocksOfPage(plan, 0).empty());
}

TEST(PrintLayout, ManyGroupsRunThroughTheGroupsOfEachRowBlock) {
  // x = 105 after the first column; a 400 column takes 405: one fits beside it, two do not.
  const PrintPlan plan = PlanPrintout(Printer(), List({100, 400, 400, 400, 400}, 1000));
  EXPECT_EQ(Groups(plan), (std::vector<std::vector<int>>{{0, 1}, {0, 2}, {0, 3}, {0, 4}}));
  EXPECT_FALSE(plan.bGroupsStacked);
  EXPECT_EQ(plan.nPageCount, 29 * 4);
  EXPECT_EQ(BlocksOfPage(plan, 1), (std::vector<PrintBlock>{{0, 0, 35}}));
  EXPECT_EQ(BlocksOfPage(plan, 2), (std::vector<PrintBlock>{{1, 0, 35}}));
  EXPECT_EQ(BlocksOfPage(plan, 5), (std::vector<PrintBlock>{{0, 35, 70}}));
  EXPECT_EQ(BlocksOfPage(plan, 116), (std::vector<PrintBlock>{{3, 980, 1000}}));
}

TEST(PrintLayout, ColumnsInDisplayOrderWithTheFirstRepeated) {
  PrintContentShape shape = List({100, 400, 300, 200}, 1000);
  shape.columnOrder = {0, 3, 1, 2};
  const PrintPlan plan = PlanPrintout(Printer(), shape);
  // 105 + 205 = 310, + 405 = 715; + 305 > 750.
  EXPECT_EQ(Groups(plan), (std::vector<std::vector<int>>{{0, 3, 1}, {0, 2}}));
  EXPECT_EQ(plan.nFirstColumn, 0);
}

TEST(PrintLayout, ShortListsStackTheirGroups) {
  struct Case {
    int rows;
    int pages;
    std::vector<std::vector<PrintBlock>> blocks;  // per page
  } cases[] = {
      // Each block after the first takes rows + 2 lines and needs rows + 1.
      {5, 1, {{{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {3, 0, 5}}}},
      {12, 2, {{{0, 0, 12}, {1, 0, 12}}, {{2, 0, 12}, {3, 0, 12}}}},
      // No rows: every group prints its header alone.
      {0, 1, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const PrintPlan plan = PlanPrintout(Printer(), List({100, 400, 400, 400, 400}, c.rows));
    EXPECT_TRUE(plan.bGroupsStacked);
    EXPECT_EQ(plan.nRowsPerPage, 36);
    EXPECT_EQ(plan.nPageCount, c.pages);
    for (int p = 0; p < c.pages; ++p) EXPECT_EQ(BlocksOfPage(plan, p + 1), c.blocks[p]);
  }
  // 18 rows is (R + 1) / 2: no longer short.
  EXPECT_FALSE(PlanPrintout(Printer(), List({100, 400, 400}, 18)).bGroupsStacked);
}

TEST(PrintLayout, AStackedBlockThatWouldEndBelowTheBodyBeginsThePage) {
  // Twelve groups of one row. A block's column rules end 2 x 25 + 10 = 60 below its top and the
  // next block begins 80 below it: the eleventh ends at 900 + 60, the twelfth would end at 1040,
  // over the footer (1039..1050), so it goes to page 2.
  std::vector<int> widths(13, 400);
  widths[0] = 100;
  const PrintPlan plan = PlanPrintout(Printer(), List(widths, 1));
  ASSERT_TRUE(plan.bGroupsStacked);
  EXPECT_EQ(plan.nPageCount, 2);
  EXPECT_EQ(BlocksOfPage(plan, 1).size(), 11u);
  EXPECT_EQ(BlocksOfPage(plan, 2), (std::vector<PrintBlock>{{11, 0, 1}}));
  const PrintBlockGeometry eleventh = LayoutPrintBlock(plan, {10, 0, 1}, 100 + 10 * 80);
  EXPECT_EQ(eleventh.lines[1], (PrintLine{155, 905, 155, 960}));
}

TEST(PrintLayout, NoRowsInOneGroupIsNoPage) {
  const PrintPlan plan = PlanPrintout(Printer(), List({100, 100}, 0));
  EXPECT_EQ(plan.nPageCount, 0);
  EXPECT_TRUE(BlocksOfPage(plan, 1).empty());
}

TEST(PrintLayout, PagesBeyondTheCap) {
  const PrintPlan plan = PlanPrintout(Printer(), List({100, 100}, 40000 * 35));
  EXPECT_EQ(plan.nComputedPages, 40000);
  EXPECT_EQ(plan.nPageCount, kMaxPrintPages);
  EXPECT_EQ(BlocksOfPage(plan, kMaxPrintPages), (std::vector<PrintBlock>{{0, 32766 * 35, 32767 * 35}}));

  // The readings of twenty years on a body of one printed row, in ten groups: the count is
  // worked out without overflow and capped.
  PrintDeviceMeasures tiny = Printer();
  tiny.pageHeight = 230;  // body 100..130: R = 1
  const PrintPlan huge = PlanPrintout(tiny, List({100, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400}, 628'992'000));
  EXPECT_EQ(huge.nComputedPages, int64_t{628'992'000} * 10);
  EXPECT_EQ(huge.nPageCount, kMaxPrintPages);
}

TEST(PrintLayout, GraphBodyKeepsThePaneProportions) {
  struct Case {
    int width, height, bodyBottom;
  } cases[] = {
      {1000, 100, 100 + 15 * 12},  // wide and low: never below 15 list lines
      {1000, 500, 100 + 375},      // 750 x 0.5
      {100, 1000, 1000},           // tall: the whole body
      {0, 0, 100 + 15 * 12},       // empty pane
  };
  for (const Case& c : cases) {
    PrintContentShape shape;
    shape.graph = true;
    shape.graphPaneWidth = c.width;
    shape.graphPaneHeight = c.height;
    const PrintPlan plan = PlanPrintout(Printer(), shape);
    EXPECT_TRUE(plan.bGraph);
    EXPECT_EQ(plan.nPageCount, 1);
    EXPECT_EQ(plan.rectBody, (PrintRect{50, 100, 800, c.bodyBottom})) << c.width << "x" << c.height;
    EXPECT_TRUE(BlocksOfPage(plan, 1).empty());
  }
}

TEST(PrintLayout, PrintedWidthsFollowTheScreenWidths) {
  PrintDeviceMeasures d = Printer();
  d.listAverageCharWidth = 20;
  d.screenAverageCharWidth = 8;  // scale 2.5
  const PrintPlan narrow = PlanPrintout(d, List({60, 100, 41}, 10));
  const PrintPlan dragged = PlanPrintout(d, List({60, 200, 41}, 10));
  EXPECT_EQ(narrow.arrColumnWidth, (std::vector<int>{150, 250, 102}));
  EXPECT_EQ(dragged.arrColumnWidth[1], 500);
}

TEST(PrintLayout, BodyTooSmallForTwoRowsStillPrintsEveryRow) {
  PrintDeviceMeasures d = Printer();
  d.pageHeight = 230;  // body 100..130: room for one printed row only
  const PrintPlan plan = PlanPrintout(d, List({100, 100}, 3));
  EXPECT_EQ(plan.nRowsPerPage, 1);
  EXPECT_EQ(plan.nPageCount, 3);
  EXPECT_EQ(BlocksOfPage(plan, 2), (std::vector<PrintBlock>{{0, 1, 2}}));

  d.pageHeight = 200;  // body upside down
  EXPECT_EQ(PlanPrintout(d, List({100, 100}, 3)).nPageCount, 3);
}

TEST(PrintLayout, ColumnTooWideForThePageGetsAGroupOfItsOwnCutToTheBody) {
  const PrintPlan plan = PlanPrintout(Printer(), List({100, 2000, 100, 100}, 10));
  EXPECT_EQ(Groups(plan), (std::vector<std::vector<int>>{{0, 1}, {0, 2, 3}}));
  EXPECT_EQ(plan.arrColumnGroups[0].arrColumnWidth, (std::vector<int>{100, 750 - 105 - 5}));
  EXPECT_EQ(plan.nPageCount, 1);  // ten rows: the two groups stack on one page
}

// A column that does not fit beside the first column gets at least a third of the body, the first
// column then being cut to the rest of that group's page: every group shows its column on the
// page, its cells cut at their edges, and no cell reaches past the body.
TEST(PrintLayout, FirstColumnWiderThanTheBodySharesEachGroupPage) {
  struct Case {
    std::vector<int> widths;
    std::vector<std::vector<int>> groupWidths;
  } cases[] = {
      // B = 750; each column takes its width + 5 as drawn; a third of B - 10 is 246.
      {{1000, 300, 200}, {{494, 246}, {540, 200}}},
      {{1000, 2000}, {{494, 246}}},
      {{600, 400, 100}, {{494, 246}, {600, 100}}},  // 100 fits beside the whole first column
      {{400, 800}, {{400, 340}}},                    // more than a third left: the first kept whole
      {{2000}, {{745}}},                             // a single column cut to the body
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.widths));
    const PrintPlan plan = PlanPrintout(Printer(), List(c.widths, 10));
    std::vector<std::vector<int>> widths;
    for (const PRINT_COLUMN_GROUP& g : plan.arrColumnGroups) {
      widths.push_back(g.arrColumnWidth);
      int x = 0;
      for (int w : g.arrColumnWidth) x += w + 5;
      EXPECT_LE(x, plan.rectBody.Width());
    }
    EXPECT_EQ(widths, c.groupWidths);
  }
}

TEST(PrintLayout, SingleColumnIsOneGroup) {
  const PrintPlan plan = PlanPrintout(Printer(), List({100}, 50));
  EXPECT_EQ(Groups(plan), (std::vector<std::vector<int>>{{0}}));
  EXPECT_EQ(plan.nPageCount, 2);
}

TEST(PrintLayout, BlockRulesAndCells) {
  const PrintPlan plan = PlanPrintout(Printer(), List({100, 60}, 10));
  const PrintBlockGeometry g = LayoutPrintBlock(plan, {0, 3, 5}, 100);
  // H = 25 x 3 + 5 = 80; right edges 50 + 105 = 155 and 155 + 65 = 220.
  const std::vector<PrintLine> lines = {
      {50, 100, 50, 180},    // left rule
      {155, 105, 155, 185},  // column rules, 5 lower
      {220, 105, 220, 185},
      {50, 105, 220, 105},  // top rule
      {50, 130, 220, 130},  // above row 3
      {50, 155, 220, 155},  // above row 4
      {50, 180, 220, 180},  // bottom rule
  };
  EXPECT_EQ(g.lines, lines);
  EXPECT_EQ(g.cellLeft, (std::vector<int>{55, 160}));
  EXPECT_EQ(g.cellRight, (std::vector<int>{150, 215}));
  EXPECT_EQ(g.headerTop, 114);
  EXPECT_EQ(g.rowTops, (std::vector<int>{139, 164}));
  EXPECT_EQ(g.cellHeight, 12);
  EXPECT_EQ(g.nextY, 205);
}

// A page of width x height millimetres at dpi as a PDF printer offers it: printable within
// margins of 10 points, fonts of 18, 8 and 10 points measuring 1.25 times their size high and the
// list font 0.56 of its size wide, for on-screen widths made with a 7.6-pixel screen font.
PrintDeviceMeasures Paper(double widthMm, double heightMm, int dpi) {
  const auto pixels = [dpi](double points) { return static_cast<int>(std::ceil(points * dpi / 72.0)); };
  const int margin = pixels(10);
  PrintDeviceMeasures d;
  d.logPixelsX = d.logPixelsY = dpi;
  d.pageWidth = static_cast<int>(widthMm / 25.4 * dpi) - 2 * margin;
  d.pageHeight = static_cast<int>(heightMm / 25.4 * dpi) - 2 * margin;
  d.titleHeight = pixels(18 * 1.25);
  d.footerHeight = pixels(8 * 1.25);
  d.listHeight = pixels(10 * 1.25);
  d.listAverageCharWidth = 0.56 * 10 * dpi / 72.0;
  d.screenAverageCharWidth = 7.6;
  return d;
}

// Every page of a printout, drawn as the painter draws it: the blocks of the page one below the
// other from the body's top, each where LayoutPrintBlock puts its rules and cells. Short tables
// stack their column groups, wide ones split into groups, on papers from A6 to A3 and a tall
// strip, at 72 to 300 dpi: nothing reaches past the body's right edge, no stacked block below the
// body's bottom, and the pages show every group's rows once, in order.
TEST(PrintLayout, TablesStayWithinTheBodyOnEveryPaper) {
  struct NamedPaper {
    const char* name;
    PrintDeviceMeasures measures;
  };
  const NamedPaper papers[] = {
      {"50 x 900 mm, 150 dpi", Paper(50, 900, 150)},   {"A3 landscape, 72 dpi", Paper(420, 297, 72)},
      {"A4, 72 dpi", Paper(210, 297, 72)},             {"A4, 300 dpi", Paper(210, 297, 300)},
      {"A6, 72 dpi", Paper(105, 148, 72)},             {"A6, 300 dpi", Paper(105, 148, 300)},
      {"60 x 2000 mm, 300 dpi", Paper(60, 2000, 300)},
  };
  // On-screen widths of the panes' columns: configurations, system settings, events, sensor list.
  const std::vector<int> tables[] = {
      {173, 248, 80,  100, 107, 141, 125, 105, 148, 77,  151, 140, 118, 155,
       156, 136, 151, 140, 118, 155, 156, 136, 151, 140, 118, 155, 156, 136},
      {173, 86, 105, 173, 124, 110, 115, 148, 74, 117, 119, 136, 150, 123, 80, 137, 110, 133, 160},
      {173, 198},
      {51, 266, 106, 186, 124, 106, 106, 106},
  };
  for (const NamedPaper& paper : papers) {
    for (const std::vector<int>& widths : tables) {
      for (int rows : {0, 1, 2, 3, 12, 40, 500}) {
        SCOPED_TRACE(std::string(paper.name) + ", " + std::to_string(widths.size()) + " columns, " +
                     std::to_string(rows) + " rows");
        const PrintPlan plan = PlanPrintout(paper.measures, List(widths, rows));
        const PrintRect& body = plan.rectBody;
        const int groups = static_cast<int>(plan.arrColumnGroups.size());
        ASSERT_GT(groups, 0);
        int left = body.left, top = body.top, right = body.left, bottom = body.top;
        std::vector<int> nextRow(static_cast<std::size_t>(groups), 0);
        std::vector<int> blocksOfGroup(static_cast<std::size_t>(groups), 0);
        for (int page = 1; page <= plan.nPageCount; ++page) {
          const std::vector<PrintBlock> blocks = BlocksOfPage(plan, page);
          ASSERT_FALSE(blocks.empty()) << "page " << page;
          int y = body.top;
          for (const PrintBlock& block : blocks) {
            const PrintBlockGeometry g = LayoutPrintBlock(plan, block, y);
            y = g.nextY;
            for (const PrintLine& line : g.lines) {
              left = std::min({left, line.x1, line.x2});
              right = std::max({right, line.x1, line.x2});
              top = std::min({top, line.y1, line.y2});
              bottom = std::max({bottom, line.y1, line.y2});
            }
            left = std::min(left, *std::min_element(g.cellLeft.begin(), g.cellLeft.end()));
            right = std::max(right, *std::max_element(g.cellRight.begin(), g.cellRight.end()));
            top = std::min(top, g.headerTop);
            bottom = std::max(bottom, (g.rowTops.empty() ? g.headerTop : g.rowTops.back()) + g.cellHeight);
            // Each group's rows in order, each row once.
            ASSERT_GE(block.group, 0);
            ASSERT_LT(block.group, groups);
            EXPECT_EQ(block.firstRow, nextRow[block.group]) << "page " << page;
            EXPECT_TRUE(block.endRow > block.firstRow || rows == 0) << "page " << page;
            nextRow[block.group] = block.endRow;
            ++blocksOfGroup[block.group];
          }
        }
        EXPECT_TRUE(BlocksOfPage(plan, plan.nPageCount + 1).empty());
        EXPECT_GE(left, body.left);
        EXPECT_GE(top, body.top);
        EXPECT_LE(right, body.right);
        // A page of one block holds R - 1 rows below its header, R being the rows of rh + 5 the
        // body holds; the top rule's offset and the column rules' overhang may take that block
        // up to 10 units into the margin below the body, never into the footer.
        EXPECT_LE(bottom, plan.bGroupsStacked ? body.bottom : plan.rectFooter.top);
        if (plan.nPageCount == 0) {
          EXPECT_EQ(rows, 0);
          EXPECT_EQ(groups, 1);
          continue;
        }
        for (int g = 0; g < groups; ++g) {
          EXPECT_EQ(nextRow[g], rows) << "group " << g;
          EXPECT_GE(blocksOfGroup[g], 1) << "group " << g;
        }
      }
    }
  }
}

} // namespace
} // namespace zev
