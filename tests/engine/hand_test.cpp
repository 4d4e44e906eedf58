// Bets, price, the hand cycle and the reel draw.
#include <gtest/gtest.h>

#include <set>

#include "engine_rig.h"

namespace fr::test {
namespace {

// Middle row of icon `icon` on reels 0 to `count` - 1, the rest of the losing grid elsewhere.
Grid MiddleRun(int icon, int count) {
  Grid g = LosingGrid();
  for (int r = 0; r < count; ++r) g[1][r] = icon;
  return g;
}

TEST(Bets, PriceWithOneBetOrPerLineBets) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.lines.resize(20, {1, 1, 1, 1, 1});
  c.jackpotLines = 20;
  Rig rig(c);
  rig.data().lines = 20;
  rig.data().bet = 3;
  EXPECT_EQ(rig.machine.GetPrice(), 60u);

  SlotConfig pl = SimpleConfig(log);
  pl.usePerLineBet = true;
  Rig per(pl);
  per.data().lineBet = {2, 0, 5, 1, 1, 7, 7};  // entries past the five lines play no part
  per.data().lines = 1;
  EXPECT_EQ(per.machine.GetPrice(), 9u);
}

TEST(Bets, BetUpBetMaxAndBetUpLine) {
  CapturingLog log;
  Rig rig(SimpleConfig(log));
  rig.data().bet = 10;
  rig.machine.BetUp();
  EXPECT_EQ(rig.data().bet, 1);
  rig.machine.BetUp();
  EXPECT_EQ(rig.data().bet, 2);
  rig.machine.BetUpLine(0);  // per-line bets are off
  EXPECT_EQ(rig.data().lineBet[0], 1);

  SlotConfig pl = SimpleConfig(log);
  pl.usePerLineBet = true;
  Rig per(pl);
  auto& lb = per.data().lineBet;
  lb[0] = 10;
  lb[1] = 5;
  lb[2] = 0;
  lb[3] = 1;
  lb[4] = 9;
  per.machine.BetUp();
  EXPECT_EQ((std::array<uint16_t, 5>{lb[0], lb[1], lb[2], lb[3], lb[4]}),
            (std::array<uint16_t, 5>{0, 6, 1, 2, 10}));
  EXPECT_EQ(lb[5], 1);  // beyond the machine's lines: untouched

  per.machine.BetMax();
  EXPECT_EQ(per.data().bet, 10);
  EXPECT_EQ(per.data().lines, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lb[i], 10);
  per.machine.BetUp();  // all at the maximum: all back to 1
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lb[i], 1);

  per.machine.BetUpLine(-1);
  per.machine.BetUpLine(5);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lb[i], 1);
  lb[2] = 10;
  per.machine.BetUpLine(2);
  EXPECT_EQ(lb[2], 0);
  per.machine.BetUpLine(2);
  EXPECT_EQ(lb[2], 1);
}

TEST(Play, RefusedHandsChangeNothing) {
  CapturingLog log;
  struct Case {
    const char* name;
    void (*prepare)(Rig&);
  };
  const Case cases[] = {
      {"credit below price", [](Rig& r) { r.wallet.credit = 4; }},
      {"bonus pending", [](Rig& r) { r.data().state = SlotState::BONUS2; }},
      {"no lines", [](Rig& r) { r.data().lines = 0; }},
      {"too many lines", [](Rig& r) { r.data().lines = 6; }},
      {"bet zero", [](Rig& r) { r.data().bet = 0; }},
      {"bet above max", [](Rig& r) { r.data().bet = 11; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rig rig(SimpleConfig(log));
    k.prepare(rig);
    const SlotData before = rig.data();
    const int64_t writes = rig.store.Writes();
    EXPECT_EQ(rig.machine.Play(), -1);
    EXPECT_EQ(rig.script.Draws(), 15);  // only the first screen drawn by Load
    EXPECT_EQ(rig.data().creditIn, before.creditIn);
    EXPECT_EQ(rig.data().hands, 0);
    EXPECT_EQ(rig.data().jackpot, before.jackpot);
    EXPECT_EQ(rig.store.Writes(), writes);
    EXPECT_EQ(rig.machine.GetResult(), nullptr);
  }
  // A price of 0 (per-line bets all 0) is refused too.
  SlotConfig pl = SimpleConfig(log);
  pl.usePerLineBet = true;
  Rig per(pl);
  per.data().lineBet.fill(0);
  EXPECT_EQ(per.machine.Play(), -1);
  // Exactly the price is enough.
  Rig exact(SimpleConfig(log), 5);
  exact.Push(LosingGrid());
  EXPECT_EQ(exact.machine.Play(), 0);
  EXPECT_EQ(exact.wallet.credit, 0u);
}

TEST(Play, OneHandMovesCreditsAndStatistics) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.AddCommonPrize(3, 0, 0, 10, 0, 0);
  Rig rig(c, 1000);
  rig.data().bet = 2;
  rig.Push(MiddleRun(3, 3));
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.data().creditNoPrize, 990u);
  EXPECT_EQ(rig.result().slotPrize, 10u);
  EXPECT_EQ(rig.result().GetSlotPrize(), 20u);
  EXPECT_EQ(rig.wallet.credit, 1000u - 10 + 20);
  EXPECT_EQ(rig.data().creditIn, 10);
  EXPECT_EQ(rig.data().creditOut, 20);
  EXPECT_EQ(rig.data().hands, 1);
  EXPECT_EQ(rig.data().handsWithPrize, 1);
  EXPECT_EQ(rig.data().jackpot[0], 1010u);  // grown by the price x 1.0
  EXPECT_EQ(rig.store.Get("PCREDIT", 0), 1010);
  EXPECT_EQ(rig.store.Get("T01JACKPOT1", 0), 1010);

  rig.Push(LosingGrid());
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.wallet.credit, 1000u);
  EXPECT_EQ(rig.data().hands, 2);
  EXPECT_EQ(rig.data().handsWithPrize, 1);
}

