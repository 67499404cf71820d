#include "app/MainFrame.h"

#include "app/AppCommandIds.h"
#include "app/AppLooks.h"
#include "app/CommandRouting.h"
#include "app/PaneFactory.h"
#include "app/Preferences.h"
#include "app/ZevSensorLogsApp.h"
#include "app/ZevSensorLogsView.h"
#include "panes/framework/DlgBackgroundStatus.h"
#include "panes/framework/ListControlVirtualPane.h"
#include "panes/framework/MFCHeaderCtrlEx.h"
#include "panes/views/PaneSensorGraph.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

namespace zev {

namespace {

QString ToQ(const char16_t* text) { return QString::fromUtf16(text); }

int AlignmentOfArea(Qt::DockWidgetArea area) {
  switch (area) {
    case Qt::LeftDockWidgetArea: return PANE_ALIGN_LEFT;
    case Qt::RightDockWidgetArea: return PANE_ALIGN_RIGHT;
    case Qt::TopDockWidgetArea: return PANE_ALIGN_TOP;
    case Qt::BottomDockWidgetArea: return PANE_ALIGN_BOTTOM;
    default: return 0;
  }
}

QColor Rgb(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

} // namespace

CMainFrame::CMainFrame(CZevSensorLogsApp& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
  setObjectName(QStringLiteral("MainFrame"));
  // The look is the frame's to read, once, as it is built.
  m_app.m_nAppLook = LoadApplicationLook(m_app.GetSettings());
}

CMainFrame::~CMainFrame() {
  if (m_dlgBackgroundStatus != nullptr) m_dlgBackgroundStatus->CancelAndJoin();
  ClosePrintPreview();
  // The widgets below go away after this frame's own part: a focus change or a pane hidden on
  // the way must not call back into it.
  qApp->disconnect(this);
  if (QScreen* s = screen()) s->disconnect(this);
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void CMainFrame::Create() {
  m_pView = new CZevSensorLogsView(m_app, *this, this);
  setCentralWidget(m_pView);
  UpdateFonts();

  CreateRibbon();
  CreateAccelerators();

  // The bottom panes span the whole width; the side ones sit beside the view only.
  setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
  setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
  // Showing a pane never makes the frame grow past its size: the fit rule makes room instead.
  if (layout() != nullptr) layout()->setSizeConstraint(QLayout::SetNoConstraint);

  CreateDockingWindows();
  for (int i = 0; i < PANE_COUNT; ++i)
    if (m_panes[i] != nullptr) addDockWidget(Qt::BottomDockWidgetArea, m_panes[i], Qt::Vertical);

  m_dlgBackgroundStatus = new CDlgBackgroundStatus(this);
  connect(m_dlgBackgroundStatus, &CDlgBackgroundStatus::JobEnded, this, [this] { ScheduleCommandUIUpdate(); });

  OnApplicationLook(m_app.m_nAppLook);
  PresetCombos();
  m_visiblePanes = CVisiblePaneList{};

  connect(qApp, &QApplication::focusChanged, this, [this] { ScheduleCommandUIUpdate(); });
  if (QScreen* s = screen())
    connect(s, &QScreen::logicalDotsPerInchChanged, this, [this] { UpdateFonts(); });
  UpdateTitle(QString());
}

bool CMainFrame::CreateDockingWindows() {
  const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
  for (int index : kPaneCreationOrder) {
    CDockablePaneEx* pane = CreatePane(index, this);
    m_panes[index] = pane;
    if (pane == nullptr) continue;
    const PaneDescriptor& d = kPaneTable[index];
    pane->setObjectName(QString::fromLatin1(d.objectName));
    if (pane->windowTitle().isEmpty()) pane->setWindowTitle(ToQ(d.caption));
    pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    pane->setMinimumSize(kPaneMinWidth, kPaneMinHeight);
    pane->setWindowIcon(icon);
    connect(pane, &QDockWidget::visibilityChanged, this, [this] {
      ScheduleCommandUIUpdate();
      ScheduleMinimumSizeUpdate();
    });
    connect(pane, &QDockWidget::dockLocationChanged, this, [this] { ScheduleMinimumSizeUpdate(); });
    connect(pane, &QDockWidget::topLevelChanged, this, [this] { ScheduleMinimumSizeUpdate(); });
    if (auto* graph = dynamic_cast<CPaneSensorGraph*>(pane)) {
      graph->SetDocument(&m_app.GetDocument(), [app = &m_app] { return app->m_preferencesTimeFormat; });
    } else if (auto* list = dynamic_cast<CListControlVirtualPane*>(pane)) {
      list->Create();
      list->AttachDocument(m_app.GetDocument(), [app = &m_app] { return app->m_preferencesTimeFormat; });
    }
  }
  return true;
}

// --- ribbon and accelerators ----------------------------------------------------------------

void CMainFrame::CreateRibbon() {
  m_wndRibbonBar = new CRibbonBar(this);
  setMenuWidget(m_wndRibbonBar);
  CRibbonBar& ribbon = *m_wndRibbonBar;

  QMenu* app = ribbon.GetApplicationMenu();
  ribbon.AddMenuCommand(app, ID_FILE_NEW, QStringLiteral("&New"));
  ribbon.AddMenuCommand(app, ID_FILE_OPEN, QStringLiteral("&Open...\tCtrl+O"));
  CreatePrintMenus(app);
  m_pRecentSeparator = app->addSeparator();
  for (int i = 0; i < kRecentFileCount; ++i) {
    m_recentActions[i] = ribbon.AddMenuCommand(app, ID_FILE_MRU_FILE1 + i, QString());
    m_recentActions[i]->setVisible(false);
  }
  app->addSeparator();
  ribbon.AddMenuCommand(app, ID_PREFERENCES, QStringLiteral("&Preferences..."));
  app->addSeparator();
  ribbon.AddMenuCommand(app, ID_APP_ABOUT, QStringLiteral("&About ZEV Sensor Logs..."));
  app->addSeparator();
  ribbon.AddMenuCommand(app, ID_APP_EXIT, QStringLiteral("E&xit"));

  // The looks are one choice among eleven: the menu marks them as radio items. Which one is
  // checked still comes from the command's update, like every other check mark.
  auto* looks = new QActionGroup(this);
  looks->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (unsigned look : kStyleMenuOrder)
    looks->addAction(ribbon.AddMenuCommand(ribbon.GetStyleMenu(), static_cast<int>(look),
                                           ToQ(GetAppLookPreset(look).menuText), true));
  ribbon.AddTabRowButton(ID_APP_ABOUT, QStringLiteral("?"), QStringLiteral("About ZEV Sensor Logs"));

  const int home = ribbon.AddCategory(QStringLiteral("Home"));
  CRibbonPanel* display = ribbon.AddPanel(home, QStringLiteral("Display"));
  ribbon.AddButton(display, ID_EDIT_DISPLAY_START, QStringLiteral("Display Start Time"), false, false, 0);
  ribbon.AddButton(display, ID_EDIT_DISPLAY_CURSOR, QStringLiteral("Display Cursor Time"), false, false, 0);
  ribbon.AddButton(display, ID_EDIT_DISPLAY_END, QStringLiteral("Display Stop Time"), false, false, 0);

  CRibbonPanel* view = ribbon.AddPanel(home, QStringLiteral("View"));
  // Nine small toggles, three to a column: graph, readings and events first; the two long relay
  // names share the last column. So the whole Home category fits the default frame width, also
  // with the longer 12-hour times on the display buttons.
  for (const PaneDescriptor& d : kPaneTable) {
    int column = 1;
    if (d.index == PANE_GRAPH || d.index == PANE_TABLE || d.index == PANE_EVENT)
      column = 0;
    else if (d.index == PANE_MAIN_RELAYS_CONFIGURATIONS || d.index == PANE_CARD_RELAYS_CONFIGURATIONS ||
             d.index == PANE_HARDWARE_STATE)
      column = 2;
    ribbon.AddButton(view, d.toggleCommand, ToQ(d.buttonText), false, true, column);
  }

  CRibbonPanel* window = ribbon.AddPanel(home, QStringLiteral("Window"));
  ribbon.AddButton(window, ID_BUTTON_WINDOW_RESET_LAYOUT, QStringLiteral("Reset Layout"), false, false, 0);
  ribbon.AddButton(window, ID_NEXT_PANE, QStringLiteral("Next Pane"), false, false, 0);
  ribbon.AddButton(window, ID_PREV_PANE, QStringLiteral("Prev Pane"), false, false, 0);

  CRibbonPanel* exportPanel = ribbon.AddPanel(home, QStringLiteral("Export"));
  auto* exportMenu = new QMenu(this);
  exportMenu->addSection(QStringLiteral("Export pane"));
  ribbon.AddMenuCommand(exportMenu, ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST, QStringLiteral("Sensor List"));
  for (int index : {PANE_EVENT, PANE_TABLE, PANE_GRAPH, PANE_CONFIGURATION, PANE_CALIBRATION,
                    PANE_MAIN_RELAYS_CONFIGURATIONS, PANE_CARD_RELAYS_CONFIGURATIONS, PANE_SYSTEM_SETTING,
                    PANE_HARDWARE_STATE}) {
    const PaneDescriptor& d = kPaneTable[index];
    if (d.exportCommand != 0) ribbon.AddMenuCommand(exportMenu, d.exportCommand, ToQ(d.exportText));
  }
  // Two lines under the (absent) icon, like the other large buttons, to keep the panel narrow.
  ribbon.AddMenuButton(exportPanel, ID_BUTTON_EXPORT_TO_EXCEL, QStringLiteral("Export to\nExcel"), exportMenu);

  const int settings = ribbon.AddCategory(QStringLiteral("Settings"));
  CRibbonPanel* fontPanel = ribbon.AddPanel(settings, QStringLiteral("Font"));
  m_pFontCombo = new QFontComboBox;
  m_pFontCombo->setFontFilters(QFontComboBox::ScalableFonts);
  m_pFontCombo->setEditable(true);
  m_pFontCombo->setInsertPolicy(QComboBox::NoInsert);
  ribbon.AddCombo(fontPanel, ID_COMBO_FONT_NAME, QString(), m_pFontCombo, 170, 0);
  m_pSizeCombo = new QComboBox;
  m_pSizeCombo->setEditable(true);
  m_pSizeCombo->setInsertPolicy(QComboBox::NoInsert);
  for (int size : kFontSizes) m_pSizeCombo->addItem(QString::number(size));
  ribbon.AddCombo(fontPanel, ID_COMBO_FONT_SIZE, QString(), m_pSizeCombo, 108, 0);

  CRibbonPanel* options = ribbon.AddPanel(settings, QStringLiteral("Options"));
  m_pTimeCombo = new QComboBox;
  m_pTimeCombo->setEditable(true);
  m_pTimeCombo->setInsertPolicy(QComboBox::NoInsert);
  for (const char* name : kTimeFormatNames) m_pTimeCombo->addItem(QString::fromLatin1(name));
  ribbon.AddCombo(options, ID_COMBO_TIME_FORMAT, QStringLiteral("Time"), m_pTimeCombo, 90);

  // A choice from a list applies at once; typed text when Enter is pressed.
  connect(m_pFontCombo, &QComboBox::activated, this, [this] { ExecuteIfEnabled(ID_COMBO_FONT_NAME); });
  connect(m_pFontCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    // A typed name that matched an entry was applied through activated already.
    if (m_pFontCombo->lineEdit()->text() != QString::fromStdString(m_app.m_preferencesFontName))
      ExecuteIfEnabled(ID_COMBO_FONT_NAME);
  });
  connect(m_pSizeCombo, &QComboBox::activated, this, [this] { ExecuteIfEnabled(ID_COMBO_FONT_SIZE); });
  connect(m_pSizeCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    if (m_pSizeCombo->lineEdit()->text() != QString::number(m_app.m_preferencesFontSize))
      ExecuteIfEnabled(ID_COMBO_FONT_SIZE);
  });
  connect(m_pTimeCombo, &QComboBox::activated, this, [this] { ExecuteIfEnabled(ID_COMBO_TIME_FORMAT); });
  connect(m_pTimeCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    if (m_pTimeCombo->lineEdit()->text() != m_pTimeCombo->itemText(m_app.m_preferencesTimeFormat))
      ExecuteIfEnabled(ID_COMBO_TIME_FORMAT);
  });

