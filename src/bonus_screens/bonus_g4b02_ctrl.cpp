/*
 * Plays the horse pick as one timed sequence. GetObjects caches the sprite lists and widgets;
 * Clear closes the medallions, hides the prizes and enables the buttons. A pick the machine
 * accepts starts openHorseRoutine, which draws the opening, calls ShowPrizes, holds the result and
 * hides the screen. Missing sprites or widgets are skipped without changing the timing.
 */
#include "bonus_screens/bonus_g4b02_ctrl.h"

#include <string>

#include "bonus_screens/item_buttons.h"
#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/log.h"

namespace fr {

void BonusG4B02Ctrl::GetObjects() {
  if (resources && resources->game04) {
    resources->game04->LoadBonus02();  // once; later calls find the record
    horses = resources->game04->bonus02->horses;
    blow = resources->game04->bonus02->blow;
  } else {
    GetLog().Write("Horse pick G04: no game-4 sprites");
  }
  for (int i = 0; i < HORSES; ++i) {
    const size_t k = size_t(i);
    Node* image = slotHolder ? slotHolder->Child({i, 0}) : nullptr;
    prizeNodes[k] = image ? image->Child(0) : nullptr;
    prizeOffNodes[k] = image ? image->Child(1) : nullptr;
    horse[k] = image ? image->GetImage() : nullptr;
    prize[k] = prizeNodes[k] ? prizeNodes[k]->GetText() : nullptr;
    prizeOff[k] = prizeOffNodes[k] ? prizeOffNodes[k]->GetText() : nullptr;
  }
  if (!slotHolder) GetLog().Write("Horse pick " + GetNode().Path() + " has no slotHolder");
}

void BonusG4B02Ctrl::Clear() {
  for (int i = 0; i < HORSES; ++i) {
    const size_t k = size_t(i);
    if (horse[k] && !horses[k].empty()) horse[k]->sprite = horses[k][0];
    for (Node* n : {prizeNodes[k], prizeOffNodes[k]})
      if (n) n->Hide();
  }
  frame = 0;
  animeFrame = -1;
  SetButtons(true);
}

void BonusG4B02Ctrl::SetButtons(bool enabled) {
  SetItemButtons(buttonsCtrl, NAMES, enabled);
}

void BonusG4B02Ctrl::OnButtonClick(int id) {
  OnClickPick(id);
}

void BonusG4B02Ctrl::OnClickPick(int pos) {
  if (pos < 0 || pos >= HORSES || !slot) return;
  // Zero means the machine took the pick. The position is stored before the routine starts,
  // because the routine and ShowPrizes read it.
  if (slot->Bonus03Pick(pos) == 0) {
    animeFrame = 0;
    position = pos;
    opening = StartRoutine("openHorseRoutine", openHorseRoutine());
  }
  SetButtons(false);
}

// The opening lasts 15 x 0.04 = 0.6 s even when the blow list is shorter; the last sprite set then
// stays. The sound at frame 5 follows five waits, 0.2 s in.
Routine BonusG4B02Ctrl::openHorseRoutine() {
  const size_t k = size_t(position);
  for (int f = 0; f < OPEN_FRAMES; ++f) {
    if (horse[k] && size_t(f) < blow[k].size()) horse[k]->sprite = blow[k][size_t(f)];
    if (f == SOUND_FRAME) BonusSound(3, 0);
    co_await Wait(OPEN_FRAME_TIME);
  }
  ShowPrizes();
  BonusSound(3, 1);
  co_await Repeat(HOLD_STEPS, HOLD_STEP_TIME);
  // Cleared before hiding, so Opening() is already false when the screen goes.
  opening = 0;
  HideScreen();
}

// Both texts of a horse get the same value, and one of its two nodes is made active. Without data
// the prizes stay hidden, as Clear left them.
void BonusG4B02Ctrl::ShowPrizes() {
  if (!data) return;
  for (int j = 0; j < HORSES; ++j) {
    const size_t k = size_t(j);
    const std::string value = std::to_string(data->bonusValues[k]);
    if (prize[k]) prize[k]->text = value;
    if (prizeOff[k]) prizeOff[k]->text = value;
    if (prizeNodes[k]) prizeNodes[k]->SetActive(j == position);
    if (prizeOffNodes[k]) prizeOffNodes[k]->SetActive(j != position);
  }
}

void BonusG4B02Ctrl::EndBonus() {
  HideScreen();
}

}  // namespace fr
