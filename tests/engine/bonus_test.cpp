// Entering a bonus, its hidden values, and every pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <numeric>

#include "engine_rig.h"

namespace fr::test {
namespace {

// Icon k (1 to 9) three in a row starts bonus k with multiplier 1, four in a row with 2. Icon 0
// pays 10 for three and starts nothing.
SlotConfig BonusConfig(Log& log) {
  SlotConfig c = SimpleConfig(log);
  // Without this entry icon 0 would pay nothing, and the die test could not put a line win beside
  // the bonus on one hand.
  c.AddCommonPrize(0, 0, 0, 10, 0, 0);
  for (int k = 1; k <= 9; ++k) {
    // The prize value is 0, so a hand that starts a bonus pays nothing for its own line. Whatever
    // the wallet gains afterwards in these tests therefore comes from the picks.
    c.AddCommonPrize(k, 0, 0, P(0, static_cast<uint8_t>(k), 1), P(0, static_cast<uint8_t>(k), 2),
                     0);
  }
  // The first two places carry the pass number, so an amount paid tells which pass's table it came
  // from. Bet 1, multiplier 1 and pass 2 give 102, 52, 25, 10, 5.
  c.bonus8CreateTable = [](int bet, int multiply, int pass) {
    return std::array<int32_t, 5>{100 * bet * multiply + pass, 50 + pass, 25, 10, 5};
  };
  return c;
}

// Puts the icons on the middle row of a losing screen. The fillers on reels 3 and 4 step aside for
// icons 5 and 6, so the run has exactly `count` icons: icon 5 gives 5 5 5 6 6 and icon 6 gives 6 6
// 6 5 7. The V-shaped lines cross this row on reel 1 alone within their first three reels, so they
// still lose.
Grid BonusGrid(int icon, int count) {
  Grid g = LosingGrid();
  g[1] = {icon, icon, icon, icon == 5 ? 6 : 5, icon == 6 ? 7 : 6};
  if (count == 4) g[1][3] = icon;
  return g;
}

struct BonusRig : Rig {
  explicit BonusRig(SlotConfig c) : Rig(c, 10'000) {}
  // Plays a hand that starts bonus `k`; the entry's shuffle draws follow the screen.
  void Enter(int k, uint16_t bet = 1, int count = 3, const std::vector<int32_t>& entry = {}) {
    // The bet has to be in place before Play, because the unit U (bet x multiplier) is taken from
    // it. The script is a queue, so the screen goes in ahead of the entry draws, and both before
    // the hand is played.
    data().bet = bet;
    Push(BonusGrid(k, count));
    PushAll(entry);
    ASSERT_EQ(machine.Play(), 0);
    ASSERT_EQ(data().state, BonusState(k));
  }
  // The shuffle draws that leave hidden values in their prepared order.
  static std::vector<int32_t> Identity(int n) {
    // Step i of the shuffle draws i, so each entry swaps with itself and a test can name the box
    // that holds a given value.
    std::vector<int32_t> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
  }
  void PushAll(const std::vector<int32_t>& v) {
    for (int32_t x : v) script.Push(x);
  }
  std::vector<int32_t> Hidden(int n) {
    return {data().bonusValuesRand.begin(), data().bonusValuesRand.begin() + n};
  }
  std::vector<int32_t> Shown(int n) {
    return {data().bonusValues.begin(), data().bonusValues.begin() + n};
  }
  uint32_t BonusPrize() { return machine.GetResult()->bonusPrize; }
};

TEST(BonusEntry, BoxBoardIsShuffledMultiplesOfTheUnit) {
  CapturingLog log;
  BonusRig rig(BonusConfig(log));
  // Leftovers from an earlier bonus: the zero check below passes only if the entry clears what the
  // player sees.
  rig.data().bonusValues.fill(7);
  rig.data().bet = 3;
  rig.Push(BonusGrid(1, 4));  // multiplier 2: U = 1 x 3 x 2 = 6
  // The prepared board is 2, 2, 5, 5, 10, 10, 20, 20, 50, 50, 100 times U, then -1 for the end
  // box, which is not scaled. With U = 6 the first pair is 12 and the single top prize 600.
  rig.PushAll(BonusRig::Identity(12));
  ASSERT_EQ(rig.machine.Play(), 0);
  EXPECT_EQ(rig.data().state, SlotState::BONUS1);
  EXPECT_EQ(rig.data().bonusCount[0], 1u);
  EXPECT_EQ(rig.Hidden(12),
            (std::vector<int32_t>{12, 12, 30, 30, 60, 60, 120, 120, 300, 300, 600, -1}));
  for (int32_t v : rig.data().bonusValues) EXPECT_EQ(v, 0);

  // The shuffle swaps entry i with a fresh draw over the whole range, in order.
  BonusRig shuffled(BonusConfig(log));
  shuffled.data().bet = 1;
  shuffled.Push(BonusGrid(1, 3));
  // The last draw, 0 at i = 11, is smaller than i. A shuffle that drew only from the entries still
  // ahead could not take it; here it brings the -1 back from place 0 to place 11, so the board
  // ends in its prepared order.
  shuffled.Push({11, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0});
  ASSERT_EQ(shuffled.machine.Play(), 0);
  // i=0 <-> 11: [-1 .. 2]; i=1 <-> 11: [.., 2 at 1, 2 at 11]; ...; i=11 <-> 0.
  EXPECT_EQ(shuffled.Hidden(12),
            (std::vector<int32_t>{2, 2, 5, 5, 10, 10, 20, 20, 50, 50, 100, -1}));
}

TEST(BonusEntry, FiveChoiceBoardsAndTheirTables) {
  CapturingLog log;
  BonusRig two(BonusConfig(log));
  // A bet of 7 leaves the hidden values as they are: this board holds plain factors, and the unit
  // comes in when a pick is paid. The box board differs, as its values are multiplied on entry.
  two.Enter(2, 7, 3, {4, 1, 2, 3, 4});  // i=0 swaps with 4
  EXPECT_EQ(two.Hidden(5), (std::vector<int32_t>{-1, 75, 100, 150, 50}));
  EXPECT_TRUE(two.log.Contains("Bonus -1 75 100 150 50 "));
  EXPECT_EQ(two.data().bonusCount[1], 1u);

  struct Case {
    const char* name;
    std::optional<std::vector<uint32_t>> table;
    std::vector<int32_t> values;
    bool logged;
  };
  // A table of two entries falls back to the default prizes silently, while one of three falls
  // back with a log line. A full table of five is used in the order given.
  const Case cases[] = {
      {"default", std::nullopt, {150, 200, 250, 500, 1000}, false},
      {"own table", std::vector<uint32_t>{500, 200, 100, 50, 10}, {500, 200, 100, 50, 10}, false},
      {"two entries: ignored", std::vector<uint32_t>{1, 2}, {150, 200, 250, 500, 1000}, false},
      {"too short", std::vector<uint32_t>{1, 2, 3}, {150, 200, 250, 500, 1000}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SlotConfig c = BonusConfig(log);
    c.bonus3Prize = k.table;
    BonusRig rig(c);
    rig.Enter(3, 1, 3, BonusRig::Identity(5));
    EXPECT_EQ(rig.Hidden(5), k.values);
    // The message is sought in the rig's own log, which the machine writes to. The `log` outside
    // the loop belongs to the configuration.
    EXPECT_EQ(rig.log.Contains("Bonus 3 prize table has fewer than 5 entries, default prizes used"),
              k.logged);
  }
}

TEST(BonusEntry, DrawnBonusesPassesAndUnknownIds) {
  CapturingLog log;
  for (int k : {4, 5, 6, 7, 9}) {
    BonusRig rig(BonusConfig(log));
    // A marker in the hidden values. These five bonuses make their draws when picked, so entering
    // them must leave it alone.
    rig.data().bonusValuesRand[3] = 42;
    rig.Enter(k);
    EXPECT_EQ(rig.data().bonusCount[static_cast<size_t>(k - 1)], 1u);
    EXPECT_EQ(rig.data().bonusValuesRand[3], 42);  // nothing prepared, nothing cleared
    EXPECT_EQ(rig.script.Remaining(), 0u);
  }
  BonusRig race(BonusConfig(log));
  // Bet 2 and multiplier 2 on pass 0 make the first place 100 x 2 x 2 = 400. The sixth hidden
  // value is the pass counter, which starts at 0.
  race.Enter(8, 2, 4);
  EXPECT_EQ(race.Hidden(6), (std::vector<int32_t>{400, 50, 25, 10, 5, 0}));

  SlotConfig noTable = BonusConfig(log);
  noTable.bonus8CreateTable = nullptr;
  BonusRig locked(noTable);
  // The hand itself still succeeds with status 0. Just the bonus is withheld: the state stays at
  // BET and its count does not rise.
  locked.Push(BonusGrid(8, 3));
  ASSERT_EQ(locked.machine.Play(), 0);
  EXPECT_EQ(locked.data().state, SlotState::BET);
  EXPECT_EQ(locked.data().bonusCount[7], 0u);
  EXPECT_TRUE(locked.log.Contains("Bonus 8 has no prize table, bonus not started"));

  SlotConfig far = BonusConfig(log);
  // This replaces icon 1's entry from BonusConfig with bonus id 50, which has no state of its own.
  // The result still reports the id and the shown values are still cleared, but the machine stays
  // ready for the next hand.
  far.AddCommonPrize(1, 0, 0, P(0, 50, 1), 0, 0);
  BonusRig unknown(far);
  unknown.data().bonusValues.fill(3);
  unknown.Push(BonusGrid(1, 3));
  ASSERT_EQ(unknown.machine.Play(), 0);
  EXPECT_EQ(unknown.machine.GetResult()->bonusId, 50u);
  EXPECT_EQ(unknown.data().state, SlotState::BET);
  for (int32_t v : unknown.data().bonusValues) EXPECT_EQ(v, 0);
  for (uint32_t n : unknown.data().bonusCount) EXPECT_EQ(n, 0u);
}

TEST(BonusPicks, WrongStateOrPositionIsRefusedWithoutADraw) {
  CapturingLog log;
  BonusRig rig(BonusConfig(log));
  const int64_t draws = rig.script.Draws();
  EXPECT_EQ(rig.machine.Bonus01Pick(0), -1);
  EXPECT_EQ(rig.machine.Bonus02Pick(0), -1);
  EXPECT_EQ(rig.machine.Bonus03Pick(0), -1);
  EXPECT_EQ(rig.machine.Bonus04Pick(), -1);
  EXPECT_EQ(rig.machine.Bonus05Pick(), -1);
  EXPECT_EQ(rig.machine.Bonus06Pick(), -1);
  EXPECT_EQ(rig.machine.Bonus07Pick(), -1);
  EXPECT_EQ(rig.machine.Bonus08Pick(), -1);
  rig.Enter(2, 1, 3, BonusRig::Identity(5));
  // Taken again here because entering bonus 2 uses up the screen and shuffle draws; the refused
  // picks below are measured from this point.
  const int64_t entered = rig.script.Draws();
  // The two positions just outside the valid range 0 to 4. The Bonus01Pick after them has a valid
  // box but the wrong state.
  EXPECT_EQ(rig.machine.Bonus02Pick(-1), -1);
  EXPECT_EQ(rig.machine.Bonus02Pick(5), -1);
  EXPECT_EQ(rig.machine.Bonus01Pick(0), -1);
  EXPECT_EQ(rig.script.Draws(), entered);
  EXPECT_GT(entered, draws);
  EXPECT_EQ(rig.machine.Play(), -1);  // no hand while a bonus is open

  // Bonus 8 forced open on a machine without a value table.
  SlotConfig noTable = BonusConfig(log);
  noTable.bonus8CreateTable = nullptr;
  BonusRig forced(noTable);
  forced.Push(LosingGrid());
  ASSERT_EQ(forced.machine.Play(), 0);
  // A normal entry refuses bonus 8 without a table, so the state is written by hand to reach this
  // branch. It answers -2, apart from the -1 for a wrong state, and leaves the bonus open.
  forced.data().state = SlotState::BONUS8;
  EXPECT_EQ(forced.machine.Bonus08Pick(), -2);
  EXPECT_EQ(forced.data().state, SlotState::BONUS8);
}

TEST(BonusPicks, BoxesFirstTwoPicksNeverEndAndTheEndBoxPaysWhatWasOpened) {
  CapturingLog log;
  BonusRig rig(BonusConfig(log));
  rig.Enter(1, 2, 3, BonusRig::Identity(12));  // U = 2, end box at 11
  const uint32_t credit = rig.wallet.credit;
  // Both draws serve the first pick, which looks for another box to trade with the end box. With U
  // = 2 box 5 holds 10 x 2 = 20; that prize comes under box 11 and the -1 goes to box 5.
  rig.Push({11, 5});  // first pick on the end box: j = 11 refused (same box), j = 5 taken
  ASSERT_EQ(rig.machine.Bonus01Pick(11), 0);
  EXPECT_EQ(rig.data().bonusValues[11], 20);  // 5 x U moved from box 5
  EXPECT_EQ(rig.data().bonusValuesRand[5], -1);
  EXPECT_EQ(rig.data().state, SlotState::BONUS1);
  EXPECT_EQ(rig.machine.Bonus01Pick(11), -1);  // already open
  ASSERT_EQ(rig.machine.Bonus01Pick(8), 0);    // 50 x 2... = 100 credits; no difficulty here
  EXPECT_EQ(rig.BonusPrize(), 120u);
  EXPECT_EQ(rig.wallet.credit, credit);      // nothing paid before the end
  ASSERT_EQ(rig.machine.Bonus01Pick(5), 0);  // the end box, third pick: ends
  EXPECT_EQ(rig.data().bonusValues[5], -1);
  EXPECT_EQ(rig.data().state, SlotState::BET);
  EXPECT_EQ(rig.wallet.credit, credit + 120);
  EXPECT_EQ(rig.data().creditOutBonus[0], 120);
  EXPECT_EQ(rig.store.Get("PCREDIT", 0), static_cast<int32_t>(credit + 120));

  // Eleven prizes end the bonus on their own: 274 U.
  BonusRig all(BonusConfig(log));
  all.Enter(1, 1, 3, BonusRig::Identity(12));
  // The boxes 0 to 10 are opened in order and the end box at 11 stays closed. The state check
  // before each pick shows that the bonus ends at the eleventh prize and no sooner: 2 x (2 + 5 +
  // 10 + 20 + 50) + 100 = 274.
  for (int box = 0; box < 11; ++box) {
    ASSERT_EQ(all.data().state, SlotState::BONUS1);
    ASSERT_EQ(all.machine.Bonus01Pick(box), 0);
  }
  EXPECT_EQ(all.data().state, SlotState::BET);
  EXPECT_EQ(all.BonusPrize(), 274u);
}

TEST(BonusPicks, BoxDifficultyMovesTheEndBoxUnderThePick) {
  CapturingLog log;
  SlotConfig c = BonusConfig(log);
  // Entry k - 1 of this list is the difficulty of bonus k, so the 15 belongs to the boxes. A draw
  // below it turns the pick against the player.
  c.bonusDificulty = std::vector<uint16_t>{15, 0, 0, 0, 0, 0, 0, 0};
  BonusRig rig(c);
  rig.Enter(1, 1, 3, BonusRig::Identity(12));
  ASSERT_EQ(rig.machine.Bonus01Pick(0), 0);  // 2: no big prize yet, no draw
  ASSERT_EQ(rig.machine.Bonus01Pick(8), 0);  // 50: none open of 50 or more before, no draw
  rig.Push({15});                            // a big prize is open: drawn, 15 is not below 15
  ASSERT_EQ(rig.machine.Bonus01Pick(1), 0);
  EXPECT_EQ(rig.data().bonusValues[1], 2);
  // Box 2 held a 5, which trades places with the -1 at 11. The bonus then pays what was opened
  // before: 2 + 50 + 2 = 54.
  rig.Push({14});  // below 15: the end box comes under box 2
  ASSERT_EQ(rig.machine.Bonus01Pick(2), 0);
  EXPECT_EQ(rig.data().bonusValues[2], -1);
  EXPECT_EQ(rig.data().bonusValuesRand[11], 5);
  EXPECT_EQ(rig.data().state, SlotState::BET);
  EXPECT_EQ(rig.BonusPrize(), 54u);
  EXPECT_EQ(rig.script.Remaining(), 0u);
}

TEST(BonusPicks, FiveChoicesEndBoxLeadsToTheThirdBonus) {
  CapturingLog log;
  SlotConfig c = BonusConfig(log);
  c.bonusDificulty = std::vector<uint16_t>{0, 0, 7, 0, 0, 0, 0, 0};
  BonusRig rig(c);
  rig.Enter(2, 2, 3, BonusRig::Identity(5));  // U = 2
  const uint32_t credit = rig.wallet.credit;
  // These must be queued before the pick, because opening the end box enters bonus 3 within the
  // same call and shuffles its board at once.
  rig.PushAll(BonusRig::Identity(5));  // bonus 3's board
  ASSERT_EQ(rig.machine.Bonus02Pick(4), 0);
  // One pick uncovers all five choices, not just the chosen one.
  EXPECT_EQ(rig.Shown(5), (std::vector<int32_t>{50, 75, 100, 150, -1}));
  EXPECT_EQ(rig.data().state, SlotState::BONUS3);
  EXPECT_EQ(rig.data().bonusCount[1], 1u);
  EXPECT_EQ(rig.data().bonusCount[2], 1u);
  EXPECT_EQ(rig.wallet.credit, credit);
  EXPECT_EQ(rig.Hidden(5), (std::vector<int32_t>{150, 200, 250, 500, 1000}));

  // The 500 at place 3 and the 200 at place 1 trade places, so the board shown still holds every
  // prize once. The unit of the hand that started bonus 2 carries over: 200 x 2 = 400, booked
  // under bonus 3.
  rig.Push({6});  // 500 picked, 6 < 7: it becomes the 200
  ASSERT_EQ(rig.machine.Bonus03Pick(3), 0);
  EXPECT_EQ(rig.Shown(5), (std::vector<int32_t>{150, 500, 250, 200, 1000}));
  EXPECT_EQ(rig.BonusPrize(), 400u);
  EXPECT_EQ(rig.wallet.credit, credit + 400);
  EXPECT_EQ(rig.data().creditOutBonus[2], 400);
  EXPECT_EQ(rig.data().state, SlotState::BET);

  BonusRig paid(BonusConfig(log));
  paid.Enter(2, 3, 3, BonusRig::Identity(5));
  ASSERT_EQ(paid.machine.Bonus02Pick(3), 0);
  EXPECT_EQ(paid.BonusPrize(), 450u);
  EXPECT_EQ(paid.data().creditOutBonus[1], 450);
  EXPECT_EQ(paid.data().state, SlotState::BET);
}

TEST(BonusPicks, ThirdBonusDifficultyLowersTheThousand) {
  CapturingLog log;
  SlotConfig c = BonusConfig(log);
  // A list shorter than eight entries is enough as long as it reaches the bonus in play.
  c.bonusDificulty = std::vector<uint16_t>{0, 0, 50, 0};
  struct Case {
    int pos;
    std::initializer_list<int32_t> draws;
    uint32_t paid;
  };
  // With a limit of 50, a draw of 49 turns the 1000 into the 250, while 50 leaves the prize alone.
  // The last row picks the 150 with no difficulty draw queued.
  const Case cases[] = {
      {4, {49}, 250},
      {4, {50}, 1000},
      {3, {50}, 500},
      {0, {}, 150},
  };
  for (const Case& k : cases) {
    BonusRig rig(c);
    rig.Enter(3, 1, 3, BonusRig::Identity(5));
    rig.Push(k.draws);
    ASSERT_EQ(rig.machine.Bonus03Pick(k.pos), 0);
    EXPECT_EQ(rig.BonusPrize(), k.paid) << k.pos;
    EXPECT_EQ(rig.script.Remaining(), 0u);
  }
}

TEST(BonusPicks, WheelValuesAndTheirLowering) {
  CapturingLog log;
  struct Case {
    std::initializer_list<int32_t> draws;  // range, value, [difficulty, [new value]]
    int difficulty;
    int shown;
  };
  // The number shown is the value draw plus 1. At difficulty 35 a third draw of 34 lowers it and
  // 35 does not. A lowered 18 or 13 is drawn anew; a lowered 10 becomes 8 and a 3 becomes 1
  // without another draw, and 2 and 1 both end at 1.
  const Case cases[] = {
      {{27, 23}, 0, 24},         {{28, 16}, 0, 17},     {{89, 9}, 0, 10},       {{90, 4}, 0, 5},
      {{0, 17, 34, 13}, 35, 14}, {{0, 17, 35}, 35, 18}, {{0, 12, 0, 7}, 35, 8}, {{0, 9, 0}, 35, 8},
      {{0, 2, 0}, 35, 1},        {{0, 1, 0}, 35, 1},    {{0, 0, 0}, 35, 1},
  };
  for (const Case& k : cases) {
    SlotConfig c = BonusConfig(log);
    c.bonusDificulty = std::vector<uint16_t>{0, 0, 0, static_cast<uint16_t>(k.difficulty)};
    BonusRig rig(c);
    rig.Enter(4, 2, 4);  // U = 4
    const uint32_t credit = rig.wallet.credit;
    rig.Push(k.draws);
    ASSERT_EQ(rig.machine.Bonus04Pick(), 0);
    EXPECT_EQ(rig.data().bonusValues[0], k.shown);
    // The multiplier is part of U here, so a 24 pays 4 x 70 x 24 = 6720.
    EXPECT_EQ(rig.BonusPrize(), 4u * 70 * static_cast<uint32_t>(k.shown));
    EXPECT_EQ(rig.wallet.credit, credit + rig.BonusPrize());
    EXPECT_EQ(rig.data().state, SlotState::BET);
    EXPECT_EQ(rig.script.Remaining(), 0u);
  }
}

TEST(BonusPicks, DieFacesPrizesAndLowering) {
  CapturingLog log;
  struct Case {
    uint32_t bonus5Prize;
    int difficulty;
    std::initializer_list<int32_t> draws;
    int face;
    uint32_t paid;  // U = 1, line win 10 bet units when bonus5Prize is 0
  };
  // The face is the draw plus 1. A fixed prize of 50 pays 50 x 6 = 300 for a six; without one the
  // line win of 10 counts face - 1 times, so a six pays 50 and a one nothing. Draws 4, 9, 2 at
  // difficulty 10 turn a five into a three by a new roll, but a lowered three simply becomes a
  // two, and a one stays.
  const Case cases[] = {
      {50, 0, {5}, 6, 300},      {0, 0, {5}, 6, 50},        {0, 0, {0}, 1, 0},
      {0, 10, {4, 9, 2}, 3, 20}, {0, 10, {5, 9, 3}, 4, 30}, {0, 10, {2, 9}, 2, 10},
      {0, 10, {0, 9}, 1, 0},     {0, 10, {3, 10}, 4, 30},
  };
  for (const Case& k : cases) {
    SlotConfig c = BonusConfig(log);
    c.bonus5Prize = k.bonus5Prize;
    c.bonusDificulty = std::vector<uint16_t>{0, 0, 0, 0, static_cast<uint16_t>(k.difficulty)};
    // Icon 0 three in a row on the top line pays 10 on the hand that starts bonus 5.
    BonusRig rig(c);
    // Built by hand rather than through Enter, because the hand needs a second winning line for
    // the prize to be based on.
    Grid g = BonusGrid(5, 3);
    g[0] = {0, 0, 0, 1, 2};
    rig.Push(g);
    ASSERT_EQ(rig.machine.Play(), 0);
    ASSERT_EQ(rig.data().state, SlotState::BONUS5);
    ASSERT_EQ(rig.machine.GetResult()->slotPrize, 10u);
    rig.Push(k.draws);
    ASSERT_EQ(rig.machine.Bonus05Pick(), 0);
    EXPECT_EQ(rig.data().bonusValues[0], k.face);
    EXPECT_EQ(rig.BonusPrize(), k.paid);
    EXPECT_EQ(rig.data().state, SlotState::BET);
    EXPECT_EQ(rig.script.Remaining(), 0u);
  }
}

TEST(BonusPicks, ThreeDigitsNeverHaveATensZero) {
  CapturingLog log;
  struct Case {
    int difficulty;
    std::initializer_list<int32_t> draws;  // r, h, t, u, [difficulty], [t again...]
    std::array<int, 3> digits;
  };
  // With r = 50 a hundreds draw of 0 shows 1, whereas r = 0 lets it show 0. A tens zero is drawn
  // again until it is something else: 3, 0, 0 then 0, 1 gives 310. At difficulty 25 a draw of 24
  // lowers hundreds 5 to 3, and a 1 falls to 0; hundreds of 0 take no difficulty draw.
  const Case cases[] = {
      {0, {19, 5, 9, 9}, {5, 9, 9}},     {0, {49, 3, 0, 0, 0, 1}, {3, 1, 0}},
      {0, {50, 0, 4, 2}, {1, 4, 2}},     {25, {0, 5, 1, 1, 24}, {3, 1, 1}},
      {25, {0, 1, 1, 1, 0}, {0, 1, 1}},  {25, {0, 0, 1, 1}, {0, 1, 1}},
      {25, {0, 4, 2, 3, 25}, {4, 2, 3}},
  };
  for (const Case& k : cases) {
    SlotConfig c = BonusConfig(log);
    c.bonusDificulty = std::vector<uint16_t>{0, 0, 0, 0, 0, static_cast<uint16_t>(k.difficulty)};
    BonusRig rig(c);
    rig.Enter(6, 2);  // U = 2
    rig.Push(k.draws);
    ASSERT_EQ(rig.machine.Bonus06Pick(), 0);
    EXPECT_EQ(rig.Shown(3), (std::vector<int32_t>{k.digits[0], k.digits[1], k.digits[2]}));
    EXPECT_EQ(rig.BonusPrize(),
              2u * static_cast<uint32_t>(100 * k.digits[0] + 10 * k.digits[1] + k.digits[2]));
    EXPECT_EQ(rig.script.Remaining(), 0u);
  }
}

TEST(BonusPicks, NumberRangeFollowsTheMultiplier) {
  CapturingLog log;
  struct Case {
    int count;  // 3: multiplier 1, 4: multiplier 2
    int32_t draw;
    int32_t v;
  };
  // Multiplier 1 gives 100 + 10 x draw, so 23 makes 330; multiplier 2 gives 150 + 20 x draw, so 23
  // makes 610. The multiplier has done its work by choosing the range, and the payment is v times
  // the bet alone: 3 x 610 = 1830.
  for (const Case k : {Case{3, 0, 100}, Case{3, 23, 330}, Case{4, 0, 150}, Case{4, 23, 610}}) {
    BonusRig rig(BonusConfig(log));
    rig.Enter(7, 3, k.count);
    rig.Push({k.draw});
    ASSERT_EQ(rig.machine.Bonus07Pick(), 0);
    EXPECT_EQ(rig.data().bonusValues[0], k.v);
    EXPECT_EQ(rig.BonusPrize(), 3u * static_cast<uint32_t>(k.v));
    EXPECT_EQ(rig.data().creditOutBonus[6], 3 * k.v);
  }
}

TEST(BonusPicks, RacePaysEveryPassAndTheSixthAlwaysEnds) {
  CapturingLog log;
  BonusRig rig(BonusConfig(log));
  rig.Enter(8, 1);
  const uint32_t credit = rig.wallet.credit;
  // pass 0: 3 redrawn to 4, redrawn to 1 -> place 1 (50); pass 1: 2; pass 2: 0; pass 3: 1;
  // pass 4: 0 redrawn once to 2, kept; pass 5: 2 becomes 3 + 1 = 4.
  rig.Push({3, 4, 1});
  ASSERT_EQ(rig.machine.Bonus08Pick(), 0);
  EXPECT_EQ(rig.Shown(2), (std::vector<int32_t>{1, 50}));
  // The pick has already prepared the next pass: the table is the one for pass 1 and the counter
  // at the end has moved to 1, while the 50 just paid came from the table of pass 0.
  EXPECT_EQ(rig.Hidden(6), (std::vector<int32_t>{101, 51, 25, 10, 5, 1}));
  // Unlike the boxes, the race pays into the wallet at each pass, with the bonus still open.
  EXPECT_EQ(rig.wallet.credit, credit + 50);
  rig.Push({2});
  ASSERT_EQ(rig.machine.Bonus08Pick(), 0);
  rig.Push({0});
  ASSERT_EQ(rig.machine.Bonus08Pick(), 0);
  rig.Push({1});
  ASSERT_EQ(rig.machine.Bonus08Pick(), 0);
  rig.Push({0, 2});
  ASSERT_EQ(rig.machine.Bonus08Pick(), 0);
  EXPECT_EQ(rig.data().state, SlotState::BONUS8);
  rig.Push({2, 1});
  ASSERT_EQ(rig.machine.Bonus08Pick(), 0);
  EXPECT_EQ(rig.data().bonusValues[0], 4);
  EXPECT_EQ(rig.data().state, SlotState::BET);
  // One term for each pass. The 102 is place 0 on pass 2 (100 + 2) and the 53 is place 1 on pass 3
  // (50 + 3), so a table left over from another pass would change the sum.
  const uint32_t total = 50 + 25 + 102 + 53 + 25 + 5;
  EXPECT_EQ(rig.BonusPrize(), total);
  EXPECT_EQ(rig.wallet.credit, credit + total);
  EXPECT_EQ(rig.data().creditOutBonus[7], total);
  EXPECT_EQ(rig.script.Remaining(), 0u);

  BonusRig quick(BonusConfig(log));
  quick.Enter(8, 1);
  quick.Push({4, 3, 0});  // pass 0: 4 -> 3 -> 0, kept going
  ASSERT_EQ(quick.machine.Bonus08Pick(), 0);
  EXPECT_EQ(quick.data().state, SlotState::BONUS8);
  // After the first pass a draw of 3 stands and ends the race. Its place still pays 10, on top of
  // the 100 from pass 0.
  quick.Push({3});  // pass 1: place 3 ends
  ASSERT_EQ(quick.machine.Bonus08Pick(), 0);
  EXPECT_EQ(quick.data().state, SlotState::BET);
  EXPECT_EQ(quick.BonusPrize(), 100u + 10);
}

}  // namespace
}  // namespace fr::test
