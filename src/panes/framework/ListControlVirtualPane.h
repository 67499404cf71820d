// The base of the eight list panes: a dockable pane holding one virtual report list
// (CMFCListCtrlEx) whose rows come from the derived pane, a few at a time.
//
// How a list pane is built on it
// ------------------------------
// A derived pane implements two groups of operations:
//
//  1. Pane constants (below, "operations each list pane implements"): the columns (title, width in
//     font units, alignment, count), the export name, the average and largest length of a copied
//     row, the caption, and the cache capacities (defaults 60 head, 120 window, 60 tail, 80
//     chunk). Device-wide panes also override GetExportTitle / GetExportFileName; a pane with its
//     own ribbon export command returns it from GetOwnExportCommand.
//
//  2. CreateRowSource: builds the pane's CListRowSource (ListRowSource.h) from a RowSourceContext
//     (a copy of the document state, the channel, the time format). The row source carries the
//     per-row operations: GetRowCount, FillRows, GetCellText, GetRowTime, FindRowByTime and the
//     row width. It is immutable and thread-safe: display caches and export/copy workers use it at
//     the same time, and a job keeps it alive while the pane refreshes.
//
// Column widths: a column is its width in font units times the font's scale (GetColumnWidthScale,
// the average character width x 0.155), widened only as far as its title and its sample texts
// need (GetScaledColumnWidth); a longer cell is painted cut with an ellipsis. Sample texts
// (GetColumnSampleTexts, none by default) are the longest date-times of the time format, so that
// a time stamp is never cut, and for a column of readings a reading with its units. The widths
// are set when the shared font changes; a change of the time format widens the date-time columns
// where the new texts need it; opens, channel and window changes keep whatever widths the user
// dragged the columns to.
//
// The base owns the caches' storage (capacity x row width units each, allocated once), decides
// which rows each cache holds, answers the list's cell requests from them, keeps the cursor row,
// the selection runs, the context menu, and runs CSV export and clipboard copy under the frame's
// progress dialog (CDlgBackgroundStatus).
//
// Life cycle: construct, then Create() once (builds the columns), SetDocument() or
// AttachDocument(). The view's update then calls OnDocumentUpdate(hint) (or RefreshRows /
// SyncToCursor / UpdateCaption itself). The main window implements IPaneFrame (shared font,
// visible-pane list, the progress dialog, print forwarding, message sink).
//
// Sketch of a pane:
//
//   class CEventsRows final : public CListRowSource {      // immutable, any thread
//   public:
//     explicit CEventsRows(const RowSourceContext& c) : m_state(c.state), m_channel(c.channel),
//                                                       m_timeFormat(c.timeFormat) {}
//     int GetRowWidth() const override { return 48; }
//     void FillRows(char16_t* rows, int first, int count) const override;  // reads m_state only
//     ...
//   private:
//     std::shared_ptr<const DocumentState> m_state;
//     int m_channel, m_timeFormat;
//   };
//   class CPaneSensorEvents final : public CListControlVirtualPane {
//     ... column constants, GetExportName, row lengths ...
//     void UpdateCaption(bool withChannel) override;   // setWindowTitle(... GetChannelName() ...)
//   protected:
//     std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& c) const override {
//       return std::make_shared<CEventsRows>(c);
//     }
//   };
//
// Printing or any other walk over many rows: CRowReader(GetRowSource()) reads cells through its
// own buffer and leaves the display caches alone.
#pragma once

#include "panes/framework/DockablePaneEx.h"
#include "panes/framework/ListJobs.h"
#include "panes/framework/ListRowSource.h"
#include "panes/framework/MFCListCtrlEx.h"
#include "panes/framework/PaneDocument.h"
#include "panes/framework/RowCaches.h"
#include "panes/framework/SelectionRuns.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;

namespace zev {

class CListControlVirtualPane : public CDockablePaneEx, public IDocumentObserver, protected IListCtrlOwner {
  Q_OBJECT
public:
  explicit CListControlVirtualPane(const QString& title, QWidget* parent = nullptr);
  ~CListControlVirtualPane() override;

