/*
 * Pins down how a SlotResult gathers the wins of one hand. AddPrize takes a line, a win type, an
 * icon and its count, a packed table entry and a cell mask; it fills that line and merges the
 * bonus or jackpot into fields the whole result shares. Wins that cannot stand together set
 * hasError and leave what was stored before. GetSlotPrize and GetPrize then apply the bets to the
 * stored values.
 */
#include "engine/slot_result.h"

#include <gtest/gtest.h>

namespace fr {
namespace {

// Packs value, id and multiplier into one entry: P(5, 2, 1) is value 5 with bonus 2, while ids 101
// to 103 come out as jackpots 1 to 3.
constexpr auto P = SlotConfig::PrizeItem;

SlotResult Fresh() {
  SlotResult r;
  r.Clear();
  return r;
}

TEST(SlotResult, ClearEmptiesEveryLineButKeepsIconAndBasePrice) {
  SlotResult r;
  r.jackpotIcon = 4;
  r.basePrice = 2;
  r.slotPrize = 9;
  r.bonusPrize = 3;
  r.senaChanged = 2;
  r.hasError = true;
  r.AddPrize(7, 0, 3, 3, 10, 7);
  r.Clear();
  EXPECT_EQ(r.jackpotIcon, 4);
  EXPECT_EQ(r.basePrice, 2);
  EXPECT_EQ(r.slotPrize, 0u);
  EXPECT_EQ(r.bonusPrize, 0u);
  EXPECT_EQ(r.senaChanged, -1);
  EXPECT_FALSE(r.hasError);
  EXPECT_EQ(r.lineBet, nullptr);
  for (const SlotResultLine& l : r.lines) {
    EXPECT_FALSE(l.hasPrize);
    EXPECT_EQ(l.icon, 255);
    EXPECT_EQ(l.iconCount, 0);
    EXPECT_EQ(l.mask, 0);
  }
}

TEST(SlotResult, LongerWinOfTheSameIconReplacesAnEqualOrShorterOneDoesNot) {
  struct Case {
    uint8_t icon, count;
    bool error;
    uint8_t keptCount;
    int keptValue;
  };
  const Case cases[] = {
      {2, 4, false, 4, 40},  // longer, same icon: replaces
      {2, 3, false, 3, 30},  // equal: the earlier stays
      {2, 2, false, 3, 30},  // shorter: the earlier stays
      {5, 3, true, 3, 30},   // other icon: error, unchanged
  };
  for (const Case& k : cases) {
    SlotResult r = Fresh();
    r.AddPrize(0, 0, 2, 3, 30, 7);
    r.AddPrize(0, 4, k.icon, k.count, static_cast<uint32_t>(k.count) * 10, 0x7fff);
    EXPECT_EQ(r.hasError, k.error);
    EXPECT_EQ(r.lines[0].icon, 2);
    EXPECT_EQ(r.lines[0].iconCount, k.keptCount);
    EXPECT_EQ(r.lines[0].value, k.keptValue);
    // The type shows which call owns the line: 4 came with the second AddPrize, 0 with the first.
    EXPECT_EQ(r.lines[0].type, k.keptCount == 4 ? 4 : 0);
  }
}

TEST(SlotResult, BonusesMustAgreeAndEachLineKeepsItsMultiplier) {
  SlotResult r = Fresh();
  r.AddPrize(0, 0, 1, 3, P(5, 2, 1), 7);
  r.AddPrize(1, 0, 1, 4, P(0, 2, 3), 15);
  EXPECT_FALSE(r.hasError);
  EXPECT_EQ(r.bonusId, 2u);
  EXPECT_EQ(r.lines[0].bonusMultiplier, 1);
  EXPECT_EQ(r.lines[1].bonusMultiplier, 3);
  EXPECT_EQ(r.lines[0].value, 5);

  r.AddPrize(2, 0, 1, 3, P(0, 4, 1), 7);
  EXPECT_TRUE(r.hasError);
  EXPECT_EQ(r.bonusId, 2u);
  EXPECT_FALSE(r.lines[2].hasPrize);
}

TEST(SlotResult, JackpotsOfOneIconKeepTheLowerNumberOtherIconsAreAnError) {
  SlotResult r = Fresh();
  r.AddPrize(0, 0, 0, 4, P(2000, 101, 0), 15);
  r.AddPrize(1, 0, 0, 5, P(10000, 102, 0), 31);
  EXPECT_FALSE(r.hasError);
  EXPECT_EQ(r.jackpotPrizeId, 1u);
  EXPECT_EQ(r.jackpotIcon, 0);

  // The same two wins in reverse order: the lower number must win whichever comes first.
  SlotResult s = Fresh();
  s.AddPrize(0, 0, 0, 5, P(10000, 102, 0), 31);
  s.AddPrize(1, 0, 0, 4, P(2000, 101, 0), 15);
  EXPECT_EQ(s.jackpotPrizeId, 1u);

  SlotResult t = Fresh();
  t.AddPrize(0, 0, 0, 4, P(2000, 103, 0), 15);
  t.AddPrize(1, 0, 1, 5, P(2000, 102, 0), 31);
  EXPECT_TRUE(t.hasError);
  // Jackpot 2 is lower than 3, but its icon differs, so the first one stays.
  EXPECT_EQ(t.jackpotPrizeId, 3u);
  EXPECT_FALSE(t.lines[1].hasPrize);
}

TEST(SlotResult, SlotPrizeWithOneBetOrPerLineBets) {
  SlotResult r = Fresh();
  r.bet = 3;
  r.basePrice = 1;
  r.slotPrize = 25;
  EXPECT_EQ(r.GetSlotPrize(), 75u);
  r.bonusPrize = 5;
  EXPECT_EQ(r.GetPrize(), 80u);

  const uint16_t lineBet[40] = {2, 0, 5};
  SlotResult p = Fresh();
  p.lineBet = lineBet;
  p.basePrice = 1;
  p.betLines = 3;
  p.AddPrize(0, 0, 1, 3, 10, 7);
  p.AddPrize(2, 0, 1, 3, 4, 7);
  EXPECT_EQ(p.GetSlotPrize(), 40u);
  p.betLines = 0;
  EXPECT_EQ(p.GetSlotPrize(), 0u);
}

}  // namespace
}  // namespace fr
