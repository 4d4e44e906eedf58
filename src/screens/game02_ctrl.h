#pragma once

#include <array>

#include "screens/game_ctrl.h"

namespace fr {

// The second machine's screen: two jackpots and the sena panel, with the sena pot counted in
// before the jackpot.
class Game02Ctrl : public GameCtrl {
 public:
  Game02Ctrl();

  // Scene reference: 0 ball image; 1 row of six number images, each with its number text.
  Node* senaHolder = nullptr;

  Text* txtSena = nullptr;  // display child 7
  Text* txtMsg = nullptr;   // display child 8, emptied when the screen opens
  Image* senaBall = nullptr;
  std::array<Image*, 6> senaNum{};
  std::array<Text*, 6> txtSenaNum{};

  void GetObjects() override;
  void UpdateDisplay() override;

  // Redraws the panel from the machine: the pot (when value), the ball (entry `ball` while the
  // player takes part, else the closed ball) and the six numbers with their marks (when numbers).
  void UpdateSena(int ball, bool value, bool numbers);
  // A newly marked number blinks red and black, and ends marked.
  Routine SenaBlinkRoutine(int pos);

 protected:
  explicit Game02Ctrl(const GameScreenProfile& profile);

  void OnSpinStarted() override;
  void OnReelsStopped(const SlotResult& result) override;
  Routine CountSpecialPrizes(SlotResult result) override;

 private:
  void ShowBall(int entry);
};

}  // namespace fr
