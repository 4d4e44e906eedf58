// Lining up two frames' draws and joining the rectangles to draw again.

#include "platform/painter/damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fr {
namespace {

Unmatched DiffOf(const std::string& before, const std::string& after, size_t lookAhead = 48) {
  return Diff(
      before.size(), after.size(), [&](size_t i, size_t j) { return before[i] == after[j]; },
      lookAhead);
}

TEST(DamageTest, DiffFindsWhatWasTakenOutPutInOrChanged) {
  struct Case {
    const char* name;
    std::string before, after;
    std::vector<size_t> gone, added;
  } cases[] = {
      {"same", "abcdef", "abcdef", {}, {}},
      {"one changed", "abcdef", "abXdef", {2}, {2}},
      {"one hidden", "abcdef", "abdef", {2}, {}},
      {"one shown", "abdef", "abcdef", {}, {2}},
      {"two apart", "abcdefgh", "aXcdefYh", {1, 6}, {1, 6}},
      {"the end changed", "abc", "abXY", {2}, {2, 3}},
      {"all new", "abc", "xyz", {0, 1, 2}, {0, 1, 2}},
      {"from nothing", "", "ab", {}, {0, 1}},
      {"to nothing", "ab", "", {0, 1}, {}},
  };
  for (const Case& c : cases) {
    const Unmatched d = DiffOf(c.before, c.after);
    EXPECT_EQ(d.before, c.gone) << c.name;
    EXPECT_EQ(d.after, c.added) << c.name;
  }
  // Past the look-ahead the rest counts as changed: never a wrong match, at worst more drawing.
  const Unmatched far = DiffOf("a0123456789b", "aXXXXXXXXXXb", 4);
  EXPECT_EQ(far.before.size(), 11u);
  EXPECT_EQ(far.after.size(), 11u);
}

TEST(DamageTest, MergeJoinsTouchingRectanglesThenTheCheapestPairs) {
  // Overlapping and edge to edge join; apart they stay apart; empty ones go.
  EXPECT_EQ(MergeDamage({{0, 0, 10, 10}, {5, 5, 10, 10}, {15, 0, 5, 5}, {100, 100, 0, 5}}, 8),
            (std::vector<PixelRect>{{0, 0, 20, 15}}));
  EXPECT_EQ(MergeDamage({{0, 0, 10, 10}, {50, 50, 10, 10}}, 8),
            (std::vector<PixelRect>{{0, 0, 10, 10}, {50, 50, 10, 10}}));
  // Three apart, at most two: the two nearest join.
  EXPECT_EQ(MergeDamage({{0, 0, 10, 10}, {20, 0, 10, 10}, {500, 500, 10, 10}}, 2),
            (std::vector<PixelRect>{{0, 0, 30, 10}, {500, 500, 10, 10}}));
  EXPECT_TRUE(MergeDamage({}, 4).empty());
}

}  // namespace
}  // namespace fr
