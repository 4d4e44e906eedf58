#pragma once

// Machine configurations of the game changed by one row of their prize tables, for the bonus
// screens that no machine (or only a rare hand) reaches: load them into a TestMachine.

#include "../engine/engine_rig.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"

namespace fr::test {

// The configuration of `Machine` as its Init builds it.
template <class Machine>
SlotConfig ConfigOf(const char* gameID) {
  static CapturingLog log;  // a configuration keeps a pointer to its log
  MemoryKeyValueStore store;
  FakeClock clock;
  Random random(1);
  SlotCredit wallet{store, clock, log};
  wallet.Init();
  Machine machine(random, store, log);
  machine.Init(wallet, gameID);
  return *machine.GetConfig();
}

// Machine "G03" where three of icon 5 in a row start bonus 6, which no machine awards.
inline SlotConfig HalloweenWithBonus6() {
  SlotConfig c = ConfigOf<SlotHalloEX2>("G03");
  c.AddCommonPrize(5, 0, 0, SlotConfig::PrizeItem(0, 6, 1), 0, 200);
  return c;
}

// Machine "G02" where three of icon 5 in a row start bonus 7 at multiplier 4: numbers of four
// digits.
inline SlotConfig AmazonWithBigMultiplier() {
  SlotConfig c = ConfigOf<SlotAmaz>("G02");
  c.AddCommonPrize(5, 0, 0, SlotConfig::PrizeItem(0, 7, 4), 0, 200);
  return c;
}

}  // namespace fr::test
