#pragma once

#include <vector>

#include "bonus_screens/bonus_ctrl.h"
#include "shell/resources_ctrl.h"

namespace fr {

class Node;
struct Image;
struct Text;

// The number reveal of bonus 7 on machine "G02": the player presses REVEAL, the engine draws the
// number, and the tiger walks across from right to left uncovering its digits as it passes them,
// the last digit first; then the prize shows, and the screen closes 3 s later.
//
// Widgets: the credit, bonus and multiplier texts are on children 0, 1 and 2 of displayHolder;
// every child of numbersHolder is a digit image, left to right (as many as the scene gives: they
// must cover the largest number drawn); tiger is the walking figure's node, moved in its parent's
// space.
class BonusG2B07Ctrl : public BonusCtrl {
 public:
  static constexpr float END_DELAY = 3.9f;
  // After the walk the prize stays this long.
  static constexpr float SHOWN_DELAY = 3.0f;
  static constexpr int REVEAL_BUTTON = 4;
  // The walk: WALK_STEPS steps of WALK_WAIT seconds, WALK_STRIDE units to the left each, the
  // figure's frames cycling from frame 2.
  static constexpr int WALK_STEPS = 32;
  static constexpr double WALK_WAIT = 0.09;
  static constexpr float WALK_STRIDE = 22;
  static constexpr int REST_FRAME = 1;
  static constexpr const char* MULTI_TEXT =
      "MULTIPLIED BY BET |MULTIPLICADO PELA APOSTA |MULTIPLICADO POR APUESTA ";

  Node* numbersHolder = nullptr;  // set by the scene data
  Node* displayHolder = nullptr;  // set by the scene data
  Node* tiger = nullptr;          // set by the scene data

  Text* txtCredit = nullptr;
  Text* txtBonus = nullptr;
  Text* txtMulti = nullptr;
  int animeFrame = -1;    // -1 before REVEAL, 0 after
  bool stopping = false;  // REVEAL was accepted
  float tiger_x = 330;    // where the walk starts, in the figure's parent space

  void OnClickPick(int pos) override;
  // Buttons 0 to 3 empty and off; button 4 REVEAL, on or off.
  void SetButtons(bool enabled);

  int DigitCount() const { return int(digits.size()); }
  Node* DigitNode(int i) const { return digits[size_t(i)]; }

 protected:
  void Clear() override;
  void OnButtonClick(int id) override;
  void GetObjects() override;

 private:
  Routine RevelNumberRoutine();
  void SetTigerFrame(int frame);
  // Shows each of the `count` rightmost digits still hidden that the figure has passed.
  void RevealPassed(int count);

  const Resources02Bonus07* look = nullptr;
  std::vector<Node*> digits;
  std::vector<Image*> digitImages;
  RoutineId revealRoutine = 0;
};

}  // namespace fr
