/*
 * Turns a PrintSource into drawn pages and prints a range of them. The constructor builds the
 * title, list and footer fonts from the source's face, measures them on the device and hands those
 * measures, with the list's column order, on-screen widths and row count (or the graph pane's
 * size), to PlanPrintout, so the plan is fixed from then on. PrintPage draws the title, then the
 * graph or each block BlocksOfPage gives (through PrintListBlock and LayoutPrintBlock), then the
 * footer. PrintPages opens one painter on the target and calls PrintPage once per page in the
 * chosen order.
 */
#include "app/PrintPage.h"

#include "panes/framework/MFCHeaderCtrlEx.h"
#include "panes/framework/MFCListCtrlEx.h"
#include "panes/views/PaneSensorGraph.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>

namespace zev {

namespace {

QString ToQ(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

// A negative width or height becomes 0, so Qt gets an empty rectangle rather than a flipped one.
QRect ToQRect(const PrintRect& r) { return QRect(r.left, r.top, std::max(r.Width(), 0), std::max(r.Height(), 0)); }

QFont PointFont(const QString& face, int points) {
  QFont font(face);
  // A source size of 0 or less still yields a 1-point font.
  font.setPointSize(std::max(points, 1));
  return font;
}

// Header titles are read into 80 characters.
constexpr int kMaxHeaderTitle = 79;

} // namespace

PrintDeviceMeasures MeasurePrintDevice(const QPaintDevice& device, const QFont& title, const QFont& list,
                                       const QFont& footer, double screenAverageCharWidth) {
  PrintDeviceMeasures d;
  d.logPixelsX = device.logicalDpiX();
  d.logPixelsY = device.logicalDpiY();
  d.pageWidth = device.width();
  d.pageHeight = device.height();
  // Measured on the device, so heights and leadings come in its pixels, not the screen's.
  const QFontMetrics t(title, &device), l(list, &device), f(footer, &device);
  d.titleHeight = t.height();
  // Leading can be negative; it is clamped at 0.
  d.titleLeading = std::max(t.leading(), 0);
  d.footerHeight = f.height();
  d.footerLeading = std::max(f.leading(), 0);
  d.listHeight = l.height();
  d.listLeading = std::max(l.leading(), 0);
  // The fractional metrics keep the width the plan scales every on-screen column width by.
  d.listAverageCharWidth = QFontMetricsF(list, &device).averageCharWidth();
  d.screenAverageCharWidth = screenAverageCharWidth;
  return d;
}

CPrintout::CPrintout(PrintSource source, const QPaintDevice& device) : m_source(std::move(source)) {
  m_fontTitle = PointFont(m_source.fontFace, 18);
  m_fontFooter = PointFont(m_source.fontFace, 8);
  m_fontList = PointFont(m_source.fontFace, m_source.fontSize);
  m_pageSize = QSize(device.width(), device.height());
  m_nResolution = device.logicalDpiY();

  PrintContentShape shape;
  if (m_source.kind == PRINT_GRAPH) {
    shape.graph = true;
    shape.graphPaneWidth = m_source.graphPaneSize.width();
    shape.graphPaneHeight = m_source.graphPaneSize.height();
  } else if (m_source.list != nullptr) {
    shape.columnOrder = m_source.list->GetColumnOrder();
    const int columns = m_source.list->GetColumnCount();
    // Widths are stored by column index, not display order; columnOrder maps between them.
    for (int k = 0; k < columns; ++k) shape.screenWidths.push_back(m_source.list->GetColumnWidth(k));
    shape.rowCount = m_source.rowCount;
  }
  m_plan = PlanPrintout(MeasurePrintDevice(device, m_fontTitle, m_fontList, m_fontFooter,
                                           m_source.screenAverageCharWidth),
                        shape);
}

void CPrintout::PrintPage(QPainter& painter, int page) {
  // The painter's state is restored at the end, so a preview's scale and clip set by the caller
  // survive the page.
  painter.save();
  painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);

  painter.setFont(m_fontTitle);
  painter.drawText(ToQRect(m_plan.rectTitle), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                   ToQ(m_source.title));

  if (m_plan.bGraph) {
    if (m_source.graph != nullptr) {
      // The graph's own pen and font changes must not reach the footer drawn after it.
      painter.save();
      m_source.graph->Draw(painter, ToQRect(m_plan.rectBody), m_fontList);
      painter.restore();
    }
  } else {
    // y runs down the body; each PrintListBlock moves it to that block's nextY, so the blocks
    // stack.
    int y = m_plan.rectBody.top;
    int lastRow = -1;
    for (const PrintBlock& block : BlocksOfPage(m_plan, page)) {
      PrintListBlock(painter, block, y);
      // Empty blocks do not count; lastRow stays -1 when no row was drawn, and the list is not
      // scrolled.
      if (block.endRow > block.firstRow) lastRow = std::max(lastRow, block.endRow - 1);
    }
    // The on-screen list follows the printout: it shows the last row drawn.
    if (m_source.list != nullptr && lastRow >= 0) m_source.list->EnsureVisible(lastRow, true);
  }

