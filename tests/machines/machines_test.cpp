// The four machine definitions: their start values and their own prize rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "machine_rig.h"
#include "machines/slot_amaz.h"
#include "machines/slot_game01.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"

namespace fr::test {
namespace {

TEST(Machines, StartValuesOnAnEmptyStore) {
  struct Expect {
    uint16_t lineMax;
    uint32_t price;
    std::array<uint32_t, 5> jackpot;
    bool openAtOnce;
  };
  // Generic because each rig is a type of its own. A failed ASSERT leaves only this lambda, and
  // the test goes on with the next machine.
  auto check = [](auto& rig, const Expect& e) {
    ASSERT_EQ(rig.status, 0);
    const SlotData& d = rig.data();
    EXPECT_EQ(rig.config().GetLineMax(), e.lineMax);
    EXPECT_EQ(d.lines, e.lineMax);
    EXPECT_EQ(d.bet, 1);
    for (uint16_t b : d.lineBet) EXPECT_EQ(b, 1);
    EXPECT_EQ(rig.machine.GetPrice(), e.price);
    EXPECT_EQ(d.jackpot, e.jackpot);
    EXPECT_EQ(d.state, SlotState::BET);
    EXPECT_EQ(rig.machine.IsJackpotOpen(), e.openAtOnce);
    // Starting on an empty store is normal and must not log anything.
    EXPECT_TRUE(rig.log.Lines().empty());
  };
  MachineRig<SlotGame01> g01("G01");
  check(g01, {5, 5, {10'000'000, 0, 0, 0, 0}, false});
  // The flag makes the rig script six more draws, 0 to 5, which become the sena numbers 1 to 6
  // checked below.
  MachineRig<SlotAmaz> g02("G02", true);
  check(g02, {25, 25, {10'000'000, 7'000'000, 0, 0, 0}, false});
  EXPECT_EQ(g02.data().senaNumber, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(g02.data().senaValue, 2'000'000u);
  EXPECT_TRUE(g02.machine.UseSena());
  MachineRig<SlotHalloEX2> g03("G03");
  check(g03, {25, 25, {10'000'000, 7'000'000, 3'000'000, 0, 0}, false});
  MachineRig<SlotTurfe> g04("G04");
  check(g04, {20, 20, {10'000'000, 0, 0, 0, 0}, true});
  EXPECT_FALSE(g04.machine.UseSena());
}

// Both bet and lines count on the Amazon machine: 25 lines at bet 1 start closed, while at bet 2
// the jackpot opens with 20 lines but not with 19.
TEST(Machines, JackpotOpening) {
  MachineRig<SlotAmaz> g02("G02", true);
  g02.data().bet = 2;
  g02.data().lines = 20;
  EXPECT_TRUE(g02.machine.IsJackpotOpen());
  g02.data().lines = 19;
  EXPECT_FALSE(g02.machine.IsJackpotOpen());
  MachineRig<SlotGame01> g01("G01");
  g01.machine.BetMax();
  EXPECT_TRUE(g01.machine.IsJackpotOpen());
  g01.data().lineBet.fill(1);  // per-line bets: the bet of the last BetMax still counts
  EXPECT_TRUE(g01.machine.IsJackpotOpen());
}

// BetMax puts 10 on each of the five lines, so the hand costs 50 and the line entry of 1500 pays
// 15,000. The pot is kept in hundredths of a credit: 10,000,000 pays 100,000 credits, then returns
// to its start value.
TEST(Classic, FiveJackpotIconsPayTheLineAndTheOpenJackpot) {
  MachineRig<SlotGame01> rig("G01");
  rig.machine.BetMax();
  const Grid g{{{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {2, 3, 4, 5, 1}}};
  rig.Push(g);
  ASSERT_EQ(rig.machine.Play(), 0);
  const SlotResult& r = *rig.machine.GetResult();
  EXPECT_EQ(r.GetSlotPrize(), 15'000u);
  EXPECT_EQ(r.jackpotPrize, 100'000u);
  EXPECT_EQ(rig.wallet.credit, 10'000u - 50 + 15'000 + 100'000);
  EXPECT_EQ(rig.data().jackpot[0], 10'000'000u);
  // The hand took every scripted draw, so the screen was the intended one.
  EXPECT_EQ(rig.script.Remaining(), 0u);
}

TEST(Classic, ClosedJackpotPaysTheLineOnlyAndKeepsGrowing) {
  MachineRig<SlotGame01> rig("G01");
  const Grid g{{{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}, {2, 3, 4, 5, 1}}};
  rig.Push(g);
  ASSERT_EQ(rig.machine.Play(), 0);
  // The jackpot is still reported when closed; only its payment is left out, so the wallet gets
  // the 1500 of the line at bet 1.
  EXPECT_EQ(rig.machine.GetResult()->jackpotPrizeId, 1u);
  EXPECT_EQ(rig.wallet.credit, 10'000u - 5 + 1500);
  EXPECT_EQ(rig.data().jackpot[0], 10'000'000u);
  const Grid lose{{{1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, {3, 4, 5, 1, 2}}};
  rig.Push(lose);
  ASSERT_EQ(rig.machine.Play(), 0);
  // The losing hand stakes 5 credits and adds 5 hundredths to the pot. The jackpot hand before it
  // added nothing.
  EXPECT_EQ(rig.data().jackpot[0], 10'000'005u);
}

TEST(Classic, ThreeFromTheLeftOnTheVLinePaysItsLineBet) {
  MachineRig<SlotGame01> rig("G01");
  rig.data().lineBet[3] = 7;
  const SlotResult r = rig.Evaluate(Grid{{{5, 1, 2, 3, 4}, {2, 5, 4, 1, 3}, {3, 4, 5, 2, 1}}});
  EXPECT_EQ(r.lines[3].iconCount, 3);
  EXPECT_EQ(r.lines[3].icon, 5);
  EXPECT_EQ(r.slotPrize, 2u);
  EXPECT_EQ(r.GetSlotPrize(), 14u);
}

TEST(Amazon, LinePrizesAndTheVerticalBonus) {
  MachineRig<SlotAmaz> rig("G02", true);
  // The table alone: the machine's own rule would draw for wins of 25 or more.
  rig.SetScreen(Grid{{{8, 9, 8, 9, 8}, {5, 6, 5, 7, 5}, {9, 8, 9, 8, 9}}});
  SlotResult r = rig.machine.CheckPrizesDefault();
  EXPECT_EQ(r.lines[0].type, 4);
  EXPECT_EQ(r.lines[0].value, 10);
  rig.SetScreen(Grid{{{8, 9, 8, 9, 8}, {5, 5, 5, 5, 5}, {9, 8, 9, 8, 9}}});
  r = rig.machine.CheckPrizesDefault();
  EXPECT_EQ(r.lines[0].type, 0);
  EXPECT_EQ(r.lines[0].value, 200);

  const Grid column{{{2, 8, 9, 8, 9}, {2, 9, 8, 6, 8}, {2, 8, 9, 8, 9}}};
  rig.data().lines = 21;
  r = rig.Evaluate(column);
  EXPECT_EQ(r.lines[20].type, 5);
  EXPECT_EQ(r.bonusId, 1u);
  EXPECT_EQ(r.bonusMultiplier, 1);
  rig.data().lines = 20;
  r = rig.Evaluate(column);
  EXPECT_EQ(r.bonusId, 0u);
}

// A screen of plain prizes whose line win is `prize` bet units, found by a seeded search.
Grid PlainScreen(MachineRig<SlotAmaz>& rig, uint32_t low, uint32_t high) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> icon(5, 9);
  // Ends only when a screen fits, so the range must be one that icons 5 to 9 can reach.
  for (;;) {
    Grid g;
    for (auto& row : g) {
      for (int& cell : row) cell = icon(gen);
    }
    for (int reel = 0; reel < 5; ++reel) {
      for (int row = 0; row < 3; ++row)
        rig.data().slot[reel][row] = static_cast<uint8_t>(g[row][reel]);
    }
    // Evaluate would apply the machine's own rule and take a draw from the script for each big win
    // found on the way.
    const SlotResult r = rig.machine.CheckPrizesDefault();
    if (!r.hasError && r.bonusId == 0 && r.slotPrize >= low && r.slotPrize <= high) return g;
  }
}

TEST(Amazon, DieBonusRuleForPlainWinsOfTwentyFiveOrMore) {
  MachineRig<SlotAmaz> rig("G02", true);
  const Grid small = PlainScreen(rig, 1, 24);
  const Grid big = PlainScreen(rig, 25, 60);
  const int64_t before = rig.script.Draws();
  EXPECT_EQ(rig.Evaluate(small).bonusId, 0u);
  EXPECT_EQ(rig.script.Draws(), before);  // no draw at all

  struct Case {
    uint32_t credit;
    int32_t draw;
    bool bonus;
  };
  // Each pair sits on both sides of a limit. With 2,500 credits or more, draws up to 14 give the
  // bonus; with less, draws up to 17 do.
  for (const Case k : {Case{2'500, 14, true}, Case{2'500, 15, false}, Case{2'499, 17, true},
                       Case{2'499, 18, false}}) {
    rig.wallet.credit = k.credit;
    rig.script.Push(k.draw);
    const SlotResult r = rig.Evaluate(big);
    EXPECT_EQ(r.bonusId, k.bonus ? 5u : 0u) << k.credit << " " << k.draw;
    EXPECT_EQ(r.bonusMultiplier, k.bonus ? 1 : 0);
    // Exactly one draw is taken, whether or not the bonus comes.
    EXPECT_EQ(rig.script.Remaining(), 0u);
  }
}

TEST(Halloween, OverlappingWinsOnOneLine) {
  MachineRig<SlotHalloEX2> rig("G03");
  // Reels 0 to 3 show icon 1: no four in a row prize; center three (500) is outbid by any four.
  SlotResult r = rig.Evaluate(Grid{{{8, 9, 8, 9, 8}, {1, 1, 1, 1, 2}, {9, 8, 9, 8, 9}}});
  // The run of four has no entry, so center three enters first with 500. The count of four is
  // longer and of the same icon, so it replaces it with 1000.
  EXPECT_EQ(r.lines[0].type, 4);
  EXPECT_EQ(r.lines[0].value, 1000);
  r = rig.Evaluate(Grid{{{8, 9, 8, 9, 8}, {1, 1, 1, 2, 9}, {9, 8, 9, 8, 9}}});
  // The count of three anywhere is no longer than the run from the left, so the run keeps the
  // line.
  EXPECT_EQ(r.lines[0].type, 0);
  EXPECT_EQ(r.lines[0].value, 500);
  r = rig.Evaluate(Grid{{{8, 9, 8, 9, 8}, {2, 3, 3, 3, 9}, {9, 8, 9, 8, 9}}});
  EXPECT_EQ(r.lines[0].type, 3);
  EXPECT_EQ(r.lines[0].bonusMultiplier, 1);
  EXPECT_EQ(r.bonusId, 1u);
}

TEST(Halloween, VerticalDieBonusAndConflictingJackpots) {
  MachineRig<SlotHalloEX2> rig("G03");
  SlotResult r = rig.Evaluate(Grid{{{8, 9, 7, 2, 8}, {9, 2, 7, 8, 9}, {2, 8, 7, 9, 2}}});
  EXPECT_FALSE(r.hasError);
  // The column of icon 7 is on reel 2, and the vertical lines start at 20.
  EXPECT_EQ(r.lines[22].type, 5);
  EXPECT_EQ(r.bonusId, 5u);
  EXPECT_EQ(r.bonusMultiplier, 1);
  // Jackpot 3 (four icon 0 on the middle line) and jackpot 2 (five icon 1 on the top line).
  r = rig.Evaluate(Grid{{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 8}, {9, 8, 9, 8, 9}}});
  // Jackpots of different icons cannot share a result, whatever their numbers.
  EXPECT_TRUE(r.hasError);
}

TEST(Turf, RaceTable) {
  struct Case {
    int bet, multiply, pass;
    std::array<int32_t, 5> table;
  };
  // Each pass adds a fifth of the base to the first three places only: 100, 50, 25 become 120, 60,
  // 30 after one. Everything is then multiplied by bet * multiply, so {2, 3, 1} gives 120 * 6 =
  // 720 for the first place and 5 * 6 = 30 for the last.
  const Case cases[] = {
      {1, 1, 0, {100, 50, 25, 10, 5}}, {1, 1, 1, {120, 60, 30, 10, 5}},
      {1, 1, 2, {140, 70, 35, 10, 5}}, {2, 3, 1, {720, 360, 180, 60, 30}},
      {1, 1, 3, {160, 80, 40, 10, 5}}, {3, 1, 1, {360, 180, 90, 30, 15}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(SlotTurfe::bonus8CreateTable(k.bet, k.multiply, k.pass), k.table)
        << k.bet << " " << k.multiply << " " << k.pass;
  }
  MachineRig<SlotTurfe> rig("G04");
  // The config holds the function as a callable that can be unset, so this is asserted before the
  // call below.
  ASSERT_TRUE(static_cast<bool>(rig.config().bonus8CreateTable));
  EXPECT_EQ(rig.config().bonus8CreateTable(2, 3, 1), SlotTurfe::bonus8CreateTable(2, 3, 1));
  EXPECT_EQ(rig.config().shuffleMode, SlotShuffle::NOT_REPEAT);
}

}  // namespace
}  // namespace fr::test
