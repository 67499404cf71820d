/*
 * Checks each user preference's stored text before it becomes a value, and writes the values back.
 * Stored integers go through ParseStoredInt, which accepts only a whole integer with blanks around
 * it, so a missing or broken value takes its default. LoadStartupPreferences and
 * LoadApplicationLook fill the values at start-up, and SavePreferencesAtExit and
 * SaveApplicationLook store them. Typed text goes through ParseLeadingInt and TimeFormatFromText
 * instead.
 */
#include "app/Preferences.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace zev {

// Quoted runs are skipped, so "HH:mm 'am'" gives 1 and "h:mm a" gives 0.
int DefaultTimeFormatForPattern(std::string_view pattern) {
  bool quoted = false;
  for (char c : pattern) {
    if (c == '\'') {
      quoted = !quoted;
    } else if (!quoted && (c == 'a' || c == 'A')) {
      return 0;
    }
  }
  return 1;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads an optional sign and digits at text[pos]; advances pos. Saturates instead of overflowing.
std::optional<int> ReadInt(std::string_view text, std::size_t& pos) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  const std::size_t digitsStart = pos;
  long long value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    // Capping at INT_MAX + 1 stops a long digit run from overflowing, and still lets "-2147483648"
    // become INT_MIN. For example, "99999999999" stops at 2147483648, which the clamp below turns
    // into INT_MAX.
    value = std::min<long long>(value * 10 + (text[pos] - '0'), static_cast<long long>(INT_MAX) + 1);
    ++pos;
  }
  // A lone sign such as "-" gives nothing, with pos left just after the sign.
  if (pos == digitsStart) return std::nullopt;
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

std::optional<int> ParseLeadingInt(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return ReadInt(text, pos);
}

std::optional<int> ParseStoredInt(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string_view s = *text;
  std::size_t pos = 0;
  while (pos < s.size() && IsBlank(s[pos])) ++pos;
  const std::optional<int> value = ReadInt(s, pos);
  while (pos < s.size() && IsBlank(s[pos])) ++pos;
  // Trailing text such as "12pt" leaves pos short of the end, so the whole value is rejected.
  if (!value || pos != s.size()) return std::nullopt;
  return value;
}

int ClampFontSize(int size) { return std::clamp(size, kMinFontSize, kMaxFontSize); }

bool IsAppLook(unsigned id) { return id >= 205 && id <= 219; }

std::optional<int> TimeFormatFromText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  for (int i = 0; i < static_cast<int>(kTimeFormatNames.size()); ++i) {
    const std::string_view name = kTimeFormatNames[i];
    // The lengths are compared first because this std::equal reads as many characters of text as
    // name has.
    if (name.size() == text.size() &&
        std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return i;
  }
  return std::nullopt;
}

void LoadStartupPreferences(const IPreferenceStore& store, std::string_view localeTimePattern,
                            CUserPreferences& prefs) {
  prefs.m_preferencesTLayoutSaved = ParseStoredInt(store.Read(kPrefLayoutSaved)).value_or(0);

  const int localeDefault = DefaultTimeFormatForPattern(localeTimePattern);
  const std::optional<int> timeFormat = ParseStoredInt(store.Read(kPrefTimeFormat));
  // A stored 2 or -1 is not clamped; it falls back to the locale's default like a missing value.
  prefs.m_preferencesTimeFormat = timeFormat && (*timeFormat == 0 || *timeFormat == 1) ? *timeFormat : localeDefault;

  const std::optional<int> size = ParseStoredInt(store.Read(kPrefFontSize));
  prefs.m_preferencesFontSize = size ? ClampFontSize(*size) : kDefaultFontSize;

  const std::optional<std::string> name = store.Read(kPrefFontName);
  prefs.m_preferencesFontName = name && !name->empty() ? *name : kDefaultFontName;
}

unsigned LoadApplicationLook(const IPreferenceStore& store) {
  const std::optional<int> look = ParseStoredInt(store.Read(kPrefApplicationLook));
  // A negative number is rejected before the cast, so it cannot wrap into a large unsigned id.
  return look && *look >= 0 && IsAppLook(static_cast<unsigned>(*look)) ? static_cast<unsigned>(*look)
                                                                      : kDefaultAppLook;
}

void SavePreferencesAtExit(IPreferenceStore& store, CUserPreferences& prefs) {
  // The in-memory flag is set as well as the stored one, so both say the layout was saved.
  prefs.m_preferencesTLayoutSaved = 1;
  store.WriteInt(kPrefLayoutSaved, 1);
  store.WriteInt(kPrefTimeFormat, prefs.m_preferencesTimeFormat);
  store.WriteInt(kPrefFontSize, prefs.m_preferencesFontSize);
  store.WriteString(kPrefFontName, prefs.m_preferencesFontName);
}

void SaveApplicationLook(IPreferenceStore& store, unsigned look) {
  store.WriteInt(kPrefApplicationLook, static_cast<int>(look));
}

} // namespace zev
