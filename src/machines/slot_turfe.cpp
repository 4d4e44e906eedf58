/*
 * Sets up a 20-line machine without vertical lines and works out the prize table of its bonus 8.
 * Init puts a pointer to bonus8CreateTable into the configuration, so the engine can ask for the
 * prizes of a pass without knowing this class.
 */
#include "machines/slot_turfe.h"

#include <utility>

namespace fr {

int32_t SlotTurfe::Init(SlotCredit& sc, std::string gameID) {
  constexpr auto P = SlotConfig::PrizeItem;
  SlotConfig c(log_);
  c.basePrice = 1;
  c.betMax = 10;
  c.gameID = std::move(gameID);
  c.shuffleMode = SlotShuffle::NOT_REPEAT;
  c.usePerLineBet = false;
  c.jackpotCount = 1;
  c.jackpotMin = {10'000'000, 0};
  c.jackpotMax = {100'000'000, 0};
  c.jackpotSpeedUp = {0.7f, 0.0f};
  c.jackpotBet = 1;
  c.verticalLinesStart = -1;
  c.creditForHeavy = 100'000;
  c.creditForEasy = 2'500;
  c.bonusDificulty = std::vector<uint16_t>{7, 0, 7, 30, 10, 25, 0, 0};
  c.bonus3Prize = std::vector<uint32_t>{500, 200, 100, 50, 10};
  // The function is static, so its address is a plain function pointer and needs no machine
  // object.
  c.bonus8CreateTable = &SlotTurfe::bonus8CreateTable;
  c.bonus5Prize = 0;
  c.senaBet = 0;
  c.iconFrequence = {13, 45, 22, 24, 33, 25, 12};
  c.lines = {
      {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
      {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}, {1, 2, 1, 0, 1},
      {1, 0, 1, 2, 1}, {0, 1, 1, 1, 0}, {2, 1, 1, 1, 2}, {0, 1, 0, 1, 0}, {2, 1, 2, 1, 2},
      {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1}, {0, 0, 2, 0, 0}, {2, 2, 0, 2, 2}, {2, 0, 0, 0, 2},
  };
  c.jackpotLines = static_cast<uint8_t>(c.lines.size());
  c.CreateEmptyPrizeTable(static_cast<uint32_t>(c.iconFrequence.size()));
  c.AddCommonPrize(0, 0, 0, 25, 400, P(1500, 101, 0));
  c.AddCommonPrize(1, 0, 0, 5, 25, P(0, 3, 1));
  c.AddCommonPrize(2, 0, 0, 15, 125, 800);
  c.AddCommonPrize(3, 0, 0, 10, 75, 400);
  c.AddCommonPrize(4, 0, 0, 2, 15, 50);
  c.AddCommonPrize(5, 0, 0, 8, 50, 250);
  c.AddCommonPrize(6, 0, 0, P(0, 8, 1), P(0, 8, 2), P(0, 8, 3));
  c.prizeRemove = PrizeRemoveTable{{P(0, 101, 0), 99}, {500, 10}};
  c.prizeRemoveEasy = PrizeRemoveTable{{P(0, 101, 0), 99}, {500, 1}};
  c.prizeRemoveHeavy = PrizeRemoveTable{{P(0, 101, 0), 99}, {200, 10}, {500, 15}};
  return Load(sc, std::move(c));
}

// Multiplies each base prize by bet and multiply, then raises the first three by a fifth of that
// amount per pass. The rise is linear, not compound: with bet 1 and multiply 1 the first prize is
// 100, 120 and 140 for passes 0, 1 and 2, while the last two stay at 10 and 5.
std::array<int32_t, 5> SlotTurfe::bonus8CreateTable(int bet, int multiply, int pass) {
  static constexpr std::array<int32_t, 5> base = {100, 50, 25, 10, 5};
  std::array<int32_t, 5> out{};
  for (int i = 0; i < 5; ++i) {
    int32_t v = bet * multiply * base[i];
    if (i <= 2) {
      if (pass >= 1) {
        const int32_t step = static_cast<int32_t>(static_cast<float>(v) * 0.2f);
        v = v + pass * step;
      }
      // Integer division drops any remainder, which keeps these prizes multiples of 5.
      v = (v / 5) * 5;
    }
    out[i] = v;
  }
  return out;
}

}  // namespace fr
