#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/slot_machine.h"

namespace fr {

// "G02": 10 icons, 20 lines plus 5 vertical, two jackpots, the sena, bonuses 1, 2, 4, 7 from the
// prize table and bonus 5 by a rule of its own.
class SlotAmaz final : public SlotMachine {
 public:
  SlotAmaz(Random& random, KeyValueStore& store, Log& log) : SlotMachine(random, store, log) {}
  int32_t Init(SlotCredit& sc, std::string gameID);
  void CheckPrizes(SlotResult& res) override;

 protected:
  bool StartsBonusByRule(const SlotResult& lines, uint32_t bonusId,
                         uint16_t multiplier) const override;
};
}  // namespace fr
