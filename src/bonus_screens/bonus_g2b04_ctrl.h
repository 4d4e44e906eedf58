#pragma once

#include "bonus_screens/wheel_ctrl.h"

namespace fr {

// The prize wheel of bonus 4 on machine "G02", with the credit, bonus and prize displays and the
// prize a wheel step pays (Multiply).
class BonusG2B04Ctrl : public WheelCtrl {
 protected:
  WheelVariant LoadVariant() override { return {.fullDisplay = true, .restOffset = 344}; }
};

}  // namespace fr
