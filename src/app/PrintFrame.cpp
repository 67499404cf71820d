// The main frame's part in printing: the Print menus of the application menu and the quick
// access toolbar, the Print Preview category of the ribbon, and the preview shown in place of
// the view and the panes. What is printed and how is the view's (ZevSensorLogsView.h) and the
// printout's (PrintPage.h); the preview widget is PrintPreview.h.
#include "app/MainFrame.h"

#include "app/AppCommandIds.h"
#include "app/PrintLayout.h"
#include "app/PrintPreview.h"
#include "app/ZevSensorLogsApp.h"
#include "app/ZevSensorLogsView.h"

#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QWidgetAction>

namespace zev {

namespace {

bool IsPreviewButton(int id) {
  return id == AFX_ID_PREVIEW_CLOSE || id == AFX_ID_PREVIEW_NUMPAGE || id == AFX_ID_PREVIEW_NEXT ||
         id == AFX_ID_PREVIEW_PREV || id == AFX_ID_PREVIEW_PRINT || id == AFX_ID_PREVIEW_ZOOMIN ||
         id == AFX_ID_PREVIEW_ZOOMOUT;
}

} // namespace

void CMainFrame::OnFilePrint() {
  if (m_pView != nullptr) m_pView->OnFilePrint();
}

bool CMainFrame::OnUpdatePrintCommands() const { return m_pView != nullptr && m_pView->OnUpdatePrintCommands(); }

void CMainFrame::CreatePrintMenus(QMenu* applicationMenu) {
  CRibbonBar& ribbon = *m_wndRibbonBar;
  const auto printPaneMenu = [this, &ribbon]() {
    auto* menu = new QMenu(QStringLiteral("&Print"), this);
    // The label heads the items in every look: some styles draw no title for a menu section.
    auto* label = new QLabel(QStringLiteral("Print pane"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setContentsMargins(6, 3, 6, 3);
    auto* heading = new QWidgetAction(menu);
    heading->setText(label->text());
    heading->setDefaultWidget(label);
    menu->addAction(heading);
    menu->addSeparator();
    for (const PrintPaneCommand& item : kPrintPaneCommands)
      ribbon.AddMenuCommand(menu, item.id, QString::fromLatin1(item.text));
    return menu;
  };
  applicationMenu->addSeparator();
  ribbon.AddSubmenu(applicationMenu, ID_FILE_PRINT_PREVIEW, printPaneMenu());
  ribbon.AddMenuCommand(applicationMenu, ID_FILE_PRINT_SETUP, QStringLiteral("Print Set&up..."));
  QToolButton* quick = ribbon.AddQuickAccessButton(ID_FILE_PRINT_PREVIEW, QStringLiteral("Print"), printPaneMenu());
  quick->setToolTip(QStringLiteral("Print pane"));
}

void CMainFrame::CreatePrintPreviewCategory() {
  CRibbonBar& ribbon = *m_wndRibbonBar;
  m_nPrintPreviewCategory = ribbon.AddCategory(QStringLiteral("Print Preview"));
  CRibbonPanel* print = ribbon.AddPanel(m_nPrintPreviewCategory, QStringLiteral("Print"));
  ribbon.AddButton(print, AFX_ID_PREVIEW_PRINT, QStringLiteral("Print"), true);
  ribbon.AddButton(print, ID_PREVIEW_PRINT_SETUP, QStringLiteral("Print Set&up"), true)
      ->setToolTip(QStringLiteral("Change the printer and printing options"));
  CRibbonPanel* zoom = ribbon.AddPanel(m_nPrintPreviewCategory, QStringLiteral("Zoom"));
  ribbon.AddButton(zoom, AFX_ID_PREVIEW_ZOOMIN, QStringLiteral("Zoom In"), false, false, 0);
  ribbon.AddButton(zoom, AFX_ID_PREVIEW_ZOOMOUT, QStringLiteral("Zoom Out"), false, false, 0);
  ribbon.AddButton(zoom, AFX_ID_PREVIEW_NUMPAGE, QStringLiteral("Two Pages"), false, false, 0);
  CRibbonPanel* preview = ribbon.AddPanel(m_nPrintPreviewCategory, QStringLiteral("Preview"));
  ribbon.AddButton(preview, AFX_ID_PREVIEW_NEXT, QStringLiteral("Next Page"), false, false, 0);
  ribbon.AddButton(preview, AFX_ID_PREVIEW_PREV, QStringLiteral("Previous Page"), false, false, 0);
  ribbon.AddButton(preview, AFX_ID_PREVIEW_CLOSE, QStringLiteral("Close Print Preview"), true);
  ribbon.SetCategoryVisible(m_nPrintPreviewCategory, false);
}

void CMainFrame::StartPrintPreview() {
  if (m_pPrintPreview != nullptr || m_pView == nullptr) return;
  QPrinter& printer = m_app.GetPrinter();
  std::unique_ptr<CPrintout> printout = m_pView->BeginPrinting(printer);
  if (printout == nullptr || printout->GetPageSize().isEmpty()) {
    if (IMessageSink* sink = m_app.GetMessageSink()) sink->ShowMessage("Command failed.", IMessageSink::Icon::Exclamation);
    return;
  }
  // The preview takes the place of the view and of every docked or floating pane.
  m_nFocusedPaneBeforePreview = GetFocusedPaneIndex();
  m_previewDockState = saveState();
  for (CDockablePaneEx* pane : m_panes)
    if (pane != nullptr) pane->hide();
  QWidget* view = takeCentralWidget();
  view->setParent(this);
  view->hide();
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
  m_pPrintPreview = new CPrintPreview(std::move(printout), paper, printable, this);
  setCentralWidget(m_pPrintPreview);
  connect(m_pPrintPreview, &CPrintPreview::StateChanged, this, [this] { ScheduleCommandUIUpdate(); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_pPrintPreview);
  connect(escape, &QShortcut::activated, this, [this] { ClosePrintPreview(); }, Qt::QueuedConnection);

  CRibbonBar& ribbon = *m_wndRibbonBar;
  ribbon.SetCategoryVisible(m_nPrintPreviewCategory, true);
  ribbon.SetActiveCategory(m_nPrintPreviewCategory);
  for (int c = 0; c < ribbon.GetCategoryCount(); ++c)
    if (c != m_nPrintPreviewCategory) ribbon.SetCategoryVisible(c, false);
  ShowPagesShownOnRibbon();
  m_pPrintPreview->setFocus(Qt::OtherFocusReason);
  UpdateCommandUI();
}

void CMainFrame::ShowPagesShownOnRibbon() {
  // The button offers the other number of pages; a new preview shows one.
  const bool one = m_pPrintPreview == nullptr || m_pPrintPreview->GetPagesShown() == 1;
  m_wndRibbonBar->SetElementText(AFX_ID_PREVIEW_NUMPAGE, one ? QStringLiteral("Two Pages") : QStringLiteral("One Page"));
}

void CMainFrame::ClosePrintPreview() {
  if (m_pPrintPreview == nullptr) return;
  CPrintPreview* preview = m_pPrintPreview;
  m_pPrintPreview = nullptr;
  // The preview may be closing from one of its own events: it goes once they are done.
  takeCentralWidget();
  preview->hide();
  preview->setParent(this);
  preview->deleteLater();
  setCentralWidget(m_pView);
  m_pView->show();
  restoreState(m_previewDockState);
  m_previewDockState.clear();

  CRibbonBar& ribbon = *m_wndRibbonBar;
  for (int c = 0; c < ribbon.GetCategoryCount(); ++c) ribbon.SetCategoryVisible(c, c != m_nPrintPreviewCategory);
  ribbon.SetActiveCategory(0);
  // The keys go back to the pane that had them when the preview opened.
  if (IsPaneVisible(m_nFocusedPaneBeforePreview))
    FocusPane(m_nFocusedPaneBeforePreview, Qt::OtherFocusReason);
  else
    FocusView(Qt::OtherFocusReason);
  ScheduleCommandUIUpdate();
}

bool CMainFrame::OnPrintCommand(int id) {
  if (!IsPreviewButton(id)) return false;
  if (m_pPrintPreview == nullptr) return true;
  if (id == AFX_ID_PREVIEW_CLOSE) {
    ClosePrintPreview();
  } else if (id == AFX_ID_PREVIEW_PRINT) {
    // The preview closes, then the view prints the kind it showed through the print dialog.
    ClosePrintPreview();
    OnCmdMsg(ID_FILE_PRINT_FROM_PREVIEW);
  } else {
    m_pPrintPreview->OnCommand(id);
    ShowPagesShownOnRibbon();
    // The keys page through the preview again after a press of one of its buttons.
    m_pPrintPreview->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

bool CMainFrame::OnUpdatePrintCommand(int id, RibbonCommandState& state) const {
  if (!IsPreviewButton(id)) return false;
  state.enabled = m_pPrintPreview != nullptr;
  bool enabled = false;
  if (m_pPrintPreview != nullptr && m_pPrintPreview->OnUpdateCommand(id, enabled)) state.enabled = enabled;
  return true;
}

} // namespace zev
