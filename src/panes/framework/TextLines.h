// Lines of an export file and of a clipboard copy: the cells of a row in display order, joined by
// a separator, with a line end. Cell texts come as NUL-terminated UTF-16.
//
// Export lines are CSV: a cell that holds a comma, a double quote, a CR or a LF is written in
// double quotes with its inner quotes doubled, so a spreadsheet reads "R1,R2" as one field; every
// other cell is written byte for byte as it stands. Copy lines (TAB-separated, for pasting) keep
// every cell unquoted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zev {

// Export files: UTF-8, fields separated by ",", lines ended by CR LF.
inline constexpr char kExportSeparator = ',';
inline constexpr const char* kExportLineEnd = "\r\n";
// Clipboard: UTF-16, fields separated by TAB, lines ended by "\n".
inline constexpr char16_t kCopySeparator = u'\t';
inline constexpr char16_t kCopyLineEnd = u'\n';

// Appends a NUL-terminated UTF-16 text as UTF-8; a unit of a broken surrogate pair becomes
// U+FFFD. Null counts as empty.
void AppendUtf8(std::string& out, const char16_t* text);
// The same into a buffer with room for 3 bytes per UTF-16 unit; returns the end of the bytes.
char* EncodeUtf8(char* out, const char16_t* text);
// The bytes an export line of these cells can take at most: per cell 3 bytes a unit (UTF-8) and
// 2 for the quotes (a doubled quote takes 2 bytes for its 1 unit, within those 3), one per
// separator and 2 for the line end.
std::size_t ExportLineMaxBytes(const std::vector<const char16_t*>& cells);
// One export line into a buffer with room for ExportLineMaxBytes(cells); returns its end.
char* EncodeExportLine(char* out, const std::vector<const char16_t*>& cells);
// Appends a NUL-terminated UTF-16 text unchanged.
void AppendUtf16(std::u16string& out, const char16_t* text);

// One export line (UTF-8, ",", CR LF) from cells already in display order.
void AppendExportLine(std::string& out, const std::vector<const char16_t*>& cells);
// One copy line (UTF-16, TAB, "\n").
void AppendCopyLine(std::u16string& out, const std::vector<const char16_t*>& cells);

} // namespace zev