TEST(Play, DrawsWithAnErrorAreDiscardedWithoutAskingThePayoutControl) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.AddCommonPrize(3, 0, 0, 10, 0, 0);
  c.AddCommonPrize(4, 0, 10, 0, 0, 0);
  c.prizeRemove = PrizeRemoveTable{{1, 50}};  // any winning hand asks for one draw
  Rig rig(c);
  Grid bad = LosingGrid();
  bad[1] = {3, 3, 3, 4, 4};  // 3 x icon 3 from the left, 2 x icon 4 from the right
  rig.Push(bad);
  rig.Push(MiddleRun(3, 3));
  rig.Push({50});  // the payout control's draw for the second screen only: kept
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.script.Remaining(), 0u);
  EXPECT_EQ(rig.script.Draws(), 15 + 15 + 15 + 1);
  EXPECT_EQ(rig.result().slotPrize, 10u);
  EXPECT_FALSE(rig.result().hasError);
}

// Gives the same screen again and again.
class RepeatingScreen final : public RandomSource {
 public:
  explicit RepeatingScreen(std::array<int32_t, 15> draws) : draws_(draws) {}
  int32_t Range(int32_t min, int32_t max) override {
    ++calls;
    if (max == 100) return 0;  // the payout control always rejects
    EXPECT_EQ(min, 0);
    return draws_[static_cast<size_t>(calls_++ % 15)];
  }
  int64_t calls = 0;

 private:
  std::array<int32_t, 15> draws_;
  int64_t calls_ = 0;
};

TEST(Play, HandFailsAfterTheDrawLimit) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.prizeRemove = PrizeRemoveTable{{0, 100}};  // every losing hand is rejected
  Rig rig(c, 500);
  std::array<int32_t, 15> draws{};
  const Grid g = LosingGrid();
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) draws[static_cast<size_t>(reel * 3 + row)] = g[row][reel];
  }
  RepeatingScreen source(draws);
  rig.random.SetSource(&source);
  const auto jackpot = rig.data().jackpot;
  EXPECT_EQ(rig.machine.Play(), -1);
  EXPECT_TRUE(rig.log.Contains("Hand fail"));
  // 500,001 screens of 15 draws, each with one payout-control draw.
  EXPECT_EQ(source.calls, int64_t{SlotMachine::HAND_DRAW_LIMIT} * 16);
  EXPECT_EQ(rig.data().creditNoPrize, 495u);
  EXPECT_EQ(rig.wallet.credit, 500u);
  EXPECT_EQ(rig.data().creditIn, 0);
  EXPECT_EQ(rig.data().hands, 0);
  EXPECT_EQ(rig.data().jackpot, jackpot);
  EXPECT_EQ(rig.machine.GetResult(), nullptr);
}

TEST(Draw, WeightsDecideTheIcon) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log, 6);
  c.iconFrequence = {7, 20, 25, 30, 35, 40};
  Rig rig(c);
  // Reel 0 gets draws 6, 7, 156; the other reels draw 0.
  rig.Push({6, 7, 156});
  for (int i = 0; i < 12; ++i) rig.Push({0});
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.data().slot[0][0], 0);
  EXPECT_EQ(rig.data().slot[0][1], 1);
  EXPECT_EQ(rig.data().slot[0][2], 5);
}

