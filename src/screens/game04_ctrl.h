#pragma once

#include "screens/game_ctrl.h"

namespace fr {

// The turf machine's screen: the blinking message line, a prize sound per winning symbol, silent
// fast stops of the first reels and the bonus announcement before a bonus screen.
class Game04Ctrl : public GameCtrl {
 public:
  Game04Ctrl();

  Node* goBonus = nullptr;  // scene reference: the bonus announcement

  Text* txtMessage = nullptr;  // display child 6
  int messageMode = 0;
  float messageTimer = 100;
  bool messageOn = true;

  void GetObjects() override;
  void GetBonus(ResourcesCtrl* resources, SlotMachine* machine) override;
  void Update(float dt) override;
  // Until the message line's next turn.
  double NextUpdateIn() const override;

  void SetMessageMode(int mode) override;
  void UpdateMessage(float dt);
  Routine GoBonusRoutine(SlotState state);

  // The prize sound of a hand: five of icon k give k, four 7 + k, three 14 + k; 19 without a
  // winning line or outside the list.
  static int getSoundId(const SlotResult& result);

 protected:
  void PlayPrizeSound(const SlotResult& result) override;
  void OnPrizeWait(int i, const SlotResult& result) override;
  void OnPrizeWaitsEnd(const SlotResult& result) override;
  void EnterBonus(SlotState state) override;
};

}  // namespace fr
