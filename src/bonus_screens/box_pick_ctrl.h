#pragma once

#include <array>
#include <string>

#include "bonus_screens/bonus_ctrl.h"
#include "shell/resources_ctrl.h"

namespace fr {

class Node;
struct Image;
struct Text;

// How a box pick screen draws its boxes: the one part in which the machines' screens differ.
struct BoxPickLook {
  SpriteList closed;  // a closed box, cycled by the screen's step count
  SpriteList prize;   // an opened box on a prize
  SpriteList end;     // the opened end box
  // false: an opened box cycles its list by its own step count, for as long as it is shown.
  // true: it plays its list once from frame 1 and keeps the last frame shown (length - 2).
  bool playOnce = false;
  // The step count of an opened box at which its value text is written (with the bonus total);
  // -1: never.
  int prizeTextStep = 1;
  int endTextStep = 1;
  // Font sizes of the value texts; 0 keeps the scene's size.
  float prizeFontSize = 0;
  float endFontSize = 0;
};

// The box pick of bonus 1: twelve closed boxes, a cursor moved over the closed ones with
// PREVIOUS and NEXT, and OPEN. Each opened box shows its credit prize; the bonus ends on the
// end box or when only the end box is left, and the screen closes 3 s after that.
//
// Widgets: box i is the image on child i of slotHolder (0 to 11) with its value text on the
// box's child 0, the cursor the image on child 12; the credit, prize and bonus texts are on
// children 0, 1 and 2 of displayHolder. The machines' screens differ only in their look.
class BoxPickCtrl : public BonusCtrl {
 public:
  static constexpr int BOXES = 12;
  static constexpr int CURSOR_CHILD = 12;
  static constexpr float TICK = 0.05f;
  static constexpr float END_DELAY = 3.0f;
  // The position OnClickPick reads as "the box under the cursor".
  static constexpr int UNDER_CURSOR = 100;
  static constexpr const char* END_TEXT = "BONUS\nEND|FIM DO\nBONUS|FIN DE\nBONO";

  Node* slotHolder = nullptr;     // set by the scene data
  Node* displayHolder = nullptr;  // set by the scene data

  std::array<Image*, BOXES> slots{};
  std::array<Text*, BOXES> slotValues{};
  Image* selection = nullptr;
  Text* txtCredit = nullptr;
  Text* txtPrize = nullptr;
  Text* txtBonus = nullptr;
  std::array<int, BOXES> slotFrame{};  // 0 closed, else steps since the box was opened
  int spinFrame = 0;
  int position = 0;  // the box under the cursor

  BoxPickCtrl();

  void OnClickPick(int pos) override;
  // Puts the cursor on the next closed box after it, going round; it stays when none is closed.
  void MoveCursorNext();
  void MoveCursorPrevious();
  // Places the cursor image on box pos.
  void UpdateSelection(int pos);

  const BoxPickLook& Look() const { return look; }

 protected:
  // The machine's sprites, from its bonus-1 resources.
  virtual BoxPickLook LoadLook() = 0;

  void Clear() override;
  void OnButtonClick(int id) override;
  void GetObjects() override;
  void Step() override;
  void EndBonus() override;

 private:
  void SetBoxImage(int i, const Sprite& sprite);
  void WriteValue(int i, int32_t value);
  bool IsClosed(int i) const { return slotFrame[size_t(i)] == 0; }
  Node* BoxNode(int i) const;

  BoxPickLook look;
  Node* selectionNode = nullptr;
};

}  // namespace fr
