// The whole program started in-process with a log on its command line: the sensor list, every
// pane's rows and caption, a channel chosen in the sensor list, F6 through the panes, and the
// preferences and the pane layout kept across a restart.
#include <QSignalSpy>
#include <QtTest>

#include "AppTestSupport.h"

#ifndef Q_MOC_RUN
#include "app/AppCommandIds.h"
#include "app/PaneLayoutLogic.h"
#include "document/Texts.h"
#include "panes/framework/MFCListCtrlEx.h"
#endif

using namespace zev;
using namespace zev::testing;

namespace {

// Each list pane's expected rows for the current channel of the document.
int ExpectedRows(const CZevSensorLogsDoc& doc, int pane) {
  const SensorLog& log = doc.Log();
  const int ch = doc.ResolveChannel(-1);
  switch (pane) {
    // The readings pane shows one row per second of the display window, so its count comes from
    // the window length and not from a history of times.
    case PANE_TABLE: return static_cast<int>(doc.m_nDisplaySeconds);
    case PANE_EVENT: return HistoryRowCount(log.m_arrEventTimes[ch]);
    case PANE_CALIBRATION: return HistoryRowCount(log.m_arrCalibrationTimes[ch]);
    case PANE_CONFIGURATION: return HistoryRowCount(log.m_arrConfigurationTimes[ch]);
    case PANE_MAIN_RELAYS_CONFIGURATIONS: return HistoryRowCount(log.m_arrMainRelaysTimes[ch]);
    case PANE_CARD_RELAYS_CONFIGURATIONS: return HistoryRowCount(log.m_arrCardRelaysTimes[ch]);
    // System settings and hardware state are read without the channel index, so these two panes
    // keep the same row counts whichever channel is current.
    case PANE_SYSTEM_SETTING: return HistoryRowCount(log.m_arrSystemSettingsTimes);
    case PANE_HARDWARE_STATE: return HistoryRowCount(log.m_arrHardwareStateTimes);
    // Returns -1 for the graph and for any other index; callers skip the graph before asking, and
    // the rows > 0 check would catch a -1 that slipped through.
    default: return -1;
  }
}

// Only the per-channel panes put the channel's name in their caption; the system settings and
// hardware state captions stay the same across channels.
QString ExpectedCaption(int pane, const QString& channel) {
  switch (pane) {
    case PANE_GRAPH: return QStringLiteral("Channel %1 Graph").arg(channel);
    case PANE_TABLE: return QStringLiteral("Channel %1 Sensor Readings").arg(channel);
    case PANE_EVENT: return QStringLiteral("Channel %1 Events").arg(channel);
    case PANE_CALIBRATION: return QStringLiteral("Channel %1 Calibration").arg(channel);
    case PANE_CONFIGURATION: return QStringLiteral("Channel %1 Configuration").arg(channel);
    case PANE_MAIN_RELAYS_CONFIGURATIONS: return QStringLiteral("Channel %1 Main Relays Configurations").arg(channel);
    case PANE_CARD_RELAYS_CONFIGURATIONS: return QStringLiteral("Channel %1 Card Relays Configurations").arg(channel);
    case PANE_SYSTEM_SETTING: return QStringLiteral("System Settings");
    // The default covers the hardware state pane and any other index, so a pane added without its
    // own case here would be expected to read "Hardware State".
    default: return QStringLiteral("Hardware State");
  }
}

void ClickRow(CMFCListCtrlEx& list, int row) {
  // The click goes to the viewport, the part of a Qt item view that takes mouse input, at the
  // centre of the row's rectangle.
  const QRect rect = list.GetItemRect(row);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// Each test starts the program with a RunningApp; settings live in one temporary directory and are
// cleared before every test, so only the restart tests see settings that an earlier app wrote.
class AppStartTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(m_settingsDir.isValid());
    UseTemporarySettings(m_settingsDir);
    // The sample log is written once and held in a member, so every test opens the same path.
    m_log = std::make_unique<TempFile>(WriteSmallSample());
  }
  // Clearing the settings makes each test a first run, which the default-layout checks and the
  // default look value depend on.
  void init() { ClearSettings(); }

