#pragma once

#include "bonus_screens/wheel_ctrl.h"

namespace fr {

// The prize wheel of bonus 4 on machine "G03": only the bonus display. Its wheel art sits 9
// degrees further round than the jungle wheel, and values 11 to 13 a little further still.
class BonusG3B04Ctrl : public WheelCtrl {
 protected:
  WheelVariant LoadVariant() override {
    return {.fullDisplay = false, .restOffset = 335, .nudgeFirst = 11, .nudgeLast = 13, .nudge = 4};
  }
};

}  // namespace fr
