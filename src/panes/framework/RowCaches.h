// Which table rows a list pane holds formatted, and where: a head cache (the first rows), a tail
// cache (the last rows), a window cache that follows the rows the list shows, and a chunk that
// serves any other row on a miss. Only the bookkeeping lives here; the storage is the pane's.
//
// The middle region is the rows m .. L between head and tail (m = head count, L = tail first - 1);
// the window and the chunk only ever hold middle rows, so no range computed here leaves the table.
#pragma once

namespace zev {

struct RowCacheCapacities {
  int head = 60;
  int window = 120;
  int tail = 60;
  int chunk = 80;
};

struct RowRange {
  int first = 0;
  int count = 0;
  friend bool operator==(const RowRange&, const RowRange&) = default;
};

enum class RowCacheKind { None, Head, Window, Tail, Chunk };

struct RowCacheSlot {
  RowCacheKind cache = RowCacheKind::None;
  int index = 0;  // place in that cache
};

class CRowCaches {
public:
  // Lays the caches out over a table of rowCount rows (RefreshRows): head from row 0, tail at the
  // end, the window right after the head, the chunk empty. With no rows the counts keep their
  // earlier values (nothing reads them while the list has no items). Capacities below 0 count 0.
  void Reset(int rowCount, const RowCacheCapacities& capacities);

  // The cache holding a row (head, tail, window, chunk tried in that order), or None.
  RowCacheSlot Find(int row) const;
  // The rows the chunk must hold to serve a middle row that no cache holds: cap rows from the
  // row, ending at L near the tail and never starting before m. Empty for a row outside the
  // middle region.
  RowRange ChunkRangeFor(int row, int chunkCapacity) const;
  void SetChunk(RowRange range) {
    m_nChunkFirst = range.first;
    m_nChunkCount = range.count;
  }
  // The window the list's hint for rows from .. to asks for, or an empty range when the window
  // must stay (the rows lie in the head or the tail, or already in the window).
  RowRange WindowRangeForHint(int from, int to, int windowCapacity) const;
  void SetWindow(RowRange range) {
    m_nWindowFirst = range.first;
    m_nWindowCount = range.count;
  }

  int MiddleFirst() const { return m_nHeadCount; }
  int MiddleLast() const { return m_nTailFirst - 1; }

  int m_nHeadFirst = 0, m_nWindowFirst = 0, m_nChunkFirst = 0, m_nTailFirst = 0;
  int m_nHeadCount = 0, m_nWindowCount = 0, m_nChunkCount = 0, m_nTailCount = 0;
  int m_nRowCount = 0;
};

} // namespace zev
