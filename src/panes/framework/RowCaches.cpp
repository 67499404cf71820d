#include "panes/framework/RowCaches.h"

#include <algorithm>
#include <cstdint>

namespace zev {

void CRowCaches::Reset(int rowCount, const RowCacheCapacities& capacities) {
  m_nRowCount = std::max(rowCount, 0);
  m_nHeadFirst = 0;
  m_nWindowFirst = 0;
  m_nTailFirst = 0;
  if (rowCount <= 0) return;
  const int n = rowCount;
  m_nHeadCount = std::min(std::max(capacities.head, 0), n);
  int rest = n - m_nHeadCount;
  m_nTailCount = std::min(std::max(capacities.tail, 0), rest);
  rest -= m_nTailCount;
  m_nTailFirst = n - m_nTailCount;
  m_nWindowCount = std::min(std::max(capacities.window, 0), rest);
  m_nWindowFirst = m_nHeadCount;
  m_nChunkCount = 0;
  m_nChunkFirst = -1;
}

RowCacheSlot CRowCaches::Find(int row) const {
  if (row < 0 || row >= m_nRowCount) return {};
  if (row < m_nHeadCount) return {RowCacheKind::Head, row - m_nHeadFirst};
  if (row >= m_nTailFirst) return {RowCacheKind::Tail, row - m_nTailFirst};
  if (row >= m_nWindowFirst && row - m_nWindowFirst < m_nWindowCount)
    return {RowCacheKind::Window, row - m_nWindowFirst};
  if (m_nChunkCount > 0 && row >= m_nChunkFirst && row - m_nChunkFirst < m_nChunkCount)
    return {RowCacheKind::Chunk, row - m_nChunkFirst};
  return {};
}

RowRange CRowCaches::ChunkRangeFor(int row, int chunkCapacity) const {
  const int m = MiddleFirst();
  const int last = MiddleLast();
  if (chunkCapacity <= 0 || row < m || row > last) return {};
  // 64-bit: L - cap + 1 and first + cap - 1 must not wrap near INT_MAX or INT_MIN.
  const int64_t cap = chunkCapacity;
  const int64_t first = std::max<int64_t>(m, std::min<int64_t>(row, int64_t{last} - cap + 1));
  const int64_t end = std::min<int64_t>(first + cap - 1, last);
  return {static_cast<int>(first), static_cast<int>(end - first + 1)};
}

RowRange CRowCaches::WindowRangeForHint(int from, int to, int windowCapacity) const {
  const int64_t m = MiddleFirst();
  const int64_t last = MiddleLast();
  if (windowCapacity <= 0 || from > to) return {};
  if (to < m || from > last) return {};
  const int64_t a = std::max<int64_t>(from, m);
  const int64_t b = std::min<int64_t>(to, last);
  if (m_nWindowCount > 0 && a >= m_nWindowFirst && b < int64_t{m_nWindowFirst} + m_nWindowCount)
    return {};
  const int64_t cap = windowCapacity;
  int64_t start = 0;
  int64_t end = 0;
  if (b - a + 1 >= cap) {
    // More rows than the window holds: keep the first cap of them; the chunk serves the rest.
    start = a;
    end = a + cap - 1;
  } else if (a < m_nWindowFirst) {
    // Moved upward: the window ends at the last row asked for.
    start = b - cap + 1;
    end = b;
    if (start < m) {
      start = m;
      end = m + cap - 1;
    }
  } else {
    // Moved downward: the window starts at the first row asked for.
    start = a;
    end = a + cap - 1;
    if (end > last) {
      start = last - cap + 1;
      end = last;
    }
  }
  start = std::max(start, m);
  end = std::min(end, last);
  if (end < start) return {};
  return {static_cast<int>(start), static_cast<int>(end - start + 1)};
}

} // namespace zev
