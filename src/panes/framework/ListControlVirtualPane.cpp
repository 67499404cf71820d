/*
 * Shows a document's rows in a virtual list, and exports or copies them through the progress
 * dialog. RefreshRows builds a row source from a document snapshot and fills head, window and tail
 * caches of fixed-width char16_t rows, whose places m_caches tracks. The list asks GetItemText for
 * each cell; GetRow serves it from a cache or refills the chunk cache on a miss, and OnCacheHint
 * refills the window before the list draws. Selection changes go into m_arrSelection, clicks move
 * the document's cursor, and Export and Copy hand a ListJobInput to a job run by the frame's
 * CDlgBackgroundStatus.
 */
#include "panes/framework/ListControlVirtualPane.h"

#include "panes/framework/DlgBackgroundStatus.h"
#include "panes/framework/ExportPathDialog.h"
#include "panes/framework/MFCHeaderCtrlEx.h"
#include "panes/framework/PaneIds.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <optional>

namespace zev {

namespace {

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Puts a copy's text on the clipboard on the user-interface thread.
void PostToClipboard(std::u16string&& text) {
  // Queued on the application object so the clipboard is set on the user-interface thread, even
  // when a copy job's worker calls this. The text is moved into the call.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [copy = std::move(text)] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(ToQString(copy));
      },
      Qt::QueuedConnection);
}

} // namespace

CListControlVirtualPane::CListControlVirtualPane(const QString& title, QWidget* parent)
    : CDockablePaneEx(title, parent) {
  m_list.setObjectName(QStringLiteral("list"));
  m_list.SetOwner(this);
  setWidget(&m_list);
  // Click focus on the pane itself, so a caption click focuses the pane and focusInEvent passes
  // the focus on to the list.
  setFocusPolicy(Qt::ClickFocus);
}

CListControlVirtualPane::~CListControlVirtualPane() {
  m_list.SetOwner(nullptr);
}

bool CListControlVirtualPane::Create() {
  // A second Create returns false and adds no columns twice.
  if (m_bCreated) return false;
  m_bCreated = true;
  // No column exists yet, so OnFontChanged's width loop touches none.
  OnFontChanged();  // before any column exists: the columns start unscaled
  m_list.SetItemCount(0);
  const int columns = GetColumnCount();
  for (int i = 0; i < columns; ++i) {
    const char16_t* title = GetColumnTitle(i);
    // Each column ends at the larger of its base width and its title's width: a base of 60 with a
    // title needing 85 gives 85.
    m_list.InsertColumn(i, QString::fromUtf16(title != nullptr ? title : u""), GetColumnFormat(i),
                        GetColumnWidth(i));
    // Unscaled until the first change of the shared font, but never cutting the title.
    m_list.SetColumnWidth(i, std::max(GetColumnWidth(i), m_list.GetHeaderWidthForTitle(i)));
  }
  return true;
}

// --- rows ------------------------------------------------------------------------------------

