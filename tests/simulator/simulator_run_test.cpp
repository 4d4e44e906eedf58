/*
 * Drives simulated runs through SimulatorSession, which gives access to the machine, its wallet
 * and the SimulatorRun that plays it. A run begins with Start and then SetUpBet, after which
 * RunPasses plays a limited number of passes and returns YIELD, PAUSED or ENDED, so a caller
 * repeats it until ENDED. The tests write to the live SlotData and wallet to reach rare states,
 * and fixed seeds make the runs repeatable. The profile table, the report text and the panel
 * buttons are checked along the way.
 */
#include "simulator/simulator_run.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/slot_data.h"
#include "simulator/simulator_session.h"

namespace fr {
namespace {

// The name has to be a known one, because the lookup returns nullptr for others.
const SimulatorProfile& ProfileNamed(std::string_view name) {
  return *FindSimulatorProfile(name);
}

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(SimulatorProfiles, MachinesTargetsAndDefaults) {
  struct Case {
    const char* controller;
    const char* game;
    int64_t target;
    uint16_t bet;
  };
  for (const Case& c : std::vector<Case>{{"Game01Ctrl", "G01", 2'000'000, 10},
                                         {"Game02Ctrl", "G02", 2'000'000, 10},
                                         {"Game02Ctrl_n", "G03", 2'000'000, 10},
                                         {"Game03Ctrl", "G03", 2'000'000, 2},
                                         {"Game04Ctrl", "G04", 4'000'000, 10}}) {
    const SimulatorProfile* p = FindSimulatorProfile(c.controller);
    ASSERT_NE(p, nullptr) << c.controller;
    EXPECT_EQ(p->gameID, c.game);
    EXPECT_EQ(p->iteraction, c.target);
    EXPECT_EQ(p->bet, c.bet);
  }
  // Game02Ctrl_n plays G03 too, so this fixes which of the two controllers is taken when none is
  // named.
  EXPECT_EQ(DefaultSimulatorProfile("G03")->name, "Game03Ctrl");
  EXPECT_EQ(DefaultSimulatorProfile("G04")->name, "Game04Ctrl");
  EXPECT_EQ(DefaultSimulatorProfile("G05"), nullptr);
  // The lookup is case-sensitive.
  EXPECT_EQ(FindSimulatorProfile("game01ctrl"), nullptr);
  EXPECT_TRUE(ProfileNamed("Game04Ctrl").Resolves(SlotState::BONUS8));
  EXPECT_FALSE(ProfileNamed("Game04Ctrl").Resolves(SlotState::BONUS7));
  // BET is not a bonus state, so there is nothing for a pick to resolve in it.
  EXPECT_FALSE(ProfileNamed("Game02Ctrl").Resolves(SlotState::BET));
}

TEST(SimulatorRun, TopsUpOnlyBelow2000) {
  // One credit on either side of the limit: 1999 is topped up and 2000 is not.
  for (uint32_t start : {1999u, 2000u}) {
    SimulatorSession s(ProfileNamed("Game01Ctrl"), 7);
    ASSERT_TRUE(s.Ok());
    s.Wallet().credit = start;
    // With a single hand there is one bet and one result, so the final credit can be worked out
    // exactly.
    s.Run().SetTarget(1);
    s.Run().Start();
    s.Run().SetUpBet();
    ASSERT_EQ(s.Run().RunPasses(1000), SimStep::ENDED);
    ASSERT_EQ(s.Machine().GetData().hands, 1);
    const SlotResult* r = s.Machine().GetResult();
    ASSERT_NE(r, nullptr);
    // Before prizes, 1999 becomes 1999 + 10000 - 50 = 11949, and 2000 becomes 1950.
    const uint32_t topUp = start < 2000 ? 10000 : 0;
    // Bet 10 on each of the five lines.
    EXPECT_EQ(s.Wallet().credit, start + topUp - 50 + r->GetSlotPrize() + r->jackpotPrize) << start;
    // The top-up reaches the wallet only and is not counted as credits in.
    EXPECT_EQ(s.Machine().GetData().creditIn, 50);
  }
}

TEST(SimulatorRun, SetsTheControllersBet) {
  SimulatorSession classic(ProfileNamed("Game01Ctrl"), 1);
  classic.Run().Start();
  classic.Run().SetUpBet();
  const SlotData& d = classic.Machine().GetData();
  EXPECT_EQ(d.bet, 10);
  for (int line = 0; line < 5; ++line) EXPECT_EQ(d.lineBet[line], 10);
  // The price is the bet on all lines together: 5 times 10.
  EXPECT_EQ(classic.Machine().GetPrice(), 50u);
  EXPECT_TRUE(classic.Machine().IsSimulator());

  SimulatorSession halloween(ProfileNamed("Game02Ctrl_n"), 1);
  halloween.Run().Start();
  halloween.Run().SetUpBet();
  EXPECT_EQ(halloween.Run().Text(), "SIMULATOR. Wait 2000000 hands on bet 10 lines 25");
}

TEST(SimulatorRun, TargetAlreadyReachedEndsAtOnce) {
  SimulatorSession s(ProfileNamed("Game01Ctrl"), 1);
  // Puts the live hand counter at the profile's own target, so no pass is left to play and the end
  // text comes straight after the header.
  s.Machine().GetData().hands = 2'000'000;
  s.Run().Start();
  s.Run().SetUpBet();
  EXPECT_EQ(s.Run().RunPasses(1000), SimStep::ENDED);
  EXPECT_EQ(s.Run().Text(), "SIMULATOR. Wait 2000000 hands on bet 10\nEND.");
  EXPECT_EQ(s.Run().Passes(), 0);
  EXPECT_FALSE(s.Run().IsRunning());
}

TEST(SimulatorRun, CompleteRunPrintsTheLastLineAtTheTarget) {
  // Works on a copy, so the short target and interval stay within this test. 50 hands with a line
  // every 10 give the five bnPaid rows counted below.
  SimulatorProfile quick = ProfileNamed("Game02Ctrl");
  quick.iteraction = 50;
  quick.lineUpdateEvery = 10;
  SimulatorSession s(quick, 11);
  SimulatorRun& run = s.Run();
  run.Start();
  run.SetUpBet();
  SimStep step;
  int calls = 0;
  while ((step = run.RunPasses(7)) == SimStep::YIELD) {
    // YIELD means that the whole budget of 7 passes was used. 50 hands need at least 50 passes,
    // and picks in bonuses add more, so the loop yields more than five times.
    EXPECT_EQ(run.Passes() % 7, 0);
    ++calls;
  }
  EXPECT_EQ(step, SimStep::ENDED);
  EXPECT_GT(calls, 5);
  const SlotData& d = s.Machine().GetData();
  EXPECT_EQ(d.hands, 50);

  const std::string& text = run.Text();
  size_t lines = 0;
  // Each printed line holds this row once, and the search goes on one character after the last
  // match until none is left.
  for (size_t at = text.find("\n              bnPaid"); at != std::string::npos;
       at = text.find("\n              bnPaid", at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 5u);
  // The last print shows the final statistics, right before the end text.
  SimulatorReport last(quick, true);
  last.Header(50, 10, 25);
  const std::string header = last.Text();
  last.SimPrintLine(d);
  // Cutting off the header leaves just the line for the final data, to be compared with the end of
  // the run's text.
  const std::string lastLine = last.Text().substr(header.size());
  EXPECT_EQ(lastLine.rfind("\n50 ", 0), 0u);
  EXPECT_TRUE(EndsWith(text, lastLine + "\nEND.")) << text;
  EXPECT_EQ(text.rfind("SIMULATOR. Wait 50 hands on bet 10 lines 25\n10 ", 0), 0u) << text;
}

TEST(SimulatorRun, StopAndPause) {
  SimulatorSession s(ProfileNamed("Game01Ctrl"), 3);
  SimulatorRun& run = s.Run();
  // This refers to the machine's own data, so the hand count read through it moves with every
  // pass.
  const SlotData& d = s.Machine().GetData();
  run.Start();
  run.SetUpBet();
  ASSERT_EQ(run.RunPasses(10), SimStep::YIELD);
  EXPECT_EQ(d.hands, 10);  // the classic machine has no bonus: every pass is a hand

  // The mark is written at once by the toggle. RunPasses then returns PAUSED without playing,
  // however often it is called, and adds no further mark.
  run.TogglePause();
  EXPECT_TRUE(EndsWith(run.Text(), "\nPAUSED"));
  EXPECT_EQ(run.RunPasses(10), SimStep::PAUSED);
  EXPECT_EQ(run.RunPasses(10), SimStep::PAUSED);
  EXPECT_EQ(d.hands, 10);
  run.TogglePause();
  EXPECT_TRUE(EndsWith(run.Text(), "\nPAUSED CONTINUE"));
  EXPECT_EQ(run.RunPasses(10), SimStep::YIELD);
  EXPECT_EQ(d.hands, 20);

  // Stop only sets a request. The next RunPasses finds it before playing anything, so the count
  // stays at 20, and that call writes the end text.
  run.Stop();
  EXPECT_EQ(run.RunPasses(10), SimStep::ENDED);
  EXPECT_TRUE(EndsWith(run.Text(), "\nPAUSED CONTINUE\nEND for STOP."));
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(d.hands, 20);

  // Pausing while idle marks nothing, and the flag outlives the run: the next run plays its one
  // unchecked first pass and then waits.
  const std::string before = run.Text();
  run.TogglePause();
  EXPECT_EQ(run.Text(), before);
  run.Start();
  run.SetUpBet();
  EXPECT_EQ(run.RunPasses(10), SimStep::PAUSED);
  EXPECT_EQ(run.RunPasses(10), SimStep::PAUSED);
  EXPECT_EQ(d.hands, 21);
  // Unlike the pause flag, the stop request of the previous run does not carry over.
  EXPECT_FALSE(run.IsStopRequested());
}

TEST(SimulatorRun, PanelButtons) {
  const auto idle = SimulatorButtons(false);
  const auto running = SimulatorButtons(true);
  const std::array<std::string_view, 5> idleLabels{" ", " ", "Clear", "Pause\nUnpause", "START"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(idle[i].label, idleLabels[i]);
    // Clear (2) and START or STOP (4) can be used in both states, Pause (3) only during a run, and
    // the two blank buttons in neither.
    EXPECT_EQ(idle[i].enabled, i == 2 || i == 4) << i;
    EXPECT_EQ(running[i].enabled, i >= 2) << i;
  }
  EXPECT_EQ(running[4].label, "STOP");

  SimulatorSession s(ProfileNamed("Game01Ctrl"), 4);
  SimulatorRun& run = s.Run();
  EXPECT_FALSE(run.OnButtonClickSimulator(0));
  // An index outside the panel is ignored like a blank button. In this test true comes back only
  // for START, because the caller then has to go through Start and SetUpBet itself.
  EXPECT_FALSE(run.OnButtonClickSimulator(9999));
  EXPECT_TRUE(run.OnButtonClickSimulator(4));  // START: the screen begins its sequence
  run.Start();
  run.SetUpBet();
  EXPECT_FALSE(run.OnButtonClickSimulator(4));  // STOP
  EXPECT_TRUE(run.IsStopRequested());
  EXPECT_FALSE(run.OnButtonClickSimulator(3));
  EXPECT_TRUE(run.IsPaused());
  EXPECT_FALSE(run.OnButtonClickSimulator(2));
  EXPECT_EQ(run.Text(), "");
  // Stop and pause are both set here, and stop wins: the run ends instead of waiting. Since Clear
  // emptied the text, only the end text is left in it.
  EXPECT_EQ(run.RunPasses(1000), SimStep::ENDED);
  EXPECT_EQ(run.Text(), "\nEND for STOP.");
}

TEST(SimulatorRun, CountersKeepCountingPastTheirWrap) {
  SimulatorProfile quick = ProfileNamed("Game01Ctrl");
  // The classic machine plays one hand per pass, so the first two calls below bring it to 20
  // hands.
  quick.iteraction = 20;
  quick.lineUpdateEvery = 10;
  SimulatorSession s(quick, 6);
  SimulatorRun& run = s.Run();
  SlotData& d = s.Machine().GetData();
  run.Start();
  run.SetUpBet();
  // A long run's jackpot counters, just below 2^32.
  d.jackpotCount[0] = 4'294'967'295u;
  d.creditOutJackpot[0] = 4'294'967'290u;
  ASSERT_EQ(run.RunPasses(10), SimStep::YIELD);
  ASSERT_EQ(run.RunPasses(10), SimStep::YIELD);  // prints the line at 10 hands
  EXPECT_NE(run.Text().find(" JpQd 4294967295 "), std::string::npos) << run.Text();
  // One more jackpot of 100 credits: both 32-bit counters wrap.
  d.jackpotCount[0] += 1;
  // The fields now hold 0 and 94, which is 4294967390 - 2^32. The run's own totals have to count
  // the steps of 1 and 100 on from the earlier values instead of copying the fields.
  d.creditOutJackpot[0] += 100;
  // The target of 20 hands is already reached, so this call prints the last line, with the changed
  // counters, and ends.
  ASSERT_EQ(run.RunPasses(10), SimStep::ENDED);
  // 20 hands at 50 credits each are 1000 credits in.
  EXPECT_NE(run.Text().find("\n20 1000 "), std::string::npos) << run.Text();
  EXPECT_NE(run.Text().find(" JpQd 4294967296 "), std::string::npos) << run.Text();
  EXPECT_EQ(run.Stats().jackpotCount[0], 4'294'967'296);
  EXPECT_EQ(run.Stats().creditOutJackpot[0], 4'294'967'390);
}

TEST(SimulatorRun, ContinuesTowardsTheSameTarget) {
  SimulatorProfile quick = ProfileNamed("Game01Ctrl");
  quick.iteraction = 30;
  quick.lineUpdateEvery = 10;
  SimulatorSession s(quick, 5);
  SimulatorRun& run = s.Run();
  run.Start();
  run.SetUpBet();
  // 15 hands lie past the line at 10 and short of the one at 20, so the second run has to pick up
  // in the middle of an interval.
  run.RunPasses(15);
  run.Stop();
  // Plays nothing: this call is needed for the run to notice the stop and end before it is started
  // again.
  run.RunPasses(15);
  run.ClearReport();
  EXPECT_EQ(run.Text(), "");
  // The hands stay with the machine across runs, so 15 remain until the target of 30.
  run.Start();
  run.SetUpBet();
  while (run.RunPasses(1000) != SimStep::ENDED) {
  }
  EXPECT_EQ(s.Machine().GetData().hands, 30);
  // Lines at 20 and 30 only: 10 was printed by the first run.
  const std::string& text = run.Text();
  EXPECT_EQ(text.find("\n10 "), std::string::npos) << text;
  EXPECT_NE(text.find("\n20 "), std::string::npos) << text;
  EXPECT_TRUE(EndsWith(text, "\nEND.")) << text;
}

// Also past 2^31 hands, where the low 32 bits of the count read as a negative number.
class BonusPicks : public ::testing::TestWithParam<int64_t> {};

TEST_P(BonusPicks, FollowTheirPositionRules) {
  SimulatorSession s(ProfileNamed("Game02Ctrl"), 2024);
  SimulatorRun& run = s.Run();
  SlotData& d = s.Machine().GetData();
  // The count is set before Start, and the target is placed a million hands beyond it to bound the
  // wait for enough bonuses.
  d.hands = GetParam();
  const int64_t limit = d.hands + 1'000'000;
  run.SetTarget(limit);
  run.Start();
  run.SetUpBet();

  // Single passes, so that every pick can be watched.
  int bonus1Seen = 0;
  int bonus2Seen = 0;
  while (bonus1Seen < 2 || bonus2Seen < 3) {
    ASSERT_LT(d.hands, limit) << "bonuses 1 and 2 came too seldom";
    if (d.state == SlotState::BONUS1) {
      // Bonus 1 opens boxes 0, 1, 2, ... in turn.
      ++bonus1Seen;
      for (int k = 0; d.state == SlotState::BONUS1; ++k) {
        // There are 12 boxes, so this bound ends the test if the bonus does not close.
        ASSERT_LT(k, 12);
        run.RunPasses(1);
        // After pass k, box k is filled and all later ones are still zero, which shows that the
        // boxes are opened in order.
        EXPECT_NE(d.bonusValues[k], 0) << k;
        for (int j = k + 1; j < 12; ++j) EXPECT_EQ(d.bonusValues[j], 0) << k << " " << j;
      }
    } else if (d.state == SlotState::BONUS2) {
      // Bonuses 2 and 3 take the item at hands mod 5: the bonus pays that item's value.
      ++bonus2Seen;
      // Kept from before the picks, as it decides the item. For 3000000000 hands the item is 0,
      // whereas the low 32 bits read as -1294967296 would give -1, which is no index.
      const int64_t hands = d.hands;
      // The prize is the bet of 10 times the multiplier times the chosen value.
      const uint32_t unit = 10u * s.Machine().GetResult()->bonusMultiplier;
      // Bonus 2 may lead on into bonus 3, so both states count as one round with at most two
      // picks.
      for (int picks = 0; d.state == SlotState::BONUS2 || d.state == SlotState::BONUS3; ++picks) {
        ASSERT_LT(picks, 2) << "the pick was refused";
        run.RunPasses(1);
      }
      EXPECT_EQ(d.hands, hands);
      EXPECT_EQ(s.Machine().GetResult()->bonusPrize,
                unit * static_cast<uint32_t>(d.bonusValues[static_cast<size_t>(hands % 5)]));
    } else {
      run.RunPasses(1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SimulatorRun, BonusPicks, ::testing::Values(0, 3'000'000'000));

TEST(SimulatorRun, PayoutsAddUpToCreditOut) {
  SimulatorSession s(ProfileNamed("Game04Ctrl"), 99);
  s.Run().SetTarget(20'000);
  s.Run().Start();
  s.Run().SetUpBet();
  while (s.Run().RunPasses(1000) != SimStep::ENDED) {
  }
  const SlotData& d = s.Machine().GetData();
  const SimHandPayouts p = s.Run().Payouts();
  EXPECT_EQ(p.hands, d.hands);
  // Pay-outs are whole credits, and a double holds such sums exactly up to 2^53, so the comparison
  // needs no tolerance.
  EXPECT_EQ(p.sum, static_cast<double>(d.creditOut));
  EXPECT_GT(p.largest, 0);
  EXPECT_GE(p.sumSquares, p.sum);  // every pay-out is a whole number of credits
}

}  // namespace
}  // namespace fr
