/*
 * Draws a virtual list whose cell texts come from the owner (m_pOwner) by row and column when
 * painted. Selection also lives with the owner: it is changed only through OnItemChanged and
 * OnBlockStateChanged and read through IsItemSelected. The header widget supplies column widths,
 * order and alignment; the list places it in a top viewport margin and keeps it offset with the
 * horizontal bar. The vertical bar counts whole rows, so its value is the top row. Focus and
 * anchor rows kept here drive keyboard and Shift selection, and a pending visible row is
 * re-applied on each resize until the user scrolls or the item count changes.
 */
#include "panes/framework/MFCListCtrlEx.h"

#include "panes/framework/MFCHeaderCtrlEx.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zev {

Qt::Alignment AlignmentOfFormat(int format) {
  // Only the two low bits decide; LVCFMT_LEFT and the remaining value 3 both give left.
  switch (format & 3) {
    case LVCFMT_RIGHT: return Qt::AlignRight;
    case LVCFMT_CENTER: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

namespace {
constexpr int kCellPadding = 6;   // pixels of text inset on each side of a cell
constexpr int kRowExtra = 4;      // pixels of a row beyond one line of the font
} // namespace

CMFCListCtrlEx::CMFCListCtrlEx(QWidget* parent)
    : QAbstractScrollArea(parent), m_pHeader(new CMFCHeaderCtrlEx(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::StyledPanel);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAutoFillBackground(false);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(20);
  // A new width changes the columns' total length and so the horizontal range, besides the painted
  // cells.
  connect(m_pHeader, &QHeaderView::sectionResized, this, [this] {
    UpdateScrollBars();
    viewport()->update();
  });
  connect(m_pHeader, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
  // The user's own scrolling ends the wait for the list's final size.
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_nPendingVisibleRow = -1; });
  // Row height comes first: UpdateGeometries ends in UpdateScrollBars, whose page size divides by
  // the row height.
  UpdateRowHeight();
  UpdateGeometries();
}

CMFCListCtrlEx::~CMFCListCtrlEx() = default;

void CMFCListCtrlEx::InsertColumn(int column, const QString& title, int format, int width) {
  m_pHeader->InsertColumn(column, title, format, width);
  UpdateScrollBars();
  viewport()->update();
}

void CMFCListCtrlEx::DeleteAllColumns() {
  m_pHeader->RemoveAllColumns();
  UpdateScrollBars();
  viewport()->update();
}

int CMFCListCtrlEx::GetColumnCount() const {
  return m_pHeader->GetColumnCount();
}

void CMFCListCtrlEx::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= GetColumnCount()) return;
  // Out-of-range columns are ignored; widths are clamped to 0..65535, the same ceiling the
  // measuring helpers use.
  m_pHeader->resizeSection(column, std::clamp(width, 0, 65535));
}

int CMFCListCtrlEx::GetColumnWidth(int column) const {
  if (column < 0 || column >= GetColumnCount()) return 0;
  return m_pHeader->sectionSize(column);
}

int CMFCListCtrlEx::GetCellWidthForText(const QString& text) const {
  if (text.isEmpty()) return 0;
  // Fractional advance, rounded up: the painter cuts a text only when it is wider than the rect.
  const double advance = std::ceil(QFontMetricsF(font()).horizontalAdvance(text));
  // Adds padding on both sides plus one pixel: e.g. an advance of 40.3 rounds up to 41 and gives
  // 41 + 12 + 1 = 54.
  return static_cast<int>(std::min(advance + 2 * kCellPadding + 1, 65535.0));
}

int CMFCListCtrlEx::GetHeaderWidthForTitle(int column) const {
  if (column < 0 || column >= GetColumnCount()) return 0;
  QStyleOptionHeader option;
  option.initFrom(m_pHeader);
  option.state |= QStyle::State_Horizontal;
  option.orientation = Qt::Horizontal;
  option.section = column;
  option.text = m_pHeader->GetColumnTitle(column);
  option.textAlignment = AlignmentOfFormat(m_pHeader->GetColumnFormat(column)) | Qt::AlignVCenter;
  // Measured in bold, as the header view sizes a section to its contents: room to spare for a
  // style that paints titles heavier than the list's font.
  QFont bold = m_pHeader->font();
  bold.setBold(true);
  option.fontMetrics = QFontMetrics(bold);
  // The style adds its own section margins around the title; the result is clamped to the range
  // SetColumnWidth accepts.
  const QSize size = m_pHeader->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), m_pHeader);
  return std::clamp(size.width(), 0, 65535);
}

