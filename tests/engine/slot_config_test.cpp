/*
 * Checks how a slot configuration is filled, accepted or refused, and then used to turn draws into
 * icons. Most tests take a small working configuration, change its public fields or prize table,
 * and call Init, which validates the whole and works out the values derived from it. Init may be
 * called again after each change, and has to be for the derived values to follow. A refusal is a
 * return of -1 with the reason as the last log line, which is why the tests look at the back of
 * the log.
 */
#include "engine/slot_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_rig.h"
#include "platform/log.h"

namespace fr::test {
namespace {

// The first argument sits in the low 16 bits, the third starts at bit 16 and the second at bit 24.
// So (0, 4, 1) is 4 * 16,777,216 + 65,536 = 67,174,400.
TEST(SlotConfig, PrizeItemPacksValueMultiplierAndBonus) {
  EXPECT_EQ(SlotConfig::PrizeItem(2000, 102, 0), 1'711'278'032u);
  EXPECT_EQ(SlotConfig::PrizeItem(0, 7, 0), 117'440'512u);
  EXPECT_EQ(SlotConfig::PrizeItem(1500, 101, 0), 1'694'500'316u);
  EXPECT_EQ(SlotConfig::PrizeItem(0, 4, 1), 67'174'400u);
}

// Twenty rows is the largest table. A refused size changes nothing: an existing table survives,
// and a configuration without one still has none.
TEST(SlotConfig, PrizeTableSizeLimit) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log, 10);
  c.CreateEmptyPrizeTable(21);  // refused: the earlier 10-row table stays
  ASSERT_TRUE(c.GetPrizeTable().has_value());
  EXPECT_EQ(c.GetPrizeTable()->size(), 10u);

  SlotConfig fresh(log);
  fresh.CreateEmptyPrizeTable(21);
  EXPECT_FALSE(fresh.GetPrizeTable().has_value());
  // Icons and lines are filled in so that Init gets past their checks and the missing table is
  // what it reports.
  fresh.iconFrequence.assign(21, 1);
  fresh.lines = {{1, 1, 1, 1, 1}};
  EXPECT_EQ(fresh.Init(), -1);
  EXPECT_EQ(log.Lines().back(), "No prizeTable definition");

  fresh.CreateEmptyPrizeTable(20);
  ASSERT_TRUE(fresh.GetPrizeTable().has_value());
  EXPECT_EQ(fresh.GetPrizeTable()->size(), 20u);
  EXPECT_EQ((*fresh.GetPrizeTable())[19].size(), 13u);
}

// Tries the positions just outside the ten rows on either side. Each of the three writers logs the
// error and leaves the table as it was, and the error is remembered, so Init fails although the
// table itself is still sound.
TEST(SlotConfig, WriteOutsideTheTableIsRecordedAndFailsInit) {
  for (int pos : {-1, 10}) {
    CapturingLog log;
    SlotConfig c = SimpleConfig(log, 10);
    c.AddCommonPrize(pos, 1, 2, 3, 4, 5);
    c.AddExtraPrize(pos, 1, 2, 3, 4, 5);
    c.AddVerticalPrize(pos, 1, 2, 3);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("Wrong prizeTable index"));
    for (const auto& row : *c.GetPrizeTable()) {
      for (uint32_t e : row) EXPECT_EQ(e, 0u);
    }
    EXPECT_EQ(c.Init(), -1);
    EXPECT_EQ(log.Lines().back(), "Config has error");
  }
  CapturingLog log;
  SlotConfig noTable(log);
  noTable.AddCommonPrize(0, 1, 2, 3, 4, 5);
  EXPECT_TRUE(log.Contains("Wrong prizeTable index"));
}

// A row has 13 columns: common prizes in 0 to 4, extra prizes in 5 to 9 and vertical ones in 10 to
// 12. The values 1 to 13 make each column hold its index plus one, so a shifted or swapped column
// shows.
TEST(SlotConfig, WritersFillTheirColumns) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log, 3);
  c.AddCommonPrize(1, 1, 2, 3, 4, 5);
  c.AddExtraPrize(1, 6, 7, 8, 9, 10);
  c.AddVerticalPrize(1, 11, 12, 13);
  const auto& row = (*c.GetPrizeTable())[1];
  for (int col = 0; col < 13; ++col) EXPECT_EQ(row[col], static_cast<uint32_t>(col + 1));
  for (uint32_t e : (*c.GetPrizeTable())[0]) EXPECT_EQ(e, 0u);
}

struct InitCase {
  const char* name;
  std::function<void(SlotConfig&)> breakIt;
  const char* message;
};

