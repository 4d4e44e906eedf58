// The replay of a hand on a game screen, step by step: spin, prize animation, sena and jackpot
// counting, bonus hand-over and payment; and the interstitial pause. The engine has settled the
// hand before any of this runs; these steps only show it.

#include <algorithm>
#include <string>

#include "bonus_screens/bonus_ctrl.h"
#include "engine/slot_machine.h"
#include "platform/app/widgets.h"
#include "platform/log.h"
#include "reels/slot_ctrl.h"
#include "screens/game_ctrl.h"
#include "shell/ads_ctrl.h"
#include "shell/game_audio.h"
#include "shell/text_lang.h"

namespace fr {

namespace {
bool IsBonusState(SlotState state) {
  return state >= SlotState::BONUS1 && state <= SlotState::BONUS9;
}
}  // namespace

Routine GameCtrl::SpinRoutine() {
  SlotData& data = slot->GetData();

  // 1. The reels start with the new grid; the credit shows the balance before any prize.
  animating = true;
  slotCtrl->Spin(data.slot, [this](int rolId) { OnSPinStopRol(rolId); });
  if (quickSpin) slotCtrl->FastStop();
  SetText(txtCredit, std::to_string(data.creditNoPrize));
  stopAnimating = false;
  SetButtonsStop();
  audioCtrl->PlayLoop(audioCtrl->sndSpin, 1);
  SetMessageMode(1);
  OnSpinStarted();

  // 2.
  while (slotCtrl->IsSpinning()) co_await Wait(0.05);

  // 3. The winning lines and their cells.
  const SlotResult result = *slot->GetResult();
  OnReelsStopped(result);
  uint32_t lineMask = 0;
  uint32_t iconMask = 0;
  for (int i = 0; i < result.betLines && i < SlotConfig::LINE_MAX; ++i) {
    const SlotResultLine& line = result.lines[size_t(i)];
    if (!line.hasPrize) continue;
    lineMask |= 1u << i;
    iconMask |= uint32_t(line.mask);
  }

  // 4.
  if (result.slotPrize != 0) {
    SetText(txtPrize, std::to_string(result.GetSlotPrize()));
    SetMessageMode(2);
  }

  // 5. The prize animation holds the sequence for ten waits unless the player presses on.
  if (lineMask != 0 || iconMask != 0) {
    PlayPrizeSound(result);
    SetButtonsStop();
    slotCtrl->AnimatePrize(lineMask, iconMask, 0.5f, profile.animeIconTime);
    const SlotResult* hand = &result;
    co_await Repeat(
        quickSpin ? kQuickPrizeWaits : 10, 0.12, [this] { return stopAnimating; },
        [this, hand](int waits) { OnPrizeWait(waits, *hand); });
    OnPrizeWaitsEnd(result);
  }

  // 6 to 8.
  stopAnimating = false;
  jackpotFrames = 0;
  co_await CountSpecialPrizes(result);

  // 9.
  if (data.state != SlotState::BET)
    EnterBonus(data.state);
  else
    StartRoutine("PayPrizeRoutine", PayPrizeRoutine());
}

void GameCtrl::PlayPrizeSound(const SlotResult& result) {
  size_t entry = 3;
  if (result.bonusId == 0) entry = result.slotPrize < 75 ? 0 : result.slotPrize < 500 ? 1 : 2;
  if (entry < audioCtrl->sndPrizes.size()) audioCtrl->PlayClip(audioCtrl->sndPrizes[entry]);
}

Routine GameCtrl::CountSpecialPrizes(SlotResult result) {
  co_await JackpotPhase(result, slot->GetData().creditNoPrize, "");
}

Routine GameCtrl::JackpotPhase(SlotResult result, uint32_t startCredit, std::string title) {
  // A jackpot combination shown while the jackpot is closed pays its line prize only: no banner
  // announces a jackpot of nothing.
  if (result.jackpotPrizeId == 0 || result.jackpotPrize == 0) co_return;
  co_await CountBanner(startCredit, result.jackpotPrize, 7, 0, "sndBnJackpotWin", title);
  UpdateJackpotDisplay();  // the engine has reset the jackpot already
  stopAnimating = false;
  if (jackpotWinObj) jackpotWinObj->Hide();
}

Routine GameCtrl::CountBanner(uint32_t startCredit, uint32_t amount, uint32_t firstStep,
                              int growFrom, std::string winClip, std::string title) {
  SetButtonsJackpot();
  uint32_t credit = startCredit;
  uint32_t left = amount;
  uint32_t diff = firstStep;
  if (!title.empty()) SetText(txtJackpotWinLabel, TextLang::TranslateText(title));
  SetText(txtJackpotWin, JackpotString(left));
  if (jackpotWinObj) jackpotWinObj->Show();
  PlayClip(winClip);
  // The banner alone for 1.2 s; this pause is not cut short.
  co_await Repeat(10, 0.12);

  while (left != 0) {
    const bool grows = growFrom <= 0 || jackpotFrames >= growFrom;
    if (left >= diff && !stopAnimating) {
      credit += diff;
      left -= diff;
    } else {
      credit += left;
      left = 0;
    }
    if (grows) diff += 3;
    SetText(txtCredit, std::to_string(credit));
    SetText(txtJackpotWin, JackpotString(left));
    co_await Wait(0.04);
    // From now on a press finishes the counting at once.
    if (++jackpotFrames == 40) SetButtonsPay();
    audioCtrl->PlayClip(audioCtrl->sndPay);
  }
}

Routine GameCtrl::PayPrizeRoutine() {
  const SlotResult* hand = slot->GetResult();
  // 1.
  uint32_t prize = hand ? hand->GetPrize() : 0;
  // A step of at least one credit, so the counting always ends.
  const uint32_t diff =
      std::max<uint32_t>(1, slot->GetConfig()->basePrice * (hand ? hand->bet : 0));
  uint32_t paid = 0;
  const uint32_t wallet = slot->GetCredit();
  uint32_t credit = wallet >= prize ? wallet - prize : 0;

  // 2.
  if (prize == 0) {
    SetButtonsBet();
    animating = false;
    SetMessageMode(0);
    co_return;
  }

  // 3.
  SetMessageMode(2);
  SetText(txtPrize, std::to_string(prize));
  SetButtonsPay();
  audioCtrl->PlayLoop(audioCtrl->sndPay, 0.6f);

  // 4.
  while (prize != 0) {
    if (prize < diff || stopAnimating) {
      credit += prize;
      paid += prize;
      prize = 0;
    } else {
      credit += diff;
      paid += diff;
      prize -= diff;
    }
    UpdateCreditAndPaid(credit, paid, prize);
    co_await Wait(0.04);
  }

  // 5. Back to betting.
  audioCtrl->StopLoop();
  stopAnimating = false;
  SetButtonsBet();
  animating = false;
  SetMessageMode(0);
}

Routine GameCtrl::InterstitialRoutine() {
  int t = 3;
  if (interstitialObj) interstitialObj->Show();
  SetText(txtInterstitial, std::to_string(t));
  co_await Wait(interSec);
  while (--t > 0) {
    SetText(txtInterstitial, std::to_string(t));
    co_await Wait(interSec);
  }
  SetText(txtInterstitial, "0");
  co_await Wait(0.2);
  AdsCtrl::ShowInterstitial();
  co_await Wait(0.05);
  if (interstitialObj) interstitialObj->Hide();
  interSec = 0.75f;
}

void GameCtrl::GoToBonus(SlotState state) {
  if (profile.logBonusState) GetLog().Write("bonus state " + std::string(SlotStateName(state)));
  const BonusMusic* music = profile.MusicFor(state);
  const int entry = music ? music->entry : -1;
  BonusCtrl* screen = entry >= 0 && entry < int(bonus.size()) ? bonus[size_t(entry)] : nullptr;
  if (!screen) {
    // A state this screen has no bonus screen for: pay what the hand has won so far rather than
    // leave the screen waiting for a bonus that never shows.
    GetLog().Write(GetNode().Path() + ": no bonus screen for state " +
                   std::string(SlotStateName(state)));
    audioCtrl->StopLoop();
    StartRoutine("PayPrizeRoutine", PayPrizeRoutine());
    return;
  }
  screen->ShowScreen();
  if (!music->music.empty()) audioCtrl->PlayLoop(ClipNamed(music->music), music->volume);
  if (!music->oneShot.empty()) PlayClip(music->oneShot);
}

void GameCtrl::OnBonusSound(int bonusNumber, int sound) {
  for (const BonusSoundRow& row : profile.bonusSounds)
    if (row.bonus == bonusNumber && row.code == sound) PlayClip(row.clip);
  for (const BonusMusicCheck& check : profile.bonusMusicChecks) {
    if (check.bonus != bonusNumber || (check.onlyCode >= 0 && check.onlyCode != sound)) continue;
    if (slot->GetData().state != BonusState(bonusNumber)) audioCtrl->StopLoop();
  }
}

void GameCtrl::OnBonusEnd() {
  GetLog().Write("OnBonusEnd");
  const SlotState state = slot->GetData().state;
  if (IsBonusState(state)) {
    GoToBonus(state);
    return;
  }
  audioCtrl->StopLoop();
  StartRoutine("PayPrizeRoutine", PayPrizeRoutine());
}

void GameCtrl::OnSPinStopRol(int rolId) {
  if (rolId == 4) audioCtrl->StopLoop();
  if (profile.silentFastStops && slotCtrl->IsFastStop() && rolId >= 0 && rolId <= 2) return;
  PlayClip("sndRolStop", rolId == 4 ? 1.0f : 0.35f);
}

}  // namespace fr
