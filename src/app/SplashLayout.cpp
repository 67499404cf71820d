#include "app/SplashLayout.h"

namespace zev {

FONT_FIT FitFontSizes(const MeasureLine& measure, const std::vector<std::string>& lines, int maxWidth, int maxHeight) {
  if (lines.empty()) return FONT_FIT{8, 0};  // nothing to draw: any size will do
  const int limit = maxHeight / static_cast<int>(lines.size());
  const int sizeCap = 2 * limit + 8;
  int size = 8;
  int widest = 0;  // the record width, kept across sizes
  int lineHeight = 0;
  int previous = 0;
  for (;;) {
    previous = lineHeight;
    int tallest = 0;
    for (const std::string& line : lines) {
      const TextExtent extent = measure(size, line);
      if (extent.width > widest) {
        widest = extent.width;
        lineHeight = extent.height;
      }
      if (extent.height > tallest) tallest = extent.height;
    }
    // The record line height alone never grows for empty lines or for widths that stop growing:
    // the font's own height and the size cap end those groups.
    if (widest > maxWidth || lineHeight > limit || tallest > limit || size > sizeCap) break;
    size += 2;
  }
  return FONT_FIT{size - 2, previous};
}

} // namespace zev
