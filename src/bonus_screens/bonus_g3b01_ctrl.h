#pragma once

#include "bonus_screens/box_pick_ctrl.h"

namespace fr {

// The box pick of machine "G03": coffins. Closed coffins cycle through all of "icons"; an opened
// one plays "win" (a prize) or "lose" (the end box) once and keeps its last frame. The prize
// text comes with the win animation's last frame shown; the end box gets no text, and the font
// sizes are the scene's.
class BonusG3B01Ctrl : public BoxPickCtrl {
 protected:
  BoxPickLook LoadLook() override;
};

}  // namespace fr