TEST(Draw, NotRepeatRedrawsTheMiddleCell) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log, 4);
  c.shuffleMode = SlotShuffle::NOT_REPEAT;
  MemoryKeyValueStore store;
  FakeClock clock;
  NullLog quiet;
  Random random(99);
  SlotCredit wallet(store, clock, quiet);
  wallet.Init();
  TestMachine m(random, store, quiet);
  ASSERT_EQ(m.Load(wallet, c), 0);
  std::set<int> middles;
  for (int hand = 0; hand < 3000; ++hand) {
    if (wallet.credit < 100) wallet.credit = 10'000;
    ASSERT_EQ(m.Play(), 0);
    for (const auto& reel : m.GetData().slot) {
      ASSERT_NE(reel[1], reel[0]);
      ASSERT_NE(reel[1], reel[2]);
      middles.insert(reel[1]);
    }
  }
  EXPECT_EQ(middles.size(), 4u);

  // The order of draws: row 0, row 2, then row 1 until it differs from both.
  ScriptedRandom script;
  random.SetSource(&script);
  script.Push({1, 2, 1, 2, 0});  // reel 0: top 1, bottom 2, middle 1 and 2 refused, then 0
  for (int reel = 1; reel < 5; ++reel) script.Push({1, 1, 3});
  ASSERT_EQ(m.Play(), 0);
  EXPECT_EQ(m.GetData().slot[0], (std::array<uint8_t, 3>{1, 0, 2}));
  EXPECT_EQ(m.GetData().slot[4], (std::array<uint8_t, 3>{1, 3, 1}));
  random.SetSource(nullptr);
}

TEST(Evaluation, RunsFromBothSidesAnyPositionAndMasks) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.AddCommonPrize(0, 0, 0, 25, 400, P(1500, 101, 0));
  c.AddCommonPrize(1, 0, 0, 5, 20, 100);
  Rig rig(c);
  SlotMachine& m = rig.machine;
  auto& slot = rig.data().slot;
  const auto setMiddle = [&](std::array<int, 5> icons) {
    const Grid g = LosingGrid();
    for (int r = 0; r < 5; ++r) {
      slot[r] = {static_cast<uint8_t>(g[0][r]), static_cast<uint8_t>(icons[r]),
                 static_cast<uint8_t>(g[2][r])};
    }
  };

  setMiddle({0, 0, 0, 0, 0});
  SlotResult r = m.CheckPrizesDefault();
  EXPECT_EQ(r.lines[0].type, 0);
  EXPECT_EQ(r.lines[0].iconCount, 5);
  EXPECT_EQ(r.lines[0].value, 1500);
  EXPECT_EQ(r.lines[0].mask, 992);
  EXPECT_EQ(r.jackpotPrizeId, 1u);
  EXPECT_EQ(r.slotPrize, 1500u);

  setMiddle({2, 1, 1, 1, 1});  // the left run is 1; from the right 4 x icon 1
  r = m.CheckPrizesDefault();
  EXPECT_EQ(r.lines[0].type, 1);
  EXPECT_EQ(r.lines[0].iconCount, 4);
  EXPECT_EQ(r.lines[0].mask, 0b1111000000);
  EXPECT_EQ(r.slotPrize, 20u);

  setMiddle({0, 0, 0, 1, 1});  // both runs pay... only when icon 1 pays two
  r = m.CheckPrizesDefault();
  EXPECT_FALSE(r.hasError);
  EXPECT_EQ(r.slotPrize, 25u);

  // A A x A A: no run pays; an any-position prize for four cells takes the four.
  setMiddle({1, 1, 7, 1, 1});
  r = m.CheckPrizesDefault();
  EXPECT_FALSE(r.lines[0].hasPrize);
  c.AddExtraPrize(1, 0, 0, 0, 60, 0);
  c.AddCommonPrize(0, 0, 3, 25, 400, P(1500, 101, 0));
  Rig any(c);
  for (int reel = 0; reel < 5; ++reel) any.data().slot[reel] = slot[reel];
  r = any.machine.CheckPrizesDefault();
  EXPECT_EQ(r.lines[0].type, 4);
  EXPECT_EQ(r.lines[0].iconCount, 4);
  EXPECT_EQ(r.lines[0].value, 60);
  EXPECT_EQ(r.lines[0].mask, 0b1101100000);

  // A A A B B where both runs pay: the draw cannot be shown.
  for (int reel = 0; reel < 5; ++reel) any.data().slot[reel][1] = reel < 3 ? 1 : 0;
  r = any.machine.CheckPrizesDefault();
  EXPECT_TRUE(r.hasError);
}