TEST(SlotConfig, InitRefusesBrokenDefinitionsWithTheirMessage) {
  // Each case has to pass the checks made before its own. With 21 lines the vertical start moves
  // to 21 as well, or the rule about vertical lines at the end would answer first. The last
  // weights add up to 4,000,000,008, which still fits 32 unsigned bits but is refused.
  const InitCase cases[] = {
      {"jackpot count", [](SlotConfig& c) { c.jackpotCount = 6; }, "Jackpot count error"},
      {"no icons", [](SlotConfig& c) { c.iconFrequence.clear(); }, "No icons frequency"},
      {"no lines", [](SlotConfig& c) { c.lines.clear(); }, "No lines definitions"},
      {"icon count", [](SlotConfig& c) { c.iconFrequence.pop_back(); }, "Icon count no match"},
      {"vertical not at the end", [](SlotConfig& c) { c.verticalLinesStart = 4; },
       "This version accept only vertical lines at the end"},
      {"too many lines",
       [](SlotConfig& c) {
         c.lines.resize(21, {1, 1, 1, 1, 1});
         c.verticalLinesStart = 21;
       },
       "Too many lines: at most 25 with the vertical lines"},
      {"line row", [](SlotConfig& c) { c.lines[2][3] = 3; }, "Line row outside 0 to 2"},
      {"jackpot arrays",
       [](SlotConfig& c) {
         c.jackpotCount = 3;
         c.jackpotMin = {1, 2};
       },
       "Jackpot arrays shorter than jackpot count"},
      {"not repeat",
       [](SlotConfig& c) {
         c.shuffleMode = SlotShuffle::NOT_REPEAT;
         c.iconFrequence = {5, 0, 0, 0, 0, 0, 0, 0, 0, 7};
       },
       "Not repeat shuffle needs three icons of nonzero weight"},
      {"weight sum",
       [](SlotConfig& c) {
         c.iconFrequence = {2'000'000'000, 2'000'000'000, 1, 1, 1, 1, 1, 1, 1, 1};
       },
       "Icon frequency sum too large"},
  };
  for (const InitCase& k : cases) {
    SCOPED_TRACE(k.name);
    CapturingLog log;
    SlotConfig c = SimpleConfig(log);
    // Init must succeed before the change, which proves that the refusal below comes from the
    // change alone.
    ASSERT_EQ(c.Init(), 0);
    k.breakIt(c);
    EXPECT_EQ(c.Init(), -1);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back(), k.message);
  }
}

// The line count is worked out from the current fields, without a call to Init. Vertical lines add
// five when they start right after the last ordinary line: 20 + 5 = 25. A start of 19 falls among
// the 20 lines and is refused.
TEST(SlotConfig, LineMaxAndVerticalLines) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  EXPECT_EQ(c.GetLineMax(), 5);
  c.lines.resize(20, {1, 1, 1, 1, 1});
  c.verticalLinesStart = 20;
  EXPECT_EQ(c.GetLineMax(), 25);
  EXPECT_EQ(c.Init(), 0);
  c.verticalLinesStart = 19;
  EXPECT_EQ(c.Init(), -1);
  EXPECT_EQ(log.Lines().back(), "This version accept only vertical lines at the end");
}

TEST(SlotConfig, InitFindsAnyPositionAndCenterThreePrizes) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  ASSERT_EQ(c.Init(), 0);
  EXPECT_FALSE(c.GetHasAny());
  EXPECT_FALSE(c.GetCenterThree());
  EXPECT_EQ(c.GetIconFrequenceSum(), 10u);

  // The two flags are found by Init from nonzero extra prizes. The third extra value sets just the
  // first flag; the fifth, added below, sets the second.
  c.AddExtraPrize(4, 0, 0, 10, 0, 0);
  ASSERT_EQ(c.Init(), 0);
  EXPECT_TRUE(c.GetHasAny());
  EXPECT_FALSE(c.GetCenterThree());

  c.AddExtraPrize(6, 0, 0, 0, 0, 5);
  ASSERT_EQ(c.Init(), 0);
  EXPECT_TRUE(c.GetCenterThree());
}

// Icons own consecutive ranges of draws as long as their weights. With 7, 20, 25, 30, 35 and 40
// the sum is 157: draws 0 to 6 give icon 0, 7 is the first of icon 1, and 156 is the last of icon
// 5.
TEST(SlotConfig, LookupDrawMatchesTheLinearRule) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log, 6);
  c.iconFrequence = {7, 20, 25, 30, 35, 40};
  ASSERT_EQ(c.Init(), 0);
  EXPECT_EQ(c.IconForDraw(6), 0);
  EXPECT_EQ(c.IconForDraw(7), 1);
  EXPECT_EQ(c.IconForDraw(156), 5);
  for (uint32_t r = 0; r < c.GetIconFrequenceSum(); ++r) {
    ASSERT_EQ(c.IconForDraw(r), c.IconForDrawLinear(r)) << r;
  }
  // Weights too large for a table use the linear rule itself; zero weights are never drawn.
  c.iconFrequence = {100'000, 0, 1, 100'000, 5, 7};
  ASSERT_EQ(c.Init(), 0);
  EXPECT_EQ(c.IconForDraw(99'999), 0);
  // Icon 1 has weight 0 and so no range: draw 100,000, the first after icon 0, goes to icon 2. Its
  // weight of 1 covers that draw only, and icon 3 begins at 100,001.
  EXPECT_EQ(c.IconForDraw(100'000), 2);
  EXPECT_EQ(c.IconForDraw(100'001), 3);
  EXPECT_EQ(c.IconForDraw(200'012), 5);
}

}  // namespace
}  // namespace fr::test
