#include "engine/auto_pick.h"

#include "engine/slot_machine.h"

namespace fr {

std::optional<int32_t> AutoPick(SlotMachine& slot, int& position) {
  const SlotData& d = slot.GetData();
  // The position follows the hand count. Taken from the whole 64-bit count it stays in 0 to 4
  // however long the run: a position from its low 32 bits turns negative past 2^31 hands, and
  // the refused pick would hold the machine in the bonus for good.
  const int handPosition = static_cast<int>(d.hands % 5);
  switch (d.state) {
    case SlotState::BONUS1:
      return slot.Bonus01Pick(position++ % 12);
    case SlotState::BONUS2:
      return slot.Bonus02Pick(handPosition);
    case SlotState::BONUS3:
      return slot.Bonus03Pick(handPosition);
    case SlotState::BONUS4:
      return slot.Bonus04Pick();
    case SlotState::BONUS5:
      return slot.Bonus05Pick();
    case SlotState::BONUS6:
      return slot.Bonus06Pick();
    case SlotState::BONUS7:
      return slot.Bonus07Pick();
    case SlotState::BONUS8:
      return slot.Bonus08Pick();
    default:
      return std::nullopt;
  }
}

namespace {
AutoHand FinishBonus(SlotMachine& slot, int position) {
  for (int pick = 0; slot.GetData().state != SlotState::BET; ++pick) {
    if (pick == MAX_AUTO_PICKS || !AutoPick(slot, position)) return AutoHand::Stuck;
    if (slot.SaveFailing()) return AutoHand::NotSaved;
  }
  return AutoHand::Saved;
}
}  // namespace

AutoHand AutoplayHand(SlotMachine& slot) {
  if (slot.Play() != 0) return slot.SaveFailing() ? AutoHand::NotSaved : AutoHand::NotPlayed;
  if (slot.SaveFailing()) return AutoHand::NotSaved;
  return FinishBonus(slot, 0);
}

AutoHand AutoplayOpenBonus(SlotMachine& slot) {
  // Bonus 1 goes on from its first closed box.
  int position = 0;
  if (slot.GetData().state == SlotState::BONUS1) {
    while (position < 11 && slot.GetData().bonusValues[static_cast<size_t>(position)] != 0)
      ++position;
  }
  return FinishBonus(slot, position);
}

}  // namespace fr