TEST(Evaluation, CenterThreeAndAnyPositionOutbidding) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  // Icon 1 pays 500 for three from the left, nothing for four, 200 and 1000 for three and four
  // anywhere, 500 for the center three.
  c.AddCommonPrize(1, 0, 0, 500, 0, 2000);
  c.AddExtraPrize(1, 0, 0, 200, 1000, 500);
  c.AddExtraPrize(8, 0, 0, 0, 0, P(0, 1, 1));
  Rig rig(c);
  auto middle = [&](std::array<int, 5> icons) {
    const Grid g = LosingGrid();
    for (int r = 0; r < 5; ++r) {
      rig.data().slot[r] = {static_cast<uint8_t>(g[0][r]), static_cast<uint8_t>(icons[r]),
                            static_cast<uint8_t>(g[2][r])};
    }
    return rig.machine.CheckPrizesDefault();
  };
  SlotResult r = middle({1, 1, 1, 1, 5});  // center 500, then any-four 1000 replaces it
  EXPECT_EQ(r.lines[0].type, 4);
  EXPECT_EQ(r.lines[0].value, 1000);
  r = middle({1, 1, 1, 5, 6});  // 500 from the left; any-three (200) is not longer
  EXPECT_EQ(r.lines[0].type, 0);
  EXPECT_EQ(r.lines[0].value, 500);
  r = middle({5, 8, 8, 8, 6});  // center three starts bonus 1
  EXPECT_EQ(r.lines[0].type, 3);
  EXPECT_EQ(r.lines[0].mask, 448);
  EXPECT_EQ(r.bonusId, 1u);
  EXPECT_EQ(r.bonusMultiplier, 1);
}

TEST(Evaluation, PerLineBetZeroNeverWinsAndOnlyPlayedVerticalLinesCount) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.usePerLineBet = true;
  c.AddCommonPrize(0, 0, 0, 25, 400, 1500);
  Rig rig(c);
  for (auto& reel : rig.data().slot) reel = {0, 0, 0};
  rig.data().lineBet[1] = 0;
  SlotResult r = rig.machine.CheckPrizesDefault();
  EXPECT_TRUE(r.lines[0].hasPrize);
  EXPECT_FALSE(r.lines[1].hasPrize);
  EXPECT_EQ(r.lineBet, rig.data().lineBet.data());
  EXPECT_EQ(r.slotPrize, 4 * 1500u);

  SlotConfig v = SimpleConfig(log);
  v.lines.resize(20, {1, 1, 1, 1, 1});
  v.verticalLinesStart = 20;
  for (int i = 0; i < 10; ++i) v.AddVerticalPrize(i, 0, 0, 7);
  Rig vr(v);
  Grid g = LosingGrid();
  for (int reel = 0; reel < 5; ++reel) {
    vr.data().slot[reel] = {static_cast<uint8_t>(reel), static_cast<uint8_t>(reel),
                            static_cast<uint8_t>(reel)};
  }
  (void)g;
  vr.data().lines = 22;
  r = vr.machine.CheckPrizesDefault();
  EXPECT_TRUE(r.lines[20].hasPrize);
  EXPECT_TRUE(r.lines[21].hasPrize);
  EXPECT_FALSE(r.lines[22].hasPrize);
  EXPECT_EQ(r.lines[21].mask, (1 << 1) | (1 << 6) | (1 << 11));
  EXPECT_EQ(r.lines[21].type, 5);
  EXPECT_EQ(r.slotPrize, 14u);
}

TEST(Evaluation, MaskHelpers) {
  CapturingLog log;
  Rig rig(SimpleConfig(log));
  const SlotMachine& m = rig.machine;
  EXPECT_EQ(m.CreateMask(1, 3, true), 28);  // top row, reels 2 to 4
  EXPECT_EQ(m.CreateMask(1, 0, false), 0);
  EXPECT_EQ(m.CreateMaskCenter(0), 448);
  EXPECT_EQ(m.CreateMask(2, 5, false), 31744);
  EXPECT_EQ(m.CreateMaskVert(4), (1 << 4) | (1 << 9) | (1 << 14));
  EXPECT_EQ(m.CreateMask(3, 5, false), 1 | (1 << 6) | (1 << 12) | (1 << 8) | (1 << 4));
}

TEST(Debug, DumpOfAResult) {
  EXPECT_EQ(SlotMachine::DebugMountMask(992), "00000|11111|00000");
  EXPECT_EQ(SlotMachine::DebugMountMask(1 | (1 << 14)), "10000|00000|00001");
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.AddCommonPrize(2, 0, 0, 9, 0, 0);
  Rig rig(c);
  rig.log.Clear();
  SlotResult r;
  r.Clear();
  r.betLines = 3;
  r.AddPrize(2, 0, 2, 3, 9, 7168);
  r.AddPrize(4, 0, 2, 3, 9, 7);  // beyond betLines: not written
  rig.machine.DebugResult(r);
  ASSERT_EQ(rig.log.Lines().size(), 1u);
  EXPECT_EQ(rig.log.Lines()[0], "L2 ic 2 qd 3 type 0 val 9 mask 00000|00000|11100");
}

}  // namespace
}  // namespace fr::test
