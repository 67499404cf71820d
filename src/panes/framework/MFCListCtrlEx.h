// The report list of every list pane and of the sensor list: a virtual list that holds no rows.
// It paints only the rows in view and asks its owner for the text of each visible cell; a table
// of any size costs the same. The owner also keeps the selection (the list asks it which rows are
// selected and reports every change to it, the way an owner-data report list does).
//
// Look and behaviour: a header (CMFCHeaderCtrlEx) whose first column stays first and whose other
// columns can be dragged; gridlines; full-row selection; one highlight row painted in the caption
// colours (the list panes' cursor row); keyboard navigation with Shift and Ctrl selection.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>

#include <vector>

namespace zev {

class CMFCHeaderCtrlEx;

// Column alignments.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
Qt::Alignment AlignmentOfFormat(int format);

class IListCtrlOwner {
public:
  virtual ~IListCtrlOwner() = default;
  // Text of one cell of a visible row; never null. The list copies it before the next call.
  virtual const char16_t* GetItemText(int item, int column) = 0;
  // The list is about to ask for the texts of rows from .. to.
  virtual void OnCacheHint(int from, int to) { (void)from; (void)to; }
  virtual bool IsItemSelected(int item) const = 0;
  // The selected state of one item changed (item -1: every item at once).
  virtual void OnItemChanged(int item, bool selectedNow, bool selectedBefore) = 0;
  // A block from .. to was selected at once (Shift with a click or a key).
  virtual void OnBlockStateChanged(int from, int to, bool selectedNow, bool selectedBefore) = 0;
  // A left click on item (-1 below the last row): pressed and released there without a drag.
  virtual void OnItemClick(int item) { (void)item; }
  // A search typed into the list (a printable key): the item to select and focus, -1 for none.
  virtual int OnFindItem(const QString& text) {
    (void)text;
    return -1;
  }
  // A context menu is asked for at a screen point (fromKeyboard: the menu key or Shift+F10).
  virtual void OnListContextMenu(const QPoint& globalPos, bool fromKeyboard) {
    (void)globalPos;
    (void)fromKeyboard;
  }
};

class CMFCListCtrlEx : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit CMFCListCtrlEx(QWidget* parent = nullptr);
  ~CMFCListCtrlEx() override;

  void SetOwner(IListCtrlOwner* owner) { m_pOwner = owner; }
  CMFCHeaderCtrlEx* GetHeaderCtrl() const { return m_pHeader; }

  // Columns.
  void InsertColumn(int column, const QString& title, int format, int width);
  void DeleteAllColumns();
  int GetColumnCount() const;
  void SetColumnWidth(int column, int width);
  int GetColumnWidth(int column) const;
  std::vector<int> GetColumnOrder() const;
  void ResetColumnOrder();
  // Enabled state of the reset command: the order differs from 0, 1, .. n - 1.
  bool OnUpdateResetColumnOrder() const;

  // Pixels a column needs to show a cell text uncut in the list's font: the text plus the inset
  // cells are painted with on both sides and the gridline at the column's right edge (0 for an
  // empty text). A narrower column shows the text cut with an ellipsis.
  int GetCellWidthForText(const QString& text) const;
  // Pixels the header needs to show a column's title uncut, its style's margins included (0 for
  // no such column).
  int GetHeaderWidthForTitle(int column) const;

  // Items: only a count. Changing it neither repaints everything nor scrolls (the top row is
  // only kept inside the new count).
  void SetItemCount(int count);
  int GetItemCount() const { return m_nItemCount; }

  // The font of the rows and the header; the header becomes as tall as the style needs to draw a
  // title in it whole (CMFCHeaderCtrlEx::HeightForFont).
  void SetListFont(const QFont& font, bool redraw);
  int GetRowHeight() const { return m_nRowHeight; }

  // The highlight row, painted in the caption colours; -1 marks none. Set by the owner.
  int m_nHighlightRow = -1;
  void SetHighlightRow(int row);
  virtual QColor OnGetCellBkColor(int row, int column) const;
  virtual QColor OnGetCellTextColor(int row, int column) const;
  static QColor CaptionColor();
  static QColor CaptionTextColor();

  // Scrolling and hit testing.
  int GetTopIndex() const;
  // Rows wholly visible.
  int GetCountPerPage() const;
  // Scrolls so that the row is wholly visible (partialOk: a partly visible row is enough), and
  // keeps it so while the list is resized, until the user scrolls or the item count changes.
  void EnsureVisible(int row, bool partialOk);
  // Item under a point of the viewport, -1 for none.
  int HitTest(const QPoint& viewportPos) const;
  QRect GetItemRect(int row) const;  // in viewport coordinates

  // Selection and focus, reported to the owner. item -1: every item.
  void SetItemSelected(int item, bool selected);
  int GetFocusedItem() const { return m_nFocusRow; }
  void SetFocusedItem(int item);

  void Invalidate();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void UpdateGeometries();
  void UpdateScrollBars();
  void UpdateRowHeight();
  void SelectOnly(int item);
  void SelectBlock(int from, int to);
  void MoveFocusTo(int item, Qt::KeyboardModifiers modifiers);
  void ScrollToRow(int row, bool partialOk);

  CMFCHeaderCtrlEx* m_pHeader;
  IListCtrlOwner* m_pOwner = nullptr;
  int m_nItemCount = 0;
  int m_nRowHeight = 16;
  int m_nFocusRow = -1;
  int m_nAnchorRow = -1;
  int m_nHintFrom = -1;
  int m_nHintTo = -1;
  bool m_bLeftPressed = false;
  int m_nPressRow = -1;   // item under the left button's press (-1: none)
  QPoint m_ptPress;       // where it was pressed, in viewport coordinates
  int m_nPendingVisibleRow = -1;  // the row EnsureVisible keeps in view while the list is resized
  bool m_bPendingPartialOk = false;
};

} // namespace zev
