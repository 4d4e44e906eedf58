// The frame-time summary of the window's closing line.

#include "platform/app/frame_stats.h"

#include <gtest/gtest.h>

namespace fr {
namespace {

TEST(FrameStatsTest, SortsFramesIntoBucketsAndKeepsTheLongest) {
  FrameStats stats;
  EXPECT_EQ(stats.Summary(), "n 0, mean 0.0 ms, max 0.0 ms");
  // Edges belong to the bucket above them: 4 ms is not under 4, 20 ms is over the budget.
  for (double ms : {1.0, 3.9, 4.0, 16.0, 16.7, 20.0, 75.0}) stats.Add(ms / 1000);
  EXPECT_EQ(stats.Count(), 7u);
  EXPECT_DOUBLE_EQ(stats.MaxMs(), 75.0);
  EXPECT_NEAR(stats.MeanMs(), (1 + 3.9 + 4 + 16 + 16.7 + 20 + 75) / 7, 1e-9);
  EXPECT_EQ(stats.Summary(), "n 7, mean 19.5 ms, max 75.0 ms, <4:2 <8:1 <17.5:2 <25:1 >50:1");
  EXPECT_EQ(stats.Over(20), 2u);
  EXPECT_EQ(stats.Over(16), 4u);
  EXPECT_EQ(stats.Over(50), 1u);
  // Not an edge: counted from the next edge above.
  EXPECT_EQ(stats.Over(18), 2u);
}

TEST(FrameStatsTest, NegativeDurationsCountAsZero) {
  FrameStats stats;
  stats.Add(-0.5);
  EXPECT_EQ(stats.Summary(), "n 1, mean 0.0 ms, max 0.0 ms, <4:1");
}

}  // namespace
}  // namespace fr
