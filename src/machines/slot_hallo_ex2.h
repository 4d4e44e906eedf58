#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/slot_machine.h"

namespace fr {

// "G03": 10 icons, 20 lines plus 5 vertical, three jackpots, bonuses 1, 2, 4, 5.
class SlotHalloEX2 final : public SlotMachine {
 public:
  SlotHalloEX2(Random& random, KeyValueStore& store, Log& log) : SlotMachine(random, store, log) {}
  int32_t Init(SlotCredit& sc, std::string gameID);
  void CheckPrizes(SlotResult& res) override { CheckPrizesDefault(res); }
};
}  // namespace fr