  // --- set-up (user-interface thread) -----------------------------------------------------------
  // Builds the columns from the pane's constants; the font is applied first, so the columns start
  // with their unscaled widths. Call once, after construction. False when already created.
  bool Create();
  bool IsCreated() const { return m_bCreated; }
  // The document the rows come from. Not owned; null detaches.
  void SetDocument(IPaneDocument* document) { m_pDocument = document; }
  // Convenience: attaches the real document with the time-format preference (owned link).
  void AttachDocument(CZevSensorLogsDoc& doc, std::function<int()> timeFormat) {
    m_ownedDocument = std::make_unique<CDocumentPaneLink>(doc, std::move(timeFormat));
    m_pDocument = m_ownedDocument.get();
  }
  IPaneDocument* GetDocument() const { return m_pDocument; }

  // --- what the view's update calls --------------------------------------------------------------
  // Rebuilds rows, caches and an empty selection for the document's current channel, from a new
  // row source over a new copy of the document state.
  void RefreshRows();
  // Finds the cursor row from the document's cursor time and scrolls it into view. A row outside
  // the table marks no row (-1).
  void SyncToCursor();
  // The pane's caption (setWindowTitle), with the channel name when withChannel.
  virtual void UpdateCaption(bool withChannel) = 0;
  // The hints on which the pane's rows change: 0, 1 and 4 (the readings pane adds 2).
  virtual bool RebuildsRowsOnHint(int hint) const;
  // The whole update of one list pane while a log is loaded: RefreshRows on the pane's hints,
  // SyncToCursor, UpdateCaption(true), repaint. Does nothing without a loaded log.
  void OnDocumentUpdate(int hint);
  // IDocumentObserver: the same. The pane passes itself as the sender of SetCursorTime, so a pane
  // registered with the document directly would miss its own clicks: register the view, which
  // forwards every update to all panes.
  void OnUpdate(IDocumentObserver* sender, int hint) override;

  // --- column widths ------------------------------------------------------------------------------
  // Pixels of a column in the list's current font: GetColumnWidth x the scale, or the width of
  // its title or of its widest sample text when that is wider.
  int GetScaledColumnWidth(int column) const;
  // Pixels the column's sample texts need in the list's current font and time format (0: none).
  int GetColumnSampleWidth(int column) const;

  // --- CDockablePaneEx ----------------------------------------------------------------------------
  // Columns become GetScaledColumnWidth in the new font.
  void OnFontChanged() override;
  int GetMinimumHeight() const override;
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, bool& enabled) const override;

  // --- commands -----------------------------------------------------------------------------------
  void OnEditSelectAll();
  // Asks for a file (save dialog) and exports the whole table to it.
  void OnExportToExcel();
  // Exports to path without a dialog. False when nothing started (no rows needed: an empty table
  // writes its header line).
  bool ExportToCsv(const QString& path);
  // Copies the selected rows to the clipboard. False when nothing started.
  bool OnEditCopy();
  void OnResetColumnOrder();
  bool OnUpdateHasRows() const { return m_nRowCount > 0; }
  // A job of this pane's frame is running (Copy and Export are then unavailable).
  bool IsJobRunning() const;

  // --- state --------------------------------------------------------------------------------------
  CMFCListCtrlEx& GetList() { return m_list; }
  const CMFCListCtrlEx& GetList() const { return m_list; }
  int GetRowCount() const { return m_nRowCount; }
  int GetCursorRow() const { return m_nCursorRow; }
  int GetChannel() const { return m_nChannel; }
  const std::u16string& GetChannelName() const { return m_strChannelName; }
  const std::vector<SELECTION_RANGE>& GetSelection() const { return m_arrSelection.Runs(); }
  const CRowCaches& GetCaches() const { return m_caches; }
  double GetColumnWidthScale() const { return m_dColumnWidthScale; }
  // The rows every cache and job of the pane currently format through (null before RefreshRows).
  std::shared_ptr<const CListRowSource> GetRowSource() const { return m_source; }
  // The file of the log the rows were made from.
  std::optional<FileIdentity> GetRowsLogFile() const { return m_rowsLogFile; }
  // The formatted row of list row `row` from whichever cache holds it (the chunk is refilled on a
  // miss); null for a row outside the table.
  const char16_t* GetRow(int row);
  // The context menu as shown (texts and enabled states); the caller owns it.
  QMenu* BuildContextMenu();
  // The path of the last export.
  const QString& GetExportPath() const { return m_strExportPath; }

