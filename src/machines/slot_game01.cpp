/*
 * Sets up a small machine with five lines and a bet per line, whose prize rows name one jackpot
 * and no bonus, and returns what Load makes of it.
 */
#include "machines/slot_game01.h"

#include <utility>

namespace fr {

int32_t SlotGame01::Init(SlotCredit& sc, std::string gameID) {
  constexpr auto P = SlotConfig::PrizeItem;
  SlotConfig c(log_);
  c.basePrice = 1;
  c.betMax = 10;
  c.gameID = std::move(gameID);
  c.shuffleMode = SlotShuffle::COMMON;
  c.usePerLineBet = true;
  c.jackpotCount = 1;
  c.jackpotMin = {10'000'000, 0};
  c.jackpotMax = {100'000'000, 0};
  c.jackpotSpeedUp = {1.0f, 0.0f};
  c.jackpotBet = 10;
  c.verticalLinesStart = -1;
  c.creditForHeavy = 100'000;
  c.creditForEasy = 2'500;
  c.senaBet = 0;
  c.iconFrequence = {7, 20, 25, 30, 35, 40};
  // A line gives one row, 0 to 2, for each of the five reels: {0, 1, 2, 1, 0} is a V shape across
  // them.
  c.lines = {
      {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
  };
  c.jackpotLines = static_cast<uint8_t>(c.lines.size());
  c.CreateEmptyPrizeTable(static_cast<uint32_t>(c.iconFrequence.size()));
  c.AddCommonPrize(0, 0, 0, 25, 400, P(1500, 101, 0));
  c.AddCommonPrize(1, 0, 0, 15, 125, 800);
  c.AddCommonPrize(2, 0, 0, 10, 75, 400);
  c.AddCommonPrize(3, 0, 0, 8, 50, 250);
  c.AddCommonPrize(4, 0, 0, 5, 25, 100);
  c.AddCommonPrize(5, 0, 0, 2, 15, 50);
  // The second number falls for Easy and rises for Heavy: for 250 it goes from 23 to 18 or 30.
  c.prizeRemove = PrizeRemoveTable{{250, 23}, {80, 23}};
  c.prizeRemoveEasy = PrizeRemoveTable{{250, 18}, {80, 18}};
  c.prizeRemoveHeavy = PrizeRemoveTable{{250, 30}, {80, 30}};
  return Load(sc, std::move(c));
}

}  // namespace fr
