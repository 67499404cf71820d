#include "panes/framework/RowCaches.h"

#include <gtest/gtest.h>

namespace zev {
namespace {

const RowCacheCapacities kCaps{60, 120, 60, 80};

TEST(RowCaches, LayoutForTableSizes) {
  struct Case {
    int rows;
    int headCount, windowFirst, windowCount, tailFirst, tailCount;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 1, 0},           // head alone
      {60, 60, 60, 0, 60, 0},       // exactly the head
      {100, 60, 60, 0, 60, 40},     // head + part of the tail, no window
      {120, 60, 60, 0, 60, 60},     // head + tail
      {200, 60, 60, 80, 140, 60},   // window only partly filled
      {1000, 60, 60, 120, 940, 60},
      {628'992'000, 60, 60, 120, 628'991'940, 60},
  };
  for (const Case& c : cases) {
    CRowCaches caches;
    caches.Reset(c.rows, kCaps);
    EXPECT_EQ(caches.m_nHeadFirst, 0) << c.rows;
    EXPECT_EQ(caches.m_nHeadCount, c.headCount) << c.rows;
    EXPECT_EQ(caches.m_nWindowFirst, c.windowFirst) << c.rows;
    EXPECT_EQ(caches.m_nWindowCount, c.windowCount) << c.rows;
    EXPECT_EQ(caches.m_nTailFirst, c.tailFirst) << c.rows;
    EXPECT_EQ(caches.m_nTailCount, c.tailCount) << c.rows;
    EXPECT_EQ(caches.m_nChunkCount, 0) << c.rows;
    EXPECT_EQ(caches.m_nChunkFirst, -1) << c.rows;
  }
}

TEST(RowCaches, FindServesEachCacheAndNothingOutsideTheTable) {
  CRowCaches caches;
  caches.Reset(1000, kCaps);
  EXPECT_EQ(caches.Find(0).cache, RowCacheKind::Head);
  EXPECT_EQ(caches.Find(59).index, 59);
  EXPECT_EQ(caches.Find(60).cache, RowCacheKind::Window);
  EXPECT_EQ(caches.Find(179).index, 119);
  EXPECT_EQ(caches.Find(180).cache, RowCacheKind::None);  // a miss
  EXPECT_EQ(caches.Find(940).cache, RowCacheKind::Tail);
  EXPECT_EQ(caches.Find(999).index, 59);
  EXPECT_EQ(caches.Find(1000).cache, RowCacheKind::None);
  EXPECT_EQ(caches.Find(-1).cache, RowCacheKind::None);
  EXPECT_EQ(caches.Find(-2).cache, RowCacheKind::None);

  caches.Reset(0, kCaps);  // no rows: nothing is served whatever the old counts were
  EXPECT_EQ(caches.Find(0).cache, RowCacheKind::None);
}

TEST(RowCaches, ChunkStartsAtTheRowAndStaysInTheMiddle) {
  CRowCaches caches;
  caches.Reset(1000, kCaps);  // middle region 60 .. 939
  EXPECT_EQ(caches.ChunkRangeFor(500, 80), (RowRange{500, 80}));
  EXPECT_EQ(caches.ChunkRangeFor(900, 80), (RowRange{860, 80}));  // ends at L = 939
  EXPECT_EQ(caches.ChunkRangeFor(939, 80), (RowRange{860, 80}));
  EXPECT_EQ(caches.ChunkRangeFor(30, 80), (RowRange{}));          // head row: no chunk
  EXPECT_EQ(caches.ChunkRangeFor(950, 80), (RowRange{}));         // tail row: no chunk

  caches.Reset(200, kCaps);  // middle 60 .. 139, shorter than the chunk
  EXPECT_EQ(caches.ChunkRangeFor(100, 100), (RowRange{60, 80}));

  caches.Reset(628'992'000, kCaps);
  caches.SetChunk(caches.ChunkRangeFor(628'991'939, 80));
  EXPECT_EQ(caches.m_nChunkFirst, 628'991'860);
  EXPECT_EQ(caches.Find(628'991'900).cache, RowCacheKind::Chunk);
  EXPECT_EQ(caches.Find(628'991'900).index, 40);
}

TEST(RowCaches, HintsMoveTheWindowOnlyWhenNeeded) {
  CRowCaches caches;
  caches.Reset(10'000, kCaps);  // middle 60 .. 9939, window 60 .. 179
  EXPECT_EQ(caches.WindowRangeForHint(0, 40, 120), (RowRange{}));       // inside the head
  EXPECT_EQ(caches.WindowRangeForHint(9950, 9990, 120), (RowRange{}));  // inside the tail
  EXPECT_EQ(caches.WindowRangeForHint(100, 140, 120), (RowRange{}));    // inside the window

  // Downward: the window starts at the first row asked for.
  const RowRange down = caches.WindowRangeForHint(5000, 5040, 120);
  EXPECT_EQ(down, (RowRange{5000, 120}));
  caches.SetWindow(down);
  // Upward: it ends at the last row asked for.
  EXPECT_EQ(caches.WindowRangeForHint(4950, 4990, 120), (RowRange{4871, 120}));
  // Upward near the head: it starts at the middle's first row.
  EXPECT_EQ(caches.WindowRangeForHint(40, 80, 120), (RowRange{60, 120}));
  // Downward near the tail: it ends at the middle's last row.
  EXPECT_EQ(caches.WindowRangeForHint(9900, 9950, 120), (RowRange{9820, 120}));
  // More rows than the window holds: the first 120 of them.
  EXPECT_EQ(caches.WindowRangeForHint(7000, 7300, 120), (RowRange{7000, 120}));
  // A hint reaching past both ends is cut to the middle.
  caches.Reset(300, kCaps);  // middle 60 .. 239
  EXPECT_EQ(caches.WindowRangeForHint(-10, 400, 120), (RowRange{60, 120}));

  caches.Reset(120, kCaps);  // head + tail only: no window ever
  EXPECT_EQ(caches.WindowRangeForHint(0, 119, 120), (RowRange{}));
}

} // namespace
} // namespace zev