  CreatePrintPreviewCategory();
  ribbon.SetActiveCategory(home);
  ribbon.FitHeight();
  connect(&ribbon, &CRibbonBar::CommandTriggered, this, [this](int id) {
    OnCmdMsg(id);
    UpdateCommandUI();
  });
}

void CMainFrame::CreateAccelerators() {
  const struct {
    int id;
    QKeySequence keys;
  } table[] = {
      {ID_EDIT_COPY, QKeySequence(Qt::CTRL | Qt::Key_C)},
      {ID_EDIT_COPY, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
      {ID_EDIT_SELECT_ALL, QKeySequence(Qt::CTRL | Qt::Key_A)},
      {ID_FILE_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O)},
      // Ctrl+P prints, as the menus show beside their Print item.
      {ID_FILE_PRINT, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {ID_NEXT_PANE, QKeySequence(Qt::Key_F6)},
      {ID_PREV_PANE, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
  };
  for (const auto& entry : table) {
    auto* action = new QAction(this);
    action->setShortcut(entry.keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setData(entry.id);
    const int id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { ExecuteIfEnabled(id); });
    addAction(action);
    m_accelerators.push_back(action);
  }
}

QAction* CMainFrame::GetAccelerator(int id) const {
  for (QAction* action : m_accelerators)
    if (action->data().toInt() == id) return action;
  return nullptr;
}

void CMainFrame::SetRecentFiles(const QStringList& files) {
  for (int i = 0; i < kRecentFileCount; ++i) {
    QAction* action = m_recentActions[i];
    if (action == nullptr) continue;
    if (i < files.size()) {
      action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
      action->setToolTip(files[i]);
      action->setVisible(true);
    } else {
      action->setVisible(false);
    }
  }
  if (m_pRecentSeparator != nullptr) m_pRecentSeparator->setVisible(!files.isEmpty());
}

void CMainFrame::UpdateTitle(const QString& path) {
  const QString name = path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path).fileName();
  setWindowTitle(QStringLiteral("%1 - ZEV Sensor Logs").arg(name));
}

// --- panes ---------------------------------------------------------------------------------------

CDockablePaneEx* CMainFrame::GetPane(int index) const {
  return index >= 0 && index < PANE_COUNT ? m_panes[index] : nullptr;
}

CPaneSensorGraph* CMainFrame::GetGraphPane() const { return dynamic_cast<CPaneSensorGraph*>(m_panes[PANE_GRAPH]); }

CListControlVirtualPane* CMainFrame::GetListPane(int index) const {
  if (index == PANE_GRAPH) return nullptr;
  return dynamic_cast<CListControlVirtualPane*>(GetPane(index));
}

int CMainFrame::FindPaneIndex(const CDockablePaneEx* pane) const {
  for (int i = 0; i < PANE_COUNT; ++i)
    if (pane != nullptr && m_panes[i] == pane) return i;
  return -1;
}

IMessageSink* CMainFrame::GetMessageSink() { return m_app.GetMessageSink(); }

int CMainFrame::GetFocusedPaneIndex() const {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return -1;
  for (int i = 0; i < PANE_COUNT; ++i) {
    const CDockablePaneEx* pane = m_panes[i];
    if (pane != nullptr && (pane == focus || pane->isAncestorOf(focus))) return i;
  }
  return -1;
}

bool CMainFrame::IsPaneVisible(int pane) const {
  const CDockablePaneEx* p = GetPane(pane);
  return p != nullptr && !p->isHidden();
}

int CMainFrame::GetPaneAlignment(int pane) const {
  const CDockablePaneEx* p = GetPane(pane);
  if (p == nullptr || p->isFloating()) return 0;
  return AlignmentOfArea(dockWidgetArea(const_cast<CDockablePaneEx*>(p)));
}

void CMainFrame::ShowPane(int pane, bool show, bool delay, bool activate) {
  (void)delay;  // the dock layout is always recalculated when the event loop next runs
  CDockablePaneEx* p = GetPane(pane);
  if (p == nullptr) return;
  p->setVisible(show);
  if (show && activate) p->raise();
}

void CMainFrame::RecalcLayout() {
  // Invalidated first: a dock shown again keeps the slot it had when hidden until the dock
  // layout is worked out anew, and would be drawn over its neighbour.
  if (layout() == nullptr) return;
  layout()->invalidate();
  layout()->activate();
}

void CMainFrame::FocusFrame() { setFocus(Qt::OtherFocusReason); }

namespace {
// A floating pane is a window of its own: the focus moves into it (or out of it, back to the
// frame) only when its window becomes the active one as well.
void ActivateAndFocus(QWidget* widget, Qt::FocusReason reason) {
  if (widget == nullptr) return;
  if (QWidget* window = widget->window(); window != nullptr && !window->isActiveWindow()) window->activateWindow();
  widget->setFocus(reason);
}
} // namespace

void CMainFrame::FocusPane(int pane) { FocusPane(pane, Qt::OtherFocusReason); }

void CMainFrame::FocusPane(int pane, Qt::FocusReason reason) { ActivateAndFocus(GetPane(pane), reason); }

void CMainFrame::FocusView() { FocusView(Qt::OtherFocusReason); }

void CMainFrame::FocusView(Qt::FocusReason reason) { ActivateAndFocus(m_pView, reason); }

void CMainFrame::CollectVisiblePanes() {
  m_visiblePanes = CVisiblePaneList{};
  for (int i = 0; i < PANE_COUNT; ++i)
    if (IsPaneVisible(i)) m_visiblePanes.Add(i);
}

void CMainFrame::TogglePane(int index) {
  if (GetPane(index) == nullptr) return;
  zev::TogglePane(*this, m_visiblePanes, index);
  ScheduleCommandUIUpdate();
}

int CMainFrame::LeastListHeight() const {
  const int header = m_pView->GetSensorList().GetHeaderCtrl()->height();
  const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return zev::LeastListHeight(header, scroll, 1);
}

bool CMainFrame::RecalcPaneLayout() {
  PaneFitInput input;
  input.minimized = isMinimized();
  if (input.minimized) return true;
  // Measure the layout as it stands now, with every show and hide so far applied.
  RecalcLayout();
  input.overflowing = minimumSizeHint().height() > height();
  input.viewHeight = m_pView->height();
  input.leastListHeight = LeastListHeight();
  input.availableHeight = height() - m_wndRibbonBar->height() - 20;
  for (int i = 0; i < PANE_COUNT; ++i) {
    CDockablePaneEx* pane = m_panes[i];
    if (pane == nullptr) continue;
    PaneGeometry& g = input.panes[i];
    g.counted = !pane->isHidden() && !pane->isFloating();
    g.alignment = GetPaneAlignment(i);
    const QRect rect(pane->mapToGlobal(QPoint(0, 0)), pane->size());
    m_rectPaneWindows[i] = rect;
    g.left = rect.left();
    g.top = rect.top();
    g.right = rect.left() + rect.width();
    g.bottom = rect.top() + rect.height();
    g.minHeight = pane->GetMinimumHeight();
  }
  const PaneFitResult fit = CheckPaneFit(input);
  if (!fit.fits) return false;
  if (fit.redock) {
    QList<QDockWidget*> docks;
    QList<int> heights;
    for (const std::vector<int>* list : {&fit.top, &fit.bottom}) {
      for (int i : *list) {
        docks << m_panes[i];
        heights << input.panes[i].minHeight;
      }
    }
    if (!docks.isEmpty()) resizeDocks(docks, heights, Qt::Vertical);
    RecalcLayout();
  }
  return true;
}

void CMainFrame::DockDefault(CDockablePaneEx* pane, Qt::DockWidgetArea area) {
  if (pane == nullptr) return;
  pane->setFloating(false);
  removeDockWidget(pane);
  addDockWidget(area, pane, Qt::Vertical);
}

void CMainFrame::ResetLayout() {
  if (isMinimized()) return;
  const bool maximized = isMaximized() || isFullScreen();
  QScreen* screen = this->screen();
  const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const QRect frame = frameGeometry();
  const int decorationWidth = frame.width() - width();
  const int decorationHeight = frame.height() - height();

  for (int index : kPaneCreationOrder)
    if (CDockablePaneEx* pane = m_panes[index]) pane->setFloating(false);
  for (int index : kPaneCreationOrder)
    if (CDockablePaneEx* pane = m_panes[index]) pane->hide();

  int clientWidth = width();
  int clientHeight = height();
  // The least size belongs to the panes shown until now; it is worked out again for the new
  // layout once the event loop runs.
  setMinimumSize(0, 0);
  ScheduleMinimumSizeUpdate();
  if (!maximized) {
    clientWidth = kDefaultFrameWidth - decorationWidth;
    clientHeight = std::max(work.y() + work.height() - frame.top() - decorationHeight, 200);
    resize(clientWidth, clientHeight);
  }
  RecalcLayout();

  const CMFCListCtrlEx& list = m_pView->GetSensorList();
  const int header = list.GetHeaderCtrl()->height();
  const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int L = zev::LeastListHeight(header, scroll, 1);
  DefaultLayoutInput in;
  in.availableHeight = clientHeight - m_wndRibbonBar->sizeHint().height() - 20;
  in.leastListHeight = L;
  in.wantedListHeight = WantedListHeight(m_pView->GetRowCount(), list.GetRowHeight(), header, scroll, 1, L);
  CDockablePaneEx* graph = m_panes[PANE_GRAPH];
  CDockablePaneEx* readings = m_panes[PANE_TABLE];
  CDockablePaneEx* events = m_panes[PANE_EVENT];
  in.graphMin = graph != nullptr ? graph->GetMinimumHeight() : 0;
  in.readingsMin = readings != nullptr ? readings->GetMinimumHeight() : 0;
  const DefaultLayout plan = ComputeDefaultLayout(in);

  QList<QDockWidget*> bottom;
  QList<int> heights;
  if (plan.showGraph && graph != nullptr) {
    DockDefault(graph, Qt::BottomDockWidgetArea);
    graph->show();
    bottom << graph;
    heights << plan.graphHeight;
  }
  if (plan.showReadings && readings != nullptr) {
    DockDefault(readings, Qt::BottomDockWidgetArea);
    readings->show();
    bottom << readings;
    heights << plan.readingsHeight;
  }
  if (events != nullptr) {
    DockDefault(events, Qt::RightDockWidgetArea);
    events->show();
  }
  RecalcLayout();
  if (!bottom.isEmpty()) resizeDocks(bottom, heights, Qt::Vertical);
  if (events != nullptr) resizeDocks({events}, {kDefaultEventsWidth}, Qt::Horizontal);
  RecalcLayout();
  CollectVisiblePanes();
  ScheduleCommandUIUpdate();
}

// --- commands -------------------------------------------------------------------------------------

bool CMainFrame::OnCmdMsg(int id) {
  std::array<bool, PANE_COUNT> hasWindow{};
  for (int i = 0; i < PANE_COUNT; ++i) hasWindow[i] = m_panes[i] != nullptr;
  for (const CommandRouteStep& step : RouteCommand(id, GetFocusedPaneIndex(), hasWindow)) {
    bool taken = false;
    switch (step.target) {
      case CommandTarget::Pane: taken = m_panes[step.pane]->OnCommand(id); break;
      case CommandTarget::View: taken = m_pView != nullptr && m_pView->OnCommand(id); break;
      case CommandTarget::Document: break;  // the document handles no command
      case CommandTarget::Frame: taken = OnFrameCommand(id); break;
      case CommandTarget::Application: taken = m_app.OnCommand(id); break;
    }
    if (taken) {
      ScheduleCommandUIUpdate();
      return true;
    }
  }
  return false;
}

RibbonCommandState CMainFrame::QueryCommand(int id) const {
  std::array<bool, PANE_COUNT> hasWindow{};
  for (int i = 0; i < PANE_COUNT; ++i) hasWindow[i] = m_panes[i] != nullptr;
  for (const CommandRouteStep& step : RouteCommand(id, GetFocusedPaneIndex(), hasWindow)) {
    RibbonCommandState state;
    bool taken = false;
    switch (step.target) {
      case CommandTarget::Pane: {
        bool enabled = false;
        taken = m_panes[step.pane]->OnUpdateCommand(id, enabled);
        state.enabled = enabled;
        break;
      }
      case CommandTarget::View: taken = m_pView != nullptr && m_pView->OnUpdateCommand(id, state); break;
      case CommandTarget::Document: break;
      case CommandTarget::Frame: taken = OnUpdateFrameCommand(id, state); break;
      case CommandTarget::Application: taken = m_app.OnUpdateCommand(id, state); break;
    }
    if (taken) return state;
  }
  return RibbonCommandState{};
}

bool CMainFrame::ExecuteIfEnabled(int id) {
  if (!QueryCommand(id).enabled) return false;
  return OnCmdMsg(id);
}

void CMainFrame::UpdateCommandUI() {
  m_bCommandUIPending = false;
  if (m_wndRibbonBar != nullptr) m_wndRibbonBar->UpdateCommandStates([this](int id) { return QueryCommand(id); });
  // Checked again when pressed; the preview has keys of its own.
  for (QAction* action : m_accelerators) action->setEnabled(!IsPrintPreviewOpen());
}

void CMainFrame::ScheduleCommandUIUpdate() {
  if (m_bCommandUIPending) return;
  m_bCommandUIPending = true;
  QMetaObject::invokeMethod(this, [this] { if (m_bCommandUIPending) UpdateCommandUI(); }, Qt::QueuedConnection);
}

bool CMainFrame::OnFrameCommand(int id) {
  if (OnPrintCommand(id)) return true;
  if (id >= ID_VIEW_APPLOOK_WIN_2000 && id <= ID_VIEW_APPLOOK_WINDOWS_7) {
    OnApplicationLook(static_cast<unsigned>(id));
  } else if (id == ID_EDIT_SELECT_ALL) {
    // Reached only when neither a focused pane nor the view took it: nothing to select.
  } else if (id == ID_COMBO_FONT_NAME) {
    OnComboFontName();
  } else if (id == ID_COMBO_FONT_SIZE) {
    OnComboFontSize();
  } else if (id == ID_COMBO_TIME_FORMAT) {
    OnComboTimeFormat();
  } else if (id == ID_BUTTON_WINDOW_RESET_LAYOUT) {
    ResetLayout();
  } else if (const int pane = PaneOfToggleCommand(id); pane >= 0) {
    TogglePane(pane);
  } else {
    return false;
  }
  return true;
}

bool CMainFrame::OnUpdateFrameCommand(int id, RibbonCommandState& state) const {
  if (OnUpdatePrintCommand(id, state)) return true;
  if (id >= ID_VIEW_APPLOOK_WIN_2000 && id <= ID_VIEW_APPLOOK_WINDOWS_7) {
    state.enabled = true;
    state.checked = static_cast<unsigned>(id) == m_app.m_nAppLook;
  } else if (id == ID_EDIT_SELECT_ALL || id == ID_COMBO_FONT_NAME || id == ID_COMBO_FONT_SIZE ||
             id == ID_COMBO_TIME_FORMAT || id == ID_BUTTON_WINDOW_RESET_LAYOUT) {
    state.enabled = true;
  } else if (id == ID_BUTTON_EXPORT_TO_EXCEL) {
    state.enabled = m_app.GetDocument().m_bLogLoaded;
  } else if (const int pane = PaneOfToggleCommand(id); pane >= 0) {
    state.enabled = m_panes[pane] != nullptr;
    state.checked = IsPaneVisible(pane);
  } else {
    return false;
  }
  return true;
}

// --- looks and fonts --------------------------------------------------------------------------------

void CMainFrame::OnApplicationLook(unsigned id) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_app.m_nAppLook = id;
  const AppLookPreset& look = GetAppLookPreset(id);
  if (QStyle* style = QStyleFactory::create(QString::fromLatin1(look.styleName))) {
    QApplication::setStyle(style);
  }
  QPalette palette = QApplication::style()->standardPalette();
  if (look.window != 0) {
    // Disabled widgets keep the look's backgrounds but get muted text: a command that does
    // nothing must not read as one that works.
    const struct {
      QPalette::ColorRole role;
      uint32_t enabled, disabled;
    } colours[] = {
        {QPalette::Window, look.window, look.window},
        {QPalette::WindowText, look.windowText, MutedColour(look.windowText, look.window)},
        {QPalette::Base, look.base, look.base},
        {QPalette::AlternateBase, look.alternateBase, look.alternateBase},
        {QPalette::Button, look.button, look.button},
        {QPalette::ButtonText, look.buttonText, MutedColour(look.buttonText, look.button)},
        {QPalette::Text, look.windowText, MutedColour(look.windowText, look.base)},
        {QPalette::Highlight, look.highlight, look.highlight},
        {QPalette::HighlightedText, look.highlightedText, MutedColour(look.highlightedText, look.highlight)},
        {QPalette::ToolTipBase, look.base, look.base},
        {QPalette::ToolTipText, look.windowText, look.windowText},
    };
    for (const auto& c : colours) {
      palette.setColor(QPalette::Active, c.role, Rgb(c.enabled));
      palette.setColor(QPalette::Inactive, c.role, Rgb(c.enabled));
      palette.setColor(QPalette::Disabled, c.role, Rgb(c.disabled));
    }
    // A disabled menu entry is drawn over a copy of itself in Light, one pixel lower: in the
    // menu's own base colour that copy no longer shows as a bright shadow on dark looks.
    palette.setColor(QPalette::Disabled, QPalette::Light, Rgb(look.base));
  }
  QApplication::setPalette(palette);
  if (m_wndRibbonBar != nullptr) m_wndRibbonBar->SetBackground(Rgb(look.ribbon));
  // The plain looks leave the docking mode as it was; the others switch smart docking on.
  if (look.smartDocking) setDockOptions(dockOptions() | QMainWindow::AnimatedDocks);
  UpdateFonts();
  update();
  for (QWidget* child : findChildren<QWidget*>()) child->update();
  // The look is stored at once, not with the other preferences at exit.
  SaveApplicationLook(m_app.GetSettings(), id);
  m_app.GetSettings().Sync();
  QApplication::restoreOverrideCursor();
}

