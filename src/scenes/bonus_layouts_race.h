#pragma once

// The widget trees of the bonus screens that draw a number or run a race: the three digits of
// bonus 6, the tiger's number of bonus 7 and the horse race of bonus 8. Like the other bonus
// layouts, each builder adds one hidden screen as the last child of `parent` (a holder at the
// design origin with no scale), sets the references its controller reads, and returns the
// controller; the game screen then calls Init on it. Every screen keeps above the button panel
// (y below 945).

namespace fr {

class BonusCtrl;
class Bonus06Ctrl;
class BonusG2B07Ctrl;
class BonusG04B08;
class Node;

// The three digits of bonus 6 in the theme of game 2 or 3 (the pool balls are the same).
//
// Children of the screen: 0 shade, 1 board, 2 banner with the title, 3 gifsHolder (player, cue,
// rack, table), 4 the pockets the balls sit in, 5 slotHolder (ball i = child i with its spinning
// overlay as child 0), 6 display plates with captions, 7 displayHolder (bonus and bet texts),
// 8 the help line.
Bonus06Ctrl& BuildThreeDigitScreen(Node& parent, int game);

// The tiger's number of bonus 7 on game 2.
//
// Children of the screen: 0 shade, 1 board, 2 banner with the title, 3 the stone slots,
// 4 numbersHolder (the digit images, left to right), 5 the vines over the slots not yet
// uncovered, 6 the tiger's path (the tiger its child 0), 7 display plates with captions,
// 8 displayHolder (credit, bonus and multiplier texts), 9 the help line.
BonusG2B07Ctrl& BuildNumberRevealScreen(Node& parent);

// The horse race of bonus 8 on game 4.
//
// Children of the screen: 0 shade, 1 the track (the sky and the layers that slide under the
// horses), 2 the lines on the turf (start, finish) and the finish's far post, 3 the dust, 4 the
// field (the light under the player's horse, horseHolder with the horses by lane, the selection
// marker), 5 the near rail with the finish's near post, 6 the tote board and the prize plate with
// their captions, 7 the lane plates, 8 holder (0 the prize text, 1 the place prizes, 2 the names by
// place, 3 the horse labels), 9 the photo-finish frame, 10 flash, 11 instructions, 12 the bet
// prompt, 13 the player's result.
BonusG04B08& BuildHorseRaceScreen(Node& parent);

// The screen among these three that serves bonus `bonus` on game `game`: bonus 6 on game 2 or
// 3, bonus 7 on game 2, bonus 8 on game 4. nullptr (and nothing built) otherwise.
BonusCtrl* BuildNumberOrRaceScreen(Node& parent, int game, int bonus);

}  // namespace fr
