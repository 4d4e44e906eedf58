/*
 * Sets up a 20-line machine with vertical lines and adds a rule that turns some plain wins into
 * bonus 5. Init fills a SlotConfig and hands it to Load; CheckPrizes then judges a result, first
 * by the engine's default pass and then by the extra rule. StartsBonusByRule answers for the same
 * rule without a random draw, and both go through MayStartTheDie, so the two cannot drift apart.
 */
#include "machines/slot_amaz.h"

#include <utility>

#include "machines/g0203_lines.h"

namespace fr {

int32_t SlotAmaz::Init(SlotCredit& sc, std::string gameID) {
  constexpr auto P = SlotConfig::PrizeItem;
  SlotConfig c(log_);
  c.basePrice = 1;
  c.betMax = 10;
  c.gameID = std::move(gameID);
  c.shuffleMode = SlotShuffle::COMMON;
  c.usePerLineBet = false;
  c.jackpotCount = 2;
  c.jackpotMin = {10'000'000, 7'000'000, 3'000'000, 0};
  c.jackpotMax = {100'000'000, 70'000'000, 30'000'000, 0};
  c.jackpotSpeedUp = {0.7f, 0.7f, 0.7f, 0.0f};
  c.jackpotBet = 2;
  c.creditForHeavy = 100'000;
  c.creditForEasy = 2'500;
  c.senaBet = 1;
  c.senaMin = 2'000'000;
  c.senaMax = 2'000'000;
  c.senaDifficult = 100;
  c.senaDifficultBet = -2;
  c.bonusDificulty = std::vector<uint16_t>(8, 0);
  c.bonus5Prize = 0;
  c.iconFrequence = {12, 40, 57, 59, 56, 99, 115, 115, 129, 131};
  c.lines = TwentyLinesG0203();
  c.jackpotLines = static_cast<uint8_t>(c.lines.size());
  // Vertical lines are numbered after the ordinary ones: with 20 lines they start at index 20.
  c.verticalLinesStart = static_cast<int32_t>(c.lines.size());
  // Comes before the Add calls, which fill the table sized here. Ten entries in iconFrequence give
  // icons 0 to 9.
  c.CreateEmptyPrizeTable(static_cast<uint32_t>(c.iconFrequence.size()));
  c.AddCommonPrize(0, 0, 0, 200, P(2000, 102, 0), P(10000, 101, 0));
  c.AddCommonPrize(1, 0, 0, P(0, 4, 1), 1000, 2000);
  c.AddCommonPrize(2, 0, 0, P(0, 1, 1), 500, 2000);
  c.AddCommonPrize(3, 0, 0, P(0, 2, 1), P(0, 2, 2), 2000);
  c.AddCommonPrize(4, 0, 0, P(0, 7, 1), P(0, 7, 2), P(0, 7, 3));
  c.AddCommonPrize(5, 0, 0, 0, 0, 200);
  c.AddCommonPrize(6, 0, 0, 7, 40, 150);
  c.AddCommonPrize(7, 0, 0, 7, 30, 100);
  c.AddCommonPrize(8, 0, 0, 5, 10, 50);
  c.AddCommonPrize(9, 0, 0, 0, 2, 25);
  c.AddExtraPrize(5, 0, 0, 10, 50, 0);
  const uint32_t vertical[10] = {300, P(0, 4, 1), P(0, 1, 1), P(0, 2, 1), P(0, 7, 1),
                                 50,  40,         30,         20,         10};
  for (int i = 0; i < 10; ++i) c.AddVerticalPrize(i, 0, 0, vertical[i]);
  c.prizeRemove = PrizeRemoveTable{{P(0, 7, 0), 1}};
  c.prizeRemoveEasy = c.prizeRemove;
  c.prizeRemoveHeavy = PrizeRemoveTable{{P(0, 7, 0), 15}, {500, 15}, {100, 10}};
  return Load(sc, std::move(c));
}

namespace {
// Some plain wins of 25 bet units or more also start the die bonus.
bool MayStartTheDie(const SlotResult& r) {
  return r.bonusId == 0 && r.jackpotPrizeId == 0 && r.slotPrize >= 25;
}
}  // namespace

bool SlotAmaz::StartsBonusByRule(const SlotResult& lines, uint32_t bonusId,
                                 uint16_t multiplier) const {
  return bonusId == 5 && multiplier == 1 && MayStartTheDie(lines);
}

void SlotAmaz::CheckPrizes(SlotResult& r) {
  // The default pass comes first because the rule reads the prize, bonus and jackpot fields of its
  // result.
  CheckPrizesDefault(r);
  // A little more often for a player who is nearly broke.
  if (MayStartTheDie(r)) {
    // A credit of 2,499 gives 18 chances in 300 (6 percent), a credit of 2,500 gives 15 (5
    // percent).
    const int threshold = GetCredit() < GetConfig()->creditForEasy ? 18 : 15;
    if (Rand(300) < threshold) {
      r.bonusId = 5;
      r.bonusMultiplier = 1;
    }
  }
}

}  // namespace fr