void CMainFrame::UpdateFonts() {
  QFont font(QString::fromStdString(m_app.m_preferencesFontName));
  font.setPointSize(ClampFontSize(m_app.m_preferencesFontSize));
  m_fontShared = font;
  m_nFontAverageWidth = QFontMetrics(m_fontShared).averageCharWidth();
  // The size the user gave the frame, to return to once a smaller font no longer needs the room
  // a larger one made it grow to (UpdateMinimumSizes).
  if (isVisible() && !isMaximized() && !isFullScreen() && (!m_sizeBeforeFont.isValid() || size() != m_sizeAfterFont))
    m_sizeBeforeFont = size();
  if (m_pView != nullptr) m_pView->UpdateListFont();
  // Every pane, shown or not: the caption first, so that the pane's least height counts it.
  for (CDockablePaneEx* pane : m_panes) {
    if (pane == nullptr) continue;
    pane->UpdateCaptionFont();
    pane->OnFontChanged();
  }
  ScheduleMinimumSizeUpdate();
}

void CMainFrame::UpdateMinimumSizes() {
  m_bMinimumSizePending = false;
  if (m_pView == nullptr || m_wndRibbonBar == nullptr) return;
  // The dock layout keeps every pane at the least height it needs (as the fit rule counts it) and
  // the sensor list at its least height; the frame, in turn, cannot be made smaller than what its
  // visible panes need, so they never overlap one another or the view.
  for (CDockablePaneEx* pane : m_panes)
    if (pane != nullptr) pane->setMinimumHeight(std::max(kPaneMinHeight, pane->GetMinimumHeight()));
  m_pView->setMinimumHeight(LeastListHeight());
  // Side panes never squeeze the sensor list out of sight: it keeps room for the channel names
  // and their readings.
  const CMFCListCtrlEx& list = m_pView->GetSensorList();
  m_pView->setMinimumWidth(list.GetColumnWidth(0) + list.GetColumnWidth(2) +
                           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2);
  QSize least = minimumSizeHint();
  if (QScreen* s = screen()) {
    SqueezePaneHeights(s->availableGeometry().height() - (frameGeometry().height() - height()));
    least = minimumSizeHint().boundedTo(s->availableGeometry().size());
  }
  const bool sizedByUser = isVisible() && !isMaximized() && !isFullScreen() && !isMinimized();
  // A size the user set since the last font change is the user's own: nothing to return to.
  if (!sizedByUser || (size() != m_sizeBeforeFont && size() != m_sizeAfterFont)) m_sizeBeforeFont = QSize();
  if (least.isValid() && least != minimumSize()) setMinimumSize(least);
  if (m_sizeBeforeFont.isValid() && least.isValid()) {
    const QSize target = m_sizeBeforeFont.expandedTo(least);
    if (target != size()) resize(target);
    m_sizeAfterFont = size();
    if (target == m_sizeBeforeFont) m_sizeBeforeFont = QSize();
  }
}

