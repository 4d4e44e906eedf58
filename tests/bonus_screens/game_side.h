#pragma once

// The game screen's side of its bonus screens, as its controller plays it: a list of ten entries
// (entry k serves state BONUS1 + k), the entry of the machine's state shown when a hand leaves it
// in a bonus, and at each end of a screen either the next bonus's screen (while the machine stays
// in a bonus) or the payment, which counts the hand's line prize and bonus prize into the credit.

#include <array>
#include <cstdint>
#include <vector>

#include "bonus_screens/bonus_ctrl.h"
#include "engine/slot_machine.h"

namespace fr::test {

template <class Rig>
struct GameSide {
  Rig& rig;
  std::array<BonusCtrl*, 10> bonus{};
  // What each payment sequence counted in: the hand's GetPrize().
  std::vector<uint32_t> payments;

  explicit GameSide(Rig& r) : rig(r) {
    rig.onEnd = [this] { OnBonusEnd(); };
  }

  static int Entry(SlotState s) { return int(s) - int(SlotState::BONUS1); }
  bool InBonus() const { return Entry(rig.data().state) >= 0; }

  // Shows the screen of the machine's state; false when the entry is empty.
  bool GoToBonus() {
    const int k = Entry(rig.data().state);
    if (k < 0 || k >= int(bonus.size()) || !bonus[size_t(k)]) return false;
    bonus[size_t(k)]->ShowScreen();
    return true;
  }
  void OnBonusEnd() {
    if (InBonus())
      GoToBonus();
    else
      payments.push_back(rig.result().GetPrize());
  }
};

}  // namespace fr::test
