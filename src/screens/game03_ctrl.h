#pragma once

#include "screens/game_ctrl.h"

namespace fr {

// The third machine's screen: three jackpots; everything else as the family does it.
class Game03Ctrl : public GameCtrl {
 public:
  Game03Ctrl();
};

}  // namespace fr
