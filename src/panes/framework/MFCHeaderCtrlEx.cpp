/*
 * Holds column titles and alignments in a header-only table model and keeps the first column
 * pinned in the header view. Titles live in the model, while widths and display order live in the
 * view's sections and its logical-to-visual mapping. Every move raises OnSectionMoved, which
 * undoes a move of the first column or a drop onto or before it. m_bRestoring keeps the header's
 * own corrective moves, and those of SetColumnOrder, from being checked, and m_bDropOnFirst is set
 * only while the base class handles a release.
 */
#include "panes/framework/MFCHeaderCtrlEx.h"

#include "panes/framework/MFCListCtrlEx.h"

#include <QAbstractTableModel>
#include <QMouseEvent>
#include <QStyleOptionHeader>

#include <algorithm>

namespace zev {

// Column titles and alignments for the header; the list has no items model at all.
class CHeaderColumnsModel final : public QAbstractTableModel {
public:
  struct Column {
    QString title;
    int format = LVCFMT_LEFT;
  };

  using QAbstractTableModel::QAbstractTableModel;

  // No rows: the model exists only so the header has sections to draw and move.
  int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
  }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const Column& column = m_columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return column.title;
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Qt::Alignment(AlignmentOfFormat(column.format) | Qt::AlignVCenter));
    return {};
  }

  void Insert(int at, Column column) {
    // Clamping turns an out-of-range position into an insert at the start or end;
    // beginInsertColumns tells the header view to add one section there.
    at = std::clamp(at, 0, columnCount());
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.insert(m_columns.begin() + at, std::move(column));
    endInsertColumns();
  }
  void Clear() {
    beginResetModel();
    m_columns.clear();
    endResetModel();
  }
  const Column* At(int column) const {
    return column >= 0 && column < columnCount() ? &m_columns[static_cast<std::size_t>(column)] : nullptr;
  }

private:
  std::vector<Column> m_columns;
};

CMFCHeaderCtrlEx::CMFCHeaderCtrlEx(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_pColumns(new CHeaderColumnsModel(this)) {
  setModel(m_pColumns);
  setSectionsMovable(true);
  setFirstSectionMovable(false);
  setSectionsClickable(true);  // pressed look only: a click sorts nothing
  setSortIndicatorShown(false);
  setHighlightSections(false);
  setStretchLastSection(false);
  setSectionResizeMode(QHeaderView::Interactive);
  setMinimumSectionSize(0);
  connect(this, &QHeaderView::sectionMoved, this, &CMFCHeaderCtrlEx::OnSectionMoved);
}

CMFCHeaderCtrlEx::~CMFCHeaderCtrlEx() = default;

void CMFCHeaderCtrlEx::InsertColumn(int column, const QString& title, int format, int width) {
  // Clamped here too, so resizeSection below addresses the same logical section the model just
  // added.
  column = std::clamp(column, 0, GetColumnCount());
  m_pColumns->Insert(column, {title, format});
  resizeSection(column, std::max(width, 0));
}

void CMFCHeaderCtrlEx::RemoveAllColumns() {
  m_pColumns->Clear();
}

int CMFCHeaderCtrlEx::GetColumnCount() const {
  return m_pColumns->columnCount();
}

int CMFCHeaderCtrlEx::GetColumnFormat(int column) const {
  const auto* c = m_pColumns->At(column);
  return c != nullptr ? c->format : LVCFMT_LEFT;
}

QString CMFCHeaderCtrlEx::GetColumnTitle(int column) const {
  const auto* c = m_pColumns->At(column);
  return c != nullptr ? c->title : QString();
}

std::vector<int> CMFCHeaderCtrlEx::GetColumnOrder() const {
  std::vector<int> order;
  const int n = count();
  order.reserve(static_cast<std::size_t>(n));
  for (int visual = 0; visual < n; ++visual) order.push_back(logicalIndex(visual));
  return order;
}

bool CMFCHeaderCtrlEx::SetColumnOrder(const std::vector<int>& order) {
  const int n = count();
  if (static_cast<int>(order.size()) != n) return false;
  // A sorted copy equal to 0..n-1 proves the order is a permutation: e.g. {0,2,2} sorts to {0,2,2}
  // and fails at index 1.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < n; ++i) {
    if (sorted[static_cast<std::size_t>(i)] != i) return false;
  }
  if (n > 0 && order[0] != 0) return false;
  m_bRestoring = true;
  // Places columns left to right, so each move only shifts columns not yet placed: e.g. {0,2,1}
  // from identity moves column 2 from place 2 to 1, after which place 2 already holds column 1.
  for (int visual = 0; visual < n; ++visual) {
    const int logical = order[static_cast<std::size_t>(visual)];
    const int from = visualIndex(logical);
    if (from != visual) moveSection(from, visual);
  }
  m_bRestoring = false;
  return true;
}

void CMFCHeaderCtrlEx::ResetColumnOrder() {
  std::vector<int> identity(static_cast<std::size_t>(count()));
  for (int i = 0; i < count(); ++i) identity[static_cast<std::size_t>(i)] = i;
  SetColumnOrder(identity);
}

bool CMFCHeaderCtrlEx::IsColumnOrderChanged() const {
  for (int visual = 0; visual < count(); ++visual) {
    if (logicalIndex(visual) != visual) return true;
  }
  return false;
}

int CMFCHeaderCtrlEx::HeightForFont(const QFont& font) const {
  const QFontMetrics metrics(font);
  QStyleOptionHeader option;
  option.initFrom(this);
  option.orientation = Qt::Horizontal;
  option.fontMetrics = metrics;
  option.text = QStringLiteral("Xg");  // the height of a title does not depend on its letters
  const QSize section = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
  // Line height plus non-negative leading plus one pixel is the lower bound when the style's
  // section comes out shorter.
  return std::max(section.height(), metrics.height() + std::max(metrics.leading(), 0) + 1);
}

QSize CMFCHeaderCtrlEx::sizeHint() const {
  return QSize(length(), m_nHeaderHeight);
}

void CMFCHeaderCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
  // A drop over the left half of the first column would put the dragged column before it: refused,
  // and the column returns to its place (the header itself would put it right after the first).
  // Over the right half the column goes to the second place, as the header does anyway.
  const int first = logicalIndex(0);
  // The base release handler emits sectionMoved synchronously, so OnSectionMoved sees this flag;
  // clearing it right after keeps later programmatic moves from being refused.
  m_bDropOnFirst =
      count() > 0 && event->position().x() < sectionViewportPosition(first) + sectionSize(first) / 2;
  QHeaderView::mouseReleaseEvent(event);
  m_bDropOnFirst = false;
}

void CMFCHeaderCtrlEx::OnSectionMoved(int logical, int oldVisual, int newVisual) {
  // Skips moves this class makes itself, including the undo below, which would otherwise re-enter
  // this check.
  if (m_bRestoring) return;
  // The first column stays first: a drag of it, or a drop on or before it, is undone.
  if (logical == 0 || newVisual == 0 || m_bDropOnFirst) {
    m_bRestoring = true;
    // Moving from newVisual back to oldVisual restores the previous place; the sectionMoved this
    // emits is ignored through m_bRestoring.
    moveSection(newVisual, oldVisual);
    m_bRestoring = false;
  }
}

} // namespace zev
