// The configuration, calibration, relay, system settings and hardware state panes on a real
// document: captions, channel changes, and one CSV export per pane compared byte for byte.
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#ifndef Q_MOC_RUN
#include "panes/views/PaneHardwareState.h"
#include "panes/views/PaneRelaysConfiguration.h"
#include "panes/views/PaneSensorCalibration.h"
#include "panes/views/PaneSensorConfiguration.h"
#include "panes/views/PaneSystemSettings.h"

#include "document/ZevSensorLogsDoc.h"
#include "panes/framework/DlgBackgroundStatus.h"
#include "panes/framework/MFCHeaderCtrlEx.h"
#include "panes/framework/VisiblePaneList.h"
#include "support/LogBuilder.h"
#include "support/LogRecords.h"
#include "support/RecordingMessageSink.h"
#include "support/TempFile.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#endif

using namespace zev;
using namespace zev::testing;

namespace {

// A bare main window that docks the panes and gives them the frame services they call: a
// visible-pane list, the window's font, and the one background status dialog that runs and reports
// every export.
class CTestFrame final : public QMainWindow, public IPaneFrame {
public:
  CTestFrame() : dialog(this) {}
  CDlgBackgroundStatus dialog;
  CVisiblePaneList visible;

  // No pane is registered with this frame, so every lookup answers -1.
  int FindPaneIndex(const CDockablePaneEx*) const override { return -1; }
  CVisiblePaneList& GetVisiblePaneList() override { return visible; }
  QFont GetSharedFont() const override { return font(); }
  CDlgBackgroundStatus* GetBackgroundStatusDialog() override { return &dialog; }
};

// CSV lines: fields (already quoted where needed) joined by ",", each line ended by CR LF.
std::string Csv(const std::vector<std::vector<std::string>>& lines) {
  std::string text;
  for (const auto& cells : lines) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text += ',';
      text += cells[i];
    }
    text += "\r\n";
  }
  return text;
}

// The six cells of one alarm with the sample's delays and strobe.
std::vector<std::string> Alarm(const std::string& setpoint) {
  return {setpoint, "Increasing", "Self Resetting", "0 seconds", "0 seconds", "No Strobe"};
}

std::vector<std::string> ConfigurationRow(const std::string& time, const std::string& decimals) {
  // decimals is appended to every scaled value: empty for the first configuration (resolution 1)
  // and ".0" after the change to resolution 2. The final empty field is the Address cell, which
  // stays empty for this sensor.
  std::vector<std::string> cells = {time, "Pre Amp: Methane 100" + decimals + " %LEL", "Online", "2" + decimals + " %LEL",
                                    "5 seconds", "On", "On", "Alarms and Fail", "Hall", ""};
  for (const char* setpoint : {"10", "20", "50"}) {
    const auto alarm = Alarm(setpoint + decimals + " %LEL");
    cells.insert(cells.end(), alarm.begin(), alarm.end());
  }
  return cells;
}

} // namespace

class DevicePanesTest : public QObject {
  Q_OBJECT

private:
  // cleanup resets these in an explicit order rather than relying on destruction order.
  std::unique_ptr<TempFile> logFile;
  RecordingMessageSink sink;
  std::unique_ptr<CZevSensorLogsDoc> doc;
  std::unique_ptr<CTestFrame> frame;

