#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace fr {
namespace {

TEST(Random, SameSeedSameSequenceAndValuesStayInRange) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int32_t x = a.Range(-5, 7);
    EXPECT_EQ(x, b.Range(-5, 7));
    EXPECT_GE(x, -5);
    EXPECT_LT(x, 7);
    differs |= x != c.Range(-5, 7);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, EmptyRangeGivesMin) {
  Random r(1);
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, BoundedDrawIsUniform) {
  // A range that is not a power of two shows a biased reduction at once.
  Random r(7);
  std::array<int, 3> counts{};
  const int n = 300000;
  for (int i = 0; i < n; ++i) ++counts[r.Range(0, 3)];
  for (int c : counts) EXPECT_NEAR(c, n / 3, 1500);
}

TEST(Random, ScriptedSourceReplacesGeneratorAndFailsLoudly) {
  Random r(1);
  ScriptedRandom script{4, 0};
  r.SetSource(&script);
  EXPECT_EQ(r.Range(0, 10), 4);
  EXPECT_EQ(r.Range(0, 10), 0);
  EXPECT_THROW(r.Range(0, 10), std::logic_error);
  script.Push(10);
  EXPECT_THROW(r.Range(0, 10), std::logic_error);  // outside the range asked for
  r.SetSource(nullptr);
  EXPECT_LT(r.Range(0, 10), 10);
}

}  // namespace
}  // namespace fr
