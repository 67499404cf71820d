// The events and readings panes on a real document: columns, captions, the hints that rebuild
// rows, the cursor row, and one CSV export of each compared byte for byte.
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#ifndef Q_MOC_RUN
#include "panes/framework/SyntheticListPane.h"  // the test main window with the progress dialog

#include "document/Texts.h"
#include "support/TempFile.h"
#include "panes/framework/PaneIds.h"
#include "panes/views/PaneEvents.h"
#include "panes/views/PaneHardwareState.h"
#include "panes/views/PaneRelaysConfiguration.h"
#include "panes/views/PaneSensorCalibration.h"
#include "panes/views/PaneSensorConfiguration.h"
#include "panes/views/PaneSensorTable.h"
#include "panes/views/PaneSystemSettings.h"
#include "support/LogBuilder.h"

#include <fstream>
#include <functional>
#include <iterator>
#endif

using namespace zev;
using namespace zev::testing;

namespace {

// A cell as the list shows it: from the pane's caches, through its row source.
QString CellText(CListControlVirtualPane* pane, int row, int column) {
  const char16_t* cells = pane->GetRow(row);
  if (cells == nullptr) return QStringLiteral("(no row)");
  return QString::fromUtf16(pane->GetRowSource()->GetCellText(cells, column));
}

// 300 seconds from 2024-01-01 00:00:00 UTC (12/31/2023 16:00:00 local). Channel 0 ("1A"): oxygen
// at 0, OK at 1, Alarm 1 at 20, OK at 30; readings 20.000 + 0.1 per second. Channel 5 ("2B"):
// methane at 0, Fail at 7.
LogBuilder PanesLog() {
  LogBuilder log;
  log.Duration(300)
      .Channels({0, 5})
      .Configuration(0, 0, OxygenConfiguration())
      .Configuration(5, 0, CombustibleConfiguration())
      .Event(0, 1, kEventOk)
      .Event(5, 7, kEventFail)
      .Event(0, 20, kEventAlarm1)
      .Event(0, 30, kEventOk)
      .Readings(0, [](uint32_t s) { return int32_t(20'000 + 100 * s); })
      .Readings(5, [](uint32_t) { return 1'000; });
  return log;
}

} // namespace

class HistoryPanesTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<TempFile> file;
  std::unique_ptr<CZevSensorLogsDoc> doc;
  std::unique_ptr<CTestPaneFrame> frame;
  CPaneSensorEvents* events = nullptr;
  CPaneSensorTable* table = nullptr;
  int timeFormat = kTimeFormat24Hour;  // the preference the panes read

  CMillisecondTime At(int64_t seconds) const { return doc->Log().m_timeRecordStart + seconds * 1000; }

  void UpdateAll(int hint) {
    events->OnDocumentUpdate(hint);
    table->OnDocumentUpdate(hint);
  }

  int WaitForEnd() {
    QSignalSpy ended(&frame->dialog, &CDlgBackgroundStatus::JobEnded);
    if (!frame->dialog.IsJobRunning()) return frame->dialog.GetState();
    if (!ended.wait(30000)) return -1;
    return ended.takeFirst().at(0).toInt();
  }

  std::string Export(CListControlVirtualPane* pane) {
    TempFile out(".csv");
    if (!pane->ExportToCsv(QString::fromStdString(out.path()))) return "(not started)";
    if (WaitForEnd() != BACKGROUND_STATE_FINISHED) return "(not finished)";
    frame->dialog.GetButton()->click();
    return ReadFile(out.path());
  }

private slots:
  void init() {
    file = std::make_unique<TempFile>(PanesLog().WriteTemp());
    doc = std::make_unique<CZevSensorLogsDoc>();
    frame = std::make_unique<CTestPaneFrame>();
    events = new CPaneSensorEvents(frame.get());
    table = new CPaneSensorTable(frame.get());
    frame->addDockWidget(Qt::LeftDockWidgetArea, events);
    frame->addDockWidget(Qt::LeftDockWidgetArea, table);
    for (CListControlVirtualPane* pane : {static_cast<CListControlVirtualPane*>(events),
                                          static_cast<CListControlVirtualPane*>(table)}) {
      pane->AttachDocument(*doc, [this] { return timeFormat; });
      QVERIFY(pane->Create());
    }
    timeFormat = kTimeFormat24Hour;
    frame->resize(900, 700);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
  }

  void cleanup() {
    frame.reset();
    doc.reset();
    file.reset();
  }

  void columnsAndCaptions() {
    // Before the first log: the plain titles; the panes' own constants.
    QCOMPARE(events->windowTitle(), QStringLiteral("Channel Events"));
    QCOMPARE(table->windowTitle(), QStringLiteral("Channel Sensor Readings"));
    QCOMPARE(events->GetList().GetColumnCount(), 2);
    QCOMPARE(table->GetList().GetColumnCount(), 4);
    QCOMPARE(std::u16string(table->GetColumnTitle(3)), std::u16string(u"Gas"));
    QCOMPARE(table->GetColumnWidth(3), 200);
    QCOMPARE(table->GetColumnFormat(0), int(LVCFMT_RIGHT));
    QCOMPARE(table->GetColumnFormat(2), int(LVCFMT_CENTER));
    QCOMPARE(events->GetMaxRowLength(), 97);
    QCOMPARE(events->GetAverageRowLength(), 38);
    QCOMPARE(events->GetChunkRowCapacity(), 80);
    QCOMPARE(table->GetMaxRowLength(), 225);
    QCOMPARE(table->GetChunkRowCapacity(), 60);
    QCOMPARE(table->GetAverageRowLength(), 60);
    bool enabled = true;
    QVERIFY(events->OnUpdateCommand(ID_BUTTON_EXPORT_TO_EXCEL_EVENTS, enabled));
    QVERIFY(!enabled);  // no rows yet

    QVERIFY(doc->OnOpenDocument(file->path()));
    UpdateAll(HINT_INITIAL_UPDATE);
    QCOMPARE(events->windowTitle(), QStringLiteral("Channel 1A Events"));
    QCOMPARE(table->windowTitle(), QStringLiteral("Channel 1A Sensor Readings"));
    QVERIFY(events->OnUpdateCommand(ID_BUTTON_EXPORT_TO_EXCEL_EVENTS, enabled));
    QVERIFY(enabled);
    QVERIFY(table->OnUpdateCommand(ID_BUTTON_EXPORT_TO_EXCEL_TABLE, enabled));
    QVERIFY(enabled);
    QCOMPARE(table->GetExportFileName(), std::u16string(u"Channel 1A Sensor Readings.csv"));
    QCOMPARE(table->GetExportTitle(), std::u16string(u"Export Channel 1A Sensor Readings To Excel"));
    QCOMPARE(events->GetExportFileName(), std::u16string(u"Channel 1A Events.csv"));

    doc->m_nCurrentChannel = 1;
    UpdateAll(HINT_CHANNEL_CHANGED);
    QCOMPARE(events->windowTitle(), QStringLiteral("Channel 2B Events"));
    QCOMPARE(table->windowTitle(), QStringLiteral("Channel 2B Sensor Readings"));
    QCOMPARE(events->GetRowCount(), 4);  // opening, configuration, Fail, log end
    QCOMPARE(CellText(events, 2, 1), QStringLiteral("Fail"));

    // A failed open keeps the last caption and rows (no update while nothing is loaded).
    LogBuilder bad = PanesLog();
    bad.SystemLogSize(1'000'000);
    const TempFile badFile = bad.WriteTemp();
    QVERIFY(!doc->OnOpenDocument(badFile.path()));
    UpdateAll(HINT_INITIAL_UPDATE);
    QCOMPARE(events->windowTitle(), QStringLiteral("Channel 2B Events"));
    QCOMPARE(events->GetRowCount(), 4);
    QCOMPARE(CellText(events, 2, 1), QStringLiteral("Fail"));
  }

  void everyPaneCaptionsExportAndHints() {
    // The eight list panes side by side: the caption before and after the first update with a
    // log, the export name, title and file name, the own ribbon export command, and the hints on
    // which the rows are rebuilt (the readings follow the display window too).
    struct Expected {
      std::function<CHistoryPane*(QWidget*)> make;
      const char* plain;
      const char* loaded;
      const char16_t* exportName;
      const char16_t* exportTitle;
      const char16_t* exportFile;
      int command;
      bool readings;
    };
    const Expected panes[] = {
        {[](QWidget* p) { return new CPaneSensorTable(p); }, "Channel Sensor Readings", "Channel 1A Sensor Readings",
         u"Sensor Readings", u"Export Channel 1A Sensor Readings To Excel", u"Channel 1A Sensor Readings.csv", 32824,
         true},
        {[](QWidget* p) { return new CPaneSensorEvents(p); }, "Channel Events", "Channel 1A Events", u"Events",
         u"Export Channel 1A Events To Excel", u"Channel 1A Events.csv", 32822, false},
        {[](QWidget* p) { return new CPaneSensorConfiguration(p); }, "Channel Configuration",
         "Channel 1A Configuration", u"Configurations", u"Export Channel 1A Configurations To Excel",
         u"Channel 1A Configurations.csv", 32825, false},
        {[](QWidget* p) { return new CPaneSensorCalibration(p); }, "Channel Calibration", "Channel 1A Calibration",
         u"Calibrations", u"Export Channel 1A Calibrations To Excel", u"Channel 1A Calibrations.csv", 32826, false},
        {[](QWidget* p) { return new CPaneChannelMainRelaysConfiguration(p); },
         "Channel Main Relays Configurations", "Channel 1A Main Relays Configurations",
         u"ChannelMainRelaysConfiguration", u"Export Channel 1A ChannelMainRelaysConfiguration To Excel",
         u"Channel 1A ChannelMainRelaysConfiguration.csv", 32827, false},
        {[](QWidget* p) { return new CPaneChannelCardRelaysConfiguration(p); },
         "Channel Card Relays Configurations", "Channel 1A Card Relays Configurations",
         u"ChannelCardRelaysConfiguration", u"Export Channel 1A ChannelCardRelaysConfiguration To Excel",
         u"Channel 1A ChannelCardRelaysConfiguration.csv", 32828, false},
        {[](QWidget* p) { return new CPaneSystemSettings(p); }, "System Settings", "System Settings",
         u"System Settings", u"Export System Settings To Excel", u"System Settings.csv", 32829, false},
        {[](QWidget* p) { return new CPaneHardwareState(p); }, "Hardware State", "Hardware State", u"Hardware State",
         u"Export Hardware State To Excel", u"Hardware State.csv", 32830, false},
    };
    QVERIFY(doc->OnOpenDocument(file->path()));
    for (const Expected& e : panes) {
      CHistoryPane* pane = e.make(frame.get());
      frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
      pane->AttachDocument(*doc, [] { return kTimeFormat24Hour; });
      QVERIFY(pane->Create());
      QCOMPARE(pane->windowTitle(), QString::fromLatin1(e.plain));
      pane->OnDocumentUpdate(HINT_INITIAL_UPDATE);
      QCOMPARE(pane->windowTitle(), QString::fromLatin1(e.loaded));
      QCOMPARE(pane->GetExportName(), std::u16string(e.exportName));
      QCOMPARE(pane->GetExportTitle(), std::u16string(e.exportTitle));
      QCOMPARE(pane->GetExportFileName(), std::u16string(e.exportFile));
      QCOMPARE(pane->GetOwnExportCommand(), e.command);
      QCOMPARE(pane->GetColumnFormat(0), int(LVCFMT_RIGHT));
      for (int column = 1; column < pane->GetColumnCount(); ++column) QCOMPARE(pane->GetColumnFormat(column), int(LVCFMT_CENTER));
      const bool rebuilds[] = {true, true, e.readings, false, true};
      for (int hint = HINT_INITIAL_UPDATE; hint <= HINT_TIME_FORMAT_CHANGED; ++hint)
        QCOMPARE(pane->RebuildsRowsOnHint(hint), rebuilds[hint]);
      // Another pane's own export command is not this pane's.
      bool enabled = false;
      QVERIFY(pane->OnUpdateCommand(e.command, enabled));
      QVERIFY(!pane->OnUpdateCommand(e.command == 32822 ? 32830 : 32822, enabled));
    }
  }

  void timeFormatRebuildsTheRows() {
    QVERIFY(doc->OnOpenDocument(file->path()));
    doc->SetDisplayWindow(At(0), At(59), At(25));
    UpdateAll(HINT_INITIAL_UPDATE);
    QCOMPARE(CellText(events, 3, 0), QStringLiteral("12/31/2023 16:00:20"));
    QCOMPARE(CellText(table, 0, 0), QStringLiteral("12/31/2023 16:00:00"));
    timeFormat = kTimeFormat12Hour;
    UpdateAll(HINT_CURSOR_MOVED);  // the rows keep the format of their last refresh
    QCOMPARE(CellText(events, 3, 0), QStringLiteral("12/31/2023 16:00:20"));
    UpdateAll(HINT_TIME_FORMAT_CHANGED);
    QCOMPARE(CellText(events, 3, 0), QStringLiteral("12/31/2023 04:00:20 PM"));
    QCOMPARE(CellText(table, 0, 0), QStringLiteral("12/31/2023 04:00:00 PM"));
  }

  // Date-time columns fit the longest text of the current time format even where no row shown
  // is that long (the calibration pane has no rows here): a time never loses its seconds or its
  // AM / PM to the ellipsis.
  void dateTimeColumnsFitTheLongestTimeText() {
    auto* calibration = new CPaneSensorCalibration(frame.get());
    frame->addDockWidget(Qt::LeftDockWidgetArea, calibration);
    calibration->AttachDocument(*doc, [this] { return timeFormat; });
    QVERIFY(calibration->Create());
    const auto update = [&](int hint) {
      UpdateAll(hint);
      calibration->OnDocumentUpdate(hint);
    };
    const auto fits = [](CListControlVirtualPane* pane, int column, const char* text) {
      const CMFCListCtrlEx& list = pane->GetList();
      return list.GetColumnWidth(column) >= list.GetCellWidthForText(QString::fromLatin1(text));
    };
    QVERIFY(doc->OnOpenDocument(file->path()));
    doc->SetDisplayWindow(At(0), At(59), At(25));
    update(HINT_INITIAL_UPDATE);
    QCOMPARE(calibration->GetRowCount(), 0);
    const std::initializer_list<CListControlVirtualPane*> panes{events, table, calibration};
    for (CListControlVirtualPane* pane : panes) QVERIFY(fits(pane, 0, "12/31/2099 23:59:59"));

    const int readingWidth = table->GetList().GetColumnWidth(1);
    timeFormat = kTimeFormat12Hour;
    update(HINT_TIME_FORMAT_CHANGED);
    for (const char* text : {"12/31/2099 11:59:59 PM", "12/31/2099 11:59:59 AM"}) {
      QVERIFY2(fits(events, 0, text), text);
      QVERIFY2(fits(table, 0, text), text);
      for (int column = 0; column < 3; ++column) QVERIFY2(fits(calibration, column, text), text);
    }
    // Only the date-time columns: the others keep their widths.
    QCOMPARE(table->GetList().GetColumnWidth(1), readingWidth);

    // A font change in the 12-hour format keeps them whole.
    QFont font = table->GetList().font();
    font.setPixelSize(26);
    frame->sharedFont = font;
    for (CListControlVirtualPane* pane : panes) pane->OnFontChanged();
    for (CListControlVirtualPane* pane : panes) QVERIFY(fits(pane, 0, "12/31/2099 11:59:59 PM"));
  }

  // Readings keep their units in fonts wider than the one the widths were chosen for: the
  // readings pane's reading and the calibration pane's AutoCal showed "20.92 %V...".
  void readingColumnsHoldAReadingWithItsUnits() {
    auto* calibration = new CPaneSensorCalibration(frame.get());
    frame->addDockWidget(Qt::LeftDockWidgetArea, calibration);
    calibration->AttachDocument(*doc, [this] { return timeFormat; });
    QVERIFY(calibration->Create());
    QVERIFY(doc->OnOpenDocument(file->path()));
    doc->SetDisplayWindow(At(0), At(59), At(25));
    UpdateAll(HINT_INITIAL_UPDATE);
    calibration->OnDocumentUpdate(HINT_INITIAL_UPDATE);
    const std::pair<CListControlVirtualPane*, int> columns[] = {{table, 1}, {calibration, 3}};
    for (const char* family : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}) {
      for (int size : {9, 12, 24}) {
        QFont font(QString::fromLatin1(family));
        font.setPointSize(size);
        frame->sharedFont = font;
        for (const auto& [pane, column] : columns) {
          pane->OnFontChanged();
          const CMFCListCtrlEx& list = pane->GetList();
          for (const char* text : {"20.92 %VOL", "-100.00 %VOL", "-100.00 %LEL", "-100.00 PPM"}) {
            const QByteArray where = pane->objectName().toLatin1() + " " + QByteArray(family) + " " +
                                     QByteArray::number(size) + ": " + text;
            QVERIFY2(list.GetColumnWidth(column) >= list.GetCellWidthForText(QString::fromLatin1(text)),
                     where.constData());
          }
        }
      }
    }
  }

  void rowsFollowTheirHintsAndTheCursor() {
    QVERIFY(doc->OnOpenDocument(file->path()));
    doc->SetDisplayWindow(At(0), At(59), At(25));
    UpdateAll(HINT_INITIAL_UPDATE);
    QCOMPARE(table->GetRowCount(), 60);
    QCOMPARE(table->GetCursorRow(), 25);
    QCOMPARE(events->GetCursorRow(), 3);  // Alarm 1 at 20 is in force at 25

    // A cursor move inside the window keeps the rows and moves the cursor rows.
    const auto source = table->GetRowSource();
    doc->SetCursorTime(nullptr, At(40) + 500);
    UpdateAll(HINT_CURSOR_MOVED);
    QCOMPARE(table->GetRowSource(), source);
    QCOMPARE(table->GetCursorRow(), 40);
    QCOMPARE(events->GetCursorRow(), 4);

    // A new window rebuilds the readings rows from its start; the events rows stay.
    const auto eventSource = events->GetRowSource();
    doc->SetDisplayWindow(At(100), At(219), At(150));
    UpdateAll(HINT_DISPLAY_WINDOW_CHANGED);
    QVERIFY(table->GetRowSource() != source);
    QCOMPARE(events->GetRowSource(), eventSource);
    QCOMPARE(table->GetRowCount(), 120);
    QCOMPARE(table->GetCursorRow(), 50);
    QCOMPARE(CellText(table, 0, 0), QStringLiteral("12/31/2023 16:01:40"));

    // A cursor decades past the log: the events pane marks its last row, never a row past it.
    doc->SetCursorTime(nullptr, At(int64_t{INT32_MAX} + 100));
    UpdateAll(HINT_DISPLAY_WINDOW_CHANGED);
    QCOMPARE(events->GetCursorRow(), events->GetRowCount() - 1);
    QVERIFY(table->GetCursorRow() >= 0 && table->GetCursorRow() < table->GetRowCount());

    // A window of no length: no rows, no cursor row.
    doc->SetDisplayWindow(At(50), At(49), At(50));
    UpdateAll(HINT_DISPLAY_WINDOW_CHANGED);
    QCOMPARE(table->GetRowCount(), 0);
    QCOMPARE(table->GetCursorRow(), -1);
  }

  void eventsExportByteForByte() {
    QVERIFY(doc->OnOpenDocument(file->path()));
    UpdateAll(HINT_INITIAL_UPDATE);
    const std::string expected =
        "Time,Event\r\n"
        "12/31/2023 15:59:59,Not Recorded\r\n"
        "12/31/2023 16:00:00,Configuration Change\r\n"
        "12/31/2023 16:00:01,OK\r\n"
        "12/31/2023 16:00:20,Alarm 1\r\n"
        "12/31/2023 16:00:30,OK\r\n"
        "12/31/2023 16:05:00,Not Recorded\r\n";
    QCOMPARE(Export(events), expected);
  }

  void readingsExportByteForByte() {
    QVERIFY(doc->OnOpenDocument(file->path()));
    doc->SetDisplayWindow(At(-2), At(3), At(1));
    UpdateAll(HINT_INITIAL_UPDATE);
    const std::string expected =
        "Time,Reading,Event,Gas\r\n"
        "12/31/2023 15:59:58,,Not Recorded,Oxygen: Oxygen 25.0 %VOL\r\n"
        "12/31/2023 15:59:59,,Not Recorded,Oxygen: Oxygen 25.0 %VOL\r\n"
        "12/31/2023 16:00:00,,Configuration Change,Oxygen: Oxygen 25.0 %VOL\r\n"
        "12/31/2023 16:00:01,20.1 %VOL,OK,Oxygen: Oxygen 25.0 %VOL\r\n"
        "12/31/2023 16:00:02,20.2 %VOL,OK,Oxygen: Oxygen 25.0 %VOL\r\n"
        "12/31/2023 16:00:03,20.3 %VOL,OK,Oxygen: Oxygen 25.0 %VOL\r\n";
    QCOMPARE(Export(table), expected);

    // Over several chunks the export holds the rows the list shows, line for line.
    doc->SetDisplayWindow(At(-50), At(249), At(1));
    UpdateAll(HINT_DISPLAY_WINDOW_CHANGED);
    std::string shown = "Time,Reading,Event,Gas\r\n";
    for (int row = 0; row < table->GetRowCount(); ++row) {
      for (int column = 0; column < 4; ++column) {
        if (column > 0) shown += ',';
        shown += CellText(table, row, column).toStdString();
      }
      shown += "\r\n";
    }
    QCOMPARE(table->GetRowCount(), 300);
    QCOMPARE(Export(table), shown);
  }
};

QTEST_MAIN(HistoryPanesTest)
#include "history_panes_qtest.moc"
