// Export and copy of the test pane through the progress dialog, on a real worker thread.
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#ifndef Q_MOC_RUN
#include "SyntheticListPane.h"
#include "support/TempFile.h"

#include "panes/framework/MFCHeaderCtrlEx.h"
#include "panes/framework/PaneIds.h"

#include <fstream>
#include <iterator>
#endif

using namespace zev;
using namespace zev::testing;

namespace {

// Counts newline bytes. Every line ends in CR LF, so a file holding a header and N rows gives N +
// 1.
int CountLines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

// Each test builds a fresh frame and pane through Make and starts a job through the pane. It then
// waits on the frame's dialog for the job's final state and compares the file or the clipboard
// with SyntheticExpectedText, built from the options the rows were made with.
class ListExportTest : public QObject {
  Q_OBJECT

private:
  // The pane is created with the frame as its parent and docked in it, and the test never deletes
  // pane itself. Resetting frame is how closingCancelsAndJoinsTheJob takes the whole window away
  // while a job runs.
  std::unique_ptr<CTestPaneFrame> frame;
  CSyntheticListPane* pane = nullptr;
  CFakePaneDocument doc;

  // Options are set before SetDocument and Create, and RefreshRows runs once the window is
  // exposed. A nonzero delay slows the filling of rows, so a job lasts long enough to be
  // cancelled, overlapped or interrupted by closing.
  void Make(int rows, std::chrono::microseconds delay = std::chrono::microseconds(0)) {
    frame = std::make_unique<CTestPaneFrame>();
    pane = new CSyntheticListPane(frame.get());
    frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
    doc = CFakePaneDocument();
    pane->options.rowCount = rows;
    pane->options.fillDelay = delay;
    pane->SetDocument(&doc);
    QVERIFY(pane->Create());
    frame->resize(800, 600);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    pane->RefreshRows();
  }

  // Waits for the running job's final report; the dialog's state after it.
  int WaitForEnd(int timeoutMs = 30000) {
    // The spy exists before the IsJobRunning check, so a JobEnded emitted right after the check is
    // still recorded. With no job running, the dialog's current state is returned at once; -1
    // means the wait timed out; otherwise the signal's first argument is the final state.
    QSignalSpy ended(&frame->dialog, &CDlgBackgroundStatus::JobEnded);
    if (!frame->dialog.IsJobRunning()) return frame->dialog.GetState();
    if (!ended.wait(timeoutMs)) return -1;
    return ended.takeFirst().at(0).toInt();
  }

  // The options every row of the pane's current source was made with (tag = channel name).
  SyntheticOptions SourceOptions() {
    // Assumes the pane's source is a CSyntheticRowSource. The result records the options the
    // current rows were built from, which stay fixed for a running job even when pane->options
    // change afterwards.
    return static_cast<const CSyntheticRowSource&>(*pane->GetRowSource()).Options();
  }

private slots:
  void exportMatchesTheTableByteForByte() {
    Make(1001);
    // moveSection takes visual positions: moving visual 3 to visual 1 turns {0,1,2,3} into
    // {0,3,1,2}, the order the file must follow.
    pane->GetList().GetHeaderCtrl()->moveSection(3, 1);  // Gas dragged before Reading
    TempFile out(".csv");
    pane->nextExportPath = QString::fromStdString(out.path());
    QVERIFY(pane->OnCommand(ID_EXPORT_TO_EXCEL));
    QVERIFY(frame->dialog.isVisible());
    QCOMPARE(frame->dialog.windowTitle(), QStringLiteral("Export Channel 1A Sensor Readings To Excel"));
    // The summary counts rows only, not the header: 1001 rows read "1,001 lines".
    QCOMPARE(WaitForEnd(), int(BACKGROUND_STATE_FINISHED));
    QCOMPARE(frame->dialog.GetLeftText()->text(), QStringLiteral("Finished - 1,001 lines"));
    QCOMPARE(frame->dialog.GetButton()->text(), QStringLiteral("OK"));
    // The run {0, 1000} is inclusive, so all 1001 rows follow one header, separated by commas with
    // CR LF line ends.
    QCOMPARE(ReadFile(out.path()), SyntheticExpectedText(SourceOptions(), {0, 3, 1, 2}, {{0, 1000}}, ",", "\r\n"));
    QCOMPARE(pane->GetExportPath(), QString::fromStdString(out.path()));
    frame->dialog.GetButton()->click();  // OK hides the summary
    QVERIFY(!frame->dialog.isVisible());
    QCOMPARE(frame->dialog.GetState(), int(BACKGROUND_STATE_IDLE));

    // The save dialog's default name and title; a cancelled dialog starts nothing.
    QCOMPARE(pane->GetExportFileName(), u"Channel 1A Sensor Readings.csv");
    // With nextExportPath empty, OnExportToExcel behaves as after a cancelled save dialog: no job
    // and no dialog.
    pane->nextExportPath.clear();
    pane->OnExportToExcel();
    QVERIFY(!frame->dialog.IsJobRunning());
    QVERIFY(!frame->dialog.isVisible());
  }

