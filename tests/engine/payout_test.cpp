// Payout control: which table, which rows decide, and with what draw.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine_rig.h"

namespace fr::test {
namespace {

// Icons 0 to 4 only, none of which pays here; every value also fits a bonus shuffle's range.
Grid Low() {
  return Grid{{{0, 1, 2, 3, 4}, {1, 2, 3, 4, 0}, {2, 3, 4, 0, 1}}};
}
Grid Win(int icon, int count) {
  Grid g = Low();
  for (int r = 0; r < count; ++r) g[1][r] = icon;
  return g;
}

// Icon 5 pays 600, icon 6 300, icon 7 99 for three in a row; icon 8 starts bonus 4 paying 50;
// icon 9 starts bonus 7 with multiplier 1 (three) or 2 (four).
SlotConfig PayoutConfig(Log& log, int jackpots = 1) {
  SlotConfig c = SimpleConfig(log);
  c.jackpotCount = jackpots;
  c.jackpotMin = {1000, 1000, 1000, 0};
  c.jackpotMax = {100'000, 100'000, 100'000, 0};
  c.jackpotSpeedUp = {1.0f, 1.0f, 1.0f, 0.0f};
  c.AddCommonPrize(5, 0, 0, 600, 0, 0);
  c.AddCommonPrize(6, 0, 0, 300, 0, 0);
  c.AddCommonPrize(7, 0, 0, 99, 0, 0);
  c.AddCommonPrize(8, 0, 0, P(50, 4, 1), 0, 0);
  c.AddCommonPrize(9, 0, 0, P(0, 7, 1), P(0, 7, 2), 0);
  c.creditForEasy = 2'500;
  c.creditForHeavy = 100'000;
  return c;
}

// Plays `first` with the payout control's draws queued after it, then, should it be rejected, a
// losing screen. True when the first screen was kept.
bool Kept(Rig& rig, const Grid& first, std::initializer_list<int32_t> controlDraws) {
  rig.Push(first);
  rig.Push(controlDraws);
  rig.Push(Low());
  EXPECT_EQ(rig.machine.Play(), 0);
  for (int r = 0; r < 5; ++r) {
    if (rig.data().slot[r][1] != first[1][r]) return false;
  }
  return true;
}

TEST(PayoutControl, TableByBalance) {
  CapturingLog log;
  SlotConfig c = PayoutConfig(log);
  c.prizeRemove = PrizeRemoveTable{{1, 10}};
  c.prizeRemoveEasy = PrizeRemoveTable{{1, 20}};
  c.prizeRemoveHeavy = PrizeRemoveTable{{1, 30}};
  struct Case {
    uint32_t credit;
    int percent;
  };
  for (const Case k : {Case{3'000, 10}, Case{2'500, 20}, Case{100'000, 30}, Case{99'999, 10}}) {
    SCOPED_TRACE(k.credit);
    Rig below(c, k.credit);
    EXPECT_FALSE(Kept(below, Win(7, 3), {k.percent - 1}));
    Rig at(c, k.credit);
    EXPECT_TRUE(Kept(at, Win(7, 3), {k.percent}));
  }
  // Easy beats heavy when the two thresholds overlap.
  c.creditForEasy = 200'000;
  Rig both(c, 150'000);
  EXPECT_TRUE(Kept(both, Win(7, 3), {20}));
  // A missing heavy table falls back to the normal one; an empty one keeps everything.
  c.creditForEasy = 2'500;
  c.prizeRemoveHeavy.reset();
  Rig normal(c, 200'000);
  EXPECT_FALSE(Kept(normal, Win(7, 3), {9}));
  c.prizeRemoveHeavy = PrizeRemoveTable{};
  Rig empty(c, 200'000);
  EXPECT_TRUE(Kept(empty, Win(7, 3), {}));
}

TEST(PayoutControl, FirstPrizeRowReachedDecides) {
  CapturingLog log;
  SlotConfig c = PayoutConfig(log);
  c.prizeRemove = PrizeRemoveTable{{500, 10}, {100, 20}};
  struct Case {
    int icon;
    int draw;
    bool kept;
  };
  const Case cases[] = {{5, 9, false}, {5, 10, true}, {6, 19, false}, {6, 20, true}};
  for (const Case& k : cases) {
    Rig rig(c);
    EXPECT_EQ(Kept(rig, Win(k.icon, 3), {k.draw}), k.kept) << k.icon << " " << k.draw;
  }
  Rig small(c);
  EXPECT_TRUE(Kept(small, Win(7, 3), {}));  // 99: no row applies, no draw

  c.prizeRemove = PrizeRemoveTable{{200, 10}, {500, 15}};
  Rig first(c);
  EXPECT_TRUE(Kept(first, Win(5, 3), {12}));  // 600: the 200 row decides with 10 %
}

TEST(PayoutControl, BonusHandsAreNotPrizeRowsAndBonusRowsHaveAWindow) {
  CapturingLog log;
  SlotConfig c = PayoutConfig(log);
  c.prizeRemove = PrizeRemoveTable{{1, 100}};
  Rig bonus(c);
  EXPECT_TRUE(Kept(bonus, Win(8, 3), {}));  // pays 50 and starts bonus 4: no prize row

  // Three jackpots: a row for bonus 4 covers bonuses 2, 3 and 4.
  SlotConfig w = PayoutConfig(log, 3);
  w.AddCommonPrize(5, 0, 0, P(0, 1, 1), 0, 0);
  w.AddCommonPrize(6, 0, 0, P(0, 2, 1), 0, 0);
  w.AddCommonPrize(7, 0, 0, P(0, 3, 1), 0, 0);
  w.AddCommonPrize(9, 0, 0, P(0, 5, 1), 0, 0);
  w.prizeRemove = PrizeRemoveTable{{P(0, 4, 0), 50}};
  struct Case {
    int icon;
    bool inWindow;
  };
  for (const Case k :
       {Case{5, false}, Case{6, true}, Case{7, true}, Case{8, true}, Case{9, false}}) {
    SCOPED_TRACE(k.icon);
    Rig rig(w);
    if (k.inWindow) {
      EXPECT_FALSE(Kept(rig, Win(k.icon, 3), {49}));
    } else {
      EXPECT_TRUE(Kept(rig, Win(k.icon, 3), {}));
    }
  }
  Rig none(w);
  EXPECT_TRUE(Kept(none, Win(3, 0), {}));

  // A window reaching down to bonus 0 does not take in hands without a bonus.
  SlotConfig low = PayoutConfig(log, 2);
  low.prizeRemove = PrizeRemoveTable{{P(0, 1, 0), 100}};
  Rig plain(low);
  EXPECT_TRUE(Kept(plain, Win(7, 3), {}));
}

TEST(PayoutControl, BonusRowThresholdAndMultiplier) {
  CapturingLog log;
  SlotConfig c = PayoutConfig(log);
  c.prizeRemove = PrizeRemoveTable{{P(0, 7, 2), 100}};
  Rig one(c);
  EXPECT_TRUE(Kept(one, Win(9, 3), {}));  // multiplier 1 < 2: kept without a draw
  Rig two(c);
  EXPECT_FALSE(Kept(two, Win(9, 4), {99}));

  c.prizeRemove = PrizeRemoveTable{{P(60, 4, 0), 100}};
  Rig under(c);
  EXPECT_TRUE(Kept(under, Win(8, 3), {}));  // pays 50 < 60
  c.prizeRemove = PrizeRemoveTable{{P(50, 4, 0), 30}};
  Rig reached(c);
  EXPECT_FALSE(Kept(reached, Win(8, 3), {29}));
}

TEST(PayoutControl, LosingHandRows) {
  CapturingLog log;
  SlotConfig c = PayoutConfig(log);
  c.prizeRemove = PrizeRemoveTable{{0, 45}};
  Rig rejected(c);
  // The losing hand is rejected at 44, the next one kept at 45.
  rejected.Push(Low());
  rejected.Push({44});
  rejected.Push(Win(3, 0));
  rejected.Push({45});
  ASSERT_EQ(rejected.machine.Play(), 0);
  EXPECT_EQ(rejected.script.Remaining(), 0u);
  Rig winner(c);
  EXPECT_TRUE(Kept(winner, Win(7, 3), {}));  // winning hands pass without a draw

  c.prizeRemove = PrizeRemoveTable{{0, 0}, {1, 100}};
  Rig zero(c);
  zero.Push(Low());
  ASSERT_EQ(zero.machine.Play(), 0);  // kept at once, the scan ends
  EXPECT_EQ(zero.script.Remaining(), 0u);

  c.prizeRemove = PrizeRemoveTable{{P(0, 0, 3), 100}, {1, 0}};  // a multiplier alone: skipped
  Rig skipped(c);
  EXPECT_TRUE(Kept(skipped, Win(7, 3), {0}));
}

TEST(PayoutControl, JackpotRows) {
  CapturingLog log;
  SlotConfig c = PayoutConfig(log);
  c.AddCommonPrize(5, 0, 0, 600, 0, P(1500, 101, 0));
  c.jackpotBet = 5;  // closed: the jackpot hand is shown unpaid
  c.prizeRemove = PrizeRemoveTable{{P(0, 101, 0), 99}, {1, 0}};
  Rig rig(c);
  EXPECT_FALSE(Kept(rig, Win(5, 5), {98}));
  Rig kept(c);
  EXPECT_TRUE(Kept(kept, Win(5, 5), {99}));
  EXPECT_EQ(kept.result().jackpotPrizeId, 1u);
  EXPECT_EQ(kept.result().jackpotPrize, 0u);

  // With two jackpots the jackpot-1 row does not take in hands without a jackpot.
  SlotConfig two = PayoutConfig(log, 2);
  two.prizeRemove = PrizeRemoveTable{{P(0, 101, 0), 100}};
  Rig plain(two);
  EXPECT_TRUE(Kept(plain, Win(7, 3), {}));
}

TEST(PayoutControl, VerticalRowsLetTheScanGoOn) {
  CapturingLog log;
  SlotConfig c = PayoutConfig(log);
  c.lines.resize(20, {1, 1, 1, 1, 1});
  c.verticalLinesStart = 20;
  c.jackpotLines = 20;
  for (int i = 0; i < 10; ++i) c.AddVerticalPrize(i, 0, 0, i == 2 ? 30 : 0);
  c.prizeRemove = PrizeRemoveTable{{P(30, 111, 0), 40}, {1, 50}};
  Grid g = Low();
  g[0][0] = g[1][0] = g[2][0] = 2;  // reel 0 shows icon 2 three times: vertical prize 30
  Rig rejected(c);
  rejected.data().lines = 25;
  EXPECT_FALSE(Kept(rejected, g, {39}));
  Rig onward(c);  // not rejected by the vertical row: the prize row decides
  onward.data().lines = 25;
  EXPECT_FALSE(Kept(onward, g, {40, 49}));
  Rig kept(c);
  kept.data().lines = 25;
  EXPECT_TRUE(Kept(kept, g, {40, 50}));

  // Without vertical lines a vertical row is skipped.
  SlotConfig flat = PayoutConfig(log);
  flat.prizeRemove = PrizeRemoveTable{{P(0, 111, 0), 100}};
  Rig skip(flat);
  EXPECT_TRUE(Kept(skip, Win(7, 3), {}));
}

}  // namespace
}  // namespace fr::test
