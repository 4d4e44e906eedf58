#pragma once

#include <array>

#include "bonus_screens/bonus_ctrl.h"
#include "shell/resources_ctrl.h"

namespace fr {

class Node;
struct Image;
struct Text;

// The three-digit screen of bonus 6: three numbered balls spin under an overlay until SPIN; the
// engine draws a number of three digits, the balls stop one after the other from the left, and
// the prize is shown while four decorations loop beside them. The screen closes 3.9 s after
// SPIN. It reads the game-2 pool sprites; no machine here awards bonus 6, but the screen works
// on any game screen that puts it on the entry of BONUS6.
//
// Widgets: ball i is the image on child i of slotHolder (0 to 2) and its overlay the image on
// the ball's child 0; the bonus and bet texts are on children 0 and 1 of displayHolder;
// decoration k is the image on child k of gifsHolder (0 to 3).
class Bonus06Ctrl : public BonusCtrl {
 public:
  static constexpr int BALLS = 3;
  static constexpr int GIFS = 4;
  static constexpr float TICK = 0.025f;
  static constexpr float END_DELAY = 3.9f;
  static constexpr int SPIN_BUTTON = 4;
  // The spin: SPIN_STEPS steps of SPIN_WAIT seconds; ball i stops at step STOP_STEP[i].
  static constexpr int SPIN_STEPS = 60;
  static constexpr double SPIN_WAIT = 0.025;
  static constexpr std::array<int, BALLS> STOP_STEP{15, 36, 57};
  // Steps of the per-frame tick per frame of each decoration loop, and of a stopped ball.
  static constexpr std::array<int, GIFS> GIF_STEPS{4, 6, 8, 10};
  static constexpr int BALL_STEPS = 4;

  Node* slotHolder = nullptr;     // set by the scene data
  Node* displayHolder = nullptr;  // set by the scene data
  Node* gifsHolder = nullptr;     // set by the scene data

  std::array<Image*, BALLS> slots{};
  std::array<Image*, BALLS> spin{};
  std::array<Image*, GIFS> gifs{};
  Text* txtBonus = nullptr;
  Text* txtBet = nullptr;
  // Per ball: -1 while spinning or before SPIN, else the steps since it stopped.
  std::array<int, BALLS> slotAnimeFrame{-1, -1, -1};
  int gifsAnimeFrame = 0;

  Bonus06Ctrl();

  void OnClickPick(int pos) override;
  // Buttons 0 to 3 empty and off; button 4 SPIN, on or off.
  void SetButtons(bool enabled);

 protected:
  void Clear() override;
  void OnButtonClick(int id) override;
  void GetObjects() override;
  void Step() override;

 private:
  Routine SpinRoutine();
  // The digit ball i shows: the pick's digit, 0 before it.
  int Digit(int i) const;
  void SetBall(int i, int frame);

  const Resources02Bonus06* look = nullptr;
  std::array<Node*, BALLS> spinNodes{};
  RoutineId spinRoutine = 0;
};

}  // namespace fr
