// The About window's texts read from the version information, and the font fit of its groups.
#include "app/SplashLayout.h"
#include "app/VersionInfo.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

class VersionInfoLines : public ::testing::Test {
protected:
  void SetUp() override {
    g_strProductName = g_strCompanyName = g_strVersionNumber = g_strVersionLine = "";
    g_strLegalNotice = g_strComments = "";
    g_arrCredits.clear();
  }
  void TearDown() override { SetVersionInfoTable(nullptr); }
  void Read(const VersionInfoTable& table) {
    SetVersionInfoTable(&table);
    GetVersionInfoLines();
  }
};

TEST_F(VersionInfoLines, KeysBecomeTheTitleAndInfoLines) {
  Read({{"ProductName", "Viewer"},
        {"CompanyName", "Maker"},
        {"LegalCopyright", "(c) 2026"},
        {"Comments", "Logs"},
        {"ProductVersion", "3.4.5.6"}});
  EXPECT_EQ(g_strProductName, "Viewer");
  EXPECT_EQ(g_strCompanyName, "Maker");
  EXPECT_EQ(g_strLegalNotice, "(c) 2026");
  EXPECT_EQ(g_strComments, "Logs");
  EXPECT_EQ(g_strVersionNumber, "3.4.5.6");
  EXPECT_EQ(g_strVersionLine, "Version 3.4.5.6");
  EXPECT_TRUE(g_arrCredits.empty());

  // A later reading without some keys leaves those texts as they were.
  Read({{"ProductName", "Other"}});
  EXPECT_EQ(g_strProductName, "Other");
  EXPECT_EQ(g_strCompanyName, "Maker");
  EXPECT_EQ(g_strVersionLine, "Version 3.4.5.6");
}

TEST_F(VersionInfoLines, CreditsUpToTheFirstMissingNumber) {
  Read({{"Credits1", "Alice"}, {"Credits2", "Bob"}, {"Credits4", "Dan"}});
  EXPECT_EQ(g_arrCredits, (std::vector<std::string>{"Alice", "Bob"}));
  Read({{"Credits2", "Bob"}});
  EXPECT_TRUE(g_arrCredits.empty());
}

TEST_F(VersionInfoLines, ProductVersionNumbersNotPresentAreZero) {
  const std::pair<const char*, const char*> cases[] = {
      {"2.1", "Version 2.1.0.0"},
      {"7", "Version 7.0.0.0"},
      {"1.2.3.4.5", "Version 1.2.3.4"},
      {"1.x.3", "Version 1.0.0.0"},
      {"", "Version 0.0.0.0"},
      {"99999999999.1", "Version 2147483647.1.0.0"},
  };
  for (const auto& [value, line] : cases) {
    Read({{"ProductVersion", value}});
    EXPECT_EQ(g_strVersionLine, line) << value;
  }
  // Without ProductVersion the line stays as it was (empty at first).
  SetUp();
  Read({{"ProductName", "Viewer"}});
  EXPECT_EQ(g_strVersionLine, "");
}

TEST(ProgramVersionInfo, TheBuildFillsEveryKeyFromTheProjectVersion) {
  const VersionInfoTable& table = GetProgramVersionInfo();
  for (const char* key : {"ProductName", "CompanyName", "LegalCopyright", "Comments", "ProductVersion"}) {
    const std::string* value = FindVersionValue(table, key);
    ASSERT_NE(value, nullptr) << key;
    EXPECT_FALSE(value->empty()) << key;
  }
  int numbers[4];
  ParseProductVersion(*FindVersionValue(table, "ProductVersion"), numbers);
  EXPECT_GE(numbers[0] + numbers[1] + numbers[2] + numbers[3], 1);
  EXPECT_EQ(FindVersionValue(table, "Credits1"), nullptr);
}

// A font whose glyphs are `size` pixels wide and whose lines are 2 x size pixels high.
TextExtent Measure(int size, const std::string& line) {
  return TextExtent{size * static_cast<int>(line.size()), 2 * size};
}

TEST(FitFont, LargestEvenSizeThatFitsItsPlace) {
  const struct {
    std::vector<std::string> lines;
    int maxWidth, maxHeight;
    FONT_FIT fit;
  } cases[] = {
      // Short title: the height ends it (24 points is 48 px, 26 would be 52 > 50).
      {{"Logs"}, 491, 50, {24, 48}},
      // Long title: the width ends it earlier (30 units: 16 points is 480 px, 18 is 540).
      {{std::string(30, 'x')}, 491, 50, {16, 32}},
      // Four info lines in 110 px: each at most 27 px high, so 12 points (24 px).
      {{"a", "bb", "ccc", "dddd"}, 491, 110, {12, 24}},
      // 8 points already too wide: 6 points and no line height.
      {{std::string(100, 'x')}, 491, 50, {6, 0}},
      // All lines empty: ended by the height, never endless.
      {{"", "", "", ""}, 491, 110, {12, 0}},
  };
  for (const auto& c : cases) {
    const FONT_FIT fit = FitFontSizes(&Measure, c.lines, c.maxWidth, c.maxHeight);
    EXPECT_EQ(fit.nPointSize, c.fit.nPointSize) << c.lines.front();
    EXPECT_EQ(fit.nLineHeight, c.fit.nLineHeight) << c.lines.front();
    EXPECT_EQ(fit.nPointSize % 2, 0);
  }
  // A measure that never grows (a device without fonts) still ends, at a size bounded by the
  // place's height.
  const auto flat = [](int, const std::string&) { return TextExtent{1, 1}; };
  const FONT_FIT fit = FitFontSizes(flat, {"Logs"}, 491, 50);
  EXPECT_GE(fit.nPointSize, 8);
  EXPECT_LE(fit.nPointSize, 2 * 50 + 8);
}

} // namespace
} // namespace zev
