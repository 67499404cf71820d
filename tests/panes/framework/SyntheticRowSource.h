// A synthetic table for the list pane framework's tests and benchmarks: any number of rows, four
// columns shaped like the readings pane (Time, Reading, Event, Gas in fields of 23, 20, 25 and 44
// units), texts computed from the row number alone. Some cells hold a comma and non-ASCII text.
// No document is involved.
#pragma once

#include "panes/framework/ListRowSource.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <thread>

namespace zev::testing {

// Counters shared by every source of one test pane (the display and the jobs).
struct SyntheticStats {
  std::atomic<int64_t> fillCalls{0};
  std::atomic<int64_t> rowsFilled{0};
  std::atomic<int> lastFirst{-1};
  std::atomic<int> lastCount{-1};
  void Reset() {
    fillCalls = 0;
    rowsFilled = 0;
    lastFirst = -1;
    lastCount = -1;
  }
};

struct SyntheticOptions {
  int rowCount = 0;
  // Written in front of every Gas cell: shows which snapshot formatted a row.
  std::string tag = "A";
  int64_t baseMs = 1'700'000'000'000;  // time of row 0
  std::chrono::microseconds fillDelay{0};  // per FillRows call, for cancel tests
  int throwAtRow = -1;                     // FillRows throws std::out_of_range for this row
  std::shared_ptr<SyntheticStats> stats;
};

inline constexpr int kSyntheticFieldWidths[4] = {23, 20, 25, 44};
inline constexpr int kSyntheticFieldStarts[4] = {0, 23, 43, 68};
inline constexpr int kSyntheticRowWidth = 112;
inline constexpr const char16_t* kSyntheticTitles[4] = {u"Time", u"Reading", u"Event", u"Gas"};

// Writes the UTF-8 text of a cell as the table defines it into buffer (NUL-terminated); returns
// its length. The tests' expected files are built from it.
inline int SyntheticCellUtf8To(const SyntheticOptions& options, int row, int column, char* buffer, int size) {
  switch (column) {
    case 0: {
      // Civil date of the row's second (UTC).
      const int64_t seconds = options.baseMs / 1000 + row;
      int64_t days = seconds / 86400;
      const int64_t secs = seconds % 86400;
      days += 719468;
      const int64_t era = days / 146097;
      const int64_t doe = days - era * 146097;
      const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
      const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
      const int64_t mp = (5 * doy + 2) / 153;
      const int64_t d = doy - (153 * mp + 2) / 5 + 1;
      const int64_t m = mp < 10 ? mp + 3 : mp - 9;
      const int64_t y = yoe + era * 400 + (m <= 2);
      return std::snprintf(buffer, static_cast<std::size_t>(size), "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
                           (long long)y, (long long)m, (long long)d, (long long)(secs / 3600),
                           (long long)(secs / 60 % 60), (long long)(secs % 60));
    }
    case 1: {
      const int value = static_cast<int>((static_cast<int64_t>(row) * 37) % 100000);
      return std::snprintf(buffer, static_cast<std::size_t>(size), "%d.%03d ppm", value / 1000, value % 1000);
    }
    case 2: {
      static const char* const names[4] = {"OK", "Alarm 1", "Fail, latched", "Not Recorded"};
      return std::snprintf(buffer, static_cast<std::size_t>(size), "%s", names[row % 4]);
    }
    case 3:
      return std::snprintf(buffer, static_cast<std::size_t>(size), "%s Methane \xC2\xB5g/m\xC2\xB3 %d\xC2\xB0",
                           options.tag.c_str(), row % 1000);
    default:
      buffer[0] = '\0';
      return 0;
  }
}

inline std::string SyntheticCellUtf8(const SyntheticOptions& options, int row, int column) {
  char buffer[128];
  const int n = SyntheticCellUtf8To(options, row, column, buffer, sizeof buffer);
  return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, 127)));
}

