// Draws the pages of a printout on any QPainter device (a printer, or an image of the preview)
// from the plan of PrintLayout.h, and prints a range of pages on a printer.
//
// A list is printed from the on-screen list's header titles, column order and widths, with its
// cells read through the printout's own reader (never the pane's display caches); after a page the
// on-screen list is scrolled to the last row drawn. The graph is drawn by the graph pane's Draw.
#pragma once

// Qt first: moc cannot read the standard <compare> when it comes before any Qt header.
#include <QFont>
#include <QSize>
#include <QString>

#include "app/PrintLayout.h"

#include <functional>
#include <memory>
#include <string>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QPrinter;

namespace zev {

class CMFCListCtrlEx;
class CPaneSensorGraph;

// Everything a printout draws from, gathered when it is laid out.
struct PrintSource {
  int kind = PRINT_SENSOR_LIST;
  std::u16string title;
  // A list: the on-screen list (order, widths, titles; scrolled to the rows drawn), its row
  // count and the text of a cell (never null; valid until the next call).
  CMFCListCtrlEx* list = nullptr;
  int rowCount = 0;
  std::function<const char16_t*(int row, int column)> cellText;
  // The graph.
  const CPaneSensorGraph* graph = nullptr;
  QSize graphPaneSize;
  // The fonts' face and the list font's size (points), and the shared screen font's average
  // character width the on-screen widths were made for.
  QString fontFace;
  int fontSize = 10;
  double screenAverageCharWidth = 0;
};

class CPrintout {
public:
  // Lays the printout out for a device: its resolution, its printable page and its fonts.
  CPrintout(PrintSource source, const QPaintDevice& device);

  const PrintPlan& GetPlan() const { return m_plan; }
  int GetPageCount() const { return m_plan.nPageCount; }
  const PrintSource& GetSource() const { return m_source; }
  // The printable page the printout was laid out for, in its device pixels, and its resolution.
  QSize GetPageSize() const { return m_pageSize; }
  int GetResolution() const { return m_nResolution; }

  // Draws page `page` (from 1) with painter, whose device has the resolution the printout was
  // laid out for (a painter scale on top is fine). The origin is the printable page's top left.
  void PrintPage(QPainter& painter, int page);

private:
  void PrintListBlock(QPainter& painter, const PrintBlock& block, int& y);

  PrintSource m_source;
  PrintPlan m_plan;
  QFont m_fontTitle, m_fontList, m_fontFooter;
  QSize m_pageSize;
  int m_nResolution = 0;
};

// Measures of a device for a printout's fonts (LOGPIXELS from the resolution, HORZRES / VERTRES
// from the printable page, the text metrics from QFontMetrics on the device).
PrintDeviceMeasures MeasurePrintDevice(const QPaintDevice& device, const QFont& title, const QFont& list,
                                       const QFont& footer, double screenAverageCharWidth);

enum class PrintResult { Printed, Cancelled, NotStarted, Failed };

// Where a job's pages go: a printer, or the PDF writer of a file, and what the print dialog
// chose for it.
struct PrintTarget {
  QPagedPaintDevice* device = nullptr;
  bool lastPageFirst = false;  // "Reverse" in the print dialog
  QString printerName;         // shown in the Printing window; empty: none
  // True once the target can take no more (a write failed): the job stops there.
  std::function<bool()> failed;
};
PrintTarget PrintTargetOf(QPrinter& printer);

// Prints pages from .. to (clamped to the printout) on the target. beforePage(page) runs before
// each page (a progress window); false cancels the job, which ends with the pages so far.
// NotStarted: the printer (or the file) could not be opened; Failed: a page or the end of the job
// failed, or the target failed meanwhile.
PrintResult PrintPages(CPrintout& printout, const PrintTarget& target, int from, int to,
                       const std::function<bool(int page)>& beforePage = {});
PrintResult PrintPages(CPrintout& printout, QPrinter& printer, int from, int to,
                       const std::function<bool(int page)>& beforePage = {});

} // namespace zev
