// CListControlVirtualPane over the synthetic table: caches, cursor row, clicks, focus, menu,
// captions, fonts and the close button.
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

// moc only needs the test class; it cannot parse the standard library's concepts.
#ifndef Q_MOC_RUN
#include "SyntheticListPane.h"

#include "panes/framework/MFCHeaderCtrlEx.h"
#include "panes/framework/PaneIds.h"
#endif

using namespace zev;
using namespace zev::testing;

namespace {
using Runs = std::vector<SELECTION_RANGE>;
constexpr int64_t kBase = 1'700'000'000'000;
} // namespace

class ListPaneTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<CTestPaneFrame> frame;
  CSyntheticListPane* pane = nullptr;
  CFakePaneDocument doc;
  std::shared_ptr<SyntheticStats> stats;

  void Make(int rows, bool show = true) {
    frame = std::make_unique<CTestPaneFrame>();
    frame->sharedFont = frame->font();
    pane = new CSyntheticListPane(frame.get());
    frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
    frame->panes = {nullptr, pane};  // the pane is PANE_TABLE
    frame->visible.Add(PANE_GRAPH);
    frame->visible.Add(PANE_TABLE);
    doc = CFakePaneDocument();
    doc.cursor = CMillisecondTime(kBase);
    stats = std::make_shared<SyntheticStats>();
    pane->options.rowCount = rows;
    pane->options.stats = stats;
    pane->SetDocument(&doc);
    QVERIFY(pane->Create());
    frame->resize(800, 600);
    if (show) {
      frame->show();
      QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    pane->RefreshRows();
  }

  QPoint RowPoint(int row) { return pane->GetList().GetItemRect(row).center(); }

private slots:
  void columnsStartUnscaledThenFollowTheFont() {
    Make(10);
    CMFCListCtrlEx& list = pane->GetList();
    QCOMPARE(list.GetColumnCount(), 4);
    // Unscaled right after creation (widened only where the title needs it).
    QCOMPARE(list.GetColumnWidth(0), std::max(140, list.GetHeaderWidthForTitle(0)));
    QCOMPARE(list.GetColumnWidth(3), std::max(200, list.GetHeaderWidthForTitle(3)));
    QCOMPARE(list.GetHeaderCtrl()->GetColumnTitle(2), QStringLiteral("Event"));
    QFont font = frame->font();
    font.setPixelSize(24);
    frame->sharedFont = font;
    pane->OnFontChanged();
    const double scale = QFontMetrics(font).averageCharWidth() * 0.155;
    QCOMPARE(pane->GetColumnWidthScale(), scale);
    for (int column = 0; column < 4; ++column) {
      const int scaled = static_cast<int>(pane->GetColumnWidth(column) * scale);
      QCOMPARE(list.GetColumnWidth(column), std::max(scaled, list.GetHeaderWidthForTitle(column)));
    }
    QCOMPARE(list.GetColumnWidth(2), static_cast<int>(160 * scale));
    QCOMPARE(list.font(), font);
    QVERIFY(pane->GetMinimumHeight() >= 3 * list.GetHeaderCtrl()->m_nHeaderHeight + 6);
    QVERIFY(!pane->Create());  // once only
  }

  // A column is its width in font units times the font's scale, widened only to its title: cells
  // longer than that are cut (with an ellipsis), not fitted. Opens, channel and time-format
  // changes keep the widths the user dragged; a font change sets the scaled widths again.
  void columnsKeepTheirScaledWidthsAndTheUsersWidths() {
    CFakePaneDocument* document = &doc;
    const auto open = [document] {
      auto state = std::make_shared<DocumentState>();
      state->m_log = std::make_shared<const SensorLog>();  // a log of its own: a new open
      document->state = state;
    };
    Make(0, true);
    QFont font = frame->font();
    font.setPixelSize(14);
    frame->sharedFont = font;
    pane->OnFontChanged();
    for (int& width : pane->widths) width = 5;  // far narrower than any title or text
    pane->widths[2] = 90;
    pane->OnFontChanged();
    CMFCListCtrlEx& list = pane->GetList();
    std::array<int, 4> expected{};
    for (int column = 0; column < 4; ++column) {
      expected[column] = std::max(static_cast<int>(pane->widths[column] * pane->GetColumnWidthScale()),
                                  list.GetHeaderWidthForTitle(column));
      QCOMPARE(list.GetColumnWidth(column), expected[column]);
    }
    QVERIFY(list.GetColumnWidth(2) > list.GetHeaderWidthForTitle(2));  // the scaled width, not the title
    open();
    pane->options.rowCount = 1'000'000;
    pane->OnDocumentUpdate(HINT_INITIAL_UPDATE);
    doc.timeFormat = 0;
    pane->OnDocumentUpdate(HINT_TIME_FORMAT_CHANGED);
    // The cells are far wider than their columns, which keep their widths: the cells are cut.
    const QString gas = QString::fromUtf16(pane->GetItemText(0, 3));
    QVERIFY(QFontMetrics(list.font()).horizontalAdvance(gas) > list.GetColumnWidth(3));
    for (int column = 0; column < 4; ++column) QCOMPARE(list.GetColumnWidth(column), expected[column]);

    // The user narrows one column and widens another: channel changes, a new time format and
    // another log keep both.
    list.SetColumnWidth(1, 20);
    list.SetColumnWidth(2, 900);
    doc.channelName = u"2B";
    pane->OnDocumentUpdate(HINT_CHANNEL_CHANGED);
    QVERIFY(QString::fromUtf16(pane->GetItemText(0, 3)).startsWith("2B "));
    doc.timeFormat = 1;
    pane->OnDocumentUpdate(HINT_TIME_FORMAT_CHANGED);
    open();
    pane->RefreshRows();
    QCOMPARE(list.GetColumnWidth(1), 20);
    QCOMPARE(list.GetColumnWidth(2), 900);

    // A font change: every column is its scaled width in the new font again.
    font.setPixelSize(30);
    frame->sharedFont = font;
    pane->OnFontChanged();
    for (int column = 0; column < 4; ++column) {
      QCOMPARE(list.GetColumnWidth(column), pane->GetScaledColumnWidth(column));
      QCOMPARE(pane->GetScaledColumnWidth(column),
               std::max(static_cast<int>(pane->widths[column] * pane->GetColumnWidthScale()),
                        list.GetHeaderWidthForTitle(column)));
    }
  }

  void refreshFillsHeadWindowAndTailOnly() {
    Make(1'000'000, false);
    QCOMPARE(pane->GetRowCount(), 1'000'000);
    QCOMPARE(stats->fillCalls.load(), 3);
    QCOMPARE(stats->rowsFilled.load(), 60 + 120 + 60);
    QCOMPARE(stats->lastFirst.load(), 999'940);
    const CRowCaches& caches = pane->GetCaches();
    QCOMPARE(caches.m_nWindowFirst, 60);
    QCOMPARE(caches.m_nChunkFirst, -1);

    stats->Reset();
    pane->options.rowCount = 30;  // the head alone holds the table; nothing else is formatted
    pane->RefreshRows();
    QCOMPARE(stats->fillCalls.load(), 1);
    QCOMPARE(stats->rowsFilled.load(), 30);
    QCOMPARE(pane->GetRow(29) != nullptr, true);
    QVERIFY(pane->GetRow(30) == nullptr);
    QVERIFY(pane->GetRow(-1) == nullptr);
    QVERIFY(std::u16string(pane->GetItemText(30, 0)).empty());
  }

  void cacheHitsAndMissesAsRowsScroll() {
    Make(1'000'000);
    CMFCListCtrlEx& list = pane->GetList();
    list.viewport()->repaint();  // top rows: all in the head
    stats->Reset();
    list.viewport()->repaint();
    QCOMPARE(stats->fillCalls.load(), 0);

    // Jump to the middle: one window refill from the hint, nothing per cell.
    list.EnsureVisible(500'000, false);
    list.viewport()->repaint();
    QCOMPARE(stats->fillCalls.load(), 1);
    QCOMPARE(stats->lastCount.load(), 120);
    const int windowFirst = pane->GetCaches().m_nWindowFirst;
    QCOMPARE(windowFirst, list.GetTopIndex());
    // One row further down stays inside the window: no formatting at all.
    list.verticalScrollBar()->setValue(list.GetTopIndex() + 1);
    list.viewport()->repaint();
    QCOMPARE(stats->fillCalls.load(), 1);
    // Scrolling up past the window's start refills it so that it ends at the last row shown.
    list.verticalScrollBar()->setValue(windowFirst - 5);
    list.viewport()->repaint();
    QCOMPARE(stats->fillCalls.load(), 2);
    QCOMPARE(pane->GetCaches().m_nWindowFirst + 120 - 1, windowFirst - 5 + list.GetCountPerPage());

    // A row no cache holds fills the chunk from that row; its neighbours are then hits.
    stats->Reset();
    const char16_t* row = pane->GetRow(700'000);
    QVERIFY(row != nullptr);
    QCOMPARE(stats->fillCalls.load(), 1);
    QCOMPARE(stats->lastFirst.load(), 700'000);
    QCOMPARE(stats->lastCount.load(), 80);
    QVERIFY(pane->GetRow(700'079) != nullptr);
    QCOMPARE(stats->fillCalls.load(), 1);
    // Near the tail the chunk ends at the last middle row.
    pane->GetRow(999'930);
    QCOMPARE(stats->lastFirst.load(), 999'940 - 80);
    // The tail itself is a hit.
    pane->GetRow(999'999);
    QCOMPARE(stats->fillCalls.load(), 2);
    QCOMPARE(QString::fromUtf16(pane->GetItemText(999'999, 0)),
             QString::fromStdString(SyntheticCellUtf8(pane->options, 999'999, 0)));
  }

  void clickMovesTheDocumentCursor() {
    Make(100);
    QTest::mouseClick(pane->GetList().viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(7));
    QCOMPARE(doc.cursorCalls.size(), size_t{1});
    QCOMPARE(doc.cursorCalls[0].first, static_cast<IDocumentObserver*>(pane));
    QCOMPARE(doc.cursorCalls[0].second, CMillisecondTime(kBase + 7000));
    QCOMPARE(pane->GetSelection(), (Runs{{7, 7}}));

    Make(3);  // below the last row: nothing
    QTest::mouseClick(pane->GetList().viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, pane->GetList().viewport()->height() - 3));
    QVERIFY(doc.cursorCalls.empty());
    Make(0);
    QTest::mouseClick(pane->GetList().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QVERIFY(doc.cursorCalls.empty());
  }

  void cursorRowFollowsTheDocumentAndNeverLeavesTheTable() {
    Make(100'000);
    CMFCListCtrlEx& list = pane->GetList();
    doc.cursor = CMillisecondTime(kBase + 50'000'500);  // row 50,000
    pane->SyncToCursor();
    QCOMPARE(pane->GetCursorRow(), 50'000);
    QCOMPARE(list.m_nHighlightRow, 50'000);
    QVERIFY(list.GetTopIndex() <= 50'000 && 50'000 < list.GetTopIndex() + list.GetCountPerPage());

    const CMillisecondTime outside[] = {CMillisecondTime(kBase - 1), CMillisecondTime(kBase + 100'000'000),
                                        CMillisecondTime(INT64_MIN), CMillisecondTime(INT64_MAX)};
    for (CMillisecondTime t : outside) {
      doc.cursor = t;
      pane->SyncToCursor();
      QCOMPARE(pane->GetCursorRow(), -1);
      QCOMPARE(list.m_nHighlightRow, -1);
    }
    // Focus with no cursor row selects nothing (not every row).
    pane->setFocus();
    QVERIFY(pane->GetSelection().empty());

    Make(0);
    pane->SyncToCursor();
    QCOMPARE(pane->GetCursorRow(), -1);
  }

  void focusSelectsTheCursorRowAndKeepsOtherRows() {
    Make(10'000);
    pane->OnItemChanged(5, true, false);
    doc.cursor = CMillisecondTime(kBase + 9000'000);
    pane->SyncToCursor();
    pane->GetList().verticalScrollBar()->setValue(0);  // the cursor row scrolled away
    frame->activateWindow();
    pane->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(pane->GetList().hasFocus());
    QCOMPARE(pane->GetSelection(), (Runs{{5, 5}, {9000, 9000}}));
    QCOMPARE(pane->GetList().GetFocusedItem(), 9000);
    QVERIFY(pane->GetList().GetTopIndex() <= 9000);
  }

  void typedSearchLandsOnTheFirstRow() {
    Make(10'000);
    CMFCListCtrlEx& list = pane->GetList();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_End);
    pane->OnItemChanged(5, true, false);
    QTest::keyClicks(&list, "7");
    QCOMPARE(pane->GetSelection(), (Runs{{0, 0}}));
    QCOMPARE(list.GetFocusedItem(), 0);
    QCOMPARE(list.GetTopIndex(), 0);
  }

  void updatesRebuildOnlyOnTheirHints() {
    Make(1000);
    doc.channelName = u"2B";
    stats->Reset();
    pane->OnDocumentUpdate(HINT_CURSOR_MOVED);
    QCOMPARE(stats->fillCalls.load(), 0);  // the cursor moved: rows stay
    QCOMPARE(pane->windowTitle(), QStringLiteral("Channel 1A Synthetic"));
    pane->OnDocumentUpdate(HINT_DISPLAY_WINDOW_CHANGED);
    QCOMPARE(stats->fillCalls.load(), 0);
    pane->OnDocumentUpdate(HINT_CHANNEL_CHANGED);
    QCOMPARE(stats->fillCalls.load(), 3);
    QCOMPARE(pane->windowTitle(), QStringLiteral("Channel 2B Synthetic"));
    QCOMPARE(pane->GetChannelName(), u"2B");
    QVERIFY(QString::fromUtf16(pane->GetItemText(0, 3)).startsWith("2B "));

    pane->OnItemChanged(3, true, false);
    doc.loaded = false;  // no log: the pane keeps what it shows
    pane->OnDocumentUpdate(HINT_TIME_FORMAT_CHANGED);
    QCOMPARE(stats->fillCalls.load(), 3);
    QCOMPARE(pane->GetSelection(), (Runs{{3, 3}}));
    doc.loaded = true;
    pane->OnDocumentUpdate(HINT_TIME_FORMAT_CHANGED);
    QVERIFY(pane->GetSelection().empty());  // a refresh empties the selection
  }

  void contextMenuItemsAndCommands() {
    Make(50);
    std::unique_ptr<QMenu> menu(pane->BuildContextMenu());
    QCOMPARE(menu->title(), QStringLiteral("Edit"));
    QStringList texts;
    QList<bool> enabled;
    for (QAction* action : menu->actions()) {
      texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
      enabled << action->isEnabled();
    }
    QCOMPARE(texts, (QStringList{"Select &All\tCtrl+A", "&Reset Column Order", "-", "&Copy\tCtrl+C",
                                 "&Export to Excel", "&Print\tCtrl+P"}));
    QCOMPARE(enabled, (QList<bool>{true, false, true, true, true, false}));

    QVERIFY(pane->OnCommand(ID_EDIT_SELECT_ALL));
    QCOMPARE(pane->GetSelection(), (Runs{{0, 49}}));
    frame->printEnabled = true;
    bool on = false;
    QVERIFY(pane->OnUpdateCommand(ID_FILE_PRINT, on));
    QVERIFY(on);
    QVERIFY(pane->OnCommand(ID_FILE_PRINT));
    QCOMPARE(frame->printCalls, 1);
    pane->GetList().GetHeaderCtrl()->moveSection(2, 1);
    QVERIFY(pane->OnUpdateCommand(ID_RESET_COLUMN_ORDER, on));
    QVERIFY(on);
    QVERIFY(pane->OnCommand(ID_RESET_COLUMN_ORDER));
    QCOMPARE(pane->GetList().GetColumnOrder(), (std::vector<int>{0, 1, 2, 3}));
    QVERIFY(!pane->OnCommand(12345));

    Make(0);  // Select All on an empty pane: the run 0 .. -1; export needs rows
    pane->OnEditSelectAll();
    QCOMPARE(pane->GetSelection(), (Runs{{0, -1}}));
    QVERIFY(pane->OnUpdateCommand(ID_EXPORT_TO_EXCEL, on));
    QVERIFY(!on);
  }

  void closeButtonLeavesTheVisibleList() {
    Make(5);
    QVERIFY(pane->close());
    QVERIFY(!pane->isVisible());
    QCOMPARE(frame->visible.m_nVisiblePaneCount, 1);
    QCOMPARE(frame->visible.m_nVisiblePanes[0], int(PANE_GRAPH));
    pane->show();
    QVERIFY(pane->close());  // no longer listed: nothing changes
    QCOMPARE(frame->visible.m_nVisiblePaneCount, 1);
  }
};

QTEST_MAIN(ListPaneTest)
#include "list_pane_qtest.moc"