std::vector<int> CMFCListCtrlEx::GetColumnOrder() const {
  return m_pHeader->GetColumnOrder();
}

void CMFCListCtrlEx::ResetColumnOrder() {
  m_pHeader->ResetColumnOrder();
  viewport()->update();
}

bool CMFCListCtrlEx::OnUpdateResetColumnOrder() const {
  return m_pHeader->IsColumnOrderChanged();
}

void CMFCListCtrlEx::SetItemCount(int count) {
  m_nItemCount = std::max(count, 0);
  // A new count cancels a pending EnsureVisible, drops focus and anchor rows that no longer exist,
  // and forgets the last cache hint so the next paint sends one even for the same visible range.
  m_nPendingVisibleRow = -1;
  if (m_nFocusRow >= m_nItemCount) m_nFocusRow = -1;
  if (m_nAnchorRow >= m_nItemCount) m_nAnchorRow = -1;
  m_nHintFrom = m_nHintTo = -1;
  UpdateScrollBars();
}

void CMFCListCtrlEx::SetListFont(const QFont& font, bool redraw) {
  setFont(font);
  m_pHeader->setFont(font);
  // The header height is set from the font before UpdateGeometries, which sizes the viewport
  // margin and places the header from it.
  m_pHeader->m_nHeaderHeight = m_pHeader->HeightForFont(font);
  UpdateRowHeight();
  UpdateGeometries();
  if (redraw) {
    m_pHeader->viewport()->update();
    viewport()->update();
  }
}

void CMFCListCtrlEx::SetHighlightRow(int row) {
  if (row == m_nHighlightRow) return;
  m_nHighlightRow = row;
  viewport()->update();
}

QColor CMFCListCtrlEx::CaptionColor() {
  return QColor(153, 180, 209);  // the active caption colour of the classic desktop theme
}

QColor CMFCListCtrlEx::CaptionTextColor() {
  return QColor(0, 0, 0);
}

QColor CMFCListCtrlEx::OnGetCellBkColor(int row, int column) const {
  (void)column;
  // row >= 0 keeps a negative highlight row from matching; a selected row paints with the
  // selection colour instead.
  if (row == m_nHighlightRow && row >= 0) return CaptionColor();
  return palette().color(QPalette::Base);
}

QColor CMFCListCtrlEx::OnGetCellTextColor(int row, int column) const {
  (void)column;
  if (row == m_nHighlightRow && row >= 0) return CaptionTextColor();
  return palette().color(QPalette::Text);
}

int CMFCListCtrlEx::GetTopIndex() const {
  return verticalScrollBar()->value();
}

int CMFCListCtrlEx::GetCountPerPage() const {
  // Counts whole rows only, so a partly visible last row is left out: e.g. a 100-pixel viewport
  // with 18-pixel rows gives 5.
  return std::max(viewport()->height() / std::max(m_nRowHeight, 1), 0);
}

void CMFCListCtrlEx::EnsureVisible(int row, bool partialOk) {
  if (row < 0 || row >= m_nItemCount) return;
  // Asked before the list has its final size (start-up, a restored layout), the row is made
  // visible again as the list is laid out, until the user scrolls.
  m_nPendingVisibleRow = row;
  m_bPendingPartialOk = partialOk;
  ScrollToRow(row, partialOk);
}

void CMFCListCtrlEx::ScrollToRow(int row, bool partialOk) {
  if (row < 0 || row >= m_nItemCount) return;
  const int top = GetTopIndex();
  const int perPage = std::max(GetCountPerPage(), 1);
  if (row < top) {
    verticalScrollBar()->setValue(row);
    return;
  }
  const int64_t bottom = int64_t{top} + perPage;  // first row not wholly visible
  if (row < bottom) return;
  // With partialOk, the row just below the full rows stays put if any of it shows: e.g. top 10, 5
  // per page, 18-pixel rows, 100-pixel viewport: row 15 starts at 90 < 100.
  if (partialOk && row == bottom && int64_t{row - top} * m_nRowHeight < viewport()->height()) return;
  // Otherwise the row becomes the last full row: e.g. row 20 with 5 per page gives top 16.
  verticalScrollBar()->setValue(row - perPage + 1);
}

int CMFCListCtrlEx::HitTest(const QPoint& viewportPos) const {
  if (viewportPos.y() < 0 || viewportPos.x() < 0 || viewportPos.x() >= viewport()->width()) return -1;
  // Computed in 64 bits; a point below the last item gives -1.
  const int64_t row = int64_t{GetTopIndex()} + viewportPos.y() / std::max(m_nRowHeight, 1);
  return row < m_nItemCount ? static_cast<int>(row) : -1;
}

