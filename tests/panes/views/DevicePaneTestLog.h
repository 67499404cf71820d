// Shared by the tests of the configuration, calibration, relay, system settings and hardware
// state rows: open a built log as the panes see it, and read formatted rows back cell by cell.
#pragma once

#include "document/ZevSensorLogsDoc.h"
#include "panes/views/HistoryRows.h"
#include "support/LogBuilder.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zev::testing {

using Cells = std::vector<std::string>;

// A log builder whose log starts at 01/01/2024 00:00:00 local time (the controller's zone is
// eight hours behind UTC in winter).
inline LogBuilder LocalMidnightLog() {
  LogBuilder builder;
  builder.Start(2024, 1, 1, 8);
  return builder;
}

// The state of a document that opened the built log (null, with a test failure, when it did not).
inline std::shared_ptr<const DocumentState> OpenBuiltLog(const LogBuilder& builder) {
  TempFile file = builder.WriteTemp();
  RecordingMessageSink sink;
  CZevSensorLogsDoc doc(&sink);
  if (!doc.OnOpenDocument(file.path())) {
    ADD_FAILURE() << "the log did not open: " << (sink.messages.empty() ? "" : sink.messages[0].first);
    return nullptr;
  }
  return std::make_shared<const DocumentState>(doc.Snapshot());
}

inline RowSourceContext ContextOf(std::shared_ptr<const DocumentState> state, int channel = -1,
                                  int timeFormat = 1) {
  return RowSourceContext{std::move(state), channel, timeFormat};
}

inline std::string Utf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Every field (hidden ones included) of rows first .. first + count - 1, as UTF-8, formatted in
// one call into a buffer prefilled with '#' so a field left unwritten shows.
inline std::vector<Cells> RowsOf(const CHistoryRowSource& source, int first, int count) {
  const std::size_t width = static_cast<std::size_t>(source.GetRowWidth());
  std::vector<char16_t> buffer(width * static_cast<std::size_t>(count > 0 ? count : 1), u'#');
  source.FillRows(buffer.data(), first, count);
  std::vector<Cells> rows;
  for (int i = 0; i < count; ++i) {
    Cells cells;
    for (int field = 0; field < source.Layout().fieldCount; ++field)
      cells.push_back(Utf8(source.GetCellText(buffer.data() + static_cast<std::size_t>(i) * width, field)));
    rows.push_back(std::move(cells));
  }
  return rows;
}

inline std::vector<Cells> AllRowsOf(const CHistoryRowSource& source) { return RowsOf(source, 0, source.GetRowCount()); }

inline Cells Titles(const HistoryPaneLayout& layout) {
  Cells titles;
  for (int field = 0; field < layout.fieldCount; ++field) titles.push_back(Utf8(layout.fields[field].title));
  return titles;
}

inline std::vector<int> Widths(const HistoryPaneLayout& layout) {
  std::vector<int> widths;
  for (int field = 0; field < layout.fieldCount; ++field) widths.push_back(layout.fields[field].width);
  return widths;
}

inline std::vector<int> FieldUnits(const HistoryPaneLayout& layout) {
  std::vector<int> units;
  for (int field = 0; field < layout.fieldCount; ++field) units.push_back(layout.fields[field].fieldUnits);
  return units;
}

} // namespace zev::testing