  // Channels 1A and 1B. 1A: a configuration change at second 60 (whole numbers, then one
  // decimal), a calibration under each, one main-relay and one card-relay assignment. The device:
  // one settings record and one hardware state.
  void OpenLog() {
    auto first = CombustibleConfiguration();
    SetText(first.location, "Hall");
    // The copy differs only in resolution, so the rows of the two configurations differ only in
    // their decimals.
    auto second = first;
    second.resolution = 2;
    LogBuilder builder;
    // Times are seconds after the start. Channel 0 logs at 0, 10, 20, 30, 60 and 70, in rising
    // order, and the device-wide records are at 5 and 40.
    builder.Start(2024, 1, 1, 8)  // local midnight
        .Configuration(0, 0, first)
        .Configuration(1, 0, OxygenConfiguration())
        .SystemSettings(kWholeDevice, 5, MakeSystemSettings())
        .Calibration(0, 10, MakeCalibration(EpochMilliseconds(2023, 12, 31, 20), 0x89))
        .MainRelays(0, 20, MakeMainRelays(255, 1, 6, 0))
        .CardRelays(0, 30, MakeCardRelays(CardRelayBit(1, 1) | CardRelayBit(2, 2), 0, 0, CardRelayBit(8, 8)))
        .HardwareState(kWholeDevice, 40, MakeHardwareState(CardRelayBit(1, 1), 0x09, 1, 1))
        .Configuration(0, 60, second)
        .Calibration(0, 70, MakeCalibration(EpochMilliseconds(2023, 12, 31, 20), 0x03));
    logFile = std::make_unique<TempFile>(builder.WriteTemp());
    doc = std::make_unique<CZevSensorLogsDoc>(&sink);
    QVERIFY(doc->OnOpenDocument(logFile->path()));
    // The panes' captions read 1A because the document opens on channel 0.
    QCOMPARE(doc->m_nCurrentChannel, 0);
  }

  template <class Pane>
  Pane* MakePane() {
    // The pane is a child of the frame, so resetting the frame in cleanup deletes it.
    auto* pane = new Pane(frame.get());
    frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
    // The document is attached before Create, and the callback passed here always returns 1.
    pane->AttachDocument(*doc, [] { return 1; });
    pane->Create();
    return pane;
  }

  // Exports the pane's table and returns the file's bytes.
  std::string Export(CListControlVirtualPane* pane) {
    TempFile out(".csv");
    // The two marker strings make a failed start or a timeout show up in the comparison with the
    // expected CSV.
    if (!pane->ExportToCsv(QString::fromStdString(out.path()))) return "(not started)";
    QSignalSpy ended(&frame->dialog, &CDlgBackgroundStatus::JobEnded);
    // A job that has already ended sends no signal to wait for, so the wait, at most 30 seconds,
    // runs only while IsJobRunning reports true.
    if (frame->dialog.IsJobRunning() && !ended.wait(30000)) return "(no end)";
    const std::string text = ReadFile(out.path());
    frame->dialog.GetButton()->click();  // hides the summary
    return text;
  }

private slots:
  // Qt Test calls init before each private slot and cleanup after it, so every test gets a freshly
  // opened log and a new frame.
  void init() {
    OpenLog();
    frame = std::make_unique<CTestFrame>();
    frame->resize(900, 700);
  }

  void cleanup() {
    // The frame goes first and takes its child panes with it while the document they were attached
    // to still exists. The log file is removed last.
    frame.reset();
    doc.reset();
    logFile.reset();
  }

