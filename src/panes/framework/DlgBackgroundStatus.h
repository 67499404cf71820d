// The program's one progress dialog for exports and copies. Run starts a job on a worker thread;
// the worker's reports reach the dialog as queued calls on the user-interface thread (progress
// at most about 20 times a second), and the dialog shows "Line %s of %s", the time spent and
// left, a bar, and a button that cancels the job, or, after a summary, hides the dialog.
//
// Only one job runs at a time: Run refuses while one runs. Enter and Escape never close the
// dialog. CancelAndJoin (also run by the destructor) stops a running job and waits for its
// thread: the main window calls it before it closes.
#pragma once

#include "panes/framework/BackgroundJob.h"
#include "panes/framework/BackgroundStatus.h"

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zev {

class CDlgBackgroundStatus : public QDialog {
  Q_OBJECT
public:
  explicit CDlgBackgroundStatus(QWidget* parent = nullptr);
  ~CDlgBackgroundStatus() override;

  // Starts job under title with total rows, the dialog centred on owner. False, and nothing
  // started, while another job runs.
  bool Run(QWidget* owner, std::unique_ptr<IBackgroundJob> job, const QString& title, int64_t total);
  // A job's worker thread is alive (its final report not yet handled).
  bool IsJobRunning() const { return m_worker.joinable(); }
  // Asks a running job to stop and waits for its thread.
  void CancelAndJoin();

  int GetState() const { return m_model.State(); }
  const CBackgroundStatusModel& Model() const { return m_model; }
  QPushButton* GetButton() const { return m_pButton; }
  QLabel* GetLeftText() const { return m_pLeft; }
  QLabel* GetRightText() const { return m_pRight; }
  QProgressBar* GetProgressBar() const { return m_pProgress; }

  // The button (1018).
  void OnButtonFinished();

  // Reports from a worker, on the user-interface thread.
  void OnProgress(int64_t rowsDone);
  void OnError(const QString& text);
  void OnState(int state);

  // Progress reports that reached the dialog since the last Run.
  int64_t GetProgressReportCount() const { return m_nProgressReports; }

  // Interval between two progress reports that reach the dialog.
  static constexpr int64_t kProgressIntervalNs = 50'000'000;

signals:
  // The final report of a job was shown (state: FINISHED, FAILED or IDLE after HIDDEN).
  void JobEnded(int state);

public slots:
  void accept() override {}  // Enter never closes the dialog
  void reject() override {}  // nor does Escape

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  static int64_t Now();
  void ApplyModel();
  void JoinWorker();

  CBackgroundStatusModel m_model;
  QLabel* m_pLeft;
  QLabel* m_pRight;
  QProgressBar* m_pProgress;
  QPushButton* m_pButton;
  std::thread m_worker;
  std::unique_ptr<IBackgroundJob> m_job;
  std::atomic<bool> m_bCancel{false};
  int64_t m_nProgressReports = 0;
};

} // namespace zev
