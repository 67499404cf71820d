#include "app/ZevSensorLogsView.h"

#include "app/AppCommandIds.h"
#include "app/DlgSetGraphTime.h"
#include "app/MainFrame.h"
#include "app/PaneLayoutLogic.h"
#include "app/PrintLayout.h"
#include "app/PrintPage.h"
#include "app/PrintToFile.h"
#include "app/PrintingWindow.h"
#include "app/SensorListText.h"
#include "app/SetGraphTime.h"
#include "app/UpdateFanOut.h"
#include "app/ZevSensorLogsApp.h"
#include "document/Texts.h"
#include "panes/framework/ExportFile.h"
#include "panes/framework/ExportPathDialog.h"
#include "panes/framework/ListControlVirtualPane.h"
#include "panes/framework/ListRowSource.h"
#include "panes/views/PaneSensorGraph.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QResizeEvent>

#include <algorithm>
#include <memory>
#include <optional>

namespace zev {

namespace {

// Converts a UTF-16 standard string to a QString for the Qt widgets.
QString ToQ(const std::u16string& text) { return QString::fromStdU16String(text); }

// A document with no log at all: what the list panes are refreshed from when the real document
// has emptied itself, so they keep nothing of a file that failed to open.
class CNoLogPaneDocument final : public IPaneDocument {
public:
  bool IsLogLoaded() const override { return false; }
  int GetCurrentChannel() const override { return -1; }
  std::u16string GetCurrentChannelName() const override { return {}; }
  CMillisecondTime GetCursorTime() const override { return {}; }
  void SetCursorTime(IDocumentObserver*, CMillisecondTime) override {}
  // Each call hands out a fresh default state, so a pane reads no channels, histories or cursor
  // from it.
  std::shared_ptr<const DocumentState> Snapshot() const override { return std::make_shared<const DocumentState>(); }
  // Reports the 24-hour format, the value 1 that SetTimeFormat also uses.
  int GetTimeFormat() const override { return 1; }
};

} // namespace

// The view registers as the list's owner, so the list asks it for cell texts and tells it of
// selection changes and clicks. The columns take their titles, formats and starting widths from
// the shared tables.
CZevSensorLogsView::CZevSensorLogsView(CZevSensorLogsApp& app, CMainFrame& frame, QWidget* parent)
    : QWidget(parent), m_app(app), m_frame(frame), m_wndSensorList(this) {
  setObjectName(QStringLiteral("SensorLogsView"));
  setFocusPolicy(Qt::StrongFocus);
  m_wndSensorList.setObjectName(QStringLiteral("SensorList"));
  m_wndSensorList.SetOwner(this);
  for (int k = 0; k < kSensorListColumns; ++k)
    m_wndSensorList.InsertColumn(k, ToQ(g_pszSensorListTitles[k]), g_nSensorListFormats[k], g_nSensorListWidths[k]);
}

CZevSensorLogsView::~CZevSensorLogsView() {
  // Unregisters the view as owner before the member list is destroyed, so the list cannot call
  // back into a view that is being torn down.
  m_wndSensorList.SetOwner(nullptr);
}

CZevSensorLogsDoc& CZevSensorLogsView::GetDocument() const { return m_app.GetDocument(); }

// Reads the document flag every time, because a pane's handling during OnUpdate can empty the
// document.
bool CZevSensorLogsView::IsLogLoaded() const { return GetDocument().m_bLogLoaded; }

// --- font and size ----------------------------------------------------------------------------

void CZevSensorLogsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The list always covers the whole view.
  m_wndSensorList.setGeometry(0, 0, event->size().width(), event->size().height());
}

void CZevSensorLogsView::UpdateListFont() {
  const QFont font = m_frame.GetSharedFont();
  m_wndSensorList.SetListFont(font, true);
  const int average = QFontMetrics(font).averageCharWidth();
  // Scale follows the font's average character width; for example, an average of 8 px gives 8 ×
  // 0.155 = 1.24.
  m_dColumnScale = average * 0.155;
  const auto widths = SensorListColumnWidths(average);
  for (int k = 0; k < kSensorListColumns; ++k) m_wndSensorList.SetColumnWidth(k, widths[k]);
  // The widths just set from the font are then widened to the present titles and cells.
  WidenColumnsToTexts();
  m_wndSensorList.Invalidate();
}

