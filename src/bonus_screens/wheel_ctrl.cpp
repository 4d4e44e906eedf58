/*
 * Turns the wheel a fixed amount on each Step until the engine accepts a pick, then lets a routine
 * walk it forward to the drawn value. `stopping` divides the two phases: while it is set, Step
 * leaves rouletteAngle alone, so the free turning and the routine never both move the wheel. Clear
 * returns the screen to free turning. The closing delay starts with the pick and does not wait for
 * the routine.
 */
#include "bonus_screens/wheel_ctrl.h"

#include <string>

#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/log.h"
#include "shell/text_lang.h"

namespace fr {

WheelCtrl::WheelCtrl() {
  tick.length = TICK;
}

void WheelCtrl::GetObjects() {
  variant = LoadVariant();
  if (variant.fullDisplay) {
    txtCredit = TextOn(displayHolder, 0);
    txtBonus = TextOn(displayHolder, 1);
    txtPrize = TextOn(displayHolder, 2);
  } else {
    txtBonus = TextOn(displayHolder, 0);
  }
  if (!rouletteImage || !displayHolder)
    GetLog().Write("Wheel " + GetNode().Path() + " has no " +
                   (rouletteImage ? "displayHolder" : "rouletteImage"));
}

// With the default offset of 344, value 1 rests at 359 and value 2 at 374 % 360 = 14.
int WheelCtrl::RestAngle(int v) const {
  int a = variant.restOffset + 15 * v;
  if (v >= variant.nudgeFirst && v <= variant.nudgeLast) a += variant.nudge;
  return a % 360;
}

int WheelCtrl::EndAngle(int v, int from) const {
  int e = variant.restOffset + 15 * v;
  if (v >= variant.nudgeFirst && v <= variant.nudgeLast) e += variant.nudge;
  // The sum stays unreduced, because its distance from `from` is the run's length: by default
  // value 24 gives 704, nearly two turns from 0.
  if (e < from) e += 360;
  return e;
}

void WheelCtrl::Clear() {
  if (txtBonus) txtBonus->text.clear();
  if (variant.fullDisplay) {
    if (txtPrize) txtPrize->text = std::to_string(LinePrize());
    if (txtCredit) txtCredit->text = std::to_string(CreditNoPrize());
    const SlotResult* res = Result();
    const uint64_t perUnit =
        res && data ? uint64_t(data->bet) * res->bonusMultiplier * PRIZE_PER_UNIT : 0;
    if (Multiply) Multiply->text = "x" + std::to_string(perUnit);
  }
  SetButtons(true);
  endDelay.Cancel();
  stopping = false;
  spinning = true;
  animeFrame = -1;
  rouletteAngle = 0;
  SetWheel(0);
}

void WheelCtrl::SetButtons(bool enabled) {
  if (!buttonsCtrl) return;
  for (int id = 0; id < STOP_BUTTON; ++id) buttonsCtrl->SetButtonState(id, "", false);
  buttonsCtrl->SetButtonState(STOP_BUTTON, TextLang::TranslateText("STOP|PARAR|PARA"), enabled);
}

void WheelCtrl::OnButtonClick(int id) {
  OnClickPick(id);
}

void WheelCtrl::OnClickPick(int pos) {
  if (pos < 0 || pos > STOP_BUTTON || !slot) return;
  // The pick comes before the routine, which reads the drawn value from bonusValues[0]. On a
  // status other than 0 the wheel keeps turning, yet the buttons still go off and the delay still
  // starts.
  if (slot->Bonus04Pick() == 0) {
    animeFrame = 0;
    stopping = true;
    BonusSound(4, 0);
    StartRoutine("RouletteStopRoutine", RouletteStopRoutine());
  }
  SetButtons(false);
  endDelay.Start(END_DELAY);
}

void WheelCtrl::Step() {
  if (stopping) return;
  rouletteAngle = (rouletteAngle + FREE_STEP) % 360;
  SetWheel(rouletteAngle);
}

Routine WheelCtrl::RouletteStopRoutine() {
  const int v = data ? data->bonusValues[0] : 1;
  const int end = EndAngle(v, rouletteAngle);
  // From 26 to 359 is 333 degrees: 22 whole steps reach 356, and the last 3 are set after the
  // loop.
  const int steps = (end - rouletteAngle) / STOP_STEP;
  for (int k = 0; k < steps; ++k) {
    rouletteAngle = (rouletteAngle + STOP_STEP) % 360;
    SetWheel(rouletteAngle);
    co_await Wait(STOP_STEP_TIME);
  }
  // The last step lands short of the value by less than a step: it rests exactly on it.
  rouletteAngle = end % 360;
  SetWheel(rouletteAngle);
  if (txtBonus) txtBonus->text = std::to_string(BonusPrize());
  BonusSound(4, 2);
}

void WheelCtrl::SetWheel(int angle) {
  if (rouletteImage) rouletteImage->rotation = float(angle);
}

}  // namespace fr