void CMainFrame::SqueezePaneHeights(int room) {
  // When the docked panes' and the sensor list's least heights add up to more than the screen
  // holds (a large font, many panes), the frame cannot grow to them and the dock layout would lay
  // them over one another: they share the room there is instead, each keeping its caption (the
  // list its header) and a sliver of its contents. The next font or layout change works the least
  // heights out afresh.
  const auto squeeze = [](QWidget* widget, int floor, double scale) {
    const int squeezed = std::max(floor, static_cast<int>(widget->minimumHeight() * scale));
    if (squeezed >= widget->minimumHeight()) return false;
    widget->setMinimumHeight(squeezed);
    return true;
  };
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  for (int pass = 0; pass < 8; ++pass) {
    const int needed = minimumSizeHint().height();
    if (needed <= room || needed <= 0) return;
    const double scale = static_cast<double>(std::max(room, 0)) / needed;
    bool changed = false;
    for (CDockablePaneEx* pane : m_panes)
      if (pane != nullptr && !pane->isHidden() && !pane->isFloating())
        changed = squeeze(pane, 2 * pane->GetCaptionHeight(), scale) || changed;
    changed = squeeze(m_pView, m_pView->GetSensorList().GetHeaderCtrl()->height() + scrollBar + 2, scale) || changed;
    if (!changed) return;
  }
}

