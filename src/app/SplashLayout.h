// The About window's layout on its picture and the font fit of each group of lines: the largest
// even point size from 8 up at which every line of the group fits the group's place.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zev {

// A font fit: the size chosen, in points, and the height of one line at that size, in pixels.
struct FONT_FIT {
  int nPointSize = -1;
  int nLineHeight = -1;
  bool IsSet() const { return nPointSize != -1 || nLineHeight != -1; }
  friend bool operator==(const FONT_FIT&, const FONT_FIT&) = default;
};

struct TextExtent {
  int width = 0;
  int height = 0;  // the font's line height, also for an empty text
};

// Measures a UTF-8 line in the group's face at a point size, on the device drawn on.
using MeasureLine = std::function<TextExtent(int pointSize, const std::string& line)>;

// The fit: sizes 8, 10, 12, ... are measured until one is too wide for maxWidth or too tall for
// maxHeight / (number of lines); the result is the size before it and the line height of the
// group's widest line measured at that size. When 8 points already fails: {6, 0}. A group whose
// lines are all empty, or that a measure never makes too wide, still ends at the first size
// whose line height passes the limit (and at the latest when the size passes twice the limit
// plus 8: no screen font is less than half a pixel per point).
FONT_FIT FitFontSizes(const MeasureLine& measure, const std::vector<std::string>& lines, int maxWidth, int maxHeight);

// Places on the picture (W: its width), in pixels.
inline constexpr int kSplashMargin = 20;          // left and right of every line
inline constexpr int kSplashTitleTop = 160;       // the title: 160 .. 210
inline constexpr int kSplashTitleHeight = 50;
inline constexpr int kSplashInfoTop = 210;        // four info lines in 110 pixels
inline constexpr int kSplashInfoHeight = 110;
inline constexpr int kSplashCreditsTop = 280;     // credit lines in 40 pixels
inline constexpr int kSplashCreditsHeight = 40;

} // namespace zev