  void configurationPane() {
    auto* pane = MakePane<CPaneSensorConfiguration>();
    // Before the first update the caption names no channel. HINT_INITIAL_UPDATE then writes
    // channel 1A into it.
    QCOMPARE(pane->windowTitle(), QStringLiteral("Channel Configuration"));
    pane->OnDocumentUpdate(HINT_INITIAL_UPDATE);
    QCOMPARE(pane->windowTitle(), QStringLiteral("Channel 1A Configuration"));
    QCOMPARE(pane->GetColumnCount(), 28);
    QCOMPARE(pane->GetMaxRowLength(), 823);
    QCOMPARE(pane->GetAverageRowLength(), 275);
    // The pane exposes the same delay formatter the rows use, so 90 seconds reads 1 minutes here
    // too.
    QVERIFY(CPaneSensorConfiguration::FormatDelay(90) == u"1 minutes");
    QCOMPARE(pane->GetExportFileName(), u"Channel 1A Configurations.csv");
    QCOMPARE(pane->GetExportTitle(), u"Export Channel 1A Configurations To Excel");
    bool enabled = false;
    // OnUpdateCommand returns true for a command it handles and sets enabled. With rows present,
    // the export command is on.
    QVERIFY(pane->OnUpdateCommand(ID_BUTTON_EXPORT_TO_EXCEL_CONFIGURATION, enabled));
    QVERIFY(enabled);

    std::vector<std::string> titles;
    // The export's header line is the pane's own titles read back as UTF-8, so only the data rows
    // are spelled out.
    for (int c = 0; c < 28; ++c) titles.push_back(QString::fromUtf16(pane->GetColumnTitle(c)).toStdString());
    // Each row in the decimals of its own configuration.
    QCOMPARE(Export(pane), Csv({titles, ConfigurationRow("01/01/2024 00:00:00", ""),
                                ConfigurationRow("01/01/2024 00:01:00", ".0")}));

    // Channel 1B: its own single configuration.
    doc->m_nCurrentChannel = 1;
    // Setting m_nCurrentChannel has no effect on the pane until HINT_CHANNEL_CHANGED arrives.
    // After that, its caption and rows follow channel 1B.
    pane->OnDocumentUpdate(HINT_CHANNEL_CHANGED);
    QCOMPARE(pane->windowTitle(), QStringLiteral("Channel 1B Configuration"));
    QCOMPARE(pane->GetRowCount(), 1);
    // GetRow(0) is the first row's formatted buffer. Column 1 is the Gas cell, shown with the
    // oxygen record's one decimal.
    QCOMPARE(QString::fromUtf16(pane->GetRowSource()->GetCellText(pane->GetRow(0), 1)),
             QStringLiteral("Oxygen: Oxygen 25.0 %VOL"));
  }

  void calibrationPane() {
    auto* pane = MakePane<CPaneSensorCalibration>();
    QCOMPARE(pane->windowTitle(), QStringLiteral("Channel Calibration"));
    pane->OnDocumentUpdate(HINT_INITIAL_UPDATE);
    QCOMPARE(pane->windowTitle(), QStringLiteral("Channel 1A Calibration"));
    QCOMPARE(pane->GetColumnCount(), 8);
    // The layout holds twelve fields, but the list header and the export carry only these eight
    // columns.
    QCOMPARE(pane->GetList().GetHeaderCtrl()->count(), 8);
    QCOMPARE(pane->GetExportFileName(), u"Channel 1A Calibrations.csv");

    // Eight columns only; each calibration in the units and decimals in force when it was logged.
    QCOMPARE(Export(pane),
             Csv({{"Time", "Install Date", "Calibration Date", "AutoCal", "Reason", "Min Adjustment", "Max Adjustment",
                   "LEL Current"},
                  {"01/01/2024 00:00:10", "06/12/2023 02:30:00", "12/31/2023 12:00:00", "50 %LEL",
                   "Gas Adjust: passed", "-5 %LEL", "5 %LEL", "n/a"},
                  {"01/01/2024 00:01:10", "06/12/2023 02:30:00", "12/31/2023 12:00:00", "50.0 %LEL",
                   "Fresh Air: passed", "n/a", "n/a", "n/a"}}));

    // Channel 1B has no calibration: no rows, its export command disabled.
    doc->m_nCurrentChannel = 1;
    pane->OnDocumentUpdate(HINT_CHANNEL_CHANGED);
    QCOMPARE(pane->GetRowCount(), 0);
    bool enabled = true;
    // With no rows on 1B, the export command is still reported as handled but is disabled.
    QVERIFY(pane->OnUpdateCommand(ID_BUTTON_EXPORT_TO_EXCEL_CALIBRATION, enabled));
    QVERIFY(!enabled);
  }

