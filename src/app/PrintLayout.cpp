#include "app/PrintLayout.h"

#include "app/AppCommandIds.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zev {

namespace {

struct KindInfo {
  int pane;
  const char16_t* format;  // %1 the document name, %2 the second text
};

// Indexed by PRINT_KIND.
constexpr std::array<KindInfo, kPrintKindCount> kKinds = {{
    {-1, u"%1 Sensor List on %2"},
    {PANE_EVENT, u"%1 Channel %2 Events"},
    {PANE_TABLE, u"%1 Channel %2 Sensor Readings"},
    {PANE_GRAPH, u"%1 Channel %2 Graph"},
    {PANE_CONFIGURATION, u"%1 Channel %2 Configurations"},
    {PANE_CALIBRATION, u"%1 Channel %2 Calibrations"},
    {PANE_MAIN_RELAYS_CONFIGURATIONS, u"%1 Channel %2 Main Relay Configurations"},
    {PANE_CARD_RELAYS_CONFIGURATIONS, u"%1 Channel %2 Card Relay Configurations"},
    {PANE_SYSTEM_SETTING, u"%1 System Settings"},
    {PANE_HARDWARE_STATE, u"%1 Hardware State"},
}};

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Rules are drawn with a pen 5 units wide: a column takes its width + 5 across, the header and
// every row their height + 5 down, and the column rules reach 5 below the bottom rule.
constexpr int kRule = 5;

// The height of a block's left rule and of its bottom rule below the block's top: the top rule
// lies kRule down, then the header and each row take a row height + kRule.
int64_t BlockRuleHeight(int rowHeight, int64_t rows) { return (int64_t{rowHeight} + kRule) * (rows + 1) + kRule; }

// The stacked walk: each group's block of all rows below the previous one, a row height apart;
// a block whose column rules would end below the body begins the next page (a page's first block
// stays, so the walk always moves on). Calls visit(group, page) in group order, pages from 1,
// until it returns false.
template <typename Visit>
void WalkStackedBlocks(const PrintPlan& plan, Visit visit) {
  const int groups = static_cast<int>(plan.arrColumnGroups.size());
  const int64_t drawn = BlockRuleHeight(plan.nRowHeight, plan.nRowCount) + kRule;
  const int64_t advance = drawn + plan.nRowHeight;
  int64_t y = plan.rectBody.top;
  int page = 1;
  for (int g = 0; g < groups; ++g) {
    if (g > 0) {
      y += advance;
      if (y + drawn > plan.rectBody.bottom) {
        y = plan.rectBody.top;
        ++page;
      }
    }
    if (!visit(g, page)) return;
  }
}

} // namespace

const PrintPaneCommand kPrintPaneCommands[kPrintKindCount] = {
    {ID_FILE_PRINT_PREVIEW_SENSOR_LIST, PRINT_SENSOR_LIST, "Sensor List"},
    {ID_FILE_PRINT_PREVIEW_EVENT, PRINT_EVENT, "Events"},
    {ID_FILE_PRINT_PREVIEW_TABLE, PRINT_TABLE, "Sensor Readings"},
    {ID_FILE_PRINT_PREVIEW_GRAPH, PRINT_GRAPH, "Graph"},
    {ID_FILE_PRINT_PREVIEW_CONFIGURATION, PRINT_CONFIGURATION, "Configurations"},
    {ID_FILE_PRINT_PREVIEW_CALIBRATION, PRINT_CALIBRATION, "Calibrations"},
    {ID_FILE_PRINT_PREVIEW_CHANNEL_MAIN_RELAYS_CONFIGURATION, PRINT_CHANNEL_MAIN_RELAYS_CONFIGURATION,
     "Channel Main Relay Configurations"},
    {ID_FILE_PRINT_PREVIEW_CHANNEL_CARD_RELAYS_CONFIGURATION, PRINT_CHANNEL_CARD_RELAYS_CONFIGURATION,
     "Channel Card Relay Configurations"},
    {ID_FILE_PRINT_PREVIEW_SYSTEM_SETTING, PRINT_SYSTEM_SETTING, "System Settings"},
    {ID_FILE_PRINT_PREVIEW_HARDWARE_STATE, PRINT_HARDWARE_STATE, "Hardware State"},
};

int PrintKindOfCommand(int id) {
  for (const PrintPaneCommand& c : kPrintPaneCommands)
    if (c.id == id) return c.kind;
  return -1;
}

int PrintKindOfPane(int paneIndex) {
  for (int kind = 0; kind < kPrintKindCount; ++kind)
    if (kKinds[kind].pane == paneIndex && paneIndex >= 0) return kind;
  return PRINT_SENSOR_LIST;
}

int PaneOfPrintKind(int kind) { return kind >= 0 && kind < kPrintKindCount ? kKinds[kind].pane : -1; }

