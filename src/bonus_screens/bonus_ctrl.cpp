#include "bonus_screens/bonus_ctrl.h"

#include <algorithm>

#include "engine/slot_machine.h"
#include "platform/app/node.h"

namespace fr {

const char* SlotStateName(SlotState state) {
  switch (state) {
    case SlotState::BET:
      return "BET";
    case SlotState::DOUBLE:
      return "DOUBLE";
    case SlotState::BONUS1:
      return "BONUS1";
    case SlotState::BONUS2:
      return "BONUS2";
    case SlotState::BONUS3:
      return "BONUS3";
    case SlotState::BONUS4:
      return "BONUS4";
    case SlotState::BONUS5:
      return "BONUS5";
    case SlotState::BONUS6:
      return "BONUS6";
    case SlotState::BONUS7:
      return "BONUS7";
    case SlotState::BONUS8:
      return "BONUS8";
    case SlotState::BONUS9:
      return "BONUS9";
  }
  return "?";
}

void BonusCtrl::Init(ResourcesCtrl* res, SlotMachine* machine, ButtonsCtrl* bc, EndCallBack onEnd,
                     BonusSoundCallBack sndCallback) {
  resources = res;
  slot = machine;
  buttonsCtrl = bc;
  endCallBack = std::move(onEnd);
  onBonusSoundCallback = std::move(sndCallback);
  data = machine ? &machine->GetData() : nullptr;
  GetObjects();
}

bool BonusCtrl::IsShown() const {
  return GetNode().ActiveSelf();
}

void BonusCtrl::ShowScreen() {
  if (IsShown()) return;
  if (buttonsCtrl) {
    originalCallBack = buttonsCtrl->GetCallback();
    buttonsCtrl->SetCallBack([this](int id) { OnButtonClick(id); });
    buttonsCtrl->SetExitState(false);
  }
  Clear();
  GetNode().Show();
}

void BonusCtrl::HideScreen() {
  if (!IsShown()) return;
  if (buttonsCtrl) {
    buttonsCtrl->SetCallBack(originalCallBack);
    buttonsCtrl->SetExitState(true);
  }
  originalCallBack = nullptr;
  GetNode().Hide();
  // Last: the game screen may show the next bonus screen from here, which takes the panel again.
  if (endCallBack) endCallBack();
}

void BonusCtrl::BonusSound(int bns, int snd) {
  if (onBonusSoundCallback) onBonusSoundCallback(bns, snd);
}

void BonusCtrl::Update(float dt) {
  frameUpdates_ = true;
  if (!spinning) return;
  if (tick.Advance(dt)) Step();
  // The step may have closed the screen; the delay belongs to this showing only.
  if (spinning && endDelay.Advance(dt)) EndBonus();
}

double BonusCtrl::NextUpdateIn() const {
  if (!frameUpdates_) return 0;
  if (!spinning) return kForever;
  // A tick comes due once its sum is past its length.
  double wait = std::max(0.0, double(tick.length) - double(tick.sum));
  if (endDelay.Running()) wait = std::min(wait, double(endDelay.left));
  return wait;
}

void BonusCtrl::EndBonus() {
  CloseScreen({0, 1, 2, 3, 4});
}

void BonusCtrl::CloseScreen(std::initializer_list<int> labelIds) {
  if (buttonsCtrl)
    for (int id : labelIds) buttonsCtrl->SetTextScale(id, 1, 1);
  spinning = false;
  HideScreen();
}

const SlotResult* BonusCtrl::Result() const {
  return slot ? slot->GetResult() : nullptr;
}

SlotState BonusCtrl::State() const {
  return data ? data->state : SlotState::BET;
}

uint32_t BonusCtrl::CreditNoPrize() const {
  return data ? data->creditNoPrize : 0;
}

uint64_t BonusCtrl::LinePrize() const {
  const SlotResult* res = Result();
  return res && data ? uint64_t(res->slotPrize) * data->bet : 0;
}

uint32_t BonusCtrl::BonusPrize() const {
  const SlotResult* res = Result();
  return res ? res->bonusPrize : 0;
}

uint32_t BonusCtrl::BonusUnit() const {
  const SlotResult* res = Result();
  const SlotConfig* config = slot ? slot->GetConfig() : nullptr;
  if (!res || !config || !data) return 0;
  return config->basePrice * data->bet * res->bonusMultiplier;
}

Text* BonusCtrl::TextOn(Node* holder, int child) {
  Node* n = holder ? holder->Child(child) : nullptr;
  return n ? n->GetText() : nullptr;
}

}  // namespace fr
