// A job that runs on a worker thread under the progress dialog (export, copy). The job reports
// only through IJobReporter; the dialog's reporter posts each report to the user-interface
// thread, in order. A job reads nothing the user-interface thread may change: everything it
// needs is handed to it when it is built, on the user-interface thread.
#pragma once

#include "panes/framework/BackgroundStatus.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace zev {

class IJobReporter {
public:
  virtual ~IJobReporter() = default;
  virtual void ReportProgress(int64_t rowsDone) = 0;
  // The error text that a following BACKGROUND_STATE_FAILED shows.
  virtual void ReportError(const std::u16string& text) = 0;
  // The final state: BACKGROUND_STATE_FINISHED, BACKGROUND_STATE_HIDDEN or BACKGROUND_STATE_FAILED.
  virtual void ReportState(int state) = 0;
};

class IBackgroundJob {
public:
  virtual ~IBackgroundJob() = default;
  // Runs on the worker thread. Tests cancel between steps and ends with one final state.
  virtual void Run(IJobReporter& reporter, const std::atomic<bool>& cancel) = 0;
};

// Runs a job so that it always ends with exactly one final state: an exception (out of memory
// included) or a job that returns without a final state ends in BACKGROUND_STATE_FAILED with an
// error text; nothing escapes to the thread.
void RunBackgroundJob(IBackgroundJob& job, IJobReporter& reporter, const std::atomic<bool>& cancel);

inline constexpr const char16_t* kNotEnoughMemory = u"Not enough memory";

} // namespace zev