  void everyPaneShowsTheLogNamedOnTheCommandLine() {
    RunningApp run(QString::fromStdString(m_log->path()));
    QVERIFY(run.started);
    // No messages means the program started on this log without reporting anything to the user.
    QVERIFY(run.messages.messages.empty());
    CZevSensorLogsDoc& doc = run.Doc();
    QVERIFY(doc.m_bLogLoaded);

    // One sensor-list row per present channel, row 0 current.
    const int channels = doc.Log().m_nPresentChannelCount;
    // The sample has three present channels, so the click test's row 2 is the last channel.
    QCOMPARE(channels, 3);
    QCOMPARE(run.View()->GetRowCount(), channels);
    QCOMPARE(run.View()->GetSensorList().GetItemCount(), channels);
    for (int i = 0; i < channels; ++i) QCOMPARE(Q(run.View()->GetRowTexts(i)[0]), Q(doc.GetChannelName(i)));
    QCOMPARE(run.View()->GetSelectedItem(), 0);
    QCOMPARE(run.View()->GetSensorList().m_nHighlightRow, 0);
    // Focus starts in the sensor list, which the F6 test expects focus to return to after the last
    // pane.
    QVERIFY(run.View()->GetSensorList().hasFocus());

    const QString channel = Q(doc.GetChannelName(0));
    for (int pane = 0; pane < PANE_COUNT; ++pane) {
      QVERIFY2(run.Frame()->GetPane(pane) != nullptr, qPrintable(QString::number(pane)));
      QCOMPARE(run.Frame()->GetPane(pane)->windowTitle(), ExpectedCaption(pane, channel));
      if (pane == PANE_GRAPH) continue;
      const int rows = ExpectedRows(doc, pane);
      // An empty history would make the row comparison pass trivially, so the sample must give
      // each list pane at least one row.
      QVERIFY2(rows > 0, qPrintable(QStringLiteral("pane %1 has no rows in the sample").arg(pane)));
      QCOMPARE(run.List(pane)->GetRowCount(), rows);
      QCOMPARE(run.List(pane)->GetList().GetItemCount(), rows);
    }
    QCOMPARE(Q(run.Graph()->GetDocumentCopy().channelName), channel);

    // The ribbon shows the window and the cursor; the title the file.
    const QString start = run.Frame()->GetRibbonBar()->GetElementText(ID_EDIT_DISPLAY_START);
    // The text is built with the app's time format, so it changes when that preference changes.
    QCOMPARE(start, QStringLiteral("Start: ") + Q(FormatDateTime(doc.m_timeDisplayStart, run.App().m_preferencesTimeFormat)));
    QVERIFY(run.Frame()->windowTitle().startsWith(QFileInfo(QString::fromStdString(m_log->path())).fileName()));

    // First run: the default layout shows the graph and the readings at the bottom, the events at
    // the right, and nothing else.
    for (int pane = 0; pane < PANE_COUNT; ++pane) {
      const bool shown = pane == PANE_GRAPH || pane == PANE_TABLE || pane == PANE_EVENT;
      QCOMPARE(run.Frame()->IsPaneVisible(pane), shown);
    }
    QCOMPARE(run.Frame()->dockWidgetArea(run.Frame()->GetPane(PANE_EVENT)), Qt::RightDockWidgetArea);
    QCOMPARE(run.Frame()->dockWidgetArea(run.Frame()->GetPane(PANE_TABLE)), Qt::BottomDockWidgetArea);
    // Both panes sit at the bottom; a smaller y puts the graph above the readings.
    QVERIFY(run.Frame()->GetPane(PANE_GRAPH)->y() < run.Frame()->GetPane(PANE_TABLE)->y());
    const CVisiblePaneList& visible = run.Frame()->GetVisiblePanes();
    QCOMPARE(visible.m_nVisiblePaneCount, 3);
  }