std::u16string PrintDocumentName(std::u16string_view title) {
  static constexpr std::u16string_view kExtension = u".ZEV";
  for (std::size_t i = 0; i + kExtension.size() <= title.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < kExtension.size() && match; ++k) match = Upper(title[i + k]) == kExtension[k];
    if (match) return std::u16string(title.substr(0, i));
  }
  return std::u16string(title);
}

std::u16string FormatPrintTitle(int kind, std::u16string_view documentName, std::u16string_view second) {
  if (kind < 0 || kind >= kPrintKindCount) return std::u16string(documentName);
  std::u16string title;
  for (const char16_t* p = kKinds[kind].format; *p != 0; ++p) {
    if (p[0] == u'%' && (p[1] == u'1' || p[1] == u'2')) {
      title += p[1] == u'1' ? documentName : second;
      ++p;
    } else {
      title += *p;
    }
  }
  return title;
}

std::u16string FormatPrintFooter(int page, int pageCount) {
  return Ascii("Page " + std::to_string(page) + " of " + std::to_string(pageCount));
}

std::string FormatPageCapMessage(int64_t computedPages) {
  return "Changing number of pages from " + std::to_string(computedPages) + " to " + std::to_string(kMaxPrintPages) +
         ".\r\nThe maximum number of pages is " + std::to_string(kMaxPrintPages) + ".";
}

PrintPlan PlanPrintout(const PrintDeviceMeasures& d, const PrintContentShape& content) {
  PrintPlan plan;
  const int titleLine = d.titleHeight + d.titleLeading;
  const int footerLine = d.footerHeight + 1 + d.footerLeading;
  plan.nLineHeight = d.listHeight + 1 + d.listLeading;
  plan.nRowHeight = plan.nLineHeight + 8;
  plan.nTextInset = 4;
  plan.dWidthScale = d.screenAverageCharWidth > 0 ? d.listAverageCharWidth / d.screenAverageCharWidth : 1.0;

  const int hx = d.logPixelsX / 2, hy = d.logPixelsY / 2;
  const int W = d.pageWidth, V = d.pageHeight;
  plan.rectTitle = {hx, hy, W - d.logPixelsX, hy + titleLine + 1};
  plan.rectBody = {hx, d.logPixelsY, W - hx, V - d.logPixelsY};
  plan.rectFooter = {hx, V - hy - footerLine, W - d.logPixelsX, V - hy};

  if (content.graph) {
    plan.bGraph = true;
    const int least = 15 * plan.nLineHeight;
    int h = least;
    if (content.graphPaneWidth > 0 && content.graphPaneHeight > 0) {
      const double exact = static_cast<double>(plan.rectBody.Width()) *
                           (static_cast<double>(content.graphPaneHeight) / content.graphPaneWidth);
      h = std::max(ClampToInt(static_cast<int64_t>(exact)), least);
    }
    if (int64_t{plan.rectBody.top} + h < plan.rectBody.bottom) plan.rectBody.bottom = plan.rectBody.top + h;
    plan.nPageCount = 1;
    plan.nComputedPages = 1;
    return plan;
  }

  // Printed widths follow the on-screen widths, a dragged width included.
  plan.nColumnCount = static_cast<int>(content.columnOrder.size());
  plan.arrColumnOrder = content.columnOrder;
  plan.arrColumnWidth.assign(content.screenWidths.size(), 0);
  for (int column : content.columnOrder) {
    if (column < 0 || column >= static_cast<int>(content.screenWidths.size())) continue;
    plan.arrColumnWidth[column] = static_cast<int>(content.screenWidths[column] * plan.dWidthScale);
  }
  plan.nFirstColumn = plan.nColumnCount > 0 ? content.columnOrder[0] : 0;
  plan.nColumnGap = static_cast<int>(d.logPixelsX * 0.05);
  const auto widthOf = [&plan](int column) {
    return column >= 0 && column < static_cast<int>(plan.arrColumnWidth.size()) ? plan.arrColumnWidth[column] : 0;
  };

  // Column groups: each repeats the first displayed column, then takes the following columns
  // while they fit as drawn, each with its rule. A column that does not fit even beside the first
  // column alone still forms a group with it, so the grouping always moves on: it gets the room
  // left, but at least a third of the body, the first column then being cut to the rest, so that
  // every group shows its column on the page. A list of one column is one group, cut to the body.
  const int B = plan.rectBody.Width();
  const auto startGroup = [&plan, &widthOf]() {
    PRINT_COLUMN_GROUP group;
    group.arrColumnIndex.push_back(plan.nFirstColumn);
    group.arrColumnWidth.push_back(widthOf(plan.nFirstColumn));
    group.nColumnCount = 1;
    return group;
  };
  if (plan.nColumnCount == 1) {
    PRINT_COLUMN_GROUP group = startGroup();
    group.arrColumnWidth[0] = std::min(group.arrColumnWidth[0], std::max(B - kRule, 0));
    plan.arrColumnGroups.push_back(std::move(group));
  }
  int i = 1;
  while (i < plan.nColumnCount) {
    PRINT_COLUMN_GROUP group = startGroup();
    int64_t x = int64_t{group.arrColumnWidth[0]} + kRule;
    while (i < plan.nColumnCount) {
      const int k = plan.arrColumnOrder[i];
      int width = widthOf(k);
      const int64_t next = x + width + kRule;
      if (next > B) {
        if (group.arrColumnIndex.size() > 1) break;
        const int64_t third = std::max<int64_t>((int64_t{B} - 2 * kRule) / 3, 0);
        const int64_t room = std::min<int64_t>(width, std::max(int64_t{B} - x - kRule, third));
        width = static_cast<int>(std::max<int64_t>(room, 0));
        int& first = group.arrColumnWidth[0];
        first = static_cast<int>(std::max<int64_t>(std::min<int64_t>(int64_t{B} - width - 2 * kRule, first), 0));
        x = int64_t{first} + kRule;
      }
      group.arrColumnIndex.push_back(k);
      group.arrColumnWidth.push_back(width);
      x += int64_t{width} + kRule;
      ++i;
    }
    group.nColumnCount = static_cast<int>(group.arrColumnIndex.size());
    plan.arrColumnGroups.push_back(std::move(group));
  }

  // Page count. A body too small for a header and a row still prints one row below the header
  // on every page.
  plan.nRowCount = std::max(content.rowCount, 0);
  const int64_t G = static_cast<int64_t>(plan.arrColumnGroups.size());
  const int64_t R = std::max<int64_t>(plan.rectBody.Height() / std::max(plan.nRowHeight + 5, 1), 2);
  plan.nBodyRows = ClampToInt(R);
  const int64_t rows = plan.nRowCount;
  plan.bGroupsStacked = G > 1 && rows < (R + 1) / 2;
  int64_t pages = 0;
  if (G == 0) {
    pages = 0;
  } else if (!plan.bGroupsStacked) {
    plan.nRowsPerPage = ClampToInt(R - 1);
    pages = (rows + R - 2) / (R - 1) * G;
  } else {
    plan.nRowsPerPage = ClampToInt(R);
    WalkStackedBlocks(plan, [&pages](int, int page) {
      pages = page;
      return true;
    });
  }
  plan.nComputedPages = pages;
  plan.nPageCount = static_cast<int>(std::min<int64_t>(pages, kMaxPrintPages));
  return plan;
}