  void cancelledExportKeepsWholeChunks() {
    // A million rows with a 2 ms fill delay keep the export running well past the 100 ms wait, so
    // the Cancel click lands mid-job.
    Make(1'000'000, std::chrono::microseconds(2000));
    TempFile out(".csv");
    QVERIFY(pane->ExportToCsv(QString::fromStdString(out.path())));
    QCOMPARE(frame->dialog.GetButton()->text(), QStringLiteral("Cancel"));
    QTest::qWait(100);
    frame->dialog.GetButton()->click();
    QCOMPARE(WaitForEnd(), int(BACKGROUND_STATE_IDLE));  // cancelled: no summary
    QVERIFY(!frame->dialog.isVisible());
    const std::string text = ReadFile(out.path());
    // Minus one for the header. A cancel stops only between chunks of 80 rows, so the row count is
    // a multiple of 80 and the text equals exactly the first rows of the table.
    const int rows = CountLines(text) - 1;
    QVERIFY(rows > 0 && rows < 1'000'000);
    QCOMPARE(rows % 80, 0);
    QCOMPARE(text, SyntheticExpectedText(SourceOptions(), {0, 1, 2, 3}, {{0, rows - 1}}, ",", "\r\n"));
  }

  void failingExportPaths() {
    Make(100);
    // An unopenable path fails at once through the pane's messages, before any dialog shows.
    QVERIFY(!pane->ExportToCsv(QStringLiteral("/nonexistent-folder/out.csv")));
    QCOMPARE(pane->messages, std::vector<std::string>{"Failed to open /nonexistent-folder/out.csv."});
    QVERIFY(!frame->dialog.isVisible());

    // /dev/full opens normally but fails every write with "No space left on device". ExportToCsv
    // therefore returns true, and the failure arrives as the job's final state and the dialog
    // text.
    QVERIFY(pane->ExportToCsv(QStringLiteral("/dev/full")));  // the disk is full
    QCOMPARE(WaitForEnd(), int(BACKGROUND_STATE_FAILED));
    QCOMPARE(frame->dialog.GetLeftText()->text(),
             QStringLiteral("Failed - Could not write the file (No space left on device)"));
    QCOMPARE(frame->dialog.GetButton()->text(), QStringLiteral("OK"));

    // Row 500 now throws when formatted; on the worker this ends the job Failed, with the
    // exception's message in the dialog.
    pane->options.throwAtRow = 500;  // a formatting failure on the worker is no crash
    pane->options.rowCount = 1000;
    pane->RefreshRows();
    QVERIFY(std::u16string(pane->GetItemText(500, 0)).empty());  // nor on the display: a blank row
    TempFile out(".csv");
    QVERIFY(pane->ExportToCsv(QString::fromStdString(out.path())));
    QCOMPARE(WaitForEnd(), int(BACKGROUND_STATE_FAILED));
    QCOMPARE(frame->dialog.GetLeftText()->text(), QStringLiteral("Failed - Unexpected error: synthetic failure"));
  }

