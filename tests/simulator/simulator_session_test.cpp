/*
 * Checks that a run split into shares yields one report for the whole. PlaySimulatorShare plays
 * one share's part of the hands and passes statistics to a line callback, SimLineSums adds these
 * up over the shares, and SplitReportText makes the text from both. The last two tests cover a
 * share that is stopped from outside and one that cannot go on.
 */
#include "simulator/simulator_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fr {
namespace {

SimulatorProfile Quick(std::string_view controller, int64_t every) {
  SimulatorProfile p = *FindSimulatorProfile(controller);
  p.lineUpdateEvery = every;
  return p;
}

struct Split {
  std::vector<SimShareResult> shares;
  SimLineSums lines;
};

// Plays the shares one after the other, summing their lines.
Split PlayShares(const SimulatorProfile& p, int64_t hands, int shares, uint64_t seed) {
  Split split{{}, SimLineSums(shares)};
  for (int i = 0; i < shares; ++i) {
    // Share i plays with seed + i, so no two shares of a run have the same seed, and the callback
    // adds each share's figures for line k to the common sums.
    split.shares.push_back(PlaySimulatorShare(
        p, hands, i, shares, seed + static_cast<uint64_t>(i), false, nullptr,
        [&split](int64_t k, const SimStats& stats) { split.lines.Add(k, stats); }));
  }
  return split;
}

std::string Text(const SimulatorProfile& p, int64_t hands, const Split& split) {
  return SplitReportText(p, hands, split.shares, split.lines);
}

TEST(SimulatorSplit, OneShareGivesTheScreensOwnReport) {
  for (const char* controller : {"Game02Ctrl", "Game04Ctrl"}) {
    const SimulatorProfile p = Quick(controller, 100);
    // Share 0 of 1 uses the plain seed 42 on both routes, so the summed route has to give the same
    // text as the direct one.
    const SimShareResult direct = PlaySimulatorShare(p, 1000, 0, 1, 42, true, nullptr, nullptr);
    ASSERT_FALSE(direct.text.empty());
    EXPECT_EQ(Text(p, 1000, PlayShares(p, 1000, 1, 42)), direct.text) << controller;
    EXPECT_EQ(direct.stats.hands, 1000);
  }
}

TEST(SimulatorSplit, SharesAddUpToLinesOfTheWholeRun) {
  const SimulatorProfile p = Quick("Game01Ctrl", 10);
  // 95 divides neither by 3 shares nor by the interval of 10, so the shares are uneven and there
  // are lines at 10 to 90 but none at 95.
  const Split split = PlayShares(p, 95, 3, 7);
  const auto& shares = split.shares;
  int64_t hands = 0;
  for (const auto& s : shares) hands += s.stats.hands;
  EXPECT_EQ(hands, 95);
  EXPECT_EQ(MergedStats(shares).hands, 95);
  EXPECT_EQ(MergedPayouts(shares).hands, 95);
  EXPECT_EQ(MergedPayouts(shares).sum, static_cast<double>(MergedStats(shares).creditOut));

  const std::string text = Text(p, 95, split);
  EXPECT_EQ(text.rfind("SIMULATOR. Wait 95 hands on bet 10\n10 ", 0), 0u) << text;
  for (int k = 1; k <= 9; ++k) {
    EXPECT_NE(text.find("\n" + std::to_string(10 * k) + " " + std::to_string(500 * k) + " "),
              std::string::npos)
        << k << "\n"
        << text;
  }
  EXPECT_EQ(text.find("\n95 "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 5), "\nEND.");

  // The same seeds give the same report.
  EXPECT_EQ(Text(p, 95, PlayShares(p, 95, 3, 7)), text);
  EXPECT_NE(Text(p, 95, PlayShares(p, 95, 3, 8)), text);
}

TEST(SimulatorSplit, StopEndsAShareEarly) {
  const SimulatorProfile p = Quick("Game01Ctrl", 100'000);
  int calls = 0;
  // The callback returns false on its very first call, as 1 < 1 is false, and that asks the share
  // to stop.
  const SimShareResult r = PlaySimulatorShare(
      p, 10'000'000, 0, 1, 1, true, [&calls](int64_t) { return ++calls < 1; }, nullptr);
  EXPECT_TRUE(r.stopped);
  EXPECT_LT(r.stats.hands, 10'000'000);
  EXPECT_EQ(r.text.substr(r.text.size() - 14), "\nEND for STOP.");
}

TEST(SimulatorSplit, ABonusNobodyPicksStallsTheShareInsteadOfHanging) {
  SimulatorProfile noPicks = Quick("Game02Ctrl", 100'000);
  // With no bonus resolved, the machine stays in the first one it reaches, and the share has to
  // notice that and return.
  noPicks.resolvedBonuses = 0;
  const SimShareResult r = PlaySimulatorShare(noPicks, 10'000'000, 0, 1, 1, true, nullptr, nullptr);
  EXPECT_TRUE(r.stalled);
  EXPECT_GE(r.stalledState, static_cast<int>(SlotState::BONUS1));
  EXPECT_LT(r.stats.hands, 100'000);
}

}  // namespace
}  // namespace fr
