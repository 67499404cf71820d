// The five per-user settings of the viewer, their stored names and defaults, and the checks that
// keep a broken stored or typed value from reaching the fonts and the time texts.
//
// Storage is behind IPreferenceStore so this file stays free of Qt: the application reads and
// writes QSettings("ZEV", "ZevSensorLogs"), group "Workspace"; tests use an in-memory store.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zev {

// Stored value names.
inline constexpr const char* kPrefLayoutSaved = "m_preferencesTLayoutSaved";
inline constexpr const char* kPrefTimeFormat = "m_preferencesTimeFormat";
inline constexpr const char* kPrefFontSize = "m_preferencesFontSize";
inline constexpr const char* kPrefFontName = "m_preferencesFontName";
inline constexpr const char* kPrefApplicationLook = "ApplicationLook";

inline constexpr int kDefaultFontSize = 11;
inline constexpr const char* kDefaultFontName = "Segoe UI";
inline constexpr unsigned kDefaultAppLook = 207;  // ID_VIEW_APPLOOK_WIN_XP

// The sizes the font-size combos list; a size outside 8 .. 72 is brought to the nearer end.
inline constexpr std::array<int, 16> kFontSizes = {8, 9, 10, 11, 12, 14, 16, 18,
                                                   20, 22, 24, 26, 28, 36, 48, 72};
inline constexpr int kMinFontSize = 8;
inline constexpr int kMaxFontSize = 72;

// The time-format combo items, by preference value.
inline constexpr std::array<const char*, 2> kTimeFormatNames = {"AM / PM", "24 Hour"};

class IPreferenceStore {
public:
  virtual ~IPreferenceStore() = default;
  // The stored text of a value, or nothing when it does not exist.
  virtual std::optional<std::string> Read(const char* name) const = 0;
  virtual void WriteInt(const char* name, int value) = 0;
  virtual void WriteString(const char* name, const std::string& value) = 0;
};

struct CUserPreferences {
  unsigned m_nAppLook = kDefaultAppLook;
  int m_preferencesTLayoutSaved = 0;
  int m_preferencesTimeFormat = 0;  // 0 12-hour, 1 24-hour
  int m_preferencesFontSize = kDefaultFontSize;
  std::string m_preferencesFontName = kDefaultFontName;  // UTF-8
};

// The time format a locale shows by default: 12-hour (0) when its time pattern has an AM/PM
// field ('a' or 'A' outside quotes, as in "h:mm:ss AP"), else 24-hour (1).
int DefaultTimeFormatForPattern(std::string_view localeTimePattern);

// A whole stored text as a decimal integer (blanks around allowed), or nothing.
std::optional<int> ParseStoredInt(const std::optional<std::string>& text);
// The leading decimal integer of a typed text, read like "%d" (leading blanks and a sign
// allowed, anything after the digits ignored): "12pt" gives 12, "pt12" nothing.
std::optional<int> ParseLeadingInt(std::string_view text);

int ClampFontSize(int size);
bool IsAppLook(unsigned id);
// The preference of a time-format text: an item name, case ignored; nothing for other text.
std::optional<int> TimeFormatFromText(std::string_view text);

// Reads the start-up preferences in their fixed order (layout saved, time format, font size,
// font name). A missing value takes its default; a broken one too (a time format other than
// 0 or 1, a size that is not a number, an empty font name); a size out of range is clamped.
void LoadStartupPreferences(const IPreferenceStore& store, std::string_view localeTimePattern,
                            CUserPreferences& prefs);
// The look, read when the main frame is built: 205..219, anything else gives 207.
unsigned LoadApplicationLook(const IPreferenceStore& store);
// A normal exit: layout saved = 1, time format, font size, font name, in this order.
void SavePreferencesAtExit(IPreferenceStore& store, CUserPreferences& prefs);
void SaveApplicationLook(IPreferenceStore& store, unsigned look);

} // namespace zev