  void aClickInTheSensorListChangesEveryPane() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsDoc& doc = run.Doc();
    RecordingObserver observer;
    doc.AddObserver(&observer);
    const int rowsBefore = run.List(PANE_EVENT)->GetRowCount();

    ClickRow(run.View()->GetSensorList(), 2);
    QCOMPARE(doc.m_nCurrentChannel, 2);
    QCOMPARE(run.View()->GetSelectedItem(), 2);
    QCOMPARE(run.View()->GetSensorList().m_nHighlightRow, 2);
    // One click on a new row sends exactly one update, carrying the channel-changed hint.
    QCOMPARE(observer.updates.size(), std::size_t{1});
    QCOMPARE(observer.updates[0].second, int{HINT_CHANNEL_CHANGED});

    const QString channel = Q(doc.GetChannelName(2));
    for (int pane = 0; pane < PANE_COUNT; ++pane) {
      QCOMPARE(run.Frame()->GetPane(pane)->windowTitle(), ExpectedCaption(pane, channel));
      if (pane != PANE_GRAPH) QCOMPARE(run.List(pane)->GetRowCount(), ExpectedRows(doc, pane));
      // The two system-wide panes are left out because their contents do not belong to a channel.
      if (pane != PANE_GRAPH && pane != PANE_SYSTEM_SETTING && pane != PANE_HARDWARE_STATE)
        QCOMPARE(Q(run.List(pane)->GetChannelName()), channel);
    }
    QCOMPARE(Q(run.Graph()->GetDocumentCopy().channelName), channel);
    Q_UNUSED(rowsBefore);