void CListControlVirtualPane::RefreshRows() {
  // The old selection and item count go first, so the list holds no rows of the old source while
  // the new one is built.
  m_arrSelection.Clear();
  m_list.SetItemCount(0);
  RowSourceContext context;
  if (m_pDocument != nullptr) {
    m_nChannel = m_pDocument->GetCurrentChannel();
    m_strChannelName = m_pDocument->GetCurrentChannelName();
    context.state = m_pDocument->Snapshot();
    context.timeFormat = m_pDocument->GetTimeFormat();
  } else {
    m_nChannel = -1;
    m_strChannelName.clear();
  }
  context.channel = m_nChannel;
  m_source = CreateRowSource(context);
  // Remembered for ExportToCsv, which refuses to write over the log these rows came from.
  m_rowsLogFile = context.state != nullptr ? context.state->Log().m_fileIdentity : std::nullopt;
  // A negative count from the source is treated as no rows.
  m_nRowCount = m_source != nullptr ? std::max(m_source->GetRowCount(), 0) : 0;
  // Negative capacities become 0 and the chunk at least 1, so a cache miss always has room for its
  // row.
  m_capacities = RowCacheCapacities{std::max(GetHeadRowCapacity(), 0), std::max(GetWindowRowCapacity(), 0),
                                    std::max(GetTailRowCapacity(), 0), std::max(GetChunkRowCapacity(), 1)};
  m_caches.Reset(m_nRowCount, m_capacities);
  // Buffers are sized and filled only when there are rows.
  if (m_nRowCount > 0) {
    AllocateCaches(m_source->GetRowWidth());
    FillCache(m_headRows.data(), m_caches.m_nHeadFirst, m_caches.m_nHeadCount);
    FillCache(m_windowRows.data(), m_caches.m_nWindowFirst, m_caches.m_nWindowCount);
    FillCache(m_tailRows.data(), m_caches.m_nTailFirst, m_caches.m_nTailCount);
  }
  m_list.SetItemCount(m_nRowCount);
  // Date-time columns hold longer texts in the 12-hour format: widen them (never narrow) so a
  // time never loses its seconds or its AM / PM to the ellipsis.
  if (m_pDocument != nullptr && context.timeFormat != m_nWidthsTimeFormat) {
    // Runs only when the format differs from the one the widths were last set for. A column the
    // user narrowed stays narrow until the format changes again.
    m_nWidthsTimeFormat = context.timeFormat;
    const int columns = std::min(GetColumnCount(), m_list.GetColumnCount());
    for (int i = 0; i < columns; ++i) {
      const int needed = GetColumnSampleWidth(i);
      if (needed > m_list.GetColumnWidth(i)) m_list.SetColumnWidth(i, needed);
    }
  }
  m_list.Invalidate();
}

void CListControlVirtualPane::AllocateCaches(int rowWidth) {
  // Width is at least 1, and each buffer holds at least one row: capacity 0 at width 40 gives 40
  // units, and capacity 200 gives 8,000.
  rowWidth = std::max(rowWidth, 1);
  const auto size = [rowWidth](int capacity) {
    return static_cast<std::size_t>(std::max(capacity, 1)) * static_cast<std::size_t>(rowWidth);
  };
  // The storage is sized once per pane (the row width and capacities are the pane's constants).
  if (rowWidth != m_nRowWidth || m_headRows.size() != size(m_capacities.head) ||
      m_windowRows.size() != size(m_capacities.window) || m_tailRows.size() != size(m_capacities.tail) ||
      m_chunkRows.size() != size(m_capacities.chunk)) {
    // Reached only when a size differs; assign leaves every unit zero.
    m_nRowWidth = rowWidth;
    m_headRows.assign(size(m_capacities.head), u'\0');
    m_windowRows.assign(size(m_capacities.window), u'\0');
    m_tailRows.assign(size(m_capacities.tail), u'\0');
    m_chunkRows.assign(size(m_capacities.chunk), u'\0');
  }
}

void CListControlVirtualPane::FillCache(char16_t* rows, int first, int count) {
  if (count <= 0) return;
  try {
    m_source->FillRows(rows, first, count);
  } catch (const std::exception& e) {
    // A failing source leaves zeroed rows rather than text from an earlier fill, and the exception
    // never reaches the list's drawing.
    std::fill_n(rows, static_cast<std::size_t>(count) * static_cast<std::size_t>(m_nRowWidth), u'\0');
    qWarning("Rows %d to %d could not be formatted: %s", first, first + count - 1, e.what());
  }
}

char16_t* CListControlVirtualPane::CacheRows(RowCacheKind cache) {
  switch (cache) {
    case RowCacheKind::Head: return m_headRows.data();
    case RowCacheKind::Window: return m_windowRows.data();
    case RowCacheKind::Tail: return m_tailRows.data();
    case RowCacheKind::Chunk: return m_chunkRows.data();
    case RowCacheKind::None: break;
  }
  return nullptr;
}