  // --- operations each list pane implements -------------------------------------------------------
  virtual const char16_t* GetColumnTitle(int column) const = 0;
  // Width in units that the font's scale turns into pixels.
  virtual int GetColumnWidth(int column) const = 0;
  // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER.
  virtual int GetColumnFormat(int column) const = 0;
  virtual int GetColumnCount() const = 0;
  // The table's name in export and copy titles and the default file name.
  virtual std::u16string GetExportName() const = 0;
  // Estimate of the characters one copied row takes (sizes the copy text).
  virtual int GetAverageRowLength() const = 0;
  // Upper bound of the characters one copied row takes.
  virtual int GetMaxRowLength() const = 0;
  virtual int GetHeadRowCapacity() const { return 60; }
  virtual int GetWindowRowCapacity() const { return 120; }
  virtual int GetTailRowCapacity() const { return 60; }
  virtual int GetChunkRowCapacity() const { return 80; }
  // "Export Channel %s %s To Excel" with the channel name and the export name.
  virtual std::u16string GetExportTitle() const;
  // "Channel %s %s.%s" with the channel name, the export name and "csv".
  virtual std::u16string GetExportFileName() const;
  // The pane's own ribbon export command (0: none); routed like ID_EXPORT_TO_EXCEL.
  virtual int GetOwnExportCommand() const { return 0; }

protected:
  // The pane's rows for a context taken now. Called on the user-interface thread by RefreshRows.
  virtual std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const = 0;
  // The longest texts a column shows in a time format, for its width (see the top of this file).
  // None by default.
  virtual std::vector<std::u16string> GetColumnSampleTexts(int column, int timeFormat) const {
    (void)column;
    (void)timeFormat;
    return {};
  }
  // The file name for an export; empty: cancelled. The base shows a save dialog.
  virtual QString AskExportPath(const QString& title, const QString& fileName);
  // Shows a message (the frame's sink, else a message box).
  virtual void ShowMessage(const std::string& textUtf8);

  // IListCtrlOwner: the list's requests.
  const char16_t* GetItemText(int item, int column) override;
  void OnCacheHint(int from, int to) override;
  bool IsItemSelected(int item) const override;
  void OnItemChanged(int item, bool selectedNow, bool selectedBefore) override;
  void OnBlockStateChanged(int from, int to, bool selectedNow, bool selectedBefore) override;
  void OnItemClick(int item) override;
  // Nothing is searched: a search typed into the list always lands on the first row.
  int OnFindItem(const QString& text) override;
  void OnListContextMenu(const QPoint& globalPos, bool fromKeyboard) override;

  // The pane itself receives the focus (Next Pane, the frame): its cursor row is selected,
  // focused and shown, and the focus moves on to the list.
  void focusInEvent(QFocusEvent* event) override;

private:
  void AllocateCaches(int rowWidth);
  // FillRows on the user-interface thread: a row source that refuses a row (an exception) leaves
  // those rows blank instead of ending the program.
  void FillCache(char16_t* rows, int first, int count);
  char16_t* CacheRows(RowCacheKind cache);
  ListJobInput TakeJobInput() const;

  CMFCListCtrlEx m_list;
  double m_dColumnWidthScale = 0.0;
  CSelectionRuns m_arrSelection;
  CRowCaches m_caches;
  int m_nChannel = 0;
  std::u16string m_strChannelName;
  int m_nRowCount = 0;
  int m_nCursorRow = -1;
  QString m_strExportPath;

  IPaneDocument* m_pDocument = nullptr;
  std::unique_ptr<IPaneDocument> m_ownedDocument;
  std::shared_ptr<const CListRowSource> m_source;
  // The file of the log m_source's rows come from: an export never overwrites it, even after an
  // open that failed has left the document on another file (or on none) while the rows stay.
  std::optional<FileIdentity> m_rowsLogFile;
  int m_nRowWidth = 0;
  RowCacheCapacities m_capacities;
  std::vector<char16_t> m_headRows, m_windowRows, m_tailRows, m_chunkRows;
  bool m_bCreated = false;
  // The time format the column widths were last set or widened for.
  int m_nWidthsTimeFormat = 1;
  int CurrentTimeFormat() const;
};

} // namespace zev
