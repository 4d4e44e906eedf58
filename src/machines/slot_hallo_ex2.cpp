/*
 * Sets up a 20-line machine with vertical lines, three jackpots and bonuses that start from its
 * prize tables. Init builds the whole configuration in a local SlotConfig and moves it into Load
 * as its last step, so nothing may use the local afterwards.
 */
#include "machines/slot_hallo_ex2.h"

#include <utility>

#include "machines/g0203_lines.h"

namespace fr {

int32_t SlotHalloEX2::Init(SlotCredit& sc, std::string gameID) {
  constexpr auto P = SlotConfig::PrizeItem;
  SlotConfig c(log_);
  c.basePrice = 1;
  c.betMax = 10;
  c.gameID = std::move(gameID);
  c.shuffleMode = SlotShuffle::COMMON;
  c.usePerLineBet = false;
  c.jackpotCount = 3;
  c.jackpotMin = {10'000'000, 7'000'000, 3'000'000, 0};
  c.jackpotMax = {100'000'000, 70'000'000, 30'000'000, 0};
  c.jackpotSpeedUp = {0.7f, 0.7f, 0.7f, 0.0f};
  c.jackpotBet = 2;
  c.creditForHeavy = 100'000;
  c.creditForEasy = 2'500;
  c.bonus5Prize = 50;
  c.bonusDificulty = std::vector<uint16_t>{15, 0, 15, 35, 10, 0, 0, 0};
  c.senaBet = 0;
  c.iconFrequence = {12, 21, 42, 62, 74, 105, 111, 120, 130, 136};
  c.lines = TwentyLinesG0203();
  c.jackpotLines = static_cast<uint8_t>(c.lines.size());
  c.verticalLinesStart = static_cast<int32_t>(c.lines.size());
  c.CreateEmptyPrizeTable(static_cast<uint32_t>(c.iconFrequence.size()));
  // The ids 101 to 103 in these rows stay within the three jackpots of jackpotCount; the small ids
  // are bonuses.
  c.AddCommonPrize(0, 0, 0, 200, P(2000, 103, 0), P(10000, 101, 0));
  c.AddCommonPrize(1, 0, 0, 500, 0, P(2000, 102, 0));
  c.AddCommonPrize(2, 0, 0, 250, 500, 2000);
  c.AddCommonPrize(3, 0, 0, P(0, 1, 1), P(0, 1, 2), 2000);
  c.AddCommonPrize(4, 0, 0, P(0, 2, 1), P(0, 2, 2), P(0, 2, 3));
  c.AddCommonPrize(5, 0, 0, 0, 0, 200);
  c.AddCommonPrize(6, 0, 0, 7, 100, 150);
  c.AddCommonPrize(7, 0, 0, 5, 30, 75);
  c.AddCommonPrize(8, 0, 0, 5, 7, 30);
  c.AddCommonPrize(9, 0, 0, 0, 2, 30);
  c.AddExtraPrize(1, 0, 0, 200, 1000, 500);
  c.AddExtraPrize(3, 0, 0, 0, 0, P(0, 1, 1));
  c.AddExtraPrize(5, 0, 0, 10, 50, 0);
  c.AddExtraPrize(6, 0, 0, 0, 0, 7);
  c.AddExtraPrize(7, 0, 0, 0, 0, 2);
  c.AddExtraPrize(8, 0, 0, 0, 0, 2);
  // One entry per icon, so the array and the loop below must keep the length of iconFrequence.
  // Bonuses 4 and 5 appear in no other prize row of this machine: icon 6 starts the one and icon 7
  // the other.
  const uint32_t vertical[10] = {300, 250,        200,        P(0, 1, 1), P(0, 2, 1),
                                 100, P(0, 4, 1), P(0, 5, 1), 20,         20};
  for (int i = 0; i < 10; ++i) c.AddVerticalPrize(i, 0, 0, vertical[i]);
  // The 500 entry shows the pattern of the three tables: 39 normally, 36 for Easy and 40 for
  // Heavy.
  c.prizeRemove = PrizeRemoveTable{{P(0, 4, 0), 45}, {500, 39}, {100, 30}};
  c.prizeRemoveEasy = PrizeRemoveTable{{P(0, 4, 0), 41}, {500, 36}, {100, 27}};
  c.prizeRemoveHeavy = PrizeRemoveTable{{P(0, 4, 0), 50}, {500, 40}, {100, 31}};
  return Load(sc, std::move(c));
}

}  // namespace fr