const char16_t* CListControlVirtualPane::GetRow(int row) {
  if (m_source == nullptr || row < 0 || row >= m_nRowCount) return nullptr;
  // On a miss, the chunk around the row is filled and the slot becomes the row's offset into it:
  // with the chunk starting at 1000, row 1234 gives index 234.
  RowCacheSlot slot = m_caches.Find(row);
  if (slot.cache == RowCacheKind::None) {
    const RowRange range = m_caches.ChunkRangeFor(row, m_capacities.chunk);
    // An empty range yields no text, and GetItemText shows an empty cell.
    if (range.count <= 0) return nullptr;
    FillCache(m_chunkRows.data(), range.first, range.count);
    m_caches.SetChunk(range);
    slot = {RowCacheKind::Chunk, row - range.first};
  }
  // The text behind this pointer holds only until its cache is refilled, for example by the next
  // chunk miss.
  return CacheRows(slot.cache) + static_cast<std::size_t>(slot.index) * static_cast<std::size_t>(m_nRowWidth);
}

void CListControlVirtualPane::SyncToCursor() {
  int row = -1;
  if (m_nRowCount > 0 && m_source != nullptr && m_pDocument != nullptr) {
    row = m_source->FindRowByTime(m_pDocument->GetCursorTime());
    if (row < 0 || row >= m_nRowCount) row = -1;  // a cursor outside the table marks no row
  }
  m_nCursorRow = row;
  m_list.SetHighlightRow(row);
  if (row >= 0) m_list.EnsureVisible(row, false);
}

bool CListControlVirtualPane::RebuildsRowsOnHint(int hint) const {
  // Only these hints rebuild the rows; every other hint just follows the cursor and redraws.
  return hint == HINT_INITIAL_UPDATE || hint == HINT_CHANNEL_CHANGED || hint == HINT_TIME_FORMAT_CHANGED;
}

void CListControlVirtualPane::OnDocumentUpdate(int hint) {
  // Nothing happens until a log is loaded.
  if (m_pDocument == nullptr || !m_pDocument->IsLogLoaded()) return;
  if (RebuildsRowsOnHint(hint)) RefreshRows();
  SyncToCursor();
  UpdateCaption(true);
  m_list.Invalidate();
}

void CListControlVirtualPane::OnUpdate(IDocumentObserver* sender, int hint) {
  (void)sender;
  OnDocumentUpdate(hint);
}

// --- the list's requests ------------------------------------------------------------------------

const char16_t* CListControlVirtualPane::GetItemText(int item, int column) {
  const char16_t* row = GetRow(item);
  // A missing row or cell gives an empty string, never null.
  if (row == nullptr) return u"";
  const char16_t* text = m_source->GetCellText(row, column);
  return text != nullptr ? text : u"";
}

void CListControlVirtualPane::OnCacheHint(int from, int to) {
  if (m_source == nullptr || m_nRowCount <= 0) return;
  // m_caches picks the window from the list's hint and the window capacity. It is filled before
  // SetWindow records it, so a lookup never finds an unfilled window.
  const RowRange range = m_caches.WindowRangeForHint(from, to, m_capacities.window);
  if (range.count <= 0) return;
  FillCache(m_windowRows.data(), range.first, range.count);
  m_caches.SetWindow(range);
}

bool CListControlVirtualPane::IsItemSelected(int item) const {
  return m_arrSelection.Contains(item);
}

void CListControlVirtualPane::OnItemChanged(int item, bool selectedNow, bool selectedBefore) {
  m_arrSelection.OnItemChanged(item, selectedNow, selectedBefore, m_nRowCount);
}

void CListControlVirtualPane::OnBlockStateChanged(int from, int to, bool selectedNow, bool selectedBefore) {
  m_arrSelection.OnBlockStateChanged(from, to, selectedNow, selectedBefore);
}

void CListControlVirtualPane::OnItemClick(int item) {
  if (item < 0 || item >= m_nRowCount || m_source == nullptr || m_pDocument == nullptr) return;
  // Moves the document's cursor to the clicked row's time, naming this pane as the sender.
  m_pDocument->SetCursorTime(this, m_source->GetRowTime(item));
}

