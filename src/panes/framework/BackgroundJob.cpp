/*
 * Puts a guard between a job and its reporter so that each run ends in exactly one final state.
 * Once any state other than RUNNING has passed, later progress, errors and states are dropped.
 * RunBackgroundJob turns an escaping exception into error text plus FAILED, then fails a job that
 * returned without a final state.
 */
#include "panes/framework/BackgroundJob.h"

#include <exception>
#include <new>

namespace zev {

namespace {

class CTrackingReporter final : public IJobReporter {
public:
  explicit CTrackingReporter(IJobReporter& target) : m_target(target) {}
  void ReportProgress(int64_t rowsDone) override {
    if (!m_bEnded) m_target.ReportProgress(rowsDone);
  }
  void ReportError(const std::u16string& text) override {
    if (!m_bEnded) m_target.ReportError(text);
  }
  void ReportState(int state) override {
    // Because the guard closes first, Fail after a job already finished or failed reports nothing.
    if (m_bEnded) return;  // one final state only
    m_target.ReportState(state);
    if (state != BACKGROUND_STATE_RUNNING) m_bEnded = true;
  }
  void Fail(const std::u16string& text) {
    ReportError(text);
    ReportState(BACKGROUND_STATE_FAILED);
  }
  bool Ended() const { return m_bEnded; }

private:
  IJobReporter& m_target;
  bool m_bEnded = false;
};

std::u16string Widen(const char* text) {
  std::u16string out;
  // Each byte becomes one char16_t of the same value, 0 to 255. A null what() gives an empty text.
  for (const char* p = text; p != nullptr && *p != '\0'; ++p)
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  return out;
}

} // namespace

void RunBackgroundJob(IBackgroundJob& job, IJobReporter& reporter, const std::atomic<bool>& cancel) {
  CTrackingReporter tracking(reporter);
  try {
    job.Run(tracking, cancel);
  } catch (const std::bad_alloc&) {
    tracking.Fail(kNotEnoughMemory);
  } catch (const std::exception& e) {
    tracking.Fail(u"Unexpected error: " + Widen(e.what()));
  } catch (...) {
    tracking.Fail(u"Unexpected error");
  }
  // A job that threw after it had already ended gets no second final state here.
  if (!tracking.Ended()) tracking.Fail(u"The job ended without a result");
}

} // namespace zev
