// Jackpot growth, ceiling, opening and payment; the sena draw.
#include <gtest/gtest.h>

#include <set>

#include "engine_rig.h"

namespace fr::test {
namespace {

// The middle row carries one icon on all five reels, so a single line wins with five of a kind,
// which is what the P(1500, ...) prizes below are set for.
Grid MiddleOf(int icon) {
  Grid g = LosingGrid();
  g[1] = {icon, icon, icon, icon, icon};
  return g;
}

// Growth is the price times the speed, cut to a whole number, then held between the jackpot's
// minimum and maximum. For the ceiling case 999,990 + 50 would pass 1,000,000, so only 10 is
// added; for the last case 10 + 1 is still below 1000, so it lands on 1000.
TEST(Jackpot, GrowthFollowsPriceAndSpeed) {
  CapturingLog log;
  struct Case {
    float speed;
    uint16_t lines, bet;
    int64_t handsBefore;
    uint32_t start, growth;
  };
  const Case cases[] = {
      {1.0f, 5, 10, 0, 1000, 50},     // price 50: half a credit
      {0.7f, 1, 1, 4, 1000, 0},       // 0.7 x 1 truncates to 0; even hand count
      {0.7f, 1, 1, 5, 1000, 1},       // odd hand count: 1
      {1.0f, 5, 10, 0, 999'990, 10},  // stops at the ceiling of 1,000,000
      {1.0f, 1, 1, 0, 10, 990},       // a saved value below the minimum rises to it
  };
  for (const Case& k : cases) {
    SlotConfig c = SimpleConfig(log);
    c.jackpotSpeedUp = {k.speed};
    Rig rig(c);
    rig.data().lines = k.lines;
    rig.data().bet = k.bet;
    // The parity that decides the fraction case is that of the count set here, before Play adds
    // its own hand.
    rig.data().hands = k.handsBefore;
    rig.data().jackpot[0] = k.start;
    rig.Push(LosingGrid());
    ASSERT_EQ(rig.machine.Play(), 0);
    EXPECT_EQ(rig.data().jackpot[0], k.start + k.growth) << k.speed << " " << k.handsBefore;
  }
}

TEST(Jackpot, OpenJackpotIsPaidAndReset) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.AddCommonPrize(0, 0, 0, 25, 400, P(1500, 101, 0));
  // Opening needs both a bet of at least this value and all five lines played; the checks below
  // break one condition at a time.
  c.jackpotBet = 2;
  c.jackpotMin = {1000};
  c.jackpotMax = {20'000'000};
  Rig rig(c, 1000);
  EXPECT_FALSE(rig.machine.IsJackpotOpen());
  rig.data().bet = 2;
  EXPECT_TRUE(rig.machine.IsJackpotOpen());
  rig.data().lines = 4;
  EXPECT_FALSE(rig.machine.IsJackpotOpen());
  rig.data().lines = 5;
  // Jackpots are kept in hundredths of a credit, so 10,000,099 pays 100,000 whole credits. The
  // remaining 99 hundredths are dropped by the reset, not carried over.
  rig.data().jackpot[0] = 10'000'099;
  rig.Push(MiddleOf(0));
  ASSERT_EQ(rig.machine.Play(), 0);
  const SlotResult& r = rig.result();
  EXPECT_EQ(r.jackpotPrizeId, 1u);
  EXPECT_EQ(r.jackpotPrize, 100'000u);
  // Had growth been applied as well, the price of 10 at speed 1.0 would have left 1010.
  EXPECT_EQ(rig.data().jackpot[0], 1000u);  // reset, and no growth on a jackpot hand
  EXPECT_EQ(rig.data().jackpotCount[0], 1u);
  EXPECT_EQ(rig.data().creditOutJackpot[0], 100'000u);
  // old - price + jackpot + line prize
  EXPECT_EQ(rig.wallet.credit, 1000u - 10 + 100'000 + 1500 * 2);
  // The jackpot counts in the general total as well as in its own counter, next to the line prize
  // of 1500 x bet 2.
  EXPECT_EQ(rig.data().creditOut, 100'000 + 3000);
}

TEST(Jackpot, ClosedJackpotPaysTheLineOnlyAndStopsGrowthForTheHand) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.AddCommonPrize(0, 0, 0, 25, 400, P(1500, 101, 0));
  // The bet stays at 1, below this limit, so the jackpot is closed although all lines are played.
  c.jackpotBet = 10;
  Rig rig(c, 1000);
  rig.data().jackpot[0] = 5000;
  rig.Push(MiddleOf(0));
  ASSERT_EQ(rig.machine.Play(), 0);
  // The winning jackpot is still named when closed. That marks a jackpot hand, which skips growth,
  // while the prize itself stays 0.
  EXPECT_EQ(rig.result().jackpotPrizeId, 1u);
  EXPECT_EQ(rig.result().jackpotPrize, 0u);
  EXPECT_EQ(rig.data().jackpot[0], 5000u);
  EXPECT_EQ(rig.wallet.credit, 1000u - 5 + 1500);
  rig.Push(LosingGrid());
  ASSERT_EQ(rig.machine.Play(), 0);
  // Growth resumes with the next plain hand: price 5 x speed 1.0.
  EXPECT_EQ(rig.data().jackpot[0], 5005u);
}

TEST(Jackpot, ANumberTheMachineLacksDiscardsTheDrawWhileOpen) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.AddCommonPrize(0, 0, 0, 25, 400, P(1500, 102, 0));  // jackpot 2 on a one-jackpot machine
  Rig rig(c, 1000);
  rig.Push(MiddleOf(0));
  // This second screen is used only because the first is thrown away; the wallet then loses just
  // the price of 5.
  rig.Push(LosingGrid());
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.result().jackpotPrizeId, 0u);
  EXPECT_EQ(rig.wallet.credit, 995u);
}

TEST(Jackpot, APlainHandAfterAJackpotHandNamesNoJackpotIcon) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  // Icon 3 is used because 0 is also the cleared value, so a stale icon would show up below.
  c.AddCommonPrize(3, 0, 0, 25, 400, P(1500, 101, 0));
  Rig rig(c, 10'000);
  rig.Push(MiddleOf(3));
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.result().jackpotIcon, 3);
  for (int hand = 0; hand < 2; ++hand) {
    rig.Push(LosingGrid());
    ASSERT_EQ(rig.machine.Play(), 0);
    EXPECT_EQ(rig.result().jackpotPrizeId, 0u);
    EXPECT_EQ(rig.result().jackpotIcon, 0);
  }
}

SlotConfig SenaConfig(Log& log) {
  SlotConfig c = SimpleConfig(log);
  c.senaBet = 1;
  c.senaMin = 2'000'000;
  c.senaDifficult = 100;
  // Added once per credit bet: the percentage of hits turned away is 100 - 2 x bet, so a higher
  // bet makes marking easier.
  c.senaDifficultBet = -2;
  return c;
}

// A sena machine holding the numbers 1 to 6 and a prize of 50,000 credits.
struct SenaRig : Rig {
  // The prize is in hundredths of a credit, like the jackpots.
  explicit SenaRig(SlotConfig c) : Rig(c, 100'000) { data().senaValue = 5'000'000; }
};

TEST(Sena, DifficultyTurnsHitsAway) {
  CapturingLog log;
  struct Case {
    uint16_t bet;
    int percent;  // 100 - 2 x bet
  };
  for (const Case k : {Case{1, 98}, Case{10, 80}}) {
    SenaRig below(SenaConfig(log));
    below.data().bet = k.bet;
    below.Push(LosingGrid());
    // Draws count from 0, so 2 means ball 3. A difficulty draw below the percentage turns the hit
    // away, and the replacement must be none of the six: 3 gives ball 4, which is skipped without
    // another difficulty draw, and 40 gives ball 41.
    below.Push({2, k.percent - 1, 3, 40});  // ball 3 hits, turned away; 4 too; then 41
    ASSERT_EQ(below.machine.Play(), 0);
    EXPECT_EQ(below.data().senaMask, 0);
    EXPECT_EQ(below.data().lastSena, 41);
    EXPECT_EQ(below.result().senaChanged, -1);

    SenaRig at(SenaConfig(log));
    at.data().bet = k.bet;
    at.Push(LosingGrid());
    // A draw equal to the percentage keeps the hit. The mask bit is the number's position in the
    // set, here 2 for ball 3.
    at.Push({2, k.percent});
    ASSERT_EQ(at.machine.Play(), 0);
    EXPECT_EQ(at.data().senaMask, 1 << 2);
    EXPECT_EQ(at.result().senaChanged, 2);
  }
  // A difficulty of 0 or less never turns a hit away (the draw is still made).
  SlotConfig easy = SenaConfig(log);
  easy.senaDifficult = -5;
  SenaRig rig(easy);
  rig.Push(LosingGrid());
  rig.Push({0, 0});
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.data().senaMask, 1);
  // An empty script proves that the difficulty draw was consumed even though it could not matter.
  EXPECT_EQ(rig.script.Remaining(), 0u);
}

TEST(Sena, RepeatedHitMissAndSixthMark) {
  CapturingLog log;
  SlotConfig c = SenaConfig(log);
  c.senaDifficult = 0;
  c.senaDifficultBet = 0;
  SenaRig rig(c);
  // Five of the six are marked; only bit 5, ball 6, is open.
  rig.data().senaMask = 0b011111;
  rig.Push(LosingGrid());
  // A hit on a marked number still consumes its difficulty draw, the 50.
  rig.Push({0, 50});  // ball 1, already marked
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.result().senaChanged, -1);
  EXPECT_EQ(rig.data().senaMask, 0b011111);