QRect CMFCListCtrlEx::GetItemRect(int row) const {
  const int64_t y = (int64_t{row} - GetTopIndex()) * m_nRowHeight;
  // Rows wholly above or below the viewport give an empty rectangle; the rect spans all columns
  // and is shifted left by the horizontal scroll.
  if (y < -m_nRowHeight || y > viewport()->height()) return {};
  return QRect(-horizontalScrollBar()->value(), static_cast<int>(y), m_pHeader->length(), m_nRowHeight);
}

void CMFCListCtrlEx::SetItemSelected(int item, bool selected) {
  if (m_pOwner == nullptr) return;
  // Item -1 is passed to the owner as is, with the old state given as the opposite of the new; a
  // single row is reported only when its state changes.
  if (item < -1 || item >= m_nItemCount) return;
  if (item == -1) {
    m_pOwner->OnItemChanged(-1, selected, !selected);
  } else {
    const bool before = m_pOwner->IsItemSelected(item);
    if (before != selected) m_pOwner->OnItemChanged(item, selected, before);
  }
  viewport()->update();
}

void CMFCListCtrlEx::SetFocusedItem(int item) {
  if (item < -1 || item >= m_nItemCount) return;
  m_nFocusRow = item;
  if (item >= 0) m_nAnchorRow = item;
  viewport()->update();
}

void CMFCListCtrlEx::Invalidate() {
  viewport()->update();
}

