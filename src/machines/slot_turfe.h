#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/slot_machine.h"

namespace fr {

// "G04": 7 icons, 20 lines, reels without repeated middle cells, one jackpot, bonuses 3 and 8.
class SlotTurfe final : public SlotMachine {
 public:
  SlotTurfe(Random& random, KeyValueStore& store, Log& log) : SlotMachine(random, store, log) {}
  int32_t Init(SlotCredit& sc, std::string gameID);
  void CheckPrizes(SlotResult& res) override { CheckPrizesDefault(res); }
  // Bonus 8's five prizes (credits) of one pass of the race.
  static std::array<int32_t, 5> bonus8CreateTable(int bet, int multiply, int pass);
};

}  // namespace fr
