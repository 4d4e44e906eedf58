#pragma once

#include <vector>

#include "screens/game_ctrl.h"

namespace fr {

// The classic machine's screen: bets per line through the engine, the per-line bet texts and the
// fading bet hint.
class Game01Ctrl : public GameCtrl {
 public:
  Game01Ctrl();

  // Scene references.
  Node* betIconHold = nullptr;  // child k: line k's bet, texts 0 and 1 showing the same
  Node* msgHowBet = nullptr;    // 0 image; 1 image whose child 0 is the hint text

  std::vector<Text*> txtBetLine;  // 2k and 2k + 1: line k
  Image* msgHowBetImg01 = nullptr;
  Image* msgHowBetImg02 = nullptr;
  Text* msgHowBetText = nullptr;
  float msgHowBetFade = 1;
  int showHowBetCount = 0;

  void GetObjects() override;
  void UpdateBetDisplay() override;
  void Update(float dt) override;
  // Every frame while the bet hint fades.
  double NextUpdateIn() const override;

  void OnBetMaxClick();
  // line < 0: every line up (button 2, with the hint); 0 to 4: that line only (its bet control).
  void OnBetUpClick(int line);
  void ShowHowBet();

 protected:
  void OnBetMaxButton() override { OnBetMaxClick(); }
  void OnBetUpButton() override { OnBetUpClick(-1); }
};

}  // namespace fr
