/*
 * Fills fixed-width cell fields and reads cells of a row source through a buffer holding one block
 * of rows. CRowReader refills its block from the source whenever a requested row lies outside it
 * and hands out pointers into that block, so each pointer lasts only until the next refill.
 */
#include "panes/framework/ListRowSource.h"

#include <algorithm>

namespace zev {

void CopyCellField(char16_t* field, int width, std::u16string_view text) {
  if (field == nullptr || width <= 0) return;
  std::size_t n = 0;
  // Width 1 gives a limit of 0, so only the NUL is written; an embedded NUL in the view also ends
  // the copy.
  const std::size_t limit = static_cast<std::size_t>(width) - 1;
  while (n < limit && n < text.size() && text[n] != u'\0') {
    field[n] = text[n];
    ++n;
  }
  field[n] = u'\0';
}

void CopyCellField(char16_t* field, int width, const char16_t* text) {
  if (field == nullptr || width <= 0) return;
  int n = 0;
  if (text != nullptr) {
    while (n < width - 1 && text[n] != u'\0') {
      field[n] = text[n];
      ++n;
    }
  }
  field[n] = u'\0';
}

CRowReader::CRowReader(std::shared_ptr<const CListRowSource> source, int blockRows)
    : m_source(std::move(source)), m_nBlockRows(std::max(blockRows, 1)) {
  if (m_source != nullptr) m_nRowWidth = std::max(m_source->GetRowWidth(), 1);
  m_rows.assign(static_cast<std::size_t>(m_nBlockRows) * static_cast<std::size_t>(m_nRowWidth), u'\0');
}

int CRowReader::GetRowCount() const {
  return m_source != nullptr ? std::max(m_source->GetRowCount(), 0) : 0;
}

const char16_t* CRowReader::GetCellText(int row, int column) {
  const int rows = GetRowCount();
  if (row < 0 || row >= rows) return u"";
  // A miss refills starting at the requested row: e.g. with 100 rows and a block of 64, row 90
  // loads rows 90..99 (count 10).
  if (row < m_nFirst || row >= m_nFirst + m_nCount) {
    const int first = row;
    const int count = std::min(m_nBlockRows, rows - first);
    m_nFirst = -1;  // stays empty if the source throws
    m_nCount = 0;
    m_source->FillRows(m_rows.data(), first, count);
    m_nFirst = first;
    m_nCount = count;
  }
  const char16_t* text = m_source->GetCellText(
      m_rows.data() + static_cast<std::size_t>(row - m_nFirst) * static_cast<std::size_t>(m_nRowWidth), column);
  return text != nullptr ? text : u"";
}

} // namespace zev
