#pragma once

namespace fr {

class GameCtrl;
class Node;
class ResourcesCtrl;
class SlotConfig;
struct GameLayout;

// The controls a game screen has beside its panel, and their overlays: auto play (its control
// above PLAY, its options, the press catcher), the hand history and the statistics (their
// controls at the bottom left). None of them moves the panel's buttons. Built last, so they lie
// over the rest of the screen.
void BuildGameExtras(Node& root, const GameLayout& layout, GameCtrl& ctrl, const SlotConfig* config,
                     const ResourcesCtrl* resources);

}  // namespace fr