int CListControlVirtualPane::OnFindItem(const QString& text) {
  (void)text;
  // No search by typed text: every request answers row 0.
  return 0;
}

void CListControlVirtualPane::OnListContextMenu(const QPoint& globalPos, bool fromKeyboard) {
  if (m_pDocument == nullptr || !m_pDocument->IsLogLoaded()) return;
  // From the keyboard, the menu opens 5 pixels inside the list's corner rather than at the mouse.
  const QPoint at = fromKeyboard ? m_list.mapToGlobal(QPoint(5, 5)) : globalPos;
  // The menu has no parent; the unique_ptr deletes it once exec returns.
  std::unique_ptr<QMenu> menu(BuildContextMenu());
  menu->exec(at);
}

QMenu* CListControlVirtualPane::BuildContextMenu() {
  auto* menu = new QMenu(QStringLiteral("Edit"));  // owned by the caller, not by the pane
  const auto add = [this, menu](const char* text, int id) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setData(id);
    bool enabled = true;
    // Each item's enabled state is read once, when the menu is built, and a triggered item goes
    // through OnCommand.
    OnUpdateCommand(id, enabled);
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  };
  add("Select &All\tCtrl+A", ID_EDIT_SELECT_ALL);
  add("&Reset Column Order", ID_RESET_COLUMN_ORDER);
  menu->addSeparator();
  add("&Copy\tCtrl+C", ID_EDIT_COPY);
  add("&Export to Excel", ID_EXPORT_TO_EXCEL);
  add("&Print\tCtrl+P", ID_FILE_PRINT);
  return menu;
}

void CListControlVirtualPane::focusInEvent(QFocusEvent* event) {
  CDockablePaneEx::focusInEvent(event);
  // The cursor row, when there is one, becomes the visible, selected and focused item before the
  // list takes the focus with the same reason.
  if (m_nCursorRow >= 0 && m_nCursorRow < m_nRowCount) {
    m_list.EnsureVisible(m_nCursorRow, false);
    m_list.SetItemSelected(m_nCursorRow, true);
    m_list.SetFocusedItem(m_nCursorRow);
  }
  m_list.setFocus(event->reason());
}

// --- font, height, commands -------------------------------------------------------------------

void CListControlVirtualPane::OnFontChanged() {
  // Before Create there are no columns to size.
  if (!m_bCreated) return;
  const QFont font = GetSharedFont();
  m_list.SetListFont(font, true);
  // The scale follows the font: an average character width of 7 gives 1.085, so a column of base
  // width 100 becomes trunc(108.5) = 108.
  m_dColumnWidthScale = QFontMetrics(font).averageCharWidth() * 0.155;
  // Every column returns to its scaled width: the widths the user dragged last until then.
  m_nWidthsTimeFormat = CurrentTimeFormat();
  // With the format recorded here, RefreshRows does not widen the columns again for the same
  // format.
  const int columns = std::min(GetColumnCount(), m_list.GetColumnCount());
  for (int i = 0; i < columns; ++i) m_list.SetColumnWidth(i, GetScaledColumnWidth(i));
}

int CListControlVirtualPane::CurrentTimeFormat() const {
  return m_pDocument != nullptr ? m_pDocument->GetTimeFormat() : 1;
}

int CListControlVirtualPane::GetColumnSampleWidth(int column) const {
  const std::vector<std::u16string> samples = GetColumnSampleTexts(column, CurrentTimeFormat());
  if (samples.empty()) return 0;
  // A sample's digits stand for any digit: each is measured as the font's widest one.
  const QFontMetricsF metrics(m_list.font());
  QChar widestDigit = u'0';
  // Only a strictly wider digit replaces the current one, so of two equal digits the lower is
  // kept.
  for (char16_t digit = u'1'; digit <= u'9'; ++digit)
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit)) widestDigit = digit;
  int width = 0;
  for (const std::u16string& sample : samples) {
    QString text = ToQString(sample);
    for (QChar& c : text)
      if (c >= u'0' && c <= u'9') c = widestDigit;
    width = std::max(width, m_list.GetCellWidthForText(text));
  }
  return width;
}

