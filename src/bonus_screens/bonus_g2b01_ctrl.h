#pragma once

#include "bonus_screens/box_pick_ctrl.h"

namespace fr {

// The box pick of machine "G02": treasure chests. The list "_MOR" holds the closed chest (frames
// 0 to 3, cycled), the opened chest with a prize (4 to 7, cycled while it is shown) and the end
// chest (8); the value text is written on the first step after the opening.
class BonusG2B01Ctrl : public BoxPickCtrl {
 public:
  static constexpr float PRIZE_FONT_SIZE = 72;
  static constexpr float END_FONT_SIZE = 50;

 protected:
  BoxPickLook LoadLook() override;
};

}  // namespace fr