  painter.setFont(m_fontFooter);
  painter.drawText(ToQRect(m_plan.rectFooter), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                   ToQ(FormatPrintFooter(page, m_plan.nPageCount)));
  painter.restore();
}

void CPrintout::PrintListBlock(QPainter& painter, const PrintBlock& block, int& y) {
  const PrintBlockGeometry g = LayoutPrintBlock(m_plan, block, y);
  y = g.nextY;
  for (const PrintLine& line : g.lines) painter.drawLine(line.x1, line.y1, line.x2, line.y2);
  const PRINT_COLUMN_GROUP& group = m_plan.arrColumnGroups[static_cast<std::size_t>(block.group)];
  painter.setFont(m_fontList);
  const QFontMetrics metrics = painter.fontMetrics();
  // Centred across, at the top of the cell. A text wider than its cell is cut at its end with an
  // ellipsis, as the list on screen shows it: cut at both edges, "120.5 ppm" would read as
  // another number.
  constexpr int kFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
  const auto drawCell = [&](int j, int top, const QString& text) {
    // Example: cellLeft 100 and cellRight 340 give a cell 240 wide, cellHeight high.
    const QRect rect(g.cellLeft[j], top, std::max(g.cellRight[j] - g.cellLeft[j], 0), std::max(g.cellHeight, 0));
    painter.drawText(rect, kFlags,
                     metrics.horizontalAdvance(text) > rect.width() ? metrics.elidedText(text, Qt::ElideRight, rect.width())
                                                                     : text);
  };
  CMFCHeaderCtrlEx* header = m_source.list != nullptr ? m_source.list->GetHeaderCtrl() : nullptr;
  for (int j = 0; j < group.nColumnCount; ++j) {
    const QString title = header != nullptr ? header->GetColumnTitle(group.arrColumnIndex[j]).left(kMaxHeaderTitle)
                                            : QString();
    drawCell(j, g.headerTop, title);
  }
  // Without a reader only the header titles are drawn.
  if (!m_source.cellText) return;
  for (int r = 0; r < static_cast<int>(g.rowTops.size()); ++r) {
    const int row = block.firstRow + r;
    for (int j = 0; j < group.nColumnCount; ++j) {
      const char16_t* text = m_source.cellText(row, group.arrColumnIndex[j]);
      // The returned text is converted at once, since it is valid only until the next call; null
      // draws as empty.
      drawCell(j, g.rowTops[r], QString::fromUtf16(text != nullptr ? text : u""));
    }
  }
}

PrintTarget PrintTargetOf(QPrinter& printer) {
  PrintTarget target;
  target.device = &printer;
  // "Reverse" in the print dialog is the printing program's to honour.
  target.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
  target.printerName = printer.printerName();
  return target;
}

PrintResult PrintPages(CPrintout& printout, const PrintTarget& target, int from, int to,
                       const std::function<bool(int page)>& beforePage) {
  // Example: from 0, to 40 on a 12-page printout prints 1 to 12; with no pages from exceeds to and
  // nothing is opened.
  from = std::max(from, 1);
  to = std::min(to, printout.GetPageCount());
  if (from > to) return PrintResult::Printed;  // nothing to print
  QPainter painter;
  if (target.device == nullptr || !painter.begin(target.device)) return PrintResult::NotStarted;
  const auto failed = [&target] { return target.failed && target.failed(); };
  for (int n = 0; n <= to - from; ++n) {
    // Example: from 3 to 5 reversed draws 5, 4, 3.
    const int page = target.lastPageFirst ? to - n : from + n;
    if (beforePage && !beforePage(page)) {
      // Only a printer can abort; a file target just ends with the pages drawn so far.
      if (auto* printer = dynamic_cast<QPrinter*>(target.device)) printer->abort();
      painter.end();
      return PrintResult::Cancelled;
    }
    // Pages that cannot be kept are not drawn: a full disk fails the job at once.
    if ((n > 0 && !target.device->newPage()) || failed()) {
      painter.end();
      return PrintResult::Failed;
    }
    printout.PrintPage(painter, page);
  }
  // A job counts as printed only if the end succeeds and the target has not failed by then.
  return painter.end() && !failed() ? PrintResult::Printed : PrintResult::Failed;
}

PrintResult PrintPages(CPrintout& printout, QPrinter& printer, int from, int to,
                       const std::function<bool(int page)>& beforePage) {
  return PrintPages(printout, PrintTargetOf(printer), from, to, beforePage);
}

} // namespace zev
