// The arithmetic of a printout, without a device: what is printed (PRINT_KIND) and its title, the
// three areas of a page, the printed column widths and the column groups, the page count and
// which blocks of rows and groups each page shows, and where a block's rules and cells lie.
//
// The measures of the printer come in as plain numbers (PrintDeviceMeasures); the painter
// (PrintPage.h) takes them from the printer and draws what this plan says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zev {

// What the view prints; the order differs from that of PANE_INDEX.
enum PRINT_KIND : int {
  PRINT_SENSOR_LIST = 0,
  PRINT_EVENT = 1,
  PRINT_TABLE = 2,
  PRINT_GRAPH = 3,
  PRINT_CONFIGURATION = 4,
  PRINT_CALIBRATION = 5,
  PRINT_CHANNEL_MAIN_RELAYS_CONFIGURATION = 6,
  PRINT_CHANNEL_CARD_RELAYS_CONFIGURATION = 7,
  PRINT_SYSTEM_SETTING = 8,
  PRINT_HARDWARE_STATE = 9,
};
inline constexpr int kPrintKindCount = 10;
inline constexpr int kMaxPrintPages = 32767;

// The "Print pane" items of the Print menus, in their order: command, kind, text.
struct PrintPaneCommand {
  int id;
  int kind;
  const char* text;
};
extern const PrintPaneCommand kPrintPaneCommands[kPrintKindCount];
// The kind a "Print pane" command previews; -1 for any other command.
int PrintKindOfCommand(int id);

// The kind that prints a pane (PANE_INDEX); -1 (no pane) gives the sensor list.
int PrintKindOfPane(int paneIndex);
// The pane a kind prints; -1 for the sensor list.
int PaneOfPrintKind(int kind);

// The document name of a title: the document's title cut before ".ZEV" in any letter case;
// a title without it is used whole.
std::u16string PrintDocumentName(std::u16string_view documentTitle);
// "%s Channel %s Events" and the like. second: the channel name for kinds 1 to 7, the cursor's
// date and time for the sensor list, unused for kinds 8 and 9.
std::u16string FormatPrintTitle(int kind, std::u16string_view documentName, std::u16string_view second);
// "Page %d of %d".
std::u16string FormatPrintFooter(int page, int pageCount);
// "Changing number of pages from %d to %d.\r\nThe maximum number of pages is %d."
std::string FormatPageCapMessage(int64_t computedPages);

struct PrintRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const PrintRect&, const PrintRect&) = default;
};

// What a printout needs of the printer, in its device units.
struct PrintDeviceMeasures {
  int logPixelsX = 0, logPixelsY = 0;  // pixels per inch
  int pageWidth = 0, pageHeight = 0;   // the printable page (HORZRES, VERTRES)
  int titleHeight = 0, titleLeading = 0;    // of the 18-point title font
  int footerHeight = 0, footerLeading = 0;  // of the 8-point footer font
  int listHeight = 0, listLeading = 0;      // of the list font
  // Average character widths, fractional: a screen font's width rounded to whole pixels would
  // make every printed column a few per cent too narrow for the texts it showed on screen.
  double listAverageCharWidth = 0;    // of the list font on the printer
  double screenAverageCharWidth = 0;  // of the shared screen font
};

// What is printed: a list (its columns as shown on screen and its row count) or the graph.
struct PrintContentShape {
  bool graph = false;
  // Graph: the pane's client size (0 x 0: empty).
  int graphPaneWidth = 0, graphPaneHeight = 0;
  // List: column indexes in display order, and the on-screen width of every column by index.
  std::vector<int> columnOrder;
  std::vector<int> screenWidths;
  int rowCount = 0;
};

struct PRINT_COLUMN_GROUP {
  int nColumnCount = 0;
  std::vector<int> arrColumnIndex;  // the first is always the first displayed column
  std::vector<int> arrColumnWidth;  // printed widths, device units
};

struct PrintPlan {
  PrintRect rectTitle, rectBody, rectFooter;
  int nLineHeight = 0;
  int nRowHeight = 0;
  int nTextInset = 4;
  int nColumnGap = 0;
  double dWidthScale = 0.0;
  bool bGraph = false;
  int nColumnCount = 0;
  std::vector<int> arrColumnOrder;
  std::vector<int> arrColumnWidth;
  int nFirstColumn = 0;
  std::vector<PRINT_COLUMN_GROUP> arrColumnGroups;
  int nRowCount = 0;
  int nBodyRows = 0;  // R: rows of rh + 5 that fit the body (at least 2)
  int nRowsPerPage = 0;
  bool bGroupsStacked = false;
  int nPageCount = 0;          // after the cap
  int64_t nComputedPages = 0;  // before the cap; above kMaxPrintPages the cap message is due
};

// Lays out a printout: fonts' lines, areas, widths, groups, counts.
PrintPlan PlanPrintout(const PrintDeviceMeasures& device, const PrintContentShape& content);

// One block of a list page: a column group with rows firstRow .. endRow - 1.
struct PrintBlock {
  int group = 0;
  int firstRow = 0;
  int endRow = 0;
  friend bool operator==(const PrintBlock&, const PrintBlock&) = default;
};
// The blocks page `page` (from 1) shows, top to bottom; none outside 1 .. page count or for the
// graph.
std::vector<PrintBlock> BlocksOfPage(const PrintPlan& plan, int page);

struct PrintLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const PrintLine&, const PrintLine&) = default;
};

// Where one block is drawn from the running top y: its rules, and the cell rectangle of each
// column of the group (the same left and right for every row; row r's top is rowTops[r - first],
// the header's headerTop, each cell rh - 2 x inset high).
struct PrintBlockGeometry {
  std::vector<PrintLine> lines;
  std::vector<int> cellLeft, cellRight;  // per column of the group
  int headerTop = 0;
  std::vector<int> rowTops;
  int cellHeight = 0;
  int nextY = 0;  // the running top below the block
};
PrintBlockGeometry LayoutPrintBlock(const PrintPlan& plan, const PrintBlock& block, int y);

} // namespace zev
