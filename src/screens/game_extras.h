#pragma once

#include <span>

#include "platform/app/input.h"

namespace fr {

class GameCtrl;
class Node;

// What the controls beside a game screen's panel (auto play, the hand history, the statistics)
// need to know of the screen they serve.
namespace extras {

// The screen waits for the player's bet: no hand, bonus, help page, interstitial pause or
// full-screen ad is on, and it is not a simulator screen.
bool WaitsForBet(const GameCtrl& game);
// A full-screen ad has the player's attention (keys are its own meanwhile).
bool AdShowing();
// The key of a capital letter.
constexpr Key LetterKey(char c) {
  return static_cast<Key>(c);
}
// Whether one of the overlays is shown.
bool AnyShown(std::span<Node* const> overlays);

}  // namespace extras
}  // namespace fr
