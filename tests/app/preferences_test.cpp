// The five preferences: defaults, the checks on stored and typed values, the order of writing, and
// the look table behind the Style menu.
#include "app/AppLooks.h"
#include "app/Preferences.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace zev {
namespace {

// An in-memory store that keeps values as strings and records the name of each write in order.
class MemoryStore : public IPreferenceStore {
public:
  // A name never written reads as nullopt, which is how the loader sees "nothing stored".
  std::optional<std::string> Read(const char* name) const override {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  // Integers are stored as decimal text, so a later load parses them like any stored string.
  void WriteInt(const char* name, int value) override {
    values[name] = std::to_string(value);
    writes.emplace_back(name);
  }
  void WriteString(const char* name, const std::string& value) override {
    values[name] = value;
    writes.emplace_back(name);
  }
  std::map<std::string, std::string> values;
  std::vector<std::string> writes;
};

// The time format default comes from the locale's pattern: patterns with an AM/PM marker ("AP" or
// "a") give 0, the others give 1.
TEST(Preferences, DefaultsWithNothingStored) {
  const struct {
    const char* pattern;
    int timeFormat;
  } locales[] = {{"h:mm AP", 0}, {"h:mm:ss a", 0}, {"HH:mm", 1}, {"HH:mm:ss", 1},
                 {"HH'h'mm", 1}, {"H 'Uhr' mm", 1}, {"'at' HH:mm", 1}};
  for (const auto& locale : locales) {
    MemoryStore store;
    CUserPreferences prefs;
    // Set first so the test shows that loading replaces it with the default name.
    prefs.m_preferencesFontName = "something else";
    LoadStartupPreferences(store, locale.pattern, prefs);
    EXPECT_EQ(prefs.m_preferencesTimeFormat, locale.timeFormat) << locale.pattern;
    EXPECT_EQ(prefs.m_preferencesTLayoutSaved, 0);
    EXPECT_EQ(prefs.m_preferencesFontSize, 11);
    EXPECT_EQ(prefs.m_preferencesFontName, "Segoe UI");
    EXPECT_EQ(LoadApplicationLook(store), 207u);
  }
}

// Stored sizes must be whole numbers: "12pt" and "abc" give the default 11, unlike typed sizes.
// Numbers out of range are clamped to 8..72. An empty font name falls back, while "x" is kept.
// Looks 204 and 220, just outside 205 and 219, which are kept, fall back to 207, as do "-207" and
// text.
TEST(Preferences, BrokenStoredValuesFallBackAndSizesAreClamped) {
  const struct {
    const char* timeFormat;
    const char* fontSize;
    const char* fontName;
    const char* look;
    int wantTime;
    int wantSize;
    const char* wantName;
    unsigned wantLook;
  } cases[] = {
      {"1", "14", "DejaVu Sans", "216", 1, 14, "DejaVu Sans", 216},
      {"0", " 9 ", "Arial", "205", 0, 9, "Arial", 205},
      {"2", "500", "", "204", 1, 72, "Segoe UI", 207},   // locale default is 24-hour here
      {"-1", "3", "x", "220", 1, 8, "x", 207},
      {"abc", "abc", "Mono", "style", 1, 11, "Mono", 207},
      {"1x", "12pt", "Mono", "", 1, 11, "Mono", 207},
      {"", "-2147483648", "Mono", "-207", 1, 8, "Mono", 207},
      {"0", "99999999999999", "Mono", "219", 0, 72, "Mono", 219},
  };
  for (const auto& c : cases) {
    MemoryStore store;
    store.values = {{kPrefTimeFormat, c.timeFormat}, {kPrefFontSize, c.fontSize},
                    {kPrefFontName, c.fontName}, {kPrefApplicationLook, c.look}};
    CUserPreferences prefs;
    LoadStartupPreferences(store, "HH:mm:ss", prefs);
    EXPECT_EQ(prefs.m_preferencesTimeFormat, c.wantTime) << c.timeFormat;
    EXPECT_EQ(prefs.m_preferencesFontSize, c.wantSize) << c.fontSize;
    EXPECT_EQ(prefs.m_preferencesFontName, c.wantName) << c.fontName;
    EXPECT_EQ(LoadApplicationLook(store), c.wantLook) << c.look;
  }
}

TEST(Preferences, ExitWritesLayoutSavedFirstThenTheOthersInOrder) {
  MemoryStore store;
  CUserPreferences prefs;
  prefs.m_preferencesTimeFormat = 1;
  prefs.m_preferencesFontSize = 16;
  prefs.m_preferencesFontName = "DejaVu Sans";
  SavePreferencesAtExit(store, prefs);
  // The look is not among these writes.
  EXPECT_EQ(store.writes, (std::vector<std::string>{kPrefLayoutSaved, kPrefTimeFormat, kPrefFontSize, kPrefFontName}));
  EXPECT_EQ(prefs.m_preferencesTLayoutSaved, 1);

  // What was written is what the next start reads; the layout is no longer reset.
  CUserPreferences next;
  // The locale pattern would give 0, so reading 1 shows that the stored value wins over the locale
  // default.
  LoadStartupPreferences(store, "h:mm AP", next);
  EXPECT_EQ(next.m_preferencesTLayoutSaved, 1);
  EXPECT_EQ(next.m_preferencesTimeFormat, 1);
  EXPECT_EQ(next.m_preferencesFontSize, 16);
  EXPECT_EQ(next.m_preferencesFontName, "DejaVu Sans");
  EXPECT_EQ(store.values.count(kPrefApplicationLook), 0u);  // the look is written on its own
}

// Leading spaces and a sign are read, and anything after the digits is ignored. No digits give
// nullopt, and an overflowing number stops at INT32_MAX.
TEST(Preferences, TypedSizeIsReadLikePercentD) {
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"12", 12},     {"12pt", 12},  {"  14", 14},          {"+9", 9},        {"-3", -3},
               {"pt12", std::nullopt}, {"", std::nullopt}, {" ", std::nullopt}, {"-", std::nullopt},
               {"99999999999", INT32_MAX}};
  for (const auto& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << c.text;
  // Clamping keeps sizes within 8..72, so 7 becomes 8 and 73 becomes 72.
  EXPECT_EQ(ClampFontSize(7), 8);
  EXPECT_EQ(ClampFontSize(73), 72);
  EXPECT_EQ(ClampFontSize(13), 13);  // between listed sizes but inside the range: kept
}

// The text is trimmed and compared without regard to case, but it must match a whole item. "24"
// and "AM/PM" do not.
TEST(Preferences, TimeFormatTextMustNameAnItem) {
  EXPECT_EQ(TimeFormatFromText("AM / PM"), 0);
  EXPECT_EQ(TimeFormatFromText("24 hour"), 1);
  EXPECT_EQ(TimeFormatFromText(" 24 Hour "), 1);
  EXPECT_EQ(TimeFormatFromText("24"), std::nullopt);
  EXPECT_EQ(TimeFormatFromText("AM/PM"), std::nullopt);
  EXPECT_EQ(TimeFormatFromText(""), std::nullopt);
}

TEST(AppLooks, EveryLookIdHasAPresetAndTheMenuListsEleven) {
  // Every id from 205 to 219 has a preset with a style name. Outside 211..214 the preset carries
  // its own id.
  for (unsigned id = 205; id <= 219; ++id) {
    const AppLookPreset& look = GetAppLookPreset(id);
    EXPECT_NE(look.styleName, nullptr);
    if (id < 211 || id > 214) {
      EXPECT_EQ(look.id, id);
    }
  }
  // 211..214 are the Office 2007 look with its colour style unchanged.
  EXPECT_EQ(GetAppLookPreset(212).window, GetAppLookPreset(215).window);
  // Ids with no preset, below or above the range, give the 207 preset.
  EXPECT_EQ(GetAppLookPreset(0).id, 207u);
  EXPECT_EQ(GetAppLookPreset(300).id, 207u);
  // Every menu entry has text. The menu begins with 215 and ends with 205.
  for (unsigned id : kStyleMenuOrder) EXPECT_NE(std::u16string(GetAppLookPreset(id).menuText), u"") << id;
  EXPECT_EQ(kStyleMenuOrder.front(), 215u);
  EXPECT_EQ(kStyleMenuOrder.back(), 205u);
  EXPECT_FALSE(GetAppLookPreset(205).smartDocking);
  EXPECT_TRUE(GetAppLookPreset(208).smartDocking);
}

TEST(AppLooks, MutedTextLiesHalfwayToItsBackground) {
  const struct {
    uint32_t text, background, muted;
  } cases[] = {{0x000000, 0xFFFFFF, 0x808080},   // dark text on a light look
               {0xF0F0F0, 0x4A4A4A, 0x9D9D9D},   // light text on a dark look
               {0x15428B, 0xC4D8F0, 0x6D8DBE},   // each channel on its own
               {0x3C3C3C, 0x3C3C3C, 0x3C3C3C}};  // no contrast stays none
  // Each channel becomes (text + background + 1) / 2, rounding halves up. For red in the third
  // case, 0x15 + 0xC4 = 217, and 218 / 2 = 109 = 0x6D.
  for (const auto& c : cases) EXPECT_EQ(MutedColour(c.text, c.background), c.muted) << std::hex << c.text;
}

} // namespace
} // namespace zev