  void relayPanes() {
    auto* mainPane = MakePane<CPaneChannelMainRelaysConfiguration>();
    auto* cardPane = MakePane<CPaneChannelCardRelaysConfiguration>();
    QCOMPARE(mainPane->windowTitle(), QStringLiteral("Channel Main Relays Configurations"));
    QCOMPARE(cardPane->windowTitle(), QStringLiteral("Channel Card Relays Configurations"));
    mainPane->OnDocumentUpdate(HINT_INITIAL_UPDATE);
    cardPane->OnDocumentUpdate(HINT_INITIAL_UPDATE);
    QCOMPARE(mainPane->windowTitle(), QStringLiteral("Channel 1A Main Relays Configurations"));
    QCOMPARE(cardPane->windowTitle(), QStringLiteral("Channel 1A Card Relays Configurations"));
    QCOMPARE(mainPane->GetExportFileName(), u"Channel 1A ChannelMainRelaysConfiguration.csv");
    QCOMPARE(cardPane->GetExportTitle(), u"Export Channel 1A ChannelCardRelaysConfiguration To Excel");
    // 5 sets bits 0 and 2, read as R1 and R3. In the log, MakeMainRelays(255, 1, 6, 0) reads
    // Common, R1, "R2,R3" and empty.
    QVERIFY(CPaneChannelMainRelaysConfiguration::FormatMainRelays(5) == u"R1,R3");
    // 0x201 sets bits 0 and 9, read as 1-1 and 2-2, the same text the log's card-relay record
    // yields.
    QVERIFY(CPaneChannelCardRelaysConfiguration::FormatCardRelays(0x201) == u"1-1,2-2");
    QCOMPARE(mainPane->GetMaxRowLength(), 219);
    QCOMPARE(cardPane->GetMaxRowLength(), 559);

    const std::vector<std::string> titles = {"Time", "Alarm 1 Relays", "Alarm 2 Relays", "Alarm 3 Relays",
                                             "Fail Relays"};
    // A relay list is one CSV field: quoted, so a spreadsheet keeps it in its column.
    QCOMPARE(Export(mainPane), Csv({titles, {"01/01/2024 00:00:20", "Common", "R1", "\"R2,R3\"", ""}}));
    QCOMPARE(Export(cardPane), Csv({titles, {"01/01/2024 00:00:30", "\"1-1,2-2\"", "", "", "8-8"}}));
  }

  void deviceWidePanes() {
    auto* settings = MakePane<CPaneSystemSettings>();
    auto* hardware = MakePane<CPaneHardwareState>();
    // Both panes are device-wide: the initial update leaves their captions as built, with no
    // channel, and each shows its single record.
    for (CHistoryPane* pane : std::initializer_list<CHistoryPane*>{settings, hardware}) {
      const QString caption = pane->windowTitle();
      pane->OnDocumentUpdate(HINT_INITIAL_UPDATE);
      QCOMPARE(pane->windowTitle(), caption);
      QCOMPARE(pane->GetRowCount(), 1);
    }
    QCOMPARE(settings->windowTitle(), QStringLiteral("System Settings"));
    QCOMPARE(hardware->windowTitle(), QStringLiteral("Hardware State"));
    QCOMPARE(settings->GetExportTitle(), u"Export System Settings To Excel");
    QCOMPARE(settings->GetExportFileName(), u"System Settings.csv");
    QCOMPARE(hardware->GetExportTitle(), u"Export Hardware State To Excel");
    QCOMPARE(hardware->GetExportFileName(), u"Hardware State.csv");
    QCOMPARE(settings->GetMaxRowLength(), 425);
    QCOMPARE(hardware->GetMaxRowLength(), 611);

    const std::string settingsCsv =
        Csv({{"Time", "Strobe", "Buzzer", "Relays", "Data Log", "Main Relays", "Time Format", "Time Zone", "DHCP",
              "Static IP", "Subnet Mask", "Static Gateway", "Master Baudrate", "Master Parity", "Slave ID",
              "Slave Baudrate", "Slave Parity", "Setup Timeout", "Calibrate Timeout"},
             {"01/01/2024 00:00:05", "Installed", "Can Silence", "Normally De-Energized", "Overwrite", "Channel",
              "24 Hour", "+1 Cen Europe", "Off", "192.168.1.50", "255.255.255.0", "192.168.1.1", "19200", "None", "1",
              "19200", "None", "15", "30"}});
    const std::string hardwareCsv = Csv({{"Time", "Card Relays", "Main Relays", "Buzzer", "Strobe"},
                                         {"01/01/2024 00:00:40", "1-1", "R1 Fail", "Pulsing", "On"}});
    QCOMPARE(Export(settings), settingsCsv);
    QCOMPARE(Export(hardware), hardwareCsv);

    // Another channel changes neither the rows nor the captions.
    doc->m_nCurrentChannel = 1;
    // Even after channel 1B is selected, the device-wide panes must keep their captions and export
    // the same bytes.
    settings->OnDocumentUpdate(HINT_CHANNEL_CHANGED);
    hardware->OnDocumentUpdate(HINT_CHANNEL_CHANGED);
    QCOMPARE(settings->windowTitle(), QStringLiteral("System Settings"));
    QCOMPARE(hardware->windowTitle(), QStringLiteral("Hardware State"));
    QCOMPARE(Export(settings), settingsCsv);
    QCOMPARE(Export(hardware), hardwareCsv);
  }

