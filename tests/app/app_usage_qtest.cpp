// Faults found by using the whole program as a person would: the sensor list after the cursor
// carried the display window along, texts cut short in the sensor list and the Set Graph Time
// dialog, the ribbon at the default frame width, the frame made small and large again, panes
// squeezed below their least height, and F6 out of a floating pane.
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "AppTestSupport.h"

#ifndef Q_MOC_RUN
#include "app/AppCommandIds.h"
#include "app/DlgSetGraphTime.h"
#include "app/PaneLayoutLogic.h"
#include "app/SensorListRows.h"
#include "panes/framework/MFCHeaderCtrlEx.h"

#include <functional>
#endif

using namespace zev;
using namespace zev::testing;

namespace {

// Every docked visible pane and the view lie inside the frame and overlap no other.
void VerifyNothingOverlaps(CMainFrame* frame) {
  QList<QRect> rects{InFrame(frame, frame->GetActiveView())};
  for (int i = 0; i < PANE_COUNT; ++i) {
    CDockablePaneEx* pane = frame->GetPane(i);
    if (pane != nullptr && frame->IsPaneVisible(i) && !pane->isFloating()) rects << InFrame(frame, pane);
  }
  for (int a = 0; a < rects.size(); ++a) {
    QVERIFY2(frame->rect().contains(rects[a]), qPrintable(QString::number(a)));
    for (int b = a + 1; b < rects.size(); ++b)
      QVERIFY2(!rects[a].intersects(rects[b]), qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
  }
}

} // namespace

class AppUsageTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(m_settingsDir.isValid());
    UseTemporarySettings(m_settingsDir);
    m_log = std::make_unique<TempFile>(WriteSmallSample());
  }
  void init() { ClearSettings(); }

  // Setting the cursor outside the window, scrolling or zooming the graph move the window with
  // the cursor in one update: the sensor list shows the values at the new cursor, not the old.
  void sensorListFollowsACursorThatMovedTheWindow() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsDoc& doc = run.Doc();
    CZevSensorLogsView* view = run.View();
    const CMillisecondTime start = doc.Log().m_timeRecordStart;
    bool anyChanged = false;
    // Cursor far outside the window (hint 2), then a zoom that keeps the cursor (hint 2), then
    // back to the record start (hint 2).
    const std::function<void()> moves[] = {
        [&] { doc.SetCursorTime(nullptr, start + 6 * 3600 * 1000); },
        [&] { doc.ZoomDisplay(600); },
        [&] { doc.SetCursorTime(nullptr, start + 3 * 1000); },
    };
    for (const auto& move : moves) {
      std::vector<SensorListRow> before;
      for (int i = 0; i < view->GetRowCount(); ++i) before.push_back(view->GetRowTexts(i));
      move();
      for (int i = 0; i < view->GetRowCount(); ++i) {
        const SensorListRow expected = FormatSensorListRow(doc, i);
        for (int k = 0; k < kSensorListColumns; ++k)
          QCOMPARE(Q(view->GetRowTexts(i)[k]), Q(expected[k]));
        anyChanged = anyChanged || view->GetRowTexts(i) != before[static_cast<std::size_t>(i)];
      }
    }
    QVERIFY(anyChanged);  // the moves did change what the list shows
  }

  // Every cell of the sensor list fits its column (no "20.92 %V..."), for the font at start-up
  // and after a larger one is chosen.
  void sensorListColumnsHoldTheirTexts() {
    RunningApp run(QString::fromStdString(m_log->path()));
    for (const char* size : {"", "16"}) {
      if (*size != '\0') {
        run.Frame()->GetFontSizeCombo()->setEditText(QString::fromLatin1(size));
        QVERIFY(run.Frame()->OnCmdMsg(ID_COMBO_FONT_SIZE));
      }
      CZevSensorLogsView* view = run.View();
      const QFontMetrics metrics(run.Frame()->GetSharedFont());
      QVERIFY(view->GetRowCount() > 0);
      for (int i = 0; i < view->GetRowCount(); ++i)
        for (int k = 0; k < kSensorListColumns; ++k) {
          const QString text = Q(view->GetRowTexts(i)[k]);
          QVERIFY2(metrics.horizontalAdvance(text) + 12 <= view->GetSensorList().GetColumnWidth(k),
                   qPrintable(text));
        }
      // Never narrower than the scaled width.
      const auto scaled = SensorListColumnWidths(run.Frame()->GetFontAverageWidth());
      for (int k = 0; k < kSensorListColumns; ++k) QVERIFY(view->GetSensorList().GetColumnWidth(k) >= scaled[k]);
    }
  }

  // The record start, end and length fields show their texts whole, from the first character.
  void setGraphTimeFieldsShowTheirWholeTexts() {
    RunningApp run(QString::fromStdString(m_log->path()));
    for (int format : {0, 1}) {
      run.App().SetTimeFormat(format);
      bool seen = false;
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CDlgSetGraphTime*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        for (QLineEdit* field : {dialog->GetStartField(), dialog->GetStopField(), dialog->GetDurationField()}) {
          QVERIFY(!field->text().isEmpty());
          QCOMPARE(field->cursorPosition(), 0);
          const int room = field->contentsRect().width() - 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
          QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) <= room, qPrintable(field->text()));
        }
        seen = true;
        dialog->reject();
      });
      QVERIFY(run.Frame()->OnCmdMsg(ID_EDIT_DISPLAY_START));
      QVERIFY(seen);
    }
  }

  // At the default frame width the Home category needs no scrolling: Reset Layout, Next Pane,
  // Prev Pane and Export to Excel are all in sight, with 12-hour and 24-hour times.
  void homeCategoryFitsTheDefaultFrameWidth() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    frame->resize(kDefaultFrameWidth, 700);
    CRibbonBar* ribbon = frame->GetRibbonBar();
    ribbon->SetActiveCategory(0);
    const QList<CRibbonPanel*> panels = ribbon->GetPanels(0);
    QCOMPARE(panels.size(), 4);
    auto* scroller = qobject_cast<QScrollArea*>(panels[0]->parentWidget()->parentWidget()->parentWidget());
    QVERIFY(scroller != nullptr);
    for (int format : {0, 1}) {
      run.App().SetTimeFormat(format);
      QCoreApplication::processEvents();
      scroller->widget()->adjustSize();
      QCoreApplication::processEvents();
      QVERIFY2(scroller->widget()->sizeHint().width() <= scroller->viewport()->width(),
               qPrintable(QStringLiteral("%1 > %2").arg(scroller->widget()->sizeHint().width()).arg(scroller->viewport()->width())));
      QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
    }
  }

  // The frame cannot be made smaller than its view and docked panes need; made small and then
  // large again, nothing overlaps and every pane keeps at least its least height.
  void frameMadeSmallThenLargeKeepsPanesApart() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    for (const QSize size : {QSize(300, 200), QSize(1400, 950)}) {
      frame->resize(size);
      QTest::qWait(20);
      QVERIFY(frame->height() >= frame->minimumSizeHint().height());
      VerifyNothingOverlaps(frame);
      for (int i = 0; i < PANE_COUNT; ++i)
        if (frame->IsPaneVisible(i))
          QVERIFY2(frame->GetPane(i)->height() >= frame->GetPane(i)->GetMinimumHeight(), qPrintable(QString::number(i)));
      QVERIFY(run.View()->height() >= LeastListHeight(run.View()->GetSensorList().GetHeaderCtrl()->height(),
                                                      frame->style()->pixelMetric(QStyle::PM_ScrollBarExtent), 1));
    }
  }

  // Showing one more pane in a frame with room to spare does not squeeze the graph to its least
  // height; in a frame without room the oldest bottom pane makes way, and the frame keeps its size.
  void showingAPaneTakesOnlyTheRoomItNeeds() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    CPaneSensorGraph* graph = run.Graph();
    frame->resize(900, 900);
    frame->ResetLayout();
    QTest::qWait(20);
    frame->TogglePane(PANE_CALIBRATION);
    QTest::qWait(20);
    for (int pane : {PANE_GRAPH, PANE_TABLE, PANE_EVENT, PANE_CALIBRATION}) QVERIFY(frame->IsPaneVisible(pane));
    QVERIFY2(graph->height() > graph->GetMinimumHeight() + 50, qPrintable(QString::number(graph->height())));
    VerifyNothingOverlaps(frame);

    frame->TogglePane(PANE_CALIBRATION);
    frame->ResetLayout();
    QTest::qWait(20);
    frame->resize(900, 560);
    QTest::qWait(20);
    QCOMPARE(frame->height(), 560);
    frame->TogglePane(PANE_CALIBRATION);
    QTest::qWait(20);
    QVERIFY(!frame->IsPaneVisible(PANE_GRAPH));  // the oldest bottom pane
    for (int pane : {PANE_TABLE, PANE_EVENT, PANE_CALIBRATION}) QVERIFY(frame->IsPaneVisible(pane));
    QCOMPARE(frame->height(), 560);
    VerifyNothingOverlaps(frame);
  }

  // Reset Layout after every pane was shown: the frame becomes 940 wide and reaches exactly the
  // bottom of the work area; the least size of the panes shown before does not hold it taller.
  void resetLayoutAfterEveryPaneReachesTheWorkAreaBottom() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    const QRect work = frame->screen()->availableGeometry();
    frame->move(work.left(), work.top() + work.height() / 5);
    for (int i = 0; i < PANE_COUNT; ++i) frame->GetPane(i)->show();
    QTest::qWait(20);
    frame->ResetLayout();
    QTest::qWait(20);
    QCOMPARE(frame->frameGeometry().width(), kDefaultFrameWidth);
    QCOMPARE(frame->frameGeometry().bottom(), work.bottom());
    VerifyNothingOverlaps(frame);
  }

  // F6 and Shift+F6 move the focus out of a floating pane (a window of its own) and into one.
  void f6LeavesAndEntersAFloatingPane() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    CListControlVirtualPane* events = run.List(PANE_EVENT);
    events->setFloating(true);
    QTest::qWait(20);
    events->activateWindow();
    events->GetList().setFocus();
    QTest::qWait(20);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_EVENT});

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);  // shows the calibration pane
    QTest::qWait(20);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_CALIBRATION});
    QVERIFY(frame->isActiveWindow());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);  // back into it
    QTest::qWait(20);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_EVENT});
    QVERIFY(events->isActiveWindow());
  }

private:
  QTemporaryDir m_settingsDir;
  std::unique_ptr<TempFile> m_log;
};

QTEST_MAIN(AppUsageTest)
#include "app_usage_qtest.moc"
