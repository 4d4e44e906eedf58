#pragma once

#include <array>
#include <cstdint>

#include "bonus_screens/bonus_ctrl.h"
#include "shell/resources_ctrl.h"

namespace fr {

class Node;
struct Image;
struct Text;

// What sets the dice screens of the machines apart.
struct DiceVariant {
  // true: the credit (child 0 of displayHolder) and bonus (child 1) texts and the instruction
  // line; the result adds the line prize when the machine multiplies it (bonus5Prize 0).
  // false: only the bonus text (child 0), and the result is the bonus prize alone.
  bool fullDisplay = true;
  SpriteList dices{};  // a rolling die; faces 1 to 6 rest on FACE_FRAMES
};

// The dice of bonus 5: five rolling dice, one panel button each (or a click on the die). The
// engine draws the chosen die's face; the die falls and lands on it, the result is shown, and
// the screen closes 3.9 s after the choice.
//
// Widgets: die i is the image on child 0 of slotHolder child i; its resting height (diceY) is
// die 0's. The display texts are on the children of displayHolder (see DiceVariant).
class DiceCtrl : public BonusCtrl {
 public:
  static constexpr int DICE = 5;
  static constexpr float TICK = 0.025f;
  static constexpr float END_DELAY = 3.9f;
  static constexpr int ROLL_OFFSET = 17;  // each die rolls this many frames ahead of the last
  static constexpr int FALL_STEPS = 20;
  static constexpr float FALL_STEP = 19;  // design pixels down per step of the fall
  static constexpr double FALL_STEP_TIME = 0.025;
  // The frames of the rolling die that rest on the faces 1 to 6.
  static constexpr std::array<int, 6> FACE_FRAMES{35, 8, 17, 53, 26, 71};
  static constexpr const char* NAMES = "DICE|DADO|DADO";

  Node* slotHolder = nullptr;     // set by the scene data
  Node* displayHolder = nullptr;  // set by the scene data
  Text* labelMultiply = nullptr;  // set by the scene data (full display only): the instruction

  std::array<Image*, DICE> slots{};
  Text* txtBonus = nullptr;
  Text* txtCredit = nullptr;
  int animeFrame = -1;  // 0 once the choice was taken
  int spinFrame = 0;    // rolling steps
  int position = 0;     // the chosen die
  float diceY = 0;      // the dice's resting height
  uint32_t prize = 0;   // the hand's line win; kept, not shown

  DiceCtrl();

  void OnClickPick(int pos) override;

  const DiceVariant& Variant() const { return variant; }

 protected:
  virtual DiceVariant LoadVariant() = 0;

  void Clear() override;
  void OnButtonClick(int id) override;
  void GetObjects() override;
  void Step() override;

 private:
  Routine DiceFallRoutine();
  void SetButtons(bool enabled);
  void Roll();
  uint32_t Bonus5Prize() const;

  DiceVariant variant;
  std::array<Node*, DICE> diceNodes{};
};

}  // namespace fr
