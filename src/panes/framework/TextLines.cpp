#include "panes/framework/TextLines.h"

#include <cstdint>

namespace zev {

namespace {

// How a text is written: as it stands; as the inside of a quoted CSV field (every '"' twice); or
// as it stands unless it holds a character that needs quotes, which stops the writing (null).
enum class Utf8Mode { kPlain, kQuotedField, kStopAtCsvSpecial };

bool IsCsvSpecial(char16_t c) { return c == u',' || c == u'"' || c == u'\r' || c == u'\n'; }

// UTF-8 of a NUL-terminated text in the given mode; returns the end of the bytes.
template <Utf8Mode mode>
char* EncodeUtf8Units(char* out, const char16_t* text) {
  if (text == nullptr) return out;
  for (const char16_t* p = text; *p != u'\0'; ++p) {
    uint32_t c = *p;
    if (c < 0x80) {
      if constexpr (mode == Utf8Mode::kStopAtCsvSpecial) {
        if (IsCsvSpecial(*p)) return nullptr;
      }
      if constexpr (mode == Utf8Mode::kQuotedField) {
        if (c == '"') *out++ = '"';
      }
      *out++ = static_cast<char>(c);
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      // A pair: two units give four bytes, within the room of two units.
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(p[1]) - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      *out++ = static_cast<char>(0xC0 | (c >> 6));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (c >> 12));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | (c >> 18));
      *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

} // namespace

char* EncodeUtf8(char* out, const char16_t* text) { return EncodeUtf8Units<Utf8Mode::kPlain>(out, text); }

void AppendUtf8(std::string& out, const char16_t* text) {
  if (text == nullptr) return;
  std::size_t units = 0;
  while (text[units] != u'\0') ++units;
  const std::size_t old = out.size();
  out.resize(old + 3 * units);
  char* end = EncodeUtf8(out.data() + old, text);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::size_t ExportLineMaxBytes(const std::vector<const char16_t*>& cells) {
  std::size_t bytes = 2 + cells.size();  // line end, separators (one spare)
  for (const char16_t* cell : cells) {
    if (cell != nullptr) bytes += 3 * std::char_traits<char16_t>::length(cell) + 2;
  }
  return bytes;
}

char* EncodeExportLine(char* out, const std::vector<const char16_t*>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) *out++ = kExportSeparator;
    // One pass for the usual field; one that turns out to need quotes is written again, quoted.
    if (char* end = EncodeUtf8Units<Utf8Mode::kStopAtCsvSpecial>(out, cells[i])) {
      out = end;
    } else {
      *out++ = '"';
      out = EncodeUtf8Units<Utf8Mode::kQuotedField>(out, cells[i]);
      *out++ = '"';
    }
  }
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

void AppendUtf16(std::u16string& out, const char16_t* text) {
  if (text == nullptr) return;
  const char16_t* end = text;
  while (*end != u'\0') ++end;
  out.append(text, static_cast<std::size_t>(end - text));
}

void AppendExportLine(std::string& out, const std::vector<const char16_t*>& cells) {
  const std::size_t old = out.size();
  out.resize(old + ExportLineMaxBytes(cells));
  char* end = EncodeExportLine(out.data() + old, cells);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendCopyLine(std::u16string& out, const std::vector<const char16_t*>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out.push_back(kCopySeparator);
    AppendUtf16(out, cells[i]);
  }
  out.push_back(kCopyLineEnd);
}

} // namespace zev
