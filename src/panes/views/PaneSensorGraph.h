// The "Channel Graph" pane: the current channel's readings over the document's display window,
// with the value and time grids, the three alarm levels, the cursor line, the alarm legend and
// the cursor box, above a horizontal scroll bar that slides the window along the record.
//
// The pane keeps its own copy of what it draws from the document (GraphDocumentCopy), refreshed
// by OnUpdate, so drawing, printing and copying read only that copy plus the document's readings.
// All arithmetic lives in the Qt-free Graph* files; this class turns events into calls on it and
// paints the plan it returns.
//
// Set-up: construct, SetDocument(). The view forwards every document update to OnUpdate (the pane
// may also be registered with the document directly: it moves the cursor with a null sender, so
// it hears about its own clicks either way).
#pragma once

#include "panes/framework/DockablePaneEx.h"
#include "panes/views/GraphInteractionLogic.h"
#include "panes/views/GraphLayout.h"

#include "document/ZevSensorLogsDoc.h"

#include <QWidget>

#include <functional>

class QMenu;
class QMimeData;
class QScrollBar;

namespace zev {

class CPaneSensorGraph;

// The drawing surface above the scroll bar; it hands its events to the pane.
class CGraphCanvas final : public QWidget {
  Q_OBJECT
public:
  explicit CGraphCanvas(CPaneSensorGraph& pane, QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  CPaneSensorGraph& m_pane;
};

class CPaneSensorGraph : public CDockablePaneEx, public IDocumentObserver {
  Q_OBJECT
public:
  explicit CPaneSensorGraph(QWidget* parent = nullptr);
  ~CPaneSensorGraph() override;

  // The document (not owned; null: none, drawn like a document without a log) and the
  // application's time-format preference (0 12-hour, 1 24-hour).
  void SetDocument(CZevSensorLogsDoc* doc, std::function<int()> timeFormat);
  CZevSensorLogsDoc* GetDocument() const { return m_pDocument; }

  // --- updates from the document ----------------------------------------------------------------
  // Every hint refreshes the cursor copy and the caption; hints 0, 1, 2 and 4 also refresh the
  // window, the configuration copies and the scroll bar. Without a loaded log: caption only.
  void OnUpdate(IDocumentObserver* sender, int hint) override;
  // Refreshes every copy and the scroll bar from a document with a loaded log.
  void UpdateFromDocument();

  // --- drawing ----------------------------------------------------------------------------------
  // Paints the whole graph into rect on any device (the pane, an image, a printer page, an SVG
  // generator), measuring text with font on that device and scaling pens by its resolution
  // against the screen's. Returns the layout of that drawing. Only the pane's own screen paint
  // keeps the layout for clicks, wheel and minimum height: a print or copy leaves it alone.
  GraphLayout Draw(QPainter& painter, const QRect& rect, const QFont& font) const;
  // The plan Draw paints, for the same target.
  GraphPlan PlanDrawing(const QPaintDevice& device, const QRect& rect, const QFont& font) const;

  // --- CDockablePaneEx --------------------------------------------------------------------------
  void OnFontChanged() override;
  int GetMinimumHeight() const override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, bool& enabled) const override;

  // --- interaction ------------------------------------------------------------------------------
  // A left click at a point of the drawing surface: moves the cursor to the nearest second.
  void OnLButtonDown(const QPoint& pos);
  // One wheel event (zDelta in eighths of a degree, 120 a notch; positive away from the user).
  void OnMouseWheel(int zDelta, bool ctrl, bool shift);
  // The context menu for a point of the drawing surface; from the keyboard the point is the
  // surface's top-left corner plus (5, 5). Shown only inside the plot's vertical band.
  void OnContextMenu(const QPoint& pos, bool fromKeyboard);
  // Menu 349 as shown (enabled states included); the caller owns it.
  QMenu* BuildContextMenu();
  // Puts the graph on the clipboard as SVG and PNG of the same drawing. False (clipboard
  // unchanged) when nothing could be drawn, e.g. for an empty surface.
  bool OnEditCopy();
  // The clipboard contents OnEditCopy sets, or null; the caller owns it.
  QMimeData* CreateClipboardData() const;
  void OnZoomIn();
  void OnZoomOut();
  void OnZoomReset();

  // --- state --------------------------------------------------------------------------------------
  const GraphDocumentCopy& GetDocumentCopy() const { return m_copy; }
  // The layout of the last graph painted on screen (115-pixel legend and an empty plot before
  // any); a background-only paint renews only the rectangle and the legend height.
  const GraphLayout& GetScreenLayout() const { return m_screenLayout; }
  CGraphCanvas* GetCanvas() const { return m_canvas; }
  QScrollBar* GetScrollBar() const { return m_scrollBar; }

protected:
  // Wheel turns over the scroll bar move the window like those over the graph.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class CGraphCanvas;

  GraphPlan DrawPlan(QPainter& painter, const QRect& rect, const QFont& font) const;
  void PaintScreen(QPainter& painter);
  void OnScrollAction(int action);
  void ZoomTo(int commandId);
  bool IsLogLoaded() const;
  int TimeFormat() const;
  int ScreenDpiY() const;
  GraphNavigation Navigation() const;
  void Apply(const GraphAction& action);
  void Invalidate();

  CZevSensorLogsDoc* m_pDocument = nullptr;
  std::function<int()> m_timeFormat;

  GraphDocumentCopy m_copy;
  GraphLayout m_screenLayout;

  QWidget* m_body = nullptr;
  CGraphCanvas* m_canvas = nullptr;
  QScrollBar* m_scrollBar = nullptr;
};

} // namespace zev
