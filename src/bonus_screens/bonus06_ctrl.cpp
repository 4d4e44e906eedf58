#include "bonus_screens/bonus06_ctrl.h"

#include <algorithm>
#include <string>

#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/log.h"
#include "shell/text_lang.h"

namespace fr {

Bonus06Ctrl::Bonus06Ctrl() {
  tick.length = TICK;
}

void Bonus06Ctrl::GetObjects() {
  if (resources && resources->game02) {
    resources->game02->LoadBonus06();  // once; later calls find the record
    look = resources->game02->bonus06.get();
  } else {
    GetLog().Write("Three digits: no game-2 sprites");
  }
  for (int i = 0; i < BALLS; ++i) {
    Node* ball = slotHolder ? slotHolder->Child(i) : nullptr;
    spinNodes[size_t(i)] = ball ? ball->Child(0) : nullptr;
    slots[size_t(i)] = ball ? ball->GetImage() : nullptr;
    spin[size_t(i)] = spinNodes[size_t(i)] ? spinNodes[size_t(i)]->GetImage() : nullptr;
  }
  for (int k = 0; k < GIFS; ++k) {
    Node* gif = gifsHolder ? gifsHolder->Child(k) : nullptr;
    gifs[size_t(k)] = gif ? gif->GetImage() : nullptr;
  }
  txtBonus = TextOn(displayHolder, 0);
  txtBet = TextOn(displayHolder, 1);
  if (!slotHolder || !displayHolder || !gifsHolder)
    GetLog().Write("Three digits " + GetNode().Path() + " misses a holder");
}

void Bonus06Ctrl::Clear() {
  StopRoutine(spinRoutine);
  spinRoutine = 0;
  if (txtBonus) txtBonus->text.clear();
  if (txtBet) txtBet->text = data ? std::to_string(data->bet) : "";
  for (int i = 0; i < BALLS; ++i) {
    slotAnimeFrame[size_t(i)] = -1;
    if (slots[size_t(i)] && look) slots[size_t(i)]->sprite = look->numbers[0][0];
    if (spinNodes[size_t(i)]) spinNodes[size_t(i)]->Hide();
  }
  SetButtons(true);
  gifsAnimeFrame = 0;
  endDelay.Cancel();
  spinning = true;
  tick.Restart();
}

void Bonus06Ctrl::SetButtons(bool enabled) {
  if (!buttonsCtrl) return;
  for (int id = 0; id < SPIN_BUTTON; ++id) buttonsCtrl->SetButtonState(id, "", false);
  buttonsCtrl->SetButtonState(SPIN_BUTTON, TextLang::TranslateText("SPIN|GIRAR|GIRAR"), enabled);
}

void Bonus06Ctrl::OnButtonClick(int id) {
  if (id >= 0 && id <= SPIN_BUTTON) OnClickPick(id);
}

void Bonus06Ctrl::OnClickPick(int pos) {
  if (pos < 0 || pos > SPIN_BUTTON || !slot) return;
  if (slot->Bonus06Pick() == 0) {
    BonusSound(6, 0);
    spinRoutine = StartRoutine("bonus6Spin", SpinRoutine());
  }
  SetButtons(false);
  endDelay.Start(END_DELAY);
}

Routine Bonus06Ctrl::SpinRoutine() {
  for (int i = 0; i < BALLS; ++i) {
    if (spinNodes[size_t(i)]) spinNodes[size_t(i)]->Show();
    SetBall(i, 0);  // under the overlay until it stops
  }
  for (int s = 0; s < SPIN_STEPS; ++s) {
    for (int i = 0; i < BALLS; ++i) {
      const int stop = STOP_STEP[size_t(i)];
      if (s < stop) {
        if (const Sprite* f = look ? FrameOf(look->spin, s + 4 * i) : nullptr)
          if (spin[size_t(i)]) spin[size_t(i)]->sprite = *f;
      } else if (slotAnimeFrame[size_t(i)] < 0) {
        if (spinNodes[size_t(i)]) spinNodes[size_t(i)]->Hide();
        slotAnimeFrame[size_t(i)] = 0;
      }
    }
    co_await Wait(SPIN_WAIT);
  }
  if (txtBonus) txtBonus->text = std::to_string(BonusPrize());
  BonusSound(6, 2);
}

void Bonus06Ctrl::Step() {
  for (int i = 0; i < BALLS; ++i) {
    int& f = slotAnimeFrame[size_t(i)];
    if (f < 0) continue;
    SetBall(i, (f / BALL_STEPS) % 6);
    ++f;
  }
  ++gifsAnimeFrame;
  if (!look) return;
  const std::array<const SpriteList*, GIFS> loops{&look->dude, &look->club, &look->triangle,
                                                  &look->table};
  for (int k = 0; k < GIFS; ++k) {
    const Sprite* f = FrameOf(*loops[size_t(k)], gifsAnimeFrame / GIF_STEPS[size_t(k)]);
    if (f && gifs[size_t(k)]) gifs[size_t(k)]->sprite = *f;
  }
}

int Bonus06Ctrl::Digit(int i) const {
  return data ? std::clamp(int(data->bonusValues[size_t(i)]), 0, 9) : 0;
}

void Bonus06Ctrl::SetBall(int i, int frame) {
  if (slots[size_t(i)] && look)
    slots[size_t(i)]->sprite = look->numbers[size_t(Digit(i))][size_t(frame)];
}

}  // namespace fr