  // Every card relay on: the Card Relays cell is far wider than its column, which keeps its width
  // in font units times the font's scale (the title is narrower) and shows the cell cut.
  void longCellsKeepTheColumnsAtTheirScaledWidths() {
    LogBuilder builder;
    // ~uint64_t{0} turns on every card relay bit, which makes the Card Relays cell more than 100
    // characters long.
    builder.Start(2024, 1, 1, 8).Configuration(0, 0, CombustibleConfiguration()).HardwareState(kWholeDevice, 40, MakeHardwareState(~uint64_t{0}, 0x3F, 1, 1));
    logFile = std::make_unique<TempFile>(builder.WriteTemp());
    doc = std::make_unique<CZevSensorLogsDoc>(&sink);
    QVERIFY(doc->OnOpenDocument(logFile->path()));
    auto* hardware = MakePane<CPaneHardwareState>();
    // The columns are scaled to the current font here, before the rows are loaded.
    hardware->OnFontChanged();
    hardware->OnDocumentUpdate(HINT_INITIAL_UPDATE);
    QCOMPARE(hardware->GetRowCount(), 1);
    const CMFCListCtrlEx& list = hardware->GetList();
    const QString relays = QString::fromUtf16(hardware->GetRowSource()->GetCellText(hardware->GetRow(0), 1));
    QVERIFY2(relays.size() > 100, qPrintable(relays));
    // The column's 140 font units times the average character width times 0.155, truncated. For
    // example, an average width of 7 pixels gives 140 × 7 × 0.155 = 151.9, so 151.
    const int scaled = static_cast<int>(140 * QFontMetrics(frame->font()).averageCharWidth() * 0.155);
    QVERIFY(list.GetHeaderWidthForTitle(1) < scaled);
    // The column keeps that scaled width even though its title is narrower and its text is more
    // than four times wider.
    QCOMPARE(list.GetColumnWidth(1), scaled);
    QVERIFY(QFontMetrics(list.font()).horizontalAdvance(relays) > 4 * scaled);
    // Every column, not only the relays column, matches the pane's own scaled width.
    for (int column = 0; column < list.GetColumnCount(); ++column)
      QCOMPARE(list.GetColumnWidth(column), hardware->GetScaledColumnWidth(column));
  }
};

// Creates the application object and runs each private slot as a test, with init and cleanup
// around it.
QTEST_MAIN(DevicePanesTest)
#include "device_panes_qtest.moc"