    // The same row again, or beside the rows, does nothing.
    ClickRow(run.View()->GetSensorList(), 2);
    QTest::mouseClick(run.View()->GetSensorList().viewport(), Qt::LeftButton, {},
                      QPoint(5, run.View()->GetSensorList().viewport()->height() - 3));
    // Neither the repeat click on the current row nor the click near the viewport's bottom edge,
    // below the rows, added an update, so the count stays at one.
    QCOMPARE(observer.updates.size(), std::size_t{1});
    QCOMPARE(doc.m_nCurrentChannel, 2);
    doc.RemoveObserver(&observer);
  }

  void f6AndShiftF6CycleTheViewAndThePanes() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CMainFrame* frame = run.Frame();
    run.View()->setFocus();
    // -1 means no pane has focus; the view holds it.
    QCOMPARE(frame->GetFocusedPaneIndex(), -1);

    // F6 visits graph, readings, events (shown), then shows and focuses each hidden pane in turn.
    for (int pane = 0; pane < PANE_COUNT; ++pane) {
      // Each key goes to whichever widget has focus at that moment, since each press moves focus
      // to the next pane.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
      QCOMPARE(frame->GetFocusedPaneIndex(), pane);
      QVERIFY(frame->IsPaneVisible(pane));
    }
    // After the last pane, F6 wraps back to the view, with focus in the sensor list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(frame->GetFocusedPaneIndex(), -1);
    QVERIFY(run.View()->GetSensorList().hasFocus());

    // Shift+F6 from the view goes backward, to the highest pane index first and then the one
    // before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_HARDWARE_STATE});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(frame->GetFocusedPaneIndex(), int{PANE_SYSTEM_SETTING});
  }

  void preferencesSurviveARestart() {
    {
      RunningApp run(QString::fromStdString(m_log->path()));
      // The test expects this look value on a first run; after choosing
      // ID_VIEW_APPLOOK_OFF_2007_BLACK below, the restarted app must report 216.
      QCOMPARE(run.App().m_nAppLook, 207u);
      CMainFrame* frame = run.Frame();
      // 1 minus the current index switches between the two formats, 0 to 1 or 1 to 0, so the
      // stored value differs from the one in use.
      frame->GetTimeFormatCombo()->setCurrentIndex(1 - run.App().m_preferencesTimeFormat);
      QVERIFY(frame->OnCmdMsg(ID_COMBO_TIME_FORMAT));
      frame->GetFontSizeCombo()->setEditText(QStringLiteral("14"));
      QVERIFY(frame->OnCmdMsg(ID_COMBO_FONT_SIZE));
      QVERIFY(frame->OnCmdMsg(ID_VIEW_APPLOOK_OFF_2007_BLACK));
      // Kept in a member because the first app is gone by the time the restarted one is checked.
      m_expectedTimeFormat = run.App().m_preferencesTimeFormat;
      QCOMPARE(frame->GetSharedFont().pointSize(), 14);
    }
    // The first app was destroyed at the end of the block above; this second app starts from the
    // settings that run left behind.
    RunningApp again(QString::fromStdString(m_log->path()));
    QCOMPARE(again.App().m_preferencesTimeFormat, m_expectedTimeFormat);
    QCOMPARE(again.App().m_preferencesFontSize, 14);
    QCOMPARE(again.App().m_nAppLook, 216u);
    QCOMPARE(again.App().m_preferencesTLayoutSaved, 1);
    QCOMPARE(again.Frame()->GetTimeFormatCombo()->currentIndex(), m_expectedTimeFormat);
    QCOMPARE(again.Frame()->GetFontSizeCombo()->currentText(), QStringLiteral("14"));
    QCOMPARE(again.Frame()->GetSharedFont().pointSize(), 14);
    QVERIFY(again.Frame()->GetRibbonBar()->FindMenuCommand(ID_VIEW_APPLOOK_OFF_2007_BLACK)->isChecked());
    // The time texts follow the restored format.
    const QString cursor = again.Frame()->GetRibbonBar()->GetElementText(ID_EDIT_DISPLAY_CURSOR);
    // The cursor text must be formatted with the restored format, not with a default one.
    QCOMPARE(cursor, QStringLiteral("Cursor: ") + Q(FormatDateTime(again.Doc().m_timeCursor, m_expectedTimeFormat)));
  }

  void theLayoutIsRestoredAndNotResetOnLaterRuns() {
    {
      RunningApp run(QString::fromStdString(m_log->path()));
      // TogglePane flips visibility: configuration, hidden by default, becomes shown and events,
      // shown by default, becomes hidden.
      run.Frame()->TogglePane(PANE_CONFIGURATION);
      run.Frame()->TogglePane(PANE_EVENT);
      QVERIFY(run.Frame()->IsPaneVisible(PANE_CONFIGURATION));
      QVERIFY(!run.Frame()->IsPaneVisible(PANE_EVENT));
    }
    RunningApp again(QString::fromStdString(m_log->path()));
    QVERIFY(again.Frame()->IsPaneVisible(PANE_CONFIGURATION));
    QVERIFY(!again.Frame()->IsPaneVisible(PANE_EVENT));
    // The visible-pane list follows the restored layout, not the default one.
    QVERIFY(again.Frame()->GetVisiblePanes().Contains(PANE_CONFIGURATION));
    QVERIFY(!again.Frame()->GetVisiblePanes().Contains(PANE_EVENT));

    // Reset Layout brings the default back.
    QVERIFY(again.Frame()->OnCmdMsg(ID_BUTTON_WINDOW_RESET_LAYOUT));
    // After the reset, configuration is hidden and events is shown again, as in the default
    // layout.
    QVERIFY(!again.Frame()->IsPaneVisible(PANE_CONFIGURATION));
    QVERIFY(again.Frame()->IsPaneVisible(PANE_EVENT));
  }

private:
  QTemporaryDir m_settingsDir;
  std::unique_ptr<TempFile> m_log;
  // Set inside the first app's scope and read after the restart.
  int m_expectedTimeFormat = 0;
};

QTEST_MAIN(AppStartTest)
#include "app_start_qtest.moc"
