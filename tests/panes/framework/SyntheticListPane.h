// The framework's test pane over the synthetic table, a stand-in document and a small main window
// with the progress dialog: enough to drive CListControlVirtualPane before the real panes exist.
#pragma once

#include "SyntheticRowSource.h"

#include "panes/framework/DlgBackgroundStatus.h"
#include "panes/framework/ListControlVirtualPane.h"
#include "panes/framework/PaneDocument.h"
#include "panes/framework/VisiblePaneList.h"
#include "support/RecordingMessageSink.h"

#include <QMainWindow>

#include <string>
#include <vector>

namespace zev::testing {

// A document without a log file: a channel, a cursor, and a record of SetCursorTime calls.
class CFakePaneDocument final : public IPaneDocument {
public:
  bool loaded = true;
  int channel = 0;
  std::u16string channelName = u"1A";
  CMillisecondTime cursor{0};
  int timeFormat = 1;
  std::vector<std::pair<IDocumentObserver*, CMillisecondTime>> cursorCalls;

  bool IsLogLoaded() const override { return loaded; }
  int GetCurrentChannel() const override { return channel; }
  std::u16string GetCurrentChannelName() const override { return channelName; }
  CMillisecondTime GetCursorTime() const override { return cursor; }
  void SetCursorTime(IDocumentObserver* sender, CMillisecondTime time) override {
    cursor = time;
    cursorCalls.emplace_back(sender, time);
  }
  // The state a refresh copies; null by default. A state with a new log stands for an open.
  std::shared_ptr<const DocumentState> state;
  std::shared_ptr<const DocumentState> Snapshot() const override { return state; }
  int GetTimeFormat() const override { return timeFormat; }
};

// The list pane under test: rows from CSyntheticRowSource; the tag of every new source is the
// document's channel name, so a test can tell which refresh formatted a row.
class CSyntheticListPane final : public CListControlVirtualPane {
public:
  explicit CSyntheticListPane(QWidget* parent = nullptr) : CListControlVirtualPane(QStringLiteral("Synthetic"), parent) {}

  SyntheticOptions options;          // rowCount, delays... for the next refresh
  QString nextExportPath;            // answer of the save dialog; empty: cancelled
  std::vector<std::string> messages;  // messages shown

  const char16_t* GetColumnTitle(int column) const override {
    return column >= 0 && column < 4 ? kSyntheticTitles[column] : u"";
  }
  int widths[4] = {140, 80, 160, 200};  // in font units
  int GetColumnWidth(int column) const override { return column >= 0 && column < 4 ? widths[column] : 0; }
  int GetColumnFormat(int column) const override { return column == 0 ? LVCFMT_RIGHT : LVCFMT_CENTER; }
  int GetColumnCount() const override { return 4; }
  std::u16string GetExportName() const override { return u"Sensor Readings"; }
  int GetAverageRowLength() const override { return 60; }
  int GetMaxRowLength() const override { return 225; }
  void UpdateCaption(bool withChannel) override {
    setWindowTitle(withChannel ? QStringLiteral("Channel %1 Synthetic").arg(QString::fromStdU16String(GetChannelName()))
                               : QStringLiteral("Channel Synthetic"));
  }

  // Exposed for the tests.
  using CListControlVirtualPane::GetItemText;
  using CListControlVirtualPane::OnCacheHint;
  using CListControlVirtualPane::OnItemChanged;
  using CListControlVirtualPane::OnBlockStateChanged;
  using CListControlVirtualPane::OnItemClick;

protected:
  std::shared_ptr<const CListRowSource> CreateRowSource(const RowSourceContext& context) const override {
    SyntheticOptions copy = options;
    if (const IPaneDocument* doc = GetDocument()) {
      const std::u16string name = doc->GetCurrentChannelName();
      copy.tag.assign(name.begin(), name.end());
    }
    (void)context;
    return std::make_shared<CSyntheticRowSource>(copy);
  }
  QString AskExportPath(const QString&, const QString&) override { return nextExportPath; }
  void ShowMessage(const std::string& textUtf8) override { messages.push_back(textUtf8); }
};

// A main window holding one pane, the visible-pane list and the progress dialog.
class CTestPaneFrame final : public QMainWindow, public IPaneFrame {
public:
  CTestPaneFrame() : dialog(this) {}

  CDlgBackgroundStatus dialog;
  CVisiblePaneList visible;
  std::vector<const CDockablePaneEx*> panes;  // index = PANE_INDEX
  QFont sharedFont;
  bool printEnabled = false;
  int printCalls = 0;
  RecordingMessageSink messages;  // what the real panes show (the test pane records its own)

  int FindPaneIndex(const CDockablePaneEx* pane) const override {
    for (std::size_t i = 0; i < panes.size(); ++i) {
      if (panes[i] == pane) return static_cast<int>(i);
    }
    return -1;
  }
  CVisiblePaneList& GetVisiblePaneList() override { return visible; }
  QFont GetSharedFont() const override { return sharedFont; }
  CDlgBackgroundStatus* GetBackgroundStatusDialog() override { return &dialog; }
  IMessageSink* GetMessageSink() override { return &messages; }
  void OnFilePrint() override { ++printCalls; }
  bool OnUpdatePrintCommands() const override { return printEnabled; }
};

} // namespace zev::testing
