/*
 * Rolls five dice and drops the chosen one onto the face the machine drew. Step keeps the dice
 * turning through Roll; after an accepted pick, animeFrame is 0 and Roll leaves the die at
 * position to DiceFallRoutine. That routine moves the die down, ends on the face for
 * bonusValues[0] and writes the result. The closing delay runs from the click, alongside the fall.
 */
#include "bonus_screens/dice_ctrl.h"

#include <string>

#include "bonus_screens/item_buttons.h"
#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/log.h"
#include "shell/text_lang.h"

namespace fr {

DiceCtrl::DiceCtrl() {
  tick.length = TICK;
}

void DiceCtrl::GetObjects() {
  variant = LoadVariant();
  for (int i = 0; i < DICE; ++i) {
    Node* die = slotHolder ? slotHolder->Child({i, 0}) : nullptr;
    diceNodes[size_t(i)] = die;
    slots[size_t(i)] = die ? die->GetImage() : nullptr;
  }
  // Clear and the fall both work from this height, so a die that has fallen can be put back.
  if (diceNodes[0]) diceY = diceNodes[0]->position.y;
  if (variant.fullDisplay) {
    txtCredit = TextOn(displayHolder, 0);
    txtBonus = TextOn(displayHolder, 1);
  } else {
    txtBonus = TextOn(displayHolder, 0);
  }
  if (!slotHolder || !displayHolder)
    GetLog().Write("Dice " + GetNode().Path() + " has no " +
                   (slotHolder ? "displayHolder" : "slotHolder"));
}

// Without a config this gives 0, the value that also stands for multiplying the line prize.
uint32_t DiceCtrl::Bonus5Prize() const {
  const SlotConfig* config = slot ? slot->GetConfig() : nullptr;
  return config ? config->bonus5Prize : 0;
}

void DiceCtrl::Clear() {
  prize = uint32_t(LinePrize());
  if (txtBonus) txtBonus->text.clear();
  for (Node* die : diceNodes)
    if (die) die->position = {0, diceY};
  if (variant.fullDisplay) {
    if (txtCredit) txtCredit->text = std::to_string(CreditNoPrize());
    const SlotResult* res = Result();
    if (Bonus5Prize() != 0) {
      // Widened to 64 bits before multiplying, so a large product does not overflow. A prize of 2,
      // a multiplier of 3 and a bet of 5 give "30x".
      const uint64_t factor =
          res && data ? uint64_t(Bonus5Prize()) * res->bonusMultiplier * data->bet : 0;
      if (labelMultiply)
        labelMultiply->text = TextLang::TranslateText(
                                  "CHOOSE A DICE AND MULTIPLY BY |ESCOLHA UM DADO E "
                                  "MULTIPLIQUE POR |ELIGE UN DADO Y MULTIPLICA EL VALOR POR") +
                              std::to_string(factor) + "x";
    } else {
      if (labelMultiply)
        labelMultiply->text = TextLang::TranslateText(
            "CHOOSE A DICE AND MULTIPLY YOUR PRIZE|ESCOLHA UM DADO E MULTIPLIQUE SEU "
            "PRÊMIO|ELIGE UN DADO Y MULTIPLICA EL PREMIO");
      if (txtBonus) txtBonus->text = std::to_string(res ? res->GetSlotPrize() : 0);
    }
  }
  SetButtons(true);
  endDelay.Cancel();
  spinning = true;
  // Reset before the Roll below, which would otherwise skip the die chosen in an earlier showing.
  animeFrame = -1;
  spinFrame = 0;
  position = 0;
  // The dice's first look at once, not the face an earlier showing landed on.
  Roll();
}

void DiceCtrl::SetButtons(bool enabled) {
  SetItemButtons(buttonsCtrl, NAMES, enabled);
}

void DiceCtrl::OnButtonClick(int id) {
  OnClickPick(id);
}

void DiceCtrl::OnClickPick(int pos) {
  if (pos < 0 || pos >= DICE || !slot) return;
  // The machine is not told which die was chosen; the position only decides which one falls.
  if (slot->Bonus05Pick() == 0) {
    animeFrame = 0;
    position = pos;
    BonusSound(5, 0);
    StartRoutine("DiceFallRoutine", DiceFallRoutine());
  }
  SetButtons(false);
  endDelay.Start(END_DELAY);
}

void DiceCtrl::Roll() {
  const int n = int(variant.dices.size());
  if (n == 0) return;
  for (int i = 0; i < DICE; ++i) {
    if (animeFrame >= 0 && i == position) continue;
    // In a list of 72 frames, die 4 at step 10 shows (17 * 4 + 10) % 72 = 6.
    if (Image* img = slots[size_t(i)])
      img->sprite = variant.dices[size_t((ROLL_OFFSET * i + spinFrame) % n)];
  }
}

void DiceCtrl::Step() {
  Roll();
  ++spinFrame;
}

Routine DiceCtrl::DiceFallRoutine() {
  const int v = data ? data->bonusValues[0] : 1;
  // A value outside 1 to 6 shows face 1, which keeps the index inside the table.
  const int face = FACE_FRAMES[size_t(v >= 1 && v <= 6 ? v - 1 : 0)];
  const int n = int(variant.dices.size());
  const size_t k = size_t(position);
  for (int i = 0; i < FALL_STEPS; ++i) {
    // Counts up so that the last step lands on the face. For a 2 the face is frame 8: f starts at
    // 8 - 19 = -11, wraps to n - 11, and reaches 8 at step 19, when the die is 19 * 19 = 361
    // pixels down.
    int f = face - (FALL_STEPS - 1) + i;
    if (f < 0) f += n;
    if (slots[k] && f >= 0 && f < n) slots[k]->sprite = variant.dices[size_t(f)];
    if (diceNodes[k]) diceNodes[k]->position = {0, diceY + FALL_STEP * float(i)};
    co_await Wait(FALL_STEP_TIME);
  }
  // Written after the 20 x 0.025 = 0.5 s fall, so the text does not give the result away early.
  uint64_t result = BonusPrize();
  if (variant.fullDisplay && Bonus5Prize() == 0) {
    const SlotResult* res = Result();
    result += res ? res->GetSlotPrize() : 0;
  }
  if (txtBonus) txtBonus->text = std::to_string(result);
  BonusSound(5, 2);
}

}  // namespace fr
