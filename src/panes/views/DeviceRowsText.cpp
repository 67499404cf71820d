/*
 * Implements CTextBuilder's appends on a growing UTF-16 string. Each append returns the builder,
 * so calls chain the same way they do on CFieldWriter.
 */
#include "panes/views/DeviceRowsText.h"

#include "document/Texts.h"

namespace zev {

CTextBuilder& CTextBuilder::Append(std::u16string_view text) {
  m_text.append(text);
  return *this;
}

CTextBuilder& CTextBuilder::Append(const char16_t* text) {
  if (text != nullptr) m_text.append(text);
  return *this;
}

CTextBuilder& CTextBuilder::Append(char16_t unit) {
  m_text.push_back(unit);
  return *this;
}

CTextBuilder& CTextBuilder::AppendInt(int64_t value) {
  // std::to_string gives ASCII digits with a leading minus; each character widens to one UTF-16
  // unit.
  const std::string digits = std::to_string(value);
  m_text.append(digits.begin(), digits.end());
  return *this;
}

CTextBuilder& CTextBuilder::AppendReading(int32_t value, uint8_t resolution) {
  m_text.append(FormatReading(value, resolution));
  return *this;
}

} // namespace zev