// A cell as an export file writes it: in double quotes, inner quotes doubled, when it holds a
// comma, a quote or a line break; otherwise unchanged.
inline std::string CsvField(const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string field = "\"";
  for (char c : cell) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

// The text an export or copy of the synthetic table writes: the titles in `order`, then rows
// first .. last of each run, fields joined by `separator`, each line ended by `lineEnd`. With
// the export's "," the cells are CSV fields (CsvField); a copy keeps them as they are.
inline std::string SyntheticExpectedText(const SyntheticOptions& options, const std::vector<int>& order,
                                         const std::vector<std::pair<int, int>>& runs,
                                         const std::string& separator, const std::string& lineEnd) {
  static const char* const titles[4] = {"Time", "Reading", "Event", "Gas"};
  std::string text;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0) text.append(separator);
    text.append(titles[order[i]]);
  }
  text.append(lineEnd);
  for (const auto& [first, last] : runs) {
    for (int row = first; row <= last; ++row) {
      for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0) text.append(separator);
        const std::string cell = SyntheticCellUtf8(options, row, order[i]);
        text.append(separator == "," ? CsvField(cell) : cell);
      }
      text.append(lineEnd);
    }
  }
  return text;
}

// Decodes UTF-8 (1 to 3 byte forms) into a field of width units, cut to width - 1 and NUL-ended.
inline void SyntheticWidenInto(char16_t* field, int width, const char* utf8) {
  int n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p != 0 && n < width - 1;) {
    if (*p < 0x80) {
      field[n++] = *p++;
    } else if ((*p & 0xE0) == 0xC0) {
      field[n++] = static_cast<char16_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
      p += 2;
    } else {
      field[n++] = static_cast<char16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
      p += 3;
    }
  }
  field[n] = u'\0';
}

class CSyntheticRowSource final : public CListRowSource {
public:
  explicit CSyntheticRowSource(SyntheticOptions options) : m_options(std::move(options)) {}

  int GetRowWidth() const override { return kSyntheticRowWidth; }
  int GetColumnCount() const override { return 4; }
  int GetRowCount() const override { return m_options.rowCount; }

  void FillRows(char16_t* rows, int first, int count) const override {
    if (m_options.stats) {
      m_options.stats->fillCalls++;
      m_options.stats->rowsFilled += count > 0 ? count : 0;
      m_options.stats->lastFirst = first;
      m_options.stats->lastCount = count;
    }
    if (m_options.fillDelay.count() > 0) std::this_thread::sleep_for(m_options.fillDelay);
    for (int i = 0; i < count; ++i) {
      const int row = first + i;
      if (row < 0 || row >= m_options.rowCount) throw std::out_of_range("row outside the table");
      if (row == m_options.throwAtRow) throw std::out_of_range("synthetic failure");
      char16_t* out = rows + static_cast<std::size_t>(i) * kSyntheticRowWidth;
      for (int column = 0; column < 4; ++column) {
        char text[128];
        SyntheticCellUtf8To(m_options, row, column, text, sizeof text);
        SyntheticWidenInto(out + kSyntheticFieldStarts[column], kSyntheticFieldWidths[column], text);
      }
    }
  }

  const char16_t* GetCellText(const char16_t* row, int column) const override {
    if (row == nullptr || column < 0 || column >= 4) return u"";
    return row + kSyntheticFieldStarts[column];
  }

  CMillisecondTime GetRowTime(int row) const override {
    return CMillisecondTime(m_options.baseMs + static_cast<int64_t>(row) * 1000);
  }

  int FindRowByTime(CMillisecondTime time) const override {
    const __int128 delta = static_cast<__int128>(time.Ms()) - m_options.baseMs;
    const __int128 row = delta >= 0 ? delta / 1000 : -((-delta + 999) / 1000);
    return static_cast<int>(std::clamp<__int128>(row, INT32_MIN, INT32_MAX));
  }

  const SyntheticOptions& Options() const { return m_options; }

private:
  SyntheticOptions m_options;
};

} // namespace zev::testing