int CListControlVirtualPane::GetScaledColumnWidth(int column) const {
  if (column < 0 || column >= std::min(GetColumnCount(), m_list.GetColumnCount())) return 0;
  // A width past what a header item holds is kept at the largest, never wrapped to a sliver.
  const double width = std::trunc(GetColumnWidth(column) * m_dColumnWidthScale);
  // A product of 70,000 becomes 65,535, and a negative one becomes 0.
  const int scaled = static_cast<int>(std::clamp(width, 0.0, 65535.0));
  // Never narrower than the header title or the widest sample.
  return std::max({scaled, m_list.GetHeaderWidthForTitle(column), GetColumnSampleWidth(column)});
}

int CListControlVirtualPane::GetMinimumHeight() const {
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_list);
  const int border = 1;
  // Caption, three header heights, 6 pixels, a scroll bar and two borders: 22 + 3 × 20 + 6 + 16 +
  // 2 = 106.
  return GetCaptionHeight() + 3 * m_list.GetHeaderCtrl()->m_nHeaderHeight + 6 + scrollBar + 2 * border;
}

bool CListControlVirtualPane::OnCommand(int id) {
  if (id == ID_EDIT_SELECT_ALL) {
    OnEditSelectAll();
  } else if (id == ID_EXPORT_TO_EXCEL || (id != 0 && id == GetOwnExportCommand())) {
    // The id != 0 test stops a pane whose GetOwnExportCommand returns 0 from treating command 0 as
    // an export.
    OnExportToExcel();
  } else if (id == ID_EDIT_COPY) {
    OnEditCopy();
  } else if (id == ID_FILE_PRINT) {
    if (IPaneFrame* frame = GetPaneFrame()) frame->OnFilePrint();
  } else if (id == ID_RESET_COLUMN_ORDER) {
    OnResetColumnOrder();
  } else {
    // Any other command goes to the base, which returns false.
    return CDockablePaneEx::OnCommand(id);
  }
  return true;
}

bool CListControlVirtualPane::OnUpdateCommand(int id, bool& enabled) const {
  if (id == ID_EDIT_SELECT_ALL) {
    enabled = OnUpdateHasRows();
  } else if (id == ID_EXPORT_TO_EXCEL || (id != 0 && id == GetOwnExportCommand())) {
    // Export needs rows and an idle progress dialog, since Run refuses a second job.
    enabled = OnUpdateHasRows() && !IsJobRunning();
  } else if (id == ID_EDIT_COPY) {
    enabled = !IsJobRunning();
  } else if (id == ID_FILE_PRINT) {
    const IPaneFrame* frame = GetPaneFrame();
    enabled = frame != nullptr && frame->OnUpdatePrintCommands();
  } else if (id == ID_RESET_COLUMN_ORDER) {
    enabled = m_list.OnUpdateResetColumnOrder();
  } else {
    return CDockablePaneEx::OnUpdateCommand(id, enabled);
  }
  return true;
}

void CListControlVirtualPane::OnEditSelectAll() {
  m_list.SetItemSelected(-1, true);
}

void CListControlVirtualPane::OnResetColumnOrder() {
  m_list.ResetColumnOrder();
}

bool CListControlVirtualPane::IsJobRunning() const {
  IPaneFrame* frame = GetPaneFrame();
  // Without a frame or a dialog, no job counts as running.
  CDlgBackgroundStatus* dialog = frame != nullptr ? frame->GetBackgroundStatusDialog() : nullptr;
  return dialog != nullptr && dialog->IsJobRunning();
}

// --- export and copy -----------------------------------------------------------------------------

std::u16string CListControlVirtualPane::GetExportTitle() const {
  // With channel name A and export name Events, this gives "Export Channel A Events To Excel".
  return u"Export Channel " + m_strChannelName + u" " + GetExportName() + u" To Excel";
}

