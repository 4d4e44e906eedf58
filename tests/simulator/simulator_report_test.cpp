/*
 * Pins the simulator report's text, from single numbers up to whole reports. Hand-built SlotData
 * samples go through SimPrintLine on a SimulatorReport made for a controller's profile, and the
 * resulting text is compared character for character. Header comes first, and lines and the end
 * text then follow it, except in the Game04Ctrl layout, where a print rebuilds the text from a
 * kept list of short lines. The last test adds up SimStats to show sums that go beyond 32 bits.
 */
#include "simulator/simulator_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/slot_data.h"
#include "simulator/simulator_profile.h"

namespace fr {
namespace {

const SimulatorProfile& Profile(std::string_view name) {
  const SimulatorProfile* p = FindSimulatorProfile(name);
  EXPECT_NE(p, nullptr) << name;
  return *p;
}

TEST(SimulatorNumbers, PatternsRoundLikeTheReport) {
  struct Case {
    double value;
    const char* hash;
    const char* zero;
  };
  // HASH drops trailing zeros and a zero whole part, while ZERO keeps at least one whole digit and
  // two decimals. So 0.0049, which rounds to zero, gives an empty string under HASH and 0.00 under
  // ZERO.
  const std::vector<Case> cases = {
      {12.345, "12.35", "12.35"},  // binary 12.34499..., rounded at 15 digits first
      {1.005, "1.01", "1.01"},
      {0.125, ".13", "0.13"},  // ties away from zero
      {0.5, ".5", "0.50"},
      {0.25, ".25", "0.25"},
      {97, "97", "97.00"},
      {99.999, "100", "100.00"},  // the carry reaches the whole part
      {0.005, ".01", "0.01"},
      {0.0049, "", "0.00"},
      {0, "", "0.00"},
      {-0.004, "", "0.00"},  // rounds to zero: no minus sign
      {-150, "-150", "-150.00"},
      {-0.125, "-.13", "-0.13"},
      {200.0 / 3.0, "66.67", "66.67"},
      {123456789.125, "123456789.13", "123456789.13"},
      {1e16, "10000000000000000", "10000000000000000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, SimNumberPattern::HASH), c.hash) << c.value;
    EXPECT_EQ(FormatNumber(c.value, SimNumberPattern::ZERO), c.zero) << c.value;
  }
}

TEST(SimulatorNumbers, PerAndDivAreZeroForAnEmptyWorld) {
  // A zero divisor gives 0 instead of infinity or NaN, so that a ratio over no hands or no credits
  // can still be printed. GetPer also scales by 100: 1 of 8 is 12.5.
  EXPECT_EQ(GetPer(5, 0), 0.0);
  EXPECT_EQ(GetDiv(5, 0), 0.0);
  EXPECT_DOUBLE_EQ(GetPer(1, 8), 12.5);
  EXPECT_DOUBLE_EQ(GetDiv(1000, 8), 125.0);
  // The same figures as LosingHouse below: 500 credits in less 1250 out is -750, and -750 / 500 is
  // -150 per cent.
  EXPECT_EQ(GetPerStr(-750, 500, SimNumberPattern::HASH), "-150");
  EXPECT_EQ(GetDivStr(7, 0, SimNumberPattern::ZERO), "0.00");
}

// A G02-like machine after 100000 hands: every bonus came but bonus 4, all three jackpot
// levels exist, the sena paid.
SlotData BonusMachine() {
  // The amounts are round so that the shares can be checked by hand. Bonus 1 came 100 times in
  // 100000 hands, once in 1000, and paid 240000 of 24000000 credits, which is 1.00 per cent. Index
  // 3 is the bonus 4 that never came.
  SlotData d;
  d.hands = 100000;
  d.creditIn = 25'000'000;
  d.creditOut = 24'000'000;
  d.handsWithPrize = 30000;
  d.bonusCount = {100, 50, 20, 0, 25, 0, 10, 0, 0, 0};
  d.creditOutBonus = {240000, 480000, 120000, 0, 60000, 0, 24000, 0, 0, 0};
  d.jackpotCount = {2, 1, 0, 0, 0};
  d.creditOutJackpot = {48000, 240000, 0, 0, 0};
  d.senaCount = 3;
  d.creditOutSena = 12000;
  return d;
}

// Keeps 750000 of 10000000 credits, which is 7.5 per cent. Its single jackpot of 100000 is
// measured against the credits paid out: 100000 / 9250000 gives 1.08 per cent.
SlotData ClassicMachine() {
  SlotData d;
  d.hands = 200000;
  d.creditIn = 10'000'000;
  d.creditOut = 9'250'000;
  d.handsWithPrize = 50000;
  d.jackpotCount[0] = 1;
  d.creditOutJackpot[0] = 100000;
  return d;
}

// Pays more than it takes, never paid a jackpot.
SlotData LosingHouse() {
  SlotData d;
  d.hands = 10;
  d.creditIn = 500;
  d.creditOut = 1250;
  d.handsWithPrize = 1;
  return d;
}

// Shares below 1 per cent.
SlotData SmallShares() {
  SlotData d;
  d.hands = 1000;
  d.creditIn = 50000;
  // The house keeps 125 of 50000 credits, .25 per cent, and 5 winning hands in 1000 are .5 per
  // cent, so both shares print without a whole digit.
  d.creditOut = 49875;
  d.handsWithPrize = 5;
  return d;
}

// Only indices 2 and 7 hold bonuses. 100000 hands over 80 + 120 bonuses is the (500) in the detail
// line, followed by 100000 / 80 = 1250 and 100000 / 120 = 833.33. Their pay-outs are 5 and 10 per
// cent of the credits out, the [5 10].
SlotData TurfMachine() {
  SlotData d;
  d.hands = 100000;
  d.creditIn = 20'000'000;
  d.creditOut = 18'500'000;
  d.handsWithPrize = 25000;
  d.bonusCount[2] = 80;
  d.bonusCount[7] = 120;
  d.creditOutBonus[2] = 925000;
  d.creditOutBonus[7] = 1'850'000;
  d.jackpotCount[0] = 1;
  d.creditOutJackpot[0] = 185000;
  return d;
}

TEST(SimulatorReport, LinesOfEachLayout) {
  struct Case {
    const char* controller;
    // Of the two controllers that print BonusMachine with two fixed decimals, only the row with
    // this flag set ends in a SENA part.
    bool useSena;
    SlotData data;
    std::string line;
  };
  // For BonusMachine the Game02Ctrl layout prints bonus indices 0 to 4 and 6: 100000 hands over
  // 205 bonuses is 487.80, and their 924000 credits are 3.85 per cent of the credits out.
  // Game03Ctrl leaves index 6 out of columns and totals alike, so the same data gives 195 bonuses,
  // 512.82 and 3.75.
  const std::vector<Case> cases = {
      {"Game01Ctrl", false, ClassicMachine(),
       "\n200000 10000000 9250000 (750000) 7.5 wPrz 25 JpQd 1 1.08"},
      // No jackpot: the share after the count is written as nothing.
      {"Game01Ctrl", false, LosingHouse(), "\n10 500 1250 (-750) -150 wPrz 10 JpQd 0 "},
      {"Game01Ctrl", false, SmallShares(), "\n1000 50000 49875 (125) .25 wPrz .5 JpQd 0 "},
      {"Game02Ctrl", true, BonusMachine(),
       "\n100000 25000000 24000000 (1000000) 4.00 wPrz 30.00"
       " bnFreq 1000.00 2000.00 5000.00 0.00 4000.00 10000.00 (487.80)"
       "\n              bnPaid 1.00 2.00 0.50 0.00 0.25 0.10 (3.85)"
       " J1 2 0.20 J2 1 1.00 J3 0 0.00 SENA 3 0.05"},
      {"Game02Ctrl_n", false, BonusMachine(),
       "\n100000 25000000 24000000 (1000000) 4.00 wPrz 30.00"
       " bnFreq 1000.00 2000.00 5000.00 0.00 4000.00 10000.00 (487.80)"
       "\n              bnPaid 1.00 2.00 0.50 0.00 0.25 0.10 (3.85)"
       " J1 2 0.20 J2 1 1.00 J3 0 0.00"},
      {"Game02Ctrl", false, LosingHouse(),
       "\n10 500 1250 (-750) -150.00 wPrz 10.00"
       " bnFreq 0.00 0.00 0.00 0.00 0.00 0.00 (0.00)"
       "\n              bnPaid 0.00 0.00 0.00 0.00 0.00 0.00 ()"
       " J1 0 0.00 J2 0 0.00 J3 0 0.00"},
      {"Game03Ctrl", false, BonusMachine(),
       "\n100000 25000000 24000000 (1000000) 4 wPrz 30"
       " bnGone 1000 2000 5000  4000 (512.82)"
       "\n              bnPaid 1 2 .5  .25 (3.75) J1 2 .2 J2 1 1 J3 0 "},
  };
  for (const auto& c : cases) {
    SimulatorReport report(Profile(c.controller), c.useSena);
    report.Header(2'000'000, 10, 25);
    // The text is copied before the print, so that each case checks both that the header stays and
    // what exactly is appended.
    const std::string header = report.Text();
    report.SimPrintLine(c.data);
    EXPECT_EQ(report.Text(), header + c.line) << c.controller;
  }
}

TEST(SimulatorReport, HeadersAndEnds) {
  SimulatorReport classic(Profile("Game01Ctrl"), false);
  // A new report already holds a placeholder text, which Header replaces rather than extends.
  EXPECT_EQ(classic.Text(), "SUMULATOR.");
  classic.Header(2'000'000, 10, 5);
  EXPECT_EQ(classic.Text(), "SIMULATOR. Wait 2000000 hands on bet 10");
  classic.End(false);
  EXPECT_EQ(classic.Text(), "SIMULATOR. Wait 2000000 hands on bet 10\nEND.");

  // The two Game02 controllers name the number of lines in their header. Game01Ctrl and Game03Ctrl
  // are given one as well and leave it out.
  SimulatorReport amazon(Profile("Game02Ctrl"), true);
  amazon.Header(2'000'000, 10, 25);
  amazon.End(true);
  EXPECT_EQ(amazon.Text(), "SIMULATOR. Wait 2000000 hands on bet 10 lines 25\nEND for STOP.");
  SimulatorReport halloween(Profile("Game02Ctrl_n"), false);
  halloween.Header(7, 10, 25);
  EXPECT_EQ(halloween.Text(), "SIMULATOR. Wait 7 hands on bet 10 lines 25");
  SimulatorReport game03(Profile("Game03Ctrl"), false);
  game03.Header(2'000'000, 2, 25);
  EXPECT_EQ(game03.Text(), "SIMULATOR. Wait 2000000 hands on bet 2");
}

TEST(SimulatorReport, TurfListKeepsEveryShortLineAndTheLatestDetail) {
  SimulatorReport report(Profile("Game04Ctrl"), false);
  report.Header(4'000'000, 10, 20);
  EXPECT_EQ(report.Text(), "SIMULATOR. Wait 4000000 hands on bet 10");

  // The short line stays in the list, while the detail after it belongs to the latest print only.
  // The header is gone as soon as the first print rebuilds the text.
  const std::string first = "100000 20000000 18500000 (1500000) 7.5 J1 1";
  report.SimPrintLine(TurfMachine());
  EXPECT_EQ(report.Text(), first +
                               "\n WithPrirze 25 bnGone (500)  1250  833.33 [5 10] 80"
                               "\n J1 1 1");

  // Nothing played but the hands: every share and ratio is empty.
  SlotData idle;
  idle.hands = 200000;
  // Zero prints as nothing here, but the blanks and brackets around each field stay, hence the
  // runs of spaces.
  const std::string idleDetail = "\n WithPrirze  bnGone ()     [ ] 0\n J1 0 ";
  const std::string second = "200000 0 0 (0)  J1 0";
  report.SimPrintLine(idle);
  EXPECT_EQ(report.Text(), first + "\n" + second + idleDetail);

  // A pause mark is replaced with the rest of the text at the next print.
  report.Append("\nPAUSED");
  idle.hands = 300000;
  const std::string third = "300000 0 0 (0)  J1 0";
  report.SimPrintLine(idle);
  EXPECT_EQ(report.Text(), first + "\n" + second + "\n" + third + idleDetail);

  // Clear empties the text only: the next print shows the whole list again.
  report.Clear();
  EXPECT_EQ(report.Text(), "");
  idle.hands = 400000;
  const std::string fourth = "400000 0 0 (0)  J1 0";
  report.SimPrintLine(idle);
  EXPECT_EQ(report.Text(), first + "\n" + second + "\n" + third + "\n" + fourth + idleDetail);
  // SimList gives the short lines alone, without the detail that Text adds at the end.
  EXPECT_EQ(report.SimList(), first + "\n" + second + "\n" + third + "\n" + fourth);

  // A new run starts a new list.
  report.Header(4'000'000, 10, 20);
  report.SimPrintLine(idle);
  EXPECT_EQ(report.Text(), fourth + idleDetail);
}

// These layouts keep no list, so after Clear a print adds its line to an empty text, leading
// newline included, and the header does not come back.
TEST(SimulatorReport, OtherLayoutsAppendAfterClear) {
  SimulatorReport report(Profile("Game01Ctrl"), false);
  report.Header(2'000'000, 10, 5);
  report.Clear();
  report.SimPrintLine(LosingHouse());
  EXPECT_EQ(report.Text(), "\n10 500 1250 (-750) -150 wPrz 10 JpQd 0 ");
}

TEST(SimulatorStats, SumsWithoutTheEngineFieldsOverflowing) {
  SlotData big;
  // Twice 4000000000 is 8000000000, more than the 4294967295 a 32-bit field can hold, so the
  // values have to be widened before they are added.
  big.creditOutJackpot[0] = 4'000'000'000u;
  big.jackpotCount[0] = 3;
  big.hands = 5;
  SimStats sum = SimStats::From(big);
  sum += SimStats::From(big);
  EXPECT_EQ(sum.creditOutJackpot[0], 8'000'000'000);
  EXPECT_EQ(sum.jackpotCount[0], 6);
  EXPECT_EQ(sum.hands, 10);
}

}  // namespace
}  // namespace fr
