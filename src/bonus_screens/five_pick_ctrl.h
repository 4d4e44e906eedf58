#pragma once

#include <array>
#include <cstdint>

#include "bonus_screens/bonus_ctrl.h"
#include "shell/resources_ctrl.h"

namespace fr {

class Node;
struct Image;
struct Text;

// How the chosen item's animation runs over its list (of length len): the item's own list, or
// the overlay laid over it.
struct ChosenRun {
  // The values are revealed on the step where the animation frame + this equals len.
  int revealBeforeEnd = 2;
  // false: the frame stops on the list's last one (len - 1); true: it counts on to len, so the
  // reveal can come on the last frame shown.
  bool pastEnd = false;
  // The overlay is hidden once the frame reaches len.
  bool hideAtEnd = false;
};

// What sets the five-item pick screens of the machines and bonuses apart.
struct FivePickVariant {
  // 2: Bonus02Pick, one item is the end box that leads into bonus 3; 3: Bonus03Pick.
  int bonus = 2;
  const char* names = "";  // the items' name in three languages, "FROG|SAPO|RANA"
  float tick = 0.05f;
  float endDelay = 3.5f;
  SpriteList icons{};  // the items
  // 0: the items not chosen blink (frame 1 on 4 steps out of 36, else frame 0). Otherwise every
  // item, chosen or not, cycles its list: frame (3i + spinFrame div cycleDivisor) mod the length.
  int cycleDivisor = 0;
  // The chosen item's animation: empty, the item plays `icons` from frame 0; else this list plays
  // on the item's overlay.
  SpriteList overlay{};
  ChosenRun prizeRun{};     // the chosen item holds a multiple
  ChosenRun endRun{};       // the chosen item is the end box
  bool hideLabels = false;  // labelsHolder is hidden when the screen is cleared
  // Where the reveal puts the value texts and the end-box pictures: design pixels (+ is down)
  // from their resting heights, for the chosen item and for the others.
  float chosenTextDy = 0;
  float otherTextDy = 0;
  float chosenEndDy = 0;
  float otherEndDy = 0;
};

// The five-item picks of bonuses 2 and 3: five items, one panel button each (or a click on the
// item). The chosen item plays a short animation, then the multiples of all five are shown with
// the chosen one set apart, and the screen closes after the end delay. On bonus 2 one item is
// the end box: choosing it shows "BONUS" and the machine goes on in bonus 3, whose screen the
// game screen shows next.
//
// Widgets: item i (0 to 4) is child i of slotHolder; its child 0 is the item image, child 1 the
// overlay image, child 2 holds the value text (bonus 2: the end-box picture as child 0 and the
// value text as child 1). The credit, prize and bonus texts are on children 0, 1 and 2 of
// displayHolder. The machines' screens differ only by their variant.
class FivePickCtrl : public BonusCtrl {
 public:
  static constexpr int ITEMS = 5;
  static constexpr const char* END_BOX_TEXT = "BONUS";

  Node* labelsHolder = nullptr;   // set by the scene data; may stay empty
  Node* slotHolder = nullptr;     // set by the scene data
  Node* displayHolder = nullptr;  // set by the scene data

  std::array<Image*, ITEMS> slots{};
  std::array<Image*, ITEMS> slotBobbles{};
  std::array<Image*, ITEMS> slotBonus{};  // bonus 2 only
  std::array<Text*, ITEMS> slotValues{};
  Text* txtCredit = nullptr;
  Text* txtPrize = nullptr;
  Text* txtBonus = nullptr;
  int animeFrame = -1;  // the chosen item's animation frame; -1 before the choice
  int spinFrame = 0;    // idle animation steps
  int position = 0;     // the chosen item
  float posYText = 0;   // resting height of the value texts
  float posYBonus = 0;  // resting height of the end-box pictures
  uint32_t bonusX = 0;  // the bonus unit U
  uint32_t prize = 0;   // the hand's line win

  void OnClickPick(int pos) override;
  // Writes every item's multiple (or shows its end-box picture), the chosen one set apart, and
  // the outcome into the bonus and prize texts.
  void ShowPrizes(int chosen);

  const FivePickVariant& Variant() const { return variant; }

 protected:
  // The machine's sprites and differences.
  virtual FivePickVariant LoadVariant() = 0;

  void Clear() override;
  void OnButtonClick(int id) override;
  void GetObjects() override;
  void Step() override;

 private:
  void SetButtons(bool enabled);
  void ShowIdle();
  void StepChosen();
  void Reveal();
  bool ChosenIsEndBox() const;

  FivePickVariant variant;
  std::array<Node*, ITEMS> overlayNodes{};
  std::array<Node*, ITEMS> endNodes{};
  std::array<Node*, ITEMS> valueNodes{};
};

}  // namespace fr
