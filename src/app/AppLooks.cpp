/*
 * Holds a fixed table of fifteen presets for look ids 205..219, returns one by id with a fallback,
 * and blends two colours for disabled text. GetAppLookPreset indexes the array by id - 205, so the
 * array's order must follow the ids exactly. Entries 211..214 take their style and every colour
 * from the Office 2007 blue preset, but have an empty menu text.
 */
#include "app/AppLooks.h"

#include "app/Preferences.h"

namespace zev {

namespace {

// 211..214 are the Office 2007 look with its colour style left as it was: the blue one here.
constexpr AppLookPreset kOffice2007Blue = {215, u"Office 2007 (&Blue Style)", "Fusion",
                                           0xDCE7F5, 0x15428B, 0xFFFFFF, 0xF0F5FC, 0xC4D8F0, 0x15428B,
                                           0x3D6FB6, 0xFFFFFF, 0xBFD3EC, true};

// Entry i must have id 205 + i, because lookup is positional. For example, 219 lands at index 14,
// the last of the fifteen.
constexpr std::array<AppLookPreset, 15> kLooks = {{
    {205, u"Windows &2000", "Windows", 0, 0, 0, 0, 0, 0, 0, 0, 0xD4D0C8, false},
    {206, u"Office &XP", "Fusion", 0xF3F3F0, 0x000000, 0xFFFFFF, 0xF7F7F5, 0xE5E3DC, 0x000000,
     0x316AC5, 0xFFFFFF, 0xEEEDE5, false},
    {207, u"&Windows XP", "Windows", 0, 0, 0, 0, 0, 0, 0, 0, 0xECE9D8, false},
    {208, u"Office 200&3", "Fusion", 0xE3EFFF, 0x000000, 0xFFFFFF, 0xF4F8FE, 0xC3DAF9, 0x000000,
     0x316AC5, 0xFFFFFF, 0x9EBEF5, true},
    {209, u"Visual Studio 200&5", "Fusion", 0xEEEDE5, 0x000000, 0xFFFFFF, 0xF7F6F1, 0xE0DFD5, 0x000000,
     0x316AC5, 0xFFFFFF, 0xD8D6C8, true},
    {210, u"Visual Studio 200&8", "Fusion", 0xE9ECEE, 0x000000, 0xFFFFFF, 0xF5F6F7, 0xD6DBE9, 0x000000,
     0x3399FF, 0xFFFFFF, 0xBCC7D8, true},
    {211, u"", kOffice2007Blue.styleName, kOffice2007Blue.window, kOffice2007Blue.windowText,
     kOffice2007Blue.base, kOffice2007Blue.alternateBase, kOffice2007Blue.button,
     kOffice2007Blue.buttonText, kOffice2007Blue.highlight, kOffice2007Blue.highlightedText,
     kOffice2007Blue.ribbon, true},
    {212, u"", kOffice2007Blue.styleName, kOffice2007Blue.window, kOffice2007Blue.windowText,
     kOffice2007Blue.base, kOffice2007Blue.alternateBase, kOffice2007Blue.button,
     kOffice2007Blue.buttonText, kOffice2007Blue.highlight, kOffice2007Blue.highlightedText,
     kOffice2007Blue.ribbon, true},
    {213, u"", kOffice2007Blue.styleName, kOffice2007Blue.window, kOffice2007Blue.windowText,
     kOffice2007Blue.base, kOffice2007Blue.alternateBase, kOffice2007Blue.button,
     kOffice2007Blue.buttonText, kOffice2007Blue.highlight, kOffice2007Blue.highlightedText,
     kOffice2007Blue.ribbon, true},
    {214, u"", kOffice2007Blue.styleName, kOffice2007Blue.window, kOffice2007Blue.windowText,
     kOffice2007Blue.base, kOffice2007Blue.alternateBase, kOffice2007Blue.button,
     kOffice2007Blue.buttonText, kOffice2007Blue.highlight, kOffice2007Blue.highlightedText,
     kOffice2007Blue.ribbon, true},
    kOffice2007Blue,
    {216, u"Office 2007 (B&lack Style)", "Fusion", 0x3B3B3B, 0xF0F0F0, 0x2A2A2A, 0x333333, 0x4A4A4A,
     0xF0F0F0, 0x6A8CBF, 0xFFFFFF, 0x535353, true},
    {217, u"Office 2007 (&Silver Style)", "Fusion", 0xE9EDF1, 0x3C3C3C, 0xFFFFFF, 0xF4F6F8, 0xD5DBE2,
     0x3C3C3C, 0x5A7EA8, 0xFFFFFF, 0xD0D7DF, true},
    {218, u"Office 2007 (&Aqua Style)", "Fusion", 0xDDE6EE, 0x1F3A56, 0xFFFFFF, 0xF0F5F9, 0xC3D3E2,
     0x1F3A56, 0x4C86B8, 0xFFFFFF, 0xB9CCDD, true},
    {219, u"Win&dows 7", "Fusion", 0xF0F0F0, 0x000000, 0xFFFFFF, 0xF7F7F7, 0xE1E1E1, 0x000000,
     0x3399FF, 0xFFFFFF, 0xDFE9F5, true},
}};

} // namespace

// The index id - 205 stays inside kLooks only while IsAppLook admits nothing outside 205..219. Any
// other id is first replaced by kDefaultAppLook.
const AppLookPreset& GetAppLookPreset(unsigned id) {
  if (!IsAppLook(id)) id = kDefaultAppLook;
  return kLooks[id - 205];
}

// Each of the three 8-bit channels becomes the average of text and background, rounded up. For
// example, 0x000000 on 0xFFFFFF gives (0 + 255 + 1) / 2 = 128 per channel, which is 0x808080. The
// largest possible channel result is 511 / 2 = 255, so no channel spills into its neighbour. Bits
// above 0xFFFFFF are dropped.
uint32_t MutedColour(uint32_t text, uint32_t background) {
  uint32_t muted = 0;
  for (int shift : {16, 8, 0}) {
    const uint32_t t = (text >> shift) & 0xFF, b = (background >> shift) & 0xFF;
    muted |= ((t + b + 1) / 2) << shift;
  }
  return muted;
}

} // namespace zev