void CZevSensorLogsView::WidenColumnsToTexts() {
  // The scaled widths suit the font the columns were first drawn with; a font with wider digits
  // would cut "20.92 %VOL" to "20.92 %V...". With at most 32 rows, a column is widened to its
  // title and its widest cell, but never past three times its scaled width.
  const auto scaled = SensorListColumnWidths(QFontMetrics(m_frame.GetSharedFont()).averageCharWidth());
  for (int k = 0; k < kSensorListColumns; ++k) {
    int needed = m_wndSensorList.GetHeaderWidthForTitle(k);
    for (const SensorListRow& row : m_rows) needed = std::max(needed, m_wndSensorList.GetCellWidthForText(ToQ(row[k])));
    const int fitted = FitSensorListColumnWidth(scaled[k], needed);
    // A column already at its fitted width is left as it is.
    if (m_wndSensorList.GetColumnWidth(k) != fitted) m_wndSensorList.SetColumnWidth(k, fitted);
  }
}

// --- updates ----------------------------------------------------------------------------------

void CZevSensorLogsView::OnInitialUpdate() {
  // A preview shows what was laid out from the previous log.
  m_frame.ClosePrintPreview();
  UpdateListFont();
  const CZevSensorLogsDoc& doc = GetDocument();
  // Without a loaded log the count is 0; std::max also turns a negative channel count into an
  // empty list.
  const int count = doc.m_bLogLoaded ? doc.Log().m_nPresentChannelCount : 0;
  m_rows.assign(static_cast<std::size_t>(std::max(count, 0)), SensorListRow{});
  // Remembers which file the rows were built from; GetLogFiles reports it alongside the document's
  // current log.
  m_rowsLogFile = doc.Log().m_fileIdentity;
  m_selected.assign(m_rows.size(), false);
  // Only column 0, the channel name, is filled here; the value columns come from FillSensorList
  // during the OnUpdate below.
  for (int i = 0; i < count; ++i) m_rows[i][0] = doc.GetChannelName(i);
  m_wndSensorList.SetItemCount(count);
  m_nSelectedItem = 0;
  // The first row is highlighted when there is one; -1 leaves an empty list with no highlight.
  m_wndSensorList.SetHighlightRow(count > 0 ? 0 : -1);
  OnUpdate(this, HINT_INITIAL_UPDATE);
  // Runs after OnUpdate, so the widening also covers the value texts that have just been filled.
  WidenColumnsToTexts();
  m_frame.ScheduleMinimumSizeUpdate();
  setFocus(Qt::OtherFocusReason);
}

void CZevSensorLogsView::OnUpdate(IDocumentObserver* sender, int hint) {
  (void)sender;
  // The ribbon's time buttons are refreshed before the loaded check, so they change even when no
  // log is loaded.
  UpdateDisplayTimeButtons();
  if (!IsLogLoaded()) return;

  // The hint decides whether the value columns are formatted again; the list is redrawn in either
  // case.
  const HintFanOut fan = FanOutForHint(hint);
  if (fan.refillSensorList) FillSensorList();
  m_wndSensorList.Invalidate();

  // The graph pane is updated before the list panes.
  if (CPaneSensorGraph* graph = m_frame.GetGraphPane()) graph->OnUpdate(this, hint);

  for (int index : kListPaneUpdateOrder) {
    CListControlVirtualPane* pane = m_frame.GetListPane(index);
    // A pane's own handling may have changed the document; each pane checks again.
    if (pane == nullptr || !IsLogLoaded()) continue;
    // Only panes whose rows depend on this hint rebuild them; every pane still re-syncs to the
    // cursor and redraws its caption.
    if (ListPaneRebuildsOnHint(index, hint)) pane->RefreshRows();
    pane->SyncToCursor();
    pane->UpdateCaption(true);
    pane->GetList().Invalidate();
  }
  m_frame.ScheduleCommandUIUpdate();
}

