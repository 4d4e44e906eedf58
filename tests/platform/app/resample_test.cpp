// Sprites made again at the size they are shown.

#include "platform/painter/resample.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace fr {
namespace {

uint32_t Alpha(uint32_t p) {
  return p >> 24;
}

TEST(ResampleTest, SameSizeGivesThePictureBackAndMirrors) {
  PixelImage img(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) img.At(x, y) = 0xff000000u | uint32_t(y * 3 + x);
  EXPECT_EQ(Resampled(img, 3, 2).pixels, img.pixels);
  const PixelImage both = Resampled(img, 3, 2, true, true);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(both.At(2 - x, 1 - y), img.At(x, y));
}

TEST(ResampleTest, ShrinkingAveragesAndSeeThroughPixelsLeaveNoDarkEdge) {
  // Opaque red and fully see-through black in stripes two pixels wide: the small picture is
  // red, partly see-through, not a dark red.
  PixelImage img(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) img.At(x, y) = x % 4 < 2 ? 0xffff0000u : 0x00000000u;
  const PixelImage half = Resampled(img, 2, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 2);
  for (uint32_t p : half.pixels) {
    EXPECT_GT(Alpha(p), 64u) << std::hex << p;
    EXPECT_LT(Alpha(p), 192u) << std::hex << p;
    EXPECT_EQ(p & 0x00ffffffu, 0x00ff0000u) << std::hex << p;
  }
  // A flat picture stays flat at any size, growing or shrinking.
  const PixelImage flat(5, 7, 0xff336699u);
  for (const auto& [w, h] : {std::pair{3, 4}, std::pair{11, 13}, std::pair{1, 1}})
    for (uint32_t p : Resampled(flat, w, h).pixels) EXPECT_EQ(p, 0xff336699u) << w << "x" << h;
}

TEST(ResampleTest, AnEmptyPictureGivesASeeThroughOne) {
  const PixelImage out = Resampled(PixelImage{}, 4, 3);
  EXPECT_EQ(out.width, 4);
  EXPECT_EQ(out.height, 3);
  for (uint32_t p : out.pixels) EXPECT_EQ(p, 0u);
}

}  // namespace
}  // namespace fr
