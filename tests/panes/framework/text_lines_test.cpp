#include "panes/framework/ListRowSource.h"
#include "panes/framework/TextLines.h"
#include "panes/framework/VisiblePaneList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zev {
namespace {

TEST(TextLines, Utf8OfEveryForm) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"abc", "abc"},
      {u"\u00b5g/m\u00b3", "\xC2\xB5g/m\xC2\xB3"},
      {u"\u20ac", "\xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},           // a surrogate pair
      {std::u16string(1, u'\xD800') + u"x", "\xEF\xBF\xBDx"},  // lone high surrogate
      {std::u16string(1, u'\xDC00'), "\xEF\xBF\xBD"},          // lone low surrogate
  };
  for (const auto& [utf16, utf8] : cases) {
    std::string out;
    AppendUtf8(out, utf16.c_str());
    EXPECT_EQ(out, utf8);
  }
  std::string out = "x";
  AppendUtf8(out, nullptr);
  EXPECT_EQ(out, "x");
}

TEST(TextLines, ExportQuotesCellsWithCommaQuoteOrLineBreakAndCopyNever) {
  const struct {
    std::u16string cell;
    std::string field;
  } cases[] = {
      {u"03/01/2024 1:00:00 PM", "03/01/2024 1:00:00 PM"},     // plain: byte for byte
      {u"", ""},                                                // empty: no quotes
      {u"R1,R2", "\"R1,R2\""},                                  // comma
      {u"say \"hi\"", "\"say \"\"hi\"\"\""},                        // inner quotes doubled
      {u"\"", "\"\"\"\""},                                         // a lone quote
      {u"two\nlines", "\"two\nlines\""},                          // LF
      {u"cr\rhere", "\"cr\rhere\""},                              // CR
      {u"\u00b5g/m\u00b3, \u20ac", "\"\xC2\xB5g/m\xC2\xB3, \xE2\x82\xAC\""},  // non-ASCII inside quotes
      {u"tab\tonly 'single'", "tab\tonly 'single'"},           // TAB and apostrophes need none
  };
  for (const auto& c : cases) {
    std::string line;
    AppendExportLine(line, {u"a", c.cell.c_str()});
    EXPECT_EQ(line, "a," + c.field + "\r\n") << std::string(c.field);
    std::u16string copy;
    AppendCopyLine(copy, {u"a", c.cell.c_str()});
    EXPECT_EQ(copy, u"a\t" + c.cell + u"\n");
  }
  std::string empty;
  AppendExportLine(empty, {});
  EXPECT_EQ(empty, "\r\n");
}

TEST(TextLines, ExportLineStaysWithinItsBound) {
  // The worst cells for the bound: one-unit cells that need quotes (a quote becomes 4 bytes),
  // and three-byte units beside a quote.
  const std::vector<std::vector<std::u16string>> lines = {
      {u"\"", u"\"", u"\"", u"\""},
      {u",", u"\r", u"\n"},
      {u"\u20ac\"\u20ac", u"\"\"\"", u""},
      {u"\U0001F600\"", u"plain"},
  };
  for (const auto& texts : lines) {
    std::vector<const char16_t*> cells;
    for (const auto& t : texts) cells.push_back(t.c_str());
    const std::size_t bound = ExportLineMaxBytes(cells);
    std::vector<char> buffer(bound + 8, '#');
    const char* end = EncodeExportLine(buffer.data(), cells);
    EXPECT_LE(static_cast<std::size_t>(end - buffer.data()), bound);
    for (std::size_t i = bound; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#');
  }
}

TEST(CellField, CutToWidthMinusOneAndEndedByNul) {
  char16_t field[8];
  std::fill(std::begin(field), std::end(field), u'#');
  CopyCellField(field, 5, u"abcd");  // width - 1 units: kept whole
  EXPECT_EQ(std::u16string(field), u"abcd");
  CopyCellField(field, 5, u"abcde");  // one more: cut
  EXPECT_EQ(std::u16string(field), u"abcd");
  std::fill(std::begin(field), std::end(field), u'#');
  CopyCellField(field, 5, u"ab");
  EXPECT_EQ(field[2], u'\0');
  EXPECT_EQ(field[3], u'#');  // units after the NUL are left as they were
  CopyCellField(field, 5, static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(field[0], u'\0');
  field[0] = u'#';
  CopyCellField(field, 0, u"abc");  // no room at all: nothing written
  EXPECT_EQ(field[0], u'#');
  CopyCellField(field, 3, std::u16string_view(u"a\0bc", 4));
  EXPECT_EQ(std::u16string(field), u"a");
}

TEST(VisiblePaneList, RemoveTakesOnlyTheFirstEntry) {
  CVisiblePaneList list;
  for (int pane : {PANE_GRAPH, PANE_TABLE, PANE_EVENT}) list.Add(pane);
  EXPECT_FALSE(list.Add(PANE_TABLE));  // already listed
  EXPECT_TRUE(list.Remove(PANE_TABLE));
  EXPECT_EQ(list.m_nVisiblePaneCount, 2);
  EXPECT_EQ(list.m_nVisiblePanes[0], PANE_GRAPH);
  EXPECT_EQ(list.m_nVisiblePanes[1], PANE_EVENT);

  CVisiblePaneList twice;  // entries written by hand may repeat
  twice.m_nVisiblePanes = {4, 2, 4, 1, -1, -1, -1, -1, -1};
  twice.m_nVisiblePaneCount = 4;
  EXPECT_TRUE(twice.Remove(4));
  EXPECT_EQ(twice.m_nVisiblePaneCount, 3);
  EXPECT_EQ(twice.m_nVisiblePanes[0], 2);
  EXPECT_EQ(twice.m_nVisiblePanes[1], 4);
  EXPECT_EQ(twice.m_nVisiblePanes[2], 1);

  EXPECT_FALSE(twice.Remove(PANE_HARDWARE_STATE));  // not listed: unchanged
  EXPECT_EQ(twice.m_nVisiblePaneCount, 3);
  EXPECT_TRUE(twice.Remove(1));  // the last entry: only the count drops
  EXPECT_EQ(twice.m_nVisiblePaneCount, 2);

  CVisiblePaneList none;
  EXPECT_FALSE(none.Remove(-1));
  EXPECT_EQ(none.m_nVisiblePaneCount, 0);
}

} // namespace
} // namespace zev