void CZevSensorLogsView::OnDocumentEmptied() {
  m_frame.ClosePrintPreview();
  m_rows.clear();
  m_selected.clear();
  m_nSelectedItem = 0;
  m_wndSensorList.SetItemCount(0);
  m_wndSensorList.SetHighlightRow(-1);
  m_wndSensorList.Invalidate();
  UpdateDisplayTimeButtons();
  // Without a loaded log the graph shows its bare caption and draws nothing.
  if (CPaneSensorGraph* graph = m_frame.GetGraphPane()) graph->OnUpdate(this, HINT_INITIAL_UPDATE);
  // The list panes drop the rows they hold of the previous log: their clicks would otherwise move
  // the cursor of a document that has no histories any more.
  CNoLogPaneDocument noLog;
  // noLog lives only inside this function, so each pane gets its own document pointer back before
  // the loop moves on; a pane left pointing at noLog would dangle once the function returns.
  for (int index : kListPaneUpdateOrder) {
    CListControlVirtualPane* pane = m_frame.GetListPane(index);
    if (pane == nullptr) continue;
    IPaneDocument* document = pane->GetDocument();
    pane->SetDocument(&noLog);
    pane->RefreshRows();
    pane->SyncToCursor();
    pane->UpdateCaption(false);
    pane->GetList().Invalidate();
    pane->SetDocument(document);
  }
  m_frame.ScheduleCommandUIUpdate();
}

void CZevSensorLogsView::FillSensorList() {
  const CZevSensorLogsDoc& doc = GetDocument();
  for (int i = 0; i < GetRowCount(); ++i) {
    SensorListRow row = FormatSensorListRow(doc, i);
    // Column 0 keeps the name set by OnInitialUpdate; only columns 1 onward are replaced by the
    // freshly formatted row.
    for (int k = 1; k < kSensorListColumns; ++k) m_rows[i][k] = std::move(row[k]);
  }
}

void CZevSensorLogsView::UpdateDisplayTimeButtons() {
  CRibbonBar* ribbon = m_frame.GetRibbonBar();
  if (ribbon == nullptr) return;
  // The three texts are, in order, the start, cursor and end times, formatted in the preference's
  // time format.
  const auto texts = DisplayTimeButtonTexts(GetDocument(), m_app.m_preferencesTimeFormat);
  ribbon->SetElementText(ID_EDIT_DISPLAY_START, ToQ(texts[0]));
  ribbon->SetElementText(ID_EDIT_DISPLAY_CURSOR, ToQ(texts[1]));
  ribbon->SetElementText(ID_EDIT_DISPLAY_END, ToQ(texts[2]));
}

// --- the list's requests ----------------------------------------------------------------------

const char16_t* CZevSensorLogsView::GetItemText(int item, int column) {
  // An index outside the rows or columns yields an empty string instead of reading past m_rows.
  if (item < 0 || item >= GetRowCount() || column < 0 || column >= kSensorListColumns) return u"";
  return m_rows[item][column].c_str();
}

bool CZevSensorLogsView::IsItemSelected(int item) const {
  return item >= 0 && item < static_cast<int>(m_selected.size()) && m_selected[item];
}

bool CZevSensorLogsView::IsRowSelected(int row) const { return IsItemSelected(row); }

void CZevSensorLogsView::OnItemChanged(int item, bool selectedNow, bool selectedBefore) {
  (void)selectedBefore;
  if (item == -1) {
    // Item -1 stands for every row at once, as OnEditSelectAll sends it.
    m_selected.assign(m_selected.size(), selectedNow);
  } else if (item >= 0 && item < static_cast<int>(m_selected.size())) {
    m_selected[item] = selectedNow;
  }
}

void CZevSensorLogsView::OnBlockStateChanged(int from, int to, bool selectedNow, bool selectedBefore) {
  (void)selectedBefore;
  // The range is clamped on both ends; for example, from -2 to 9 with 4 rows sets rows 0 to 3.
  for (int i = std::max(from, 0); i <= to && i < static_cast<int>(m_selected.size()); ++i) m_selected[i] = selectedNow;
}

void CZevSensorLogsView::OnItemClick(int item) { OnListClick(item); }