  rig.Push(LosingGrid());
  rig.Push({80});  // ball 81: none of the six, no difficulty draw
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.data().lastSena, 81);

  const uint32_t before = rig.wallet.credit;
  rig.Push(LosingGrid());
  rig.Push({5, 99});                           // ball 6: the sixth mark
  // Eight draws make six numbers, as the second 10 and the second 20 are repeats and are drawn
  // again.
  rig.Push({10, 10, 20, 30, 20, 40, 50, 60});  // the new set: 11, 21, 31, 41, 51, 61
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.result().senaChanged, 5);
  EXPECT_EQ(rig.result().senaPrize, 50'000u);
  EXPECT_EQ(rig.wallet.credit, before - 5 + 50'000);
  // After payment the value returns to senaMin, and the marks are cleared for the new set.
  EXPECT_EQ(rig.data().senaValue, 2'000'000u);
  EXPECT_EQ(rig.data().senaMask, 0);
  EXPECT_EQ(rig.data().senaNumber, (std::array<uint8_t, 6>{11, 21, 31, 41, 51, 61}));
  EXPECT_EQ(rig.data().senaCount, 1u);
  EXPECT_EQ(rig.data().creditOutSena, 50'000u);
  EXPECT_EQ(rig.data().creditOut, 50'000);
  EXPECT_EQ(rig.store.Get("T01SENANUM0", 0), 11);
  // The default of -1 tells a saved 0 from a key that was never written.
  EXPECT_EQ(rig.store.Get("T01SENAMASK", -1), 0);
}

TEST(Sena, OpenOnlyWithEveryLineYetDrawnOnEveryHand) {
  CapturingLog log;
  SlotConfig c = SenaConfig(log);
  c.senaBet = 2;
  SenaRig rig(c);
  EXPECT_TRUE(rig.machine.UseSena());
  EXPECT_FALSE(rig.machine.IsSenaOpen());  // bet 1
  rig.data().bet = 2;
  EXPECT_TRUE(rig.machine.IsSenaOpen());
  rig.data().lines = 4;
  EXPECT_FALSE(rig.machine.IsSenaOpen());
  rig.Push(LosingGrid());
  // With four lines the sena is closed, yet the ball is drawn and marked. At bet 2 the percentage
  // is 96, so 99 keeps the hit.
  rig.Push({3, 99});
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.data().senaMask, 1 << 3);
}

TEST(Sena, NewSetsAreSixDifferentNumbersFromOneToNinety) {
  CapturingLog log;
  SlotConfig c = SenaConfig(log);
  MemoryKeyValueStore store;
  FakeClock clock;
  NullLog quiet;
  SlotCredit wallet(store, clock, quiet);
  wallet.Init();
  for (uint64_t seed = 0; seed < 300; ++seed) {
    Random random(seed);
    TestMachine m(random, store, quiet);
    ASSERT_EQ(m.Load(wallet, c), 0);
    const auto& n = m.GetData().senaNumber;
    std::set<int> seen(n.begin(), n.end());
    ASSERT_EQ(seen.size(), 6u);
    ASSERT_GE(*seen.begin(), 1);
    ASSERT_LE(*seen.rbegin(), 90);
  }
  // Scripted: a repeated number is drawn again.
  Random random(1);
  ScriptedRandom script;
  random.SetSource(&script);
  // Load draws the first screen before the sena numbers, which takes 15 draws.
  for (int i = 0; i < 15; ++i) script.Push(0);
  // Kept in order of drawing, plus one: 4 gives 5, the next 4 is refused, 0 gives 1, 4 is refused
  // again, then 1, 2, 3 and 5 give 2, 3, 4 and 6.
  script.Push({4, 4, 0, 4, 1, 2, 3, 5});
  // A store without saved numbers makes Load draw a new set.
  MemoryKeyValueStore empty;
  TestMachine fresh(random, empty, quiet);
  ASSERT_EQ(fresh.Load(wallet, c), 0);
  EXPECT_EQ(fresh.GetData().senaNumber, (std::array<uint8_t, 6>{5, 1, 2, 3, 4, 6}));
  EXPECT_EQ(fresh.GetData().senaValue, 2'000'000u);
  EXPECT_EQ(script.Remaining(), 0u);
  // The script is destroyed before the generator, which must not keep a pointer to it.
  random.SetSource(nullptr);
}

}  // namespace
}  // namespace fr::test
