#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/slot_machine.h"

namespace fr {

// "G01": 6 icons, 5 lines with a bet per line, one jackpot, no bonuses.
class SlotGame01 final : public SlotMachine {
 public:
  SlotGame01(Random& random, KeyValueStore& store, Log& log) : SlotMachine(random, store, log) {}
  int32_t Init(SlotCredit& sc, std::string gameID);
  void CheckPrizes(SlotResult& res) override { CheckPrizesDefault(res); }
};
}  // namespace fr
