#include "panes/framework/BackgroundStatus.h"

#include <algorithm>
#include <cstdio>

namespace zev {

namespace {

std::u16string Widen(const char* text) {
  std::u16string out;
  for (const char* p = text; *p != '\0'; ++p) out.push_back(static_cast<char16_t>(*p));
  return out;
}

template <typename... Args>
std::u16string Format(const char* format, Args... args) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return Widen(buffer);
}

uint32_t ClampSeconds(int64_t seconds) {
  // Negative values become 0, so a job running past its estimate shows "0 seconds left".
  return static_cast<uint32_t>(std::clamp<int64_t>(seconds, 0, UINT32_MAX));
}

} // namespace

std::u16string FormatElapsedSeconds(uint32_t seconds) {
  const uint32_t h = seconds / 3600;
  const uint32_t m = (seconds / 60) % 60;
  const uint32_t s = seconds % 60;
  if (h > 0) return Format("%u:%02u:%02u", h, m, s);
  // 150 seconds gives "2:30". 119 seconds has m = 1 and falls through to "119 seconds".
  if (m >= 2) return Format("%u:%02u", m, s);
  if (seconds == 1) return u"1 second";
  return Format("%u seconds", seconds);
}

std::u16string FormatThousands(uint32_t number) {
  const uint32_t g = number / 1000000000u;
  const uint32_t mil = (number % 1000000000u) / 1000000u;
  const uint32_t th = (number % 1000000u) / 1000u;
  const uint32_t u = number % 1000u;
  // For 1234567, mil = 1, th = 234 and u = 567, giving "1,234,567". %03u keeps inner zeros, as in
  // "1,005".
  if (g > 0) return Format("%u,%03u,%03u,%03u", g, mil, th, u);
  if (mil > 0) return Format("%u,%03u,%03u", mil, th, u);
  if (th > 0) return Format("%u,%03u", th, u);
  return Format("%u", u);
}

int64_t ElapsedMs(int64_t startCount, int64_t nowCount, int64_t frequency) {
  if (frequency <= 0) return 0;
  // 128-bit: (now - start) x 1000 overflows 64 bits after about 106 days of nanoseconds.
  const __int128 counts = static_cast<__int128>(nowCount) - startCount;
  // Adding frequency / 2 - 1 rounds half down. At 2000 counts per second, 1 count (0.5 ms) gives
  // (1000 + 999) / 2000 = 0.
  const __int128 ms = (counts * 1000 + frequency / 2 - 1) / frequency;
  return static_cast<int64_t>(std::clamp<__int128>(ms, INT64_MIN, INT64_MAX));
}

void CBackgroundStatusModel::Start(const std::u16string& title, uint32_t total, int64_t nowCount) {
  m_strTitle = title;
  m_nTotal = total;
  m_nBarPosition = 0;
  m_nState = BACKGROUND_STATE_RUNNING;
  m_strButton = u"Cancel";
  m_strError.clear();
  Show(true);
  m_nStartCount = nowCount;
  // No elapsed second equals -1, so the first UpdateProgress always writes its texts.
  m_nLastShownSeconds = -1;
  UpdateProgress(0, nowCount);
}

bool CBackgroundStatusModel::UpdateProgress(int64_t line, int64_t nowCount) {
  int64_t elapsed = 0;
  int64_t estimatedTotal = 3600;
  if (line >= 1) {
    const int64_t ms = ElapsedMs(m_nStartCount, nowCount, m_nFrequency);
    // Scales time spent by total / line. For example, 100 of 1000 lines in 5000 ms estimates 50000
    // ms, which shows 5 seconds spent and 45 seconds left.
    const __int128 estimatedMs = static_cast<__int128>(m_nTotal) * ms / line;
    elapsed = (ms + 500) / 1000;
    estimatedTotal = static_cast<int64_t>(
        std::clamp<__int128>((estimatedMs + 999) / 1000, INT64_MIN / 2, INT64_MAX / 2));
  }
  if (elapsed == m_nLastShownSeconds) return false;
  m_nLastShownSeconds = elapsed;
  // More rows than announced would make the estimate shorter than the time spent: show 0 left.
  m_strRight = FormatElapsedSeconds(ClampSeconds(elapsed)) + u"   " +
               FormatElapsedSeconds(ClampSeconds(estimatedTotal - elapsed)) + u" left";
  m_strLeft = u"Line " + FormatThousands(static_cast<uint32_t>(std::clamp<int64_t>(line, 0, UINT32_MAX))) +
              u" of " + FormatThousands(m_nTotal);
  m_nBarPosition = line;
  return true;
}

void CBackgroundStatusModel::SetState(int state, int64_t nowCount) {
  bool visible = true;
  const auto elapsedRoundedUp = [&] {
    // Rounds up, so 1001 ms shows "2 seconds".
    return FormatElapsedSeconds(ClampSeconds((ElapsedMs(m_nStartCount, nowCount, m_nFrequency) + 999) / 1000));
  };
  switch (state) {
    case BACKGROUND_STATE_RUNNING:
      m_strButton = u"Cancel";
      break;
    case BACKGROUND_STATE_FINISHED:
      m_strButton = u"OK";
      m_strRight = elapsedRoundedUp();
      m_strLeft = u"Finished - " + FormatThousands(m_nTotal) + u" lines";
      m_nBarPosition = m_nTotal;
      break;
    case BACKGROUND_STATE_FAILED:
      m_strButton = u"OK";
      m_strRight = elapsedRoundedUp();
      m_strLeft = u"Failed - " + m_strError;
      break;
    case BACKGROUND_STATE_HIDDEN:
      // HIDDEN is stored as IDLE: it only asks to close.
      state = BACKGROUND_STATE_IDLE;
      m_strButton.clear();
      visible = false;
      break;
    default:
      m_strButton.clear();
      visible = false;
      break;
  }
  m_nState = state;
  Show(visible);
}

bool CBackgroundStatusModel::PressButton() {
  // While running, only the caller acts on the true result; state and texts stay as they are.
  if (m_nState == BACKGROUND_STATE_RUNNING) return true;
  if (m_nState == BACKGROUND_STATE_FINISHED || m_nState == BACKGROUND_STATE_HIDDEN ||
      m_nState == BACKGROUND_STATE_FAILED) {
    m_nState = BACKGROUND_STATE_IDLE;
    m_strButton.clear();
    Show(false);
  }
  return false;
}

void CBackgroundStatusModel::Show(bool visible) {
  m_bVisible = visible;
}

} // namespace zev
