/*
 * Shows a background job's progress while the job runs on a worker thread. Run resets the model
 * and starts the thread with a CQueuedReporter, which posts each report as a queued call to
 * OnProgress, OnError or OnState on the dialog's thread. ApplyModel then copies m_model into the
 * title, labels, bar and button. A final state other than running joins the thread, frees the job
 * and emits JobEnded.
 */
#include "panes/framework/DlgBackgroundStatus.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <climits>

namespace zev {

namespace {

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Posts a worker's reports to the dialog, in order; progress no more often than the interval.
class CQueuedReporter final : public IJobReporter {
public:
  explicit CQueuedReporter(CDlgBackgroundStatus* dialog)
      : m_dialog(dialog), m_throttle(CDlgBackgroundStatus::kProgressIntervalNs) {}

  void ReportProgress(int64_t rowsDone) override {
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch()).count();
    // A report that Due refuses is dropped, not kept for later.
    if (!m_throttle.Due(now)) return;
    CDlgBackgroundStatus* dialog = m_dialog;
    // The dialog is the context object, so the lambda runs on the dialog's thread, and queued
    // calls from one thread run in the order they were posted.
    QMetaObject::invokeMethod(dialog, [dialog, rowsDone] { dialog->OnProgress(rowsDone); },
                              Qt::QueuedConnection);
  }
  void ReportError(const std::u16string& text) override {
    CDlgBackgroundStatus* dialog = m_dialog;
    // The text is converted on the worker and the QString is captured by value, so the queued call
    // holds no reference to the worker's text.
    const QString error = ToQString(text);
    QMetaObject::invokeMethod(dialog, [dialog, error] { dialog->OnError(error); }, Qt::QueuedConnection);
  }
  void ReportState(int state) override {
    CDlgBackgroundStatus* dialog = m_dialog;
    QMetaObject::invokeMethod(dialog, [dialog, state] { dialog->OnState(state); }, Qt::QueuedConnection);
  }

private:
  CDlgBackgroundStatus* m_dialog;  // outlives the worker: its destructor joins the thread
  CProgressThrottle m_throttle;
};

} // namespace

CDlgBackgroundStatus::CDlgBackgroundStatus(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_model(1'000'000'000),
      m_pLeft(new QLabel(this)),
      m_pRight(new QLabel(this)),
      m_pProgress(new QProgressBar(this)),
      m_pButton(new QPushButton(this)) {
  // Not modal, so the rest of the program stays usable while a job runs.
  setModal(false);
  m_pRight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_pProgress->setTextVisible(false);
  // With neither auto-default nor default set, Enter does not press the button.
  m_pButton->setAutoDefault(false);
  m_pButton->setDefault(false);
  auto* texts = new QHBoxLayout;
  texts->addWidget(m_pLeft, 1);
  texts->addWidget(m_pRight, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_pButton);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(texts);
  layout->addWidget(m_pProgress);
  layout->addLayout(buttons);
  setMinimumWidth(470);
  connect(m_pButton, &QPushButton::clicked, this, &CDlgBackgroundStatus::OnButtonFinished);
  ApplyModel();
}

CDlgBackgroundStatus::~CDlgBackgroundStatus() {
  CancelAndJoin();
}

bool CDlgBackgroundStatus::Run(QWidget* owner, std::unique_ptr<IBackgroundJob> job, const QString& title,
                               int64_t total) {
  // Refused before anything changes, so a running job's model, flag and thread are left alone.
  if (IsJobRunning() || job == nullptr) return false;
  // Cleared before the thread starts, so a cancel left over from the last job cannot stop this one
  // at once.
  m_bCancel.store(false);
  m_nProgressReports = 0;
  m_job = std::move(job);
  // Clamped before the cast: -5 becomes 0, and 3,000,000,000 becomes 2,147,483,647.
  m_model.Start(title.toStdU16String(), static_cast<uint32_t>(std::clamp<int64_t>(total, 0, INT_MAX)), Now());
  ApplyModel();
  if (owner != nullptr) {
    // Sized to the new texts first so the centring uses the final size. An owner at x 100 and
    // width 800, with a dialog width of 470, gives x 100 + 400 - 235 = 265.
    adjustSize();
    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    move(origin.x() + owner->width() / 2 - width() / 2, origin.y() + owner->height() / 2 - height() / 2);
  }
  raise();
  IBackgroundJob* running = m_job.get();
  // The worker gets a raw pointer. m_job keeps ownership until JoinWorker resets it after the
  // join.
  m_worker = std::thread([this, running] {
    CQueuedReporter reporter(this);
    RunBackgroundJob(*running, reporter, m_bCancel);
  });
  return true;
}

void CDlgBackgroundStatus::CancelAndJoin() {
  // Raised before the join, so the job can stop early instead of the join waiting for every row.
  m_bCancel.store(true);
  JoinWorker();
}

void CDlgBackgroundStatus::OnButtonFinished() {
  // When PressButton returns true, the worker's cancel flag is raised. The widgets then follow the
  // model, which may hide the dialog.
  if (m_model.PressButton()) m_bCancel.store(true);
  ApplyModel();
}

void CDlgBackgroundStatus::OnProgress(int64_t rowsDone) {
  // Counted before the state check, so reports that arrive after the model has left the running
  // state are counted but change nothing.
  ++m_nProgressReports;
  if (m_model.State() != BACKGROUND_STATE_RUNNING) return;
  if (m_model.UpdateProgress(rowsDone, Now())) ApplyModel();
}

void CDlgBackgroundStatus::OnError(const QString& text) {
  // The text reaches the widgets only at the next ApplyModel, such as the one in OnState.
  m_model.SetError(text.toStdU16String());
}

void CDlgBackgroundStatus::OnState(int state) {
  m_model.SetState(state, Now());
  ApplyModel();
  if (state != BACKGROUND_STATE_RUNNING) {
    // Joined before JobEnded, so its slots see IsJobRunning false and may start the next Run.
    JoinWorker();
    emit JobEnded(m_model.State());
  }
}

void CDlgBackgroundStatus::closeEvent(QCloseEvent* event) {
  event->ignore();  // closed only through its button
}

int64_t CDlgBackgroundStatus::Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CDlgBackgroundStatus::ApplyModel() {
  setWindowTitle(ToQString(m_model.Title()));
  m_pLeft->setText(ToQString(m_model.LeftText()));
  m_pRight->setText(ToQString(m_model.RightText()));
  m_pButton->setText(ToQString(m_model.ButtonText()));
  const int total = static_cast<int>(std::min<int64_t>(m_model.Total(), INT_MAX));
  if (total > 0) {
    m_pProgress->setRange(0, total);
    // Clamped so the bar never gets a value outside 0..total.
    m_pProgress->setValue(static_cast<int>(std::clamp<int64_t>(m_model.BarPosition(), 0, total)));
  } else {
    // A bar of range 0 .. 0 would show the busy animation: a job of no lines is a still bar,
    // full once it has finished.
    m_pProgress->setRange(0, 1);
    m_pProgress->setValue(m_model.State() == BACKGROUND_STATE_FINISHED ? 1 : 0);
  }
  // Visible drives the button, the dialog's enabled state and its visibility together.
  const bool visible = m_model.Visible();
  m_pButton->setEnabled(visible);
  setEnabled(visible);
  setVisible(visible);
}

void CDlgBackgroundStatus::JoinWorker() {
  // The joinable check makes a second call harmless, such as OnState's followed by the
  // destructor's. The job is freed only after its thread has ended.
  if (m_worker.joinable()) m_worker.join();
  m_job.reset();
}

} // namespace zev
