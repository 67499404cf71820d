// The one view of the document: its whole area is the sensor list, one row per present channel
// of the open log with its sensor, reading, state, location and alarm levels at the cursor. A
// click on a row makes that channel current and every pane follows.
//
// The view is also the hub of change notification: it is the document's observer and passes
// every update on, in a fixed order, to the graph pane and the eight list panes (UpdateFanOut.h),
// and keeps the ribbon's three display-time buttons current.
#pragma once

// Qt first: moc cannot read the standard <compare> when it comes before any Qt header.
#include <QWidget>

#include "app/RibbonBar.h"
#include "app/SensorListRows.h"
#include "document/ZevSensorLogsDoc.h"
#include "panes/framework/MFCListCtrlEx.h"


#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPaintDevice;
class QPrinter;

namespace zev {

class CMainFrame;
class CPrintout;
class CZevSensorLogsApp;

class CZevSensorLogsView final : public QWidget, public IDocumentObserver, private IListCtrlOwner {
  Q_OBJECT
public:
  CZevSensorLogsView(CZevSensorLogsApp& app, CMainFrame& frame, QWidget* parent = nullptr);
  ~CZevSensorLogsView() override;

  CZevSensorLogsDoc& GetDocument() const;

  // After a new document is set up and after every successful open: the rows anew, row 0
  // current, the update with hint 0, the focus into the list.
  void OnInitialUpdate();
  // Every document update: the ribbon texts always; with a loaded log the sensor list and every
  // pane as the hint asks.
  void OnUpdate(IDocumentObserver* sender, int hint) override;
  // After an open that failed once the document had emptied itself: the list, the panes' rows
  // and captions are cleared, so nothing on screen (and no click) reads the emptied document.
  void OnDocumentEmptied();
  // The shared font changed: the list takes it and its columns are scaled to it.
  void UpdateListFont();
  void UpdateDisplayTimeButtons();

  // Commands of the view; false when the view does not handle the command.
  bool OnCommand(int id);
  bool OnUpdateCommand(int id, RibbonCommandState& state) const;

  // A click on row i of the sensor list (-1: beside the rows).
  void OnListClick(int item);
  void OnNextPane();
  void OnPrevPane();
  // Moves the focus to the pane `step` picks from the focused one, showing it if hidden.
  void MovePaneFocus(int (*step)(int), Qt::FocusReason reason);
  void OnEditSelectAll();
  // Display-window commands: the Set Graph Time dialog for the start, the cursor or the stop.
  void OnEditDisplayTime(int command);
  // Copy: the selected rows, titles first, in the header's column order, as Unicode text on the
  // clipboard. False (with "Please make a selection.\n") when no row is selected.
  bool OnEditCopy();
  // Export to Excel of the sensor list: asks for a file and writes every row to it.
  void OnButtonExportToExcelSensorList();
  // The same without the dialog. False, after a message, when the file cannot be opened,
  // written or closed.
  bool ExportSensorList(const QString& path);
  // Files never written, under whatever name the user chose them: the log the document has open,
  // and the logs the sensor list's and the panes' rows were made from (after a failed open they
  // still show an earlier log's).
  std::vector<std::optional<FileIdentity>> GetLogFiles() const;
  // Replaces the save dialog (tests): given the dialog's title and proposed file name, returns
  // the path or empty for a cancel.
  void SetExportPathAsker(std::function<QString(const QString& title, const QString& fileName)> ask) {
    m_askExportPath = std::move(ask);
  }

  // --- printing --------------------------------------------------------------------------------
  // File Print: the kind from the focused pane (none: the sensor list), then the preview.
  void OnFilePrint();
  // A "Print pane" item: its kind, then the preview.
  void OnFilePrintPreview(int kind);
  // The preview's Print: the print dialog on the application's printer offering pages 1 to the
  // preview's count; the chosen range prints on the chosen printer, laid out anew for it, or
  // into the file it names, which is checked as an export's is.
  void OnFilePrintFromPreview();
  // The print commands are available while a log is loaded and no preview is open.
  bool OnUpdatePrintCommands() const;
  std::u16string GetPrintTitle() const;
  // Lays the current kind out for a device (a printer); more than 32767 pages shows the cap
  // message, once for this layout. Null without a kind.
  std::unique_ptr<CPrintout> BeginPrinting(const QPaintDevice& device);
  // Pages of the last layout (the print dialog's highest page).
  int GetPrintPageCount() const { return m_nPrintPageCount; }
  // The print dialog: false when cancelled, else the printer set up and the range chosen.
  // Replaceable (tests print to a file without a dialog).
  using PrintDialogHook = std::function<bool(QPrinter& printer, int maxPage, int& from, int& to)>;
  void SetPrintDialogHook(PrintDialogHook hook) { m_printDialog = std::move(hook); }
  // What the next preview or print shows (PRINT_KIND); -1 until the first print command.
  int m_nPrintKind = -1;

  // --- state -----------------------------------------------------------------------------------
  CMFCListCtrlEx& GetSensorList() { return m_wndSensorList; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  const SensorListRow& GetRowTexts(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
  int GetSelectedItem() const { return m_nSelectedItem; }
  double GetColumnScale() const { return m_dColumnScale; }
  bool IsRowSelected(int row) const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  void FillSensorList();
  // Widens the columns whose widest text the scaled width would cut.
  void WidenColumnsToTexts();
  bool IsLogLoaded() const;
  void ShowMessage(const std::string& textUtf8) const;
  bool OnPrintCommand(int id);
  bool OnUpdatePrintCommand(int id, RibbonCommandState& state) const;

  // IListCtrlOwner
  const char16_t* GetItemText(int item, int column) override;
  bool IsItemSelected(int item) const override;
  void OnItemChanged(int item, bool selectedNow, bool selectedBefore) override;
  void OnBlockStateChanged(int from, int to, bool selectedNow, bool selectedBefore) override;
  void OnItemClick(int item) override;
  void OnListContextMenu(const QPoint& globalPos, bool fromKeyboard) override;

  CZevSensorLogsApp& m_app;
  CMainFrame& m_frame;
  CMFCListCtrlEx m_wndSensorList;
  int m_nSelectedItem = 0;
  double m_dColumnScale = 0.0;
  std::vector<SensorListRow> m_rows;  // at most 32
  // The file of the log the rows were made from: never an export's target.
  std::optional<FileIdentity> m_rowsLogFile;
  std::vector<bool> m_selected;
  std::function<QString(const QString&, const QString&)> m_askExportPath;
  int m_nPrintPageCount = 0;
  PrintDialogHook m_printDialog;
};

} // namespace zev
