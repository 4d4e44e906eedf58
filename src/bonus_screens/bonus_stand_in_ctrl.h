#pragma once

#include <array>

#include "bonus_screens/bonus_ctrl.h"

namespace fr {

class Node;
struct Text;

// A plain screen for the bonuses whose own screens are still to come: it names the bonus, plays
// it on PLAY (button 4) with the automatic pick until the bonus ends or turns into another, shows
// the prize, and closes 3 s later through the frame like any bonus screen. Serves any bonus state;
// one screen may sit on several entries of a game screen's list.
//
// Widgets: the texts on children 0 to 5 of displayHolder: title, message, credit, line prize,
// bonus prize, help.
class BonusStandInCtrl : public BonusCtrl {
 public:
  static constexpr int PLAY_BUTTON = 4;
  static constexpr float REVEAL_DELAY = 0.6f;
  static constexpr float END_DELAY = 3.0f;
  // Picks per press at most: a box pick takes 12, a race 6.
  static constexpr int PICK_LIMIT = 32;

  Node* displayHolder = nullptr;  // set by the scene data

  Text* txtTitle = nullptr;
  Text* txtMessage = nullptr;
  Text* txtCredit = nullptr;
  Text* txtPrize = nullptr;
  Text* txtBonus = nullptr;
  Text* txtHelp = nullptr;

  void OnClickPick(int pos) override;

  // The bonus being shown (1 to 9); 0 when the machine was in no bonus state at the show.
  int Bonus() const { return bonus; }
  bool Played() const { return played; }

 protected:
  void Clear() override;
  void OnButtonClick(int id) override;
  void GetObjects() override;

 private:
  Routine Reveal(SlotState before, int taken);

  int bonus = 0;
  int picks = 0;  // the automatic pick's position: boxes opened in turn
  bool played = false;
};

}  // namespace fr
