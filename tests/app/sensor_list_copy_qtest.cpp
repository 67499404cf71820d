// Copy and Export of the sensor list in the running program: the message without a selection,
// the clipboard text in the header's order, the export file byte for byte, and failed exports.
#include <QClipboard>
#include <QtTest>

#include "AppTestSupport.h"
#include "support/TempFile.h"

#ifndef Q_MOC_RUN
#include "app/AppCommandIds.h"
#include "app/SensorListText.h"
#include "panes/framework/MFCHeaderCtrlEx.h"
#include "support/LogBuilder.h"

#include <fstream>
#endif

using namespace zev;
using namespace zev::testing;

namespace {

// Channels 1A (oxygen, in a location whose name holds a comma), 1C and 2B (methane).
TempFile WriteThreeChannelLog() {
  auto oxygen = OxygenConfiguration();
  SetText(oxygen.location, "Boiler Room, east");
  LogBuilder log;
  log.Duration(7200).Channels({0, 2, 5})
      .Configuration(0, 0, oxygen)
      .Configuration(2, 0, CombustibleConfiguration())
      .Configuration(5, 0, CombustibleConfiguration())
      .Event(0, 1, kEventOk)
      .Event(2, 1, kEventOk)
      .Event(5, 1, kEventOk)
      .Readings(0, [](uint32_t) { return 20'900; })
      .Readings(2, [](uint32_t) { return 7'000; })
      .Readings(5, [](uint32_t) { return 3'000; });
  return log.WriteTemp();
}

std::vector<SensorListRow> Rows(CZevSensorLogsView& view) {
  std::vector<SensorListRow> rows;
  for (int r = 0; r < view.GetRowCount(); ++r) rows.push_back(view.GetRowTexts(r));
  return rows;
}

} // namespace

class SensorListCopyTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(m_settingsDir.isValid());
    UseTemporarySettings(m_settingsDir);
    m_log = std::make_unique<TempFile>(WriteThreeChannelLog());
  }
  void init() { ClearSettings(); }

  void copyWithoutASelectionShowsTheMessageAndKeepsTheClipboard() {
    RunningApp run(QString::fromStdString(m_log->path()));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Passing -1 clears the selection on every row, so Copy runs with nothing selected.
    run.View()->GetSensorList().SetItemSelected(-1, false);
    // Copy stays enabled even with no selection; running it is what shows the message instead of
    // touching the clipboard.
    QVERIFY(run.Frame()->QueryCommand(ID_EDIT_COPY).enabled);
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_EDIT_COPY));
    QCOMPARE(run.messages.Texts(), std::vector<std::string>{"Please make a selection.\n"});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  }

  void ctrlCCopiesTheSelectedRowsInTheHeadersOrder() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsView* view = run.View();
    QCOMPARE(view->GetRowCount(), 3);
    CMFCListCtrlEx& list = view->GetSensorList();
    // The selection is cleared first and then rows 0 and 2 are selected, skipping row 1, so the
    // clipboard must hold exactly those two lines under the header.
    list.SetItemSelected(-1, false);
    list.SetItemSelected(0, true);
    list.SetItemSelected(2, true);
    // "Status" dragged to the second place (the first column stays first).
    list.GetHeaderCtrl()->moveSection(3, 1);
    // moveSection(3, 1) moves logical column 3 to visual place 1, pushing columns 1 and 2 one
    // place right: 0, 3, 1, 2, 4, 5, 6, 7.
    QCOMPARE(list.GetColumnOrder(), (std::vector<int>{0, 3, 1, 2, 4, 5, 6, 7}));
    list.setFocus();
    // Ctrl+C is sent as a key event to the focused list widget rather than as a direct command
    // call.
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    // QTRY_VERIFY keeps polling while events are processed, so the clipboard may be filled some
    // time after the key press.
    QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    const SensorListRow& r0 = view->GetRowTexts(0);
    const SensorListRow& r2 = view->GetRowTexts(2);
    auto line = [](const SensorListRow& r) {
      // Each expected line joins the row's texts with tabs in the header's visual order and ends
      // with a newline; the location's comma is left as it is, with no quoting.
      return Q(r[0] + u"\t" + r[3] + u"\t" + r[1] + u"\t" + r[2] + u"\t" + r[4] + u"\t" + r[5] + u"\t" + r[6] +
               u"\t" + r[7] + u"\n");
    };
    QCOMPARE(r0[4], std::u16string(u"Boiler Room, east"));
    QVERIFY(!r2[1].empty());
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Chan\tStatus\tGas\tReading\tLocation\tAlarm 1\tAlarm 2\tAlarm 3\n") + line(r0) + line(r2));
    QVERIFY(run.messages.Texts().empty());
  }

  void exportWritesEveryRowFromTheRibbonItem() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsView* view = run.View();
    // Moving section 7 to place 2 gives the visual order 0, 1, 7, 2, 3, 4, 5, 6, which the export
    // must follow.
    view->GetSensorList().GetHeaderCtrl()->moveSection(7, 2);
    TempFile out(".csv");
    QString title, name;
    // The asker stands in for the save dialog: it records the title and the suggested file name
    // and returns the temporary path as the user's choice.
    view->SetExportPathAsker([&](const QString& t, const QString& n) {
      title = t;
      name = n;
      return QString::fromStdString(out.path());
    });
    // The ribbon's "Sensor List" item reaches the view also while a pane has the focus.
    QAction* item = run.Frame()->GetRibbonBar()->FindMenuCommand(ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("Sensor List"));
    // The event pane's list has the focus, yet the ribbon item must still reach the view.
    run.List(PANE_EVENT)->setFocus();
    QVERIFY(run.Frame()->QueryCommand(ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST).enabled);
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST));
    QCOMPARE(title, QStringLiteral("Export Sensor List To Excel"));
    QCOMPARE(name, QStringLiteral("Channel Sensor List.csv"));
    const std::string text = ReadFile(out.path());
    // The expected text is built from the visual column order and every row the view shows, and
    // the file must match it byte for byte.
    QCOMPARE(text, SensorListExportText({0, 1, 7, 2, 3, 4, 5, 6}, Rows(*view)));
    QVERIFY(text.starts_with("Chan,Gas,Alarm 3,Reading,Status,Location,Alarm 1,Alarm 2\r\n1A,"));
    // The location holding a comma is written inside double quotes so it stays one field.
    QVERIFY(text.find(",\"Boiler Room, east\",") != std::string::npos);
    // Three rows plus the header give four newline characters, since each line ends in \r\n.
    QCOMPARE(std::count(text.begin(), text.end(), '\n'), 4);  // header and every row, selected or not
    // A second export again starts with the header.
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST));
    // The second export replaces the file rather than appending, so its contents equal the first
    // export.
    QCOMPARE(ReadFile(out.path()), text);
    QVERIFY(run.messages.Texts().empty());
  }

  void failedExportsAreReported() {
    RunningApp run(QString::fromStdString(m_log->path()));
    CZevSensorLogsView* view = run.View();
    // The folder does not exist, so the file cannot be opened and the open-failure message is
    // expected.
    QVERIFY(!view->ExportSensorList(QStringLiteral("/nonexistent-folder/list.csv")));
    // /dev/full can be opened, but every write to it fails with no space left, which exercises the
    // write-failure path.
    QVERIFY(!view->ExportSensorList(QStringLiteral("/dev/full")));  // the disk is full
    const auto texts = run.messages.Texts();
    QCOMPARE(texts.size(), std::size_t{2});
    QCOMPARE(texts[0], std::string("Failed to open /nonexistent-folder/list.csv."));
    // The write-failure message carries the system's error text after its first line.
    QVERIFY2(texts[1].starts_with("Failed to write /dev/full.\n") && texts[1].find("No space") != std::string::npos,
             texts[1].c_str());
    // The open log itself is never overwritten.
    const std::string log = ReadFile(m_log->path());
    // Exporting onto the log that is open is refused; the log's bytes are read before and compared
    // after.
    QVERIFY(!view->ExportSensorList(QString::fromStdString(m_log->path())));
    QCOMPARE(run.messages.Texts().back(), m_log->path() + " is the open log file. Choose another file name.");
    QVERIFY(ReadFile(m_log->path()) == log);
    // A cancelled dialog writes nothing and says nothing.
    view->SetExportPathAsker([](const QString&, const QString&) { return QString(); });
    QVERIFY(run.Frame()->ExecuteIfEnabled(ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST));
    // The count stays at three: the two failures and the open-log refusal, with nothing added by
    // the cancel.
    QCOMPARE(run.messages.Texts().size(), std::size_t{3});
  }

  void withoutALogCopyStaysEnabledAndExportDoesNot() {
    // Without a path the program starts with no log open.
    RunningApp run;
    run.View()->setFocus();
    QVERIFY(run.Frame()->QueryCommand(ID_EDIT_COPY).enabled);
    // Both export commands are disabled with no log, while Copy at the line above stays enabled.
    QVERIFY(!run.Frame()->QueryCommand(ID_BUTTON_EXPORT_TO_EXCEL_SENSOR_LIST).enabled);
    QVERIFY(!run.Frame()->QueryCommand(ID_EXPORT_TO_EXCEL).enabled);
  }

private:
  QTemporaryDir m_settingsDir;
  std::unique_ptr<TempFile> m_log;
};

QTEST_MAIN(SensorListCopyTest)
#include "sensor_list_copy_qtest.moc"
