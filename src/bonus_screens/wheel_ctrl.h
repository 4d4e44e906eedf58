#pragma once

#include "bonus_screens/bonus_ctrl.h"

namespace fr {

class Node;
struct Text;

// What sets the wheel screens of the machines apart.
struct WheelVariant {
  // true: the credit, bonus and prize texts (children 0 to 2 of displayHolder) and the Multiply
  // text; false: only the bonus text (child 0).
  bool fullDisplay = true;
  // Value v (1 to 24) rests under the pointer at restOffset + 15v degrees, and `nudge` degrees
  // further for v from nudgeFirst to nudgeLast, the way the machine's wheel art is drawn.
  int restOffset = 344;
  int nudgeFirst = 0;
  int nudgeLast = -1;
  int nudge = 0;
};

// The wheel of bonus 4: 24 sectors turning until STOP (button 4, or a click on the wheel). The
// engine draws the wheel value at that moment; the wheel runs on to it and stops with that value
// under the pointer, the prize is shown, and the screen closes 3.9 s after STOP.
class WheelCtrl : public BonusCtrl {
 public:
  static constexpr float TICK = 0.025f;
  static constexpr float END_DELAY = 3.9f;
  static constexpr int FREE_STEP = 26;  // degrees per tick while turning freely
  static constexpr int STOP_STEP = 15;  // degrees per step while running on to the value
  static constexpr double STOP_STEP_TIME = 0.025;
  static constexpr int STOP_BUTTON = 4;
  static constexpr int PRIZE_PER_UNIT = 70;  // the wheel value pays 70 bonus units a step

  Node* rouletteImage = nullptr;  // set by the scene data: the wheel, turned about its centre
  Node* displayHolder = nullptr;  // set by the scene data
  Text* Multiply = nullptr;       // set by the scene data (full display only)

  Text* txtCredit = nullptr;
  Text* txtBonus = nullptr;
  Text* txtPrize = nullptr;
  int animeFrame = -1;    // 0 once STOP was taken
  int rouletteAngle = 0;  // whole degrees, 0 to 359
  bool stopping = false;  // STOP was taken: the free turning has ended

  WheelCtrl();

  void OnClickPick(int pos) override;
  // The angle (0 to 359) at which value v rests under the pointer.
  int RestAngle(int v) const;
  // The angle at which the run that starts at `from` stops for value v: at or after `from`,
  // a full turn further when v's rest lies behind it.
  int EndAngle(int v, int from) const;

  const WheelVariant& Variant() const { return variant; }

 protected:
  virtual WheelVariant LoadVariant() = 0;

  void Clear() override;
  void OnButtonClick(int id) override;
  void GetObjects() override;
  void Step() override;

 private:
  Routine RouletteStopRoutine();
  void SetButtons(bool enabled);
  void SetWheel(int angle);

  WheelVariant variant;
};

}  // namespace fr
