#pragma once

// The widget trees of the bonus screens, for the game scenes to lay under their bonus holder.
// The holder is expected at the design origin with no scale: a screen covers the design space
// above the button panel (y below 945), so the panel stays pressable while the screen is shown.
//
// Each builder adds one hidden screen as the last child of `parent`, sets the references its
// controller reads, and returns the controller; the game screen then calls Init on it.

namespace fr {

class BoxPickCtrl;
class BonusCtrl;
class Node;

// The box pick of bonus 1 for game 2 ("G02", a BonusG2B01Ctrl) or game 3 ("G03", a
// BonusG3B01Ctrl). nullptr (and nothing built) for the other games, which have no box pick.
//
// Children of the screen: 0 shade, 1 board, 2 tiles, 3 slotHolder (box i = child i with its
// value text as child 0, the cursor child 12), 4 display plates with captions, 5 displayHolder
// (credit, prize and bonus texts), 6 banner with the title, 7 the help line.
BoxPickCtrl* BuildBoxPickScreen(Node& parent, int game);

// The screen of bonus `bonus` (1 to 8) for game 1 to 4: the box pick, the five-item or horse
// pick, the wheel, the dice, the three digits, the number reveal or the race. nullptr (and
// nothing built) where the game has no screen for that bonus.
BonusCtrl* BuildBonusScreen(Node& parent, int game, int bonus);

}  // namespace fr
