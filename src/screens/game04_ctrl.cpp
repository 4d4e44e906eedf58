/*
 * Runs a message line that changes on a timer, picks one sound for a hand's prizes and shows the
 * goBonus sign ahead of a bonus. Update drives the message through UpdateMessage, whose text
 * depends on the mode last set. The sign may come up during the prize waits, and GoBonusRoutine
 * takes it down just before the bonus opens.
 */
#include "screens/game04_ctrl.h"

#include <algorithm>
#include <string>

#include "engine/slot_machine.h"
#include "platform/app/widgets.h"
#include "shell/game_audio.h"

namespace fr {

namespace {
constexpr float kBlink = 1.5f;
constexpr Color kMessageOn{0, 1, 0, 1};
constexpr Color kOrange{1, 0.5f, 0, 1};
constexpr Color kGold{1, 0.92156863f, 0.015686275f, 1};
constexpr int kNoLineSound = 19;
}  // namespace

Game04Ctrl::Game04Ctrl() : GameCtrl(Game04Profile()) {}

void Game04Ctrl::GetObjects() {
  GameCtrl::GetObjects();
  if (display)
    if (Node* message = display->Child(6)) txtMessage = message->GetText();
}

void Game04Ctrl::GetBonus(ResourcesCtrl* resources, SlotMachine* machine) {
  if (goBonus) goBonus->Hide();
  GameCtrl::GetBonus(resources, machine);
}

void Game04Ctrl::Update(float dt) {
  GameCtrl::Update(dt);
  UpdateMessage(dt);
}

double Game04Ctrl::NextUpdateIn() const {
  // The timer turns the line once it reaches kBlink: woken just after.
  return std::max(0.0, double(kBlink - messageTimer)) + 1e-3;
}

void Game04Ctrl::SetMessageMode(int mode) {
  messageMode = mode;
  // The redraw flips this first, so mode 0 opens with its "on" text.
  messageOn = false;
  messageTimer = 100;  // the next frame redraws at once
}

void Game04Ctrl::UpdateMessage(float dt) {
  messageTimer += dt;
  if (messageTimer < kBlink) return;
  messageTimer = 0;
  messageOn = !messageOn;
  if (!txtMessage) return;
  switch (messageMode) {
    case 0:
      txtMessage->text = messageOn ? "APERTE JOGAR" : "APERTE TABELA";
      txtMessage->color = messageOn ? kMessageOn : kOrange;
      break;
    case 1:
      txtMessage->text = "BOA SORTE!";
      txtMessage->color = kOrange;
      break;
    case 2:
      // With no result yet, the line keeps its former text.
      if (const SlotResult* hand = slot ? slot->GetResult() : nullptr) {
        txtMessage->text = "CRÉDITOS " + std::to_string(hand->GetSlotPrize() + hand->bonusPrize);
        txtMessage->color = kGold;
      }
      break;
    default:
      break;
  }
}

// The longest winning line decides, and the higher icon breaks a tie. Each length has seven ids:
// five of icon 2 give 2, four of icon 3 give 10, three of icon 6 give 20. Two of a kind would
// start at 21, so it falls back to kNoLineSound.
int Game04Ctrl::getSoundId(const SlotResult& result) {
  int count = 0;
  int icon = -1;
  for (int i = 0; i < result.betLines && i < SlotConfig::LINE_MAX; ++i) {
    const SlotResultLine& line = result.lines[size_t(i)];
    if (!line.hasPrize) continue;
    if (line.iconCount > count || (line.iconCount == count && line.icon > icon)) {
      count = line.iconCount;
      icon = line.icon;
    }
  }
  if (count == 0) return kNoLineSound;
  const int id = (5 - count) * 7 + icon;
  return id >= 0 && id <= 20 ? id : kNoLineSound;
}

void Game04Ctrl::PlayPrizeSound(const SlotResult& result) {
  const auto& prizes = audioCtrl->sndPrizes;
  if (prizes.empty()) return;
  // A bonus overrides the line sound. An entry past the end of the list plays nothing.
  int entry = result.bonusId == 8 ? 20 : result.bonusId != 0 ? 4 : getSoundId(result);
  if (size_t(entry) < prizes.size()) audioCtrl->PlayClip(prizes[size_t(entry)]);
}

void Game04Ctrl::OnPrizeWait(int i, const SlotResult& result) {
  if (i == 4 && result.bonusId != 0 && goBonus) goBonus->Show();
}

// Brings the sign up even when the waits end before number 4.
void Game04Ctrl::OnPrizeWaitsEnd(const SlotResult& result) {
  if (result.bonusId != 0 && goBonus) goBonus->Show();
}

void Game04Ctrl::EnterBonus(SlotState state) {
  StartRoutine("GoBonusRoutine", GoBonusRoutine(state));
}

Routine Game04Ctrl::GoBonusRoutine(SlotState state) {
  if (goBonus) goBonus->Show();
  co_await Repeat(21, 0.1);
  // Hidden first, so that the sign does not stay up once the bonus opens.
  if (goBonus) goBonus->Hide();
  GoToBonus(state);
}

}  // namespace fr