void CMainFrame::ScheduleMinimumSizeUpdate() {
  if (m_bMinimumSizePending) return;
  m_bMinimumSizePending = true;
  QMetaObject::invokeMethod(this, [this] { if (m_bMinimumSizePending) UpdateMinimumSizes(); }, Qt::QueuedConnection);
}

void CMainFrame::OnComboFontName() {
  const QString typed = m_pFontCombo->lineEdit() != nullptr ? m_pFontCombo->lineEdit()->text() : m_pFontCombo->currentText();
  const int index = m_pFontCombo->findText(typed.trimmed(), Qt::MatchFixedString);
  if (index < 0) {
    const std::string text = "The font '" + typed.toStdString() + "' is not available on your system!";
    if (IMessageSink* sink = m_app.GetMessageSink()) sink->ShowMessage(text, IMessageSink::Icon::Exclamation);
    PresetCombos();
    return;
  }
  // Stored as the font list writes it, whatever the case of the typed text.
  m_app.m_preferencesFontName = m_pFontCombo->itemText(index).toStdString();
  m_pFontCombo->setCurrentIndex(index);
  m_pFontCombo->setEditText(m_pFontCombo->itemText(index));
  UpdateFonts();
}

void CMainFrame::OnComboFontSize() {
  const std::optional<int> size = ParseLeadingInt(m_pSizeCombo->currentText().toStdString());
  if (size) {
    m_app.m_preferencesFontSize = ClampFontSize(*size);
    UpdateFonts();
  }
  // The combo shows the size in use: a clamped value, or the old one for text without a number.
  m_pSizeCombo->setEditText(QString::number(m_app.m_preferencesFontSize));
}

