#pragma once

// The widget trees of the five-item pick, horse pick, wheel and dice bonus screens, for the game
// scenes to lay under their bonus holder. As with the box pick (bonus_layouts.h), the holder is
// expected at the design origin with no scale, a screen covers the design space above the button
// panel, and each builder adds one hidden screen as the last child of `parent`, sets the
// references its controller reads and returns the controller; the game screen then calls Init.
// Every item (frog, cauldron, pumpkin, horse, die) and the wheel can also be clicked: the click
// is the same choice as its panel button.

namespace fr {

class BonusCtrl;
class BonusG4B02Ctrl;
class DiceCtrl;
class FivePickCtrl;
class Node;
class WheelCtrl;

// The five-item pick of bonus 2 or 3 for game 2 (frogs: a BonusG2B02Ctrl or BonusG2B03Ctrl) or
// game 3 (cauldrons, a BonusG3B02Ctrl; pumpkins, a BonusG3B03Ctrl). nullptr (and nothing built)
// for any other pair.
//
// Children of the screen: 0 shade, 1 board, 2 banner with the title, 3 help line, 4 stage (the
// pads, the numbered tokens and the halo of the chosen item), 5 slotHolder (item i = child i:
// image, overlay, and the holder of the end-box badge and the value text), 6 display plates with
// captions, 7 displayHolder (credit, prize and bonus texts).
FivePickCtrl* BuildFivePickScreen(Node& parent, int game, int bonus);

// The horse pick of bonus 3 for game 4.
//
// Children of the screen: 0 shade, 1 board, 2 banner with the title, 3 help line, 4 stage,
// 5 slotHolder (horse i = child i, whose child 0 is the medallion image carrying the prize and
// prizeOff texts).
BonusG4B02Ctrl& BuildHorsePickScreen(Node& parent);

// The wheel of bonus 4 for game 2 (a BonusG2B04Ctrl) or game 3 (a BonusG3B04Ctrl); nullptr for
// the other games.
//
// Children of the screen: 0 shade, 1 board, 2 ring of lights, 3 the wheel (rouletteImage, the
// node the controller turns and the player clicks), 4 its face (the picture, following the
// wheel's angle on every frame), 5 pointer, 6 banner with the title, 7 display plates with
// captions, 8 displayHolder (game 2: credit, bonus and prize texts; game 3: the bonus text),
// 9 help line, and on game 2 10 the holder of the Multiply text.
WheelCtrl* BuildWheelScreen(Node& parent, int game);

// The dice of bonus 5 for game 2 (a BonusG2B05Ctrl) or game 3 (a BonusG3B05Ctrl); nullptr for
// the other games.
//
// Children of the screen: 0 shade, 1 board, 2 banner with the title, 3 the table the dice land
// on, 4 tokens, 5 slotHolder (die i = the image on child 0 of child i), 6 display plates with
// captions, 7 displayHolder (game 2: credit and bonus texts; game 3: the bonus text), 8 help
// line, and 9 the instruction line (game 2: labelMultiply, which the controller writes; game 3:
// a fixed line).
DiceCtrl* BuildDiceScreen(Node& parent, int game);

// The screen of bonus `bonus` (2 to 5) for game `game` among the builders above: what a game
// scene lays on the bonus holder child of that bonus. nullptr (and nothing built) when the game
// has no such screen here.
BonusCtrl* BuildPickScreen(Node& parent, int game, int bonus);

}  // namespace fr