bool CMFCListCtrlEx::event(QEvent* event) {
  // A right click on the header reaches the list here (the scroll area would drop it): it asks
  // for the same context menu as a right click on the rows.
  if (event->type() == QEvent::ContextMenu) {
    contextMenuEvent(static_cast<QContextMenuEvent*>(event));
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void CMFCListCtrlEx::paintEvent(QPaintEvent* event) {
  (void)event;
  QPainter painter(viewport());
  const QRect area = viewport()->rect();
  painter.fillRect(area, palette().color(QPalette::Base));
  const int rowHeight = std::max(m_nRowHeight, 1);
  const int top = GetTopIndex();
  const int rowsInView = (area.height() + rowHeight - 1) / rowHeight;
  // The last painted row is the last that reaches into the view, cut at the last item; with no
  // items it is -1 and no row is drawn.
  const int last = static_cast<int>(std::min<int64_t>(int64_t{top} + rowsInView - 1, int64_t{m_nItemCount} - 1));
  const int columns = m_pHeader->count();
  const int right = m_pHeader->length() - horizontalScrollBar()->value();
  const QColor gridColor = palette().color(QPalette::Midlight).darker(110);

  // The owner gets a cache hint only when the visible range differs from the last one sent, so
  // repaints of the same rows ask for nothing new.
  if (m_pOwner != nullptr && last >= top && (top != m_nHintFrom || last != m_nHintTo)) {
    m_nHintFrom = top;
    m_nHintTo = last;
    m_pOwner->OnCacheHint(top, last);
  }
  const bool active = hasFocus();
  const QColor selectedBack =
      palette().color(active ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
  const QColor selectedText =
      palette().color(active ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
  const QFontMetrics metrics(font());

  for (int row = top; m_pOwner != nullptr && row <= last; ++row) {
    const int y = (row - top) * rowHeight;
    const bool selected = m_pOwner->IsItemSelected(row);
    for (int visual = 0; visual < columns; ++visual) {
      const int column = m_pHeader->logicalIndex(visual);
      if (m_pHeader->isSectionHidden(column)) continue;
      const int x = m_pHeader->sectionViewportPosition(column);
      const int width = m_pHeader->sectionSize(column);
      // Visual order runs left to right, so once a section starts past the right edge the rest do
      // too; sections wholly left of the view are skipped.
      if (x >= area.width()) break;
      if (x + width <= 0) continue;
      const QRect cell(x, y, width, rowHeight);
      painter.fillRect(cell, selected ? selectedBack : OnGetCellBkColor(row, column));
      const QString text = QString::fromUtf16(m_pOwner->GetItemText(row, column));
      // A cell too narrow for padding on both sides gets its background only.
      if (text.isEmpty() || width <= 2 * kCellPadding) continue;
      const QRect textRect = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
      painter.setPen(selected ? selectedText : OnGetCellTextColor(row, column));
      painter.drawText(textRect, int(AlignmentOfFormat(m_pHeader->GetColumnFormat(column)) | Qt::AlignVCenter),
                       metrics.elidedText(text, Qt::ElideRight, textRect.width()));
    }
  }
  // Gridlines: one under every row slot and one right of every column, over the whole height.
  painter.setPen(gridColor);
  // Horizontal lines go at every row slot of the view, including below the last item, and stop at
  // the right end of the columns.
  for (int y = rowHeight - 1; y < area.height(); y += rowHeight)
    painter.drawLine(0, y, std::min(right, area.width()) - 1, y);
  for (int visual = 0; visual < columns; ++visual) {
    const int column = m_pHeader->logicalIndex(visual);
    if (m_pHeader->isSectionHidden(column)) continue;
    const int x = m_pHeader->sectionViewportPosition(column) + m_pHeader->sectionSize(column) - 1;
    if (x >= 0 && x < area.width()) painter.drawLine(x, 0, x, area.height());
  }
  if (active && m_nFocusRow >= top && m_nFocusRow <= last) {
    QPen pen(palette().color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int y = (m_nFocusRow - top) * rowHeight;
    // The dotted focus frame spans the columns' total length and stays inside the row: width
    // length - 1, height rowHeight - 2.
    painter.drawRect(QRect(-horizontalScrollBar()->value(), y, std::max(m_pHeader->length(), 1) - 1, rowHeight - 2));
  }
}

void CMFCListCtrlEx::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateGeometries();
  // Each resize re-applies a pending EnsureVisible, since the rows per page depend on the height.
  if (m_nPendingVisibleRow >= 0) ScrollToRow(m_nPendingVisibleRow, m_bPendingPartialOk);
}

void CMFCListCtrlEx::scrollContentsBy(int dx, int dy) {
  (void)dy;
  // Only horizontal scrolling moves the header; the top row is read from the vertical bar at paint
  // time.
  if (dx != 0) m_pHeader->setOffset(horizontalScrollBar()->value());
  viewport()->update();
}

void CMFCListCtrlEx::mousePressEvent(QMouseEvent* event) {
  if (m_pOwner == nullptr) return QAbstractScrollArea::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  const int row = HitTest(event->position().toPoint());
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (event->button() == Qt::LeftButton) {
    m_bLeftPressed = true;
    m_nPressRow = row;
    m_ptPress = event->position().toPoint();
    // A press on empty space clears the selection unless Ctrl or Shift is held.
    if (row < 0) {
      if (!(mods & (Qt::ControlModifier | Qt::ShiftModifier))) m_pOwner->OnItemChanged(-1, false, true);
    } else if ((mods & Qt::ControlModifier) && !(mods & Qt::ShiftModifier)) {
      // Ctrl alone toggles the pressed row and makes it the new anchor.
      const bool before = m_pOwner->IsItemSelected(row);
      m_pOwner->OnItemChanged(row, !before, before);
      m_nFocusRow = m_nAnchorRow = row;
    } else if (mods & Qt::ShiftModifier) {
      // Shift with no anchor yet anchors at the pressed row, which selects just that row.
      if (m_nAnchorRow < 0) m_nAnchorRow = row;
      SelectBlock(m_nAnchorRow, row);
      m_nFocusRow = row;
    } else {
      SelectOnly(row);
      m_nFocusRow = m_nAnchorRow = row;
    }
  } else if (event->button() == Qt::RightButton && row >= 0) {
    // A right click on an unselected row selects only that row; on a selected row the selection
    // stays for the context menu.
    if (!m_pOwner->IsItemSelected(row)) SelectOnly(row);
    m_nFocusRow = m_nAnchorRow = row;
  }
  viewport()->update();
  event->accept();
}

void CMFCListCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_bLeftPressed) {
    m_bLeftPressed = false;
    // The click belongs to the row that was pressed (and selected); a press dragged away is no
    // click, so the cursor never moves to a row other than the one selected.
    const int moved = (event->position().toPoint() - m_ptPress).manhattanLength();
    // A release at least the platform drag distance (Manhattan length) from the press sends no
    // click.
    const bool dragged = moved >= QApplication::startDragDistance();
    // m_nPressRow is -1 for a press on empty space, and the owner receives that -1.
    if (m_pOwner != nullptr && !dragged) m_pOwner->OnItemClick(m_nPressRow);
  }
  event->accept();
}

void CMFCListCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of the pair was handled; the second is no new click.
  event->accept();
}

void CMFCListCtrlEx::keyPressEvent(QKeyEvent* event) {
  if (m_pOwner == nullptr || m_nItemCount <= 0) return QAbstractScrollArea::keyPressEvent(event);
  // Paging moves one row less than a page, so the old edge row stays visible; it always moves at
  // least one row.
  const int page = std::max(GetCountPerPage() - 1, 1);
  const int focus = m_nFocusRow;
  // With no focused row, Up and Down go to row 0 and the page keys count from row 0.
  const int64_t from = focus < 0 ? 0 : focus;
  int64_t target = -1;
  switch (event->key()) {
    case Qt::Key_Up: target = focus < 0 ? 0 : from - 1; break;
    case Qt::Key_Down: target = focus < 0 ? 0 : from + 1; break;
    case Qt::Key_PageUp: target = from - page; break;
    case Qt::Key_PageDown: target = from + page; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = m_nItemCount - 1; break;
    case Qt::Key_Space:
      if (focus >= 0) {
        if (event->modifiers() & Qt::ControlModifier) {
          const bool before = m_pOwner->IsItemSelected(focus);
          m_pOwner->OnItemChanged(focus, !before, before);
        } else if (!m_pOwner->IsItemSelected(focus)) {
          SelectOnly(focus);
        }
        viewport()->update();
      }
      event->accept();
      return;
    default: {
      // A typed character searches the list: the item found becomes the only selected one.
      const QString text = event->text();
      const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
      if (!typed) return QAbstractScrollArea::keyPressEvent(event);
      // The owner finds the item for the typed text; a result outside the rows is ignored.
      const int found = m_pOwner->OnFindItem(text);
      if (found >= 0 && found < m_nItemCount) MoveFocusTo(found, Qt::NoModifier);
      event->accept();
      return;
    }
  }
  // Targets out of range, e.g. PageDown near the end, are clamped to 0..count-1 before the focus
  // moves.
  MoveFocusTo(static_cast<int>(std::clamp<int64_t>(target, 0, m_nItemCount - 1)), event->modifiers());
  event->accept();
}

void CMFCListCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
  if (m_pOwner == nullptr) return QAbstractScrollArea::contextMenuEvent(event);
  m_pOwner->OnListContextMenu(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
  event->accept();
}

void CMFCListCtrlEx::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void CMFCListCtrlEx::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void CMFCListCtrlEx::UpdateRowHeight() {
  m_nRowHeight = std::max(QFontMetrics(font()).height() + kRowExtra, 1);
  UpdateScrollBars();
}

void CMFCListCtrlEx::UpdateGeometries() {
  const int headerHeight = m_pHeader->m_nHeaderHeight;
  // The top viewport margin reserves room for the header, which is then placed in that margin
  // across the viewport's width.
  setViewportMargins(0, headerHeight, 0, 0);
  const QRect area = viewport()->geometry();
  m_pHeader->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
  UpdateScrollBars();
}

void CMFCListCtrlEx::UpdateScrollBars() {
  const int perPage = std::max(GetCountPerPage(), 1);
  QScrollBar* vertical = verticalScrollBar();
  vertical->setPageStep(perPage);
  // The vertical bar counts rows, and its maximum lets the last full page end on the last item:
  // e.g. 100 items at 5 per page give 0..95.
  vertical->setRange(0, std::max(m_nItemCount - perPage, 0));
  QScrollBar* horizontal = horizontalScrollBar();
  const int width = viewport()->width();
  horizontal->setPageStep(std::max(width, 1));
  // The horizontal range, in pixels, is how far the columns' length exceeds the view width.
  horizontal->setRange(0, std::max(m_pHeader->length() - width, 0));
  m_pHeader->setOffset(horizontal->value());
}

void CMFCListCtrlEx::SelectOnly(int item) {
  // Reports item -1 deselected first, then the one row selected.
  m_pOwner->OnItemChanged(-1, false, true);
  m_pOwner->OnItemChanged(item, true, false);
}

void CMFCListCtrlEx::SelectBlock(int from, int to) {
  const int first = std::min(from, to);
  const int last = std::max(from, to);
  m_pOwner->OnItemChanged(-1, false, true);
  if (first == last) {
    m_pOwner->OnItemChanged(first, true, false);
  } else {
    // A range of more than one row goes to the owner in one call.
    m_pOwner->OnBlockStateChanged(first, last, true, false);
  }
}

void CMFCListCtrlEx::MoveFocusTo(int item, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::ShiftModifier) {
    // Shift without an anchor takes the focused row, or the target when nothing is focused.
    if (m_nAnchorRow < 0) m_nAnchorRow = m_nFocusRow >= 0 ? m_nFocusRow : item;
    SelectBlock(m_nAnchorRow, item);
  } else if (!(modifiers & Qt::ControlModifier)) {
    SelectOnly(item);
    m_nAnchorRow = item;
  }
  m_nFocusRow = item;
  // Going through EnsureVisible also re-shows the row on later resizes until the user scrolls.
  EnsureVisible(item, false);
  viewport()->update();
}

} // namespace zev
