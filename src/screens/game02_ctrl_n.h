#pragma once

#include "screens/game02_ctrl.h"

namespace fr {

// The second machine's screen driving the third machine: game 2's sprites, sena panel and bonus
// screens on the machine "G03".
class Game02Ctrl_n : public Game02Ctrl {
 public:
  Game02Ctrl_n();
};

}  // namespace fr
