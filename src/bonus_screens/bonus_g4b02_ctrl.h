#pragma once

#include <array>

#include "bonus_screens/bonus_ctrl.h"
#include "shell/resources_ctrl.h"

namespace fr {

class Node;
struct Image;
struct Text;

// The horse pick of bonus 3 on machine "G04": five horse medallions, one panel button each (or
// a click on the medallion). The chosen medallion plays its opening, then every horse's multiple
// shows, bright on the chosen one and dim on the others, and the screen closes by itself 3.2 s
// later. The whole show is one timed sequence: no tick and no end delay.
//
// Widgets: horse i is the image on child 0 of slotHolder child i; that image's child 0 carries
// its prize text, child 1 its dim prizeOff text.
class BonusG4B02Ctrl : public BonusCtrl {
 public:
  static constexpr int HORSES = 5;
  static constexpr int OPEN_FRAMES = 15;
  static constexpr int SOUND_FRAME = 5;
  static constexpr double OPEN_FRAME_TIME = 0.04;
  static constexpr int HOLD_STEPS = 32;
  static constexpr double HOLD_STEP_TIME = 0.1;
  static constexpr const char* NAMES = "HORSE|CAVALO|CABALLO";

  Node* slotHolder = nullptr;  // set by the scene data

  std::array<Image*, HORSES> horse{};
  std::array<Text*, HORSES> prize{};
  std::array<Text*, HORSES> prizeOff{};
  int frame = 0;
  int animeFrame = -1;  // 0 once a pick is taken
  int position = 0;     // the chosen horse

  void OnClickPick(int pos) override;
  // Whether the opening sequence runs.
  bool Opening() const { return opening != 0; }

 protected:
  void Clear() override;
  void OnButtonClick(int id) override;
  void GetObjects() override;
  void EndBonus() override;

 private:
  Routine openHorseRoutine();
  void SetButtons(bool enabled);
  void ShowPrizes();

  std::array<SpriteList, HORSES> horses;
  std::array<SpriteList, HORSES> blow;
  std::array<Node*, HORSES> prizeNodes{};
  std::array<Node*, HORSES> prizeOffNodes{};
  RoutineId opening = 0;
};

}  // namespace fr
