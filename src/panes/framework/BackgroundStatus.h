// What the progress dialog of an export or copy shows, without the dialog: its state, the line
// count, the time spent and left, the bar and the button. The dialog widget (CDlgBackgroundStatus)
// only copies these texts onto its controls.
//
// Times are counter readings with a frequency (counts per second), so tests can drive the clock.
#pragma once

#include <cstdint>
#include <string>

namespace zev {

enum BACKGROUND_STATE : int {
  BACKGROUND_STATE_IDLE = 0,      // hidden, nothing running
  BACKGROUND_STATE_RUNNING = 1,
  BACKGROUND_STATE_FINISHED = 2,  // summary shown until OK
  BACKGROUND_STATE_HIDDEN = 3,    // a request to close without a summary; never stored
  BACKGROUND_STATE_FAILED = 4,    // error shown until OK
};

// "1 second", "%d seconds" below two minutes, "%d:%02d" below an hour, else "%d:%02d:%02d".
std::u16string FormatElapsedSeconds(uint32_t seconds);
// Thousands separated by commas: 1234567 gives "1,234,567".
std::u16string FormatThousands(uint32_t number);
// Milliseconds between two counter readings, rounded to the nearest (a half rounds down).
int64_t ElapsedMs(int64_t startCount, int64_t nowCount, int64_t frequency);

class CBackgroundStatusModel {
public:
  explicit CBackgroundStatusModel(int64_t frequency) : m_nFrequency(frequency > 0 ? frequency : 1) {}

  // A job starts: running, "Cancel", the bar 0 .. total, and the first progress texts for line 0.
  void Start(const std::u16string& title, uint32_t total, int64_t nowCount);
  // Rows done. Changes nothing while the elapsed whole second equals the one last shown;
  // returns whether the texts changed.
  bool UpdateProgress(int64_t line, int64_t nowCount);
  // The worker's final report (or any other state): FINISHED and FAILED show a summary with OK,
  // HIDDEN and anything else hide the dialog.
  void SetState(int state, int64_t nowCount);
  void SetError(const std::u16string& text) { m_strError = text; }
  // The button: in RUNNING it asks for a cancel (returns true; nothing else changes), after a
  // summary it hides the dialog.
  bool PressButton();

  int State() const { return m_nState; }
  bool Visible() const { return m_bVisible; }
  const std::u16string& Title() const { return m_strTitle; }
  const std::u16string& LeftText() const { return m_strLeft; }
  const std::u16string& RightText() const { return m_strRight; }
  const std::u16string& ButtonText() const { return m_strButton; }
  const std::u16string& Error() const { return m_strError; }
  uint32_t Total() const { return m_nTotal; }
  int64_t BarPosition() const { return m_nBarPosition; }

private:
  void Show(bool visible);

  int m_nState = BACKGROUND_STATE_IDLE;
  int64_t m_nFrequency;
  uint32_t m_nTotal = 0;
  int64_t m_nStartCount = 0;
  int64_t m_nLastShownSeconds = -1;
  std::u16string m_strError;
  std::u16string m_strTitle = u"Dialog";
  std::u16string m_strLeft = u"Static";
  std::u16string m_strRight = u"Static";
  std::u16string m_strButton = u"Finished";
  int64_t m_nBarPosition = 0;
  bool m_bVisible = false;
};

// Lets progress through to the dialog at most once per interval, however many chunks a worker
// finishes: the first report always passes.
class CProgressThrottle {
public:
  explicit CProgressThrottle(int64_t intervalCounts) : m_nInterval(intervalCounts) {}
  bool Due(int64_t nowCount) {
    if (m_bAny && nowCount - m_nLast < m_nInterval) return false;
    m_bAny = true;
    m_nLast = nowCount;
    return true;
  }

private:
  int64_t m_nInterval;
  int64_t m_nLast = 0;
  bool m_bAny = false;
};

} // namespace zev