  void copyOfSeveralRunsReachesTheClipboard() {
    Make(100'000);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // With nothing selected, Copy starts no job and shows only the message.
    QVERIFY(!pane->OnEditCopy());
    QCOMPARE(pane->messages, std::vector<std::string>{"Please make a selection.\n"});

    // These selections form three runs: {3,4}, {10,10} and {99998,99999}. moveSection(2,1) then
    // makes the display order {0,2,1,3}, which the copied text must follow, with tabs between
    // cells and LF line ends.
    pane->OnItemChanged(3, true, false);
    pane->OnItemChanged(4, true, false);
    pane->OnItemChanged(10, true, false);
    pane->OnItemChanged(99'998, true, false);
    pane->OnItemChanged(99'999, true, false);
    pane->GetList().GetHeaderCtrl()->moveSection(2, 1);
    QVERIFY(pane->OnCommand(ID_EDIT_COPY));
    QCOMPARE(frame->dialog.windowTitle(), QStringLiteral("Copy Channel 1A Sensor Readings"));
    // Pending events get a turn before the clipboard is read.
    QCOMPARE(WaitForEnd(), int(BACKGROUND_STATE_IDLE));  // a copy closes without a summary
    QCoreApplication::processEvents();
    const std::string expected =
        SyntheticExpectedText(SourceOptions(), {0, 2, 1, 3}, {{3, 4}, {10, 10}, {99'998, 99'999}}, "\t", "\n");
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(), expected);

    // A cancelled copy leaves the clipboard as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // The fill delay with Select All over 100,000 rows keeps the copy running past the 50 ms wait,
    // so Cancel stops it before any text is delivered.
    pane->options.fillDelay = std::chrono::microseconds(2000);
    pane->RefreshRows();
    pane->OnEditSelectAll();
    QVERIFY(pane->OnEditCopy());
    QTest::qWait(50);
    frame->dialog.GetButton()->click();
    QCOMPARE(WaitForEnd(), int(BACKGROUND_STATE_IDLE));
    QCoreApplication::processEvents();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  }

  void oneJobAtATimeAndItsRowsStayItsOwn() {
    Make(20'000, std::chrono::microseconds(1000));
    TempFile out(".csv");
    QVERIFY(pane->ExportToCsv(QString::fromStdString(out.path())));
    // Captured before the channel change, so the check below compares with the rows the job was
    // started on.
    const SyntheticOptions atStart = SourceOptions();
    // While it runs: no second job, Copy and Export unavailable.
    TempFile second(".csv");
    // A second export is refused while one runs.
    QVERIFY(!pane->ExportToCsv(QString::fromStdString(second.path())));
    pane->OnEditSelectAll();
    QVERIFY(!pane->OnEditCopy());
    bool enabled = true;
    // OnUpdateCommand returns true as having handled the command, and reports it disabled through
    // enabled.
    QVERIFY(pane->OnUpdateCommand(ID_EDIT_COPY, enabled));
    QVERIFY(!enabled);
    QVERIFY(pane->OnUpdateCommand(ID_EXPORT_TO_EXCEL, enabled));
    QVERIFY(!enabled);
    // A channel change with a smaller table while the job runs: the job keeps its rows.
    doc.channelName = u"2B";
    pane->options.rowCount = 5;
    // The pane now shows 5 rows, yet the running job still writes all 20,000 rows of the source it
    // started with; no "2B " text reaches the file.
    pane->OnDocumentUpdate(HINT_CHANNEL_CHANGED);
    QCOMPARE(pane->GetRowCount(), 5);
    QCOMPARE(WaitForEnd(), int(BACKGROUND_STATE_FINISHED));
    QCOMPARE(ReadFile(out.path()), SyntheticExpectedText(atStart, {0, 1, 2, 3}, {{0, 19'999}}, ",", "\r\n"));
    QVERIFY(ReadFile(out.path()).find("2B ") == std::string::npos);
    // Once the job has ended, Copy is available again.
    QVERIFY(pane->OnUpdateCommand(ID_EDIT_COPY, enabled));
    QVERIFY(enabled);
  }

  void closingCancelsAndJoinsTheJob() {
    // Ten million rows at 1 ms each could not finish in the test's time. Destroying the frame must
    // cancel the job and join its thread within 2 s, and the file still holds whole chunks of 80
    // rows.
    Make(10'000'000, std::chrono::microseconds(1000));
    TempFile out(".csv");
    QVERIFY(pane->ExportToCsv(QString::fromStdString(out.path())));
    QTest::qWait(30);
    QElapsedTimer timer;
    timer.start();
    frame.reset();  // the main window goes: the job is cancelled and its thread joined
    QVERIFY(timer.elapsed() < 2000);
    const std::string text = ReadFile(out.path());
    QCOMPARE((CountLines(text) - 1) % 80, 0);
  }
};

QTEST_MAIN(ListExportTest)
#include "list_export_qtest.moc"