void CMainFrame::OnComboTimeFormat() {
  const std::optional<int> format = TimeFormatFromText(m_pTimeCombo->currentText().toStdString());
  if (!format) {
    // Text that names no format changes nothing.
    PresetCombos();
    return;
  }
  m_app.SetTimeFormat(*format);
}

void CMainFrame::PresetCombos() {
  if (m_pFontCombo == nullptr) return;
  const QString name = QString::fromStdString(m_app.m_preferencesFontName);
  const int index = m_pFontCombo->findText(name, Qt::MatchFixedString);
  {
    const QSignalBlocker blockFont(m_pFontCombo);
    if (index >= 0) m_pFontCombo->setCurrentIndex(index);
    m_pFontCombo->setEditText(name);
  }
  {
    const QSignalBlocker blockSize(m_pSizeCombo);
    m_pSizeCombo->setEditText(QString::number(m_app.m_preferencesFontSize));
  }
  {
    const QSignalBlocker blockTime(m_pTimeCombo);
    m_pTimeCombo->setCurrentIndex(m_app.m_preferencesTimeFormat == 0 ? 0 : 1);
  }
}

// --- window events --------------------------------------------------------------------------------

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A running export or copy is stopped and its thread joined before anything goes away.
  if (m_dlgBackgroundStatus != nullptr) m_dlgBackgroundStatus->CancelAndJoin();
  // The layout saved is that of the panes, not of the preview.
  ClosePrintPreview();
  m_app.GetSettings().WriteFrameLayout(saveGeometry(), saveState());
  QMainWindow::closeEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) {
    for (const QUrl& url : event->mimeData()->urls()) {
      if (url.isLocalFile()) {
        event->acceptProposedAction();
        return;
      }
    }
  }
  QMainWindow::dragEnterEvent(event);
}

void CMainFrame::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    event->acceptProposedAction();
    activateWindow();
    m_app.OpenDocumentFile(url.toLocalFile());
    return;
  }
}

} // namespace zev
