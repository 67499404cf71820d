// The one top-level window: the ribbon, the view with the sensor list in the middle, the nine
// dockable panes around it, the progress dialog of exports and copies, the shared font and the
// list of visible panes in the order they became visible.
//
// Commands from the ribbon, the menus and the accelerators all come to OnCmdMsg, which offers
// them along the route of CommandRouting.h; QueryCommand asks the same route whether a command is
// enabled (and checked), and UpdateCommandUI applies the answers to the ribbon.
#pragma once

// Qt first: moc cannot read the standard <compare> when it comes before any Qt header.
#include <QFont>
#include <QMainWindow>

#include "app/PaneLayoutLogic.h"
#include "app/RibbonBar.h"
#include "panes/framework/DockablePaneEx.h"
#include "panes/framework/VisiblePaneList.h"


#include <array>

class QAction;
class QComboBox;
class QFontComboBox;

namespace zev {

class CDlgBackgroundStatus;
class CListControlVirtualPane;
class CPaneSensorGraph;
class CPrintPreview;
class CZevSensorLogsApp;
class CZevSensorLogsView;

class CMainFrame final : public QMainWindow, public IPaneFrame, private IPaneLayoutHost {
  Q_OBJECT
public:
  explicit CMainFrame(CZevSensorLogsApp& app, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Builds the view, the ribbon, the panes (docked at the bottom), the progress dialog; applies the
  // stored look and presets the ribbon combos.
  void Create();

  // --- panes -------------------------------------------------------------------------------------
  // The pane of a PANE_INDEX; null for a slot whose pane is not part of the build.
  CDockablePaneEx* GetPane(int index) const;
  CPaneSensorGraph* GetGraphPane() const;
  // A list pane (every index but PANE_GRAPH), or null.
  CListControlVirtualPane* GetListPane(int index) const;
  // The pane holding the keyboard focus, or -1.
  int GetFocusedPaneIndex() const override;
  bool IsPaneVisible(int pane) const override;
  void CollectVisiblePanes();
  void TogglePane(int index);
  void ResetLayout();
  // True when the visible panes fit the frame (re-docking them at their least heights when that
  // is enough); false when they cannot all fit.
  bool RecalcPaneLayout() override;
  const CVisiblePaneList& GetVisiblePanes() const { return m_visiblePanes; }

  // The focus into a pane or the view, activating the window that holds it (a floating pane's
  // own, or the frame).
  void FocusPane(int pane, Qt::FocusReason reason);
  void FocusView(Qt::FocusReason reason);

  CZevSensorLogsView* GetActiveView() const { return m_pView; }
  CRibbonBar* GetRibbonBar() const { return m_wndRibbonBar; }

  // --- commands ----------------------------------------------------------------------------------
  // Runs a command along its route; false when nobody took it.
  bool OnCmdMsg(int id);
  // Enabled and checked state of a command as its route answers it (disabled when nobody does).
  RibbonCommandState QueryCommand(int id) const;
  // A command from an accelerator or a menu: run only when enabled.
  bool ExecuteIfEnabled(int id);
  void UpdateCommandUI();
  // Coalesces requests into one UpdateCommandUI when the event loop next runs.
  void ScheduleCommandUIUpdate();
  // Each pane's and the view's least height, and the frame's least size from them.
  void UpdateMinimumSizes();
  void ScheduleMinimumSizeUpdate();
  // Lowers the docked panes' least heights until the frame's least height fits in room pixels.
  void SqueezePaneHeights(int room);
  QAction* GetAccelerator(int id) const;

  // --- looks and fonts ---------------------------------------------------------------------------
  void OnApplicationLook(unsigned id);
  void UpdateFonts();
  void OnComboFontName();
  void OnComboFontSize();
  void OnComboTimeFormat();
  // Puts the preferences into the three combos.
  void PresetCombos();
  int GetFontAverageWidth() const { return m_nFontAverageWidth; }
  QFontComboBox* GetFontNameCombo() const { return m_pFontCombo; }
  QComboBox* GetFontSizeCombo() const { return m_pSizeCombo; }
  QComboBox* GetTimeFormatCombo() const { return m_pTimeCombo; }

  void SetRecentFiles(const QStringList& files);
  // Window title for a document path (empty: no log).
  void UpdateTitle(const QString& path);

  // --- IPaneFrame --------------------------------------------------------------------------------
  int FindPaneIndex(const CDockablePaneEx* pane) const override;
  CVisiblePaneList& GetVisiblePaneList() override { return m_visiblePanes; }
  QFont GetSharedFont() const override { return m_fontShared; }
  CDlgBackgroundStatus* GetBackgroundStatusDialog() override { return m_dlgBackgroundStatus; }
  IMessageSink* GetMessageSink() override;
  // The print commands of the panes, handled by the view.
  void OnFilePrint() override;
  bool OnUpdatePrintCommands() const override;

  // --- print preview (PrintFrame.cpp) -------------------------------------------------------------
  // Lays the view's print kind out for the application's printer and shows the preview in place
  // of the panes with the ribbon's Print Preview category; "Command failed." when it cannot.
  void StartPrintPreview();
  // Back to the panes as they were.
  void ClosePrintPreview();
  bool IsPrintPreviewOpen() const { return m_pPrintPreview != nullptr; }
  CPrintPreview* GetPrintPreview() const { return m_pPrintPreview; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void CreateRibbon();
  void CreateAccelerators();
  bool CreateDockingWindows();
  void CreatePrintMenus(QMenu* applicationMenu);
  void CreatePrintPreviewCategory();
  bool OnPrintCommand(int id);
  void ShowPagesShownOnRibbon();
  bool OnUpdatePrintCommand(int id, RibbonCommandState& state) const;
  bool OnFrameCommand(int id);
  bool OnUpdateFrameCommand(int id, RibbonCommandState& state) const;
  void DockDefault(CDockablePaneEx* pane, Qt::DockWidgetArea area);
  int LeastListHeight() const;

  // IPaneLayoutHost
  int GetPaneAlignment(int pane) const override;
  void ShowPane(int pane, bool show, bool delay, bool activate) override;
  void RecalcLayout() override;
  void FocusFrame() override;
  void FocusPane(int pane) override;
  void FocusView() override;

  CZevSensorLogsApp& m_app;
  CRibbonBar* m_wndRibbonBar = nullptr;
  std::array<CDockablePaneEx*, PANE_COUNT> m_panes{};
  CDlgBackgroundStatus* m_dlgBackgroundStatus = nullptr;
  QFont m_fontShared;
  int m_nFontAverageWidth = 0;
  std::array<QRect, PANE_COUNT> m_rectPaneWindows{};
  CVisiblePaneList m_visiblePanes;
  CZevSensorLogsView* m_pView = nullptr;

  QFontComboBox* m_pFontCombo = nullptr;
  QComboBox* m_pSizeCombo = nullptr;
  QComboBox* m_pTimeCombo = nullptr;
  std::array<QAction*, 4> m_recentActions{};
  QAction* m_pRecentSeparator = nullptr;
  std::vector<QAction*> m_accelerators;
  bool m_bCommandUIPending = false;
  bool m_bMinimumSizePending = false;
  CPrintPreview* m_pPrintPreview = nullptr;
  QByteArray m_previewDockState;
  int m_nPrintPreviewCategory = -1;
  int m_nFocusedPaneBeforePreview = -1;  // -1: the view
  // The frame's size before a font change made it grow, and its size after.
  QSize m_sizeBeforeFont;
  QSize m_sizeAfterFont;
};

} // namespace zev