void CZevSensorLogsView::OnListClick(int item) {
  // Rows left from a log that is no longer loaded choose nothing: the document has no channel
  // for them.
  if (item < 0 || item == m_nSelectedItem || item >= GetRowCount() || !IsLogLoaded()) return;
  CZevSensorLogsDoc& doc = GetDocument();
  // Rows can outnumber the channels present in the current log, and such a row selects nothing.
  if (item >= doc.Log().m_nPresentChannelCount) return;
  m_nSelectedItem = item;
  m_wndSensorList.SetHighlightRow(item);
  // The channel change goes to the document, which recomputes its cursor state and then notifies
  // all views, this one included, since no sender is excluded.
  doc.m_nCurrentChannel = item;
  doc.UpdateCursorState();
  doc.UpdateAllViews(nullptr, HINT_CHANNEL_CHANGED);
}

void CZevSensorLogsView::OnListContextMenu(const QPoint& globalPos, bool fromKeyboard) {
  if (!IsLogLoaded()) return;
  // Opened from the keyboard, the menu appears just inside the list's top-left corner instead of
  // at the mouse position.
  const QPoint at = fromKeyboard ? m_wndSensorList.mapToGlobal(QPoint(5, 5)) : globalPos;
  QMenu menu(this);
  // Each entry's enabled state is taken from OnUpdateCommand when the menu is built, and choosing
  // it runs the same OnCommand as the ribbon.
  auto add = [&](const QString& text, int id) {
    QAction* action = menu.addAction(text);
    RibbonCommandState state;
    OnUpdateCommand(id, state);
    action->setEnabled(state.enabled);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  };
  add(QStringLiteral("Select &All\tCtrl+A"), ID_EDIT_SELECT_ALL);
  add(QStringLiteral("&Reset Column Order"), ID_RESET_COLUMN_ORDER);
  add(QStringLiteral("&Copy\tCtrl+C"), ID_EDIT_COPY);
  add(QStringLiteral("&Export to Excel"), ID_EXPORT_TO_EXCEL);
  menu.addSeparator();
  add(QStringLiteral("&Print\tCtrl+P"), ID_FILE_PRINT);
  menu.exec(at);
}

// --- focus ------------------------------------------------------------------------------------

void CZevSensorLogsView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Gaining focus passes it on to the list, which scrolls the current row into view and selects it
  // again.
  if (m_nSelectedItem >= 0 && m_nSelectedItem < GetRowCount()) {
    m_wndSensorList.EnsureVisible(m_nSelectedItem, false);
    m_wndSensorList.SetItemSelected(m_nSelectedItem, true);
    m_wndSensorList.SetFocusedItem(m_nSelectedItem);
  }
  m_wndSensorList.setFocus(Qt::OtherFocusReason);
}

// --- commands ---------------------------------------------------------------------------------

void CZevSensorLogsView::OnEditSelectAll() { m_wndSensorList.SetItemSelected(-1, true); }

void CZevSensorLogsView::OnNextPane() { MovePaneFocus(&NextPaneTarget, Qt::TabFocusReason); }

void CZevSensorLogsView::OnPrevPane() { MovePaneFocus(&PrevPaneTarget, Qt::BacktabFocusReason); }

void CZevSensorLogsView::MovePaneFocus(int (*step)(int), Qt::FocusReason reason) {
  // The step function maps a pane index to the next one in its direction, where a negative result
  // means the view itself.
  int target = step(m_frame.GetFocusedPaneIndex());
  // Slots without a pane in this build are passed over.
  while (target >= 0 && m_frame.GetPane(target) == nullptr) target = step(target);
  if (target < 0) {
    m_frame.FocusView(reason);
    return;
  }
  if (!m_frame.IsPaneVisible(target)) {
    // A hidden target is only toggled into view; focus does not move until the command is given
    // again.
    m_frame.TogglePane(target);
    return;
  }
  CDockablePaneEx* pane = m_frame.GetPane(target);
  pane->show();
  pane->raise();
  m_frame.FocusPane(target, reason);
}

