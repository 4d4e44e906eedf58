/*
 * Keeps the sena panel in step with the machine and counts its pot in ahead of the jackpot.
 * UpdateSena redraws from the machine's data; a spin puts the ball at entry 0 and the stopped
 * reels bring up the last one drawn. CountSpecialPrizes then runs the two counts in turn, the
 * second starting from the credit where the first ended.
 */
#include "screens/game02_ctrl.h"

#include <string>

#include "engine/slot_machine.h"
#include "platform/app/widgets.h"
#include "shell/dont_destroy.h"
#include "shell/game01_audio.h"
#include "shell/resources_ctrl.h"

namespace fr {

namespace {
constexpr int kClosedBall = 91;  // the player does not take part
constexpr Color kRed{1, 0, 0, 1};
}  // namespace

Game02Ctrl::Game02Ctrl() : Game02Ctrl(Game02Profile()) {}

Game02Ctrl::Game02Ctrl(const GameScreenProfile& p) : GameCtrl(p) {}

void Game02Ctrl::GetObjects() {
  GameCtrl::GetObjects();
  if (display) {
    Node* sena = display->Child(7);
    Node* msg = display->Child(8);
    txtSena = sena ? sena->GetText() : nullptr;
    txtMsg = msg ? msg->GetText() : nullptr;
    SetText(txtMsg, "");
  }
  if (jackpotWinObj)
    if (Node* title = jackpotWinObj->Child(1)) txtJackpotWinLabel = title->GetText();
  if (senaHolder) {
    Node* ball = senaHolder->Child(0);
    senaBall = ball ? ball->GetImage() : nullptr;
    for (int i = 0; i < 6; ++i) {
      Node* number = senaHolder->Child({1, i});
      Node* text = number ? number->Child(0) : nullptr;
      senaNum[size_t(i)] = number ? number->GetImage() : nullptr;
      txtSenaNum[size_t(i)] = text ? text->GetText() : nullptr;
    }
  }
}

void Game02Ctrl::UpdateDisplay() {
  GameCtrl::UpdateDisplay();
  UpdateSena(slot->GetData().lastSena, true, true);
}

// Without sprites, or with an entry outside their list, the ball keeps the picture it has.
void Game02Ctrl::ShowBall(int entry) {
  const ResourceGame2* sprites = dontDestroy ? dontDestroy->resources->game02.get() : nullptr;
  if (!senaBall || !sprites || entry < 0 || size_t(entry) >= sprites->senaBall.size()) return;
  senaBall->sprite = sprites->senaBall[size_t(entry)];
}

void Game02Ctrl::UpdateSena(int ball, bool value, bool numbers) {
  const SlotData& data = slot->GetData();
  if (value) SetText(txtSena, JackpotString(data.senaValue / 100));
  // A ball of zero or less falls back to entry 0, and a player who is not taking part gets the
  // closed ball whatever was passed.
  ShowBall(slot->IsSenaOpen() ? (ball <= 0 ? 0 : ball) : kClosedBall);
  if (!numbers) return;
  for (size_t i = 0; i < 6; ++i) {
    // Bit i of the mask marks number i: a mask of 5 marks numbers 0 and 2.
    const bool marked = (data.senaMask >> i) & 1u;
    if (senaNum[i]) senaNum[i]->color = marked ? Color::Black() : Color::White();
    if (txtSenaNum[i]) {
      txtSenaNum[i]->color = marked ? Color::White() : Color::Black();
      txtSenaNum[i]->text = std::to_string(data.senaNumber[i]);
    }
  }
}

Routine Game02Ctrl::SenaBlinkRoutine(int pos) {
  PlayClip("sndSenaChange");
  for (int i = 0; i < 6; ++i) {
    // Six turns, red on even ones: the last, i = 5, leaves black under white text, the same
    // colours UpdateSena gives a marked number.
    if (senaNum[size_t(pos)]) senaNum[size_t(pos)]->color = i % 2 == 0 ? kRed : Color::Black();
    if (txtSenaNum[size_t(pos)]) txtSenaNum[size_t(pos)]->color = Color::White();
    co_await Wait(reduceMotion ? kCalmBlink : 0.1);
  }
}

void Game02Ctrl::OnSpinStarted() {
  if (slot->IsSenaOpen()) ShowBall(0);
}

void Game02Ctrl::OnReelsStopped(const SlotResult& result) {
  if (slot->IsSenaOpen()) ShowBall(slot->GetData().lastSena);
  // The range test also guards the six-entry arrays, which SenaBlinkRoutine indexes unchecked.
  if (slot->UseSena() && result.senaChanged >= 0 && result.senaChanged < 6)
    StartRoutine("SenaBlinkRoutine", SenaBlinkRoutine(result.senaChanged));
}

// The result is taken by value, so the coroutine keeps its own copy across the waits.
Routine Game02Ctrl::CountSpecialPrizes(SlotResult result) {
  const uint32_t creditNoPrize = slot->GetData().creditNoPrize;
  if (result.senaPrize != 0) {
    co_await CountBanner(creditNoPrize, result.senaPrize, 1, 51, "sndSenaWin", "SENA|SENA|SENA");
    UpdateSena(slot->GetData().lastSena, true, false);  // the engine has drawn six new numbers
    // Cleared between the counts, so a stop set during the sena's does not carry over into the
    // jackpot's.
    stopAnimating = false;
    if (jackpotWinObj) jackpotWinObj->Hide();
  }
  jackpotFrames = 0;
  // The jackpot counts on from the credit the sena left shown.
  co_await JackpotPhase(result, creditNoPrize + result.senaPrize, "JACKPOT|ACUMULADO|ACUMULADO");
}

}  // namespace fr
