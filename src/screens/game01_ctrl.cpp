/*
 * Adds bets per line and a fading hint to the shared game controller. GetObjects turns the scene
 * nodes into the texts and images that the other methods write. Both bet handlers stop the prize
 * animation before they change the engine's bet, and redraw the bets afterwards from the engine's
 * own data.
 */
#include "screens/game01_ctrl.h"

#include <string>

#include "engine/slot_machine.h"
#include "platform/app/widgets.h"
#include "reels/slot_ctrl.h"
#include "shell/game_audio.h"

namespace fr {

namespace {
constexpr int kBetLines = 5;
}  // namespace

Game01Ctrl::Game01Ctrl() : GameCtrl(Game01Profile()) {}

void Game01Ctrl::GetObjects() {
  GameCtrl::GetObjects();
  txtBetLine.assign(2 * kBetLines, nullptr);
  for (int k = 0; k < kBetLines && betIconHold; ++k)
    for (int t = 0; t < 2; ++t)
      if (Node* n = betIconHold->Child({k, t})) txtBetLine[size_t(2 * k + t)] = n->GetText();
  if (msgHowBet) {
    msgHowBet->Hide();
    Node* img1 = msgHowBet->Child(0);
    Node* img2 = msgHowBet->Child(1);
    Node* text = msgHowBet->Child({1, 0});
    msgHowBetImg01 = img1 ? img1->GetImage() : nullptr;
    msgHowBetImg02 = img2 ? img2->GetImage() : nullptr;
    msgHowBetText = text ? text->GetText() : nullptr;
  }
}

void Game01Ctrl::UpdateBetDisplay() {
  const SlotData& data = slot->GetData();
  // The size test lets this run while txtBetLine is still empty, before GetObjects has filled it.
  for (int k = 0; k < kBetLines && size_t(2 * k + 1) < txtBetLine.size(); ++k) {
    const std::string bet = std::to_string(data.lineBet[size_t(k)]);
    SetText(txtBetLine[size_t(2 * k)], bet);
    SetText(txtBetLine[size_t(2 * k + 1)], bet);
  }
  GameCtrl::UpdateBetDisplay();
}

void Game01Ctrl::Update(float dt) {
  GameCtrl::Update(dt);
  if (!msgHowBet || !msgHowBet->ActiveSelf()) return;
  const Color yellow{1, 1, 0, msgHowBetFade};
  if (msgHowBetImg01) msgHowBetImg01->color = yellow;
  if (msgHowBetImg02) msgHowBetImg02->color = yellow;
  if (msgHowBetText) msgHowBetText->color = Color{0, 0, 0, msgHowBetFade};
  // Alpha falls from 1 by 0.5 a second and the hint hides below 0.5, so it shows for about one
  // second and goes while still half visible.
  msgHowBetFade -= 0.5f * dt;
  if (msgHowBetFade < 0.5f) msgHowBet->Hide();
}

double Game01Ctrl::NextUpdateIn() const {
  return msgHowBet && msgHowBet->ActiveSelf() ? 0 : GameCtrl::NextUpdateIn();
}

void Game01Ctrl::ShowHowBet() {
  // At most six times per visit to the screen.
  if (showHowBetCount > 5 || !msgHowBet) return;
  msgHowBet->Show();
  // A press while the hint is up restarts the fade, and counts towards the six as well.
  msgHowBetFade = 1;
  showHowBetCount += 1;
}

void Game01Ctrl::OnBetMaxClick() {
  if (!Ready() || animating) return;
  ShowHowBet();
  audioCtrl->PlayClip(audioCtrl->sndBetMax);
  UpdateDisplay();
  slotCtrl->AnimePrizeStop();
  slot->BetMax();
  // Read after BetMax, so the reels get the line count that the new bet left.
  slotCtrl->SetLineCount(slot->GetData().lines, 1.5f);
  UpdateBetDisplay();
}

void Game01Ctrl::OnBetUpClick(int line) {
  if (!Ready() || animating) return;
  audioCtrl->PlayClip(audioCtrl->sndBet);
  UpdateDisplay();
  slotCtrl->AnimePrizeStop();
  if (line < 0) {
    ShowHowBet();
    slot->BetUp();
  } else {
    slot->BetUpLine(line);
  }
  UpdateBetDisplay();
}

}  // namespace fr