void CZevSensorLogsView::OnEditDisplayTime(int command) {
  CZevSensorLogsDoc& doc = GetDocument();
  // Without a log, or for a command other than the three display-time buttons, no dialog opens.
  if (!doc.m_bLogLoaded || !IsDisplayTimeCommand(command)) return;
  const int timeFormat = m_app.m_preferencesTimeFormat;
  CDlgSetGraphTime dialog(doc, ToQ(SetGraphTimeTitle(command)), timeFormat, &m_frame);
  dialog.m_time = DisplayTimeOfCommand(doc, command);
  // The dialog checks each picked time with this function before it accepts; capturing doc by
  // reference is fine because the dialog ends inside this function.
  dialog.m_check = [&doc, command, timeFormat](CMillisecondTime picked) {
    return CheckPickedDisplayTime(doc, command, picked, timeFormat);
  };
  IMessageSink* sink = m_app.GetMessageSink();
  dialog.m_showMessage = [sink](const std::string& text) {
    // With no message sink the dialog's warning is dropped.
    if (sink != nullptr) sink->ShowMessage(text, IMessageSink::Icon::Exclamation);
  };
  if (dialog.exec() != QDialog::Accepted) return;
  // A cancelled dialog changes nothing; on OK the picked time is applied in the same time format
  // the dialog showed.
  ApplyPickedDisplayTime(doc, command, dialog.m_time, timeFormat);
}

// --- copy and export ----------------------------------------------------------------------------

void CZevSensorLogsView::ShowMessage(const std::string& textUtf8) const {
  // Nothing is shown when the application has no message sink.
  if (IMessageSink* sink = m_app.GetMessageSink()) sink->ShowMessage(textUtf8, IMessageSink::Icon::Exclamation);
}

bool CZevSensorLogsView::OnEditCopy() {
  // With no selected row, including an empty list, the user is asked for a selection and nothing
  // reaches the clipboard.
  if (std::find(m_selected.begin(), m_selected.end(), true) == m_selected.end()) {
    ShowMessage("Please make a selection.\n");
    return false;
  }
  // Columns are copied in their displayed order, and only the rows marked in m_selected are
  // included.
  const std::u16string text = SensorListCopyText(m_wndSensorList.GetColumnOrder(), m_rows, m_selected);
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(ToQ(text));
  return true;
}

void CZevSensorLogsView::OnButtonExportToExcelSensorList() {
  if (!IsLogLoaded()) return;
  const QString title = QStringLiteral("Export Sensor List To Excel");
  const QString fileName = QStringLiteral("Channel Sensor List.csv");
  // A set m_askExportPath replaces the file dialog; an empty path means the export was cancelled.
  const QString path = m_askExportPath ? m_askExportPath(title, fileName) : AskCsvExportPath(&m_frame, title, fileName);
  if (path.isEmpty()) return;
  ExportSensorList(path);
}

std::vector<std::optional<FileIdentity>> CZevSensorLogsView::GetLogFiles() const {
  // The document's current log and the log the sensor rows came from come first, then one entry
  // for each list pane that exists.
  std::vector<std::optional<FileIdentity>> logs{GetDocument().Log().m_fileIdentity, m_rowsLogFile};
  for (int pane = 0; pane < PANE_COUNT; ++pane)
    if (const CListControlVirtualPane* list = m_frame.GetListPane(pane)) logs.push_back(list->GetRowsLogFile());
  return logs;
}

bool CZevSensorLogsView::ExportSensorList(const QString& path) {
  CExportFile file;
  // The path is encoded to the platform's file-name encoding, and the list of log files goes to
  // Open with it.
  if (!file.Open(QFile::encodeName(path).toStdString(), GetLogFiles())) {
    ShowMessage(file.OpenFailureMessage(path.toStdString()));
    return false;
  }
  const std::string text = SensorListExportText(m_wndSensorList.GetColumnOrder(), m_rows);
  // A file that could not be written or closed whole is reported: it may hold part of the rows.
  if (!file.Write(text.data(), text.size()) || !file.Close()) {
    ShowMessage(file.WriteFailureMessage(path.toStdString()));
    return false;
  }
  return true;
}

// --- printing ---------------------------------------------------------------------------------

void CZevSensorLogsView::OnFilePrint() { OnFilePrintPreview(PrintKindOfPane(m_frame.GetFocusedPaneIndex())); }

void CZevSensorLogsView::OnFilePrintPreview(int kind) {
  // The kind is stored first, because GetPrintTitle and BeginPrinting read it later.
  m_nPrintKind = kind;
  m_frame.StartPrintPreview();
}

