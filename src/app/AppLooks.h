// The application looks (commands 205..219): each is a Qt widget style with a colour preset.
// Only the table lives here; MainFrame turns a preset into a QStyle and a QPalette.
#pragma once

#include <array>
#include <cstdint>

namespace zev {

struct AppLookPreset {
  unsigned id;
  const char16_t* menuText;  // "" for the looks that no menu lists (211..214)
  const char* styleName;     // a QStyleFactory key
  // Colours as 0xRRGGBB; 0 for window means: the style's own palette.
  uint32_t window;
  uint32_t windowText;
  uint32_t base;
  uint32_t alternateBase;
  uint32_t button;
  uint32_t buttonText;
  uint32_t highlight;
  uint32_t highlightedText;
  uint32_t ribbon;          // ribbon background
  bool smartDocking;        // docking markers while a pane is dragged (animated docking)
};

// The preset of a look; ids outside 205..219 give the default look 207.
const AppLookPreset& GetAppLookPreset(unsigned id);

// The text colour of a disabled command in a look: halfway from the enabled text colour to the
// background it is drawn on, so it stays legible yet plainly weaker than enabled text.
uint32_t MutedColour(uint32_t text, uint32_t background);

// The "Style" menu, in its order.
inline constexpr std::array<unsigned, 11> kStyleMenuOrder = {215, 216, 217, 218, 219, 210,
                                                             209, 208, 206, 207, 205};

} // namespace zev