std::vector<PrintBlock> BlocksOfPage(const PrintPlan& plan, int page) {
  std::vector<PrintBlock> blocks;
  if (plan.bGraph || page < 1 || page > plan.nPageCount || plan.arrColumnGroups.empty()) return blocks;
  const int G = static_cast<int>(plan.arrColumnGroups.size());
  if (!plan.bGroupsStacked) {
    const int64_t p = page - 1;
    const int64_t b = p / G;
    const int64_t first = b * plan.nRowsPerPage;
    const int64_t end = std::min<int64_t>((b + 1) * plan.nRowsPerPage, plan.nRowCount);
    blocks.push_back({static_cast<int>(p % G), ClampToInt(first), ClampToInt(end)});
    return blocks;
  }
  WalkStackedBlocks(plan, [&](int g, int p) {
    if (p == page) blocks.push_back({g, 0, plan.nRowCount});
    return p <= page;
  });
  return blocks;
}

PrintBlockGeometry LayoutPrintBlock(const PrintPlan& plan, const PrintBlock& block, int y0) {
  PrintBlockGeometry g;
  if (block.group < 0 || block.group >= static_cast<int>(plan.arrColumnGroups.size())) {
    g.nextY = y0;
    return g;
  }
  const PRINT_COLUMN_GROUP& group = plan.arrColumnGroups[block.group];
  const int L = plan.rectBody.left;
  const int rh = plan.nRowHeight;
  const int n = std::max(block.endRow - block.firstRow, 0);
  const int H = static_cast<int>(BlockRuleHeight(rh, n));
  std::vector<int> right;
  int x = L;
  for (int w : group.arrColumnWidth) {
    x += w + 5;
    right.push_back(x);
  }
  const int xk = right.empty() ? L : right.back();

  int y = y0;
  g.lines.push_back({L, y, L, y + H});
  y += 5;
  for (int xj : right) g.lines.push_back({xj, y, xj, y + H});
  g.lines.push_back({L, y, xk, y});
  y += 5;
  for (std::size_t j = 0; j < right.size(); ++j) {
    g.cellLeft.push_back((j == 0 ? L : right[j - 1]) + plan.nColumnGap);
    g.cellRight.push_back(right[j] - plan.nColumnGap);
  }
  g.cellHeight = rh - 2 * plan.nTextInset;
  g.headerTop = y + plan.nTextInset;
  y += rh;
  g.rowTops.reserve(static_cast<std::size_t>(n));
  for (int r = 0; r < n; ++r) {
    g.lines.push_back({L, y, xk, y});
    y += 5;
    g.rowTops.push_back(y + plan.nTextInset);
    y += rh;
  }
  g.lines.push_back({L, y, xk, y});
  g.nextY = y + 5 + rh;
  return g;
}

} // namespace zev
