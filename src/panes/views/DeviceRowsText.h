// A text collected with the same calls as CFieldWriter, so the cell texts of the configuration,
// calibration, relay, settings and hardware panes are written once: straight into a row's field
// when a row is formatted (no temporary text), or into a string for the text functions that
// others call.
#pragma once

#include "document/MillisecondTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zev {

class CTextBuilder {
public:
  CTextBuilder& Append(std::u16string_view text);
  CTextBuilder& Append(const char16_t* text);  // NUL-terminated; null appends nothing
  CTextBuilder& Append(char16_t unit);
  CTextBuilder& AppendInt(int64_t value);      // "%d"
  CTextBuilder& AppendReading(int32_t value, uint8_t resolution);

  const std::u16string& Text() const { return m_text; }

private:
  std::u16string m_text;
};

// FormatReading(value, resolution) + " " + units: a reading with the units of its configuration.
template <class Out>
Out& AppendReadingWithUnits(Out& out, int32_t value, uint8_t resolution, std::u16string_view units) {
  out.AppendReading(value, resolution).Append(u' ').Append(units);
  return out;
}

} // namespace zev
