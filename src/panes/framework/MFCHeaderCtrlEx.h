// The header of CMFCListCtrlEx: one section per column, the first column pinned at the left,
// the others dragged to any other place, no sorting, and a height that follows the list's font
// (HeightForFont; 12 pixels before any font is set).
#pragma once

#include <QHeaderView>
#include <QString>

#include <vector>

namespace zev {

class CHeaderColumnsModel;

class CMFCHeaderCtrlEx : public QHeaderView {
  Q_OBJECT
public:
  explicit CMFCHeaderCtrlEx(QWidget* parent = nullptr);
  ~CMFCHeaderCtrlEx() override;

  // format: LVCFMT_LEFT 0, LVCFMT_RIGHT 1, LVCFMT_CENTER 2 (CMFCListCtrlEx.h).
  void InsertColumn(int column, const QString& title, int format, int width);
  void RemoveAllColumns();
  int GetColumnCount() const;
  int GetColumnFormat(int column) const;
  QString GetColumnTitle(int column) const;

  // Column (logical index) at each display place.
  std::vector<int> GetColumnOrder() const;
  // Applies an order; refused (false) unless it is a permutation with column 0 first.
  bool SetColumnOrder(const std::vector<int>& order);
  // The order 0, 1, .. n - 1.
  void ResetColumnOrder();
  // True when any column is away from its original place (the reset command is then enabled).
  bool IsColumnOrderChanged() const;

  // The height that shows a title of the font whole and vertically centred: one line of the font
  // with the style's margins above and below (at least the line + 1 pixel). It depends on the
  // font (and the style) only, never on the titles.
  int HeightForFont(const QFont& font) const;

  int m_nHeaderHeight = 12;
  QSize sizeHint() const override;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void OnSectionMoved(int logical, int oldVisual, int newVisual);

  CHeaderColumnsModel* m_pColumns;
  bool m_bRestoring = false;
  bool m_bDropOnFirst = false;  // a drag is being dropped before the first column
};

} // namespace zev
