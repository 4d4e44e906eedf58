/*
 * Reveals a drawn number digit by digit as a figure walks past it. An accepted press in
 * OnClickPick() starts RevelNumberRoutine(), which puts the sprites on the still hidden digits,
 * then moves the figure left while RevealPassed() shows those behind it. The closing is left to
 * endDelay, which the routine starts afresh after the walk.
 */
#include "bonus_screens/bonus_g2b07_ctrl.h"

#include <string>

#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/log.h"
#include "shell/text_lang.h"

namespace fr {

void BonusG2B07Ctrl::GetObjects() {
  if (resources && resources->game02) {
    resources->game02->LoadBonus07();  // once; later calls find the record
    look = resources->game02->bonus07.get();
  } else {
    GetLog().Write("Number reveal: no game-2 sprites");
  }
  // The two lists are filled together and share one index per digit.
  digits.clear();
  digitImages.clear();
  for (int i = 0; numbersHolder && i < numbersHolder->ChildCount(); ++i) {
    Node* d = numbersHolder->TryChild(i);
    digits.push_back(d);
    digitImages.push_back(d->GetImage());
  }
  txtCredit = TextOn(displayHolder, 0);
  txtBonus = TextOn(displayHolder, 1);
  txtMulti = TextOn(displayHolder, 2);
  if (!numbersHolder || !displayHolder || !tiger)
    GetLog().Write("Number reveal " + GetNode().Path() + " misses a holder or the figure");
  else if (digits.empty())
    GetLog().Write("Number reveal " + GetNode().Path() + " has no digit images");
}

void BonusG2B07Ctrl::Clear() {
  // A walk left over from an earlier showing would go on moving the figure and restart endDelay
  // after this reset.
  StopRoutine(revealRoutine);
  revealRoutine = 0;
  if (txtBonus) txtBonus->text.clear();
  if (txtCredit) txtCredit->text = std::to_string(CreditNoPrize());
  if (txtMulti)
    txtMulti->text = TextLang::TranslateText(MULTI_TEXT) + (data ? std::to_string(data->bet) : "");
  SetButtons(true);
  animeFrame = -1;
  if (tiger) tiger->position.x = tiger_x;
  SetTigerFrame(REST_FRAME);
  for (Node* d : digits) d->Hide();
  endDelay.Cancel();
  stopping = false;
  // Set before any pick, because endDelay counts down only while spinning is set.
  spinning = true;
}

void BonusG2B07Ctrl::SetButtons(bool enabled) {
  if (!buttonsCtrl) return;
  for (int id = 0; id < REVEAL_BUTTON; ++id) buttonsCtrl->SetButtonState(id, "", false);
  buttonsCtrl->SetButtonState(REVEAL_BUTTON, TextLang::TranslateText("REVEAL|REVELAR|REVELAR"),
                              enabled);
}

void BonusG2B07Ctrl::OnButtonClick(int id) {
  if (id >= 0 && id <= REVEAL_BUTTON) OnClickPick(id);
}

void BonusG2B07Ctrl::OnClickPick(int pos) {
  if (pos < 0 || pos > REVEAL_BUTTON || !slot) return;
  if (slot->Bonus07Pick() == 0) {
    animeFrame = 0;
    stopping = true;
    BonusSound(4, 0);
    revealRoutine = StartRoutine("bonus7Reveal", RevelNumberRoutine());
  }
  SetButtons(false);
  // A refused pick gets here too, so the screen still closes by itself. After an accepted one the
  // walk takes 32 x 0.09 = 2.88 s, less than END_DELAY, so the routine restarts the delay before
  // it runs out.
  endDelay.Start(END_DELAY);
}

Routine BonusG2B07Ctrl::RevelNumberRoutine() {
  // The digits right-aligned on the images: the last digit on the last image, and leftwards.
  int v = data ? data->bonusValues[0] : 0;
  // With v = 407 and five images, images 4, 3 and 2 get 7, 0 and 4, and filled ends at 3; images 0
  // and 1 stay hidden.
  int filled = 0;
  for (int i = DigitCount() - 1; i >= 0 && v > 0; --i, ++filled) {
    if (digitImages[size_t(i)] && look && v % 10 < int(look->numbers.size()))
      digitImages[size_t(i)]->sprite = look->numbers[size_t(v % 10)];
    v /= 10;
  }
  const float y = tiger ? tiger->position.y : 0;
  for (int f = 0; f < WALK_STEPS; ++f) {
    SetTigerFrame((f + 2) % 4);
    const float at = tiger_x - WALK_STRIDE * float(f);
    if (tiger) tiger->position = {at, y};
    RevealPassed(filled);
    // The last step only waits, so the figure comes to rest at 330 - 22 x 31 = -352.
    if (f + 1 == WALK_STEPS) {
      co_await Wait(WALK_WAIT);
    } else {
      // Between the steps the figure glides on to the next one, so the walk is smooth at any
      // frame rate; the digits it passes on the way show at once.
      co_await Animate(WALK_WAIT, [this, at, filled](float t) {
        if (tiger) tiger->position.x = at - WALK_STRIDE * t;
        RevealPassed(filled);
      });
    }
  }
  if (txtBonus) txtBonus->text = std::to_string(BonusPrize());
  endDelay.Start(SHOWN_DELAY);
}

void BonusG2B07Ctrl::RevealPassed(int count) {
  if (!tiger) return;
  // Compared in world space, since the figure and the digits each have positions relative to their
  // own parent.
  const float x = tiger->World().position.x;
  for (int i = DigitCount() - count; i < DigitCount(); ++i) {
    Node* d = digits[size_t(i)];
    if (!d->ActiveSelf() && x < d->World().position.x) d->Show();
  }
}

void BonusG2B07Ctrl::SetTigerFrame(int frame) {
  Image* img = tiger ? tiger->GetImage() : nullptr;
  if (img && look && !look->tiger.empty())
    img->sprite = look->tiger[size_t(frame) % look->tiger.size()];
}

}  // namespace fr
