// The progress dialog: first display, keys that must not close it, Cancel, summaries, and the
// rate at which a fast worker's progress reaches it.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#ifndef Q_MOC_RUN
#include "panes/framework/DlgBackgroundStatus.h"

#include <chrono>
#include <thread>
#endif

using namespace zev;

namespace {

// A job that reports a row now and then until it is cancelled (or a number of rows is done).
class WaitingJob final : public IBackgroundJob {
public:
  explicit WaitingJob(int64_t rows = -1) : m_rows(rows) {}
  void Run(IJobReporter& reporter, const std::atomic<bool>& cancel) override {
    for (int64_t done = 1; m_rows < 0 || done <= m_rows; ++done) {
      reporter.ReportProgress(done);
      if (cancel.load()) {
        reporter.ReportState(BACKGROUND_STATE_HIDDEN);
        return;
      }
      if (m_rows < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    reporter.ReportState(BACKGROUND_STATE_FINISHED);
  }

private:
  int64_t m_rows;
};

class ThrowingJob final : public IBackgroundJob {
public:
  void Run(IJobReporter&, const std::atomic<bool>&) override { throw std::runtime_error("boom"); }
};

} // namespace

class ProgressDialogTest : public QObject {
  Q_OBJECT

private:
  static int WaitForEnd(CDlgBackgroundStatus& dialog) {
    QSignalSpy ended(&dialog, &CDlgBackgroundStatus::JobEnded);
    if (!dialog.IsJobRunning()) return dialog.GetState();
    if (!ended.wait(30000)) return -1;
    return ended.takeFirst().at(0).toInt();
  }

private slots:
  void firstDisplayAndKeysThatDoNotClose() {
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    CDlgBackgroundStatus dialog(&owner);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.Run(&owner, std::make_unique<WaitingJob>(), "Copy Channel 1A Events", 2500));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Copy Channel 1A Events"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.GetLeftText()->text(), QStringLiteral("Line 0 of 2,500"));
    QCOMPARE(dialog.GetRightText()->text(), QStringLiteral("0 seconds   1:00:00 left"));
    QCOMPARE(dialog.GetButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.GetProgressBar()->maximum(), 2500);
    QVERIFY(!dialog.Run(&owner, std::make_unique<WaitingJob>(), "second", 1));  // one job at a time

    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    dialog.close();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.GetState(), int(BACKGROUND_STATE_RUNNING));

    dialog.GetButton()->click();  // Cancel twice: only asks the worker to stop
    dialog.GetButton()->click();
    QCOMPARE(dialog.GetState(), int(BACKGROUND_STATE_RUNNING));
    QCOMPARE(WaitForEnd(dialog), int(BACKGROUND_STATE_IDLE));
    QVERIFY(!dialog.isVisible());
  }

  void summariesStayUntilOk() {
    CDlgBackgroundStatus dialog;
    QVERIFY(dialog.Run(nullptr, std::make_unique<WaitingJob>(0), "t", 0));
    QVERIFY(dialog.GetProgressBar()->maximum() > dialog.GetProgressBar()->minimum());
    QCOMPARE(dialog.GetProgressBar()->value(), 0);
    QCOMPARE(WaitForEnd(dialog), int(BACKGROUND_STATE_FINISHED));
    QCOMPARE(dialog.GetLeftText()->text(), QStringLiteral("Finished - 0 lines"));
    // A still bar, full (a bar of range 0 .. 0 would show the busy animation).
    QVERIFY(dialog.GetProgressBar()->maximum() > dialog.GetProgressBar()->minimum());
    QCOMPARE(dialog.GetProgressBar()->value(), dialog.GetProgressBar()->maximum());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    dialog.GetButton()->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.GetState(), int(BACKGROUND_STATE_IDLE));

    QVERIFY(dialog.Run(nullptr, std::make_unique<ThrowingJob>(), "t", 10));
    QCOMPARE(WaitForEnd(dialog), int(BACKGROUND_STATE_FAILED));
    QCOMPARE(dialog.GetLeftText()->text(), QStringLiteral("Failed - Unexpected error: boom"));
    QCOMPARE(dialog.GetButton()->text(), QStringLiteral("OK"));
    QVERIFY(dialog.Run(nullptr, std::make_unique<WaitingJob>(3), "again", 3));  // a summary does not block a job
    QCOMPARE(WaitForEnd(dialog), int(BACKGROUND_STATE_FINISHED));
    QCOMPARE(dialog.GetLeftText()->text(), QStringLiteral("Finished - 3 lines"));
  }

  void fastProgressIsThrottled() {
    CDlgBackgroundStatus dialog;
    const auto start = std::chrono::steady_clock::now();
    QVERIFY(dialog.Run(nullptr, std::make_unique<WaitingJob>(20'000'000), "t", 20'000'000));
    QCOMPARE(WaitForEnd(dialog), int(BACKGROUND_STATE_FINISHED));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 20 million reports from the worker; at most one per 50 ms reaches the dialog.
    QVERIFY(dialog.GetProgressReportCount() >= 1);
    QVERIFY(dialog.GetProgressReportCount() <= 1 + static_cast<int64_t>(seconds * 20) + 1);
  }
};

QTEST_MAIN(ProgressDialogTest)
#include "progress_dialog_qtest.moc"