std::u16string CListControlVirtualPane::GetExportFileName() const {
  return u"Channel " + m_strChannelName + u" " + GetExportName() + u".csv";
}

QString CListControlVirtualPane::AskExportPath(const QString& title, const QString& fileName) {
  return AskCsvExportPath(nullptr, title, fileName);
}

void CListControlVirtualPane::ShowMessage(const std::string& textUtf8) {
  IPaneFrame* frame = GetPaneFrame();
  // The frame's message sink takes the text with an exclamation icon; without one, a warning box
  // opens over the pane.
  if (IMessageSink* sink = frame != nullptr ? frame->GetMessageSink() : nullptr) {
    sink->ShowMessage(textUtf8, IMessageSink::Icon::Exclamation);
    return;
  }
  QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), QString::fromStdString(textUtf8));
}

void CListControlVirtualPane::OnExportToExcel() {
  if (IsJobRunning()) return;
  const QString path = AskExportPath(ToQString(GetExportTitle()), ToQString(GetExportFileName()));
  if (path.isEmpty()) return;
  ExportToCsv(path);
}

ListJobInput CListControlVirtualPane::TakeJobInput() const {
  // The row count is 0 without a source, the column order is as the list shows it, the titles are
  // in column index order, and the chunk is at least one row.
  ListJobInput input;
  input.source = m_source;
  input.rowCount = m_source != nullptr ? m_nRowCount : 0;
  input.columnOrder = m_list.GetColumnOrder();
  const int columns = GetColumnCount();
  for (int i = 0; i < columns; ++i) {
    const char16_t* title = GetColumnTitle(i);
    input.columnTitles.emplace_back(title != nullptr ? title : u"");
  }
  input.chunkRows = std::max(GetChunkRowCapacity(), 1);
  return input;
}

bool CListControlVirtualPane::ExportToCsv(const QString& path) {
  IPaneFrame* frame = GetPaneFrame();
  CDlgBackgroundStatus* dialog = frame != nullptr ? frame->GetBackgroundStatusDialog() : nullptr;
  // Refused without a dialog or while a job runs.
  if (dialog == nullptr || dialog->IsJobRunning()) return false;
  m_strExportPath = path;
  // Neither the log the rows come from nor the one the document has open now is ever
  // overwritten, under whatever name the user chose it.
  std::vector<std::optional<FileIdentity>> logs{m_rowsLogFile};
  // Both identities are passed, the rows' log and the document's current log, and either may be
  // nullopt.
  if (const std::shared_ptr<const DocumentState> state = m_pDocument != nullptr ? m_pDocument->Snapshot() : nullptr)
    logs.push_back(state->Log().m_fileIdentity);
  CExportFile file;
  // encodeName gives the bytes the local file system expects for the path.
  if (!file.Open(QFile::encodeName(path).toStdString(), logs)) {
    ShowMessage(file.OpenFailureMessage(path.toStdString()));
    return false;
  }
  auto job = std::make_unique<CListExportJob>(TakeJobInput(), std::move(file));
  return dialog->Run(this, std::move(job), ToQString(GetExportTitle()), m_source != nullptr ? m_nRowCount : 0);
}

bool CListControlVirtualPane::OnEditCopy() {
  IPaneFrame* frame = GetPaneFrame();
  CDlgBackgroundStatus* dialog = frame != nullptr ? frame->GetBackgroundStatusDialog() : nullptr;
  if (dialog == nullptr || dialog->IsJobRunning()) return false;
  // With no selection, the user is asked for one and no job starts.
  if (m_arrSelection.Empty()) {
    ShowMessage("Please make a selection.\n");
    return false;
  }
  const std::u16string title = u"Copy Channel " + m_strChannelName + u" " + GetExportName();
  auto job = std::make_unique<CListCopyJob>(TakeJobInput(), m_arrSelection.Runs(), GetAverageRowLength(),
                                            &PostToClipboard);
  // The bar counts the selected rows, not every row of the table.
  const int64_t total = job->SelectedRows();
  return dialog->Run(this, std::move(job), ToQString(title), total);
}

} // namespace zev