// Disabled while a preview is already open, so a second one cannot be started.
bool CZevSensorLogsView::OnUpdatePrintCommands() const { return IsLogLoaded() && !m_frame.IsPrintPreviewOpen(); }

std::u16string CZevSensorLogsView::GetPrintTitle() const {
  const CZevSensorLogsDoc& doc = GetDocument();
  const std::u16string name = PrintDocumentName(QFileInfo(m_app.GetPathName()).fileName().toStdU16String());
  std::u16string second;
  // The second title line holds the cursor's date and time for the sensor list, the channel name
  // for the channel kinds, and stays empty for the rest.
  if (m_nPrintKind == PRINT_SENSOR_LIST)
    second = FormatDateTime(doc.m_timeCursor, m_app.m_preferencesTimeFormat);
  else if (m_nPrintKind >= PRINT_EVENT && m_nPrintKind <= PRINT_CHANNEL_CARD_RELAYS_CONFIGURATION)
    second = doc.GetChannelName();
  return FormatPrintTitle(m_nPrintKind, name, second);
}

std::unique_ptr<CPrintout> CZevSensorLogsView::BeginPrinting(const QPaintDevice& device) {
  // A kind outside the known range yields no printout, and callers treat null as nothing to print.
  if (m_nPrintKind < 0 || m_nPrintKind >= kPrintKindCount) return nullptr;
  PrintSource source;
  source.kind = m_nPrintKind;
  source.title = GetPrintTitle();
  source.fontFace = QString::fromStdString(m_app.m_preferencesFontName);
  source.fontSize = m_app.m_preferencesFontSize;
  // The screen font's average character width is passed along with the print font so the printout
  // can scale against the layout on screen.
  source.screenAverageCharWidth = QFontMetricsF(m_frame.GetSharedFont()).averageCharWidth();
  if (m_nPrintKind == PRINT_GRAPH) {
    source.graph = m_frame.GetGraphPane();
    if (source.graph != nullptr) source.graphPaneSize = source.graph->GetCanvas()->size();
  } else if (m_nPrintKind == PRINT_SENSOR_LIST) {
    // At most 32 rows, taken now: the printout keeps showing what was laid out.
    auto rows = std::make_shared<const std::vector<SensorListRow>>(m_rows);
    source.list = &m_wndSensorList;
    source.rowCount = GetRowCount();
    source.cellText = [rows](int row, int column) -> const char16_t* {
      if (row < 0 || row >= static_cast<int>(rows->size()) || column < 0 || column >= kSensorListColumns) return u"";
      return (*rows)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].c_str();
    };
  } else if (CListControlVirtualPane* pane = m_frame.GetListPane(PaneOfPrintKind(m_nPrintKind))) {
    // The printout's own reader over the rows of this moment, as an export job reads them.
    auto reader = std::make_shared<CRowReader>(pane->GetRowSource());
    source.list = &pane->GetList();
    source.rowCount = reader->GetRowCount();
    source.cellText = [reader](int row, int column) -> const char16_t* {
      try {
        return reader->GetCellText(row, column);
      } catch (const std::exception&) {
        return u"";  // a row the source refuses prints blank
      }
    };
  }
  auto printout = std::make_unique<CPrintout>(std::move(source), device);
  // The computed page count can go past kMaxPrintPages; m_nPrintPageCount takes the printout's own
  // page count, which the print range dialog offers.
  const int64_t computed = printout->GetPlan().nComputedPages;
  m_nPrintPageCount = printout->GetPageCount();
  if (computed > kMaxPrintPages) {
    if (IMessageSink* sink = m_app.GetMessageSink())
      sink->ShowMessage(FormatPageCapMessage(computed), IMessageSink::Icon::Exclamation);
  }
  return printout;
}

void CZevSensorLogsView::OnFilePrintFromPreview() {
  if (!IsLogLoaded() || m_nPrintKind < 0) return;
  QPrinter& printer = m_app.GetPrinter();
  // The range starts as all pages; a set m_printDialog replaces the range dialog.
  int from = 1, to = m_nPrintPageCount;
  const bool chosen = m_printDialog ? m_printDialog(printer, m_nPrintPageCount, from, to)
                                    : AskPrintRange(printer, m_nPrintPageCount, from, to, &m_frame);
  if (!chosen) return;
  // The job carries the log's name, as print queues and PDF readers show it.
  printer.setDocName(QFileInfo(m_app.GetPathName()).fileName());
  // Printing to a file gets a factory rather than a printout, so a printout is built for whatever
  // device that route paints on.
  if (PrintsToFile(printer)) {
    const std::string message = PrintToFile(
        printer, GetLogFiles(), [this](const QPaintDevice& device) { return BeginPrinting(device); }, from, to,
        &m_frame);
    if (!message.empty()) ShowMessage(message);
    return;
  }
  std::unique_ptr<CPrintout> printout = BeginPrinting(printer);
  if (printout == nullptr) return;
  const PrintResult result = PrintWithProgress(*printout, printer, from, to, &m_frame);
  // NotStarted and Failed each get their own message; any other result shows nothing.
  if (result == PrintResult::NotStarted) ShowMessage("Failed to start print job.");
  // A job that went wrong part of the way is no finished job.
  if (result == PrintResult::Failed) ShowMessage("Failed to finish print job.");
}

bool CZevSensorLogsView::OnPrintCommand(int id) {
  // Commands that name a print kind open the preview for that kind; the two generic print commands
  // are handled next.
  if (const int kind = PrintKindOfCommand(id); kind >= 0) {
    OnFilePrintPreview(kind);
  } else if (id == ID_FILE_PRINT) {
    OnFilePrint();
  } else if (id == ID_FILE_PRINT_FROM_PREVIEW) {
    OnFilePrintFromPreview();
  } else {
    return false;
  }
  return true;
}

bool CZevSensorLogsView::OnUpdatePrintCommand(int id, RibbonCommandState& state) const {
  if (id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW || PrintKindOfCommand(id) >= 0) {
    state.enabled = OnUpdatePrintCommands();
  } else if (id == ID_FILE_PRINT_FROM_PREVIEW) {
    // Print-from-preview stays enabled while a preview is open, unlike the other print commands.
    state.enabled = IsLogLoaded();
  } else {
    return false;
  }
  return true;
}

bool CZevSensorLogsView::OnCommand(int id) {
  // Print commands are tried first; the switch handles the rest, and unknown ids return false for
  // the caller to route on.
  if (OnPrintCommand(id)) return true;
  switch (id) {
    case ID_EDIT_SELECT_ALL: OnEditSelectAll(); return true;
    case ID_NEXT_PANE: OnNextPane(); return true;
    case ID_PREV_PANE: OnPrevPane(); return true;
    case ID_RESET_COLUMN_ORDER: m_wndSensorList.ResetColumnOrder(); return true;
    // Copy reports a missing selection itself, so the command counts as handled whatever
    // OnEditCopy returns.
    case ID_EDIT_COPY: OnEditCopy(); return true;
    case ID_EXPORT_TO_EXCEL:
    case ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST: OnButtonExportToExcelSensorList(); return true;
    case ID_EDIT_DISPLAY_START:
    case ID_EDIT_DISPLAY_CURSOR:
    case ID_EDIT_DISPLAY_END: OnEditDisplayTime(id); return true;
    default: return false;
  }
}

bool CZevSensorLogsView::OnUpdateCommand(int id, RibbonCommandState& state) const {
  if (OnUpdatePrintCommand(id, state)) return true;
  switch (id) {
    case ID_EDIT_SELECT_ALL:
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
    // These stay enabled even without a log; copy checks for a selection only when it runs.
    case ID_EDIT_COPY: state.enabled = true; return true;
    case ID_EXPORT_TO_EXCEL:
    case ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST: state.enabled = IsLogLoaded(); return true;
    // Reset is enabled only when the list itself allows it.
    case ID_RESET_COLUMN_ORDER: state.enabled = m_wndSensorList.OnUpdateResetColumnOrder(); return true;
    case ID_EDIT_DISPLAY_START:
    case ID_EDIT_DISPLAY_CURSOR:
    case ID_EDIT_DISPLAY_END: state.enabled = IsLogLoaded(); return true;
    default: return false;
  }
}

} // namespace zev
